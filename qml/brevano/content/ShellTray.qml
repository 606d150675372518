import QtQuick
import Qt.labs.platform as Platform
import brevano

// The program's icon in the notification area, with its menu, and the channel of the system
// notifications: a balloon of the icon where the desktop has a notification area, else the
// application's own notification. Without a notification area (a bare X server, offscreen) the
// icon stays hidden, since showing it there would only warn. Reads `main` from its context.
Item {
    id: tray

    readonly property bool available: trayIcon.available
    property alias icon: trayIcon
    property alias contextMenu: contextMenu

    function showMessage(title, message) {
        if (trayIcon.available && trayIcon.visible)
            trayIcon.showMessage(title, message)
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

    Platform.SystemTrayIcon {
        id: trayIcon
        objectName: "trayIcon"
        visible: available
        tooltip: "Brevano"
        icon.source: "qrc:/qt/qml/brevano/content/assets/images/icons/logo.svg"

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
