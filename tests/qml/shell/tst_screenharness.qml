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
        ShellWindow.resizeAspectRatio = 1
        LoginController.fakeReset()
    }

    function test_aScreenFindsTheMainWindowAndTheFakesRecord() {
        ShellWindow.resizeAspectRatio = 0.5
        const screen = createTemporaryObject(screenComponent, testCase)
        verify(screen !== null)
        compare(screen.width, 100)
        compare(findChild(screen, "probeGlyph").font.pixelSize, 18)
        compare(findChild(screen, "probeGlyph").text, "\uf00d")
        mouseClick(findChild(screen, "probeButton"))
        compare(mainStub.callsTo("navigate").length, 1)
        compare(mainStub.callsTo("navigate")[0].args, ["views/GamesLibrary/GamesLibrary.qml", "GamesLibrary", { from: "" }])
        compare(ShellWindow.pagesLoader.currentPage, "GamesLibrary")
        compare(mainStub.callsTo("tray.showMessage")[0].args, ["Brevano", "Opening the library"])
        compare(LoginController.fakeCallCount("startLogin"), 1)
        compare(LoginController.fakeArgs("startLogin")[0], "probe@brevano.local")
    }

    function test_aScaleChangeReachesTheScreenAtOnce() {
        const screen = createTemporaryObject(screenComponent, testCase)
        compare(screen.width, 200)
        ShellWindow.resizeAspectRatio = 2
        compare(screen.width, 400)
    }

    function test_thePageStackFollowsNavigateGoBackAndLogout() {
        ShellWindow.pagesLoader.navigate("views/Home/Home.qml", "Home")
        // The page on top again is ignored, except the game page.
        ShellWindow.pagesLoader.navigate("views/Home/Home.qml", "Home")
        ShellWindow.pagesLoader.navigate("views/GamePage/GamePage.qml", "GamePage", { appId: 4 })
        ShellWindow.pagesLoader.navigate("views/GamePage/GamePage.qml", "GamePage", { appId: 5 })
        compare(ShellWindow.pagesLoader.pageStack.map(page => page.pageName), ["Home", "GamePage", "GamePage"])
        ShellWindow.pagesLoader.navigate("views/Profile/Profile.qml", "Profile", null, true)
        compare(ShellWindow.pagesLoader.pageStack.map(page => page.pageName), ["Home", "GamePage", "Profile"])
        ShellWindow.pagesLoader.goBack()
        compare(ShellWindow.pagesLoader.currentPage, "GamePage")
        compare(ShellWindow.pagesLoader.pageStack[1].data, { appId: 4 })
        ShellWindow.pagesLoader.onLoggedOut()
        compare(ShellWindow.pagesLoader.pageStack.map(page => page.pageName), ["Login"])
        verify(!ShellSession.isUiVisible)
    }

    function test_functionsWithAResultGiveTheAnswerSet() {
        verify(!ShellSession.isAppActive("Mythic Quest"))
        mainStub.answers = { isAppActive: true }
        verify(ShellSession.isAppActive("Mythic Quest"))
        compare(mainStub.callsTo("isAppActive").length, 2)
        ShellToasts.showToast("Saved", "success", 3)
        verify(ShellToasts.isToastAutoHideVisible)
        compare(findChild(mainStub, "toastMessageAutoHide").message, "Saved")
        compare(mainStub.toastMessage.message, "")
    }
}
