pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import TrafficShaperModel
import brevano

// One program of the traffic-shaper page's list: its priority (or the mark of an app the client
// optimises), icon, name and tags, its download and upload rates, each with a bar of its share of
// the bandwidth or, under a custom limit, the slider that sets that limit, and on "My priorities"
// the cross that takes its rule away. In the compact layout the name is kept short, and the
// icon's tooltip has it whole.
Rectangle {
    id: processDelegate
    objectName: "processRow"

    // The row's record; its "id" cannot be a property of that name.
    required property var model
    required property var name
    required property string processName
    required property bool showProcessName
    required property var policy
    required property var optimized
    required property var numProcesses
    required property var downloadSpeed
    required property var uploadSpeed
    required property var downloadLimit
    required property var uploadLimit
    required property var decoration
    required property int index

    // The page's state: its conversions and rule change, the tab, the picture.
    property TrafficShaperPageState pageState

    readonly property string entryId: model.id ?? ""
    // The full layout names the program beside its file; the compact one keeps a short name (the
    // whole of it, and the file, in the icon's tooltip). A program without a name of its own is
    // named by its file.
    readonly property bool nameShown: ShellWindow.resizeAspectRatio === 1
    readonly property string shownName: name ? String(name) : processName

    implicitHeight: 64
    height: implicitHeight
    radius: 6
    color: Theme.surfacePanel
    border.width: 1
    border.color: Theme.surfaceHover

    Image {
        id: optimizedBgImage
        objectName: "optimizedBgImage"
        anchors.fill: parent
        anchors.margins: 1
        source: processDelegate.pageState ? processDelegate.pageState.backgroundImage : ""
        fillMode: Image.PreserveAspectCrop
        visible: processDelegate.optimized === true
        layer.enabled: processDelegate.optimized === true
        layer.effect: OpacityMaskComponent {
            maskSource: optimizedBgMask
        }
    }
    Rectangle {
        id: optimizedBgMask
        anchors.fill: optimizedBgImage
        radius: 6
        visible: false
        layer.enabled: true
        layer.smooth: true
    }

    component Spacer: Item {
        Layout.fillWidth: true
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 16

        RowLayout {
            objectName: "optimizedMarker"
            spacing: 0
            visible: processDelegate.optimized === true
            Layout.preferredWidth: priorityBox.width
            Layout.preferredHeight: priorityBox.height
            Layout.alignment: Qt.AlignVCenter

            // The product's mark on a tinted disc, large enough to read (8 px was a speck).
            Item {
                id: contentIconOpt
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                Layout.leftMargin: 8
                Layout.alignment: Qt.AlignVCenter
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: Theme.brand
                    opacity: 0.1
                }
                Image {
                    objectName: "optimizedLogo"
                    anchors.centerIn: parent
                    width: 12
                    height: 12
                    sourceSize.width: 24
                    sourceSize.height: 24
                    source: "qrc:/qt/qml/brevano/content/assets/images/icons/logo.svg"
                    fillMode: Image.PreserveAspectFit
                }
            }
            Text {
                id: optContentText
                objectName: "optContentText"
                text: qsTr("Optimized")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                verticalAlignment: Text.AlignVCenter
                Layout.alignment: Qt.AlignVCenter | Qt.AlignLeft
                Layout.leftMargin: -10
                Layout.rightMargin: 10
                Layout.preferredHeight: parent.height
                // The mark's own row starts at the badge; the text sits after it.
                leftPadding: 20
            }
        }

        TrafficShaperPrioritySelector {
            id: priorityBox
            objectName: "priorityBox"
            visible: processDelegate.optimized !== true
            Layout.preferredHeight: 36
            policy: processDelegate.policy
            onPolicyChosen: newValue => processDelegate.pageState.applyPolicyChange(processDelegate, newValue)
        }

        Image {
            id: appIcon
            objectName: "appIcon"
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            Layout.alignment: Qt.AlignVCenter | Qt.AlignLeft
            fillMode: Image.PreserveAspectFit
            source: processDelegate.decoration && processDelegate.decoration !== "" ? processDelegate.decoration
                : "qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png"

            HoverHandler {
                id: hhAppIcon
                objectName: "hhAppIcon"
                enabled: !processDelegate.nameShown
                cursorShape: Qt.PointingHandCursor
            }
            BrevanoToolTip {
                id: appTip
                objectName: "appTip"
                title: processDelegate.name ? processDelegate.name : ""
                titleSuffix: "(" + processDelegate.processName + ")"
                visible: hhAppIcon.hovered && !processDelegate.nameShown
            }
        }

        Item {
            id: appTextContainer
            objectName: "appTextContainer"
            // The name and its file, whole where the row has the room, else the name is cut
            // (its tooltip on the icon): the rates keep their column whatever the name.
            readonly property real suffixRoom: appProcessSuffix.visible ? Math.ceil(appProcessSuffix.implicitWidth) + 8 : 0
            readonly property real wholeWidth: Math.ceil(appText.implicitWidth) + suffixRoom
            Layout.leftMargin: 3
            Layout.alignment: Qt.AlignVCenter
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            Layout.preferredWidth: wholeWidth
            Layout.maximumWidth: wholeWidth
            Layout.preferredHeight: appText.implicitHeight

            Text {
                id: appText
                objectName: "appText"
                font.family: Theme.fontBody
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(implicitWidth, parent.width - appTextContainer.suffixRoom))
                elide: Text.ElideRight
                text: processDelegate.shownName
                color: Theme.textPrimary
                font.pixelSize: Theme.fontSizeBody
                font.bold: true
            }
            Text {
                id: appProcessSuffix
                objectName: "appProcessSuffix"
                font.family: Theme.fontBody
                anchors.left: appText.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: processDelegate.nameShown && processDelegate.showProcessName
                text: " (" + processDelegate.processName + ")"
                color: Theme.textSecondary
                font.pixelSize: Theme.fontSizeBody
            }
        }

        Rectangle {
            id: processBadge
            objectName: "processBadge"
            visible: processDelegate.entryId === "@winapp"
            radius: 6
            color: "transparent"
            border.color: Theme.surfaceHover
            Layout.alignment: Qt.AlignVCenter
            Layout.leftMargin: processDelegate.nameShown ? 11 : 0
            Layout.preferredWidth: processNumberMetrics.width + 16
            Layout.preferredHeight: processNumberMetrics.height + 8

            TextMetrics {
                id: processNumberMetrics
                font: processNumber.font
                text: processNumber.text
            }
            Text {
                id: processNumber
                objectName: "processNumber"
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: processDelegate.numProcesses ? String(processDelegate.numProcesses) : ""
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeCaption
            }
            // A bare number beside the name: the pointer says what it counts.
            HoverHandler {
                id: hhProcessBadge
            }
            BrevanoToolTip {
                objectName: "processBadgeTip"
                title: qsTr("Windows processes grouped in this row")
                visible: hhProcessBadge.hovered
            }
        }

        Rectangle {
            id: inactiveTag
            objectName: "inactiveTag"
            visible: processDelegate.policy !== TrafficShaperModel.SecondaryPrio && Number(processDelegate.numProcesses) === 0
            radius: 4
            color: "transparent"
            border.color: Theme.surfaceHover
            implicitHeight: 22
            implicitWidth: inactiveText.implicitWidth + 12
            Layout.leftMargin: 8
            Layout.alignment: Qt.AlignVCenter
            Text {
                id: inactiveText
                font.family: Theme.fontBody
                anchors.centerIn: parent
                text: qsTr("Inactive")
                color: Theme.textSecondary
                font.pixelSize: Theme.fontSizeCaption
            }
        }

        // The row's free room, before the rates: every row's rates stand in the same two columns
        // from the row's end (spread by spacers around names and tags of their own widths, they
        // stood apart by 25 to 64 px).
        Spacer {}

        TrafficShaperSpeedGroup {
            id: downloadGroup
            objectName: "downloadGroup"
            type: "download"
            glyph: "\uf063"
            glyphColor: Theme.textMuted
            speed: processDelegate.downloadSpeed
            rowLimit: processDelegate.downloadLimit
            rowIndex: processDelegate.index
            limited: processDelegate.optimized !== true && processDelegate.policy === TrafficShaperModel.CustomLimit
            pageState: processDelegate.pageState
            visible: processDelegate.policy !== TrafficShaperModel.Block
            valueName: "downloadValueText"
            // Clear of a name that fills its room.
            Layout.leftMargin: 16
        }

        TrafficShaperSpeedGroup {
            id: uploadGroup
            objectName: "uploadGroup"
            type: "upload"
            glyph: "\uf062"
            glyphColor: Theme.textSecondary
            speed: processDelegate.uploadSpeed
            rowLimit: processDelegate.uploadLimit
            rowIndex: processDelegate.index
            limited: processDelegate.optimized !== true && processDelegate.policy === TrafficShaperModel.CustomLimit
            pageState: processDelegate.pageState
            visible: processDelegate.policy !== TrafficShaperModel.Block
            valueName: "uploadValueText"
            Layout.leftMargin: 16
        }

        Text {
            id: closeIcon
            objectName: "closeIcon"
            visible: processDelegate.pageState.currentTab === 1
            text: IconGlyphs.glyph("\ue59b")
            color: Theme.textSecondary
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Theme.fontSizeBody
            Layout.leftMargin: 16
            Layout.rightMargin: 0
            Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
            MouseArea {
                objectName: "closeIconMouseArea"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                // The whole rule goes, limits included: a default rule is not kept.
                onClicked: {
                    const model = TrafficShaperController.model
                    const row = model.mapToSource(model.index(processDelegate.index, 0))
                    model.setRule(row, TrafficShaperModel.SecondaryPrio, 0, 0)
                    TrackManager.track(TrackReasons.TRAFFIC_SHAPER_RULE_REMOVE)
                }
            }
        }
    }
}
