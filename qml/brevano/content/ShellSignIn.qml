import QtQuick
import QtQuick.Window
import brevano
import Brevano.LayeringSystem

// The first network map of a sign-in, from its start to the home page. The sign-in's loading card
// stays for the first moments of the map, as a rebuild's cover waits before it shows: a map that
// ends within them goes straight to the home page, and the loading screen is never made (against
// the local answers most maps end in a few milliseconds, and making that screen cost as much as a
// third of the home page); a longer map shows the loading screen page until it ends. Lives with
// the window: the page it leaves takes its context with it.
Item {
    id: signIn

    // How long the sign-in's card stays before the loading screen takes its place.
    property int loadingScreenDelayMs: 50
    // How long a minimised window waits before the tray names unread messages.
    property int trayNotificationDelayMs: 5000
    // From the start of a sign-in's map to its end or the sign-out.
    readonly property bool awaitingMap: impl.awaiting

    // The first map after sign-in: the signed-in chrome, the home page, and a reminder of unread
    // messages for a minimised window. The proxy starts once the home page's first frame is on the
    // screen, so that the page is drawn without waiting for the proxy's sockets and rules.
    function complete(success) {
        impl.awaiting = false
        showLoadingScreen.stop()
        ShellSession.isLogged = true
        const ratio = Screen.devicePixelRatio
        // Cheap: the application controller only logs these facts.
        AppController.submitHardwareInfo(AppController.applicationWindowSize === 0 ? "max" : "min",
                                         Math.round(Screen.width * ratio) + "x" + Math.round(Screen.height * ratio),
                                         String(ratio))
        if (OnBoardingController.firstOnboardingCarouselUsage)
            OnBoardingController.firstOnboardingCarouselUsage = false
        ShellSession.isNetworkmapFinished = true

        if (ShellWindow.window.visibility === Window.Minimized) {
            const reminder = trayReminder.createObject(signIn, { interval: trayNotificationDelayMs })
            reminder.start()
        }
        if (!success)
            Snackbar.show("network-map-failed", Snackbar.warning, qsTr("Route analysis did not finish"),
                          qsTr("Routes will be analyzed again when you optimize a game."))
        ShellWindow.pagesLoader.navigate("views/HomePage/HomePage.qml", "HomePage")
        LoginController.mainScreenShown()
        ShellSession.isSidebarNavbarVisible = true
        if (GeneralSettingsController.activateWhenStart)
            AppController.startProxyAfterFrame(ShellWindow.window)
    }

    QtObject {
        id: impl
        property bool awaiting: false
    }

    Timer {
        id: showLoadingScreen
        objectName: "timerSignInLoadingScreen"
        interval: signIn.loadingScreenDelayMs
        repeat: false
        onTriggered: {
            if (impl.awaiting)
                ShellWindow.pagesLoader.navigate("../content/views/LoadingScreen/LoadingScreen.qml", "LoadingScreen",
                                                 { isLogin: true })
        }
    }

    Connections {
        objectName: "signInLoginEvents"
        target: LoginController
        // A window already signed in (made so by a test, or a map started again) has no sign-in
        // to end.
        function onStartNetworkMapAfterLogin() {
            if (ShellSession.isLogged)
                return
            impl.awaiting = true
            showLoadingScreen.restart()
        }
        function onLoggedOut(credsFlushed, aboutToQuit) {
            impl.awaiting = false
            showLoadingScreen.stop()
        }
    }

    Connections {
        objectName: "signInMapEvents"
        target: NetworkMapController
        enabled: impl.awaiting
        function onNetworkMapCompleted(success) {
            signIn.complete(success)
        }
    }

    Component {
        id: trayReminder
        Timer {
            objectName: "timerSystemTrayNotification"
            repeat: false
            triggeredOnStart: false
            onTriggered: {
                const count = ShellSession.notificationsLength
                if (count > 0) {
                    const word = count > 1 ? qsTr("messages") : qsTr("message")
                    ShellWindow.tray.showMessage(qsTr("There is a new message for you"), qsTr("%1 new %2").arg(count).arg(word))
                }
                destroy()
            }
        }
    }
}
