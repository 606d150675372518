import QtQuick
import QtTest
import brevano
import Brevano.LayeringSystem
import "../stubs"

// The connection page: which state of the connections area shows for which facts, its height rule,
// the live switch from waiting to the table, the tutorial button and the first-run completion card.
TestCase {
    id: testCase
    name: "ConnectionPage"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    MainStub { id: mainStub }

    BVSnackbarLayer {
        id: layer
        anchors.fill: parent
    }

    // The title of the snackbar on show, or "" without one.
    function snackbarTitle() {
        const children = findChild(layer, "snackbarManager").children
        for (let i = children.length - 1; i >= 0; --i)
            if (children[i].objectName === "snackbarStyle" && !children[i].closing)
                return findChild(children[i], "snackbarTitle").text
        return ""
    }

    Component {
        id: pageComponent
        Item {
            width: 1400
            height: 900
            property alias page: page
            ConnectionPage { id: page }
        }
    }

    function recent(count) {
        const apps = []
        for (let i = 1; i <= count; ++i)
            apps.push({ id: i, name: "Game " + i, category: "Game", routeSelection: "auto", serverUnavailable: false,
                        icon: "image://appicon/" + i, enabled: false })
        return apps
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        AppController.fakeReset()
        RecentAppsController.fakeReset()
        ConnectionsModel.clear()
    }

    Component {
        id: stackComponent
        Connection {
            width: 600
            height: 400
        }
    }

    function makePage() {
        const holder = createTemporaryObject(pageComponent, testCase)
        verify(holder !== null)
        return holder.page
    }

    function loader(page, name) {
        const found = findChild(page, name)
        verify(found !== null, "no " + name)
        return found
    }

    function addConnection(id, appId) {
        ConnectionsModel.fakeAddConnection({ id: id, appId: appId, gameName: "Game " + appId, fsName: "Frankfurt",
                                             countryCode: "DE", server: "Unknown\n127.0.0.1:7000", protocol: "UDP",
                                             rtt: "35" })
    }

    function test_theAreaShowsOneStateForTheFacts_data() {
        return [
            { tag: "nothing on, nothing listed", enabled: false, listed: false, shown: "connectionsEmptyStateLoader" },
            { tag: "games on, nothing listed", enabled: true, listed: false, shown: "connectionsWaitingConnectionLoader" },
            { tag: "games on, connections listed", enabled: true, listed: true, shown: "connectionsClosedLoader" },
            // Still carried through the proxy until they close: listed, not hidden.
            { tag: "all off, connections still listed", enabled: false, listed: true, shown: "connectionsClosedLoader" },
        ]
    }

    function test_theAreaShowsOneStateForTheFacts(data) {
        AppController.fakeSet("hasEnabledApps", data.enabled)
        if (data.listed)
            addConnection(1, 7)
        const page = makePage()
        for (const name of ["connectionsEmptyStateLoader", "connectionsWaitingConnectionLoader", "connectionsClosedLoader"]) {
            const state = loader(page, name)
            compare(state.active, name === data.shown, name)
            compare(state.visible, name === data.shown, name)
            compare(state.item !== null, name === data.shown, name)
        }
    }

    // The stacked container follows the same rule, and its panels fill the cell they are given.
    function test_theStackShowsTheSameStateAsThePage_data() {
        return test_theAreaShowsOneStateForTheFacts_data()
    }

    function test_theStackShowsTheSameStateAsThePage(data) {
        AppController.fakeSet("hasEnabledApps", data.enabled)
        if (data.listed)
            addConnection(1, 7)
        const stack = createTemporaryObject(stackComponent, testCase)
        verify(stack !== null)
        const shown = { connectionsEmptyStateLoader: 0, connectionsWaitingConnectionLoader: 1, connectionsClosedLoader: 2 }
        compare(stack.currentIndex, shown[data.shown])
        if (stack.currentIndex < 2) {
            const panel = stack.children[stack.currentIndex]
            tryCompare(panel, "width", 600)
            compare(panel.height, 400)
        }
    }

    function test_theStatesHeightFollowsTheRecentAppsAndTheScale_data() {
        return [
            { tag: "no recent app", recent: 0, ratio: 1, height: 487 },
            { tag: "three recent apps", recent: 3, ratio: 1, height: 477 },
            { tag: "four recent apps", recent: 4, ratio: 1, height: 363 },
            { tag: "four recent apps, small window", recent: 4, ratio: 0.75, height: 272.25 },
        ]
    }

    function test_theStatesHeightFollowsTheRecentAppsAndTheScale(data) {
        RecentAppsController.fakeSet("recentApps", recent(data.recent))
        ShellWindow.resizeAspectRatio = data.ratio
        AppController.fakeSet("hasEnabledApps", true)
        const page = makePage()
        const waiting = loader(page, "connectionsWaitingConnectionLoader")
        tryCompare(waiting, "height", data.height)
        tryCompare(waiting.item, "height", data.height)
        compare(waiting.item.width, waiting.width)
    }

    // Games on and nothing listed: the usual invitation with its game pictograms, or, while the
    // service does not answer or no route carries a game, a still picture of that and a caption
    // saying the games go on directly (a pistol and a ghost falling told of games to launch); it
    // follows as that comes and goes. The caption stands in the area's upper part, clear of a
    // toast in the window's corner below it.
    function test_theWaitingStateSaysWhenTheGamesGoDirectly_data() {
        return [
            { tag: "the service away", answering: false, direct: [7], title: "Brevano service unreachable",
              subtitle: "Your games go on directly, and are optimized again once the service answers.", glyph: "\ue560" },
            { tag: "no route carries a game", answering: true, direct: [7], title: "Direct connection",
              subtitle: "No Brevano route carries your game at the moment: it goes on directly, and is optimized again once a route does.",
              glyph: "\uf127" },
        ]
    }

    function test_theWaitingStateSaysWhenTheGamesGoDirectly(data) {
        AppController.fakeSet("hasEnabledApps", true)
        const page = makePage()
        const waiting = loader(page, "connectionsWaitingConnectionLoader")
        tryVerify(() => waiting.item !== null)
        const invitation = () => findChild(waiting.item, "waitingAnimation")
        const direct = findChild(waiting.item, "directConnectionState")
        tryVerify(() => invitation() !== null)
        compare(findChild(invitation(), "fallingIconsTitle").text, "Launch any application and enjoy")
        verify(!direct.visible)
        AppController.fakeSet("serviceAnswering", data.answering)
        AppController.fakeSet("directApps", data.direct)
        tryCompare(waiting.item, "goingDirectly", true)
        tryVerify(() => invitation() === null, 5000, "no game pictograms")
        verify(direct.visible)
        compare(findChild(direct, "emptyStateTitle").text, data.title)
        compare(findChild(direct, "emptyStateGlyph").text, data.glyph)
        const subtitle = findChild(direct, "emptyStateDescription")
        compare(subtitle.text, data.subtitle)
        const at = subtitle.mapToItem(waiting.item, 0, 0)
        verify(at.x >= 0 && at.x + subtitle.width <= waiting.item.width, "the caption fits the area")
        verify(at.y + subtitle.height < waiting.item.height / 2, "the caption in the area's upper part")
        AppController.fakeSet("serviceAnswering", true)
        AppController.fakeSet("directApps", [])
        tryVerify(() => invitation() !== null)
        verify(!direct.visible)
    }

    function test_theFirstConnectionReplacesTheWaitingStateAndTheLastBringsBackTheEmptyOne() {
        AppController.fakeSet("hasEnabledApps", true)
        const page = makePage()
        verify(loader(page, "connectionsWaitingConnectionLoader").active)
        addConnection(1, 7)
        verify(!loader(page, "connectionsWaitingConnectionLoader").active)
        verify(loader(page, "connectionsClosedLoader").active)
        AppController.fakeSet("hasEnabledApps", false)
        verify(loader(page, "connectionsClosedLoader").active)
        ConnectionsModel.clear()
        verify(loader(page, "connectionsEmptyStateLoader").active)
        verify(!loader(page, "connectionsClosedLoader").active)
    }

    function test_thePageScrollsOnlyWhenItsContentDoesNotFit_data() {
        return [
            { tag: "short page area", height: 400, scrolls: true },
            { tag: "tall page area", height: 2000, scrolls: false },
        ]
    }

    function test_thePageScrollsOnlyWhenItsContentDoesNotFit(data) {
        const holder = createTemporaryObject(pageComponent, testCase, { height: data.height })
        tryCompare(holder.page, "scrollEnabled", data.scrolls)
        compare(findChild(holder.page, "flickable").interactive, data.scrolls)
    }

    function test_theTutorialButtonOpensTheTourAndHidesWhileTheTutorialRuns() {
        const page = makePage()
        const button = loader(page, "startGuidedTourButton")
        verify(button.visible)
        // Its label in the middle of a face of its own over the header's art (the label sat
        // 5 px right of the middle).
        const label = findChild(button, "guidedTourLabel")
        compare(label.mapToItem(button, label.width / 2, 0).x, button.width / 2)
        compare(button.background.color, Theme.surfacePanel)
        mouseClick(button)
        compare(mainStub.callsTo("openGuidedTourModal").length, 1)
        ShellTutorial.isTutorialRunning = true
        verify(!button.visible)
    }

    function test_theEmptyStateLinkStartsTheTutorial() {
        const page = makePage()
        const empty = loader(page, "connectionsEmptyStateContent")
        empty.linkActivatedAction()
        compare(mainStub.callsTo("startTutorial").map(call => call.args), [["connections_empty_state"]])
    }

    function test_theCompletionCardShowsOncePerFlag_data() {
        return [
            { tag: "flag set before the page, enjoy now", before: true, button: "startButton", navigates: false },
            { tag: "flag set while the page shows, add another game", before: false, button: "exploreButton", navigates: true },
        ]
    }

    function test_theCompletionCardShowsOncePerFlag(data) {
        if (data.before)
            ShellTutorial.shouldShowFtueCompletionModal = true
        const page = makePage()
        const modalLoader = loader(page, "ftueCompletionModalLoader")
        if (!data.before) {
            verify(!modalLoader.active)
            ShellTutorial.shouldShowFtueCompletionModal = true
        }
        verify(modalLoader.active)
        verify(!ShellTutorial.shouldShowFtueCompletionModal)
        const card = modalLoader.item
        tryCompare(card, "opened", true)
        compare(card.titleText, "You configured your first application!")
        verify(!card.startTutorialOnSecondaryAction)
        const button = findChild(card.contentItem, data.button)
        verify(button !== null)
        mouseClick(button)
        tryCompare(modalLoader, "active", false)
        tryVerify(() => snackbarTitle() === "Routes applied successfully!", stepBound)
        Snackbar.close("connection-routes-applied")
        tryVerify(() => findChild(layer, "snackbarManager").children.length === 0, stepBound)
        compare(mainStub.callsTo("navigate").length, data.navigates ? 1 : 0)
        if (data.navigates)
            compare(mainStub.callsTo("navigate")[0].args, ["views/GamesLibrary/GamesLibrary.qml", "GamesLibrary"])
        // Leaving and coming back does not show it again.
        const again = makePage()
        verify(!loader(again, "ftueCompletionModalLoader").active)
    }
}
