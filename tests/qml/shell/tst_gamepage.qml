import QtQuick
import QtTest
import brevano
import "../stubs"

// The game page's routes over the fakes: the state it derives, the back control, applying routes
// (with the proxy on, off, refused, and at the end of the guided tour), the proxy-disabled dialog,
// the disable button, the reset, the re-optimisation, the community-server preselection and the
// route button.
GamePageCase {
    id: testCase
    name: "GamePage"

    function test_derivedState_data() {
        return [
            { tag: "not optimised", tutorial: false, enabled: false, pending: false, canApply: true, text: "Europe",
              disable: false, moving: true, apply: true, button: false, label: "Europe" },
            { tag: "optimised", tutorial: false, enabled: true, pending: false, canApply: true, text: "Europe",
              disable: true, moving: false, apply: true, button: true, label: "Europe" },
            { tag: "optimised, change pending", tutorial: false, enabled: true, pending: true, canApply: false, text: "Asia",
              disable: false, moving: true, apply: false, button: true, label: "Asia" },
            { tag: "no route", tutorial: false, enabled: false, pending: false, canApply: false, text: "",
              disable: false, moving: true, apply: false, button: false, label: "Choose a region or server" },
            { tag: "tour", tutorial: true, enabled: false, pending: false, canApply: false, text: "Europe",
              disable: true, moving: false, apply: true, button: true, label: "Choose a region or server" },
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
        // The disable button stays while a change waits: the game still runs on its routes.
        compare(item(page, "backgroundDisableRectangle").visible, data.button)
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

    // Refused, "Apply routes" says why. A choice the store refused is gone from the page, which
    // shows again what the game keeps; any other stays pending.
    function test_aRefusedApplyClaimsNothingAndSaysWhy_data() {
        return [
            { tag: "nothing to apply", support: "Choose a region or server again and retry." },
            { tag: "no server of the choice reachable", unavailable: true,
              support: "No server of this choice can be reached at the moment. Choose another region or server, or try again later." },
            // No bridge answered the measurement: the refusal says what the game's notice told.
            { tag: "no bridge of the service answered", unavailable: true, serviceGoneApps: [150],
              support: "The Brevano service cannot be reached, so no route can be applied now. Try again once the service answers." },
            { tag: "the store refused", storeRefused: true,
              support: "Your choice could not be saved, so the game keeps its earlier routes. Please try again." },
        ]
    }

    function test_aRefusedApplyClaimsNothingAndSaysWhy(data) {
        GamePageController.fakeSet("enableApplyRoutes", true)
        GamePageController.fakeAnswer("applyRoutes", false)
        GamePageController.fakeSet("storeRefused", !!data.storeRefused)
        GamePageController.fakeSet("serverUnavailable", !!data.unavailable)
        AppController.fakeSet("serviceGoneApps", data.serviceGoneApps || [])
        GamePageController.continentSet = true
        ShellSession.resetRouteSettings = true
        const page = makePage()
        mouseClick(item(page, "step6"))

        compare(GamePageController.fakeCallCount("applyRoutes"), 1)
        compare(GamePageController.continentSet, !data.storeRefused)
        compare(ShellSession.resetRouteSettings, !data.storeRefused)
        compare(mainStub.callsTo("navigate").length, 0)
        showsNothing("gamepage-routes-applied")
        shows("gamepage-routes-not-applied", "Routes could not be applied.")
        compare(snackbarSupportText("gamepage-routes-not-applied"), data.support)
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

    function test_theDisableButton_data() {
        return [
            { tag: "no live connections", live: false, disabled: true },
            { tag: "live connections, turned off", live: true, answer: "right", disabled: true },
            { tag: "live connections, kept", live: true, answer: "left", disabled: false },
            // No route carries it: it goes directly, and can be switched off all the same.
            { tag: "no route carries it", live: false, unavailable: true, disabled: true },
            { tag: "the game stays on", live: false, refused: true, disabled: false, toggled: true },
        ]
    }

    Component {
        id: dialogHostComponent
        ModalDialogHost {}
    }

    function test_theDisableButton(data) {
        GamePageController.fakeSet("appEnabled", true)
        GamePageController.fakeSet("serverUnavailable", !!data.unavailable)
        if (data.refused)
            GamePageController.fakeAnswer("toggleApp", false)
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
        compare(GamePageController.fakeCallCount("toggleApp"), data.disabled || data.toggled ? 1 : 0)
        compare(page.showDisableButton, !data.disabled)
        if (data.disabled)
            shows("routes-disabled", "Routes disabled successfully.")
        else
            showsNothing("routes-disabled")
        if (data.refused)
            shows("routes-disable-error", "Something went wrong!")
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

    // Routes that would not stop make the reset's success a warning: the routes still run.
    function test_aResetWhoseRoutesWouldNotStopSaysSo() {
        GamePageController.fakeSet("appEnabled", true)
        GamePageController.fakeAnswer("toggleApp", false)
        const page = makePage()
        page.showDisableButton = true
        mouseClick(item(page, "buttonResetConfigs"))
        const dialog = item(page, "modalConfirmation")
        tryCompare(dialog, "opened", true)
        dialog.rightButtonClicked()
        compare(GamePageController.fakeCallCount("resetSettings"), 1)
        verify(GamePageController.appEnabled)
        shows("gamepage-settings-reset-routes-kept", "Routes not disabled")
        showsNothing("gamepage-settings-reset")
        verify(page.showDisableButton, "the routes can still be disabled")
    }

    // A reset the store refused leaves everything as it was, the routes running, and says so.
    function test_aResetTheStoreRefusesChangesNothing() {
        GamePageController.fakeSet("appEnabled", true)
        GamePageController.fakeAnswer("resetSettings", false)
        GamePageController.fakeSet("supportsOverlay", true)
        GamePageController.overlayEnabled = true
        GamePageController.continentSet = true
        ShellSession.resetRouteSettings = true
        const page = makePage()
        mouseClick(item(page, "buttonResetConfigs"))
        const dialog = item(page, "modalConfirmation")
        tryCompare(dialog, "opened", true)
        dialog.rightButtonClicked()

        compare(GamePageController.fakeCallCount("resetSettings"), 1)
        compare(GamePageController.fakeCallCount("toggleApp"), 0)
        verify(GamePageController.appEnabled)
        verify(GamePageController.overlayEnabled)
        verify(GamePageController.continentSet)
        verify(ShellSession.resetRouteSettings)
        compare(item(page, "advancedSettingsStub").resets, 0)
        shows("gamepage-settings-not-reset", "Settings not reset")
        showsNothing("gamepage-settings-reset")
        showsNothing("gamepage-settings-reset-routes-kept")
        compare(TrackManager.fakeCallCount("trackApp"), 0)
    }

    function test_aSettingTheStoreRefusedIsSaid() {
        makePage()
        GamePageController.settingNotStored()
        shows("gamepage-setting-not-stored", "Setting not saved")
        compare(snackbarSupportText("gamepage-setting-not-stored"),
                "The change could not be saved, so the game keeps its earlier setting. Please try again.")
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
        shows("routes-not-optimized", "Routes could not be optimized.")
        page.isOptimizeRoutesNetworkMap = true
        NetworkMapController.networkMapCompleted(true)
        shows("routes-optimized", "Successfully optimized routes.")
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
}
