import QtQuick
import Qt.labs.platform as Platform
import brevano

// The program's icon in the notification area, with its menu, and the channel of the system
// notifications: a balloon of the icon where the desktop has a notification area, else the
// application's own notification. Without a notification area (a bare X server, offscreen) the
// icon stays hidden, since showing it there would only warn. Reads `main` from its context.
Item {
    id: tray

    // The icon and its menu once made (null before).
    readonly property var icon: iconMaker.object
    readonly property var contextMenu: icon ? icon.menu : null
    readonly property bool available: icon ? icon.available : false

    function showMessage(title, message) {
        if (icon && icon.available && icon.visible)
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

    Instantiator {
        id: iconMaker
        objectName: "trayIconMaker"
        active: false

        delegate: Platform.SystemTrayIcon {
            id: trayIcon
            objectName: "trayIcon"
            visible: available
            tooltip: "Brevano"
            icon.source: "qrc:/qt/qml/brevano/content/assets/images/icons/logo.svg"

            // The tray's own functions; tooling does not follow its id into the delegate's menu.
            // qmllint disable unqualified
            menu: Platform.Menu {
                id: contextMenu
                objectName: "contextMenu"
                Platform.MenuItem {
                    objectName: "restoreWindowItem"
                    text: qsTr("Restore Window")
                    onTriggered: tray.restoreWindow()
                }
                Platform.MenuItem {
                    objectName: "quitItem"
                    text: qsTr("Quit")
                    onTriggered: tray.quit()
                }
            }
            // qmllint enable unqualified

            // A single click does nothing; a double click brings the window back.
            onActivated: reason => {
                if (reason === Platform.SystemTrayIcon.DoubleClick)
                    tray.restoreWindow()
            }
            onMessageClicked: {
                ShellWindow.window.show()
                ShellWindow.window.raise()
                ShellWindow.window.requestActivate()
            }
        }
    }
}
