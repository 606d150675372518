import QtQuick
import brevano
import Brevano.LayeringSystem

// What the main window does on the application's signals: sign-in and logout move the page
// stack, the network map shows the loading screen, and native requests become toasts, snackbars
// and notifications.
Item {
    id: events

    // The main window's loading screen of a network-map rebuild and the timers that show it, that
    // show the waiting server notices and that end the no-internet warning.
    required property Item networkMapCover
    required property Timer networkMapShowTimer
    required property Timer serverUnavailableTimer
    required property Timer noInternetTimer

    // A waiting server notice may show now: on every page but the sign-in and its loading screen,
    // and not under a map rebuild's loading screen, whose end shows it.
    function serverNoticeMayShow() {
        const page = ShellWindow.pagesLoader.currentPage
        return page !== "Login" && page !== "LoadingScreen" && !networkMapCover.visible
    }
    // The timer's show takes the first notice listed by then (the host may list a new one after
    // this runs), and does nothing when none is.
    function showServerNoticesSoon() {
        if (serverNoticeMayShow())
            serverUnavailableTimer.start()
    }

    function snackbarType(severity) {
        switch (severity) {
        case "success":
            return Snackbar.success
        case "warning":
        case "error":
            return Snackbar.warning
        default:
            return Snackbar.info
        }
    }

    Connections {
        objectName: "shellLoginEvents"
        target: LoginController
        // The saved sign-in began with the client runtime, unless in development mode or with
        // nothing saved: the loading card shows while it runs, else the form.
        function onAppStarted() {
            ShellSession.autoLoginEnabled = LoginController.isLoginInProgress()
        }
        // The form does not wait for the update check; an update it finds shows over the screens.
        function onCheckUpdates(done) {
            ShellSession.needsUpdate = !done
        }
        // The map of a sign-in starts: the signed-in screens are made while it runs.
        function onStartNetworkMapAfterLogin() {
            ShellSession.signedInScreensDue = true
        }
        // The sign-in card starts the network map of a sign-in and moves to the loading screen.
        function onLoggedOut(credsFlushed, aboutToQuit) {
            ShellSession.signedInScreensDue = false
            ShellSession.isLogged = false
            ShellSession.isNetworkmapFinished = false
            ShellWindow.pagesLoader.onLoggedOut()
            ShellToasts.closeToasts()
        }
    }

    Connections {
        objectName: "shellAppEvents"
        target: AppController
        function onHasInternetConnectionChanged(connected) {
            if (!connected) {
                ShellToasts.showToast(qsTr("No internet connection detected."), "warning", 0, false, qsTr("Help center"),
                               qsTr("Check your connection or contact your internet provider. If your internet is working, please reach out to our support team."),
                               "", () => ShellWindow.pagesLoader.navigate("views/Help/Help.qml", "HelpCenter"), true)
                events.noInternetTimer.restart()
            } else {
                events.noInternetTimer.stop()
                ShellToasts.hideNoInternetToast()
                ShellToasts.recomputeRestartToast()
            }
        }
        function onMinimizeToTrayRequested() { ShellWindow.window.hide() }
    }

    Connections {
        objectName: "shellNetworkMapEvents"
        target: NetworkMapController
        // A measurement the user did not ask for (the service watch's) runs in the background:
        // covering the window for it would take the pages away, and the notices it holds back.
        function onNetworkMapStarted() {
            if (ShellWindow.pagesLoader.currentPage !== "Login" && !NetworkMapController.unaskedRun)
                events.networkMapShowTimer.start()
        }
        function onNetworkMapCompleted(success) {
            events.networkMapCover.visible = false
            events.networkMapShowTimer.stop()
            if (ShellSession.serversUnavailable.length > 0)
                events.showServerNoticesSoon()
        }
        function onRateLimitError() {
            ShellToasts.showToast(qsTr("Could not discover network by using all available methods"), "error", 0, false,
                           qsTr("Get in touch"), qsTr("Brevano may work improperly. Please contact the support."),
                           "\uf06a", ShellSession.openRateLimitUrl)
        }
    }

    Connections {
        objectName: "shellNativeRequests"
        target: ErrorInterface
        function onDisplayToast(title, message, severity) {
            // Its texts come from the service (alerts): plain text.
            ShellToasts.showToast(title, severity, 0, false, "", message, "", null, false, false, false, true)
        }
        function onDisplaySnackbar(title, message, severity) {
            Snackbar.show("display-snackbar-backend", events.snackbarType(severity), title, message)
        }
        function onDisplayNotification(title, message, severity) {
            ShellWindow.tray.showMessage(title, message)
        }
        // The window's host lists the notice first; it shows on the page that is open.
        function onDisplayFsRemoved() {
            events.showServerNoticesSoon()
        }
        function onDisplayFsUnavailable() {
            events.showServerNoticesSoon()
        }
        function onDisplayServiceUnreachable() {
            events.showServerNoticesSoon()
        }
    }

    // The count of active interfaces has moved before the model reports the loss.
    Connections {
        objectName: "shellMultiInternetEvents"
        target: typeof MultiInternetController !== "undefined" ? MultiInternetController : null
        function onInterfaceDisconnected(name) { ShellSession.handleMultiInternetDisconnectedInterface(name) }
    }

    Connections {
        objectName: "shellGameRequestEvents"
        target: GameRequestController
        function onRequestCompleted(status, error) {
            if (status === GameRequestController.Success)
                Snackbar.show("game-requested", Snackbar.success, qsTr("Game requested!"),
                              qsTr("We'll take a look at your request soon."))
            else if (status === GameRequestController.TooManyRequests)
                Snackbar.show("game-request-limit", Snackbar.warning, qsTr("Request limit reached"),
                              qsTr("You've hit the limit. Try again in 24 hours."))
            else
                Snackbar.show("game-request-error", Snackbar.warning, qsTr("Something went wrong!"),
                              qsTr("Unable to send the request. Please try again or contact support."))
        }
    }
}
