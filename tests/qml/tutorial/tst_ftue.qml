import QtQuick
import QtTest
import brevano
import "../stubs"

// The first-time tutorial's controller over stand-in pages that carry the step names: the walk
// from the games library to applying the routes, with the navigations, frames, stored steps and
// analytics of each step; events that do not fit; the pause for a network-map run and what a
// resume finds; the searches that wait for a late target; the step card's controls and
// placement; skip, restart and the exit confirmation.
TestCase {
    id: testCase
    name: "Tutorial"
    when: windowShown
    visible: true
    width: 1280
    height: 800

    MainStub { id: mainStub }

    property Loader pages: null
    property Item ftue: null

    readonly property var game: ({ appId: 42, gameName: "Arena Clash", gameIcon: "image://appicon/42", category: ["Game"] })

    Component {
        id: libraryPage
        Item {
            signal ftueEvent(var payload)
            Item {
                x: 600
                y: 40
                width: 700
                height: 600
                Item {
                    objectName: "step1"
                    x: 20
                    y: 30
                    width: 400
                    height: 300
                }
            }
        }
    }

    Component {
        id: gamePage
        Item {
            signal ftueEvent(var event)
            Rectangle { objectName: "step2"; x: 300; y: 200; width: 200; height: 40 }
            Rectangle { objectName: "step5"; x: 500; y: 300; width: 500; height: 60 }
            Rectangle { objectName: "step6"; x: 900; y: 100; width: 150; height: 40 }
        }
    }

    // The first "step4" is hidden, as the region selection's two other panels are.
    Component {
        id: regionPage
        Item {
            signal ftueEvent(var event)
            Rectangle { objectName: "step3"; x: 40; y: 80; width: 600; height: 50 }
            Rectangle { objectName: "step4"; visible: false; x: 700; y: 200; width: 300; height: 300 }
            Rectangle { objectName: "step4"; x: 600; y: 220; width: 400; height: 320 }
        }
    }

    Component {
        id: otherPage
        Item {}
    }

    Component {
        id: ftueComponent
        FTUE {}
    }

    // The stand-in pages load as the stub's page loader moves.
    Connections {
        target: testCase.pages
        function onCurrentPageChanged() {
            const components = { GamesLibrary: libraryPage, GamePage: gamePage, RegionSelection: regionPage }
            const page = testCase.pages.currentPage
            testCase.pages.sourceComponent = components[page] || (page === "" ? null : otherPage)
        }
    }

    function initTestCase() {
        pages = findChild(mainStub, "pagesLoader")
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        OnBoardingController.fakeReset()
        AppController.fakeReset()
        TrackManager.fakeReset()
        GamePageController.fakeReset()
        NetworkMapController.fakeReset()
    }

    function cleanup() {
        if (ftue)
            ftue.destroy()
        tryVerify(() => ftue === null)
        ShellWindow.overlay = false
    }

    function start() {
        ftue = ftueComponent.createObject(pages)
        verify(ftue !== null)
        waitForFrame("step1")
        return ftue
    }

    // The frame sits around the item: half its spacing out on every side.
    function expectedFrame(name) {
        const target = ftue.currentObject && ftue.currentObject.objectName === name ? ftue.currentObject
                                                                                   : findChild(pages.item, name)
        const p = pages.item.mapFromItem(target.parent, target.x, target.y)
        return Qt.rect(Math.max(0, p.x - 5), Math.max(0, p.y - 5), target.width + 10, target.height + 10)
    }

    function waitForFrame(name) {
        tryVerify(() => ftue.currentObject !== null && ftue.currentObject.objectName === name, stepBound, "framed " + name)
        const frame = expectedFrame(name)
        tryVerify(() => ftue.markRectangle.x === frame.x && ftue.markRectangle.y === frame.y
                  && ftue.markRectangle.width === frame.width && ftue.markRectangle.height === frame.height,
                  stepBound, "frame around " + name)
    }

    function emit(event) {
        pages.item.ftueEvent(event)
    }

    function navigations() {
        return mainStub.callsTo("navigate").map(call => call.args.slice(0, 3))
    }

    function tracked() {
        return TrackManager.fakeCalls.filter(call => call.method === "track").map(call => call.args)
    }

    function dialogPart(name) {
        const part = findChild(ftue.messageDialog.contentItem, name)
        verify(part !== null, "no " + name)
        return part
    }

    function walkTo(index) {
        emit({ type: "gameSelected", game: testCase.game })
        if (index >= 2)
            emit({ type: "routeSelectionClicked" })
        if (index >= 3)
            emit({ type: "routeTypeSelected", routeType: "manual" })
        if (index >= 4)
            emit({ type: "routeSelected", serverName: "Frankfurt", serverId: 7 })
        if (index >= 5)
            ftue.nextStepNow()
        compare(ftue.currentIndex, index)
    }

    function test_aRunWalksFromTheLibraryToAppliedRoutes() {
        start()
        compare(ShellTutorial.isTutorialRunning, true)
        compare(OnBoardingController.isOnboardingInProgress, true)
        compare(OnBoardingController.step, 0)
        compare(AppController.fakeCallCount("startProxy"), 1)
        compare(navigations(), [["views/GamesLibrary/GamesLibrary.qml", "GamesLibrary", {}]])
        tryCompare(ftue.messageDialog, "opened", true)
        compare(dialogPart("ftueStepTitle").text, "Choose the game or app to optimize")

        emit({ type: "gameSelected", game: testCase.game })
        compare(ftue.currentIndex, 1)
        compare(OnBoardingController.step, 1)
        compare(navigations()[1], ["views/GamePage/GamePage.qml", "GamePage", testCase.game])
        compare(dialogPart("ftueStepTitle").text, "Select a region or server for Arena Clash")
        waitForFrame("step2")

        emit({ type: "routeSelectionClicked" })
        compare(navigations()[2], ["views/GamePage/RegionSelection.qml", "RegionSelection", testCase.game])
        waitForFrame("step3")

        // The next step is on the same page: no navigation; the shown "step4" is framed, not the
        // hidden one before it.
        emit({ type: "routeTypeSelected", routeType: "manual" })
        compare(ftue.currentIndex, 3)
        compare(navigations().length, 3)
        tryVerify(() => ftue.currentObject !== null && ftue.currentObject.objectName === "step4", stepBound)
        verify(ftue.currentObject.visible)
        tryVerify(() => ftue.markRectangle.x === 595 && ftue.markRectangle.width === 410, stepBound)
        // A target that moves takes its frame along.
        ftue.currentObject.x = 620
        ftue.currentObject.width = 300
        tryVerify(() => ftue.markRectangle.x === 615 && ftue.markRectangle.width === 310, stepBound)
        ftue.currentObject.x = 600
        ftue.currentObject.width = 400

        // Back down the stack to the game page of the same game.
        emit({ type: "routeSelected", serverName: "Frankfurt", serverId: 7 })
        compare(ftue.currentIndex, 4)
        compare(mainStub.callsTo("goBack").length, 1)
        compare(navigations().length, 3)
        compare(pages.currentPage, "GamePage")
        waitForFrame("step5")
        verify(dialogPart("nextControl").visible)
        compare(dialogPart("nextText").text, "Next (20)")

        mouseClick(dialogPart("nextTextMouseArea"))
        compare(ftue.currentIndex, 5)
        compare(OnBoardingController.step, 5)
        verify(!findChild(ftue, "stepFiveTimer").running)
        verify(!findChild(ftue, "countdownTimer").running)
        waitForFrame("step6")

        // The run is over by the time the page's emit returns.
        emit({ type: "applyRoutesClicked" })
        compare(ShellTutorial.isTutorialRunning, false)
        compare(OnBoardingController.isOnboardingCompleted, true)
        compare(OnBoardingController.isOnboardingInProgress, false)
        compare(OnBoardingController.isGuidedTourFinalized, true)
        compare(tracked(), [[TrackReasons.ONBOARDING_FINISH_USED, {}]])
        tryVerify(() => ftue === null, stepBound, "the tutorial is gone")
    }

    function test_aRunWithAChosenGameGoesForwardToAnotherGamesPage() {
        start()
        walkTo(3)
        // Below the region selection is the game page, but of another game: a fresh navigation.
        const stack = pages.pageStack.slice()
        stack[stack.length - 2] = { pageSource: "views/GamePage/GamePage.qml", pageName: "GamePage", data: { appId: 7 } }
        pages.pageStack = stack
        emit({ type: "routeSelected", serverName: "Frankfurt", serverId: 7 })
        compare(mainStub.callsTo("goBack").length, 0)
        compare(navigations()[3], ["views/GamePage/GamePage.qml", "GamePage", testCase.game])
    }

    function test_eventsThatDoNotFitLeaveTheStep_data() {
        return [
            { tag: "another step's event", event: { type: "applyRoutesClicked" }, index: 0 },
            { tag: "an unknown type", event: { type: "somethingElse" }, index: 0 },
            { tag: "a game on an unmatched event is kept", event: { type: "routeSelected", game: { appId: 5, gameName: "Other" } },
              index: 0, payload: { appId: 5, gameName: "Other" } },
            { tag: "while paused", paused: true, event: { type: "gameSelected", game: { appId: 5 } }, index: 0 },
            { tag: "while not running", stopped: true, event: { type: "gameSelected", game: { appId: 5 } }, index: 0 },
        ]
    }

    function test_eventsThatDoNotFitLeaveTheStep(data) {
        start()
        if (data.paused)
            NetworkMapController.networkMapStarted()
        if (data.stopped)
            ShellTutorial.isTutorialRunning = false
        const before = navigations().length
        emit(data.event)
        compare(ftue.currentIndex, data.index)
        compare(navigations().length, before)
        compare(ftue.actionPayload, data.payload || {})
        ShellTutorial.isTutorialRunning = true
    }

    function test_stepIndexesOutOfRangeAreRefused_data() {
        return [
            { tag: "too far", index: 6 },
            { tag: "negative", index: -2 },
        ]
    }

    function test_stepIndexesOutOfRangeAreRefused(data) {
        start()
        ignoreWarning(new RegExp("^FTUE: Invalid step index: " + data.index + "$"))
        ftue.advanceToStep(data.index)
        compare(ftue.currentIndex, 0)
        compare(ShellTutorial.isTutorialRunning, true)
        compare(OnBoardingController.step, 0)
    }

    function test_minusOneFinishesFromAnyStep() {
        start()
        walkTo(2)
        ftue.advanceToStep(-1)
        compare(ShellTutorial.isTutorialRunning, false)
        compare(OnBoardingController.isGuidedTourFinalized, true)
        tryVerify(() => ftue === null)
    }

    function test_theStepFiveCountdownMovesOnByItself() {
        start()
        walkTo(4)
        const countdown = findChild(ftue, "countdownTimer")
        const stepFive = findChild(ftue, "stepFiveTimer")
        verify(countdown.running)
        verify(stepFive.running)
        tryCompare(ftue, "autoNextRemaining", 19, stepBound)
        compare(dialogPart("nextText").text, "Next (19)")
        // The step-five timer's end, as after its twenty seconds.
        stepFive.triggered()
        compare(ftue.currentIndex, 5)
        verify(!countdown.running)
    }

    function test_aNetworkMapRunPausesTheTutorial_data() {
        return [
            { tag: "twelve seconds left", remaining: 12, interval: 12000 },
            { tag: "one second left", remaining: 1, interval: 1000 },
            { tag: "never below half a second", remaining: 0, interval: 500 },
        ]
    }

    function test_aNetworkMapRunPausesTheTutorial(data) {
        start()
        walkTo(4)
        waitForFrame("step5")
        ftue.autoNextRemaining = data.remaining
        NetworkMapController.networkMapStarted()
        verify(ftue.isPausedByNetworkMap)
        const stepFive = findChild(ftue, "stepFiveTimer")
        verify(!stepFive.running)
        verify(!findChild(ftue, "countdownTimer").running)
        verify(!findChild(ftue, "ftueEffect").visible)
        verify(!ftue.markRectangle.visible)
        compare(ftue.messageDialog.opacity, 0)
        verify(!ftue.messageDialog.enabled)
        // What the user does meanwhile does not count.
        emit({ type: "applyRoutesClicked" })
        compare(ShellTutorial.isTutorialRunning, true)

        NetworkMapController.networkMapCompleted(false)
        verify(!ftue.isPausedByNetworkMap)
        compare(ftue.autoNextRemaining, data.remaining)
        compare(stepFive.interval, data.interval)
        verify(stepFive.running)
        verify(findChild(ftue, "countdownTimer").running)
        compare(ftue.messageDialog.opacity, 1)
        waitForFrame("step5")
    }

    function test_aResumeOnALaterStepsPageJumpsThere() {
        start()
        walkTo(1)
        NetworkMapController.networkMapStarted()
        pages.navigate("views/GamePage/RegionSelection.qml", "RegionSelection", testCase.game)
        const before = navigations().length
        NetworkMapController.networkMapCompleted(true)
        tryCompare(ftue, "currentIndex", 2, stepBound)
        compare(OnBoardingController.step, 2)
        compare(navigations().length, before)
        waitForFrame("step3")
    }

    function test_aResumeOnAPageOfNoLaterStepKeepsTheStep() {
        start()
        walkTo(1)
        NetworkMapController.networkMapStarted()
        pages.navigate("views/HomePage/HomePage.qml", "HomePage")
        ignoreWarning(/^FTUE: No step found matching page HomePage/)
        NetworkMapController.networkMapCompleted(true)
        wait(0)
        compare(ftue.currentIndex, 1)
        // Back on the step's page the saved target is framed again.
        pages.navigate("views/GamePage/GamePage.qml", "GamePage", testCase.game)
        waitForFrame("step2")
    }

    function test_aLateTargetIsSearchedAgainWithGrowingWaits() {
        pages.navigate("views/GamesLibrary/GamesLibrary.qml", "GamesLibrary")
        findChild(pages.item, "step1").objectName = "notYet"
        ftue = ftueComponent.createObject(pages)
        const retry = findChild(ftue, "retryTimer")
        tryVerify(() => ftue.currentRetryAttempt >= 2, stepBound)
        compare(retry.interval, 200 * (ftue.currentRetryAttempt + 1))
        verify(ftue.currentObject === null)
        // The waits grow to ten times the first and no further.
        ftue.currentRetryAttempt = 40
        compare(retry.interval, 2000)
        findChild(pages.item, "notYet").objectName = "step1"
        waitForFrame("step1")
        compare(ftue.currentRetryAttempt, 0)
    }

    function test_theCardsControlsFollowTheStep_data() {
        return [
            { tag: "step1", index: 0, restart: false, back: false, next: false },
            { tag: "step2", index: 1, restart: true, back: false, next: false },
            { tag: "step3", index: 2, restart: true, back: false, next: false },
            { tag: "step4", index: 3, restart: true, back: true, next: false },
            { tag: "step5", index: 4, restart: true, back: false, next: true },
            { tag: "step6", index: 5, restart: true, back: false, next: false },
        ]
    }

    function test_theCardsControlsFollowTheStep(data) {
        start()
        if (data.index > 0)
            walkTo(data.index)
        compare(dialogPart("restartButton").visible, data.restart)
        compare(dialogPart("backButton").visible, data.back)
        compare(dialogPart("nextControl").visible, data.next)
        const track = dialogPart("ftueProgressTrack")
        const fill = dialogPart("ftueProgressFill")
        tryVerify(() => Math.abs(fill.width - track.width * (data.index + 1) / 6) < 0.01, stepBound,
                  "the fill covers " + (data.index + 1) + "/6")
    }

    function test_backReturnsToTheRouteTypeOnTheSamePage() {
        start()
        walkTo(3)
        waitForFrame("step4")
        const before = navigations().length
        mouseClick(dialogPart("backButton"))
        compare(ftue.currentIndex, 2)
        compare(navigations().length, before)
        waitForFrame("step3")
    }

    function test_communityParagraphsFollowTheGamesServers_data() {
        return [
            { tag: "route types, none", index: 2, servers: [], blocks: 7 },
            { tag: "route types, some", index: 2, servers: [{ id: 1 }], blocks: 9 },
            { tag: "servers, none", index: 3, servers: [], blocks: 5 },
            { tag: "servers, some", index: 3, servers: [{ id: 1 }], blocks: 7 },
        ]
    }

    function test_communityParagraphsFollowTheGamesServers(data) {
        GamePageController.fakeSet("communityServers", data.servers)
        start()
        walkTo(data.index)
        const blocks = ftue.currentStepContent()
        compare(blocks.length, data.blocks)
        compare(blocks.filter(block => block.tag === "community").length, data.servers.length ? 2 : 0)
        compare(findChild(ftue.messageDialog.contentItem, "ftueTextBlocks").count, data.blocks)
    }

    function test_theCardSitsBesideTheFrame_data() {
        return [
            { tag: "step1, normal size", index: 0, ratio: 1, side: "left", minWidth: 268 },
            { tag: "step1, small size", index: 0, ratio: 0.75, side: "left", width: 220 },
            { tag: "step2", index: 1, ratio: 1, side: "right", minWidth: 268 },
            { tag: "step5, normal size", index: 4, ratio: 1, side: "bottom", minWidth: 403 },
            { tag: "step5, small size", index: 4, ratio: 0.75, side: "left", offset: -24, minWidth: 403 },
        ]
    }

    function test_theCardSitsBesideTheFrame(data) {
        start()
        if (data.index > 0)
            walkTo(data.index)
        waitForFrame(ftue.currentStepObjectName())
        ShellWindow.resizeAspectRatio = data.ratio
        const dialog = ftue.messageDialog
        const frame = ftue.markRectangle
        if (data.width !== undefined)
            compare(dialog.width, data.width)
        else
            verify(dialog.width >= data.minWidth && dialog.width <= 460, "width " + dialog.width)
        const offset = data.offset || 0
        let x = frame.x
        let y = frame.y + offset
        if (data.side === "left")
            x = frame.x - dialog.width - 10
        else if (data.side === "right")
            x = frame.x + frame.width + 10
        else
            y = frame.y + frame.height + 18 + offset
        tryCompare(dialog, "x", x, stepBound)
        tryCompare(dialog, "y", y, stepBound)
    }

    function test_theCloseCrossAsksBeforeLeaving() {
        start()
        walkTo(2)
        mouseClick(dialogPart("closeIconMouseArea"))
        const confirmation = ftue.exitTutorialConfirmationModal
        tryCompare(confirmation, "opened", true)
        compare(ShellWindow.overlay, true)
        // The step card steps out of sight under the question (its edge showed below it).
        compare(ftue.messageDialog.opacity, 0)
        confirmation.leftButtonClicked()
        tryCompare(confirmation, "opened", false)
        compare(ShellWindow.overlay, false)
        compare(ftue.messageDialog.opacity, 1)
        compare(ShellTutorial.isTutorialRunning, true)
        // Escape closes neither.
        keyClick(Qt.Key_Escape)
        verify(ftue.messageDialog.opened)

        mouseClick(dialogPart("closeIconMouseArea"))
        tryCompare(confirmation, "opened", true)
        ShellSession.finalServerId = 7
        ShellSession.resetRouteSettings = true
        ShellTutorial.pendingFtueCompletionModalAfterApplySuccess = true
        confirmation.rightButtonClicked()
        compare(ShellTutorial.isTutorialRunning, false)
        compare(OnBoardingController.isOnboardingCompleted, false)
        compare(OnBoardingController.isOnboardingInProgress, false)
        compare(OnBoardingController.isGuidedTourFinalized, false)
        compare(ShellSession.finalServerId, -1)
        compare(ShellSession.resetRouteSettings, false)
        compare(ShellTutorial.pendingFtueCompletionModalAfterApplySuccess, false)
        compare(tracked(), [[TrackReasons.APP_GUIDED_TOUR_SKIP_CLICKED, { step_name: "step3" }]])
        tryVerify(() => ftue === null, stepBound, "the tutorial is gone")
    }

    function test_restartGoesBackToTheLibraryWithoutTheGame() {
        start()
        walkTo(3)
        ShellSession.finalServerId = 7
        mouseClick(dialogPart("restartButton"))
        compare(ftue.currentIndex, 0)
        compare(OnBoardingController.step, 0)
        compare(ftue.actionPayload, {})
        compare(ShellSession.finalServerId, -1)
        compare(navigations()[navigations().length - 1], ["views/GamesLibrary/GamesLibrary.qml", "GamesLibrary", {}])
        waitForFrame("step1")
        compare(ShellTutorial.isTutorialRunning, true)
        compare(tracked(), [])
        // Without a game the second title names none.
        ftue.advanceToStep(1)
        compare(dialogPart("ftueStepTitle").text, "Select a region or server for the app")
    }

    function test_pagesScrollOnlyWhereTheTutorialAllowsIt_data() {
        return [
            { tag: "library", page: "GamesLibrary", scroll: true },
            { tag: "region selection", page: "RegionSelection", scroll: true },
            { tag: "game page", page: "GamePage", scroll: false },
            { tag: "game page, paused", page: "GamePage", paused: true, scroll: true },
        ]
    }

    function test_pagesScrollOnlyWhereTheTutorialAllowsIt(data) {
        start()
        pages.currentPage = data.page
        if (data.paused)
            NetworkMapController.networkMapStarted()
        compare(ftue.shouldAllowTutorialScroll, data.scroll)
        compare(findChild(ftue, "ftueWheelBlocker").enabled, !data.scroll)
    }

    function test_pageUrlsAndNames_data() {
        return [
            { tag: "content prefix", url: "../content/views/GamePage/RegionSelection.qml",
              normal: "views/GamePage/RegionSelection.qml", name: "RegionSelection" },
            { tag: "plain", url: "views/HomePage/HomePage.qml", normal: "views/HomePage/HomePage.qml", name: "HomePage" },
            { tag: "two dots", url: "a/b/Page.ui.qml", normal: "a/b/Page.ui.qml", name: "Page" },
            { tag: "empty", url: "", normal: "", name: "" },
        ]
    }

    function test_pageUrlsAndNames(data) {
        start()
        compare(ftue.normalizeScreenUrl(data.url), data.normal)
        compare(ftue.getPageNameFromScreenUrl(data.url), data.name)
    }
}
