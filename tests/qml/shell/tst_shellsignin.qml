import QtQuick
import QtQuick.Window
import QtTest
import brevano
import Brevano.LayeringSystem
import "../stubs"

// The first network map of a sign-in: a map that ends while the sign-in's card shows goes straight
// to the home page, a longer one shows the loading screen page first; either ends the sign-in once,
// in order, with the proxy after the home page, and leaves a reminder of unread messages for a
// minimised window.
TestCase {
    id: testCase
    name: "ShellSignIn"
    when: windowShown
    visible: true
    width: 1440
    height: 810

    MainStub { id: mainStub }
    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
        z: 10
    }

    property var signIn: null
    // The page loader's calls when the proxy's start was asked for.
    property int navigationsAtProxyStart: -1
    property int shownAtProxyStart: -1

    Connections {
        target: AppController
        function onFakeCallsChanged() {
            if (testCase.navigationsAtProxyStart < 0 && AppController.fakeCallCount("startProxyAfterFrame") > 0) {
                testCase.navigationsAtProxyStart = mainStub.callsTo("navigate").length
                testCase.shownAtProxyStart = LoginController.fakeCallCount("mainScreenShown")
            }
        }
    }

    function init() {
        mainStub.reset()
        ShellSession.isLogged = false
        ShellSession.isNetworkmapFinished = false
        ShellSession.isSidebarNavbarVisible = false
        mainStub.visibility = Window.Windowed
        navigationsAtProxyStart = -1
        shownAtProxyStart = -1
        for (const fake of [LoginController, AppController, GeneralSettingsController, OnBoardingController,
                            NetworkMapController])
            fake.fakeReset()
    }

    function cleanup() {
        Snackbar.close("network-map-failed")
        const manager = findChild(snackbarLayer, "snackbarManager")
        tryVerify(() => manager.children.length === 0, stepBound)
        signIn = null
    }

    // The card's wait is set far beyond the test unless a case waits for it.
    function makeSignIn(properties) {
        const component = Qt.createComponent("qrc:/qt/qml/brevano/content/ShellSignIn.qml")
        compare(component.status, Component.Ready, component.errorString())
        signIn = createTemporaryObject(component, testCase,
                                       Object.assign({ loadingScreenDelayMs: 3600000 }, properties || {}))
        verify(signIn !== null)
        return signIn
    }

    function navigations() {
        return mainStub.callsTo("navigate").map(call => call.args[1])
    }

    function snackbarTitles() {
        const manager = findChild(snackbarLayer, "snackbarManager")
        const titles = []
        for (let i = 0; i < manager.children.length; ++i) {
            const style = manager.children[i]
            if (style.objectName === "snackbarStyle" && !style.closing)
                titles.push(findChild(style, "snackbarTitle").text)
        }
        return titles
    }

    function test_aMapEndingWithinTheCardsWaitGoesStraightHome_data() {
        return [
            { tag: "proxy on start, large window", activate: true, size: 0, mode: "max", proxy: 1 },
            { tag: "no proxy, automatic size", activate: false, size: -1, mode: "min", proxy: 0 },
        ]
    }

    function test_aMapEndingWithinTheCardsWaitGoesStraightHome(data) {
        GeneralSettingsController.activateWhenStart = data.activate
        AppController.applicationWindowSize = data.size
        OnBoardingController.firstOnboardingCarouselUsage = true
        makeSignIn()
        LoginController.startNetworkMapAfterLogin()
        verify(signIn.awaitingMap)
        NetworkMapController.networkMapCompleted(true)
        compare(navigations(), ["HomePage"])
        compare(mainStub.callsTo("navigate")[0].args, ["views/HomePage/HomePage.qml", "HomePage"])
        compare(LoginController.fakeCallCount("mainScreenShown"), 1)
        // The proxy is asked for after the home page is made, for the window's next frame.
        compare(AppController.fakeCallCount("startProxyAfterFrame"), data.proxy)
        if (data.proxy) {
            compare(navigationsAtProxyStart, 1)
            compare(shownAtProxyStart, 1)
        }
        const facts = AppController.fakeArgs("submitHardwareInfo")
        compare(facts[0], data.mode)
        verify(/^\d+x\d+$/.test(facts[1]), facts[1])
        compare(Number(facts[2]), Screen.devicePixelRatio)
        verify(!OnBoardingController.firstOnboardingCarouselUsage)
        verify(ShellSession.isLogged && ShellSession.isNetworkmapFinished && ShellSession.isSidebarNavbarVisible)
        verify(!signIn.awaitingMap)
        // Windowed: no reminder.
        compare(findChild(signIn, "timerSystemTrayNotification"), null)
        // A later run (a rebuild) is not a sign-in.
        NetworkMapController.networkMapCompleted(true)
        compare(navigations(), ["HomePage"])
        compare(LoginController.fakeCallCount("mainScreenShown"), 1)
        compare(AppController.fakeCallCount("submitHardwareInfo"), 1)
    }

    function test_aLongerMapShowsTheLoadingScreenUntilItEnds() {
        makeSignIn({ loadingScreenDelayMs: 10 })
        LoginController.startNetworkMapAfterLogin()
        compare(navigations(), [])
        tryVerify(() => mainStub.calls.length === 1, stepBound)
        compare(mainStub.callsTo("navigate")[0].args,
                ["../content/views/LoadingScreen/LoadingScreen.qml", "LoadingScreen", { isLogin: true }])
        verify(!ShellSession.isLogged)
        NetworkMapController.networkMapCompleted(true)
        compare(navigations(), ["LoadingScreen", "HomePage"])
        compare(LoginController.fakeCallCount("mainScreenShown"), 1)
    }

    function test_aFailedMapStillFinishesTheSignInAndSaysSo() {
        makeSignIn()
        LoginController.startNetworkMapAfterLogin()
        NetworkMapController.networkMapCompleted(false)
        compare(navigations(), ["HomePage"])
        verify(ShellSession.isLogged)
        tryVerify(() => snackbarTitles().join("|") === "Route analysis did not finish", stepBound)
    }

    // A sign-out while the map runs: its end opens nothing, and the card's wait shows nothing.
    function test_aSignOutDuringTheMapEndsTheWait() {
        makeSignIn({ loadingScreenDelayMs: 10 })
        LoginController.startNetworkMapAfterLogin()
        LoginController.loggedOut(false, false)
        verify(!signIn.awaitingMap)
        const waiting = findChild(signIn, "timerSignInLoadingScreen")
        verify(!waiting.running)
        NetworkMapController.networkMapCompleted(true)
        compare(mainStub.calls.length, 0)
        verify(!ShellSession.isLogged)
        compare(LoginController.fakeCallCount("mainScreenShown"), 0)
    }

    function test_aWindowAlreadySignedInHasNoSignInToEnd() {
        makeSignIn({ loadingScreenDelayMs: 10 })
        ShellSession.isLogged = true
        LoginController.startNetworkMapAfterLogin()
        verify(!signIn.awaitingMap)
        verify(!findChild(signIn, "timerSignInLoadingScreen").running)
        NetworkMapController.networkMapCompleted(true)
        compare(mainStub.calls.length, 0)
        compare(AppController.fakeCallCount("startProxyAfterFrame"), 0)
    }

    function test_aMinimisedWindowIsRemindedOfUnreadMessagesAfterTheSignIn_data() {
        return [
            { tag: "two", count: 2, message: "2 new messages" },
            { tag: "one", count: 1, message: "1 new message" },
            { tag: "none", count: 0, message: "" },
        ]
    }

    function test_aMinimisedWindowIsRemindedOfUnreadMessagesAfterTheSignIn(data) {
        mainStub.visibility = Window.Minimized
        makeSignIn({ trayNotificationDelayMs: 3600000 })
        LoginController.startNetworkMapAfterLogin()
        NetworkMapController.networkMapCompleted(true)
        const reminder = findChild(signIn, "timerSystemTrayNotification")
        verify(reminder !== null)
        verify(reminder.running)
        compare(reminder.interval, 3600000)
        ShellSession.notificationsLength = data.count
        reminder.triggered()
        const shown = mainStub.callsTo("tray.showMessage")
        if (data.count === 0) {
            compare(shown.length, 0)
        } else {
            compare(shown.length, 1)
            compare(shown[0].args, ["There is a new message for you", data.message])
        }
        tryVerify(() => findChild(signIn, "timerSystemTrayNotification") === null, stepBound)
    }
}
