import QtQuick
import QtTest
import QtQuick.Controls.Basic
import Speedtest
import brevano
import "../stubs"

// The bandwidth drawer over the scanner and traffic-shaper fakes: its pages and step indicators,
// the speed test's states driving it, the footer's three start branches and Cancel, the figures it
// applies (measured or typed), Retry, the interface choice of the scanner's three-step drawer and
// its frame in both layouts.
TestCase {
    id: testCase
    name: "BandwidthDrawer"
    when: windowShown
    visible: true
    width: 1100
    height: 900

    // The traffic-shaper page offers this to the drawer it makes.
    property bool hasSpeedtestHistory: false

    MainStub { id: mainStub }

    Item { id: host; y: 100; width: 1000; height: 700 }

    Component {
        id: drawerComponent
        BandwidthDrawer { parent: host; slideDuration: 0 }
    }

    readonly property var interfaces: [
        { name: "Wi-Fi", device: "Realtek", macAddress: "bb", priority: 2, isp: "AirNet", ipv4: "10.0.0.2" },
        { name: "Ethernet", device: "Intel", macAddress: "aa", priority: 1, isp: "FiberCo", ipv4: "10.0.0.1" },
        { name: "Phone", device: "USB", macAddress: "cc", priority: 3, isp: "Mobile", ipv4: "", ipv6: "fd00::5" },
        // No address of its own: nothing to run a test over.
        { name: "Bluetooth", device: "BT PAN", macAddress: "dd", priority: 4, isp: "", ipv4: "", ipv6: "" },
    ]
    // What the scanner offers of them: those a test can run over, by priority, each with the
    // provider and public address the test's result will show.
    readonly property var offered: [
        { name: "Ethernet", device: "Intel", macAddress: "aa", priority: 1, isp: "FiberCo", ipv4: "10.0.0.1",
          publicIPv4: "203.0.113.1" },
        { name: "Wi-Fi", device: "Realtek", macAddress: "bb", priority: 2, isp: "AirNet", ipv4: "10.0.0.2" },
        { name: "Phone", device: "USB", macAddress: "cc", priority: 3, isp: "Mobile", ipv4: "", ipv6: "fd00::5" },
    ]

    property var drawer: null
    property int prioritizerClicks: 0

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        hasSpeedtestHistory = false
        prioritizerClicks = 0
        ScannerController.fakeReset()
        TrafficShaperController.fakeReset()
        TrackManager.fakeReset()
        AppController.fakeReset()
        MultiInternetController.fakeSet("enableMultiInternet", false)
    }

    function open(properties) {
        drawer = createTemporaryObject(drawerComponent, testCase, properties || {})
        verify(drawer !== null)
        drawer.goToPrioritizerClicked.connect(() => ++testCase.prioritizerClicks)
        drawer.open()
        tryVerify(() => drawer.opened)
        return drawer
    }

    function part(name) {
        let found = null
        tryVerify(() => (found = findChild(drawer.contentItem, name)) !== null, stepBound, "no element " + name)
        return found
    }

    function page() {
        return part("pageLoader").item
    }

    function tracked() {
        return TrackManager.fakeCalls.filter(call => call.method === "track").map(call => Number(call.args[0]))
    }

    function row() {
        return part("bandwidthData").get(0)
    }

    function clickStart() {
        const button = part("startTestBtn")
        verify(button.enabled, "the start button is disabled")
        mouseClick(button)
    }

    function state(value) {
        ScannerController.fakeSet("speedtestState", value)
    }

    function speeds(download, upload) {
        ScannerController.fakeSet("speedtestDownloadSpeed", download)
        ScannerController.fakeSet("speedtestUploadSpeed", upload)
    }

    function finish(download, upload) {
        speeds(download, upload)
        ScannerController.fakeEmit("finished", [ScannerController.Speedtest, {}])
    }

    // A measurement in the traffic shaper's drawer up to its end with these figures.
    function measure(download, upload) {
        open()
        clickStart()
        state(Speedtest.FetchServers)
        state(Speedtest.DownloadTest)
        state(Speedtest.UploadTest)
        state(Speedtest.Done)
        finish(download, upload)
    }

    // The section may just have appeared: clicked once the layouts placed it.
    function clickSection(name) {
        waitForItemPolished(part("page1Item"))
        waitForItemPolished(part("contentColInaccurate"))
        mouseClick(part(name))
    }

    function type(name, text) {
        if (!part("inaccurateDataSection").expanded)
            clickSection("detailsText")
        tryVerify(() => part(name).visible)
        part(name).text = text
    }

    function test_aFreshDrawerShowsTheIntroduction() {
        open({ introSecondLineText: "Why the test is needed." })
        compare(page().objectName, "page0")
        compare(part("introSecondLine").text, "Why the test is needed.")
        const notes = [0, 1, 2].map(i => part("introNote" + i).text)
        compare(notes, ["• During the test, your internet may experience temporary instability.",
            "• For more accurate results, pause downloads and avoid using other devices on the network.",
            "• This test helps us define the best bandwidth to optimize your connection."])
        compare(part("introNote0").x, 8)
        compare([0, 1].map(i => part("tabIndicator" + i).fill), [1, 0])
        verify(!part("tabIndicator2").visible)
        compare(part("startTestBtnText").text, "Ok, start test")
        verify(part("startTestBtn").enabled)
        compare(part("startTestBtnBackground").color, Qt.color("#F52929"))
        compare(row().isp, " - ")
        compare(row().downloadSpeedCurrent, 0)
    }

    function test_frameGeometryAndClosePolicy() {
        open()
        compare(drawer.width, 640)
        compare(drawer.height, mainStub.height)
        compare(drawer.x, host.width - 640)
        compare(drawer.y, host.y - findChild(mainStub, "navbarLoader").height)
        keyClick(Qt.Key_Escape)
        mouseClick(testCase, 20, 20)
        verify(drawer.opened)
        verify(!part("bodyFlick").interactive)
    }

    function test_theCompactLayoutScrolls() {
        ShellWindow.resizeAspectRatio = 0.75
        open()
        const body = part("bodyFlick")
        verify(body.interactive)
        compare(body.contentHeight, part("bodyColumn").implicitHeight + 24)
    }

    function test_aMeasurementRunsToItsResultsAndIsApplied() {
        open()
        clickStart()
        compare(ScannerController.fakeArgs("startSpeedtest"), [true, true, false])
        compare(ScannerController.selectedInterfaceMac, "")
        compare(tracked(), [TrackReasons.SPEED_TEST_CONNECTION_TEST_USED])
        compare(drawer.currentIndex, 1)
        compare(page().objectName, "page1Item")
        compare(part("statusTitle").text, "Testing your connection...")
        verify(part("loadingSpinner").visible)
        verify(!part("startTestBtn").enabled)
        compare(part("startTestBtnText").text, "Apply")
        // The measurement's step fills with the test's phases, and only its end fills it.
        compare(part("tabIndicator1").fill, 0)
        compare(part("gauge_downloadSpeedCurrent").valueText, "- Mbps")

        ScannerController.fakeEmit("started", [ScannerController.Speedtest,
            { isp: "FiberCo", ip: "", networkInterface: { name: "Ethernet" } }])
        compare(row().isp, "FiberCo")
        compare(row().ip, " - ")
        compare(row().interfaceName, "Ethernet")
        verify(part("networkInfos").visible)

        const results = page()
        state(Speedtest.FetchServers)
        verify(drawer.isBandwidthDataSet)
        verify(!drawer.isTestRunning)
        verify(!part("primaryNetworkTag").visible)
        state(Speedtest.DownloadTest)
        verify(drawer.isTestRunning)
        compare(drawer.currentIndex, 1)
        compare(part("tabIndicator1").fill, 1 / 3)
        ScannerController.fakeSet("speedtestDownloadSpeed", 99.5)
        compare(row().downloadSpeedCurrent, 100)
        compare(part("gauge_downloadSpeedCurrent").valueText, "100 Mbps")
        state(Speedtest.UploadTest)
        compare(part("tabIndicator1").fill, 2 / 3)
        ScannerController.fakeSet("speedtestUploadSpeed", 0.4)
        compare(row().uploadSpeedCurrent, 0)
        state(Speedtest.Done)
        verify(!drawer.isTestRunning)
        // The page lived through every state.
        compare(page(), results)

        finish(0.4, 50)
        verify(drawer.isTestFinished)
        verify(!drawer.testFailed)
        compare(part("tabIndicator1").fill, 1)
        compare(row().downloadSpeedCurrent, 0)
        compare(row().uploadSpeedCurrent, 50)
        compare(part("statusTitle").text, "Test completed")
        verify(part("iconWrapper").visible)
        verify(!part("loadingSpinner").visible)
        compare(part("gauge_downloadSpeedCurrent").valueText, "0 Mbps")
        verify(part("inaccurateDataSection").visible)
        compare(part("inaccurateTitle").text, "Inaccurate data?")

        clickStart()
        compare(TrafficShaperController.fakeCallCount("setLimitsFromSpeedtest"), 1)
        fuzzyCompare(TrafficShaperController.fakeArgs("setLimitsFromSpeedtest")[0], 0.4, 1e-6)
        compare(TrafficShaperController.fakeArgs("setLimitsFromSpeedtest")[1], 50)
        compare(TrafficShaperController.fakeCallCount("setLimitsFromBandwidth"), 0)
        compare(prioritizerClicks, 1)
        tryVerify(() => !drawer.opened)
        verify(!tracked().includes(TrackReasons.TRAFFIC_SHAPER_DRAWER_MANUAL_BANDWIDTH_CONFIG))
    }

    // Both dials of one test read on the one scale set before it, from its start to its end,
    // whatever figures either shows. Each step of a case: the phase and its figure (or the end's
    // two figures).
    function test_oneTestReadsOnOneScale_data() {
        return [
            { tag: "the upload passes the download", steps: [
                ["down", 3778], ["down", 4318], ["up", 5320], ["end", [4318, 5320]]] },
            { tag: "a passing peak", steps: [["down", 5400], ["down", 4318], ["up", 3000], ["end", [4318, 3000]]] },
            { tag: "a figure rounding to 0 at the end", steps: [["down", 99.5], ["up", 0.4], ["end", [0.4, 50]]] },
            { tag: "a slow line", steps: [["down", 8], ["down", 30], ["up", 40], ["end", [28, 55]]] },
        ]
    }

    function test_oneTestReadsOnOneScale(data) {
        open()
        clickStart()
        state(Speedtest.FetchServers)
        const dials = [part("gauge_downloadSpeedCurrent"), part("gauge_uploadSpeedCurrent")]
        compare(dials.map(dial => dial.gaugeMax), [800, 800])
        // The figure each dial was given last: each reads its own, on the one scale, whose end
        // says when the figure is past it.
        const given = [null, null]
        for (const [phase, figure] of data.steps) {
            if (phase === "down") {
                state(Speedtest.DownloadTest)
                ScannerController.fakeSet("speedtestDownloadSpeed", figure)
                given[0] = figure
            } else if (phase === "up") {
                state(Speedtest.UploadTest)
                ScannerController.fakeSet("speedtestUploadSpeed", figure)
                given[1] = figure
            } else {
                state(Speedtest.Done)
                finish(figure[0], figure[1])
                verify(drawer.isTestFinished && !drawer.testFailed)
                given[0] = figure[0]
                given[1] = figure[1]
            }
            const where = phase + " " + figure
            compare(dials.map(dial => dial.gaugeMax), [800, 800], where)
            dials.forEach((dial, i) => {
                if (given[i] === null)
                    return
                verify(Math.abs(dial.currentValue - given[i]) <= 1, where + ": dial " + i + " reads " + dial.currentValue)
                compare(dial.scaleMaxText, given[i] > 800 ? "800+" : "800", where + ": dial " + i)
            })
        }
    }

    function test_failuresAndRetry() {
        // A figure of 0 fails without an analytics event and keeps the live figures.
        open()
        clickStart()
        state(Speedtest.DownloadTest)
        ScannerController.fakeSet("speedtestDownloadSpeed", 80)
        finish(80, 0)
        verify(drawer.testFailed)
        compare(row().downloadSpeedCurrent, 80)
        verify(!tracked().includes(TrackReasons.TRAFFIC_SHAPER_SYSTEM_SPEEDTEST_ERROR))
        verify(part("errorLoader").active)
        verify(!part("statusRow").visible)
        verify(!part("gaugeRow").visible)
        compare(part("inaccurateTitle").text, "Do you want to set it manually?")

        // Retry: the running look at once, the same interface measured again.
        TrackManager.fakeReset()
        ScannerController.selectedInterfaceMac = "aa"
        mouseClick(part("retryButton"))
        compare(tracked(), [TrackReasons.TRAFFIC_SHAPER_SPEEDTEST_RETRY_CLICKED])
        compare(ScannerController.fakeCallCount("startSpeedtest"), 2)
        compare(ScannerController.selectedInterfaceMac, "aa")
        verify(!drawer.testFailed)
        verify(!drawer.isTestFinished)
        compare(part("statusTitle").text, "Testing your connection...")
        verify(drawer.isBandwidthDataSet === false)

        // An error after a finish with figures still fails, and is reported once.
        state(Speedtest.FetchServers)
        finish(90, 40)
        verify(!drawer.testFailed)
        ScannerController.fakeEmit("errorOccurred", [ScannerController.Speedtest, "boom"])
        verify(drawer.testFailed)
        verify(drawer.isBandwidthDataSet)
        compare(tracked().filter(e => e === TrackReasons.TRAFFIC_SHAPER_SYSTEM_SPEEDTEST_ERROR).length, 1)
    }

    function test_otherScannerTestsChangeNothing() {
        open()
        clickStart()
        ScannerController.fakeEmit("started", [ScannerController.Ping, { isp: "Other" }])
        ScannerController.fakeEmit("finished", [ScannerController.Dns, {}])
        ScannerController.fakeEmit("errorOccurred", [ScannerController.Mtr, "x"])
        compare(row().isp, " - ")
        verify(!drawer.isTestFinished)
        verify(!drawer.testFailed)
        compare(tracked(), [TrackReasons.SPEED_TEST_CONNECTION_TEST_USED])
    }

    function test_typedFigures_data() {
        return [
            { tag: "failed, both typed", download: 80, upload: 0, dl: "100", ul: "20", enabled: true,
              kbps: [100000, 20000] },
            { tag: "failed, one typed", download: 80, upload: 0, dl: "100", ul: "", enabled: false },
            { tag: "measured upload kept", download: 90, upload: 30.4, dl: "50", ul: "", enabled: true,
              kbps: [50000, 30000] },
            // Whole numbers above 0 only: what is not one is refused, never read in part.
            { tag: "a fraction", download: 90, upload: 30, dl: "12.9", ul: "", enabled: false },
            { tag: "trailing letters", download: 90, upload: 30, dl: "12abc", ul: "", enabled: false },
            { tag: "hexadecimal", download: 90, upload: 30, dl: "0x1F", ul: "", enabled: false },
            { tag: "zero", download: 80, upload: 0, dl: "0", ul: "10", enabled: false },
            { tag: "no number", download: 90, upload: 30, dl: "fast", ul: "", enabled: false },
            { tag: "negative", download: 80, upload: 0, dl: "-5", ul: "10", enabled: false },
        ]
    }

    function test_typedFigures(data) {
        measure(data.download, data.upload)
        // Beside a measurement the section says which pair Apply takes.
        const measured = data.upload > 0
        if (measured) {
            clickSection("detailsText")
            compare(part("appliedPairNote").text, "Apply takes the measured figures; type a figure to use it instead.")
        }
        type("textFieldSearchDownloadReal", data.dl)
        type("textFieldSearchUploadReal", data.ul)
        compare(page().manualDownload, data.dl)
        compare(part("appliedPairNote").visible, measured)
        if (measured)
            compare(part("appliedPairNote").text, "Apply takes the figures you typed; an empty field keeps the measured one.")
        compare(part("startTestBtn").enabled, data.enabled)
        if (!data.enabled)
            return
        clickStart()
        compare(TrafficShaperController.fakeArgs("setLimitsFromBandwidth").map(Number), data.kbps)
        compare(TrafficShaperController.fakeCallCount("setLimitsFromSpeedtest"), 0)
        verify(tracked().includes(TrackReasons.TRAFFIC_SHAPER_DRAWER_MANUAL_BANDWIDTH_CONFIG))
        compare(prioritizerClicks, 1)
    }

    function test_theManualEntryFoldsAndKeepsItsTexts() {
        measure(90, 30)
        const section = part("inaccurateDataSection")
        section.animationDuration = 0
        compare(section.implicitHeight, 100)
        verify(!part("manualFields").visible)
        clickSection("detailsText")
        verify(section.expanded)
        tryVerify(() => section.implicitHeight > 100)
        compare(part("iconChevronDown").rotation, 180)
        part("textFieldSearchDownloadReal").text = "70"
        clickSection("warningBox")
        verify(section.expanded)
        clickSection("detailsText")
        verify(!section.expanded)
        clickSection("detailsText")
        compare(part("textFieldSearchDownloadReal").text, "70")

        // Each typed figure keeps its name and unit in view, clear of the digits.
        for (const [name, caption] of [["textFieldSearchDownloadReal", "Download"], ["textFieldSearchUploadReal", "Upload"]]) {
            const field = part(name)
            field.text = "250"
            const label = findChild(field, "fieldCaption")
            const unit = findChild(field, "fieldUnit")
            compare(label.text, caption)
            compare(unit.text, "Mbps")
            verify(label.visible && unit.visible)
            verify(label.y + label.height <= field.topPadding, name + ": the name over the digits")
            verify(unit.x >= field.width - field.rightPadding, name + ": the unit over the digits")
        }
    }

    // Cancel stops only a speed test this drawer started; what the scanner runs for others
    // (a scan's ping, another speed test) goes on, with or without limits set before.
    function test_cancel_data() {
        return [
            { tag: "shaper, no history, nothing", scanner: false, history: false, current: 0, stops: 0 },
            { tag: "shaper, no history, a ping", scanner: false, history: false, current: 2, stops: 0 },
            { tag: "shaper, another's speed test", scanner: false, history: false, current: 3, stops: 0 },
            { tag: "shaper, its own speed test", scanner: false, history: false, current: 3, started: true, stops: 1 },
            { tag: "shaper, its own test ended", scanner: false, history: true, current: 3, started: true,
              ended: true, stops: 0 },
            { tag: "shaper, history, ping", scanner: false, history: true, current: 2, stops: 0 },
            { tag: "scanner, its own speed test", scanner: true, history: false, current: 3, started: true, stops: 1 },
            { tag: "scanner, another's speed test", scanner: true, history: false, current: 3, stops: 0 },
            { tag: "scanner, ping", scanner: true, history: false, current: 2, stops: 0 },
        ]
    }

    function test_cancel(data) {
        hasSpeedtestHistory = data.history
        ScannerController.fakeSet("currentTest", data.current)
        ShellWindow.overlay = true
        open({ isScanerMode: data.scanner })
        if (data.started)
            clickStart()
        if (data.ended)
            finish(90, 30)
        mouseClick(part("cancelButton"))
        compare(ScannerController.fakeCallCount("stop"), data.stops)
        compare(tracked().includes(TrackReasons.NETWORK_ANALYZER_SCANNER_WIZARD_CANCEL_CLICKED), data.scanner)
        tryVerify(() => !drawer.opened)
        verify(!ShellWindow.overlay)
        compare(prioritizerClicks, 0)
    }

    function test_theScannerPicksAnInterface() {
        AppController.fakeSet("activeInterfacesModel", interfaces)
        ScannerController.fakeAnswer("testInterfaces", offered)
        open({ isScanerMode: true, numberOfTabs: 3 })
        verify(part("tabIndicator2").visible)
        clickStart()
        compare(ScannerController.fakeCallCount("startSpeedtest"), 0)
        compare(tracked(), [])
        compare(page().objectName, "pageMid_scanner")
        compare([1, 2].map(i => part("tabIndicator" + i).fill), [1, 0])
        verify(!part("startTestBtn").enabled)
        const names = [0, 1, 2].map(i => findChild(part("interfaceCard" + i), "interfaceNameText").text)
        compare(names, ["Ethernet", "Wi-Fi", "Phone"])
        compare(page().count, 3, "the scanner's, not the interface model's four")
        compare(findChild(part("interfaceCard0"), "publicIpText").text, "203.0.113.1")
        compare(findChild(part("interfaceCard1"), "publicIpText").text, "-")
        // The interface model's change asks the scanner again.
        const calls = ScannerController.fakeCallCount("testInterfaces")
        AppController.fakeSet("activeInterfacesModel", interfaces.slice(0, 2))
        compare(ScannerController.fakeCallCount("testInterfaces"), calls + 1)
        verify(part("interfaceListFooter").y > part("interfaceCard2").y)
        // The cards end above the drawer's footer; those past the room scroll, and a bar says so.
        const list = page()
        waitForItemPolished(list)
        const listBottom = list.mapToItem(drawer.contentItem, 0, list.height).y
        const footerTop = part("footerBar").mapToItem(drawer.contentItem, 0, 0).y
        verify(listBottom <= footerTop, "the list ends at " + listBottom + ", the footer starts at " + footerTop)
        compare(part("interfaceListScrollBar").policy === ScrollBar.AlwaysOn, list.contentHeight > list.height)
        // The step says what to do, and each card how: a click on it starts the test.
        compare(part("interfaceListTitle").text, "Choose the connection to test")
        verify(part("interfaceListHeader").y < part("interfaceCard0").y)
        verify(findChild(part("interfaceCard0"), "clickCue").visible)

        mouseClick(part("interfaceCard1"))
        compare(tracked(), [TrackReasons.SPEED_TEST_CONNECTION_TEST_USED, TrackReasons.NETWORK_ANALYZER_SCANNER_START_USED])
        compare(ScannerController.selectedInterfaceMac, "bb")
        compare(ScannerController.fakeArgs("startSpeedtest"), [true, true, true])
        compare(drawer.currentIndex, 2)
        compare(page().objectName, "page1Item")
        compare(part("startTestBtnText").text, "View results")

        finish(100, 20)
        compare(part("tabIndicator2").fill, 1)
        verify(!part("inaccurateDataSection").visible)
        TrackManager.fakeReset()
        clickStart()
        verify(tracked().includes(TrackReasons.NETWORK_ANALYZER_SCANNER_RESULTS_VIEWED))
        // A scan's figures (of the interface picked for it) leave the shaper's limits alone.
        compare(TrafficShaperController.fakeCallCount("setLimitsFromSpeedtest"), 0)
        compare(TrafficShaperController.fakeCallCount("setLimitsFromBandwidth"), 0)
        compare(prioritizerClicks, 1)
        tryVerify(() => !drawer.opened)
    }

    // A test the scanner refuses (another one runs) fails at once, and stays failed whatever the
    // other test goes on to report; Cancel then stops nothing.
    function test_aRefusedStartShowsTheFailureAtOnce() {
        ScannerController.fakeAnswer("startSpeedtest", false)
        ScannerController.fakeSet("currentTest", ScannerController.Speedtest)
        open()
        clickStart()
        verify(drawer.testFailed)
        verify(drawer.isTestFinished)
        verify(!drawer.isTestRunning)
        // Nothing is known of the line: no row of bare dashes.
        verify(!part("networkInfos").visible)
        verify(part("errorLoader").active)
        verify(!part("loadingSpinner").visible)
        compare(part("inaccurateTitle").text, "Do you want to set it manually?")

        ScannerController.fakeEmit("started", [ScannerController.Speedtest, { isp: "Other ISP" }])
        state(Speedtest.DownloadTest)
        speeds(250, 40)
        state(Speedtest.Done)
        finish(250, 40)
        verify(drawer.testFailed)
        verify(!drawer.isTestRunning)
        compare(drawer.currentIndex, 1)
        compare(row().isp, " - ")
        compare(row().downloadSpeedCurrent, 0)
        verify(part("errorLoader").active)
        verify(!part("startTestBtn").enabled)
        ScannerController.fakeEmit("errorOccurred", [ScannerController.Speedtest, "late"])
        verify(!tracked().includes(TrackReasons.TRAFFIC_SHAPER_SYSTEM_SPEEDTEST_ERROR))
        mouseClick(part("cancelButton"))
        compare(ScannerController.fakeCallCount("stop"), 0)
    }

    // After its own test ended the drawer keeps that test's outcome: the next test (started
    // elsewhere, in the scanner's order: state and figures reset, then the start announced) changes
    // neither what it shows nor what Apply would take.
    function test_theNextTestAfterTheOwnEndLeavesTheOutcome_data() {
        return [
            { tag: "failed run", download: 120, upload: 0 },
            { tag: "measured run", download: 90, upload: 30 },
        ]
    }

    function test_theNextTestAfterTheOwnEndLeavesTheOutcome(data) {
        measure(data.download, data.upload)
        const failed = data.upload === 0
        compare(drawer.testFailed, failed)
        const applyEnabled = part("startTestBtn").enabled
        compare(applyEnabled, !failed)

        state(Speedtest.Ready)
        speeds(0, 0)
        ScannerController.fakeEmit("started", [ScannerController.Speedtest, { isp: "Other ISP" }])
        state(Speedtest.DownloadTest)
        speeds(300, 0)
        compare(drawer.testFailed, failed)
        verify(drawer.isTestFinished)
        verify(!drawer.isTestRunning)
        compare(part("startTestBtn").enabled, applyEnabled)
        compare([row().downloadSpeedCurrent, row().uploadSpeedCurrent], [data.download, data.upload])
        compare(row().isp, " - ")
        speeds(300, 50)
        state(Speedtest.Done)
        ScannerController.fakeEmit("finished", [ScannerController.Speedtest, {}])
        ScannerController.fakeEmit("errorOccurred", [ScannerController.Speedtest, "later"])
        compare(drawer.testFailed, failed)
        compare([drawer.measuredDownload, drawer.measuredUpload], [data.download, data.upload])
        compare([row().downloadSpeedCurrent, row().uploadSpeedCurrent], [data.download, data.upload])
        if (!failed) {
            clickStart()
            compare(TrafficShaperController.fakeArgs("setLimitsFromSpeedtest"), [data.download, data.upload])
        }
    }

    // Limits the controller refuses: a warning, and the drawer stays as it was until they are taken.
    function test_aRefusedApply_data() {
        return [
            { tag: "measured", method: "setLimitsFromSpeedtest", dl: "" },
            { tag: "typed", method: "setLimitsFromBandwidth", dl: "40" },
        ]
    }

    function test_aRefusedApply(data) {
        measure(90, 30)
        if (data.dl !== "")
            type("textFieldSearchDownloadReal", data.dl)
        verify(!part("applyFailedText").visible)
        TrafficShaperController.fakeAnswer(data.method, false)
        clickStart()
        compare(TrafficShaperController.fakeCallCount(data.method), 1)
        compare(prioritizerClicks, 0)
        verify(drawer.opened)
        verify(part("applyFailedText").visible)
        compare(page().objectName, "page1Item")
        verify(part("startTestBtn").enabled)
        verify(!tracked().includes(TrackReasons.TRAFFIC_SHAPER_DRAWER_MANUAL_BANDWIDTH_CONFIG))

        TrafficShaperController.fakeAnswer(data.method, true)
        clickStart()
        compare(prioritizerClicks, 1)
        tryVerify(() => !drawer.opened)
    }

    function test_theInterfaceStepFollowsTheNumberOfSteps() {
        AppController.fakeSet("activeInterfacesModel", interfaces)
        ScannerController.fakeAnswer("testInterfaces", offered)
        open({ isScanerMode: true, numberOfTabs: 3 })
        clickStart()
        compare(page().objectName, "pageMid_scanner")
        drawer.numberOfTabs = 2
        compare(page().objectName, "page1Item")
        drawer.numberOfTabs = 3
        compare(page().objectName, "pageMid_scanner")
    }

    function test_theOneInterfaceScannerMovesToTheLastStepWithTheDownload() {
        open({ isScanerMode: true })
        clickStart()
        compare(ScannerController.fakeArgs("startSpeedtest"), [true, true, true])
        compare(tracked(), [TrackReasons.SPEED_TEST_CONNECTION_TEST_USED, TrackReasons.NETWORK_ANALYZER_SCANNER_START_USED])
        compare(drawer.currentIndex, 1)
        state(Speedtest.DownloadTest)
        compare(drawer.currentIndex, 2)
    }

    function test_thePrimaryNetworkTagNeedsMultiInternet() {
        MultiInternetController.fakeSet("enableMultiInternet", true)
        open()
        clickStart()
        verify(!part("primaryNetworkTag").visible)
        state(Speedtest.FetchServers)
        verify(part("primaryNetworkTag").visible)
        verify(part("primaryNetworkSeparator").visible)
    }

    function test_aReopenedDrawerStartsAfresh() {
        measure(90, 30)
        drawer.close()
        open()
        compare(drawer.currentIndex, 0)
        verify(!drawer.isTestFinished && !drawer.isBandwidthDataSet)
        compare(row().downloadSpeedCurrent, 0)
        compare(page().objectName, "page0")
    }
}
