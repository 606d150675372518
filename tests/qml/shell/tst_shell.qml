import QtQuick
import QtTest
import brevano
import BlurInterface
import "../stubs"

TestCase {
    id: testCase
    name: "InterimShell"
    when: windowShown

    property var root: null
    property var window: null

    // Each test's window starts from a fresh window's shell state (the singletons outlive it).
    ShellDefaults { id: shellDefaults }

    function init() {
        shellDefaults.restore()
        LoginController.fakeReset()
        AppController.fakeReset()
        ShellStatus.fakeReset()
        probe.resetGames()
        NetworkMapController.fakeReset()
        ErrorInterface.fakeReset()
        // A returning user: the first-run onboarding is done.
        AppController.generalOnboardingState = AppController.SurveyDone
        const component = Qt.createComponent("qrc:/qt/qml/brevano/content/Root.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(null)
        verify(root !== null)
        for (let i = 0; i < root.data.length; ++i)
            if (root.data[i].objectName === "main")
                window = root.data[i]
        verify(window !== null)
        verify(waitForRendering(window.contentItem))
    }

    // Queued work lands in the live window, and the window is gone before the next test's.
    function cleanup() {
        wait(0)
        root.destroy()
        wait(0)
        root = null
        window = null
    }

    function item(name) {
        const found = findChild(window.contentItem, name)
        verify(found !== null, "no element " + name)
        return found
    }

    // The games list with its switches, placed in the signed-in window.
    Component {
        id: gamesViewComponent
        GamesView { objectName: "gamesView"; anchors.fill: parent }
    }

    // Signs in to the home page, then puts the games list over it.
    function signIn() {
        verify(LoginController.fakeEmit("loginSuccessful", [null]))
        LoginController.startNetworkMapAfterLogin()
        NetworkMapController.networkMapCompleted(true)
        tryVerify(() => findChild(window.contentItem, "homePage") !== null)
        verify(item("homePage").visible)
        // The page has slid in.
        tryCompare(item("pagesLoader"), "x", 0)
        verify(createTemporaryObject(gamesViewComponent, window.contentItem) !== null)
        tryCompare(item("gameList"), "count", 3)
        tryVerify(() => [11, 12, 13].every(id => findChild(window.contentItem, "gameRow_" + id) !== null))
    }

    function gameRow(id) {
        return item("gameRow_" + id)
    }

    function test_theFormCallsStartLoginWithWhatWasTyped() {
        // The loading card shows until the application has started without stored credentials;
        // the form is made when first shown.
        verify(item("loadingRect").visible)
        compare(findChild(window.contentItem, "signInView"), null)
        LoginController.appStarted()
        verify(item("signInView").visible)
        compare(findChild(window.contentItem, "homePage"), null)
        const button = item("signInButton")
        verify(!button.enabled)
        item("emailField").text = "demo@brevano.local"
        item("passwordField").text = "brevano-demo"
        item("rememberBox").checked = true
        verify(button.enabled)
        mouseClick(button)
        compare(LoginController.fakeCallCount("startLogin"), 1)
        compare(LoginController.fakeArgs("startLogin")[0], "demo@brevano.local")
        compare(LoginController.fakeArgs("startLogin")[1], "brevano-demo")
        compare(LoginController.fakeArgs("startLogin")[2], true)
        // While the attempt runs the loading card takes the form's place and shows the progress.
        verify(!item("signInView").visible)
        verify(item("loadingRect").visible)
        LoginController.fakeSet("loginStatus", "Connecting")
        LoginController.fakeSet("loginProgress", 40)
        compare(item("textLoading").text, "Connecting...")
        compare(item("percentageLabel").text, "40%")
        // A failure brings the form back.
        verify(LoginController.fakeEmit("loginFailed", [17, "Wrong password"]))
        verify(item("signInView").visible)
    }

    function test_returnInThePasswordFieldSignsIn() {
        // The form is made once the application has started without stored credentials.
        LoginController.appStarted()
        // Not without a valid e-mail: the e-mail field says why.
        item("passwordField").text = "secret"
        item("passwordField").forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(LoginController.fakeCallCount("startLogin"), 0)
        compare(item("errorLabelEmail").text, "Email cannot be empty")
        item("emailField").text = "a@b.c"
        item("rememberBox").checked = false
        item("passwordField").forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(LoginController.fakeCallCount("startLogin"), 1)
        compare(LoginController.fakeArgs("startLogin")[2], false)
    }

    function test_aFailureShowsItsText_data() {
        return [
            { tag: "message", reason: 17, message: "Wrong e-mail or password", shown: "Wrong e-mail or password" },
            { tag: "no message", reason: 0, message: "", shown: "Email or password does not match." },
        ]
    }

    function test_aFailureShowsItsText(data) {
        LoginController.appStarted()
        item("emailField").text = "a@b.c"
        item("passwordField").text = "wrong"
        mouseClick(item("signInButton"))
        LoginController.loginFailed(data.reason, data.message)
        verify(item("errorLoginRectangle").visible)
        verify(item("errorCombinedText").text.indexOf(data.shown) >= 0, item("errorCombinedText").text)
        // The form is usable again and the view stays signed out.
        verify(item("emailField").visible)
        compare(findChild(window.contentItem, "homePage"), null)
    }

    // The saved sign-in begins natively with the client runtime; the screens show what it does.
    function test_theStartShowsWhetherTheSavedSignInRuns_data() {
        return [
            { tag: "a saved sign-in runs", running: true, loading: true },
            { tag: "nothing saved or not begun", running: false, loading: false },
        ]
    }

    function test_theStartShowsWhetherTheSavedSignInRuns(data) {
        LoginController.fakeAnswer("isLoginInProgress", data.running)
        LoginController.appStarted()
        compare(ShellSession.autoLoginEnabled, data.loading)
        compare(item("loadingRect").visible, data.loading)
        // The screens never begin a sign-in of their own at the start.
        compare(LoginController.fakeCallCount("startAutoLogin"), 0)
    }

    function test_aSuccessfulSignInStartsTheNetworkMapWithItsData() {
        signIn()
        compare(NetworkMapController.fakeCallCount("startNetworkMap"), 1)
        compare(NetworkMapController.fakeArgs("startNetworkMap")[0], true)
    }

    function test_theSignedInViewListsTheGamesInstalledAndEnabledFirst() {
        signIn()
        // The sign-in page made way for the home page.
        compare(findChild(window.contentItem, "signInView"), null)
        compare(item("statusLabel").text, "Status: running")
        // Installed and enabled, installed, then the rest.
        const list = item("gameList")
        const order = []
        for (let row = 0; row < list.count; ++row)
            order.push(list.model.data(list.model.index(row, 0), 258))
        compare(order, ["Mythic Quest", "Arena Clash", "Zeta Racer"])
        compare(findChild(gameRow(13), "gameName").text, "Mythic Quest")
        verify(findChild(gameRow(13), "gameSwitch").checked)
        verify(!findChild(gameRow(12), "gameSwitch").checked)
    }

    function test_aGameSwitchWritesEnabled() {
        signIn()
        const toggle = findChild(gameRow(12), "gameSwitch")
        mouseClick(toggle)
        compare(ShellStatus.fakeArgs("useAutomaticRouteIfUnset"), [12])
        compare(probe.gameWrites, 1)
        verify(probe.gameEnabled(12))
        tryVerify(() => findChild(gameRow(12), "gameSwitch").checked)
        mouseClick(findChild(gameRow(12), "gameSwitch"))
        compare(probe.gameWrites, 2)
        verify(!probe.gameEnabled(12))
    }

    function test_aGameThatRefusesKeepsItsSwitchOff() {
        signIn()
        probe.refuseGame(11)
        const toggle = findChild(gameRow(11), "gameSwitch")
        mouseClick(toggle)
        compare(probe.gameWrites, 1)
        verify(!probe.gameEnabled(11))
        verify(!toggle.checked)
    }

    function test_theSearchFieldFiltersTheGames() {
        signIn()
        item("gameSearchField").text = "arena"
        tryCompare(item("gameList"), "count", 1)
        item("gameSearchField").text = ""
        tryCompare(item("gameList"), "count", 3)
    }

    function test_theProxySwitchStartsAndStops() {
        signIn()
        const toggle = item("proxySwitch")
        verify(!toggle.checked)
        mouseClick(toggle)
        compare(AppController.fakeCallCount("startProxy"), 1)
        verify(toggle.checked)
        mouseClick(toggle)
        compare(AppController.fakeCallCount("stopProxy"), 1)
        verify(!toggle.checked)
        // The switch follows the proxy, also when native code changes it.
        AppController.fakeSet("proxyRunning", true)
        verify(toggle.checked)
    }

    function test_aFailedProxyStartLeavesTheSwitchOff() {
        signIn()
        AppController.fakeAnswer("startProxy", false)
        const toggle = item("proxySwitch")
        mouseClick(toggle)
        compare(AppController.fakeCallCount("startProxy"), 1)
        verify(!toggle.checked)
    }

    function test_liveConnectionsAreShown() {
        signIn()
        ShellStatus.fakeSet("liveConnections", 4)
        compare(item("connectionsLabel").text, "Live connections: 4")
    }

    function test_signOutCallsLogoutAndShowsTheForm() {
        signIn()
        mouseClick(item("signOutButton"))
        compare(LoginController.fakeCallCount("logout"), 1)
        tryVerify(() => findChild(window.contentItem, "signInView") !== null)
        verify(item("signInView").visible)
        compare(findChild(window.contentItem, "homePage"), null)
    }

    function test_notificationsGoToTheSystemTray() {
        ErrorInterface.displayNotification("Running", "Game (42)", "info")
        compare(AppController.fakeArgs("showNotification"), ["Running", "Game (42)"])
        verify(!item("modalDialogForErrorInterface").active)
    }

    function test_aDialogIsAnsweredThroughTheChannel() {
        ErrorInterface.displayDialog("Proxy error", "The driver is not loaded", "error", "Cancel", "Retry", true, "")
        const loader = item("modalDialogForErrorInterface")
        tryVerify(() => loader.item !== null && loader.item.opened)
        compare(loader.item.headerText, "Proxy error")
        compare(loader.item.bodyText, "The driver is not loaded")
        mouseClick(loader.item.footerRectangle.rightButton)
        tryCompare(loader, "active", false)
        compare(ErrorInterface.fakeCalls.map(call => call.method), ["rightButtonClicked", "dismissed"])
    }

    function test_theStatusBlurIsShownUntilHidden() {
        BlurInterface.displayBlur("Starting Proxy", "")
        const blur = item("blurComponent")
        verify(blur.active)
        compare(blur.item.statusText, "Starting Proxy")
        tryVerify(() => ShellWindow.blur)
        BlurInterface.hideBlur()
        verify(!blur.active)
        verify(!ShellWindow.blur)
    }
}
