import QtQuick
import QtQuick.Window
import brevano

// The root of the scene. Not a window: it owns the program's top-level windows for the whole run
// (the main window, the in-game overlay and, with debug banners, the log window) and shows the
// main window unless the program was started minimised. The application finds the two windows
// among the top-level windows by their object names, "main" and "hud".
Item {
    Main {
        id: main
        objectName: "main"
        onHudToggleRequested: {
            if (hud.visible)
                hud.hide()
            else
                hud.show()
        }
    }

    OverlayHud {
        id: hud
        objectName: "hud"
    }

    Loader {
        objectName: "consoleLogLoader"
        // Read once: the option comes from the command line and does not change.
        active: !!AppController.debugBanners()
        visible: active
        // Named by its file: read only with the option.
        source: "ConsoleLog.qml"
    }

    Component.onCompleted: {
        if (!LoginController.shouldStartMinimized())
            ShellWindow.window.show()
    }
}
