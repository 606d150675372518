import QtQuick
import QtQuick.Window
import QtTest
import brevano

// The main window as Root makes it, for the tests of its parts: each test starts a fresh window
// over the fakes with start() and finds its elements by name. The native singletons are fakes.
TestCase {
    id: testCase
    when: windowShown

    property var root: null
    property var main: null
    readonly property string testPage: Qt.resolvedUrl("TestPage.qml")

    // Each test's window starts from a fresh window's shell state (the singletons outlive it).
    ShellDefaults { id: shellDefaults }

    function init() {
        shellDefaults.restore()
        LoginController.fakeReset()
        AppController.fakeReset()
        // A returning user: the first-run onboarding is done.
        AppController.generalOnboardingState = AppController.SurveyDone
        GamePageController.fakeReset()
        GeneralSettingsController.fakeReset()
        NetworkMapController.fakeReset()
        ErrorInterface.fakeReset()
        TrackManager.fakeReset()
        ConnectionsModel.clear()
    }

    function start() {
        const component = Qt.createComponent("qrc:/qt/qml/brevano/content/Root.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(null)
        verify(root !== null)
        for (let i = 0; i < root.data.length; ++i)
            if (root.data[i].objectName === "main")
                main = root.data[i]
        verify(main !== null)
        return main
    }

    // Work a test left queued (a snackbar's registration, say) lands in the live window, and the
    // window is gone before the next test makes its own: the layers' registry takes one manager
    // per layer name, and a show must never reach a window that is being torn down.
    function cleanup() {
        if (root) {
            wait(0)
            root.destroy()
            wait(0)
        }
        root = null
        main = null
    }

    function item(name) {
        const found = findChild(ShellWindow.window.contentItem, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function pages() {
        return item("pagesLoader")
    }

    function stackNames() {
        return pages().pageStack.map(entry => entry.pageName)
    }
}
