import QtQuick
import Qt.labs.platform as Platform
import brevano

// The tray's icon with its menu, made by ShellTray after the first frame. Its platform module is
// imported only then, so the first frame's documents never wait for it. Reaches `tray` through
// the tray's context.
// qmllint disable unqualified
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
            text: qsTranslate("ShellTray", "Restore Window")
            onTriggered: tray.restoreWindow()
        }
        Platform.MenuItem {
            objectName: "quitItem"
            text: qsTranslate("ShellTray", "Quit")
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
