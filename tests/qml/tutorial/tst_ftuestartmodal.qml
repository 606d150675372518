import QtQuick
import QtTest
import brevano
import "../stubs"
import "../../../qml/brevano/content/Scripts.js" as Scripts

// The tutorial's start modal, as the Home page hosts it: what each of its three controls does to
// the onboarding record, the proxy and the banners; its sizes; and how a banner's action reaches
// it (the Home page's offer, or the main window's start from elsewhere).
TestCase {
    id: testCase
    name: "TutorialStartModal"
    when: windowShown
    visible: true
    width: 1280
    height: 800

    MainStub { id: mainStub }

    // The Home page's loader with its handlers of the modal.
    Loader {
        id: ftueStartModal
        active: false
        sourceComponent: FTUEStartModal {}
    }
    Connections {
        target: ftueStartModal.item
        ignoreUnknownSignals: true
        function onClosed() { ftueStartModal.active = false }
        function onTutorialSkipped() { bannerCarousel.updateModel() }
    }
    QtObject {
        id: bannerCarousel
        property int updates: 0
        function updateModel() { updates += 1 }
    }

    Component {
        id: homeComponent
        HomePage {
            width: 1200
            height: 760
        }
    }

    Component {
        id: bannerHostComponent
        HomeBannerHost {
            width: 1200
            height: 760
        }
    }

    // A component without the Home page's offer, such as a notification.
    Component {
        id: elsewhereComponent
        Item {
            function run(action) { Scripts.handleUserMessagesAction(action) }
        }
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        OnBoardingController.fakeReset()
        AppController.fakeReset()
        AppController.fakeSet("remoteBannersJson", "[]")
        AppController.fakeSet("homepageNewsblogJson", "[]")
        TrackManager.fakeReset()
        bannerCarousel.updates = 0
    }

    function cleanup() {
        ftueStartModal.active = false
    }

    function open() {
        ftueStartModal.active = true
        const modal = ftueStartModal.item
        verify(modal !== null)
        tryCompare(modal, "opened", true)
        return modal
    }

    function part(modal, name) {
        const found = findChild(modal.contentItem, name)
        verify(found !== null, "no " + name)
        return found
    }

    function test_eachControlLeavesItsRecord_data() {
        return [
            { tag: "close cross", control: "closeMouseArea", dropped: true },
            { tag: "close cross after a finished onboarding", control: "closeMouseArea", dropped: true,
              finishedBefore: true },
            { tag: "skip, proxy stopped", control: "seeLaterMouseArea", completed: true, proxy: false, startProxy: 1, updates: 1 },
            { tag: "skip, proxy running", control: "seeLaterMouseArea", completed: true, proxy: true, startProxy: 0, updates: 1 },
            { tag: "start", control: "startMouseArea", start: true },
        ]
    }

    function test_eachControlLeavesItsRecord(data) {
        AppController.fakeSet("proxyRunning", !!data.proxy)
        OnBoardingController.isOnboardingCompleted = !!data.finishedBefore
        OnBoardingController.isOnboardingInProgress = true
        OnBoardingController.step = 3
        ShellTutorial.isTutorialRunning = true
        const modal = open()
        mouseClick(part(modal, data.control))
        tryCompare(ftueStartModal, "active", false)
        // Nothing erases the whole record.
        compare(OnBoardingController.fakeCallCount("reset"), 0)
        if (data.dropped) {
            compare(OnBoardingController.step, 0)
            compare(OnBoardingController.isOnboardingInProgress, false)
        }
        compare(OnBoardingController.isOnboardingCompleted, !!data.completed || !!data.finishedBefore)
        compare(AppController.fakeCallCount("startProxy"), data.startProxy || 0)
        compare(bannerCarousel.updates, data.updates || 0)
        compare(mainStub.callsTo("startTutorial").map(call => call.args), data.start ? [[]] : [])
        if (data.completed) {
            compare(ShellTutorial.isTutorialRunning, false)
            compare(OnBoardingController.isOnboardingInProgress, false)
        }
        // A new offer is a new modal.
        const again = open()
        verify(again !== modal)
    }

    function test_escapeAndTheBackdropLeaveItOpen() {
        const modal = open()
        keyClick(Qt.Key_Escape)
        mouseClick(testCase, 5, 5)
        wait(50)
        verify(modal.opened)
        verify(ftueStartModal.active)
    }

    function test_sizesFollowTheScaleWithFloors_data() {
        return [
            { tag: "normal", ratio: 1, width: 615, image: 215, cross: 22, headline: 30, label: 14, arrow: 16, button: 44, warning: 14 },
            { tag: "half", ratio: 0.5, width: 307.5, image: 107.5, cross: 18, headline: 28, label: 14, arrow: 14, button: 44, warning: 12 },
        ]
    }

    function test_sizesFollowTheScaleWithFloors(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        const modal = open()
        compare(modal.width, data.width)
        compare(part(modal, "header").height, data.image)
        compare(part(modal, "closeButton").font.pixelSize, data.cross)
        compare(part(modal, "headline").font.pixelSize, data.headline)
        compare(part(modal, "seeLaterText").font.pixelSize, data.label)
        compare(part(modal, "startText").font.pixelSize, data.label)
        compare(part(modal, "nextArrow").font.pixelSize, data.arrow)
        compare(part(modal, "seeLaterButton").height, data.button)
        compare(part(modal, "startButton").height, data.button)
        const warning = part(modal, "dynamicWarning1")
        compare(warning.height, 70 * data.ratio)
        compare(warning.radius, 10)
        compare(findChild(warning, "warningMessage").font.pixelSize, data.warning)
        compare(findChild(warning, "warningMessage").text,
                "This is a route configuration simulation. After completing the tutorial, follow the instructions to set up your game.")
    }

    function test_hoverColours() {
        const modal = open()
        const cross = part(modal, "closeButton")
        const start = part(modal, "startButtonBackground")
        compare(cross.color, Qt.color("#EBECED"))
        compare(start.color, Qt.color("#C42121"))
        mouseMove(cross, cross.width / 2, cross.height / 2)
        tryCompare(cross, "color", Qt.color("#EC4046"))
        const button = part(modal, "startButton")
        mouseMove(button, button.width / 2, button.height / 2)
        tryCompare(start, "color", Qt.color("#EC4046"))
        tryCompare(cross, "color", Qt.color("#EBECED"))
    }

    function test_theHomePageOffersTheModalUnlessARunIsUnderWay_data() {
        return [
            { tag: "no run", started: false, modal: true, starts: [] },
            { tag: "a run under way", started: true, modal: false, starts: [[]] },
        ]
    }

    function test_theHomePageOffersTheModalUnlessARunIsUnderWay(data) {
        ShellTutorial.isTutorialStarted = data.started
        const home = createTemporaryObject(homeComponent, testCase)
        home.showInitialTutorialModal()
        const loader = findChild(home, "ftueStartModal")
        compare(loader.active, data.modal)
        if (data.modal) {
            tryCompare(loader.item, "opened", true)
            // Closed, it is unloaded: the next offer is a new one.
            loader.item.close()
            tryCompare(loader, "active", false)
        }
        compare(mainStub.callsTo("startTutorial").map(call => call.args), data.starts)
        loader.active = false
    }

    function test_aBannersTutorialActionAsksWhereItCan_data() {
        return [
            { tag: "on the home page", home: true, action: { type: "start_tutorial", tutorial: "main" }, modal: true, starts: [] },
            { tag: "elsewhere", action: { type: "start_tutorial", tutorial: "main" }, starts: [["home_banner"]] },
            { tag: "another tutorial", home: true, action: { type: "start_tutorial", tutorial: "diagnostics" }, starts: [] },
            { tag: "with an event", action: { type: "start_tutorial", tutorial: "main", event: "banner.go", event_params: { a: 1 } },
              starts: [["home_banner"]], serverEvent: ["banner.go", { a: 1 }] },
            { tag: "event without parameters", action: { type: "no_action", event: "banner.go" }, starts: [],
              serverEvent: ["banner.go", {}] },
        ]
    }

    function test_aBannersTutorialActionAsksWhereItCan(data) {
        if (data.home) {
            const home = createTemporaryObject(bannerHostComponent, testCase)
            home.runBannerAction(data.action)
            compare(findChild(home, "ftueStartModal").active, !!data.modal)
            findChild(home, "ftueStartModal").active = false
        } else {
            createTemporaryObject(elsewhereComponent, testCase).run(data.action)
        }
        compare(mainStub.callsTo("startTutorial").map(call => call.args), data.starts)
        compare(TrackManager.fakeArgs("trackServerEvent"), data.serverEvent || [])
    }

    function test_anUnknownActionIsReported() {
        ignoreWarning("Unknown action type: dance")
        createTemporaryObject(elsewhereComponent, testCase).run({ type: "dance" })
        compare(mainStub.callsTo("startTutorial").length, 0)
    }
}
