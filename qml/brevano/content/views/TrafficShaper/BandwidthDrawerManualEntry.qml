import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The results page's collapsible manual entry: once a test has ended in the traffic shaper's
// drawer, the user may type the download and upload bandwidth in Mbps. The results page shows it
// and hands the texts on to the drawer, which applies them.
Rectangle {
    id: inaccurateDataSection
    objectName: "inaccurateDataSection"

    // A test has ended in the traffic shaper's drawer.
    property bool shown: false
    property bool testFailed: false
    // What the user typed, in Mbps.
    property string manualDownload: ""
    property string manualUpload: ""
    property bool expanded: false
    // The opening and closing; tests set 0.
    property int animationDuration: 200

    visible: shown
    Layout.bottomMargin: 24
    radius: 8
    border.width: 1
    border.color: Theme.borderStrong
    color: inaccurateDataMouseArea.containsMouse ? Theme.surfaceHover : "transparent"
    implicitHeight: expanded ? contentColInaccurate.implicitHeight + 32 : 100

    Behavior on implicitHeight {
        NumberAnimation { duration: inaccurateDataSection.animationDuration; easing.type: Easing.InOutQuad }
    }

    MouseArea {
        id: inaccurateDataMouseArea
        objectName: "inaccurateDataMouseArea"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: inaccurateDataSection.expanded = !inaccurateDataSection.expanded
    }

    ColumnLayout {
        id: contentColInaccurate
        objectName: "contentColInaccurate"
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            id: rowLayoutHeader
            Layout.fillWidth: true

            Text {
                objectName: "inaccurateTitle"
                font.family: Theme.fontBody
                text: inaccurateDataSection.testFailed ? qsTr("Do you want to set it manually?") : qsTr("Inaccurate data?")
                color: Theme.textPrimary
                font.pixelSize: Theme.fontSizeBodyLarge
                font.bold: true
                Layout.fillWidth: true
            }

            Text {
                id: iconChevronDown
                objectName: "iconChevronDown"
                text: IconGlyphs.glyph("\uf078")
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeBody
                color: Theme.textPrimary
                antialiasing: true
                rotation: inaccurateDataSection.expanded ? 180 : 0
                Layout.rightMargin: 8
                Layout.alignment: Qt.AlignRight

                Behavior on rotation {
                    NumberAnimation { duration: inaccurateDataSection.animationDuration; easing.type: Easing.InOutQuad }
                }
            }
        }

        Text {
            id: detailsText
            objectName: "detailsText"
            font.family: Theme.fontBody
            text: inaccurateDataSection.testFailed ? qsTr("The test failed. You can manually set your download and upload to continue.")
                : qsTr("You can manually set the download and upload bandwidth for your connection.")
            color: Theme.textPrimary
            font.pixelSize: Theme.fontSizeBody
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }

        RowLayout {
            objectName: "manualFields"
            visible: inaccurateDataSection.expanded
            spacing: 12
            Layout.fillWidth: true

            // A figure keeps its name and unit in view once typed: the name above the digits, the
            // unit at the right end.
            component BandwidthField: TextField {
                id: bandwidthField
                property string caption: ""
                // Whole Mbps only.
                validator: RegularExpressionValidator { regularExpression: /[0-9]{0,7}/ }
                inputMethodHints: Qt.ImhDigitsOnly
                placeholderText: "0"
                placeholderTextColor: Theme.textMuted
                color: Theme.textBright
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                verticalAlignment: TextInput.AlignVCenter
                leftPadding: 12
                topPadding: 21
                bottomPadding: 3
                rightPadding: unitText.width + 24
                Layout.preferredHeight: 48
                Layout.fillWidth: true
                background: Rectangle { radius: 6; color: Theme.surfaceCard }
                Text {
                    objectName: "fieldCaption"
                    x: 12
                    y: 5
                    text: bandwidthField.caption
                    color: Theme.textSecondary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeMicro
                }
                Text {
                    id: unitText
                    objectName: "fieldUnit"
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: Units.mbpsUnit()
                    color: Theme.textSecondary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                }
            }

            BandwidthField {
                id: textFieldSearchDownloadReal
                objectName: "textFieldSearchDownloadReal"
                caption: qsTr("Download")
                text: inaccurateDataSection.manualDownload
                onTextChanged: inaccurateDataSection.manualDownload = text
            }
            BandwidthField {
                id: textFieldSearchUploadReal
                objectName: "textFieldSearchUploadReal"
                caption: qsTr("Upload")
                Layout.leftMargin: 8
                text: inaccurateDataSection.manualUpload
                onTextChanged: inaccurateDataSection.manualUpload = text
            }
        }

        // Which pair Apply takes, beside a measurement: the typed one once a figure is typed.
        Text {
            objectName: "appliedPairNote"
            visible: inaccurateDataSection.expanded && !inaccurateDataSection.testFailed
            text: inaccurateDataSection.manualDownload !== "" || inaccurateDataSection.manualUpload !== ""
                  ? qsTr("Apply takes the figures you typed; an empty field keeps the measured one.")
                  : qsTr("Apply takes the measured figures; type a figure to use it instead.")
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }

        Item {
            objectName: "warningBox"
            visible: inaccurateDataSection.expanded
            Layout.fillWidth: true
            implicitHeight: warningLayout.implicitHeight + 32

            Rectangle {
                id: warningRectangle
                anchors.fill: parent
                color: Theme.warning
                opacity: 0.1
                radius: 4
            }

            RowLayout {
                id: warningLayout
                anchors.fill: parent
                anchors.margins: 16
                spacing: 10

                Text {
                    text: IconGlyphs.glyph("\uf06a")
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeBodyLarge
                    color: Theme.warning
                    Layout.alignment: Qt.AlignTop
                }
                Text {
                    id: attentionHeader
                    objectName: "attentionHeader"
                    font.family: Theme.fontBody
                    text: qsTr("Do not enter values higher than your real bandwidth. This may negatively affect prioritization.")
                    color: Theme.warning
                    font.pixelSize: Theme.fontSizeBody
                    wrapMode: Text.WordWrap
                    Layout.fillWidth: true
                }
            }

            // The warning takes its own clicks: they must not fold the section.
            MouseArea {
                objectName: "warningMouseArea"
                anchors.fill: parent
                hoverEnabled: true
            }
        }
    }
}
