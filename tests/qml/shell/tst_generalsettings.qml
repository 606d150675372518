import QtQuick
import QtTest
import Brevano.LayeringSystem
import brevano
import "../stubs"

// The general settings page over the fake controllers: its switch rows (what they show, the
// asynchronous write, the analytics and signal after loading and never while loading), the
// language and window-size boxes with their confirmations, the request to scroll to the bottom and
// the "New" badge cleared on leaving.
TestCase {
    id: testCase
    name: "GeneralSettings"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    MainStub { id: mainStub }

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
    Component {
        id: rowComponent
        Brevano_ConfigLine {
            width: 500
            height: 44
            isToggle: true
            checkPermission: true
        }
    }
    SignalSpy { id: settingSpy; signalName: "settingChanged" }

    function init() {
        tryCompare(findChild(snackbarLayer, "snackbarManager"), "registered", true)
        mainStub.reset()
        mainStub.resizeAspectRatio = 1
        for (const fake of [GeneralSettingsController, AppController, TrackManager, SysMonController])
            fake.fakeReset()
        for (const [key, value] of [["startAutomatically", true], ["minimizeBrevano", true],
                                    ["displayNotification", false], ["serverUnavailableAlerts", true]])
            GeneralSettingsController.fakeSet(key, value)
        GeneralSettingsController.fakeSet("packetRedirectionMethod", "auto")
        GeneralSettingsController.fakeSet("accuracyInRoute", "medium")
        GeneralSettingsController.fakeSet("upperProtocolForRoutes", "auto")
        GeneralSettingsController.fakeSet("lowerProtocolForRoutes", "auto")
        AppController.fakeSet("applicationLanguage", "en_US")
        AppController.fakeSet("applicationWindowSize", 0)
        settingSpy.clear()
    }

    function cleanup() {
        const manager = findChild(snackbarLayer, "snackbarManager")
        tryVerify(() => {
            const children = manager.children
            for (let i = 0; i < children.length; ++i)
                if (children[i].objectName === "snackbarStyle" && !children[i].closing)
                    Snackbar.close(children[i].entry.name)
            return manager.children.length === 0
        }, 10000)
    }

    function snackbarTitles(name) {
        const titles = []
        const children = findChild(snackbarLayer, "snackbarManager").children
        for (let i = 0; i < children.length; ++i) {
            const style = children[i]
            if (style.objectName === "snackbarStyle" && !style.closing && style.entry && style.entry.name === name)
                titles.push(findChild(style, "snackbarTitle").text)
        }
        return titles
    }
    // A notice appears a turn of the event loop after it was asked for.
    function settle() {
        for (let turn = 0; turn < 3; ++turn)
            wait(0)
    }

    function findIn(obj, name, depth) {
        if (!obj || depth > 60)
            return null
        if (obj.objectName === name)
            return obj
        for (const list of [obj.data, obj.contentData, obj.children]) {
            if (!list)
                continue
            for (let i = 0; i < list.length; ++i) {
                const found = findIn(list[i], name, depth + 1)
                if (found)
                    return found
            }
        }
        for (const single of [obj.contentItem, obj.background]) {
            const found = single ? findIn(single, name, depth + 1) : null
            if (found)
                return found
        }
        return null
    }
    function item(parentItem, name) {
        const found = findIn(parentItem, name, 0)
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
    function makeRow(properties) {
        const row = createTemporaryObject(rowComponent, testCase, properties)
        verify(row !== null)
        settingSpy.target = row
        settle()
        return row
    }
    function tracked(event) {
        return TrackManager.fakeCalls.filter(call => call.method === "track" && call.args[0] === event)
    }

    // Each row shows its controller property, and loading the page reports none of the rows; only
    // the analysis protocol and IP version are written back and reported, once each.
    function test_rowsShowTheControllerAndLoadingIsSilent() {
        GeneralSettingsController.fakeSet("allowDualRoutes", true)
        const page = makePage()
        for (const [row, value] of [["startAutomaticallyRow", true], ["minimizeBrevanoRow", true],
                                    ["displayNotificationRow", false], ["serverUnavailableAlertsRow", true],
                                    ["realTimeOptimizationRow", false], ["allowDualRoutesRow", true]])
            compare(rowSwitch(page, row).checked, value, row)
        compare(TrackManager.fakeCallCount("track"), 2)
        compare(tracked(TrackReasons.SETTINGS_PROTOCOL_CONFIG).map(call => call.args[1]),
                [{ analysis_method_defined: "Automatic" }])
        compare(tracked(TrackReasons.SETTINGS_IP_VERSION_CONFIG).map(call => call.args[1]),
                [{ ip_protocol_defined: "Automatic" }])
        compare(GeneralSettingsController.upperProtocolForRoutes, "auto")
        compare(item(page, "accuracyComboBox").currentIndex, 1)
        settle()
        compare(snackbarTitles("optimization-accuracy-changed").length, 0)
        verify(item(item(page, "realTimeOptimizationRow"), "betaBadge").active)
        verify(item(item(page, "serverUnavailableAlertsRow"), "recommendedBadge").active)
        verify(!item(item(page, "displayNotificationRow"), "recommendedBadge").active)
        verify(!item(item(page, "displayNotificationRow"), "betaBadge").active)
    }

    // A click asks the controller for the opposite value; once written, the switch follows and the
    // change is reported with the row's event, as is a change made elsewhere.
    function test_rowReportsEachChangeAfterLoading_data() {
        return [
            { tag: "startAutomatically", key: "startAutomatically", event: TrackReasons.SETTINGS_AUTO_STARTUP_CONFIG },
            { tag: "minimizeBrevano", key: "minimizeBrevano", event: TrackReasons.SETTINGS_MINIMIZE_TO_TRAY_CONFIG },
            { tag: "displayNotification", key: "displayNotification", event: TrackReasons.SETTINGS_ALERT_CONNECTION_CONFIG },
            { tag: "serverUnavailableAlerts", key: "serverUnavailableAlerts", event: TrackReasons.SETTINGS_ALERT_SERVER_CONFIG },
            { tag: "realTimeOptimization", key: "realTimeOptimization", event: TrackReasons.SETTINGS_REALTIME_OPTIMIZATION_CONFIG },
            { tag: "smartOptimization", key: "smartOptimization", event: TrackReasons.SETTINGS_SMART_OPTIMIZATION_CONFIG },
            { tag: "allowDualRoutes", key: "allowDualRoutes", event: TrackReasons.SETTINGS_DUAL_ROUTES_CONFIG },
            { tag: "hotkeyToStop", key: "hotkeyToStop", event: TrackReasons.SETTINGS_RESTART_SHORTCUT_CONFIG }
        ]
    }
    function test_rowReportsEachChangeAfterLoading(data) {
        GeneralSettingsController.fakeSet(data.key, false)
        const row = makeRow({ key: data.key, title: "A setting" })
        const toggle = item(row, "configLineSwitch")
        compare(toggle.checked, false)
        compare(settingSpy.count, 0)
        mouseClick(toggle)
        compare(GeneralSettingsController.fakeCallCount("asyncSetProperty"), 1)
        compare(GeneralSettingsController.fakeArgs("asyncSetProperty").slice(0, 2), [data.key, true])
        compare(toggle.checked, false, "the switch waits for the controller")
        GeneralSettingsController.fakeFinishWrites()
        tryCompare(toggle, "checked", true)
        compare(tracked(data.event).length, 1)
        compare(tracked(data.event)[0].args[1], { is_enabled: "on" })
        compare(settingSpy.count, 1)
        compare(settingSpy.signalArguments[0], [data.key, true])
        GeneralSettingsController.fakeSet(data.key, false)
        compare(tracked(data.event).length, 2)
        compare(tracked(data.event)[1].args[1], { is_enabled: "off" })
        compare(settingSpy.signalArguments[1], [data.key, false])
    }

    // A key without an event still signals; one the controller lacks shows off; without
    // permission the switch is off and disabled whatever is stored.
    function test_rowEdges() {
        let row = makeRow({ key: "notAnEventKey" })
        compare(item(row, "configLineSwitch").checked, false)
        GeneralSettingsController.fakeSet("minimizeBrevano", true)
        row = makeRow({ key: "minimizeBrevano", checkPermission: false })
        const toggle = item(row, "configLineSwitch")
        compare(toggle.checked, false)
        compare(toggle.enabled, false)
        compare(toggle.isChecked, false)
    }

    // The title takes only the room the switch, the help icon and the badges leave, and wraps.
    function test_rowTitleWidth() {
        const long = "A very long title that surely needs more room than this row can give it at all"
        const plain = makeRow({ title: long, key: "minimizeBrevano" })
        const title = item(plain, "configLineTitle")
        const help = item(plain, "configLineHelp")
        const toggle = item(plain, "configLineSwitch")
        fuzzyCompare(title.width, 500 - toggle.width - help.width - 8 - 32, 0.5)
        verify(title.lineCount > 1)
        const badged = makeRow({ title: long, key: "minimizeBrevano", betaFeature: true, recommended: true })
        fuzzyCompare(item(badged, "configLineTitle").width, title.width - 76 - 136, 0.5)
        const short = makeRow({ title: "Short", key: "minimizeBrevano" })
        verify(item(short, "configLineTitle").width < 100)
    }

    function test_languageChangesOnlyOnANewPick() {
        const page = makePage()
        const box = item(page, "languageComboBox")
        compare(box.selectedId, "en_US")
        box.activated(0)
        settle()
        compare(AppController.applicationLanguage, "en_US")
        compare(snackbarTitles("settings-language-changed").length, 0)
        box.activated(1)
        compare(AppController.applicationLanguage, "pt_BR")
        tryVerify(() => snackbarTitles("settings-language-changed").length === 1, 5000)
        compare(snackbarTitles("settings-language-changed"), ["Language changed"])
    }

    // Also the size already shown is applied, stored, confirmed and reported.
    function test_windowSizePick_data() {
        return [
            { tag: "max again", stored: 0, pick: 0, ratio: 1 },
            { tag: "min", stored: 0, pick: 1, ratio: 0.75 },
            { tag: "max", stored: 1, pick: 0, ratio: 1 }
        ]
    }
    function test_windowSizePick(data) {
        AppController.fakeSet("applicationWindowSize", data.stored)
        mainStub.resizeAspectRatio = data.stored === 0 ? 1 : 0.75
        const page = makePage()
        const box = item(page, "windowSizeComboBox")
        compare(box.currentIndex, data.stored)
        box.activated(data.pick)
        compare(mainStub.resizeAspectRatio, data.ratio)
        compare(AppController.applicationWindowSize, data.pick)
        compare(mainStub.callsTo("sendScreenResolutionEvent").length, 1)
        compare(mainStub.callsTo("sendScreenResolutionEvent")[0].args, [TrackReasons.SETTINGS_RESOLUTION_CONFIG])
        tryVerify(() => snackbarTitles("settings-window-size-changed").length === 1, 5000)
        compare(snackbarTitles("settings-window-size-changed"), ["Window Size changed"])
    }

    function test_scrollRequestReachesTheBottom() {
        holder.height = 400
        const page = makePage({ scrollToPacketsRedirection: true })
        const flick = page.flickable
        compare(flick.contentY, 0)
        verify(flick.contentHeight > flick.height)
        tryCompare(flick, "contentY", flick.contentHeight - flick.height, 5000)
        holder.height = 800
    }

    function test_noScrollWithoutARequest() {
        holder.height = 400
        const page = makePage()
        verify(!item(page, "scrollTimer").running)
        holder.height = 800
    }

    // Leaving the page clears the badge, also when nothing was changed.
    function test_leavingClearsTheNewBadge() {
        GeneralSettingsController.fakeSet("newFeatureAvailable", true)
        const page = makePage()
        compare(page.newFeature, true)
        page.destroy()
        tryCompare(GeneralSettingsController, "newFeatureAvailable", false, 5000)
    }

    // A choice writes the id and reports the displayed label; only the accuracy is confirmed, and
    // choosing the accuracy already held does nothing.
    function test_optimizationChoices_data() {
        return [
            { tag: "accuracy low", box: "accuracyComboBox", pick: 0, property: "accuracyInRoute", value: "low",
              event: TrackReasons.SETTINGS_OPTIMIZATION_ACCURACY_CONFIG, properties: { accuracy_level: "Low" },
              notice: "Optimization accuracy level set as low" },
            { tag: "accuracy unchanged", box: "accuracyComboBox", pick: 1, property: "accuracyInRoute", value: "medium",
              event: TrackReasons.SETTINGS_OPTIMIZATION_ACCURACY_CONFIG, properties: null, notice: null },
            { tag: "protocol", box: "protocolComboBox", pick: 4, property: "upperProtocolForRoutes", value: "tcp_udp",
              event: TrackReasons.SETTINGS_PROTOCOL_CONFIG, properties: { analysis_method_defined: "UDP/TCP" }, notice: null },
            { tag: "ip version", box: "ipVersionComboBox", pick: 2, property: "lowerProtocolForRoutes",
              value: "ipv4_and_ipv6", event: TrackReasons.SETTINGS_IP_VERSION_CONFIG,
              properties: { ip_protocol_defined: "IPv4/IPv6" }, notice: null }
        ]
    }
    function test_optimizationChoices(data) {
        const page = makePage()
        TrackManager.fakeReset()
        const box = item(page, data.box)
        box.currentIndex = data.pick
        box.activated(data.pick)
        compare(GeneralSettingsController[data.property], data.value)
        const events = tracked(data.event).map(call => call.args[1])
        compare(events, data.properties ? [data.properties] : [])
        settle()
        compare(snackbarTitles("optimization-accuracy-changed"), data.notice ? [data.notice] : [])
    }

    // Dual routes confirm each way; the other switches of the card confirm nothing.
    function test_dualRoutesConfirmation() {
        GeneralSettingsController.fakeSet("allowDualRoutes", true)
        const page = makePage()
        GeneralSettingsController.fakeSet("allowDualRoutes", false)
        tryVerify(() => snackbarTitles("dual-routes-toggled").length === 1, 5000)
        compare(snackbarTitles("dual-routes-toggled"), ["Use dual routes disabled!"])
        GeneralSettingsController.fakeSet("allowDualRoutes", true)
        tryVerify(() => snackbarTitles("dual-routes-toggled")[0] === "Use dual routes enabled!", 5000)
        GeneralSettingsController.fakeSet("realTimeOptimization", true)
        settle()
        compare(snackbarTitles("dual-routes-toggled").length, 1)
    }

    function test_hotkeyLabel_data() {
        return [
            { tag: "default", v: 0x6000051, label: "SHIFT+CTRL+Q" },
            { tag: "alt f5", v: Qt.AltModifier | Qt.Key_F5, label: "ALT+F5" },
            { tag: "f35", v: Qt.Key_F35, label: "F35" },
            { tag: "digit", v: Qt.Key_7, label: "7" },
            { tag: "keypad digit", v: Qt.KeypadModifier | Qt.Key_7, label: "7" },
            { tag: "all shown modifiers", v: Qt.MetaModifier | Qt.AltModifier | Qt.ControlModifier | Qt.ShiftModifier | Qt.Key_K,
              label: "SHIFT+CTRL+ALT+WIN+K" }
        ]
    }
    function test_hotkeyLabel(data) {
        GeneralSettingsController.fakeSet("hotkeyToStopAllConnections", data.v)
        const page = makePage()
        compare(item(page, "hotkeyTextField").text, data.label)
    }

    // The combination is taken as the main key is let go; modifiers alone and other keys above
    // the characters (but the function keys) are ignored.
    function test_hotkeyCapture_data() {
        return [
            { tag: "ctrl shift k", key: Qt.Key_K, modifiers: Qt.ControlModifier | Qt.ShiftModifier,
              stored: Qt.ControlModifier | Qt.ShiftModifier | Qt.Key_K, label: "SHIFT+CTRL+K" },
            { tag: "alt f12", key: Qt.Key_F12, modifiers: Qt.AltModifier, stored: Qt.AltModifier | Qt.Key_F12, label: "ALT+F12" },
            { tag: "plain k", key: Qt.Key_K, modifiers: Qt.NoModifier, stored: Qt.Key_K, label: "K" },
            { tag: "shift alone", key: Qt.Key_Shift, modifiers: Qt.ShiftModifier, stored: null },
            { tag: "escape", key: Qt.Key_Escape, modifiers: Qt.NoModifier, stored: null },
            { tag: "arrow", key: Qt.Key_Left, modifiers: Qt.ControlModifier, stored: null },
            { tag: "tab", key: Qt.Key_Tab, modifiers: Qt.NoModifier, stored: null }
        ]
    }
    function test_hotkeyCapture(data) {
        GeneralSettingsController.fakeSet("hotkeyToStop", true)
        GeneralSettingsController.fakeSet("hotkeyToStopAllConnections", 0x6000051)
        const page = makePage()
        const field = item(page, "hotkeyTextField")
        verify(field.enabled)
        field.forceActiveFocus()
        keyRelease(data.key, data.modifiers)
        if (data.stored === null) {
            compare(GeneralSettingsController.fakeCallCount("setHotkeyToStopAllConnections"), 0)
            compare(GeneralSettingsController.hotkeyToStopAllConnections, 0x6000051)
            return
        }
        compare(GeneralSettingsController.hotkeyToStopAllConnections, data.stored)
        compare(field.text, data.label)
        compare(TrackManager.fakeCallCount("track"), 2, "only the two written back at loading")
    }

    // With the shortcut off, the field is greyed and disabled.
    function test_hotkeyFieldFollowsTheSwitch() {
        GeneralSettingsController.fakeSet("hotkeyToStop", false)
        const page = makePage()
        const field = item(page, "hotkeyTextField")
        verify(!field.enabled)
        compare(field.color, Qt.color("#313741"))
        GeneralSettingsController.fakeSet("hotkeyToStop", true)
        verify(field.enabled)
        compare(field.color, Qt.color("#EBECED"))
    }

    // Switching on asks first; the answer decides, the window dims while asking, and neither
    // Escape nor a click outside answers.
    function test_applyShortcutDialog_data() {
        return [
            { tag: "cancel", apply: false },
            { tag: "apply", apply: true }
        ]
    }
    function test_applyShortcutDialog(data) {
        GeneralSettingsController.fakeSet("hotkeyToStop", false)
        const page = makePage()
        TrackManager.fakeReset()
        mouseClick(item(page, "hotkeyToggleSwitch"))
        const loader = item(page, "modalApplyHotkey")
        verify(loader.active)
        const dialog = loader.item
        tryCompare(dialog, "opened", true)
        compare(mainStub.overlay, true)
        verify(dialog.isLeftButtonFocused)
        keyClick(Qt.Key_Escape)
        mouseClick(testCase, 5, 5)
        settle()
        verify(dialog.opened, "only an answer closes it")
        GeneralSettingsController.fakeFinishWrites()
        if (data.apply)
            dialog.rightButtonClicked()
        else
            dialog.leftButtonClicked()
        tryCompare(loader, "active", false)
        compare(mainStub.overlay, false)
        compare(GeneralSettingsController.hotkeyToStop, data.apply)
        const events = tracked(TrackReasons.SETTINGS_RESTART_SHORTCUT_CONFIG).map(call => call.args[1])
        if (data.apply) {
            verify(events.some(e => e.is_enabled === "true"))
            tryVerify(() => snackbarTitles("shortcut-applied").length === 1, 5000)
        } else {
            verify(!events.some(e => e.is_enabled === "true"))
            settle()
            compare(snackbarTitles("shortcut-applied").length, 0)
        }
    }

    // Switching off needs no confirmation.
    function test_shortcutOffAtOnce() {
        GeneralSettingsController.fakeSet("hotkeyToStop", true)
        const page = makePage()
        mouseClick(item(page, "hotkeyToggleSwitch"))
        compare(GeneralSettingsController.hotkeyToStop, false)
        verify(!item(page, "modalApplyHotkey").active)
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
              events: [TrackReasons.SETTINGS_WFP_ROUTES_CONFIG], dialog: false }
        ]
    }
    function test_redirectionMethod(data) {
        GeneralSettingsController.fakeSet("packetRedirectionMethod", data.stored)
        GeneralSettingsController.fakeSet("ndisInstalled", data.installed)
        const page = makePage()
        TrackManager.fakeReset()
        const box = item(page, "packetsComboBox")
        box.currentIndex = data.pick
        box.activated(data.pick)
        compare(GeneralSettingsController.packetRedirectionMethod, data.written)
        compare(redirectionEvents(), data.events)
        compare(item(page, "modalNdisInstall").active, data.dialog)
        if (data.dialog) {
            compare(box.selectedId, data.stored, "the box shows the method in use again")
            tryCompare(item(page, "modalNdisInstall").item, "opened", true)
            compare(mainStub.overlay, true)
            item(page, "modalNdisInstall").item.leftButtonClicked()
            tryCompare(item(page, "modalNdisInstall"), "active", false)
            compare(mainStub.overlay, false)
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

    // A refused start warns and keeps the dialog; a started one is reported and shows its progress.
    function test_ndisInstallStart() {
        const page = makePage()
        TrackManager.fakeReset()
        const dialog = openNdisDialog(page)
        compare(dialog.buttonRightText, "Install NDIS")
        GeneralSettingsController.fakeAnswer("installNdisDriver", false)
        dialog.rightButtonClicked()
        tryVerify(() => snackbarTitles("ndis-error").length === 1, 5000)
        verify(dialog.opened)
        compare(redirectionEvents(), [])
        GeneralSettingsController.fakeAnswer("installNdisDriver", true)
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
        verify(mainStub.overlay)
        GeneralSettingsController.fakeEmit("ndisInstallFinished", [data.success])
        compare(item(page, "modalNdisInstall").active, false)
        compare(mainStub.overlay, false)
        compare(GeneralSettingsController.packetRedirectionMethod, "auto")
        if (data.success) {
            compare(redirectionEvents(), [TrackReasons.SETTINGS_NDIS_ROUTES_CONFIG])
            tryVerify(() => snackbarTitles("ndis-installed").length === 1, 5000)
            const toast = mainStub.callsTo("showToast")
            compare(toast.length, 1)
            compare(toast[0].args.slice(0, 6), ["Restart required", "info", 0, false, "Restart",
                                                "After restarting, the NDIS driver will be activated."])
            compare(toast[0].args[8], true)
            toast[0].args[7]()
            compare(FpsBoostController.fakeCallCount("restartComputer"), 1)
        } else {
            compare(redirectionEvents(), [])
            tryVerify(() => snackbarTitles("ndis-error").length === 1, 5000)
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
        compare(mainStub.overlay, true)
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
        compare(mainStub.overlay, false)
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
        tryVerify(() => snackbarTitles("settings-reset").length === 1, 5000)
        compare(snackbarTitles("settings-reset"), ["Settings reset!"])
        compare(snackbarTitles("optimization-accuracy-changed"), ["Optimization accuracy level set as high"])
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
        tryVerify(() => snackbarTitles("settings-reset").length === 1, 5000)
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
        compare(mainStub.overlay, false)
        compare(GeneralSettingsController.displayNotification, true)
        compare(TrackManager.fakeCallCount("track"), 0)
    }
}
