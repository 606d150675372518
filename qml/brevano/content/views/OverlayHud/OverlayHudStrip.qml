import QtQuick
import QtQuick.Layouts
import brevano

// The overlay's strip: the logo and the chips, centred in the overlay's window, which takes the
// strip's implicit width. Made when the overlay first shows, and kept; its texts keep the
// overlay's translation context.
Rectangle {
    implicitWidth: brevanoHudLogo.width + fpsInfoRect.width + pingInfoRect.width + gpuInfoRect.width + cpuInfoRect.width
                   + (presentModeRect.visible ? presentModeRect.width + rowLayout.spacing : 0) + 4 * rowLayout.spacing

    color: "transparent"
    anchors.fill: parent

    RowLayout {
        id: rowLayout
        objectName: "rowLayout"
        spacing: 8
        anchors.fill: parent

        Image {
            id: brevanoHudLogo
            objectName: "brevanoHudLogo"
            source: "qrc:/qt/qml/brevano/content/assets/images/logo-brevano.png"
            // The wordmark, read at a glance over a game where a bare mark is a speck; scaled
            // down from twice its shown size so that its letters stay sharp.
            sourceSize.width: 122
            fillMode: Image.PreserveAspectFit
            Layout.preferredWidth: 61
            Layout.preferredHeight: 15
            Layout.alignment: Qt.AlignVCenter
        }

        HudChip {
            id: fpsInfoRect
            objectName: "fpsInfoRect"
            textObjectName: "fpsInfoText"
            text: SysMonController.fps > 0 ? qsTranslate("OverlayHud", "%1 FPS").arg(SysMonController.fps)
                                           : qsTranslate("OverlayHud", "—— FPS")
        }

        HudChip {
            id: pingInfoRect
            objectName: "pingInfoRect"
            textObjectName: "pingInfoText"
            text: SysMonController.overlayPing > 0 ? Units.ms(SysMonController.overlayPing)
                                                   : Units.ms("——")
        }

        HudChip {
            id: gpuInfoRect
            objectName: "gpuInfoRect"
            textObjectName: "gpuInfoText"
            text: qsTranslate("OverlayHud", "GPU %1%").arg(SysMonController.gpuUsage)
        }

        HudChip {
            id: cpuInfoRect
            objectName: "cpuInfoRect"
            textObjectName: "cpuInfoText"
            text: qsTranslate("OverlayHud", "CPU %1%").arg(SysMonController.cpuUsage)
        }

        HudChip {
            id: presentModeRect
            objectName: "presentModeRect"
            textObjectName: "presentModeText"
            readonly property int mode: SysMonController.presentMode
            readonly property bool composed: mode === 4 || mode === 5 || mode === 6
            text: {
                switch (mode) {
                case 1:
                case 2:
                    return "FSE"
                case 3:
                    return "FLIP"
                case 8:
                    return "MPO"
                case 4:
                case 5:
                case 6:
                    return "DWM"
                default:
                    return ""
                }
            }
            textColor: composed ? "#FFC53D" : "#3DD68C"
            visible: !!AppController.debugOverlay() && text.length > 0
        }
    }

    // One pill of the strip: its text, 12 pixels of room on each side. The game shows through the
    // pill, not through the text, and a faint rim keeps the pill apart from a bright scene.
    component HudChip: Rectangle {
        property alias text: chipText.text
        property alias textColor: chipText.color
        property alias textObjectName: chipText.objectName

        color: "#CC111317"
        border.width: 1
        border.color: "#40FFFFFF"
        radius: height / 2
        Layout.preferredHeight: 19
        Layout.preferredWidth: chipText.width + 24
        Layout.alignment: Qt.AlignVCenter

        Text {
            id: chipText
            anchors.centerIn: parent
            color: Theme.textBright
            font.family: "Inter"
            font.pixelSize: Theme.fontSizeCaption
            font.weight: Font.Bold
        }
    }
}
