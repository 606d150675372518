import QtQuick
import QtTest
import brevano
import Brevano.LayeringSystem
import "../stubs"

// The game page over the fakes: the state it derives, the back control, applying routes (with
// the proxy on, off, refused, and at the end of the guided tour), the proxy-disabled dialog, the
// overlay switch and its activation dialog, the disable button, the reset, the re-optimisation,
// the community-server preselection and the empty states.
TestCase {
    id: testCase
    name: "GamePage"
    when: windowShown
    visible: true
    width: 1100
    height: 800

    MainStub { id: mainStub }

    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
    }

    Item {
        id: holder
        width: 1100
        height: 800
    }

    Component {
        id: pageComponent
        GamePage {
            diagramSource: Qt.resolvedUrl("../stubs/DiagramPageStub.qml")
            advancedSettingsSource: Qt.resolvedUrl("../stubs/AdvancedSettingsStub.qml")
        }
    }

    // The title of the message shown under that name, or null.
    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    function snackbarTitle(name) {
        const children = findChild(snackbarLayer, "snackbarManager").children
        for (let i = 0; i < children.length; ++i) {
            const style = children[i]
            if (style.objectName === "snackbarStyle" && !style.closing && style.entry && style.entry.name === name)
                return findChild(style, "snackbarTitle").text
        }
        return null
    }
    function shows(name, title) {
        tryVerify(() => snackbarTitle(name) === title, 5000, name + " shows " + title)
    }
    // A message appears a turn of the event loop after it was asked for.
    function showsNothing(name) {
        for (let turn = 0; turn < 3; ++turn)
            wait(0)
        compare(snackbarTitle(name), null, name)
    }

    function init() {
        tryCompare(findChild(snackbarLayer, "snackbarManager"), "registered", true)
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        for (const fake of [GamePageController, AppController, TrackManager, SysMonController, FpsBoostController,
                            NetworkMapController])
            fake.fakeReset()
        AppController.fakeSet("proxyRunning", true)
        GamePageController.fakeAnswer("applyRoutes", true)
    }

    function cleanup() {
        snackbarCloser.closeAll()
    }

    function makePage(properties) {
        const page = createTemporaryObject(pageComponent, holder,
                                           Object.assign({ appId: 150, gameName: "Mythic Quest",
                                                           gameIcon: "qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png",
                                                           category: "Shooter" }, properties || {}))
        verify(page !== null)
        waitForRendering(page)
        return page
    }

    function item(root, name) {
        const found = findChild(root, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function test_derivedState_data() {
        return [
            { tag: "not optimised", tutorial: false, enabled: false, pending: false, canApply: true, text: "Europe",
              disable: false, moving: true, apply: true, label: "Europe" },
            { tag: "optimised", tutorial: false, enabled: true, pending: false, canApply: true, text: "Europe",
              disable: true, moving: false, apply: true, label: "Europe" },
            { tag: "optimised, change pending", tutorial: false, enabled: true, pending: true, canApply: false, text: "Asia",
              disable: false, moving: true, apply: false, label: "Asia" },
            { tag: "no route", tutorial: false, enabled: false, pending: false, canApply: false, text: "",
              disable: false, moving: true, apply: false, label: "Choose a region or server" },
            { tag: "tour", tutorial: true, enabled: false, pending: false, canApply: false, text: "Europe",
              disable: true, moving: false, apply: true, label: "Choose a region or server" },
        ]
    }

    function test_derivedState(data) {
        GamePageController.fakeSet("appEnabled", data.enabled)
        GamePageController.fakeSet("enableApplyRoutes", data.canApply)
        GamePageController.fakeSet("routeText", data.text)
        ShellTutorial.isTutorialRunning = data.tutorial
        ShellSession.resetRouteSettings = data.pending
        const page = makePage()
        compare(page.showDisableButton, data.disable)
        compare(page.movingGradientAnimation, data.moving)
        compare(item(page, "step6").enabled, data.apply)
        compare(item(page, "routesConfigLabelText").text, data.label)
        compare(item(page, "backgroundDisableRectangle").visible, data.tutorial || data.disable)
        compare(page.title, "Mythic Quest")
        compare(GamePageController.fakeCallCount("recheckIPv6Availability"), 1)
    }

    function test_backAsksOnlyWithUnappliedChanges() {
        const page = makePage()
        page.backButtonClicked()
        compare(mainStub.callsTo("goBack").length, 1)

        ShellSession.resetRouteSettings = true
        page.backButtonClicked()
        const loader = item(page, "gamePageDialogConfirmation")
        const confirmation = loader.item
        tryCompare(confirmation, "opened", true)
        compare(mainStub.callsTo("goBack").length, 1)
        GamePageController.continentSet = true
        confirmation.rightButtonSetRoutesClicked()
        verify(!ShellSession.resetRouteSettings)
        verify(!GamePageController.continentSet)
        compare(mainStub.callsTo("goBack").length, 2)
        tryCompare(loader, "active", false)
    }

    function test_applyWithTheProxyRunning_data() {
        return [
            { tag: "automatic, worldwide", automatic: true, continent: "", event: TrackReasons.OPTIMIZATION_AUTO_ROUTES_CONFIG,
              properties: { selected_region: "World" } },
            { tag: "automatic, continent", automatic: true, continent: "EU", event: TrackReasons.OPTIMIZATION_AUTO_ROUTES_CONFIG,
              properties: { selected_region: "EU" } },
            { tag: "manual", automatic: false, continent: "", fsName: "Frankfurt 2", serverId: 101,
              event: TrackReasons.OPTIMIZATION_MANUAL_ROUTES_CONFIG,
              properties: { final_service_id: "101", final_service_name: "Frankfurt 2" } },
        ]
    }

    function test_applyWithTheProxyRunning(data) {
        GamePageController.fakeSet("enableApplyRoutes", true)
        GamePageController.automaticFs = data.automatic
        GamePageController.autoFsContinent = data.continent
        GamePageController.fakeSet("fsName", data.fsName || "")
        GamePageController.continentSet = true
        ShellSession.finalServerId = data.serverId || 0
        ShellSession.resetRouteSettings = true
        ShellTutorial.pendingFtueCompletionModalAfterApplySuccess = true
        const page = makePage()
        mouseClick(item(page, "step6"))

        compare(GamePageController.fakeCallCount("applyRoutes"), 1)
        verify(!GamePageController.continentSet)
        verify(!ShellSession.resetRouteSettings)
        verify(!ShellTutorial.pendingFtueCompletionModalAfterApplySuccess)
        verify(!ShellTutorial.shouldShowFtueCompletionModal)
        compare(mainStub.callsTo("navigate").map(call => call.args.slice(0, 2)),
                [["views/ConnectionPage/ConnectionPage.qml", "ConnectionPage"]])
        shows("gamepage-routes-applied", "Routes applied successfully!")
        compare(TrackManager.fakeArgs("trackApp"), [data.event, 150, data.properties])
    }

    function test_aRefusedApplyClaimsNothingAndKeepsTheChoicePending() {
        GamePageController.fakeSet("enableApplyRoutes", true)
        GamePageController.fakeAnswer("applyRoutes", false)
        GamePageController.continentSet = true
        ShellSession.resetRouteSettings = true
        const page = makePage()
        mouseClick(item(page, "step6"))

        compare(GamePageController.fakeCallCount("applyRoutes"), 1)
        verify(GamePageController.continentSet)
        verify(ShellSession.resetRouteSettings)
        compare(mainStub.callsTo("navigate").length, 0)
        showsNothing("gamepage-routes-applied")
        shows("gamepage-routes-not-applied", "Routes could not be applied.")
        compare(TrackManager.fakeCallCount("trackApp"), 0)
    }

    function test_theTourSeesTheClickFirst_data() {
        return [
            { tag: "an earlier step", finishes: false, proxy: true },
            { tag: "the last step", finishes: true, proxy: true },
            { tag: "the last step, proxy off", finishes: true, proxy: false },
        ]
    }

    function test_theTourSeesTheClickFirst(data) {
        AppController.fakeSet("proxyRunning", data.proxy)
        ShellTutorial.isTutorialRunning = true
        const page = makePage()
        const events = []
        page.ftueEvent.connect(event => {
            events.push(event.type)
            if (data.finishes)
                ShellTutorial.isTutorialRunning = false
        })
        mouseClick(item(page, "step6"))
        compare(events, ["applyRoutesClicked"])
        if (!data.finishes) {
            compare(GamePageController.fakeCallCount("applyRoutes"), 0)
            compare(mainStub.callsTo("navigate").length, 0)
            compare(TrackManager.fakeCallCount("trackApp"), 0)
            return
        }
        if (!data.proxy) {
            compare(GamePageController.fakeCallCount("applyRoutes"), 0)
            verify(ShellTutorial.pendingFtueCompletionModalAfterApplySuccess)
            verify(item(page, "modalProxyDisabled").active)
            return
        }
        compare(GamePageController.fakeCallCount("applyRoutes"), 1)
        verify(ShellTutorial.shouldShowFtueCompletionModal)
        compare(mainStub.callsTo("navigate").length, 1)
        showsNothing("gamepage-routes-applied")
        compare(TrackManager.fakeCallCount("trackApp"), 1)
    }

    function test_theProxyDisabledDialog_data() {
        return [
            { tag: "started and applied", start: true, apply: true, tour: false, applied: true },
            { tag: "started and applied, end of tour", start: true, apply: true, tour: true, applied: true },
            { tag: "proxy refused", start: false, apply: true, tour: false, applied: false,
              message: "The proxy could not be started." },
            { tag: "routes refused, end of tour", start: true, apply: false, tour: true, applied: false,
              message: "Routes could not be applied." },
        ]
    }

    function test_theProxyDisabledDialog(data) {
        AppController.fakeSet("proxyRunning", false)
        AppController.fakeAnswer("startProxy", data.start)
        GamePageController.fakeAnswer("applyRoutes", data.apply)
        GamePageController.fakeSet("enableApplyRoutes", true)
        ShellSession.resetRouteSettings = true
        const page = makePage()
        ShellTutorial.pendingFtueCompletionModalAfterApplySuccess = data.tour
        const loader = item(page, "modalProxyDisabled")
        loader.active = true
        verify(loader.active)
        const dialog = loader.item
        tryCompare(dialog, "opened", true)
        verify(ShellWindow.overlay)
        compare(dialog.openFtueCompletionModalAfterSuccess, data.tour)
        mouseClick(findChild(dialog.footer, "rightButton"))

        compare(AppController.fakeCallCount("startProxy"), 1)
        compare(GamePageController.fakeCallCount("applyRoutes"), data.start ? 1 : 0)
        compare(mainStub.callsTo("navigate").length, data.applied ? 1 : 0)
        compare(ShellSession.resetRouteSettings, !data.applied)
        compare(ShellTutorial.shouldShowFtueCompletionModal, data.applied && data.tour)
        if (data.applied && !data.tour)
            shows("proxy-disabled-routes-applied", "Routes applied successfully!")
        else
            showsNothing("proxy-disabled-routes-applied")
        if (data.message)
            shows("proxy-disabled-routes-not-applied", data.message)
        else
            showsNothing("proxy-disabled-routes-not-applied")
        verify(!ShellTutorial.pendingFtueCompletionModalAfterApplySuccess)
        tryCompare(loader, "active", false)
        verify(!ShellWindow.overlay)
    }

    function test_escapeOnTheProxyDisabledDialogStartsNothing() {
        AppController.fakeSet("proxyRunning", false)
        const page = makePage()
        ShellTutorial.pendingFtueCompletionModalAfterApplySuccess = true
        const loader = item(page, "modalProxyDisabled")
        loader.active = true
        tryCompare(loader.item, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(loader, "active", false)
        compare(AppController.fakeCallCount("startProxy"), 0)
        compare(GamePageController.fakeCallCount("applyRoutes"), 0)
        verify(!ShellTutorial.pendingFtueCompletionModalAfterApplySuccess)
        verify(!ShellWindow.overlay)
    }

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
            verify(SysMonController.enabled)
            compare(FpsBoostController.fakeCallCount("restartComputer"), data.restart ? 1 : 0)
            verify(!loader.active)
            verify(!ShellWindow.overlay)
        }
        compare(GamePageController.overlayEnabled, data.overlay)
        compare(overlaySwitch.checked, !data.unavailable && !data.countersOff)
        if (data.message)
            shows("overlay-enabled", "Overlay enabled!")
        else
            showsNothing("overlay-enabled")

        mouseClick(overlaySwitch)
        compare(TrackManager.fakeArgs("track")[1], { is_enabled: data.unavailable || data.countersOff ? "true" : "false" })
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

    function test_theDisableButton_data() {
        return [
            { tag: "no live connections", live: false, disabled: true },
            { tag: "live connections, turned off", live: true, answer: "right", disabled: true },
            { tag: "live connections, kept", live: true, answer: "left", disabled: false },
            { tag: "server unavailable", live: false, unavailable: true, disabled: false },
        ]
    }

    Component {
        id: dialogHostComponent
        ModalDialogHost {}
    }

    function test_theDisableButton(data) {
        GamePageController.fakeSet("appEnabled", true)
        GamePageController.fakeSet("serverUnavailable", !!data.unavailable)
        mainStub.answers = { isAppActive: data.live }
        ShellWindow.modalDialogHost = createTemporaryObject(dialogHostComponent, mainStub)
        const page = makePage({ gameName: "Valorant" })
        verify(page.showDisableButton)
        mouseClick(item(page, "backgroundDisableRectangle"))
        if (data.live) {
            // Nothing is switched off before the warning is answered.
            const warning = ShellWindow.modalDialogHost.modalDisconnectionWarningDialog
            tryVerify(() => warning.item !== null && warning.item.opened)
            compare(warning.item.appName, "Valorant")
            compare(GamePageController.fakeCallCount("toggleApp"), 0)
            mouseClick(warning.item.footerRectangle[data.answer + "Button"])
            tryVerify(() => !warning.active)
        }
        compare(GamePageController.fakeCallCount("toggleApp"), data.disabled ? 1 : 0)
        compare(page.showDisableButton, !data.disabled)
        if (data.disabled)
            shows("routes-disabled", "Routes disabled successfully.")
        else
            showsNothing("routes-disabled")
        // Once disabled, the button stays away on this page.
        if (data.disabled) {
            GamePageController.fakeSet("appEnabled", false)
            GamePageController.fakeSet("appEnabled", true)
            verify(!page.showDisableButton)
        }
    }

    function test_resetAsksThenResetsEverything() {
        GamePageController.fakeSet("appEnabled", true)
        GamePageController.fakeSet("supportsOverlay", true)
        GamePageController.overlayEnabled = true
        GamePageController.continentSet = true
        ShellSession.resetRouteSettings = true
        const page = makePage({ communityServerId: 7 })
        mouseClick(item(page, "buttonResetConfigs"))
        const dialog = item(page, "modalConfirmation")
        tryCompare(dialog, "opened", true)
        compare(GamePageController.fakeCallCount("resetSettings"), 0)
        dialog.rightButtonClicked()

        compare(GamePageController.fakeCallCount("resetSettings"), 1)
        compare(GamePageController.fakeArgs("toggleApp"), [false])
        verify(!GamePageController.continentSet)
        verify(!ShellSession.resetRouteSettings)
        verify(!page.showDisableButton)
        verify(!GamePageController.overlayEnabled)
        verify(!item(page, "overlayToggleSwitch").checked)
        compare(item(page, "advancedSettingsStub").resets, 1)
        shows("gamepage-settings-reset", "Settings reset sucessfully.")
        compare(TrackManager.fakeArgs("trackApp")[0], TrackReasons.OPTIMIZATION_RESET_CONFIG_CLICKED)
        // The reload after the reset does not select the community server again.
        GamePageController.fsInfoLoaded()
        compare(GamePageController.communityServerId, 0)
        verify(!page.preventCsPreselection)
    }

    function test_theCommunityServerIsPreselectedOnce_data() {
        return [
            { tag: "another server", current: 0, pending: true },
            { tag: "the same server", current: 7, pending: false },
        ]
    }

    function test_theCommunityServerIsPreselectedOnce(data) {
        GamePageController.communityServerId = data.current
        const page = makePage({ communityServerId: 7 })
        GamePageController.fsInfoLoaded()
        compare(GamePageController.communityServerId, 7)
        compare(ShellSession.resetRouteSettings, data.pending)
        ShellSession.resetRouteSettings = false
        GamePageController.communityServerId = 3
        GamePageController.fsInfoLoaded()
        compare(GamePageController.communityServerId, 3)
        verify(!ShellSession.resetRouteSettings)
    }

    function test_reoptimisingReportsOnlyItsOwnSuccess() {
        GamePageController.fakeSet("diagramVisible", true)
        const page = makePage()
        NetworkMapController.networkMapCompleted(true)
        showsNothing("routes-optimized")

        mouseClick(item(page, "optimizeroutesButton"))
        const dialog = item(page, "dialogOptimize")
        tryCompare(dialog, "opened", true)
        verify(ShellWindow.overlay)
        dialog.rightButtonClicked()
        verify(page.isOptimizeRoutesNetworkMap)
        compare(GamePageController.fakeCallCount("optimizeRoutes"), 1)
        tryCompare(dialog, "opened", false)
        verify(!ShellWindow.overlay)

        NetworkMapController.networkMapCompleted(false)
        verify(!page.isOptimizeRoutesNetworkMap)
        showsNothing("routes-optimized")
        page.isOptimizeRoutesNetworkMap = true
        NetworkMapController.networkMapCompleted(true)
        shows("routes-optimized", "Successfully optimized routes.")
    }

    function test_advancedSettingsOpenAndCloseInTurn() {
        const page = makePage()
        const button = item(page, "advancedConfigurationsButton")
        const popup = item(page, "advancedSettingsStub")
        mouseClick(button)
        verify(popup.opened)
        compare(popup.x, button.width - popup.width)
        compare(popup.y, button.height + 5)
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

    function test_theRouteButtonOpensTheRegionSelection_data() {
        return [
            { tag: "outside the tour", tutorial: false, events: [] },
            { tag: "during the tour", tutorial: true, events: ["routeSelectionClicked"] },
        ]
    }

    function test_theRouteButtonOpensTheRegionSelection(data) {
        ShellTutorial.isTutorialRunning = data.tutorial
        const page = makePage()
        const events = []
        page.ftueEvent.connect(event => events.push(event.type))
        mouseClick(item(page, "step2"))
        compare(events, data.events)
        compare(mainStub.callsTo("navigate")[0].args, ["views/GamePage/RegionSelection.qml", "RegionSelection", {
            appId: 150, gameName: "Mythic Quest",
            gameIcon: "qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png", category: "Shooter" }])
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
