import QtQuick
import QtTest
import Brevano.LayeringSystem
import TrafficShaperModel
import brevano
import "../stubs"

// The traffic-shaper page over the controller's fake: which face it shows for the switch, the
// limits' history and the packet driver; what opening and leaving the page do to the process
// list; the switch-on panel's causes, button and settings link; the header's switch-off, smart
// mode and reset with its dialog; the bandwidth drawer (a stand-in) and what its hand-over does;
// the page's functions; and the bandwidth and connection-health cards.
TestCase {
    id: testCase
    name: "TrafficShaper"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    MainStub { id: mainStub }
    PageProbe { id: probe }
    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
    }

    Component {
        id: pageComponent
        Item {
            width: testCase.width
            height: testCase.height
            property alias page: page
            TrafficShaper {
                id: page
                bandwidthDrawerSource: Qt.resolvedUrl("standins/BandwidthDrawerStandIn.qml")
            }
        }
    }

    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    function init() {
        tryCompare(findChild(snackbarLayer, "snackbarManager"), "registered", true)
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        TrackManager.fakeReset()
        AppController.fakeReset()
        TrafficShaperController.fakeReset()
        TrafficShaperController.model.fakeReset()
    }

    function cleanup() {
        snackbarCloser.closeAll()
    }

    function makePage() {
        const holder = createTemporaryObject(pageComponent, testCase)
        verify(holder !== null)
        return holder
    }
    function find(holder, name) {
        const item = findChild(holder.page, name)
        verify(item !== null, name)
        return item
    }

    function test_face_data() {
        return [
            { tag: "off, no limits", enabled: false, limits: 0, driver: "nfsdk", content: false },
            { tag: "off, limits", enabled: false, limits: 1700000000, driver: "nfsdk", content: false },
            { tag: "on, no limits", enabled: true, limits: 0, driver: "nfsdk", content: false },
            { tag: "on, limits", enabled: true, limits: 1700000000, driver: "nfsdk", content: true },
            { tag: "on, limits, no driver reported", enabled: true, limits: 1700000000, driver: "", content: true },
            { tag: "on, limits, NDIS mode", enabled: true, limits: 1700000000, driver: "winpkf", content: false },
        ]
    }
    function test_face(data) {
        TrafficShaperController.enabled = data.enabled
        TrafficShaperController.fakeSet("limitsSetTimestamp", data.limits)
        AppController.fakeAnswer("getDivertDriver", data.driver)
        const holder = makePage()
        compare(find(holder, "contentLoader").active, data.content)
        compare(find(holder, "initialStateLoader").active, !data.content)
        compare(find(holder, "contentLoader").visible, data.content)
        compare(find(holder, "initialStateLoader").visible, !data.content)
    }

    // Limits stored before: switching on shows the content at once, and off again the panel.
    function test_switchingFollowsTheController() {
        TrafficShaperController.fakeSet("limitsSetTimestamp", 1700000000)
        const holder = makePage()
        verify(find(holder, "initialStateLoader").active)
        TrafficShaperController.enabled = true
        verify(find(holder, "contentLoader").active)
        verify(!find(holder, "initialStateLoader").active)
        TrafficShaperController.enabled = false
        verify(find(holder, "initialStateLoader").active)
    }

    // Limits set while the page is open (elsewhere) do not count: the history is the page's own.
    function test_limitsSetAfterOpeningDoNotShowTheContent() {
        const holder = makePage()
        TrafficShaperController.enabled = true
        TrafficShaperController.fakeSet("limitsSetTimestamp", 1700000000)
        verify(find(holder, "initialStateLoader").active)
        verify(!holder.page.hasSpeedtestHistory)
    }

    function test_openingResetsTheListAndLeavingStopsTheMonitor() {
        const model = TrafficShaperController.model
        model.viewMode = TrafficShaperModel.ModeMyPriorities
        model.sortRole = TrafficShaperModel.Name
        model.sortAscending = false
        model.search = "steam"
        TrafficShaperController.newFeatureAvailable = true
        const holder = makePage()
        compare(TrafficShaperController.fakeCallCount("startProcessMonitor"), 1)
        compare(TrafficShaperController.fakeCallCount("stopProcessMonitor"), 0)
        compare(model.viewMode, TrafficShaperModel.ModeRunningProcesses)
        compare(model.sortRole, TrafficShaperModel.Policy)
        compare(model.sortAscending, true)
        compare(model.search, "")
        verify(holder.page.newFeature)

        holder.destroy()
        tryCompare(TrafficShaperController, "newFeatureAvailable", false, stepBound)
        compare(TrafficShaperController.fakeCallCount("stopProcessMonitor"), 1)
        compare(TrafficShaperController.fakeCallCount("startProcessMonitor"), 1)
    }

    function test_panel_data() {
        return [
            { tag: "default", drweb: false, driver: "nfsdk", state: "default", buttonEnabled: true,
              title: "Click to turn on Traffic Shaper", cursor: Qt.ArrowCursor },
            { tag: "Dr.Web", drweb: true, driver: "nfsdk", state: "drweb", buttonEnabled: false,
              title: "Traffic Shaper is not compatible with the “Dr.Web” software.", cursor: Qt.ArrowCursor },
            { tag: "NDIS", drweb: false, driver: "winpkf", state: "ndis", buttonEnabled: false,
              title: "Traffic Shaper is not supported in NDIS mode", cursor: Qt.PointingHandCursor },
            // The Dr.Web cause wins whenever the controller reports it.
            { tag: "Dr.Web and NDIS", drweb: true, driver: "winpkf", state: "drweb", buttonEnabled: false,
              title: "Traffic Shaper is not compatible with the “Dr.Web” software.", cursor: Qt.PointingHandCursor },
        ]
    }
    function test_panel(data) {
        TrafficShaperController.fakeSet("hasDrWebConflict", data.drweb)
        AppController.fakeAnswer("getDivertDriver", data.driver)
        const holder = makePage()
        compare(find(holder, "initialStateColumn").actualState, data.state)
        compare(find(holder, "initialStateTitle").text, data.title)
        compare(find(holder, "trafficShaperPowerButton").enabled, data.buttonEnabled)
        compare(find(holder, "descriptionHover").cursorShape, data.cursor)
    }

    function test_powerButtonSwitchesOnAndTracks() {
        TrafficShaperController.fakeSet("limitsSetTimestamp", 1700000000)
        const holder = makePage()
        const button = find(holder, "trafficShaperPowerButton")
        mouseClick(button)
        compare(TrackManager.fakeArgs("track")[0], TrackReasons.TRAFFIC_SHAPER_TURN_ON_CLICKED)
        verify(TrafficShaperController.enabled)
        verify(find(holder, "contentLoader").active)
    }

    // A refused switch-on leaves the panel, the click already reported, and says so; with no
    // limits set yet it opens no measurement for a shaper that is off.
    function test_refusedSwitchOnKeepsThePanel_data() {
        return [{ tag: "limits set", limits: 1700000000 }, { tag: "no limits yet", limits: 0 }]
    }
    function test_refusedSwitchOnKeepsThePanel(data) {
        TrafficShaperController.fakeSet("limitsSetTimestamp", data.limits)
        const holder = makePage()
        TrafficShaperController.fakeRefuseWrites("enabled")
        mouseClick(find(holder, "trafficShaperPowerButton"))
        verify(!TrafficShaperController.enabled)
        compare(TrackManager.fakeCallCount("track"), 1)
        verify(find(holder, "initialStateLoader").active)
        tryVerify(() => snackbarTitles("traffic-shaper-not-enabled").length === 1, stepBound)
        compare(snackbarTitles("traffic-shaper-not-enabled"), ["Traffic Shaper not turned on"])
        verify(!find(holder, "bandwidthDrawer").active, "no measurement for a shaper that is off")
    }

    function test_disabledButtonDoesNothing() {
        AppController.fakeAnswer("getDivertDriver", "winpkf")
        const holder = makePage()
        mouseClick(find(holder, "trafficShaperPowerButton"))
        compare(TrackManager.fakeCallCount("track"), 0)
        verify(!TrafficShaperController.enabled)
    }

    function test_settingsLinkOpensPacketRedirection() {
        AppController.fakeAnswer("getDivertDriver", "winpkf")
        const holder = makePage()
        const description = find(holder, "initialStateDescription")
        description.linkActivated("elsewhere")
        compare(mainStub.callsTo("navigate").length, 0)
        description.linkActivated("settings")
        const calls = mainStub.callsTo("navigate")
        compare(calls.length, 1)
        compare(calls[0].args, ["views/GeneralSettings/GeneralSettings.qml", "GeneralSettings",
            { scrollToPacketsRedirection: true }, null])
    }

    // The working face: shaping on and limits set before the page opened.
    function makeWorkingPage() {
        TrafficShaperController.enabled = true
        TrafficShaperController.fakeSet("limitsSetTimestamp", 1700000000)
        const holder = makePage()
        verify(find(holder, "contentLoader").active)
        waitForRendering(holder.page)
        return holder
    }
    function part(holder, name) {
        const found = probe.find(holder.page, name)
        verify(found !== null, name)
        return found
    }
    function tracked() {
        return TrackManager.fakeCalls.filter(call => call.method === "track")
    }
    function snackbarTitles(name) {
        return probe.snackbarTitles(snackbarLayer, name)
    }
    function process(values) {
        return Object.assign({ id: "C:/Apps/app.exe", name: "App", processName: "app.exe" }, values)
    }

    // A switch-off the store refused: the page says the shaper comes back at the next start.
    function test_aSwitchOffForThisRunOnlyIsSaid() {
        makeWorkingPage()
        TrafficShaperController.offForThisRunOnly()
        tryVerify(() => snackbarTitles("traffic-shaper-off-this-run").length === 1, stepBound)
        compare(snackbarTitles("traffic-shaper-off-this-run"), ["Traffic shaper off for now"])
    }

    function test_headerShowsItsActionsOnlyOnTheWorkingFace() {
        const holder = makePage()
        for (const name of ["turnOffButton", "smartModeGroup", "buttonResetToDefault"])
            verify(!part(holder, name).visible, name)
        verify(part(holder, "trafficShaperHelp").visible)
        TrafficShaperController.enabled = true
        TrafficShaperController.fakeSet("limitsSetTimestamp", 1700000000)
        verify(!part(holder, "turnOffButton").visible, "the history is the page's own")
        holder.destroy()
        const working = makeWorkingPage()
        for (const name of ["trafficShaperHelp", "turnOffButton", "smartModeGroup", "exceptionsButton",
                            "buttonResetToDefault"])
            verify(part(working, name).visible, name)
    }

    // The help mark beside "Smart Mode" stands on the header's red banner: light as the switch's
    // label at rest, not the dark grey of the marks on the page's cards (it was nearly invisible).
    function test_theSmartModeHelpReadsOnTheBanner() {
        const working = makeWorkingPage()
        const mark = part(working, "smartModeHelp")
        const luminance = c => 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b
        verify(luminance(mark.color) > 0.6, "the mark at rest: " + mark.color)
    }

    // The programs' card keeps its row whole in every language down to the narrowest window: the
    // tabs, the search (which gives up room), the sort and the exceptions, none over the next; and
    // the page settles its layout in each (a layout loop's warning fails the test).
    function test_theProgramsRowFitsInEveryLanguage() {
        TrafficShaperController.enabled = true
        TrafficShaperController.fakeSet("limitsSetTimestamp", 1700000000)
        const holder = createTemporaryObject(pageComponent, testCase, { width: 893 })
        verify(holder !== null)
        const names = ["btnRunning", "btnPriorities", "textFieldSearchProcess", "sortButton", "exceptionsButton"]
        for (const language of ["", "ru_RU", "es_ES", "pt_BR", "vi_VN", "ar_SA", "zh_CN", "zh_TW"]) {
            verify(harness.useCatalogue(language), language)
            waitForRendering(holder.page)
            const row = part(holder, "tabRow")
            // In the row's order, whichever way the language reads.
            const spans = names.map(name => {
                const item = part(holder, name)
                const left = item.mapToItem(row, 0, 0).x
                return { name: name, left: left, right: left + item.width }
            }).sort((a, b) => a.left - b.left)
            verify(spans[0].left >= 0, language + " " + spans[0].name)
            for (let i = 1; i < spans.length; ++i)
                verify(spans[i].left >= spans[i - 1].right, language + ": " + spans[i - 1].name + " runs into " + spans[i].name)
            verify(spans[spans.length - 1].right <= row.width, language + " " + spans[spans.length - 1].name)
        }
        harness.useCatalogue("")
    }

    // The exceptions are a page of their own, under the shaper's.
    function test_theExceptionsButtonOpensTheirPage() {
        const holder = makeWorkingPage()
        mouseClick(part(holder, "exceptionsButton"))
        const calls = mainStub.callsTo("navigate")
        compare(calls.length, 1)
        compare(calls[0].args, ["views/TrafficShaper/TrafficShaperExceptionsPage.qml", "TrafficShaperExceptions", {}, false])
    }

    function test_turnOffSwitchesOffThenTracks() {
        const holder = makeWorkingPage()
        mouseClick(part(holder, "turnOffButton"))
        verify(!TrafficShaperController.enabled)
        const calls = tracked()
        compare(calls.length, 1)
        compare(calls[0].args[0], TrackReasons.TRAFFIC_SHAPER_TURN_OFF_CLICKED)
        verify(find(holder, "initialStateLoader").active)
        verify(!part(holder, "turnOffButton").visible)
    }

    function test_smartMode_data() {
        return [
            { tag: "on", before: false, after: true, name: "traffic-smart-mode-enabled", title: "Smart mode enabled!" },
            { tag: "off", before: true, after: false, name: "traffic-smart-mode-disabled", title: "Smart mode disabled!" },
        ]
    }
    function test_smartMode(data) {
        TrafficShaperController.throttleOnSlow = data.before
        const holder = makeWorkingPage()
        const toggle = part(holder, "smartModeToggle")
        compare(toggle.checked, data.before)
        mouseClick(toggle)
        compare(TrafficShaperController.throttleOnSlow, data.after)
        compare(toggle.checked, data.after)
        const calls = tracked()
        compare(calls.length, 1)
        compare(calls[0].args[0], TrackReasons.TRAFFIC_SHAPER_SMART_MODE_CONFIG)
        compare(calls[0].args[1], { is_enabled: String(data.after) })
        tryVerify(() => snackbarTitles(data.name).length === 1, stepBound)
        compare(snackbarTitles(data.name), [data.title])
        // The switch follows the controller afterwards too.
        TrafficShaperController.throttleOnSlow = data.before
        compare(toggle.checked, data.before)
    }

    // A controller that keeps its old state (its store refused the mode): no success is shown, the
    // refusal is said, and the switch shows the real state.
    function test_refusedSmartModeIsSaidAsARefusal() {
        const holder = makeWorkingPage()
        const toggle = part(holder, "smartModeToggle")
        const refuse = () => { if (TrafficShaperController.throttleOnSlow) TrafficShaperController.throttleOnSlow = false }
        TrafficShaperController.throttleOnSlowChanged.connect(refuse)
        mouseClick(toggle)
        TrafficShaperController.throttleOnSlowChanged.disconnect(refuse)
        verify(!TrafficShaperController.throttleOnSlow)
        verify(!toggle.checked)
        compare(tracked().length, 0, "a change that was not kept is not reported")
        tryVerify(() => snackbarTitles("traffic-smart-mode-error").length === 1, stepBound)
        compare(snackbarTitles("traffic-smart-mode-error"), ["Something went wrong!"])
        compare(snackbarTitles("traffic-smart-mode-enabled").length, 0)
    }

    function test_resetButtonFollowsTheRules() {
        TrafficShaperController.model.fakeSetRows([process({ policy: TrafficShaperModel.SecondaryPrio })])
        const holder = makeWorkingPage()
        const button = part(holder, "buttonResetToDefault")
        verify(button.visible)
        verify(!button.enabled)
        // Disabled, still legible on its own face over the header's art.
        compare(part(holder, "resetToDefaultText").color, Qt.color("#6B7280"))
        compare(part(holder, "rectangleresetToDefault").color, Theme.surfacePanel)
        mouseClick(button)
        compare(tracked().length, 0)
        verify(!part(holder, "resetDialog").opened)
        TrafficShaperController.model.fakeUpdateRow(0, { policy: TrafficShaperModel.Block })
        verify(button.enabled)
        compare(part(holder, "resetToDefaultText").color, Qt.color("#EBECED"))
    }

    // The reset is announced and counted only once the list did it.
    function test_resetDialog_data() {
        return [
            { tag: "cancel", confirm: false, refused: false, snackbar: "" },
            { tag: "yes, reset", confirm: true, refused: false, snackbar: "traffic-priorities-reset",
              title: "Priorities reset to default!" },
            { tag: "yes, refused", confirm: true, refused: true, snackbar: "traffic-priorities-reset-failed",
              title: "Priorities were not reset" },
            { tag: "yes, a program keeps its limits", confirm: true, refused: false, partly: true,
              snackbar: "traffic-priorities-reset-partly", title: "Priorities partly reset" },
        ]
    }
    function test_resetDialog(data) {
        TrafficShaperController.model.fakeSetRows([process({ policy: TrafficShaperModel.PrimaryPrio })])
        const journal = TrafficShaperController.model.fakeJournal
        if (data.refused)
            journal.fakeAnswer("resetRules", false)
        if (data.partly)
            journal.fakeAnswer("resetRules", TrafficShaperModel.ResetPartly)
        const holder = makeWorkingPage()
        const dialog = part(holder, "resetDialog")
        mouseClick(part(holder, "buttonResetToDefault"))
        tryCompare(dialog, "opened", true)
        verify(ShellWindow.overlay)
        compare(tracked().length, 0, "nothing is sent when the dialog opens")
        if (data.confirm)
            dialog.rightButtonClicked()
        else
            dialog.leftButtonClicked()
        tryCompare(dialog, "opened", false)
        verify(!ShellWindow.overlay)
        compare(journal.fakeCallCount("resetRules"), data.confirm ? 1 : 0)
        const resets = tracked().filter(call => call.args[0] === TrackReasons.TRAFFIC_SHAPER_PRIORITIES_RESET)
        compare(resets.length, data.confirm && !data.refused ? 1 : 0)
        if (data.snackbar !== "") {
            tryVerify(() => snackbarTitles(data.snackbar).length === 1, stepBound)
            compare(snackbarTitles(data.snackbar), [data.title])
        }
        compare(snackbarTitles("traffic-priorities-reset").length, data.confirm && !data.refused && !data.partly ? 1 : 0)
        // The rules are gone only after a reset that happened.
        compare(part(holder, "buttonResetToDefault").enabled, !data.confirm || data.refused)
    }

    function drawer(holder) {
        const loader = find(holder, "bandwidthDrawer")
        return loader.active ? loader.item : null
    }

    function test_powerButtonWithoutHistoryOpensTheDrawer() {
        const holder = makePage()
        mouseClick(find(holder, "trafficShaperPowerButton"))
        verify(TrafficShaperController.enabled)
        const opened = drawer(holder)
        verify(opened !== null)
        tryCompare(opened, "opened", true)
        compare(opened.parent, holder.page)
        verify(opened.modal)
        compare(opened.headerText, "Bandwidth measurement")
        compare(opened.introSecondLineText,
            "A speed test is required to apply traffic prioritization to your network.")
        compare(opened.secondBtnText, "Ok, start test")
        opened.currentIndex = 1
        compare(opened.secondBtnText, "Apply")
        // Closing drops it; the panel stays as long as no limits were handed over.
        opened.close()
        tryCompare(find(holder, "bandwidthDrawer"), "active", false)
        verify(find(holder, "initialStateLoader").active)
    }

    function test_withHistoryThePowerButtonOpensNoDrawer() {
        TrafficShaperController.fakeSet("limitsSetTimestamp", 1700000000)
        const holder = makePage()
        mouseClick(find(holder, "trafficShaperPowerButton"))
        verify(!find(holder, "bandwidthDrawer").active)
    }

    function test_handOverShowsTheRunningProcesses() {
        const holder = makePage()
        mouseClick(find(holder, "trafficShaperPowerButton"))
        const opened = drawer(holder)
        tryCompare(opened, "opened", true)
        TrafficShaperController.model.viewMode = TrafficShaperModel.ModeMyPriorities
        part(holder, "impl").currentTab = 1
        opened.goToPrioritizerClicked()
        tryCompare(find(holder, "bandwidthDrawer"), "active", false)
        verify(holder.page.hasSpeedtestHistory)
        compare(TrafficShaperController.model.viewMode, TrafficShaperModel.ModeRunningProcesses)
        compare(part(holder, "impl").currentTab, 1, "the tab is left as it was")
        verify(find(holder, "contentLoader").active)
    }

    function test_runSpeedTestOpensTheDrawer() {
        const holder = makeWorkingPage()
        const button = part(holder, "buttonRunSpeedTest")
        verify(button.visible)
        mouseMove(button)
        tryCompare(part(holder, "rectangleRunSpeedTest"), "color", Qt.color("#191D24"))
        mouseClick(button)
        verify(drawer(holder) !== null)
        compare(tracked().length, 0)
    }

    function test_kbpsToMbps_data() {
        return [[0, 0], [499, 0], [500, 1], [1499, 1], [1500, 2], [2500, 3], [100000, 100]]
            .map(([kbps, mbps]) => ({ tag: String(kbps), kbps: kbps, mbps: mbps }))
    }
    function test_kbpsToMbps(data) {
        const holder = makePage()
        compare(part(holder, "impl").kbpsToMbps(data.kbps), data.mbps)
    }

    function test_safeLimit() {
        const state = part(makePage(), "impl")
        for (const missing of [0, undefined, null, -5, NaN])
            compare(state.safeLimit(missing), 1000, String(missing))
        compare(state.safeLimit(1), 1)
        compare(state.safeLimit(2500), 2500)
    }

    function test_applyPolicyChange_data() {
        return [
            { tag: "custom, 80 %", policy: TrafficShaperModel.CustomLimit, dl: 50000, ul: 10000, limits: [40000, 8000] },
            { tag: "custom, no overall limit", policy: TrafficShaperModel.CustomLimit, dl: 0, ul: 20000, limits: [1000, 16000] },
            { tag: "custom, 1 kbps", policy: TrafficShaperModel.CustomLimit, dl: 1, ul: 1, limits: [1, 1] },
            { tag: "primary", policy: TrafficShaperModel.PrimaryPrio, dl: 50000, ul: 10000, limits: [0, 0] },
            { tag: "blocked", policy: TrafficShaperModel.Block, dl: 50000, ul: 10000, limits: [0, 0] },
            { tag: "secondary", policy: TrafficShaperModel.SecondaryPrio, dl: 50000, ul: 10000, limits: [0, 0] },
        ]
    }
    function test_applyPolicyChange(data) {
        const model = TrafficShaperController.model
        model.fakeSetRows([process({ policy: TrafficShaperModel.CustomLimit, downloadLimit: 5000, uploadLimit: 5000 })])
        TrafficShaperController.fakeSet("downloadLimit", data.dl)
        TrafficShaperController.fakeSet("uploadLimit", data.ul)
        const state = part(makePage(), "impl")
        state.applyPolicyChange({ index: 0 }, data.policy)
        compare(model.fakeJournal.fakeArgs("setRule"), [0, data.policy, data.limits[0], data.limits[1]])
        tryVerify(() => snackbarTitles("traffic-priority-changed").length === 1, stepBound)
        compare(snackbarTitles("traffic-priority-changed"), ["Priority changed!"])
    }

    // Filtered and sorted, the rule still reaches the program shown in the row.
    function test_applyPolicyChangeReachesTheRowShown() {
        const model = TrafficShaperController.model
        model.fakeSetRows([process({ id: "a", name: "Alpha" }), process({ id: "b", name: "Beta" }),
            process({ id: "c", name: "Gamma" })])
        const state = part(makePage(), "impl")
        model.search = "mm"
        compare(model.rowCount(), 1)
        state.applyPolicyChange({ index: 0 }, TrafficShaperModel.Block)
        compare(model.fakeJournal.fakeArgs("setRule")[0], 2)
        compare(model.sourceModel.data(model.sourceModel.index(2, 0), TrafficShaperModel.Policy),
            TrafficShaperModel.Block)
    }

    // A rule the list refuses is not confirmed; two changes share one notice.
    function test_applyPolicyChangeConfirmsOnlyWhatWasTaken() {
        const model = TrafficShaperController.model
        model.fakeSetRows([process({ id: "a", name: "Alpha" }), process({ id: "b", name: "Beta" })])
        const state = part(makePage(), "impl")
        model.fakeJournal.fakeAnswer("setRule", false)
        state.applyPolicyChange({ index: 0 }, TrafficShaperModel.Block)
        wait(50)
        compare(snackbarTitles("traffic-priority-changed").length, 0)
        model.fakeJournal.fakeAnswer("setRule", true)
        state.applyPolicyChange({ index: 0 }, TrafficShaperModel.Block)
        state.applyPolicyChange({ index: 1 }, TrafficShaperModel.PrimaryPrio)
        tryVerify(() => snackbarTitles("traffic-priority-changed").length === 1, stepBound)
        wait(50)
        compare(snackbarTitles("traffic-priority-changed").length, 1)
    }

    function test_bandwidthFigures() {
        const model = TrafficShaperController.model
        model.fakeSetRows([process({ downloadSpeed: 24600, uploadSpeed: 499 }), process({ id: "b", downloadSpeed: 400 })])
        TrafficShaperController.fakeSet("downloadBandwidth", 100000)
        TrafficShaperController.fakeSet("uploadBandwidth", 20000)
        const holder = makeWorkingPage()
        compare(part(holder, "currentDownloadText").text, "25 Mbps")
        compare(part(holder, "downloadBandwidthText").text, "100 Mbps")
        compare(part(holder, "currentUploadText").text, "0 Mbps")
        compare(part(holder, "uploadBandwidthText").text, "20 Mbps")
        const track = part(holder, "grayBgDownload")
        tryVerify(() => Math.abs(part(holder, "usedBandwidthDownload").width - track.width / 4) < 0.5, stepBound)
    }

    // The fill never leaves its track, and nothing measured draws an empty bar.
    function test_bandwidthBarBounds_data() {
        return [
            { tag: "full", rate: 100000, bandwidth: 100000, share: 1 },
            { tag: "above", rate: 150000, bandwidth: 100000, share: 1 },
            { tag: "idle", rate: 0, bandwidth: 100000, share: 0 },
            { tag: "nothing measured", rate: 5000, bandwidth: 0, share: 0 },
        ]
    }
    function test_bandwidthBarBounds(data) {
        TrafficShaperController.model.fakeSetRows([process({ downloadSpeed: data.rate })])
        TrafficShaperController.fakeSet("downloadBandwidth", data.bandwidth)
        const holder = makeWorkingPage()
        const track = part(holder, "grayBgDownload")
        tryVerify(() => Math.abs(part(holder, "usedBandwidthDownload").width - track.width * data.share) < 0.5, stepBound)
    }

    function test_basedOnText_data() {
        return [
            { tag: "speed test", fromSpeedtest: true, text: "Based on speed test on 01/03/25 - 10:05" },
            { tag: "by hand", fromSpeedtest: false, text: "Manually set on 01/03/25 - 10:05" },
        ]
    }
    function test_basedOnText(data) {
        const holder = makeWorkingPage()
        TrafficShaperController.fakeSet("limitsSetTimestamp", new Date(2025, 2, 1, 10, 5).getTime() / 1000)
        TrafficShaperController.fakeSet("limitsFromSpeedtest", data.fromSpeedtest)
        compare(part(holder, "textBasedOn").text, data.text)
        compare(part(holder, "basedOnHelp").tooltip, data.text)
    }

    function test_compactLayoutTradesTheTextForTheHelpIcon() {
        const holder = makeWorkingPage()
        verify(part(holder, "textBasedOn").visible)
        verify(part(holder, "basedOnSeparator").visible)
        verify(!part(holder, "basedOnHelp").visible)
        ShellWindow.resizeAspectRatio = 0.75
        verify(!part(holder, "textBasedOn").visible)
        verify(!part(holder, "basedOnSeparator").visible)
        verify(part(holder, "basedOnHelp").visible)
        ShellWindow.resizeAspectRatio = 1
        verify(part(holder, "textBasedOn").visible)
    }

    function test_healthFollowsThePingSpikes() {
        const holder = makeWorkingPage()
        const pill = part(holder, "healthPill")
        compare(pill.stateText, "Stable")
        compare(pill.stateColor, Qt.color("#22EBDF"))
        TrafficShaperController.fakeSet("hasPingSpikes", true)
        compare(pill.stateText, "Unstable")
        compare(pill.stateColor, Qt.color("#EED80E"))
        TrafficShaperController.fakeSet("hasPingSpikes", false)
        compare(pill.stateText, "Stable")
    }

    // Switching off takes the cards away; on again they come back with the current values.
    function test_cardsLiveWithTheWorkingFace() {
        const holder = makeWorkingPage()
        verify(probe.find(holder.page, "bandwidthCard") !== null)
        TrafficShaperController.enabled = false
        tryVerify(() => probe.find(holder.page, "bandwidthCard") === null, stepBound)
        TrafficShaperController.fakeSet("downloadBandwidth", 42000)
        TrafficShaperController.enabled = true
        compare(part(holder, "downloadBandwidthText").text, "42 Mbps")
    }
}
