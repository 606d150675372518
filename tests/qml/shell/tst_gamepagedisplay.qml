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

    readonly property string hintFirst: "Choose a region or server first."
    readonly property string hintNoRoute: "No server of this choice can be reached at the moment. Choose another region or server, or try again later."
    readonly property string hintServiceGone: "The Brevano service cannot be reached, so your game goes on over its direct connection. Try again once the service answers."
    readonly property string hintServiceGoneOff: "The Brevano service cannot be reached, so no route can be applied now. Try again once the service answers."
    readonly property string hintNoMeasure: "The Brevano service cannot be reached, so your routes cannot be measured now. Try again once the service answers."
    readonly property string hintNoRouteToMeasure: "No server of this choice can be reached at the moment, so there is no route to measure."

    // What every part of the page shows of the game's routes, as a person reads it.
    function shownParts(page) {
        const timer = item(page, "timerButton")
        const card = item(page, "emptyStateServerUnavailable")
        const apply = item(page, "step6")
        const optimize = item(page, "optimizeroutesButton")
        return {
            state: page.routeState,
            pill: timer.visible ? item(page, "textTimer").text : "",
            dot: timer.visible ? String(item(page, "indicatorDot").color) : "",
            warning: item(page, "serverUnavailableImage").visible,
            diagram: item(page, "diagram").visible,
            card: card.visible ? card.noResultText : "",
            link: card.visible && card.auxTextNotFound.indexOf("Change server") >= 0,
            apply: apply.enabled,
            applyHint: apply.enabled ? "" : item(page, "applyRoutesToolTip").title,
            optimize: optimize.enabled,
            optimizeHint: optimize.enabled ? "" : item(page, "optimizeRoutesToolTip").title,
        }
    }

    // What each part shows in each state of the page, for a game with a diagram, a choice that may
    // be applied and, while it is on, a session of ten minutes.
    function partsOf(state) {
        const green = "#22eba3"
        const orange = "#eb8322"
        switch (state) {
        case "boosted":
            return { state: state, pill: "00:10:00", dot: green, warning: false, diagram: true, card: "", link: false,
                     apply: true, applyHint: "", optimize: true, optimizeHint: "" }
        case "direct":
            return { state: state, pill: "Direct connection", dot: orange, warning: true, diagram: false,
                     card: "Direct connection", link: false, apply: false, applyHint: hintNoRoute, optimize: false,
                     optimizeHint: hintNoRouteToMeasure }
        case "serviceGone":
            return { state: state, pill: "Direct connection", dot: orange, warning: true, diagram: false,
                     card: "Brevano service unreachable", link: false, apply: false, applyHint: hintServiceGone,
                     optimize: false, optimizeHint: hintNoMeasure }
        case "off":
            return { state: state, pill: "", dot: "", warning: false, diagram: true, card: "", link: false, apply: true,
                     applyHint: "", optimize: true, optimizeHint: "" }
        case "serverUnavailable":
            return { state: state, pill: "Paused", dot: orange, warning: true, diagram: false, card: "Server unavailable",
                     link: true, apply: false, applyHint: hintNoRoute, optimize: false, optimizeHint: hintNoRouteToMeasure }
        case "serviceGoneOff":
            return { state: "serviceGone", pill: "Paused", dot: orange, warning: true, diagram: false,
                     card: "Brevano service unreachable", link: false, apply: false, applyHint: hintServiceGoneOff,
                     optimize: false, optimizeHint: hintNoMeasure }
        }
        fail("no state " + state)
    }

    // The fakes as the application has them at one step: the game on or off, the games going
    // directly, the controller's verdict on the choice's routes, the service's watch and the games
    // told that the service cannot be reached.
    function setStep(step) {
        const on = step.on !== false
        GamePageController.fakeSet("appEnabled", on)
        GamePageController.fakeSet("appSessionTime", on ? "00:10:00" : "")
        GamePageController.fakeSet("serverUnavailable", !!step.unavailable)
        // The controller offers no choice to apply without a route.
        GamePageController.fakeSet("enableApplyRoutes", !step.unavailable)
        AppController.fakeSet("serviceAnswering", step.answering !== false)
        AppController.fakeSet("directApps", step.direct || [])
        AppController.fakeSet("serviceGoneApps", step.told || [])
    }

    // Each combination of what the page reads gives one state, and every part of the page shows
    // that state: the session line and its dot, the server chip's warning, the diagram or the card
    // saying why there is none, and "Apply routes" and "Re-optimize" with their hints. Before the
    // service's notice the page blames neither the server nor the service.
    function test_everyPartShowsThePagesOneState_data() {
        return [
            { tag: "boosted", step: {}, parts: "boosted" },
            { tag: "another game goes directly", step: { direct: [151] }, parts: "boosted" },
            { tag: "its flows go directly", step: { direct: [150] }, parts: "direct" },
            { tag: "its choice without a route, before the review", step: { unavailable: true }, parts: "direct" },
            { tag: "its choice without a route", step: { direct: [150], unavailable: true }, parts: "direct" },
            { tag: "the service silent", step: { direct: [150], unavailable: true, answering: false }, parts: "serviceGone" },
            { tag: "the service silent, before the routes went", step: { direct: [150], answering: false },
              parts: "serviceGone" },
            // No bridge answered its measurement while the watch still hears the service: what the
            // game's notice told.
            { tag: "no bridge answered, the watch still hears the service",
              step: { direct: [150], unavailable: true, told: [150] }, parts: "serviceGone" },
            { tag: "another game told the service gone", step: { direct: [150, 151], unavailable: true, told: [151] },
              parts: "direct" },
            // The service silent while its bridges still carry the game: boosted, but nothing can
            // be measured.
            { tag: "the service silent, the game still carried", step: { answering: false }, parts: "boosted",
              optimize: false, optimizeHint: hintNoMeasure },
            { tag: "off", step: { on: false }, parts: "off" },
            { tag: "off, its choice without a route", step: { on: false, unavailable: true }, parts: "serverUnavailable" },
            { tag: "off, the service silent", step: { on: false, answering: false }, parts: "serviceGoneOff" },
            { tag: "off, the service silent, its choice without a route", step: { on: false, answering: false,
              unavailable: true }, parts: "serviceGoneOff" },
        ]
    }

    function test_everyPartShowsThePagesOneState(data) {
        setStep(data.step)
        GamePageController.fakeSet("diagramVisible", true)
        const page = makePage()
        const expected = partsOf(data.parts)
        if (data.optimize !== undefined) {
            expected.optimize = data.optimize
            expected.optimizeHint = data.optimizeHint
        }
        compare(shownParts(page), expected)
        // The state is read whole beside its dot.
        const pill = item(page, "textTimer")
        if (item(page, "timerButton").visible)
            verify(item(page, "timerButton").width >= item(page, "indicatorDot").x + item(page, "indicatorDot").width + 8
                   + pill.implicitWidth, "room for " + pill.text)
    }

    // A game without a route is given one only by another choice, and by none while the service is
    // gone; without a diagram there is nothing to measure or apply.
    function test_theButtonsOfAGameWithoutARoute_data() {
        return [
            { tag: "direct, another choice waiting", step: { direct: [150] }, pending: true, apply: true },
            { tag: "direct, nothing waiting", step: { direct: [150] }, pending: false, apply: false, hint: hintNoRoute },
            { tag: "the service gone, another choice waiting", step: { direct: [150], answering: false }, pending: true,
              apply: false, hint: hintServiceGone },
            { tag: "off, its choice without a route, another waiting", step: { on: false, unavailable: true },
              canApply: true, pending: true, apply: true },
            { tag: "no diagram", step: {}, diagram: false, canApply: false, apply: false, hint: hintFirst,
              optimizeHint: hintFirst },
        ]
    }

    function test_theButtonsOfAGameWithoutARoute(data) {
        setStep(data.step)
        if (data.canApply !== undefined)
            GamePageController.fakeSet("enableApplyRoutes", data.canApply)
        GamePageController.fakeSet("diagramVisible", data.diagram !== false)
        ShellSession.resetRouteSettings = !!data.pending
        const page = makePage()
        compare(item(page, "step6").enabled, data.apply)
        if (!data.apply)
            compare(item(page, "applyRoutesToolTip").title, data.hint)
        if (data.optimizeHint) {
            verify(!item(page, "optimizeroutesButton").enabled)
            compare(item(page, "optimizeRoutesToolTip").title, data.optimizeHint)
        }
    }

    // The way there and back, step by step as the application goes through it, with the page
    // opened before the fault and while it lasts: at every step, in the same turn as the change,
    // the page is in the step's one state in every part, and back on the way back (a page opened
    // while every relay was dropped kept "Server unavailable" after the game was carried again).
    function test_thePageFollowsTheWayThereAndBack_data() {
        // The service frozen: the game's flows go directly, the library loses the routes, the
        // watch finds the service silent; on the thaw the service answers, a measurement brings
        // the routes back and the flows go through a bridge again.
        const frozen = [
            { name: "boosted", step: {}, parts: "boosted" },
            { name: "its flows go directly", step: { direct: [150] }, parts: "direct" },
            { name: "the library has no route", step: { direct: [150], unavailable: true }, parts: "direct" },
            { name: "the service silent", step: { direct: [150], unavailable: true, answering: false },
              parts: "serviceGone" },
            { name: "the service answers, no route measured yet", step: { direct: [150], unavailable: true },
              parts: "direct" },
            { name: "the routes back", step: { direct: [150] }, parts: "direct" },
            { name: "carried again", step: {}, parts: "boosted" },
        ]
        // Every relay port dropped, the service answering: no measurement tells the service gone.
        const relays = [
            { name: "boosted", step: {}, parts: "boosted" },
            { name: "its flows go directly", step: { direct: [150] }, parts: "direct" },
            { name: "the library has no route", step: { direct: [150], unavailable: true }, parts: "direct" },
            { name: "carried again", step: {}, parts: "boosted" },
        ]
        // No bridge answers a measurement before the watch finds the service silent.
        const unanswered = [
            { name: "boosted", step: {}, parts: "boosted" },
            { name: "its flows go directly", step: { direct: [150] }, parts: "direct" },
            { name: "told the service gone", step: { direct: [150], unavailable: true, told: [150] }, parts: "serviceGone" },
            { name: "the service silent", step: { direct: [150], unavailable: true, told: [150], answering: false },
              parts: "serviceGone" },
            { name: "carried again", step: {}, parts: "boosted" },
        ]
        const rows = []
        for (const [walk, steps] of [["the service frozen", frozen], ["every relay dropped", relays],
                                     ["no bridge answers", unanswered]]) {
            for (let opened = 0; opened < steps.length - 1; ++opened)
                rows.push({ tag: walk + ", opened at " + steps[opened].name, steps: steps, opened: opened })
        }
        return rows
    }

    function test_thePageFollowsTheWayThereAndBack(data) {
        GamePageController.fakeSet("diagramVisible", true)
        setStep(data.steps[data.opened].step)
        const page = makePage()
        for (let i = data.opened; i < data.steps.length; ++i) {
            const step = data.steps[i]
            setStep(step.step)
            const shown = shownParts(page)
            const expected = partsOf(step.parts)
            for (const part in expected)
                compare(shown[part], expected[part], step.name + ": " + part)
        }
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
