import QtQuick
import QtTest
import brevano
import "../stubs"
import "../../../qml/brevano/content/Scripts.js" as Scripts

// The scanner's results page: its state from the history and from finished or failed speed
// tests, and what its cards show of a result (summary, speeds, activities, latency and grade).
TestCase {
    id: testCase
    name: "ResultsPage"
    when: windowShown
    visible: true
    width: 1100
    height: 1300

    MainStub { id: mainStub }
    SignalSpy { id: lastAskedSpy; signalName: "lastResultAsked" }
    ResultsHost { id: host }

    readonly property var fullResult: ({
        downloadSpeed: 93.456, uploadSpeed: 20, downloadVolume: 12, uploadVolume: "12.5",
        serverName: "loopback", downloadSamples: [1, 2],
        bufferbloat: { grade: "D", noloadRtt: 12, downloadRtt: 48, uploadRtt: 95, downloadJitter: 35,
            uploadJitter: 1.5, noloadJitter: 1 }
    })

    function entry(timestamp, isp, result, extra) {
        const e = { timestamp: timestamp, isp: isp, city: "Porto", country: "Portugal", ip: "127.0.0.9",
            networkInterface: { name: "eth-" + isp, device: "dev-" + isp }, result: result, duration: 9000 }
        for (const key in (extra || {}))
            e[key] = extra[key]
        return e
    }

    // Stored oldest first, as the controller keeps them.
    function store(entries) {
        ScannerController.fakeAnswer("getSpeedtestHistory", entries)
    }

    function make(properties) {
        const page = host.make(properties)
        verify(page !== null)
        return page
    }

    function part(page, name) {
        const found = findChild(page, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        AppController.fakeReset()
        ScannerController.fakeReset()
    }

    function test_emptyHistoryLoadsNothing() {
        const page = make()
        compare(page.historyData.length, 0)
        compare(page.lastHistoryData, null)
        compare(page.resultsLoaded, false)
        compare(page.selectedHistory, undefined)
        compare(page.speedTest, false)
        compare(page.speedTestResultsLoaded, false)
        verify(page.speedTestJsonData === undefined)
        verify(part(page, "lastResult").visible)
        verify(!part(page, "download").visible)
        verify(!part(page, "activityPerformance").visible)
        compare(part(page, "lastResultLoader").active, false)
    }

    // The cards show the entry the header names: the newest as "Last result", an older one
    // picked from the history as "Result from history".
    function test_creationLoadsTheEntryTheHeaderShows_data() {
        return [
            { tag: "the newest", resultIndex: 0, loaded: 3, title: "Last result" },
            { tag: "a history pick", resultIndex: 1, loaded: 2, title: "Result from history" },
            { tag: "the oldest", resultIndex: 2, loaded: 1, title: "Result from history" },
        ]
    }

    function test_creationLoadsTheEntryTheHeaderShows(data) {
        store([entry(1, "old", { downloadSpeed: 1 }), entry(2, "mid", { downloadSpeed: 2 }),
               entry(3, "new", { downloadSpeed: 3 })])
        const page = make({ resultIndex: data.resultIndex })
        compare(page.historyData[0].isp, "new", "newest first")
        compare(page.speedTest, true)
        compare(page.speedTestResultsLoaded, true)
        compare(page.speedTestJsonData.downloadSpeed, data.loaded)
        compare(page.selectedHistory.result.downloadSpeed, data.loaded)
        compare(part(page, "lastResultTitle").text, data.title)
        // A past result offers the way back to the newest.
        const back = part(page, "showLastResult")
        compare(back.visible, data.resultIndex !== 0)
        if (!back.visible)
            return
        lastAskedSpy.clear()
        lastAskedSpy.target = page
        mouseClick(back)
        compare(lastAskedSpy.count, 1)
    }

    function test_creationLeavesRunningScanOrGivenResult_data() {
        return [
            { tag: "scan running", properties: { scannerRunning: true } },
            { tag: "result given", properties: { speedTestJsonData: { downloadSpeed: 7 } } },
        ]
    }

    function test_creationLeavesRunningScanOrGivenResult(data) {
        store([entry(1, "only", { downloadSpeed: 1 })])
        const page = make(data.properties)
        compare(page.speedTestResultsLoaded, false)
        compare(page.speedTest, false)
    }

    function test_finishedAndFailedTests() {
        store([entry(1, "old", { downloadSpeed: 1 })])
        const page = make()
        compare(page.speedTestJsonData.downloadSpeed, 1)

        // Other tests' ends and errors change nothing.
        ScannerController.finished(ScannerController.Ping, { result: { avgRtt: 3 } })
        ScannerController.errorOccurred(ScannerController.Mtr, "mtr failed")
        compare(page.speedTestJsonData.downloadSpeed, 1)
        compare(ScannerController.fakeCallCount("getSpeedtestHistory"), 1)

        // A speed test with a result: loaded, and the history read again with it first.
        store([entry(1, "old", { downloadSpeed: 1 }), entry(5, "fresh", fullResult)])
        ScannerController.finished(ScannerController.Speedtest, { timestamp: 5, result: fullResult })
        compare(page.speedTestJsonData.downloadSpeed, 93.456)
        compare(page.speedTest, true)
        compare(page.historyData[0].isp, "fresh")

        // An empty result clears and does not read the history.
        const reads = ScannerController.fakeCallCount("getSpeedtestHistory")
        ScannerController.finished(ScannerController.Speedtest, { timestamp: 6, result: {} })
        compare(page.speedTest, false)
        verify(page.speedTestJsonData === undefined)
        compare(ScannerController.fakeCallCount("getSpeedtestHistory"), reads)

        page.loadHistoryByIndex(0)
        ScannerController.errorOccurred(ScannerController.Speedtest, "no server")
        compare(page.speedTestResultsLoaded, false)
        ScannerController.finished(ScannerController.Speedtest, {})
        compare(page.speedTest, false)
    }

    function test_loadHistoryByIndex() {
        store([{ timestamp: 1, isp: "no result" }, entry(2, "null result", null), entry(3, "full", fullResult)])
        const page = make()
        page.loadHistoryByIndex(3)
        compare(page.speedTest, false, "index = length clears")
        page.loadHistoryByIndex(-1)
        compare(page.speedTest, false)
        page.loadHistoryByIndex(2)
        compare(page.speedTest, false, "no result stays cleared")
        page.loadHistoryByIndex(1)
        compare(page.speedTest, true, "a null result counts as loaded")
        compare(page.speedTestJsonData, null)
        page.loadHistoryByIndex(0)
        compare(page.speedTestJsonData.uploadSpeed, 20)
    }

    function test_helpers() {
        const page = make()
        compare(page.getHistoryInterfaceName({ networkInterface: { name: "", device: "wlan0" } }), "wlan0")
        compare(page.getHistoryInterfaceName({ networkInterface: { name: "", device: "" } }), "")
        compare(page.getHistoryInterfaceName({}), "")
        compare(page.getHistoryInterfaceName(null), "")
        compare(page.getHistoryInterfaceName({ networkInterface: { name: "Wired", device: "eth0" } }), "Wired")
    }

    function test_summaryCard() {
        const now = Math.floor(Date.now() / 1000)
        store([entry(0, "", { downloadSpeed: 1 }, { ip: "", country: "" }), entry(now, "Loopback ISP", fullResult)])
        const page = make()
        const title = part(page, "lastResultTitle")
        compare(title.text, "Last result")
        compare(part(page, "interfaceInfo").value, "eth-Loopback ISP")
        compare(part(page, "providerInfo").value, "Loopback ISP")
        compare(part(page, "ipInfo").value, "127.0.0.9")
        compare(part(page, "locationInfo").value, "Portugal")
        const date = part(page, "lastResultDate").text
        verify(date.endsWith(":" + String(new Date(now * 1000).getSeconds()).padStart(2, "0")), date)

        // An older entry without its details: the fallbacks, and today's date for a 0 timestamp.
        page.resultIndex = 1
        compare(part(page, "lastResultTitle").text, "Result from history")
        compare(part(page, "providerInfo").value, "-")
        compare(part(page, "ipInfo").value, "-")
        compare(part(page, "locationInfo").value, "-")
        const today = new Date()
        verify(part(page, "lastResultDate").text.startsWith(String(today.getDate()).padStart(2, "0") + "/"))

        // While a scan runs the card shimmers without content.
        page.scannerRunning = true
        compare(part(page, "lastResultLoader").active, false)
    }

    // A measured multi-gigabit run: the figures are rounded, keep their units, and none is cut.
    function test_speedCardFiguresAreRoundedAndUncut_data() {
        return [
            { tag: "gigabytes", volume: 23457.6712, rtt: 4.0049, jitter: 5.8512,
              texts: ["23.46 GB", "4 ms", "6 ms"] },
            { tag: "just under a gigabyte", volume: 999.94, rtt: 0.4, jitter: 12.5,
              texts: ["999.9 MB", "0 ms", "13 ms"] },
            { tag: "exactly a gigabyte", volume: 1000, rtt: 120.49, jitter: 0,
              texts: ["1.00 GB", "120 ms", "0 ms"] },
        ]
    }
    function test_speedCardFiguresAreRoundedAndUncut(data) {
        store([entry(1, "isp", {
            downloadSpeed: 18042, uploadSpeed: 15701, downloadVolume: data.volume, uploadVolume: 1,
            bufferbloat: { grade: "A", noloadRtt: 1, downloadRtt: data.rtt, uploadRtt: 1,
                downloadJitter: data.jitter, uploadJitter: 1, noloadJitter: 1 } })])
        const page = make()
        const stats = findChild(part(page, "download"), "downloadStats")
        compare([stats.dataUsedValue, stats.pingValue, stats.jitterValue], data.texts)
        waitForRendering(page)
        for (const name of ["dataUsedItem", "averagePingItem", "jitterItem"]) {
            const item = findChild(stats, name)
            verify(!findChild(item, "statLabel").truncated, name + " label")
            verify(!findChild(item, "statValue").truncated, name + " value")
        }
    }

    // Both cards read on the dials' one fixed scale whatever the result: a faster line fills them,
    // its figure written in full.
    function test_bothCardsReadOnTheFixedScale_data() {
        return [
            { tag: "a multi-gigabit line", result: { downloadSpeed: 2207, uploadSpeed: 3250 },
              texts: ["2207 Mbps", "3250 Mbps"], angles: [390, 390] },
            { tag: "a slow line", result: { downloadSpeed: 93.456, uploadSpeed: 40 }, texts: ["93 Mbps", "40 Mbps"],
              angles: [150 + 240 * 93 / 800, 150 + 240 * 40 / 800] },
            { tag: "no speed at all", result: {}, texts: ["0 Mbps", "0 Mbps"], angles: [150, 150] },
        ]
    }
    function test_bothCardsReadOnTheFixedScale(data) {
        store([entry(1, "isp", data.result)])
        const page = make()
        const gauges = [findChild(part(page, "download"), "downloadGaugeChart"),
            findChild(part(page, "upload"), "uploadGaugeChart")]
        compare(gauges.map(gauge => gauge.gaugeMax), [800, 800])
        compare(gauges.map(gauge => gauge.valueText), data.texts)
        for (let i = 0; i < 2; ++i)
            fuzzyCompare(gauges[i].needleAngle, data.angles[i], 1e-9)
    }

    function test_speedCards() {
        store([entry(1, "isp", fullResult)])
        const page = make()
        const download = part(page, "download")
        compare(download.width, (page.width - 24) / 2)
        compare(findChild(download, "downloadGaugeChart").currentValue, 93)
        compare(findChild(findChild(download, "downloadGaugeChart"), "gaugeValueText").text, "93 Mbps")
        const downloadStats = findChild(download, "downloadStats")
        compare(downloadStats.dataUsedValue, "12 MB")
        compare(downloadStats.pingValue, "48 ms")
        compare(downloadStats.jitterValue, "35 ms")
        const uploadStats = findChild(part(page, "upload"), "uploadStats")
        compare(uploadStats.dataUsedValue, "12.5 MB", "a numeric string")
        compare(uploadStats.jitterValue, "2 ms")

        // No bufferbloat: no ping or jitter; a null volume is 0, a missing one nothing; no speed is 0.
        page.speedTestJsonData = { downloadVolume: null }
        compare(downloadStats.dataUsedValue, "0 MB")
        compare(uploadStats.dataUsedValue, "")
        compare(downloadStats.pingValue, "")
        compare(findChild(download, "downloadGaugeChart").currentValue, 0)

        // Visible but without content while the scan that produced them still runs.
        page.scannerRunning = true
        verify(download.visible)
        compare(part(page, "downloadLoader").active, false)
        page.clearResults()
        verify(!download.visible)
    }

    function activityMarks(page, prefix) {
        const marks = []
        for (let i = 0; i < 5; ++i)
            marks.push(part(page, prefix + i).text)
        return marks.map(mark => mark === "\uf00c" ? "ok" : (mark === "!" ? "!" : "-"))
    }

    function test_activityRatings_data() {
        const bb = (noload, download) => ({ noloadRtt: noload, downloadRtt: download, uploadRtt: 999 })
        return [
            { tag: "idle line good, loaded line slow", result: { downloadSpeed: 50, uploadSpeed: 20, bufferbloat: bb(30, 450) },
              ideal: ["ok", "ok", "ok", "ok", "ok"], load: ["ok", "!", "ok", "!", "!"] },
            { tag: "25 Mb/s is not enough for 4k", result: { downloadSpeed: 25, uploadSpeed: 20, bufferbloat: bb(10, 10) },
              ideal: ["ok", "ok", "!", "ok", "ok"], load: ["ok", "ok", "!", "ok", "ok"] },
            { tag: "25.01 Mb/s is", result: { downloadSpeed: 25.01, uploadSpeed: 0.1, bufferbloat: bb(900, 900) },
              ideal: ["!", "!", "ok", "!", "!"], load: ["!", "!", "ok", "!", "!"] },
            { tag: "40 ms fails gaming, 39 passes", result: { downloadSpeed: 11, uploadSpeed: 6, bufferbloat: bb(39, 40) },
              ideal: ["ok", "ok", "!", "ok", "ok"], load: ["ok", "ok", "!", "ok", "!"] },
            { tag: "missing upload fails what tests it", result: { downloadSpeed: 30, bufferbloat: bb(10, 10) },
              ideal: ["!", "!", "ok", "!", "!"], load: ["!", "!", "ok", "!", "!"] },
            { tag: "no bufferbloat: no marks", result: { downloadSpeed: 30, uploadSpeed: 30 },
              ideal: ["-", "-", "-", "-", "-"], load: ["-", "-", "-", "-", "-"] },
        ]
    }

    function test_activityRatings(data) {
        store([entry(1, "isp", data.result)])
        const page = make()
        compare(activityMarks(page, "idealStatus"), data.ideal)
        compare(activityMarks(page, "loadStatus"), data.load)
        const first = part(page, "idealStatus0")
        verify(Qt.colorEqual(first.color, first.text === "\uf00c" ? "#22EBA3" : "#EB8322"))
    }

    function test_latencyAndGrade_data() {
        return [
            { tag: "D", grade: "D", image: "gradeD.svg" },
            { tag: "F", grade: "F", image: "gradeF.svg" },
            { tag: "A+", grade: "A+", image: "gradeAplus.svg" },
            { tag: "lower case", grade: "a", image: "gradeNone.svg" },
            { tag: "invalid measurement", grade: "", image: "gradeNone.svg" },
        ]
    }

    function test_latencyAndGrade(data) {
        const result = JSON.parse(JSON.stringify(fullResult))
        result.bufferbloat.grade = data.grade
        store([entry(1, "isp", result)])
        const page = make()
        compare(part(page, "noLoadLabelValue").text, "12 ms")
        compare(part(page, "noLoadLabelValue").font.weight, 500)
        compare(part(page, "underLoadDownloadLabelValue").text, "48 ms")
        compare(part(page, "underLoadUploadLabelValue").text, "95 ms")
        compare(part(page, "underLoadUploadLabelValue").font.weight, 700)
        verify(String(part(page, "bufferBloatGradeImage").source).endsWith("/diagnostics/" + data.image))
    }

    function test_runningScanDropsGradeButKeepsLatency() {
        store([entry(1, "isp", fullResult)])
        const page = make()
        page.scannerRunning = true
        compare(part(page, "bufferBloatGradeLoader").active, false)
        compare(part(page, "networkLatencyLoader").active, true)
        compare(part(page, "activityPerformanceLoader").active, false)
        page.scannerRunning = false
        compare(part(page, "bufferBloatGradeLoader").active, true)

        // Without bufferbloat the latency card shows empty values and the grade card the neutral picture.
        page.speedTestJsonData = { downloadSpeed: 5 }
        compare(part(page, "noLoadLabelValue").text, "")
        verify(String(part(page, "bufferBloatGradeImage").source).endsWith("gradeNone.svg"))
    }

    function test_truncatedLabelShowsTooltip() {
        store([entry(1, "isp", fullResult)])
        const page = make()
        const header = part(page, "underIdealHeader")
        const area = part(page, "underIdealHeaderMA")
        header.text = "Ideal"
        tryVerify(() => !header.truncated)
        compare(area.enabled, false)
        compare(area.cursorShape, Qt.ArrowCursor)
        header.text = "Under ideal conditions, which a long translation makes far wider than its column"
        tryVerify(() => header.truncated)
        compare(area.enabled, true)
        compare(area.cursorShape, Qt.PointingHandCursor)
    }

    // The activity card's headings are whole at both scales: a long one takes a second line.
    function test_activityHeadingsAreWhole_data() {
        return [{ tag: "full", scale: 1 }, { tag: "small", scale: 0.75 }]
    }

    function test_activityHeadingsAreWhole(data) {
        store([entry(1, "isp", fullResult)])
        ShellWindow.resizeAspectRatio = data.scale
        const page = make()
        for (const name of ["activityHeader", "underIdealHeader", "underLoadHeader"]) {
            const header = part(page, name)
            tryVerify(() => header.width > 0)
            verify(!header.truncated, name + " is cut: " + header.text)
            verify(header.lineCount <= 2, name)
            verify(header.contentHeight <= header.height + 0.5, name + " runs out of its row")
        }
    }

    function test_cardTitleBar() {
        store([entry(1, "isp", fullResult)])
        ShellWindow.resizeAspectRatio = 0.75
        const page = make()
        const download = part(page, "download")
        const title = findChild(download, "cardTitleText")
        compare(title.font.pixelSize, 14)
        compare(findChild(download, "cardInfoText").font.pixelSize, 16)
        compare(findChild(download, "categoryText").font.pixelSize, 12)
        verify(!findChild(download, "categoryRect").visible)
        compare(findChild(part(page, "lastResult"), "lastResultInfosValue").font.pixelSize, 12)
        ShellWindow.resizeAspectRatio = 1
        compare(title.font.pixelSize, 16)
        compare(findChild(download, "cardInfoText").font.pixelSize, 18)
    }

    // The date forms of the interface languages, for a moment of local time.
    function test_dateForms_data() {
        const en = "1/5/2026"
        return [
            { tag: "pt_BR", locale: "pt_BR", seconds: false, text: "05/01/2026 - 07:08" },
            { tag: "ru_RU", locale: "ru_RU", seconds: false, text: "05.01.2026 - 07:08" },
            { tag: "es_ES", locale: "es_ES", seconds: false, text: "05/01/2026 - 07:08" },
            { tag: "zh_CN", locale: "zh_CN", seconds: true, text: "2026 年 1 月 5 日 - 07:08:09" },
            { tag: "zh_TW", locale: "zh_TW", seconds: false, text: "2026年1月5日 - 07:08" },
            { tag: "vi_VN", locale: "vi_VN", seconds: false, text: "07:08, ngày 05 tháng 01 năm 2026" },
            { tag: "en_US", locale: "en_US", seconds: true, text: en + " - 07:08:09" },
            { tag: "unknown is en_US", locale: "xx_XX", seconds: false, text: en + " - 07:08" },
        ]
    }

    function test_dateForms(data) {
        const moment = new Date(2026, 0, 5, 7, 8, 9).getTime() / 1000
        compare(Scripts.formatTimestampWithLocale(moment, data.locale, data.seconds), data.text)
    }
}
