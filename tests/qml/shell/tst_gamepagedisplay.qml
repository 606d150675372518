import QtQuick
import QtTest
import brevano
import "../stubs"

// What the game page shows beside its routes, over the fakes: the overlay switch and its
// activation dialog, the session timer, the advanced settings popup, the badge, the diagram area
// and its empty states.
GamePageCase {
    id: testCase
    name: "GamePageDisplay"

    function test_theOverlaySwitchShowsOnlyWhatCanWork_data() {
        return [
            { tag: "enabled and available", enabled: true, available: true, checked: true },
            { tag: "enabled, monitor unavailable", enabled: true, available: false, checked: false },
            { tag: "off", enabled: false, available: true, checked: false },
        ]
    }

    function test_theOverlaySwitchShowsOnlyWhatCanWork(data) {
        GamePageController.fakeSet("supportsOverlay", true)
        GamePageController.overlayEnabled = data.enabled
        SysMonController.fakeSet("available", data.available)
        const page = makePage()
        const overlaySwitch = item(page, "overlayToggleSwitch")
        // The deferred assignment has run.
        tryCompare(item(page, "initialCheck"), "running", false)
        compare(overlaySwitch.checked, data.checked)
    }

    // Turning the overlay on while the monitor is off goes through the dialog: the monitor and the
    // overlay are stored first, and only then may the counters change and the machine restart; a
    // store that refuses either leaves the machine running, the counters as they are.
    function test_turningTheOverlayOn_data() {
        return [
            { tag: "monitoring on", monitoring: true, dialog: false, overlay: true, message: false },
            { tag: "monitoring off, apply", monitoring: false, dialog: true, countersOff: false, overlay: true,
              message: true, button: "Apply changes" },
            { tag: "monitoring off, counters off", monitoring: false, dialog: true, countersOff: true, overlay: true,
              message: false, restart: true, button: "Restart PC to apply changes" },
            { tag: "monitoring off, counters refuse", monitoring: false, dialog: true, countersOff: true, refuse: true,
              overlay: true, message: false, restart: false, button: "Restart PC to apply changes" },
            { tag: "monitoring off, monitor unavailable", monitoring: false, dialog: true, countersOff: false,
              unavailable: true, overlay: true, message: false, button: "Apply changes" },
            { tag: "counters off, overlay not stored", monitoring: false, dialog: true, countersOff: true,
              refuseOverlay: true, overlay: false, message: false, restart: false, button: "Restart PC to apply changes" },
            { tag: "counters off, monitor not stored", monitoring: false, dialog: true, countersOff: true,
              refuseMonitor: true, overlay: false, message: false, restart: false, refusal: "Overlay not turned on",
              button: "Restart PC to apply changes" },
        ]
    }

    function test_turningTheOverlayOn(data) {
        GamePageController.fakeSet("supportsOverlay", true)
        SysMonController.enabled = data.monitoring
        // Counters switched off leave the monitor unavailable until the restart.
        SysMonController.fakeSet("available", !data.unavailable && !data.countersOff)
        FpsBoostController.disableWinPerfCounters = !!data.countersOff
        if (data.refuse) {
            FpsBoostController.fakeAnswer("switchTweak", false)
            ignoreWarning(/Performance counters still off; not restarting/)
        }
        if (data.refuseOverlay)
            GamePageController.fakeRefuseWrites("overlayEnabled")
        if (data.refuseMonitor)
            SysMonController.fakeRefuseWrites("enabled")
        const page = makePage()
        const overlaySwitch = item(page, "overlayToggleSwitch")
        tryCompare(item(page, "initialCheck"), "running", false)
        mouseClick(overlaySwitch)
        compare(TrackManager.fakeArgs("track"), [TrackReasons.OPTIMIZATION_OVERLAY_CLICKED, { is_enabled: "true" }])
        const loader = item(page, "modalOverlayConfirm")
        compare(loader.active, data.dialog)
        if (data.dialog) {
            verify(!overlaySwitch.checked)
            verify(!GamePageController.overlayEnabled)
            tryCompare(loader.item, "opened", true)
            compare(loader.item.buttonRightText, data.button)
            mouseClick(loader.item.footerRectangle.rightButton)
            compare(SysMonController.enabled, !data.refuseMonitor)
            compare(FpsBoostController.fakeCallCount("restartComputer"), data.restart ? 1 : 0)
            // A refused switch leaves the counters as the system has them: still off; so does a
            // store that kept neither the overlay nor the monitor.
            if (data.countersOff)
                compare(FpsBoostController.disableWinPerfCounters, !!(data.refuse || data.refuseOverlay || data.refuseMonitor))
            verify(!loader.active)
            verify(!ShellWindow.overlay)
        }
        compare(GamePageController.overlayEnabled, data.overlay)
        compare(overlaySwitch.checked, !data.unavailable && !data.countersOff && data.overlay)
        if (data.message)
            shows("overlay-enabled", "Overlay enabled!")
        else
            showsNothing("overlay-enabled")
        if (data.refusal)
            shows("overlay-not-enabled", data.refusal)
        if (data.refuseOverlay || data.refuseMonitor)
            return

        mouseClick(overlaySwitch)
        compare(TrackManager.fakeArgs("track")[1], { is_enabled: data.unavailable || data.countersOff ? "true" : "false" })
    }

    // A switch whose write the controller refused (the store said no) reads back what the game
    // kept, whichever way it was moved.
    function test_aRefusedSwitchReadsBackWhatTheGameKept_data() {
        return [
            { tag: "overlay on", name: "overlayToggleSwitch", property: "overlayEnabled", kept: false },
            { tag: "overlay off", name: "overlayToggleSwitch", property: "overlayEnabled", kept: true },
            { tag: "launcher on", name: "toggleButton", property: "proxifyLauncher", kept: false },
            { tag: "launcher off", name: "toggleButton", property: "proxifyLauncher", kept: true },
        ]
    }

    function test_aRefusedSwitchReadsBackWhatTheGameKept(data) {
        GamePageController.fakeSet("supportsOverlay", true)
        GamePageController.fakeSet("proxifyLauncherAvailable", true)
        SysMonController.enabled = true
        SysMonController.fakeSet("available", true)
        GamePageController[data.property] = data.kept
        GamePageController.fakeRefuseWrites(data.property)
        const page = makePage()
        const control = item(page, data.name)
        tryCompare(item(page, "initialCheck"), "running", false)
        compare(control.checked, data.kept)
        mouseClick(control)
        compare(GamePageController[data.property], data.kept)
        compare(control.checked, data.kept)
        showsNothing("overlay-enabled")
    }

    function test_theSessionTimerDuringTheTourDependsOnNoTimeZone() {
        GamePageController.fakeSet("appSessionTime", "01:02:03")
        const page = makePage()
        const timer = item(page, "textTimer")
        compare(timer.text, "01:02:03")
        ShellTutorial.isTutorialRunning = true
        compare(timer.text, "12:00")
        page.fakeSessionTime = 59
        compare(timer.text, "00:59")
        page.fakeSessionTime = 3600 + 61
        compare(timer.text, "01:01")
        ShellTutorial.isTutorialRunning = false
        GamePageController.fakeSet("serverUnavailable", true)
        compare(timer.text, "Paused")
        compare(item(page, "indicatorDot").color, "#eb8322")
    }

    // The session line and the hints of the disabled buttons say what the game's routes are now:
    // a game no route carries goes directly (the service gone, or every bridge of its choice),
    // "Apply routes" is off for a reason other than a missing choice, and "Re-optimize", which
    // measures the service's bridges, is off while the service is gone. Only a game that is on
    // goes on over its direct connection.
    function test_theHeaderAndTheButtonHintsSayWhereTheGameGoes_data() {
        const first = "Choose a region or server first."
        const noRoute = "No server of this choice can be reached at the moment. Choose another region or server, or try again later."
        const serviceGone = "The Brevano service cannot be reached, so your game goes on over its direct connection. Try again once the service answers."
        const serviceGoneOff = "The Brevano service cannot be reached, so no route can be applied now. Try again once the service answers."
        const noMeasure = "The Brevano service cannot be reached, so your routes cannot be measured now. Try again once the service answers."
        const noRouteToMeasure = "No server of this choice can be reached at the moment, so there is no route to measure."
        return [
            { tag: "boosted", direct: [], state: "00:10:00", dot: "#22eba3", hint: first, optimize: true },
            { tag: "another game goes directly", direct: [151], state: "00:10:00", dot: "#22eba3", hint: first,
              optimize: true },
            { tag: "its server unavailable", unavailable: true, direct: [], state: "Paused", dot: "#eb8322",
              hint: noRoute, optimizeHint: noRouteToMeasure },
            { tag: "no route carries it", direct: [150], state: "Direct connection", dot: "#eb8322", hint: noRoute,
              optimize: true },
            { tag: "the service gone", unavailable: true, gone: true, direct: [150], state: "Direct connection",
              dot: "#eb8322", hint: serviceGone, optimizeHint: noMeasure },
            { tag: "off, the service gone", enabled: false, unavailable: true, gone: true, direct: [150],
              state: "Paused", dot: "#eb8322", hint: serviceGoneOff, optimizeHint: noMeasure },
            { tag: "off, the service gone before its server was found unavailable", enabled: false, gone: true,
              direct: [], state: "00:10:00", dot: "#22eba3", hint: serviceGoneOff, optimizeHint: noMeasure },
            // The service silent and the game without a route: no choice has one, measured or not.
            { tag: "the service gone, a choice to apply", canApply: true, gone: true, direct: [150],
              state: "Direct connection", dot: "#eb8322", hint: serviceGone, apply: false, optimizeHint: noMeasure },
            // Another server may carry it while the service answers.
            { tag: "no route carries it, another choice to apply", canApply: true, direct: [150],
              state: "Direct connection", dot: "#eb8322", hint: noRoute, apply: true, optimize: true },
            // No bridge answered its measurement while the service's watch still hears the service:
            // the hints say what its notice told.
            { tag: "no bridge answered, the watch still hears the service", unavailable: true, direct: [150],
              serviceGone: [150], state: "Direct connection", dot: "#eb8322", hint: serviceGone, optimizeHint: noMeasure },
            { tag: "no diagram", diagram: false, direct: [], state: "00:10:00", dot: "#22eba3", hint: first,
              optimizeHint: first },
        ]
    }

    function test_theHeaderAndTheButtonHintsSayWhereTheGameGoes(data) {
        GamePageController.fakeSet("appEnabled", data.enabled !== false)
        GamePageController.fakeSet("appSessionTime", "00:10:00")
        GamePageController.fakeSet("enableApplyRoutes", !!data.canApply)
        GamePageController.fakeSet("serverUnavailable", !!data.unavailable)
        GamePageController.fakeSet("diagramVisible", data.diagram !== false)
        AppController.fakeSet("serviceAnswering", !data.gone)
        AppController.fakeSet("directApps", data.direct)
        AppController.fakeSet("serviceGoneApps", data.serviceGone || [])
        const page = makePage()
        const state = item(page, "textTimer")
        compare(state.text, data.state)
        compare(item(page, "indicatorDot").color, data.dot)
        // The state is read whole beside its dot.
        verify(item(page, "timerButton").width >= item(page, "indicatorDot").x + item(page, "indicatorDot").width + 8
               + state.implicitWidth, "room for " + state.text)
        compare(item(page, "step6").enabled, !!data.apply)
        compare(item(page, "applyRoutesToolTip").title, data.hint)
        compare(item(page, "optimizeroutesButton").enabled, !!data.optimize)
        if (!data.optimize)
            compare(item(page, "optimizeRoutesToolTip").title, data.optimizeHint)
    }

    // The server chip keeps its name whole while the line has room beside the controls, and cuts
    // it only where it has not, never running into them; translated, longer controls included.
    function test_theServerChipTakesTheRoomLeft_data() {
        return [
            { tag: "small window, room to spare", scale: 0.75, width: 1000, whole: true },
            { tag: "small window, narrow", scale: 0.75, width: 640, whole: false },
            { tag: "full window", scale: 1, width: 1100, whole: true },
        ]
    }

    function test_theServerChipTakesTheRoomLeft(data) {
        ShellWindow.resizeAspectRatio = data.scale
        GamePageController.fakeSet("routeText", "Frankfurt game server 1")
        const page = makePage()
        const holderWidth = page.parent.width
        page.parent.width = data.width
        const label = item(page, "routesConfigLabelText")
        const button = item(page, "optimizeroutesButton")
        tryCompare(label, "text", "Frankfurt game server 1")
        waitForItemPolished(page)
        tryVerify(() => label.truncated === !data.whole, stepBound, "cut: " + label.truncated)
        verify(label.mapToItem(page, label.width, 0).x <= button.mapToItem(page, 0, 0).x,
               "the chip ends before Re-optimize")
        page.parent.width = holderWidth
    }

    // The second header line's buttons stand on one line, below the first line's.
    function test_theSecondLineLinesUp() {
        const page = makePage()
        const centre = name => { const part = item(page, name); return part.mapToItem(page, 0, part.height / 2).y }
        const advanced = item(page, "advancedConfigurationsButton")
        tryVerify(() => advanced.height > 0)
        waitForItemPolished(page)
        compare(centre("advancedConfigurationsButton"), centre("optimizeroutesButton"))
        const firstLine = item(page, "columnHeader").children[0]
        verify(advanced.mapToItem(page, 0, 0).y >= firstLine.mapToItem(page, 0, firstLine.height).y + 8,
               "a gap under the first line")
    }

    function test_advancedSettingsOpenAndCloseInTurn() {
        const page = makePage()
        const button = item(page, "advancedConfigurationsButton")
        const popup = item(page, "advancedSettingsStub")
        mouseClick(button)
        verify(popup.opened)
        compare(popup.x, button.width - popup.width)
        compare(popup.requestedY, button.height + 5)
        mouseClick(button)
        verify(!popup.opened)
        // The guard: a click within its moment does not reopen.
        verify(!item(page, "mouseAreaAdvConfig").enabled)
        tryCompare(item(page, "mouseAreaAdvConfig"), "enabled", true)
        mouseClick(button)
        verify(popup.opened)
        mouseClick(button)
        ShellTutorial.isTutorialRunning = true
        tryCompare(item(page, "mouseAreaAdvConfig"), "enabled", true)
        mouseClick(button)
        verify(!popup.opened)
    }

    function test_theBadge_data() {
        return [
            { tag: "automatic", automatic: true, community: 0, text: "Automatic", visible: true },
            { tag: "community wins", automatic: true, community: 4, text: "Community", visible: true },
            { tag: "manual", automatic: false, community: 0, visible: false },
            { tag: "no diagram", automatic: true, community: 0, diagram: false, visible: false },
        ]
    }

    function test_theBadge(data) {
        GamePageController.fakeSet("diagramVisible", data.diagram !== false)
        GamePageController.automaticFs = data.automatic
        GamePageController.communityServerId = data.community
        const page = makePage()
        compare(item(page, "automaticRectangleLabel").visible, data.visible)
        if (data.visible)
            compare(item(page, "automaticLabel").text, data.text)
    }

    // A pick not applied yet is marked so, and its hint names the mode the game keeps, as the
    // connection card does (the card read "Manual" while the page named an automatic pick).
    function test_aPickNotAppliedIsMarkedWithTheModeTheGameKeeps_data() {
        return [
            { tag: "applied", pending: false, applied: "manual", marked: false },
            { tag: "pending over a manual route", pending: true, applied: "manual", marked: true, mode: "Manual" },
            { tag: "pending over an automatic one", pending: true, applied: "auto", marked: true, mode: "Automatic" },
            { tag: "pending over a community server", pending: true, applied: "community_server", marked: true,
              mode: "Community Server" },
            { tag: "pending, nothing applied yet", pending: true, applied: "", marked: true, mode: "" },
            { tag: "during the tutorial", pending: true, applied: "manual", tutorial: true, marked: false },
        ]
    }

    function test_aPickNotAppliedIsMarkedWithTheModeTheGameKeeps(data) {
        GamePageController.fakeSet("appliedRouteSelection", data.applied)
        GamePageController.fakeSet("routeText", "Europe")
        ShellTutorial.isTutorialRunning = !!data.tutorial
        ShellSession.resetRouteSettings = data.pending
        const page = makePage()
        compare(item(page, "notAppliedLabel").visible, data.marked)
        const hint = item(page, "routeSelectionToolTip")
        if (!data.marked)
            return
        compare(item(page, "notAppliedText").text, "Not applied")
        compare(hint.description, data.mode === "" ? ""
                : "Not applied yet. Until you apply it, the game keeps its applied mode: " + data.mode + ".")
    }

    function test_theDiagramAreaAndItsEmptyStates_data() {
        return [
            { tag: "diagram", diagram: true, unavailable: false, enabled: true, empty: false, shows: "diagram" },
            { tag: "server unavailable", diagram: true, unavailable: true, enabled: true, empty: false, shows: "unavailable" },
            { tag: "unavailable, no route", diagram: false, unavailable: true, enabled: false, empty: false, shows: "unavailable" },
            { tag: "no route", diagram: false, unavailable: false, enabled: false, empty: false, shows: "noRoute" },
            { tag: "empty state only", diagram: false, unavailable: false, enabled: true, empty: true, shows: "panel" },
            { tag: "nothing", diagram: false, unavailable: false, enabled: true, empty: false, shows: "nothing" },
        ]
    }

    function test_theDiagramAreaAndItsEmptyStates(data) {
        GamePageController.fakeSet("diagramVisible", data.diagram)
        GamePageController.fakeSet("serverUnavailable", data.unavailable)
        GamePageController.fakeSet("appEnabled", data.enabled)
        GamePageController.fakeSet("showEmptyState", data.empty)
        const page = makePage()
        const stub = item(page, "diagramPageStub")
        compare(stub.appId, 150)
        compare(stub.gameName, "Mythic Quest")
        compare(item(page, "diagram").visible, data.shows === "diagram")
        compare(item(page, "emptyRectangle").visible, ["unavailable", "noRoute", "panel"].indexOf(data.shows) >= 0)
        compare(item(page, "emptyStateServerUnavailable").visible, data.shows === "unavailable")
        compare(item(page, "emptyStateNoRouteSelected").visible, data.shows === "noRoute")
        // The area keeps the diagram's height while the controller reports one.
        compare(item(page, "mainlyRect").height, data.diagram ? 300 : 402)
    }

    // The unavailable state names its cause: a server that is gone offers another one; the whole
    // service gone, nothing to change, and the game goes on directly.
    function test_theUnavailableStateNamesItsCause_data() {
        return [
            { tag: "a server gone", answering: true, title: "Server unavailable", link: true },
            { tag: "the service gone", answering: false, title: "Brevano service unreachable", link: false },
            // Before the measurement of every bridge ends: the game has lost its routes already.
            { tag: "the service gone, the game without a route", answering: false, measured: false, direct: [150],
              title: "Brevano service unreachable", link: false },
            // No bridge answered the measurement before the service's watch found it silent: the
            // page says what the notice told.
            { tag: "no bridge answered, the watch still hears the service", answering: true, direct: [150],
              serviceGone: [150], title: "Brevano service unreachable", link: false },
            { tag: "another game told the service gone", answering: true, direct: [150, 151], serviceGone: [151],
              title: "Server unavailable", link: true },
        ]
    }
    function test_theUnavailableStateNamesItsCause(data) {
        GamePageController.fakeSet("serverUnavailable", data.measured !== false)
        GamePageController.fakeSet("appEnabled", true)
        GamePageController.fakeSet("diagramVisible", true)
        AppController.fakeSet("serviceAnswering", data.answering)
        AppController.fakeSet("directApps", data.direct || [])
        AppController.fakeSet("serviceGoneApps", data.serviceGone || [])
        const page = makePage()
        const state = item(page, "emptyStateServerUnavailable")
        verify(state.visible)
        verify(!item(page, "diagram").visible, "no diagram of routes that are gone")
        compare(state.noResultText, data.title)
        compare(state.auxTextNotFound.indexOf("Change server") >= 0, data.link)
        compare(state.textNotFound.indexOf("direct connection") >= 0, !data.link)
    }

    function test_theEmptyStatesLinks() {
        GamePageController.fakeSet("serverUnavailable", true)
        const page = makePage()
        item(page, "emptyStateServerUnavailable").linkActivatedAction()
        compare(mainStub.callsTo("navigate")[0].args, ["views/GamePage/RegionSelection.qml", "RegionSelection",
            { appId: 150, gameName: "Mythic Quest", category: "Shooter" }])
        GamePageController.fakeSet("serverUnavailable", false)
        item(page, "emptyStateNoRouteSelected").linkActivatedAction()
        compare(mainStub.callsTo("startTutorial")[0].args, ["game_page_empty_state"])
        ShellWindow.resizeAspectRatio = 0.75
        compare(item(page, "emptyRectangle").height, 402 * 0.535)
    }
}
