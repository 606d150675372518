import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import TrafficShaperModel
import brevano

// One program of the traffic-shaper page's list: its priority (or the mark of an app the client
// optimises), icon, name and tags, its download and upload rates, each with a bar of its share of
// the bandwidth or, under a custom limit, the slider that sets that limit, and on "My priorities"
// the cross that takes its rule away. In the compact layout the name is kept short, and the
// icon's tooltip has it whole.
//
// The main window's "main" comes from its context, and so does each bar's or slider's direction
// (`type` of the loader that made it); the tooling knows neither the filtered view behind the
// controller's `model` nor the page and its state object, which come in as `var`.
// qmllint disable unqualified
// Backgrounds and content items named for their neighbours are made at once, which is sound here.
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

    // The glyph and rate of one direction, with its bar or slider.
    component SpeedGroup: RowLayout {
        id: group
        property string type
        property string glyph
        property color glyphColor
        property real speed: 0
        property Component sliderComponent
        property string valueName
        property alias loader: speedLoader
        spacing: 8
        visible: processDelegate.policy !== TrafficShaperModel.Block

        Text {
            Layout.alignment: Qt.AlignVCenter
            text: IconGlyphs.glyph(group.glyph)
            color: group.glyphColor
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Theme.fontSizeBody
        }
        Loader {
            id: speedLoader
            objectName: group.type + "Loader"
            readonly property string type: group.type
            Layout.preferredWidth: 120
            Layout.preferredHeight: 12
            sourceComponent: processDelegate.optimized === true ? progressComponent
                : (processDelegate.policy === TrafficShaperModel.CustomLimit ? group.sliderComponent : progressComponent)
        }
        Text {
            objectName: group.valueName
            Layout.preferredWidth: 70
            text: qsTr("%1 Mbps").arg(processDelegate.pageState.kbpsToMbps(group.speed))
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: Font.Medium
        }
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

            Item {
                id: contentIconOpt
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                Layout.leftMargin: 10
                Layout.alignment: Qt.AlignVCenter
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: Theme.brand
                    opacity: 0.1
                }
                Image {
                    anchors.centerIn: parent
                    width: 8
                    height: 8
                    source: "qrc:/qt/qml/brevano/content/assets/images/icons/brevano-mini.png"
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

        Spacer {
            visible: !processDelegate.nameShown && !processBadge.visible
        }

        Item {
            id: appTextContainer
            objectName: "appTextContainer"
            Layout.leftMargin: 3
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: processDelegate.nameShown
                ? appText.implicitWidth + (appProcessSuffix.visible ? appProcessSuffix.implicitWidth + 8 : 0)
                : Math.min(appText.implicitWidth, 120)
            Layout.preferredHeight: appText.implicitHeight

            Text {
                id: appText
                objectName: "appText"
                font.family: Theme.fontBody
                anchors.verticalCenter: parent.verticalCenter
                width: processDelegate.nameShown ? implicitWidth : parent.width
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
            Layout.rightMargin: processDelegate.nameShown ? 0 : 24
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

        Spacer {
            visible: processDelegate.nameShown
        }

        SpeedGroup {
            id: downloadGroup
            objectName: "downloadGroup"
            type: "download"
            glyph: "\uf063"
            glyphColor: Theme.textMuted
            speed: processDelegate.downloadSpeed
            sliderComponent: sliderComponentDownload
            valueName: "downloadValueText"
        }

        Spacer {
            visible: !processDelegate.nameShown
        }

        SpeedGroup {
            id: uploadGroup
            objectName: "uploadGroup"
            type: "upload"
            glyph: "\uf062"
            glyphColor: Theme.textSecondary
            speed: processDelegate.uploadSpeed
            sliderComponent: sliderComponentUpload
            valueName: "uploadValueText"
        }

        Spacer {
            visible: closeIcon.visible && ShellWindow.resizeAspectRatio < 1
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

        Spacer {
            visible: !processDelegate.nameShown && !closeIcon.visible
        }
    }

    // What a direction's loader shows; `type` is that loader's, "download" or "upload".
    Component {
        id: progressComponent
        Rectangle {
            id: bgTotal
            objectName: "bgTotal"
            readonly property bool isDownload: type === "download"
            readonly property real total: isDownload ? TrafficShaperController.downloadBandwidth /* Qt 6.4 qmllint has no type qulonglong */ // qmllint disable type
                                                     : TrafficShaperController.uploadBandwidth
            readonly property real rate: isDownload ? processDelegate.downloadSpeed : processDelegate.uploadSpeed
            width: 120
            height: 16
            radius: 4
            color: Theme.borderStrong
            clip: true
            Rectangle {
                objectName: "usedBandwidth"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                height: bgTotal.height
                radius: 4
                width: bgTotal.total > 0 ? bgTotal.width * Math.min(bgTotal.rate / bgTotal.total, 1) : 0
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: bgTotal.isDownload ? Theme.downloadGradientStart : Theme.uploadGradientStart }
                    GradientStop { position: 1; color: bgTotal.isDownload ? Theme.downloadGradientEnd : "#D81B60" }
                }
                Behavior on width { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }
            }
        }
    }

    // A custom limit's slider: the span up to the handle, the rate (up to the chosen limit) as a
    // share of the whole range, and the limit written once the handle is let go. It never leaves
    // the direction's overall limit (`to`): under 1000 kbps that limit is its only value.
    component LimitSlider: Slider {
        id: slider
        property real rowLimit: 0
        property real rate: 0
        property int limitRole
        property color fillEnd

        width: 120
        height: 16
        from: Math.min(1000, to)
        stepSize: 1000
        snapMode: Slider.SnapAlways
        value: Math.min(to, processDelegate.pageState.safeLimit(rowLimit))
        hoverEnabled: true
        padding: 0

        background: Item {
            implicitWidth: 120
            implicitHeight: 16
            Rectangle {
                anchors.fill: parent
                radius: 4
                color: Theme.borderStrong
            }
            Rectangle {
                objectName: "chosenSpan"
                anchors.left: parent.left
                height: parent.height
                radius: 4
                width: slider.visualPosition * parent.width
                color: Theme.surfaceCard
            }
            Rectangle {
                objectName: "limitUsage"
                anchors.left: parent.left
                height: parent.height
                radius: 4
                width: slider.to > 0 ? parent.width * Math.min(slider.rate, slider.value) / slider.to : 0
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: slider.limitRole === TrafficShaperModel.DownloadLimit ? Theme.downloadGradientStart : Theme.uploadGradientStart }
                    GradientStop { position: 1; color: slider.fillEnd }
                }
                Behavior on width { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }
            }
        }
        handle: Rectangle {
            objectName: "limitHandle"
            x: slider.visualPosition * (slider.width - width)
            y: slider.height / 2 - height / 2
            implicitWidth: 12
            implicitHeight: 16
            radius: 3
            color: Theme.textPrimary
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
        BrevanoToolTip {
            objectName: "limitTooltip"
            title: qsTr("Limited to %1 Mbps").arg(Math.max(1, processDelegate.pageState.kbpsToMbps(slider.value)))
            visible: slider.pressed || slider.hovered
        }
        onPressedChanged: {
            if (pressed)
                return
            const model = TrafficShaperController.model
            model.setData(model.index(processDelegate.index, 0), Math.min(to, Math.max(from, Math.round(value))),
                limitRole)
            // Back to the stored limit: a refused one must not stay shown.
            value = Qt.binding(() => Math.min(to, processDelegate.pageState.safeLimit(rowLimit)))
        }
    }

    Component {
        id: sliderComponentDownload
        LimitSlider {
            objectName: "dlSlider"
            to: TrafficShaperController.downloadLimit /* Qt 6.4 qmllint has no type qulonglong */ // qmllint disable type
            rowLimit: processDelegate.downloadLimit
            rate: processDelegate.downloadSpeed
            limitRole: TrafficShaperModel.DownloadLimit
            fillEnd: Theme.downloadGradientEnd
        }
    }
    Component {
        id: sliderComponentUpload
        LimitSlider {
            objectName: "ulSlider"
            to: TrafficShaperController.uploadLimit /* Qt 6.4 qmllint has no type qulonglong */ // qmllint disable type
            rowLimit: processDelegate.uploadLimit
            rate: processDelegate.uploadSpeed
            limitRole: TrafficShaperModel.UploadLimit
            fillEnd: Theme.uploadGradientEnd
        }
    }
}
