import QtQuick
import Qt.labs.platform as Platform
import brevano

// The tray's icon with its menu, made by ShellTray after the first frame. Its platform module is
// imported only then, so the first frame's documents never wait for it.
Platform.SystemTrayIcon {
    id: trayIcon
    // The tray that made it, which restores the window and quits.
    required property ShellTray tray
    objectName: "trayIcon"
    visible: available
    tooltip: "Brevano"
    icon.source: "qrc:/qt/qml/brevano/content/assets/images/icons/logo.svg"

    menu: Platform.Menu {
        id: contextMenu
        objectName: "contextMenu"
        Platform.MenuItem {
            objectName: "restoreWindowItem"
            text: qsTranslate("ShellTray", "Restore Window")
            onTriggered: trayIcon.tray.restoreWindow()
        }
        Platform.MenuItem {
            objectName: "quitItem"
            text: qsTranslate("ShellTray", "Quit")
            onTriggered: trayIcon.tray.quit()
        }
    }

    // A single click does nothing; a double click brings the window back.
    onActivated: reason => {
        if (reason === Platform.SystemTrayIcon.DoubleClick)
            trayIcon.tray.restoreWindow()
    }
    onMessageClicked: {
        ShellWindow.window.show()
        ShellWindow.window.raise()
        ShellWindow.window.requestActivate()
    }
}
