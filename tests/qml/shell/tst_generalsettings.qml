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
    // Mirrored in a right-to-left language, as the main window is.
    Item {
        id: mirroringHolder
        width: 1200
        height: 800
        LayoutMirroring.enabled: Application.layoutDirection === Qt.RightToLeft
        LayoutMirroring.childrenInherit: true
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
        GeneralSettingsController.fakeSet("packetRedirectionMethod", "auto")
        GeneralSettingsController.fakeSet("accuracyInRoute", "medium")
        GeneralSettingsController.fakeSet("upperProtocolForRoutes", "auto")
        GeneralSettingsController.fakeSet("lowerProtocolForRoutes", "auto")
        AppController.fakeSet("applicationLanguage", "en_US")
        AppController.fakeSet("applicationWindowSize", 0)
        settingSpy.clear()
    }

    function cleanup() {
        snackbarCloser.closeAll()
        harness.useCatalogue("")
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
    // A language of the other direction lays the page's boxes out again; a box's face that followed
    // the box's height looped with the layout (Qt's warning fails the test).
    function test_aLanguageSwitchLaysTheBoxesOutWithoutALoop() {
        harness.useBundledTextFace()
        for (const language of ["ar_SA", "zh_CN", "vi_VN", ""]) {
            harness.useLanguage(language)
            const page = createTemporaryObject(pageComponent, holder)
            waitForRendering(page)
            compare(findChild(page, "accuracyComboBox").height, 44)
            page.destroy()
        }
    }

    // The languages switched while the page shows, each with its texts, on a page narrow enough
    // that some labels wrap: every row lays its label out again without a loop (a label as wide
    // as its own natural width looped, Qt's warning fails the test), its help icon right after
    // the label's text and clear of the control at the row's other end.
    function test_aLanguageSwitchOnTheShownPageLaysItsRowsOutWithoutALoop_data() {
        return [{ tag: "wide", width: 1200 }, { tag: "narrow", width: 700 }]
    }

    function test_aLanguageSwitchOnTheShownPageLaysItsRowsOutWithoutALoop(data) {
        harness.useBundledTextFace()
        mirroringHolder.width = data.width
        const page = createTemporaryObject(pageComponent, mirroringHolder)
        waitForRendering(page)
        const rows = [["hotkeyLabel", "hotkeyInfoIcon", "hotkeyTextField"],
                      ["redirectionLabel", "redirectionInfoIcon", "packetsComboBox"],
                      ["networkSettingsLabel", "networkSettingsInfoIcon", "rowResetNetworkButton"]]
        for (const language of ["ru_RU", "vi_VN", "ar_SA", "zh_CN", "pt_BR", "es_ES", "zh_TW", ""]) {
            verify(harness.useCatalogue(language), language)
            waitForRendering(page)
            const mirrored = language === "ar_SA"
            for (const [labelName, iconName, controlName] of rows) {
                const label = item(page, labelName)
                const icon = item(page, iconName)
                const control = item(page, controlName)
                const iconLeft = icon.mapToItem(page, 0, 0).x
                const iconRight = icon.mapToItem(page, icon.width, 0).x
                const labelLeft = label.mapToItem(page, 0, 0).x
                const labelRight = label.mapToItem(page, label.width, 0).x
                const controlLeft = control.mapToItem(page, 0, 0).x
                const controlRight = control.mapToItem(page, control.width, 0).x
                const where = language + " " + labelName
                const textWidth = Math.min(label.contentWidth, label.width)
                if (mirrored) {
                    fuzzyCompare(iconRight, labelRight - textWidth - 8, 1, where)
                    verify(iconLeft >= controlRight, where)
                } else {
                    fuzzyCompare(iconLeft, labelLeft + textWidth + 8, 1, where)
                    verify(iconRight <= controlLeft, where)
                }
            }
        }
    }

    // Every switch row's title is drawn beside its switch and before its help mark, in either
    // direction, on the window's page and on a page narrow enough that titles wrap: a title box
    // as wide as its room, in an item as wide as its longest line, laid its right-aligned lines
    // over the switch in Arabic.
    function test_switchRowTitlesStandBesideTheirSwitch_data() {
        return [
            { tag: "Arabic, the window's page", language: "ar_SA", width: 1000 },
            { tag: "Arabic, narrow", language: "ar_SA", width: 700, wraps: true },
            { tag: "Russian, narrow", language: "ru_RU", width: 700, wraps: true },
            { tag: "English, narrow", language: "", width: 600, wraps: true },
        ]
    }

    function test_switchRowTitlesStandBesideTheirSwitch(data) {
        harness.useBundledTextFace()
        verify(harness.useCatalogue(data.language), data.language)
        mirroringHolder.width = data.width
        const page = createTemporaryObject(pageComponent, mirroringHolder)
        waitForRendering(page)
        const mirrored = data.language === "ar_SA"
        compare(mirroringHolder.LayoutMirroring.enabled, mirrored)
        const span = thing => {
            const left = thing.mapToItem(page, 0, 0).x
            return { left: left, right: left + thing.width }
        }
        let wrapped = 0
        for (const name of ["startAutomaticallyRow", "minimizeBrevanoRow", "displayNotificationRow",
                            "serverUnavailableAlertsRow", "realTimeOptimizationRow", "smartOptimizationRow",
                            "allowDualRoutesRow"]) {
            const row = item(page, name)
            const title = item(row, "configLineTitle")
            const toggle = span(item(row, "configLineSwitch"))
            const help = span(item(row, "configLineHelp"))
            // Where the lines are drawn: as wide as the longest, at the side the box aligns them to.
            const box = span(title)
            const textWidth = Math.min(title.contentWidth, title.width)
            const left = title.effectiveHorizontalAlignment === Text.AlignRight ? box.right - textWidth : box.left
            const right = left + textWidth
            const where = name + ": title " + left + "-" + right + ", switch " + toggle.left + "-" + toggle.right
                          + ", help " + help.left + "-" + help.right
            if (mirrored)
                verify(right <= toggle.left + 1 && left >= help.right - 1, where)
            else
                verify(left >= toggle.right - 1 && right <= help.left + 1, where)
            if (title.lineCount > 1)
                ++wrapped
        }
        if (data.wraps)
            verify(wrapped > 0, "no title wraps on this page")
    }

    // Each box of the optimisation card shows every one of its entries whole in every language,
    // and its row's label stays clear of it (three boxes cut Russian's "Высокий" and
    // "Автоматически").
    function test_theOptimizationBoxesShowEveryEntryWhole() {
        harness.useBundledTextFace()
        const page = createTemporaryObject(pageComponent, mirroringHolder)
        for (const language of ["ru_RU", "vi_VN", "ar_SA", "zh_CN", "pt_BR", "es_ES", "zh_TW", ""]) {
            verify(harness.useCatalogue(language), language)
            waitForRendering(page)
            const mirrored = language === "ar_SA"
            for (const [boxName, labelName] of [["accuracyComboBox", "accuracyLabel"], ["protocolComboBox", "protocolLabel"],
                                                ["ipVersionComboBox", "ipVersionLabel"]]) {
                const box = item(page, boxName)
                const shown = item(box, "displayText")
                for (let index = 0; index < box.count; ++index) {
                    box.currentIndex = index
                    waitForItemPolished(shown)
                    verify(!shown.truncated, language + " " + boxName + " cuts \"" + shown.text + "\"")
                }
                const label = item(page, labelName)
                const labelLeft = label.mapToItem(page, 0, 0).x
                const boxLeft = box.mapToItem(page, 0, 0).x
                const where = language + " " + labelName + " at " + labelLeft + "+" + label.width + ", its box at "
                              + boxLeft + "+" + box.width
                if (mirrored)
                    verify(labelLeft >= boxLeft + box.width, where)
                else
                    verify(labelLeft + label.width <= boxLeft, where)
            }
        }
    }

    function test_rowsShowTheControllerAndLoadingIsSilent() {
        GeneralSettingsController.fakeSet("allowDualRoutes", true)
        const page = makePage()
        for (const [row, value] of [["startAutomaticallyRow", true], ["minimizeBrevanoRow", true],
                                    ["displayNotificationRow", false], ["serverUnavailableAlertsRow", true],
                                    ["realTimeOptimizationRow", false], ["allowDualRoutesRow", true]])
            compare(rowSwitch(page, row).checked, value, row)
        // Building the page tracks and writes nothing.
        compare(TrackManager.fakeCallCount("track"), 0)
        compare(GeneralSettingsController.upperProtocolForRoutes, "auto")
        compare(item(page, "protocolComboBox").currentIndex, 0)
        compare(item(page, "ipVersionComboBox").currentIndex, 0)
        compare(item(page, "accuracyComboBox").currentIndex, 1)
        settle()
        compare(snackbarTitles("optimization-accuracy-changed").length, 0)
        verify(item(item(page, "realTimeOptimizationRow"), "betaBadge").active)
        verify(item(item(page, "serverUnavailableAlertsRow"), "recommendedBadge").active)
        verify(!item(item(page, "displayNotificationRow"), "recommendedBadge").active)
        verify(!item(item(page, "displayNotificationRow"), "betaBadge").active)
        // Each badge has its fill around its word and sits right of the help icon, not over it.
        for (const [row, badgeName] of [["realTimeOptimizationRow", "betaBadge"],
                                        ["serverUnavailableAlertsRow", "recommendedBadge"]]) {
            const badge = item(item(page, row), badgeName)
            const help = item(item(page, row), "configLineHelp")
            verify(badge.item.width > 40 && badge.item.height === 22, row)
            verify(badge.mapToItem(page, 0, 0).x >= help.mapToItem(page, help.width, 0).x + 16, row)
        }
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
        compare(Array.from(settingSpy.signalArguments[0]), [data.key, true])
        GeneralSettingsController.fakeSet(data.key, false)
        compare(tracked(data.event).length, 2)
        compare(tracked(data.event)[1].args[1], { is_enabled: "off" })
        compare(Array.from(settingSpy.signalArguments[1]), [data.key, false])
    }

    // A change the store refuses leaves the switch as stored, reports nothing and is said by the
    // row's title. The autostart switch is the logon task's, which says its own failure.
    function test_aRowTheStoreRefusesSaysSo_data() {
        return ["minimizeBrevano", "displayNotification", "serverUnavailableAlerts", "realTimeOptimization",
                "smartOptimization", "allowDualRoutes", "hotkeyToStop"].map(key => ({ tag: key, key: key }))
    }
    function test_aRowTheStoreRefusesSaysSo(data) {
        GeneralSettingsController.fakeSet(data.key, false)
        const row = makeRow({ key: data.key, title: "A setting" })
        const toggle = item(row, "configLineSwitch")
        GeneralSettingsController.fakeRefuseWrites(data.key)
        mouseClick(toggle)
        GeneralSettingsController.fakeFinishWrites()
        tryVerify(() => snackbarTitles("settings-change-refused").length === 1, stepBound)
        compare(snackbarTitles("settings-change-refused"), ["Setting not changed"])
        compare(probe.snackbarTexts(snackbarLayer, "settings-change-refused"),
                ["“A setting” could not be saved, so it stays as it was. Please try again."])
        compare(toggle.checked, false)
        compare(TrackManager.fakeCallCount("track"), 0)
        compare(settingSpy.count, 0)
    }
    // Only the row of the refused setting speaks.
    function test_aRefusalOfAnotherSettingIsNotThisRowsToSay() {
        makeRow({ key: "minimizeBrevano", title: "A setting" })
        GeneralSettingsController.settingRefused("allowDualRoutes")
        settle()
        compare(snackbarTitles("settings-change-refused"), [])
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

    // The title takes the room the switch, the help mark and the badges leave, and wraps only
    // past it; the help mark follows the title's longest line, not the room it was given.
    function test_rowTitleWidth_data() {
        return [{ tag: "plain", badges: {} },
                { tag: "with both badges", badges: { betaFeature: true, recommended: true } }]
    }
    function test_rowTitleWidth(data) {
        const longTitle = "A very long title that surely needs more room than this row can give it at all"
        const row = makeRow(Object.assign({ title: longTitle, key: "minimizeBrevano" }, data.badges))
        const title = item(row, "configLineTitle")
        const help = item(row, "configLineHelp")
        const toggle = item(row, "configLineSwitch")
        waitForRendering(row)
        let badges = 0
        for (const name of ["betaBadge", "recommendedBadge"]) {
            const badge = item(row, name)
            if (badge.visible)
                badges += badge.width + 16
        }
        fuzzyCompare(title.width, 500 - toggle.width - help.width - 8 - badges, 1)
        verify(title.lineCount > 1)
        const helpX = help.mapToItem(row, 0, 0).x
        const titleEnd = title.mapToItem(row, title.contentWidth, 0).x
        verify(helpX >= titleEnd && helpX <= titleEnd + 8 + 1, "the help mark at " + helpX + " after a title ending at " + titleEnd)
        verify(help.mapToItem(row, help.width, 0).x + badges <= 500 + 1, "the badges run past the row")
        // A title that fits keeps one line.
        const fits = makeRow(Object.assign({ title: "Launch on startup", key: "minimizeBrevano" }, data.badges))
        compare(item(fits, "configLineTitle").lineCount, 1)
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
        tryVerify(() => snackbarTitles("settings-language-changed").length === 1, stepBound)
        compare(snackbarTitles("settings-language-changed"), ["Language changed"])
    }

    // A switch that does not happen says so, and the box shows the language in force again.
    function test_aRefusedLanguageIsNoChange() {
        const page = makePage()
        const box = item(page, "languageComboBox")
        AppController.fakeRefuseWrites("applicationLanguage")
        box.activated(1)
        compare(AppController.applicationLanguage, "en_US")
        tryVerify(() => snackbarTitles("settings-language-error").length === 1, stepBound)
        compare(snackbarTitles("settings-language-changed").length, 0)
        compare(box.selectedId, "en_US")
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
        ShellWindow.resizeAspectRatio = data.stored === 0 ? 1 : 0.75
        const page = makePage()
        const box = item(page, "windowSizeComboBox")
        compare(box.currentIndex, data.stored)
        box.activated(data.pick)
        compare(ShellWindow.resizeAspectRatio, data.ratio)
        compare(AppController.applicationWindowSize, data.pick)
        compare(mainStub.callsTo("sendScreenResolutionEvent").length, 1)
        compare(mainStub.callsTo("sendScreenResolutionEvent")[0].args, [TrackReasons.SETTINGS_RESOLUTION_CONFIG])
        tryVerify(() => snackbarTitles("settings-window-size-changed").length === 1, stepBound)
        compare(snackbarTitles("settings-window-size-changed"), ["Window Size changed"])
    }

    // A size the store refuses: said, the window keeps its size and the box the stored one.
    function test_aRefusedWindowSizeIsNoChange() {
        AppController.fakeSet("applicationWindowSize", 0)
        ShellWindow.resizeAspectRatio = 1
        AppController.fakeRefuseWrites("applicationWindowSize")
        const page = makePage()
        const box = item(page, "windowSizeComboBox")
        box.currentIndex = 1
        box.activated(1)
        compare(AppController.applicationWindowSize, 0)
        compare(ShellWindow.resizeAspectRatio, 1)
        compare(box.currentIndex, 0)
        compare(mainStub.callsTo("sendScreenResolutionEvent").length, 0)
        tryVerify(() => snackbarTitles("settings-window-size-error").length === 1, stepBound)
        compare(snackbarTitles("settings-window-size-changed").length, 0)
    }

    function test_scrollRequestReachesTheBottom() {
        holder.height = 400
        const page = makePage({ scrollToPacketsRedirection: true })
        const flick = page.flickable
        compare(flick.contentY, 0)
        verify(flick.contentHeight > flick.height)
        tryCompare(flick, "contentY", flick.contentHeight - flick.height, stepBound)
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
        tryCompare(GeneralSettingsController, "newFeatureAvailable", false, stepBound)
    }

    // A choice writes the id and reports it (the same in every language); only the accuracy is
    // confirmed, and choosing the value already held does nothing.
    function test_optimizationChoices_data() {
        return [
            { tag: "accuracy low", box: "accuracyComboBox", pick: 0, property: "accuracyInRoute", value: "low",
              event: TrackReasons.SETTINGS_OPTIMIZATION_ACCURACY_CONFIG, properties: { accuracy_level: "low" },
              notice: "Optimization accuracy level set as low" },
            { tag: "accuracy unchanged", box: "accuracyComboBox", pick: 1, property: "accuracyInRoute", value: "medium",
              event: TrackReasons.SETTINGS_OPTIMIZATION_ACCURACY_CONFIG, properties: null, notice: null },
            { tag: "accuracy refused", box: "accuracyComboBox", pick: 2, property: "accuracyInRoute", value: "medium",
              refused: true, event: TrackReasons.SETTINGS_OPTIMIZATION_ACCURACY_CONFIG, properties: null,
              notice: null, warning: "Accuracy level not changed", shownIndex: 1 },
            { tag: "protocol", box: "protocolComboBox", pick: 4, property: "upperProtocolForRoutes", value: "tcp_udp",
              event: TrackReasons.SETTINGS_PROTOCOL_CONFIG, properties: { analysis_method_defined: "tcp_udp" }, notice: null },
            { tag: "protocol unchanged", box: "protocolComboBox", pick: 0, property: "upperProtocolForRoutes",
              value: "auto", event: TrackReasons.SETTINGS_PROTOCOL_CONFIG, properties: null, notice: null },
            { tag: "ip version", box: "ipVersionComboBox", pick: 2, property: "lowerProtocolForRoutes",
              value: "ipv4_and_ipv6", event: TrackReasons.SETTINGS_IP_VERSION_CONFIG,
              properties: { ip_protocol_defined: "ipv4_and_ipv6" }, notice: null },
            { tag: "protocol refused", box: "protocolComboBox", pick: 4, property: "upperProtocolForRoutes",
              value: "auto", refused: true, event: TrackReasons.SETTINGS_PROTOCOL_CONFIG, properties: null,
              notice: null, warningName: "route-protocol-error", warning: "Protocol not changed", shownIndex: 0 },
            { tag: "ip version refused", box: "ipVersionComboBox", pick: 1, property: "lowerProtocolForRoutes",
              value: "auto", refused: true, event: TrackReasons.SETTINGS_IP_VERSION_CONFIG, properties: null,
              notice: null, warningName: "ip-version-error", warning: "IP version not changed", shownIndex: 0 }
        ]
    }
    function test_optimizationChoices(data) {
        const page = makePage()
        TrackManager.fakeReset()
        if (data.refused)
            GeneralSettingsController.fakeRefuseWrites(data.property)
        const box = item(page, data.box)
        box.currentIndex = data.pick
        box.activated(data.pick)
        compare(GeneralSettingsController[data.property], data.value)
        const events = tracked(data.event).map(call => call.args[1])
        compare(events, data.properties ? [data.properties] : [])
        settle()
        compare(snackbarTitles("optimization-accuracy-changed"), data.notice ? [data.notice] : [])
        for (const name of ["optimization-accuracy-error", "route-protocol-error", "ip-version-error"]) {
            const said = data.warning && (data.warningName || "optimization-accuracy-error") === name
            compare(snackbarTitles(name), said ? [data.warning] : [], name)
        }
        if (data.shownIndex !== undefined) {
            compare(box.currentIndex, data.shownIndex, "the box shows the stored value")
            compare(box.displayText, box.model[data.shownIndex].label)
        }
    }

    // Dual routes confirm each way; the other switches of the card confirm nothing.
    function test_dualRoutesConfirmation() {
        GeneralSettingsController.fakeSet("allowDualRoutes", true)
        const page = makePage()
        GeneralSettingsController.fakeSet("allowDualRoutes", false)
        tryVerify(() => snackbarTitles("dual-routes-toggled").length === 1, stepBound)
        compare(snackbarTitles("dual-routes-toggled"), ["Use dual routes disabled!"])
        GeneralSettingsController.fakeSet("allowDualRoutes", true)
        tryVerify(() => snackbarTitles("dual-routes-toggled")[0] === "Use dual routes enabled!", stepBound)
        GeneralSettingsController.fakeSet("realTimeOptimization", true)
        settle()
        compare(snackbarTitles("dual-routes-toggled").length, 1)
    }
}
