import QtQuick
import brevano
import Brevano.LayeringSystem

// The guided tour's side of the main window: the welcome card (shown by itself to a new user once
// the first network map after sign-in is done, or on request) and the start of the first-time
// tutorial, which the card, the pages and the tutorial's own modal ask for through
// `ShellTutorial.startTutorial`. The card that shows by itself waits while the service's in-app messages
// show or are queued, so that one modal never lies over another.
Item {
    id: guidedTour

    // The service's messages dialog (NotificationsComponent) once made, else null.
    required property var messagesDialog

    property alias guidedTourModalLoader: guidedTourModalLoader
    // The card is due and waits for the messages.
    property bool welcomePending: false

    // Without internet the tour cannot run its network map: a warning instead.
    function warnOffline() {
        Snackbar.show("guided-tour-no-internet", Snackbar.warning,
                      qsTr("Connect to the internet to start the guided tour."), "")
    }

    function shouldAutoShowGuidedTourModal() {
        return AppState.guidedTourEligible && AppController.hasInternetConnection
    }

    function openGuidedTourModal() {
        if (!AppController.hasInternetConnection) {
            warnOffline()
            return
        }
        guidedTourModalLoader.origin = "connection_page_tutorial_button"
        guidedTourModalLoader.active = true
    }

    function startTutorial(origin) {
        if (!AppController.hasInternetConnection) {
            warnOffline()
            return
        }
        TrackManager.track(TrackReasons.APP_GUIDED_TOUR_START_USED, { origin: origin ? String(origin) : "unknown" })
        ShellToasts.closeToasts()
        if (!ShellTutorial.isTutorialStarted)
            OnBoardingController.step = 0
        ShellWindow.pagesLoader.createFTUE()
    }

    // Declared after the dialog host, so the conflict warnings of the same change are queued first.
    Connections {
        objectName: "guidedTourNetworkMapEvents"
        target: ShellSession
        function onIsNetworkmapFinishedChanged() {
            if (ShellSession.isNetworkmapFinished && guidedTour.shouldAutoShowGuidedTourModal()) {
                guidedTour.welcomePending = true
                guidedTour.showWelcomeWhenFree()
            }
        }
    }

    function messagesShown() {
        const dialog = guidedTour.messagesDialog
        return !!dialog && (dialog.visible || dialog.notifications.length > 0)
    }

    function showWelcomeWhenFree() {
        if (!welcomePending || messagesShown())
            return
        welcomePending = false
        guidedTourModalLoader.origin = "auto_trigger"
        guidedTourModalLoader.active = true
    }

    Connections {
        objectName: "guidedTourMessageEvents"
        target: guidedTour.messagesDialog
        function onVisibleChanged() {
            Qt.callLater(guidedTour.showWelcomeWhenFree) /* Qt 6.4 qmllint takes Qt.callLater for a property */ // qmllint disable type
        }
    }

    // The welcome card, made only while it shows.
    Loader {
        id: guidedTourModalLoader
        objectName: "guidedTourModalLoader"
        property string origin: ""
        active: false
        visible: active
        // Named by its file: its documents are read only when it first shows.
        Component.onCompleted: setSource("ShellGuidedTourModal.qml", { tour: guidedTour })
    }
}
