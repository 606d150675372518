pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import brevano

// The one-time invitation after a first finished scan to export its result as a picture. Only
// Escape, the close icon and the export button close it; the host shows it at most once ever and
// exports on `exportRequested`.
Popup {
    id: scannerFinishModal
    objectName: "scannerFinishModal"

    readonly property real scale_: ShellWindow.resizeAspectRatio

    signal exportRequested()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 0
    implicitWidth: 600 * scale_
    implicitHeight: 600 * scale_

    T.Overlay.modal: Rectangle {
        color: Theme.scrimModal
        radius: 20
    }

    background: Rectangle {
        radius: 8
        color: Theme.surfacePanel
        clip: true

        Image {
            objectName: "bgImage"
            anchors.fill: parent
            source: "qrc:/qt/qml/brevano/content/assets/images/diagnostics/finishModalBanner.png"
            fillMode: Image.PreserveAspectCrop
        }
    }

    // The content, over the whole popup (no padding): the popup's own content item holds it.
    // Over the banner's top right corner; in the content so that nothing covers it.
    Text {
        objectName: "finishModalCloseIcon"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 20
        text: IconGlyphs.glyph("\uf00d")
        color: Theme.textPrimary
        font.family: IconFonts.fontAwesome
        font.weight: Font.Black
        font.pixelSize: Math.max(Theme.fontSizeTitle * scannerFinishModal.scale_, 16)

        MouseArea {
            objectName: "finishModalCloseArea"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                TrackManager.track(TrackReasons.NETWORK_ANALYZER_SCANNER_MODAL_SHARE_DISMISS_CLICKED)
                scannerFinishModal.close()
            }
        }
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 100 * scannerFinishModal.scale_
        anchors.leftMargin: 45 * scannerFinishModal.scale_
        anchors.rightMargin: 45 * scannerFinishModal.scale_
        anchors.bottomMargin: 40 * scannerFinishModal.scale_
        spacing: 0

        Text {
            objectName: "finishModalSubtitle"
            font.family: Theme.fontBody
            text: qsTr("Share on social media.")
            color: Theme.textPrimary
            font.weight: 300
            font.pixelSize: Theme.fontSizeTitle * scannerFinishModal.scale_
            horizontalAlignment: Text.AlignLeft
            // Pulls the headline up under it, as far as the display face's ascent allows.
            Layout.bottomMargin: -6 * scannerFinishModal.scale_
        }
        Text {
            objectName: "finishModalHeadline"
            text: qsTr("SHOW IT OFF!")
            color: Theme.textBright
            // The display face the program ships.
            font.family: Theme.fontDisplay
            font.weight: 700
            font.pixelSize: 46 * scannerFinishModal.scale_
            horizontalAlignment: Text.AlignLeft
            // A breath between the headline and the first point.
            Layout.bottomMargin: 14 * scannerFinishModal.scale_
        }
        ColumnLayout {
            spacing: 12
            Repeater {
                model: [
                    [qsTr("Great stats?"), qsTr("Flex it!")],
                    [qsTr("Connection issues?"), qsTr("Let your friends know!")],
                    [qsTr("Unstable gameplay?"), qsTr("Optimize with Brevano!")]
                ]
                RowLayout {
                    required property var modelData
                    spacing: 4
                    Text {
                        font.family: Theme.fontBody
                        text: "• " + parent.modelData[0]
                        color: Theme.textPrimary
                        font.pixelSize: Theme.fontSizeTitle * scannerFinishModal.scale_
                        font.weight: Font.Light
                    }
                    Text {
                        font.family: Theme.fontBody
                        text: parent.modelData[1]
                        color: Theme.textPrimary
                        font.pixelSize: Theme.fontSizeTitle * scannerFinishModal.scale_
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
        Button {
            id: exportResult
            objectName: "exportResult"
            hoverEnabled: true
            Layout.alignment: Qt.AlignLeft
            Layout.preferredWidth: exportButtonRowLayout.implicitWidth + 36
            Layout.preferredHeight: 44
            Layout.topMargin: 35 * scannerFinishModal.scale_
            text: ""
            contentItem: Item {}
            background: Rectangle {
                objectName: "rectangleExport"
                radius: 4
                color: exportResult.hovered ? Theme.accent : Theme.brand
            }
            // Above the background, which the control keeps below its other children.
            RowLayout {
                id: exportButtonRowLayout
                anchors.fill: parent
                anchors.topMargin: 10
                anchors.bottomMargin: 10
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                spacing: 8
                Text {
                    objectName: "exportButtonIcon"
                    text: IconGlyphs.glyph("\uf33d")
                    color: Theme.textPrimary
                    // The icon font's solid face, the one with every glyph.
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.family: IconFonts.fontAwesome
                    Layout.alignment: Qt.AlignCenter
                }
                Text {
                    objectName: "exportButtonText"
                    text: qsTr("Export result")
                    color: Theme.textPrimary
                    font.weight: 600
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.family: Theme.fontBody
                    Layout.alignment: Qt.AlignCenter
                }
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            onClicked: {
                TrackManager.track(TrackReasons.NETWORK_ANALYZER_SCANNER_SHARE_USED)
                scannerFinishModal.exportRequested()
                scannerFinishModal.close()
            }
        }
        Item { Layout.fillHeight: true }
    }

    // The event's name says click, but it goes out when the invitation opens, where the analytics
    // has always received it; the export button sends its own `..._SHARE_USED`.
    onOpened: TrackManager.track(TrackReasons.NETWORK_ANALYZER_SCANNER_SHARE_CLICKED)
}
