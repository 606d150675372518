import QtQuick
import QtQuick.Window
import QtTest
import brevano
import "../stubs"

TestCase {
    name: "Root"

    // Each test's window starts from a fresh window's shell state (the singletons outlive it).
    ShellDefaults { id: shellDefaults }

    function init() {
        shellDefaults.restore()
        LoginController.fakeReset()
        AppController.fakeReset()
    }

    function namedChild(root, name) {
        for (let i = 0; i < root.data.length; ++i)
            if (root.data[i].objectName === name)
                return root.data[i]
        return null
    }

    function test_theRootOwnsTheWindows_data() {
        return [
            { tag: "plain", minimized: false, banners: false },
            { tag: "minimized", minimized: true, banners: false },
            { tag: "debug banners", minimized: false, banners: true },
            { tag: "both", minimized: true, banners: true },
        ]
    }

    function test_theRootOwnsTheWindows(data) {
        LoginController.fakeAnswer("shouldStartMinimized", data.minimized)
        AppController.fakeAnswer("debugBanners", data.banners)
        const component = Qt.createComponent("qrc:/qt/qml/brevano/content/Root.qml")
        compare(component.status, Component.Ready, component.errorString())
        const root = component.createObject(null)
        verify(root !== null)
        // Not a window itself: the application finds its windows by these names.
        verify(!(root instanceof Window))
        const main = namedChild(root, "main")
        const hud = namedChild(root, "hud")
        verify(main !== null, "no window named main")
        verify(hud !== null, "no window named hud")
        compare(ShellWindow.window.title, "Brevano")
        compare(hud.visible, false)
        // Started minimised, nobody shows the main window.
        compare(ShellWindow.window.visible, !data.minimized)
        const console = namedChild(root, "consoleLogLoader")
        compare(console.active, data.banners)
        compare(console.visible, data.banners)
        compare(console.item !== null, data.banners)
        if (data.banners)
            compare(console.item.objectName, "console")
        // The tray's icon, the way back to a minimised window, is there at once when started
        // minimised; a shown window gets it after its first frame, which it does not wait for.
        const tray = findChild(ShellWindow.window.contentItem, "tray")
        verify(tray !== null)
        if (data.minimized) {
            verify(tray.icon !== null)
        } else {
            compare(tray.icon, null)
            tryVerify(() => tray.icon !== null)
        }
        // The window's pages load asynchronously: the next root is made once this one is gone.
        root.destroy()
        wait(0)
    }
}
