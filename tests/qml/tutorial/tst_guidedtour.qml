import QtQuick
import QtTest
import brevano
import Brevano.LayeringSystem
import "../stubs"

// The main window's guided tour: the welcome card shown by itself to a new user once the first
// network map is done, or on request; its analytics; and the start of the tutorial, which waits
// for an internet connection.
TestCase {
    id: testCase
    name: "GuidedTour"
    when: windowShown
    visible: true
    width: 1280
    height: 800

    MainStub { id: mainStub }

    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
    }

    Component {
        id: tourComponent
        ShellGuidedTour {
            messagesDialog: notificationsDialog
        }
    }

    // The window's in-app messages dialog, as the main window gives it to the tour.
    Item {
        id: notificationsDialog
        visible: false
        property var notifications: []
    }

    property var tour: null

    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    function init() {
        tryCompare(findChild(snackbarLayer, "snackbarManager"), "registered", true)
        mainStub.reset()
        ShellSession.isNetworkmapFinished = false
        notificationsDialog.visible = false
        notificationsDialog.notifications = []
        AppController.fakeReset()
        AppController.fakeSet("hasInternetConnection", true)
        OnBoardingController.fakeReset()
        RecentAppsController.fakeReset()
        TrackManager.fakeReset()
        tour = createTemporaryObject(tourComponent, testCase)
    }

    function cleanup() {
        tour.guidedTourModalLoader.active = false
        snackbarCloser.closeAll()
    }

    // A snackbar asked for exists under its name from the call on.
    function asked(name) {
        const entry = findChild(Snackbar, "snackbarEntry_" + name)
        return entry ? entry.title : null
    }

    function tracked() {
        return TrackManager.fakeCalls.filter(call => call.method === "track").map(call => call.args)
    }

    Component {
        id: cardComponent
        ModalGuidedTour {}
    }
    Item {
        id: cardHost
        width: 1280
    }

    // The card keeps 24 px of the window above and below it up to its full height, with no floor:
    // in a short window it shrinks rather than leave the window.
    function test_theCardsHeightFollowsTheWindowWithoutAFloor_data() {
        return [
            { tag: "a tall window", window: 900, height: 530 },
            { tag: "a short window", window: 500, height: 452 },
            { tag: "shorter than the old floor", window: 400, height: 352 }
        ]
    }
    function test_theCardsHeightFollowsTheWindowWithoutAFloor(data) {
        cardHost.height = data.window
        const card = createTemporaryObject(cardComponent, testCase, { parent: cardHost })
        verify(card !== null)
        compare(card.height, data.height)
        verify(card.height + 2 * card.verticalMargin <= data.window)
    }

    function test_theWelcomeCardShowsItselfToANewUserOnline_data() {
        return [
            { tag: "new user, online", online: true, shown: true },
            { tag: "offline", online: false, shown: false },
            { tag: "tour finished", online: true, finalized: true, shown: false },
            { tag: "has used an app", online: true, recent: [{ appId: 3 }], shown: false },
        ]
    }

    function test_theWelcomeCardShowsItselfToANewUserOnline(data) {
        AppController.fakeSet("hasInternetConnection", data.online)
        OnBoardingController.isGuidedTourFinalized = !!data.finalized
        RecentAppsController.fakeSet("recentApps", data.recent || [])
        compare(tour.shouldAutoShowGuidedTourModal(), data.shown)
        ShellSession.isNetworkmapFinished = true
        const loader = tour.guidedTourModalLoader
        compare(loader.active, data.shown)
        if (!data.shown)
            return
        compare(loader.origin, "auto_trigger")
        tryCompare(loader.item, "opened", true)
        compare(tracked(), [[TrackReasons.APP_MODAL_GUIDED_TOUR_VIEWED, { origin: "auto_trigger" }]])
        // Only a change to true shows it.
        loader.active = false
        ShellSession.isNetworkmapFinished = false
        compare(loader.active, false)
    }

    // The card that shows by itself waits while messages show or are queued: one modal at a time.
    function test_theWelcomeCardWaitsForTheMessages() {
        notificationsDialog.notifications = [{ id: 1 }, { id: 2 }]
        notificationsDialog.visible = true
        ShellSession.isNetworkmapFinished = true
        const loader = tour.guidedTourModalLoader
        compare(loader.active, false)
        // Between two messages the queue still holds one.
        notificationsDialog.notifications = [{ id: 2 }]
        notificationsDialog.visible = false
        wait(0)
        compare(loader.active, false)
        notificationsDialog.visible = true
        notificationsDialog.notifications = []
        notificationsDialog.visible = false
        tryCompare(loader, "active", true)
        compare(loader.origin, "auto_trigger")
    }

    function test_onRequestTheCardNeedsTheInternet() {
        AppController.fakeSet("hasInternetConnection", false)
        tour.openGuidedTourModal()
        compare(tour.guidedTourModalLoader.active, false)
        compare(asked("guided-tour-no-internet"), "Connect to the internet to start the guided tour.")

        AppController.fakeSet("hasInternetConnection", true)
        tour.openGuidedTourModal()
        const loader = tour.guidedTourModalLoader
        compare(loader.active, true)
        compare(loader.origin, "connection_page_tutorial_button")
        tryCompare(loader.item, "opened", true)
        compare(loader.item.titleText, "Welcome to Brevano")
        compare(loader.item.primaryButtonText, "Explore on my own")
        compare(loader.item.secondaryButtonText, "Start")
        verify(loader.item.startTutorialOnSecondaryAction)
    }

    function test_exploringAloneIsADismissal() {
        tour.openGuidedTourModal()
        const loader = tour.guidedTourModalLoader
        tryCompare(loader.item, "opened", true)
        mouseClick(findChild(loader.item.contentItem, "exploreButton"))
        tryCompare(loader, "active", false)
        compare(tracked(), [[TrackReasons.APP_MODAL_GUIDED_TOUR_VIEWED, { origin: "connection_page_tutorial_button" }],
                            [TrackReasons.APP_MODAL_GUIDED_TOUR_DISMISS_CLICKED, {}]])
    }

    Component {
        id: hostComponent
        ModalDialogHost {}
    }

    // The status cover of work under way (the proxy's start, just after the sign-in) never lies
    // over the card that waits for the user's answer: its spinner and "Starting Proxy" were drawn
    // over the card for that second.
    function test_theCardLiesOverTheStatusCover_data() {
        return [
            { tag: "cover first", coverFirst: true },
            { tag: "card first", coverFirst: false },
        ]
    }

    function test_theCardLiesOverTheStatusCover(data) {
        const host = createTemporaryObject(hostComponent, mainStub)
        const loader = tour.guidedTourModalLoader
        const showCover = () => {
            host.blurComponent.active = true
            tryVerify(() => host.blurComponent.item !== null && host.blurComponent.item.opened)
        }
        if (data.coverFirst)
            showCover()
        tour.openGuidedTourModal()
        tryCompare(loader.item, "opened", true)
        if (!data.coverFirst)
            showCover()
        const card = loader.item
        // The window's overlay draws its popups by their items' z, whichever opened first.
        verify(card.background.parent.z > host.blurComponent.item.background.parent.z, "the card is drawn on top")
        mouseClick(findChild(card.contentItem, "exploreButton"))
        tryCompare(loader, "active", false)
        verify(host.blurComponent.item.opened, "the cover stays until its work ends")
        host.blurComponent.active = false
    }

    function test_theCardsStartHandsOverWithoutADismissal() {
        tour.openGuidedTourModal()
        const loader = tour.guidedTourModalLoader
        tryCompare(loader.item, "opened", true)
        loader.item.startDelayMs = 10
        mouseClick(findChild(loader.item.contentItem, "startButton"))
        tryCompare(loader, "active", false)
        // The card calls the main window's start, which the stub records.
        compare(mainStub.callsTo("startTutorial").map(call => call.args), [["guided_tour_modal"]])
        compare(tracked().map(args => args[0]), [TrackReasons.APP_MODAL_GUIDED_TOUR_VIEWED])
    }

    function test_startingTheTutorial_data() {
        return [
            { tag: "with an origin", origin: "home_banner", sent: "home_banner", started: false, step: 0 },
            { tag: "without one", sent: "unknown", started: false, step: 0 },
            { tag: "an empty one", origin: "", sent: "unknown", started: false, step: 0 },
            { tag: "a run under way keeps its step", origin: "x", sent: "x", started: true, step: 3 },
        ]
    }

    function test_startingTheTutorial(data) {
        OnBoardingController.step = 3
        ShellTutorial.isTutorialStarted = data.started
        ShellToasts.isToastVisible = true
        if (data.origin === undefined)
            tour.startTutorial()
        else
            tour.startTutorial(data.origin)
        compare(tracked(), [[TrackReasons.APP_GUIDED_TOUR_START_USED, { origin: data.sent }]])
        compare(mainStub.callsTo("closeToasts").length, 1)
        compare(OnBoardingController.step, data.step)
        compare(mainStub.callsTo("createFTUE").length, 1)
        compare(asked("guided-tour-no-internet"), null)
    }

    function test_offlineTheTutorialDoesNotStart() {
        AppController.fakeSet("hasInternetConnection", false)
        tour.startTutorial("home_banner")
        compare(asked("guided-tour-no-internet"), "Connect to the internet to start the guided tour.")
        compare(tracked(), [])
        compare(mainStub.callsTo("createFTUE").length, 0)
        compare(mainStub.callsTo("closeToasts").length, 0)
    }
}
