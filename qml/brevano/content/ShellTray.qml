import QtQuick
import brevano

// The program's icon in the notification area, with its menu, and the channel of the system
// notifications: a balloon of the icon where the desktop has a notification area, else the
// application's own notification. Without a notification area (a bare X server, offscreen) the
// icon stays hidden, since showing it there would only warn.
Item {
    id: tray

    // The icon and its menu once made (null before).
    readonly property var icon: iconMaker.item
    readonly property var contextMenu: icon ? icon.menu : null
    readonly property bool available: icon ? icon.available : false
    // Whether the icon is on the desktop now: the one way back to a hidden window.
    readonly property bool shown: available && icon.visible

    function showMessage(title, message) {
        if (shown)
            icon.showMessage(title, message)
        else
            AppController.showNotification(title, message)
    }

    function restoreWindow() {
        ShellWindow.window.show()
    }

    // Shows the window first, so that a confirmation or the close-time survey appears on it.
    function quit() {
        ShellWindow.window.show()
        LoginController.onCloseRequested()
    }

    // The icon is made once the window has drawn its first frame: looking for a notification
    // area asks the desktop's session bus, which the first frame need not wait for. A program
    // started minimised draws no frame, so its icon, the one way back to the window, comes at once.
    Connections {
        target: iconMaker.active ? null : ShellWindow.window
        // The screens' stand-in window draws no frames.
        ignoreUnknownSignals: true
        function onFrameSwapped() {
            iconMaker.active = true
        }
    }
    Component.onCompleted: {
        if (LoginController.shouldStartMinimized())
            iconMaker.active = true
    }

    // Named by its file: its documents and their platform module are read only when it is made.
    Loader {
        id: iconMaker
        objectName: "trayIconMaker"
        active: false
        Component.onCompleted: setSource("ShellTrayIcon.qml", { tray: tray })
    }
}
