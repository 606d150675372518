import QtQuick
import QtTest
import brevano
import Brevano.LayeringSystem

// A game page over the fakes, for the tests of its parts: makePage() makes one on a snackbar
// layer, shows() and showsNothing() read the messages it leaves there.
TestCase {
    id: testCase
    when: windowShown
    visible: true
    width: 1100
    height: 800

    // The screens' stand-in for the main window, whose calls the tests read.
    property alias mainStub: stubWindow
    MainStub { id: stubWindow }

    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
    }

    Item {
        id: holder
        width: 1100
        height: 800
    }

    Component {
        id: pageComponent
        GamePage {
            diagramSource: Qt.resolvedUrl("DiagramPageStub.qml")
            advancedSettingsSource: Qt.resolvedUrl("AdvancedSettingsStub.qml")
        }
    }

    // The title of the message shown under that name, or null.
    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    function snackbarTitle(name) {
        const children = findChild(snackbarLayer, "snackbarManager").children
        for (let i = 0; i < children.length; ++i) {
            const style = children[i]
            if (style.objectName === "snackbarStyle" && !style.closing && style.entry && style.entry.name === name)
                return findChild(style, "snackbarTitle").text
        }
        return null
    }
    // The support text of the message shown under that name, or null.
    function snackbarSupportText(name) {
        const children = findChild(snackbarLayer, "snackbarManager").children
        for (let i = 0; i < children.length; ++i) {
            const style = children[i]
            if (style.objectName === "snackbarStyle" && !style.closing && style.entry && style.entry.name === name)
                return style.entry.supportText
        }
        return null
    }
    function shows(name, title) {
        tryVerify(() => snackbarTitle(name) === title, stepBound, name + " shows " + title)
    }
    // A message appears a turn of the event loop after it was asked for.
    function showsNothing(name) {
        for (let turn = 0; turn < 3; ++turn)
            wait(0)
        compare(snackbarTitle(name), null, name)
    }

    function init() {
        tryCompare(findChild(snackbarLayer, "snackbarManager"), "registered", true)
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        for (const fake of [GamePageController, AppController, TrackManager, SysMonController, FpsBoostController,
                            NetworkMapController])
            fake.fakeReset()
        AppController.fakeSet("proxyRunning", true)
        GamePageController.fakeAnswer("applyRoutes", true)
    }

    function cleanup() {
        snackbarCloser.closeAll()
    }

    function makePage(properties) {
        const page = createTemporaryObject(pageComponent, holder,
                                           Object.assign({ appId: 150, gameName: "Mythic Quest",
                                                           gameIcon: "qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png",
                                                           category: "Shooter" }, properties || {}))
        verify(page !== null)
        waitForRendering(page)
        return page
    }

    function item(root, name) {
        const found = findChild(root, name)
        verify(found !== null, "no element " + name)
        return found
    }
}
