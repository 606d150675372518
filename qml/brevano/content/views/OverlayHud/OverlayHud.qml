import QtQuick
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
    // The strip's width; one pixel before the strip is made, since a window is never empty.
    width: strip.item ? Math.max(1, (strip.item as Item).implicitWidth) : 1
    x: SysMonController.overlayScreenX + SysMonController.overlayScreenWidth / 2 - width / 2
    y: SysMonController.overlayScreenY + 5
    color: Theme.transparent

    onVisibleChanged: {
        if (visible) {
            // A window shown by other means than the monitor's signal.
            impl.makeStrip()
            SysMonController.start()
        } else {
            SysMonController.stop()
        }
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

        function makeStrip() {
            strip.active = true
        }

        function screenAt(px, py) {
            const screens = Qt.application.screens /* Qt 6.4 qmllint's type of Qt.application has no screens */ // qmllint disable type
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
        function onShowOverlay() {
            // Made before the window shows, so that it first shows at the strip's size.
            impl.makeStrip()
            overlayHud.show()
        }
        function onHideOverlay() { overlayHud.hide() }
    }

    // The strip, made when the overlay first shows and kept: a hidden overlay costs the first frame
    // of the main window nothing. Named by its file, it is read only then.
    Loader {
        id: strip
        objectName: "hudStrip"
        anchors.fill: parent
        active: false
        source: "OverlayHudStrip.qml"
    }
}
