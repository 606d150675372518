import QtQuick
import QtTest
import brevano
import Brevano.LayeringSystem
import "../stubs"

// The connection bar and its cards: which cards show, what a switch or a close glyph does with and
// without live connections, the refused turn-on, the switch the store refused, the removal after
// the exit animation, and the card's own signals and analytics event.
TestCase {
    id: testCase
    name: "ConnectionBar"
    when: windowShown
    visible: true
    width: 2400
    height: 600

    MainStub { id: mainStub }
    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
        z: 10
    }
    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    // The main window's confirmation before switching a game off, as the bar reaches it.
    Item {
        id: dialogHost
        property alias modalDisconnectionWarningDialog: dialogLoader
        Loader {
            id: dialogLoader
            active: false
            sourceComponent: QtObject {
                property string appName: ""
                property var acceptCb: null
                property var rejectCb: null
            }
        }
    }

    Component {
        id: barComponent
        ConnectionBar {
            width: 2400
            property var routesAsked: []
            property int optimizeClicks: 0
            onConfigureRoutesClicked: appId => routesAsked = routesAsked.concat([appId])
            onOptimizeClicked: optimizeClicks += 1
        }
    }

    function entry(id, enabled, extra) {
        const app = { id: id, name: "Game " + id, category: "Game", routeSelection: "auto", serverUnavailable: false,
                      icon: "image://appicon/" + id, enabled: enabled }
        for (const key in extra)
            app[key] = extra[key]
        return app
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        ShellWindow.modalDialogHost = dialogHost
        dialogLoader.active = false
        AppController.fakeReset()
        AppController.fakeSet("proxyRunning", true)
        RecentAppsController.fakeReset()
        TrackManager.fakeReset()
    }

    function cleanup() {
        snackbarCloser.closeAll()
    }

    function snackbars() {
        const manager = findChild(snackbarLayer, "snackbarManager")
        const shown = []
        for (let i = 0; i < manager.children.length; ++i)
            if (manager.children[i].entry)
                shown.push([manager.children[i].entry.name, manager.children[i].entry.title])
        return shown
    }

    function makeBar(apps) {
        RecentAppsController.fakeSet("recentApps", apps)
        const bar = createTemporaryObject(barComponent, testCase)
        verify(bar !== null)
        return bar
    }

    function card(bar, appId) {
        const found = findChild(bar, "repeaterBar").findDelegateById(appId)
        verify(found !== null, "no card " + appId)
        return found
    }

    function clickSwitch(bar, appId) {
        const toggle = findChild(card(bar, appId), "toggleSwitchSetting")
        mouseClick(toggle)
    }

    function test_theCardsShownFollowTheListAndTheScale_data() {
        return [
            { tag: "empty list", apps: 0, ratio: 1, cards: 0, optimize: true },
            { tag: "nine games, large", apps: 9, ratio: 1, cards: 7, optimize: false },
            { tag: "nine games, small", apps: 9, ratio: 0.75, cards: 5, optimize: false },
            { tag: "two games", apps: 2, ratio: 1, cards: 2, optimize: false },
        ]
    }

    function test_theCardsShownFollowTheListAndTheScale(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        const apps = []
        for (let i = 1; i <= data.apps; ++i)
            apps.push(entry(i, false))
        const bar = makeBar(apps)
        compare(findChild(bar, "repeaterBar").count, data.cards)
        compare(findChild(bar, "optmizeButton").visible, data.optimize)
        compare(findChild(bar, "flowList").visible, !data.optimize)
        compare(findChild(bar, "addAppTile").visible, !data.optimize)
        verify(!findChild(bar, "connectionBarHeader").visible)
    }

    function test_theHomeModeAddsTheHeaderThatLeadsToTheConnectionPage() {
        const bar = makeBar([entry(1, false)])
        bar.isHomePage = true
        verify(findChild(bar, "connectionBarHeader").visible)
        const button = findChild(bar, "goToConnectionsButton")
        tryVerify(() => button.width > 0 && button.height > 0)
        waitForRendering(bar)
        mouseClick(button)
        compare(mainStub.callsTo("navigate").map(call => call.args),
                [["views/ConnectionPage/ConnectionPage.qml", "ConnectionPage", null, true]])
        mouseClick(findChild(bar, "addButtonMousearea"))
        compare(mainStub.callsTo("navigate")[1].args, ["../content/views/GamesLibrary/GamesLibrary.qml", "GamesLibrary"])
    }

    function test_switchingOffAGameWithLiveConnectionsAsksFirst_data() {
        return [
            { tag: "confirmed", accept: true, switchedOff: true },
            { tag: "cancelled", accept: false, switchedOff: false },
        ]
    }

    function test_switchingOffAGameWithLiveConnectionsAsksFirst(data) {
        mainStub.answers = { isAppActive: true }
        RecentAppsController.fakeAnswer("getAppEnabled", true)
        RecentAppsController.fakeAnswer("setAppEnabled", true)
        const bar = makeBar([entry(4, true)])
        clickSwitch(bar, 4)
        verify(dialogLoader.active)
        compare(dialogLoader.item.appName, "Game 4")
        compare(RecentAppsController.fakeCallCount("setAppEnabled"), 0)
        if (data.accept)
            dialogLoader.item.acceptCb()
        else
            dialogLoader.item.rejectCb()
        compare(RecentAppsController.fakeCallCount("setAppEnabled"), data.switchedOff ? 1 : 0)
        if (data.switchedOff)
            compare(RecentAppsController.fakeArgs("setAppEnabled"), [4, false])
        if (!data.switchedOff)
            verify(card(bar, 4).toggleSwitchChecked)
    }

    function test_switchingWithoutLiveConnectionsActsAtOnce() {
        RecentAppsController.fakeAnswer("getAppEnabled", false)
        RecentAppsController.fakeAnswer("setAppEnabled", true)
        const bar = makeBar([entry(4, false)])
        clickSwitch(bar, 4)
        verify(!dialogLoader.active)
        compare(RecentAppsController.fakeArgs("setAppEnabled"), [4, true])
        compare(mainStub.callsTo("navigate").length, 0)
    }

    function test_aRefusedTurnOnOpensTheGamePage() {
        RecentAppsController.fakeAnswer("getAppEnabled", false)
        RecentAppsController.fakeAnswer("setAppEnabled", false)
        const bar = makeBar([entry(4, false)])
        clickSwitch(bar, 4)
        verify(!card(bar, 4).toggleSwitchChecked)
        compare(mainStub.callsTo("navigate").map(call => call.args),
                [["views/GamePage/GamePage.qml", "GamePage",
                  { appId: 4, gameName: "Game 4", gameIcon: "image://appicon/4", category: "Game" }]])
    }

    function test_aSwitchTheStoreRefusedIsSaidWhereTheUserClicked_data() {
        return [
            { tag: "turn-on", enabled: false, close: false, later: false },
            { tag: "turn-off", enabled: true, close: false, later: false },
            { tag: "turn-on after the network map", enabled: false, close: false, later: true },
            { tag: "close of a game the store keeps on", enabled: true, close: true, later: false },
        ]
    }

    // The game stays as stored, its card says so, nothing opens and the card stays; a turn-on that
    // waited for the network map is refused when the map is done.
    function test_aSwitchTheStoreRefusedIsSaidWhereTheUserClicked(data) {
        RecentAppsController.fakeAnswer("getAppEnabled", data.enabled)
        RecentAppsController.fakeAnswer("setAppEnabled", data.later)
        RecentAppsController.fakeSet("storeRefused", !data.later)
        const bar = makeBar([entry(4, data.enabled), entry(5, false)])
        if (data.close)
            mouseClick(findChild(card(bar, 4), "closeButton"))
        else
            clickSwitch(bar, 4)
        compare(RecentAppsController.fakeArgs("setAppEnabled"), [4, !data.enabled])
        if (data.later) {
            compare(snackbars(), [])
            card(bar, 4).toggleSwitchChecked = true
            RecentAppsController.switchNotStored(4)
        }
        tryVerify(() => snackbars().length === 1, stepBound)
        compare(snackbars(), [["connection-bar-setting-not-stored", "Setting not saved"]])
        compare(card(bar, 4).toggleSwitchChecked, data.enabled, "the switch shows the game as stored")
        compare(mainStub.callsTo("navigate").length, 0)
        verify(!findChild(card(bar, 4), "cardExitAnimation").running, "the card stays")
        compare(RecentAppsController.fakeCallCount("removeApp"), 0)
    }

    function test_closingACardRemovesTheGameAfterItsExitAnimation_data() {
        return [
            { tag: "no live connections", active: false },
            { tag: "live connections, confirmed", active: true },
        ]
    }

    function test_closingACardRemovesTheGameAfterItsExitAnimation(data) {
        mainStub.answers = { isAppActive: data.active }
        RecentAppsController.fakeAnswer("setAppEnabled", true)
        RecentAppsController.fakeAnswer("removeApp", true)
        const bar = makeBar([entry(4, true), entry(5, false)])
        mouseClick(findChild(card(bar, 4), "closeButton"))
        if (data.active) {
            verify(dialogLoader.active)
            compare(dialogLoader.item.rejectCb, null)
            compare(RecentAppsController.fakeCallCount("setAppEnabled"), 0)
            dialogLoader.item.acceptCb()
        }
        compare(RecentAppsController.fakeArgs("setAppEnabled"), [4, false])
        // The event and the removal wait for the card's exit animation.
        compare(RecentAppsController.fakeCallCount("removeApp"), 0)
        tryVerify(() => RecentAppsController.fakeCallCount("removeApp") === 1, stepBound)
        compare(RecentAppsController.fakeArgs("removeApp"), [4])
        compare(TrackManager.fakeCallCount("trackApp"), 1)
        compare(TrackManager.fakeArgs("trackApp").slice(0, 2), [TrackReasons.HOME_CONNECTION_BAR_DELETE_CLICKED, 4])
        compare(card(bar, 4).opacity, 0)
    }

    function test_theSwitchSendsOneEventWithTheStateAskedFor_data() {
        return [
            { tag: "off to on", enabled: false, sent: "true" },
            { tag: "on to off", enabled: true, sent: "false" },
        ]
    }

    function test_theSwitchSendsOneEventWithTheStateAskedFor(data) {
        RecentAppsController.fakeAnswer("getAppEnabled", data.enabled)
        RecentAppsController.fakeAnswer("setAppEnabled", true)
        ShellWindow.pagesLoader.currentPage = "ConnectionPage"
        const bar = makeBar([entry(4, data.enabled)])
        const theCard = card(bar, 4)
        const toggleSpy = createTemporaryObject(spyComponent, testCase, { target: theCard, signalName: "toggleClicked" })
        clickSwitch(bar, 4)
        compare(toggleSpy.count, 1)
        compare(TrackManager.fakeCallCount("trackApp"), 1)
        compare(TrackManager.fakeArgs("trackApp"),
                [TrackReasons.OPTIMIZATION_APP_ENABLED_CLICKED, 4, { is_enabled: data.sent, screen_name: "connections" }])
        // Setting the switch to the entry's own state sends nothing.
        theCard.toggleSwitchChecked = data.enabled
        compare(TrackManager.fakeCallCount("trackApp"), 1)
    }

    function test_theSwitchIsInertWhileTheProxyIsStopped() {
        AppController.fakeSet("proxyRunning", false)
        const bar = makeBar([entry(4, false)])
        clickSwitch(bar, 4)
        compare(RecentAppsController.fakeCallCount("setAppEnabled"), 0)
        compare(TrackManager.fakeCallCount("trackApp"), 0)
        AppController.fakeSet("proxyRunning", true)
        verify(findChild(card(bar, 4), "toggleSwitchSetting").enabled)
    }

    function test_aCardShowsItsRouteAndTheUnavailableBadge_data() {
        return [
            { tag: "automatic", extra: { routeSelection: "auto" }, route: "Automatic", badge: false },
            { tag: "community server", extra: { routeSelection: "community_server" }, route: "Community Server", badge: false },
            { tag: "no route selection", extra: { routeSelection: "" }, route: "", badge: false },
            { tag: "server unavailable", extra: { routeSelection: "manual", serverUnavailable: true }, route: "Manual", badge: true },
            { tag: "switched to right to left", extra: { routeSelection: "manual" }, route: "Manual", badge: false,
              mirrored: true },
            // No route carries it: said where its route choice stands, for a game that is on.
            { tag: "goes directly", enabled: true, direct: [4], extra: { routeSelection: "auto" },
              route: "Direct connection", badge: false },
            { tag: "another game goes directly", enabled: true, direct: [5], extra: { routeSelection: "auto" },
              route: "Automatic", badge: false },
            { tag: "off, listed as direct", direct: [4], extra: { routeSelection: "auto" }, route: "Automatic", badge: false },
        ]
    }

    // The route reads between the icon and the switch, and keeps its room when the layout turns
    // to right to left under a shown card; both lines start at the card's start.
    function test_aCardShowsItsRouteAndTheUnavailableBadge(data) {
        AppController.fakeSet("directApps", data.direct || [])
        const bar = makeBar([entry(4, !!data.enabled, data.extra)])
        const theCard = card(bar, 4)
        if (data.mirrored) {
            bar.LayoutMirroring.childrenInherit = true
            bar.LayoutMirroring.enabled = true
        }
        const route = findChild(theCard, "cardRoute")
        compare(route.text, data.route)
        compare(findChild(theCard, "unavailableBadge").active, data.badge)
        if (data.route === "")
            return
        const toggle = findChild(theCard, "toggleSwitchSetting")
        tryVerify(() => {
            const routeLeft = route.mapToItem(theCard, 0, 0).x
            const toggleLeft = toggle.mapToItem(theCard, 0, 0).x
            return route.width >= route.implicitWidth
                && (data.mirrored ? routeLeft >= toggleLeft + toggle.width : routeLeft + route.width <= toggleLeft)
        }, stepBound, "the route has room clear of the switch")
        const start = data.mirrored ? Text.AlignRight : Text.AlignLeft
        compare(route.effectiveHorizontalAlignment, start)
        compare(findChild(theCard, "cardName").effectiveHorizontalAlignment, start)
    }

    function test_aClickOnTheIconAsksForTheGamePage() {
        const bar = makeBar([entry(4, false)])
        mouseClick(findChild(card(bar, 4), "appIconMouseArea"))
        compare(bar.routesAsked, [4])
        compare(mainStub.callsTo("navigate")[0].args[0], "views/GamePage/GamePage.qml")
        compare(mainStub.callsTo("navigate")[0].args[2].appId, 4)
    }

    function test_theOptimizeButtonRaisesTheBarSignalAndOpensTheLibraryOutsideTheTutorial_data() {
        return [
            { tag: "tutorial running", tutorial: true, clicks: 0 },
            { tag: "no tutorial", tutorial: false, clicks: 1 },
        ]
    }

    function test_theOptimizeButtonRaisesTheBarSignalAndOpensTheLibraryOutsideTheTutorial(data) {
        ShellTutorial.isTutorialRunning = data.tutorial
        const bar = makeBar([])
        mouseClick(findChild(bar, "optmizeButton"))
        compare(bar.optimizeClicks, data.clicks)
        compare(mainStub.callsTo("navigate").map(call => call.args),
                data.clicks ? [["../content/views/GamesLibrary/GamesLibrary.qml", "GamesLibrary"]] : [])
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
