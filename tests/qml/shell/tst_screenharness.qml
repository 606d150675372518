import QtQuick
import QtTest
import brevano
import "../stubs"

// The harness every screen test stands on: the shared main-window stub in the context, the
// recording fakes of the native singletons under their real names; any warning fails (the test
// main).
TestCase {
    id: testCase
    name: "ScreenHarness"
    when: windowShown
    visible: true
    width: 400
    height: 300

    MainStub { id: mainStub }

    Component { id: screenComponent; ProbeScreen {} }

    function init() {
        mainStub.reset()
        mainStub.resizeAspectRatio = 1
        LoginController.fakeReset()
    }

    function test_aScreenFindsTheMainWindowAndTheFakesRecord() {
        mainStub.resizeAspectRatio = 0.5
        const screen = createTemporaryObject(screenComponent, testCase)
        verify(screen !== null)
        compare(screen.width, 100)
        compare(findChild(screen, "probeGlyph").font.pixelSize, 18)
        compare(findChild(screen, "probeGlyph").text, "\uf00d")
        mouseClick(findChild(screen, "probeButton"))
        compare(mainStub.navigations.length, 1)
        compare(mainStub.navigations[0].page, "GamesLibrary")
        compare(LoginController.fakeCallCount("startLogin"), 1)
        compare(LoginController.fakeArgs("startLogin")[0], "probe@brevano.local")
    }

    function test_aScaleChangeReachesTheScreenAtOnce() {
        const screen = createTemporaryObject(screenComponent, testCase)
        compare(screen.width, 200)
        mainStub.resizeAspectRatio = 2
        compare(screen.width, 400)
    }
}
