import QtQuick
import QtQuick.Layouts
import brevano

// The in-game overlay: the logo and chips with the followed game's frame rate, its ping and the
// GPU and CPU load, centred at the top of the game's screen. It never takes the focus and lets
// every click through. The system monitor shows and hides it, and while it shows, it keeps the
// monitor's telemetry running. The application finds it by its object name "hud", which the
// root document gives it.
Window {
    id: overlayHud

    flags: Qt.Window | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.WindowDoesNotAcceptFocus
           | Qt.WindowTransparentForInput
    // Never modal: the main window stays usable while the overlay shows.
    modality: Qt.NonModal
    height: 35
    width: brevanoHudLogo.width + fpsInfoRect.width + pingInfoRect.width + gpuInfoRect.width + cpuInfoRect.width
           + (presentModeRect.visible ? presentModeRect.width + rowLayout.spacing : 0) + 4 * rowLayout.spacing
    x: SysMonController.overlayScreenX + SysMonController.overlayScreenWidth / 2 - width / 2
    y: SysMonController.overlayScreenY + 5
    color: Theme.transparent

    onVisibleChanged: {
        if (visible)
            SysMonController.start()
        else
            SysMonController.stop()
    }
    onXChanged: impl.logPositionIfMoved()
    onYChanged: impl.logPositionIfMoved()

    QtObject {
        id: impl
        objectName: "impl"

        property bool hasLogged: false
        property int lastLoggedX: 0
        property int lastLoggedY: 0
        readonly property int logMoveThreshold: 100

        function screenAt(px, py) {
            // The engine's list of screens, which tooling does not know of.
            // qmllint disable
            const screens = Qt.application.screens
            // qmllint enable
            for (let i = 0; i < screens.length; ++i) {
                const s = screens[i]
                if (px >= s.virtualX && px < s.virtualX + s.width && py >= s.virtualY && py < s.virtualY + s.height)
                    return s
            }
            return null
        }

        function logPositionIfMoved() {
            if (hasLogged && Math.abs(overlayHud.x - lastLoggedX) < logMoveThreshold
                    && Math.abs(overlayHud.y - lastLoggedY) < logMoveThreshold)
                return
            const size = overlayHud.width + "x" + overlayHud.height
            const screen = screenAt(overlayHud.x + overlayHud.width / 2, overlayHud.y + overlayHud.height / 2)
            if (screen)
                console.info("[OverlayHud] Position changed to", overlayHud.x, overlayHud.y, "size", size,
                             "screen", screen.name, "virtual", screen.virtualX, screen.virtualY,
                             screen.width + "x" + screen.height, "dpr", screen.devicePixelRatio)
            else
                console.info("[OverlayHud] Position changed to", overlayHud.x, overlayHud.y, "size", size,
                             "screen unresolved")
            hasLogged = true
            lastLoggedX = overlayHud.x
            lastLoggedY = overlayHud.y
        }
    }

    Connections {
        target: SysMonController
        function onShowOverlay() { overlayHud.show() }
        function onHideOverlay() { overlayHud.hide() }
    }

    Rectangle {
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
                // The shipped logo is the square mark: as tall as a chip and no wider, so that it
                // stands with the chips rather than apart from them.
                fillMode: Image.PreserveAspectFit
                Layout.preferredWidth: 19
                Layout.preferredHeight: 19
                Layout.alignment: Qt.AlignVCenter
            }

            HudChip {
                id: fpsInfoRect
                objectName: "fpsInfoRect"
                textObjectName: "fpsInfoText"
                text: SysMonController.fps > 0 ? qsTr("%1 FPS").arg(SysMonController.fps) : qsTr("—— FPS")
            }

            HudChip {
                id: pingInfoRect
                objectName: "pingInfoRect"
                textObjectName: "pingInfoText"
                text: SysMonController.overlayPing > 0 ? qsTr("%1 ms").arg(SysMonController.overlayPing)
                                                       : qsTr("—— ms")
            }

            HudChip {
                id: gpuInfoRect
                objectName: "gpuInfoRect"
                textObjectName: "gpuInfoText"
                text: qsTr("GPU %1%").arg(SysMonController.gpuUsage)
            }

            HudChip {
                id: cpuInfoRect
                objectName: "cpuInfoRect"
                textObjectName: "cpuInfoText"
                text: qsTr("CPU %1%").arg(SysMonController.cpuUsage)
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
