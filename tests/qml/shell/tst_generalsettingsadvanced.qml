import QtQuick
import QtTest
import Brevano.LayeringSystem
import brevano
import "../stubs"

// The general settings page's advanced options over the fake controllers: hardware monitoring,
// the redirection method and the legacy driver's installation, the Windows network reset, and
// restoring the defaults (the restart shortcut: tst_generalsettingsshortcut).
TestCase {
    id: testCase
    name: "GeneralSettingsAdvanced"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    MainStub { id: mainStub }
    PageProbe { id: probe }

    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
    }

    Item {
        id: holder
        width: 1200
        height: 800
    }

    Component {
        id: pageComponent
        GeneralSettings { anchors.fill: parent }
    }

    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    function init() {
        tryCompare(findChild(snackbarLayer, "snackbarManager"), "registered", true)
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        for (const fake of [GeneralSettingsController, AppController, TrackManager, SysMonController])
            fake.fakeReset()
        for (const [key, value] of [["startAutomatically", true], ["minimizeBrevano", true],
                                    ["displayNotification", false], ["serverUnavailableAlerts", true]])
            GeneralSettingsController.fakeSet(key, value)
        GeneralSettingsController.fakeSet("hotkeyToStopAllConnections", 0x6000051)
        GeneralSettingsController.fakeSet("packetRedirectionMethod", "auto")
        GeneralSettingsController.fakeSet("accuracyInRoute", "medium")
        GeneralSettingsController.fakeSet("upperProtocolForRoutes", "auto")
        GeneralSettingsController.fakeSet("lowerProtocolForRoutes", "auto")
        AppController.fakeSet("applicationLanguage", "en_US")
        AppController.fakeSet("applicationWindowSize", 0)
    }

    function cleanup() {
        snackbarCloser.closeAll()
    }

    function snackbarTitles(name) {
        return probe.snackbarTitles(snackbarLayer, name)
    }
    // A notice appears a turn of the event loop after it was asked for.
    function settle() {
        for (let turn = 0; turn < 3; ++turn)
            wait(0)
    }
    function item(parentItem, name) {
        const found = probe.find(parentItem, name)
        verify(found !== null, name)
        return found
    }
    function rowSwitch(page, rowName) { return item(item(page, rowName), "configLineSwitch") }

    function makePage(properties) {
        const page = createTemporaryObject(pageComponent, holder, properties || {})
        verify(page !== null)
        waitForRendering(page)
        settle()
        return page
    }
    function tracked(event) {
        return TrackManager.fakeCalls.filter(call => call.method === "track" && call.args[0] === event)
    }

    function test_hardwareMonitoring() {
        SysMonController.fakeReset()
        SysMonController.fakeSet("enabled", false)
        const page = makePage()
        TrackManager.fakeReset()
        const toggle = item(page, "hardwareMonitoringSwitch")
        mouseClick(toggle)
        compare(SysMonController.enabled, true)
        compare(tracked(TrackReasons.SETTINGS_HARDWARE_MONITORING_CONFIG)[0].args[1], { is_enabled: "on" })
        mouseClick(toggle)
        compare(SysMonController.enabled, false)
        compare(tracked(TrackReasons.SETTINGS_HARDWARE_MONITORING_CONFIG)[1].args[1], { is_enabled: "off" })
        // Still following the monitor after the clicks.
        SysMonController.fakeSet("enabled", true)
        compare(toggle.checked, true)
        settle()
        compare(findChild(snackbarLayer, "snackbarManager").children.length, 0)
    }

    // A switch the store refused stays as stored, is said as a refusal, and is not reported.
    function test_aRefusedHardwareMonitoringIsSaid_data() {
        return [
            { tag: "on", stored: false },
            { tag: "off", stored: true },
        ]
    }
    function test_aRefusedHardwareMonitoringIsSaid(data) {
        SysMonController.fakeSet("enabled", data.stored)
        SysMonController.fakeRefuseWrites("enabled")
        const page = makePage()
        TrackManager.fakeReset()
        const toggle = item(page, "hardwareMonitoringSwitch")
        mouseClick(toggle)
        compare(SysMonController.enabled, data.stored)
        compare(toggle.checked, data.stored, "the switch shows what is stored")
        compare(tracked(TrackReasons.SETTINGS_HARDWARE_MONITORING_CONFIG).length, 0)
        settle()
        compare(snackbarTitles("settings-change-refused"), ["Setting not changed"])
        compare(probe.snackbarTexts(snackbarLayer, "settings-change-refused"),
                ["“Hardware data monitoring” could not be saved, so it stays as it was. Please try again."])
    }

    function redirectionEvents() {
        return TrackManager.fakeCalls.filter(call => call.method === "track").map(call => call.args[0])
    }

    // Picking a method: the one in use does nothing; the legacy driver while missing asks for its
    // installation and changes nothing; otherwise the method is written and reported, and only the
    // methods that may restart the proxy flash the restart cover.
    function test_redirectionMethod_data() {
        return [
            { tag: "same", stored: "auto", installed: false, pick: 0, written: "auto", events: [], dialog: false },
            { tag: "ndis missing", stored: "nfsdk", installed: false, pick: 1, written: "nfsdk", events: [], dialog: true },
            { tag: "ndis installed", stored: "auto", installed: true, pick: 1, written: "winpkf",
              events: [TrackReasons.SETTINGS_NDIS_ROUTES_CONFIG], dialog: false },
            { tag: "wfp", stored: "auto", installed: false, pick: 2, written: "nfsdk",
              events: [TrackReasons.SETTINGS_WFP_ROUTES_CONFIG], dialog: false },
            { tag: "auto", stored: "nfsdk", installed: false, pick: 0, written: "auto",
              events: [TrackReasons.SETTINGS_AUTO_ROUTES_CONFIG], dialog: false },
            { tag: "unknown stored", stored: "other", installed: false, pick: 2, written: "nfsdk",
              events: [TrackReasons.SETTINGS_WFP_ROUTES_CONFIG], dialog: false },
            { tag: "wfp refused", stored: "auto", installed: false, pick: 2, written: "auto", events: [],
              dialog: false, refused: true },
            { tag: "ndis refused", stored: "auto", installed: true, pick: 1, written: "auto", events: [],
              dialog: false, refused: true }
        ]
    }
    function test_redirectionMethod(data) {
        GeneralSettingsController.fakeSet("packetRedirectionMethod", data.stored)
        GeneralSettingsController.fakeSet("ndisInstalled", data.installed)
        const page = makePage()
        TrackManager.fakeReset()
        const box = item(page, "packetsComboBox")
        if (data.refused)
            GeneralSettingsController.fakeRefuseWrites("packetRedirectionMethod")
        box.currentIndex = data.pick
        box.activated(data.pick)
        compare(GeneralSettingsController.packetRedirectionMethod, data.written)
        compare(redirectionEvents(), data.events)
        compare(item(page, "modalNdisInstall").active, data.dialog)
        // A method the store refused is said, and the box shows the stored one.
        settle()
        compare(snackbarTitles("redirection-method-error"), data.refused ? ["Redirection method not changed"] : [])
        compare(box.displayText, box.model.find(e => e.id === data.written).label)
        if (data.dialog) {
            compare(box.selectedId, data.stored, "the box shows the method in use again")
            tryCompare(item(page, "modalNdisInstall").item, "opened", true)
            compare(ShellWindow.overlay, true)
            item(page, "modalNdisInstall").item.leftButtonClicked()
            tryCompare(item(page, "modalNdisInstall"), "active", false)
            compare(ShellWindow.overlay, false)
        }
    }

    function openNdisDialog(page) {
        GeneralSettingsController.fakeSet("ndisInstalled", false)
        const box = item(page, "packetsComboBox")
        box.currentIndex = 1
        box.activated(1)
        const dialog = item(page, "modalNdisInstall").item
        tryCompare(dialog, "opened", true)
        return dialog
    }

    // A start that fails warns and ends the dialog; a started one is reported and shows its progress.
    function test_ndisInstallStart() {
        const page = makePage()
        TrackManager.fakeReset()
        let dialog = openNdisDialog(page)
        compare(dialog.buttonRightText, "Install NDIS")
        GeneralSettingsController.fakeAnswer("installNdisDriver", false)
        dialog.rightButtonClicked()
        tryVerify(() => snackbarTitles("ndis-error").length === 1, stepBound)
        // No installer runs, so no result will end the dialog: it ends now, with the dimming.
        tryCompare(item(page, "modalNdisInstall"), "active", false)
        compare(ShellWindow.overlay, false)
        compare(redirectionEvents(), [])
        GeneralSettingsController.fakeAnswer("installNdisDriver", true)
        dialog = openNdisDialog(page)
        dialog.rightButtonClicked()
        compare(redirectionEvents(), [TrackReasons.SETTINGS_NDIS_INSTALL])
        GeneralSettingsController.fakeSet("ndisInstallInProgress", true)
        compare(dialog.buttonRightText, "Installing NDIS")
        verify(dialog.isRightButtonLoading)
    }

    // The result removes the dialog and the dimming; success is reported and offers the restart,
    // failure only warns. Neither changes the method.
    function test_ndisInstallFinished_data() {
        return [
            { tag: "success", success: true },
            { tag: "failure", success: false }
        ]
    }
    function test_ndisInstallFinished(data) {
        FpsBoostController.fakeReset()
        const page = makePage()
        TrackManager.fakeReset()
        openNdisDialog(page)
        verify(ShellWindow.overlay)
        GeneralSettingsController.fakeEmit("ndisInstallFinished", [data.success])
        compare(item(page, "modalNdisInstall").active, false)
        compare(ShellWindow.overlay, false)
        compare(GeneralSettingsController.packetRedirectionMethod, "auto")
        if (data.success) {
            compare(redirectionEvents(), [TrackReasons.SETTINGS_NDIS_ROUTES_CONFIG])
            tryVerify(() => snackbarTitles("ndis-installed").length === 1, stepBound)
            const toast = mainStub.callsTo("showToast")
            compare(toast.length, 1)
            compare(toast[0].args.slice(0, 6), ["Restart required", "info", 0, false, "Restart",
                                                "After restarting, the NDIS driver will be activated."])
            compare(toast[0].args[8], false, "a restart notice, not the no-internet one")
            toast[0].args[7]()
            compare(FpsBoostController.fakeCallCount("restartComputer"), 1)
        } else {
            compare(redirectionEvents(), [])
            tryVerify(() => snackbarTitles("ndis-error").length === 1, stepBound)
            compare(mainStub.callsTo("showToast").length, 0)
        }
    }

    // Opened asking for the installation while a restart is pending: the notice, then the dialog.
    function test_openedWithRequests() {
        GeneralSettingsController.fakeSet("ndisRequiresReboot", true)
        const page = makePage({ openNdisInstallModal: true })
        compare(mainStub.callsTo("showToast").length, 1)
        verify(item(page, "modalNdisInstall").active)
        tryCompare(item(page, "modalNdisInstall").item, "opened", true)
    }

    function openRestoreDialog(page) {
        mouseClick(item(page, "resetToDefautsButton"))
        const loader = item(page, "modalRestoreDefaultSettings")
        verify(loader.active)
        tryCompare(loader.item, "opened", true)
        compare(ShellWindow.overlay, true)
        return loader
    }

    // Everything at a non-default value: each switch row reports its own change, the accuracy its
    // notice before the reset's, the redirection method goes back to automatic; the language, the
    // window size and the key stay.
    function test_restoreDefaultsFromChangedSettings() {
        for (const [key, value] of [["startAutomatically", false], ["minimizeBrevano", false],
                                    ["realTimeOptimization", true], ["smartOptimization", false],
                                    ["allowDualRoutes", false], ["displayNotification", true],
                                    ["serverUnavailableAlerts", false], ["hotkeyToStop", true],
                                    ["accuracyInRoute", "low"], ["upperProtocolForRoutes", "tcp"],
                                    ["lowerProtocolForRoutes", "ipv4"], ["packetRedirectionMethod", "nfsdk"],
                                    ["hotkeyToStopAllConnections", 0x4000041]])
            GeneralSettingsController.fakeSet(key, value)
        SysMonController.fakeSet("enabled", true)
        AppController.fakeSet("applicationLanguage", "pt_BR")
        AppController.fakeSet("applicationWindowSize", 1)
        const page = makePage()
        TrackManager.fakeReset()
        const loader = openRestoreDialog(page)
        loader.item.rightButtonClicked()
        tryCompare(loader, "active", false)
        compare(ShellWindow.overlay, false)
        for (const [key, value] of [["startAutomatically", true], ["minimizeBrevano", true],
                                    ["realTimeOptimization", false], ["smartOptimization", true],
                                    ["allowDualRoutes", true], ["displayNotification", false],
                                    ["serverUnavailableAlerts", true], ["hotkeyToStop", false],
                                    ["accuracyInRoute", "high"], ["upperProtocolForRoutes", "auto"],
                                    ["lowerProtocolForRoutes", "auto"], ["packetRedirectionMethod", "auto"],
                                    ["hotkeyToStopAllConnections", 0x4000041]])
            compare(GeneralSettingsController[key], value, key)
        compare(SysMonController.enabled, false)
        compare(AppController.applicationLanguage, "pt_BR")
        compare(AppController.applicationWindowSize, 1)
        const events = TrackManager.fakeCalls.filter(call => call.method === "track").map(call => call.args[0])
        for (const event of [TrackReasons.SETTINGS_AUTO_STARTUP_CONFIG, TrackReasons.SETTINGS_ALERT_CONNECTION_CONFIG,
                             TrackReasons.SETTINGS_OPTIMIZATION_ACCURACY_CONFIG, TrackReasons.SETTINGS_PROTOCOL_CONFIG,
                             TrackReasons.SETTINGS_AUTO_ROUTES_CONFIG])
            verify(events.includes(event), event)
        compare(events[events.length - 1], TrackReasons.SETTINGS_DEFAULTS_RESET)
        verify(events.indexOf(TrackReasons.SETTINGS_OPTIMIZATION_ACCURACY_CONFIG) < events.indexOf(TrackReasons.SETTINGS_DEFAULTS_RESET))
        tryVerify(() => snackbarTitles("settings-reset").length === 1, stepBound)
        compare(snackbarTitles("settings-reset"), ["Settings reset!"])
    }

    // Already at the defaults: the settings are still written and the reset reported, but no row
    // and no box reports a change.
    function test_restoreDefaultsAtDefaults() {
        for (const [key, value] of [["realTimeOptimization", false], ["smartOptimization", true],
                                    ["allowDualRoutes", true], ["hotkeyToStop", false], ["accuracyInRoute", "high"]])
            GeneralSettingsController.fakeSet(key, value)
        const page = makePage()
        TrackManager.fakeReset()
        const loader = openRestoreDialog(page)
        loader.item.rightButtonClicked()
        tryCompare(loader, "active", false)
        const events = TrackManager.fakeCalls.filter(call => call.method === "track").map(call => call.args[0])
        compare(events, [TrackReasons.SETTINGS_DEFAULTS_RESET])
        tryVerify(() => snackbarTitles("settings-reset").length === 1, stepBound)
    }

    // A setting the store refuses: no "Settings reset!", a warning once the wait for the store
    // is over. The choice rows are reset through their boxes, the switches directly.
    function test_restoreDefaultsConfirmsOnlyWhatWasStored_data() {
        return [
            { tag: "a switch", property: "startAutomatically", changed: false },
            { tag: "the protocol", property: "upperProtocolForRoutes", changed: "tcp" },
            { tag: "the IP version", property: "lowerProtocolForRoutes", changed: "ipv4" }
        ]
    }
    function test_restoreDefaultsConfirmsOnlyWhatWasStored(data) {
        GeneralSettingsController.fakeSet(data.property, data.changed)
        GeneralSettingsController.fakeRefuseWrites(data.property)
        const page = makePage({ restoreConfirmMs: 30 })
        const loader = openRestoreDialog(page)
        loader.item.rightButtonClicked()
        tryCompare(loader, "active", false)
        compare(snackbarTitles("settings-reset").length, 0, "not before the outcome")
        tryVerify(() => snackbarTitles("settings-reset-error").length === 1, stepBound)
        compare(snackbarTitles("settings-reset").length, 0)
        compare(GeneralSettingsController[data.property], data.changed, "the refused row kept its value")
    }

    // Cancel or Escape change nothing and send nothing.
    function test_restoreDefaultsDeclined_data() {
        return [{ tag: "cancel", escape: false }, { tag: "escape", escape: true }]
    }
    function test_restoreDefaultsDeclined(data) {
        GeneralSettingsController.fakeSet("displayNotification", true)
        const page = makePage()
        TrackManager.fakeReset()
        const loader = openRestoreDialog(page)
        if (data.escape)
            keyClick(Qt.Key_Escape)
        else
            loader.item.leftButtonClicked()
        tryCompare(loader, "active", false)
        compare(ShellWindow.overlay, false)
        compare(GeneralSettingsController.displayNotification, true)
        compare(TrackManager.fakeCallCount("track"), 0)
    }

    function openResetDialog(page) {
        // The row is at the page's bottom, out of the view: the button is pressed directly.
        item(page, "rowResetNetworkButton").clicked()
        const loader = item(page, "modalResetNetworkSettings")
        verify(loader.active)
        tryCompare(loader.item, "opened", true)
        compare(ShellWindow.overlay, true)
        return loader
    }

    // Confirming notices the run, puts the routing settings back, starts the run and reports it;
    // the dialog stays, loading. Neither Escape nor a click outside answers; Cancel does nothing.
    function test_networkResetConfirmation() {
        GeneralSettingsController.fakeSet("accuracyInRoute", "low")
        GeneralSettingsController.fakeSet("packetRedirectionMethod", "nfsdk")
        const page = makePage()
        TrackManager.fakeReset()
        let loader = openResetDialog(page)
        // It names what it puts back besides the network.
        for (const part of ["route accuracy", "route protocols", "redirection method"])
            verify(loader.item.bodyText.indexOf(part) >= 0, part)
        keyClick(Qt.Key_Escape)
        mouseClick(testCase, 5, 5)
        settle()
        verify(loader.item.opened)
        loader.item.leftButtonClicked()
        tryCompare(loader, "active", false)
        compare(ShellWindow.overlay, false)
        compare(GeneralSettingsController.fakeCallCount("resetNetwork"), 0)
        compare(TrackManager.fakeCallCount("track"), 0)

        loader = openResetDialog(page)
        loader.item.rightButtonClicked()
        tryVerify(() => snackbarTitles("network-reset-in-progress").length === 1, stepBound)
        // Undefined runs each property's reset (the controller's default).
        for (const reset of ["resetAccuracyInRoute", "resetUpperProtocolForRoutes", "resetLowerProtocolForRoutes",
                             "resetPacketRedirectionMethod"])
            compare(GeneralSettingsController.fakeCallCount(reset), 1, reset)
        compare(GeneralSettingsController.fakeCallCount("resetNetwork"), 1)
        compare(tracked(TrackReasons.SETTINGS_NETWORK_RESET).length, 1)
        verify(page.isResetNetworkLoading)
        verify(loader.item.isRightButtonLoading)
        verify(item(page, "resetNetworkTimer").running)
        verify(loader.item.opened)
    }

    // The result removes the dialog and the dimming: success offers the restart, failure warns.
    function test_networkResetResult_data() {
        return [{ tag: "success", success: true }, { tag: "error", success: false }]
    }
    function test_networkResetResult(data) {
        FpsBoostController.fakeReset()
        const page = makePage()
        const loader = openResetDialog(page)
        loader.item.rightButtonClicked()
        GeneralSettingsController.networkResetProgress(0)
        if (data.success)
            GeneralSettingsController.networkResetSuccess()
        else
            GeneralSettingsController.networkResetError("command #4 failed")
        compare(loader.active, false)
        compare(ShellWindow.overlay, false)
        verify(!page.isResetNetworkLoading)
        verify(!item(page, "resetNetworkTimer").running)
        const toasts = mainStub.callsTo("showToast")
        if (data.success) {
            compare(toasts.length, 1)
            compare(toasts[0].args.slice(0, 6), ["Restart your PC to apply the changes", "info", 0, false, "Restart",
                                                 "After restarting, the reset of your Windows network settings will be fully applied."])
            compare(toasts[0].args[6], "\uf06a")
            toasts[0].args[7]()
            compare(FpsBoostController.fakeCallCount("restartComputer"), 1)
        } else {
            compare(toasts.length, 0)
            tryVerify(() => snackbarTitles("network-reset-error").length === 1, stepBound)
            compare(snackbarTitles("network-reset-error"), ["Something went wrong!"])
        }
    }

    // A long run: the timer hands the dialog over to a second notice; the result still comes.
    function test_networkResetLongRun() {
        const page = makePage()
        const loader = openResetDialog(page)
        loader.item.rightButtonClicked()
        item(page, "resetNetworkTimer").triggered()
        compare(loader.active, false)
        compare(ShellWindow.overlay, false)
        verify(page.isResetNetworkLoading)
        GeneralSettingsController.networkResetSuccess()
        verify(!page.isResetNetworkLoading)
        compare(mainStub.callsTo("showToast").length, 1)
    }

    // Cancel while running clears the loading state, the next progress sets it again, and the
    // result is still reported.
    function test_networkResetCancelledWhileRunning() {
        const page = makePage()
        const loader = openResetDialog(page)
        loader.item.rightButtonClicked()
        loader.item.leftButtonClicked()
        tryCompare(loader, "active", false)
        verify(!page.isResetNetworkLoading)
        verify(!item(page, "resetNetworkTimer").running)
        GeneralSettingsController.networkResetProgress(3)
        verify(page.isResetNetworkLoading)
        GeneralSettingsController.networkResetError("command #5 failed")
        verify(!page.isResetNetworkLoading)
        tryVerify(() => snackbarTitles("network-reset-error").length === 1, stepBound)
    }
}
