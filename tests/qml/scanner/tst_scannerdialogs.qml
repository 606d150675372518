import QtQuick
import QtTest
import brevano
import "../stubs"

// The scanner's dialogs: the history popup (rows, their view buttons, the list's height, closing),
// the running modal (starting, following and ending a scan) and the one-time finish modal.
TestCase {
    id: testCase
    name: "ScannerDialogs"
    when: windowShown
    visible: true
    width: 1280
    height: 800

    MainStub { id: mainStub }

    Item {
        id: popupHost
        width: 1000
        height: 760
        y: 40
    }

    Component {
        id: historyComponent
        ScannerHistoryPopup { slideDuration: 0 }
    }
    Component {
        id: runningComponent
        ScannerRunningModal { speedTest: true }
    }
    Component {
        id: finishComponent
        ScannerFinishModal {}
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function entries(count, isp) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push({ timestamp: 1700000000 + i * 60, isp: isp || ("provider " + i), result: { downloadSpeed: i } })
        return list
    }

    function tracked() {
        return TrackManager.fakeCalls.filter(call => call.method === "track").map(call => Number(call.args[0]))
    }

    function part(root, name) {
        const found = findChild(root, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        AppController.fakeReset()
        ScannerController.fakeReset()
        TrackManager.fakeReset()
    }

    function openHistory(list) {
        ScannerController.fakeAnswer("getSpeedtestHistory", list)
        const popup = createTemporaryObject(historyComponent, popupHost)
        verify(popup !== null)
        ShellWindow.overlay = true
        popup.open()
        tryCompare(popup, "opened", true)
        return popup
    }

    function row(popup, index) {
        const list = part(popup.contentItem, "historyListView")
        list.positionViewAtIndex(index, ListView.Contain)
        return findChild(list, "historyRow" + index)
    }

    function test_historyRowsNewestFirst() {
        const popup = openHistory(entries(20))
        compare(popup.width, 609)
        compare(popup.x, popupHost.width - 609)
        compare(popup.height, mainStub.height)
        const spy = createTemporaryObject(spyComponent, testCase, { target: popup, signalName: "requestLoadHistory" })
        compare(part(row(popup, 0), "ispText").text, "provider 19")
        const expected = Qt.formatDateTime(new Date((1700000000 + 19 * 60) * 1000), "hh:mm")
        verify(part(row(popup, 0), "historyDate").text.endsWith(" - " + expected))
        const view = part(row(popup, 0), "mouseAreaIcon")
        compare(view.enabled, true)
        compare(view.cursorShape, Qt.PointingHandCursor)
        mouseMove(view)
        tryVerify(() => Qt.colorEqual(part(row(popup, 0), "historyViewIcon").color, "#EC4046"))
        mouseClick(view)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], 0)
        tryCompare(popup, "opened", false)
        compare(ShellWindow.overlay, false)
    }

    // Each row says what that scan measured, rounded, with what the entry lacks left out.
    function test_historyRowsShowSpeedsAndGrade_data() {
        return [
            { tag: "a full result", result: { downloadSpeed: 2633.4, uploadSpeed: 3440.6, bufferbloat: { grade: "A" } },
              text: "\u2193 2633 Mbps   \u2191 3441 Mbps   Grade A" },
            { tag: "no bufferbloat", result: { downloadSpeed: 93, uploadSpeed: "20" }, text: "\u2193 93 Mbps   \u2191 20 Mbps" },
            { tag: "no upload", result: { downloadSpeed: 0, uploadSpeed: null }, text: "\u2193 0 Mbps" },
            { tag: "no result", result: undefined, text: "" },
        ]
    }
    function test_historyRowsShowSpeedsAndGrade(data) {
        const popup = openHistory([{ timestamp: 1700000000, isp: "Loopback Networks", result: data.result }])
        compare(part(row(popup, 0), "historySummary").text, data.text)
        // The view button stays whole at the row's end, and the provider and the summary are
        // whole, at either scale.
        for (const ratio of [1, 0.75]) {
            ShellWindow.resizeAspectRatio = ratio
            const button = part(row(popup, 0), "historyViewButton")
            tryVerify(() => button.x + button.width <= row(popup, 0).width + 0.5, stepBound, "at " + ratio)
            compare(button.width, 30)
            verify(!part(row(popup, 0), "historySummary").truncated, "summary at " + ratio)
            verify(!part(row(popup, 0), "ispText").truncated, "provider at " + ratio)
        }
    }

    function test_historyBottomRowGivesItsIndex() {
        const popup = openHistory(entries(20))
        const spy = createTemporaryObject(spyComponent, testCase, { target: popup, signalName: "requestLoadHistory" })
        const last = row(popup, 19)
        verify(last !== null)
        wait(0)
        mouseClick(part(last, "mouseAreaIcon"))
        compare(spy.signalArguments[0][0], 19)
    }

    function test_historyListHeight_data() {
        return [
            { tag: "none", rows: 0, height: 0 },
            { tag: "9 rows: content height", rows: 9, height: 592 },
            // 660 px of rows from y 24 would run into the bottom margin of the 678 px area.
            { tag: "10 rows: capped inside the margins", rows: 10, height: 630 },
            { tag: "13 rows: capped", rows: 13, height: 630 },
        ]
    }

    function test_historyListHeight(data) {
        const popup = openHistory(entries(data.rows))
        tryCompare(part(popup.contentItem, "historyArea"), "height", 678)
        tryCompare(part(popup.contentItem, "historyListView"), "height", data.height)
    }

    // An entry the store garbled (no result) cannot be viewed; the controller's entries can.
    function test_historyEntryWithoutResultCannotBeViewed() {
        ScannerController.fakeAnswer("getSpeedtestHistory", [])
        const popup = createTemporaryObject(historyComponent, popupHost)
        compare(popup.isViewable(null), false)
        compare(popup.isViewable({ timestamp: 1 }), false)
        compare(popup.isViewable({ timestamp: 1, result: { downloadSpeed: 1 } }), true)
        popup.historyData = [null]
        popup.open()
        tryCompare(popup, "opened", true)
        const view = part(row(popup, 0), "mouseAreaIcon")
        compare(view.enabled, false)
        compare(view.cursorShape, Qt.ArrowCursor)
        verify(Qt.colorEqual(part(row(popup, 0), "historyViewIcon").color, "#313741"))
    }

    function test_historyLongProviderIsElided() {
        const popup = openHistory(entries(1, "A provider whose name is far longer than the room the row leaves for it, twice over"))
        const isp = part(row(popup, 0), "ispText")
        verify(isp.truncated)
        const brief = openHistory(entries(1, "Short"))
        verify(!part(row(brief, 0), "ispText").truncated)
    }

    function test_historyCloseButtonEmitsNothing() {
        const popup = openHistory(entries(2))
        const spy = createTemporaryObject(spyComponent, testCase, { target: popup, signalName: "requestLoadHistory" })
        mouseClick(part(popup.contentItem, "historyCloseArea"))
        tryCompare(popup, "opened", false)
        compare(spy.count, 0)
        compare(ShellWindow.overlay, false)
    }

    function test_runningModalScansAndOffersResults() {
        ScannerController.fakeAnswer("startSpeedtest", true)
        const modal = createTemporaryObject(runningComponent, testCase)
        const spy = createTemporaryObject(spyComponent, testCase, { target: modal, signalName: "viewResultsClicked" })
        modal.open()
        tryCompare(modal, "opened", true)
        compare(ScannerController.fakeArgs("startSpeedtest"), [true, true, true])
        compare(modal.phase, "running")
        verify(!part(modal.contentItem, "runningModalViewResults").visible)
        ScannerController.fakeSet("speedtestDownloadSpeed", 42.5)
        ScannerController.fakeSet("speedtestState", 6)
        compare(part(modal.contentItem, "runningModalStep").text, "Measuring download speed…")

        ScannerController.finished(ScannerController.Ping, {})
        compare(modal.phase, "running")
        ScannerController.finished(ScannerController.Speedtest, { result: { downloadSpeed: 42.5 } })
        compare(modal.phase, "done")
        const view = part(modal.contentItem, "runningModalViewResults")
        verify(view.visible)
        mouseClick(view)
        compare(spy.count, 1)
        tryCompare(modal, "opened", false)
    }

    function test_runningModalFailures_data() {
        return [
            { tag: "refused start", start: false },
            { tag: "error", start: true, error: "No test server answered" },
            { tag: "stopped without result", start: true, report: {} },
        ]
    }

    function test_runningModalFailures(data) {
        ScannerController.fakeAnswer("startSpeedtest", data.start)
        const modal = createTemporaryObject(runningComponent, testCase)
        const dismissals = createTemporaryObject(spyComponent, testCase, { target: modal, signalName: "dismissed" })
        modal.open()
        tryCompare(modal, "opened", true)
        if (data.error !== undefined) {
            ScannerController.errorOccurred(ScannerController.Speedtest, data.error)
            compare(part(modal.contentItem, "runningModalStep").text, data.error)
        }
        if (data.report !== undefined)
            ScannerController.finished(ScannerController.Speedtest, data.report)
        compare(modal.phase, "failed")
        verify(!part(modal.contentItem, "runningModalViewResults").visible)
        mouseClick(part(modal.contentItem, "runningModalCancel"))
        tryCompare(modal, "opened", false)
        compare(ScannerController.fakeCallCount("stop"), 0)
        compare(dismissals.count, 1)
    }

    function test_runningModalCancelStops() {
        const modal = createTemporaryObject(runningComponent, testCase)
        const dismissals = createTemporaryObject(spyComponent, testCase, { target: modal, signalName: "dismissed" })
        modal.open()
        tryCompare(modal, "opened", true)
        mouseClick(part(modal.contentItem, "runningModalCancel"))
        compare(ScannerController.fakeCallCount("stop"), 1)
        compare(dismissals.count, 1)
        tryCompare(modal, "opened", false)
    }

    function openFinish() {
        const modal = createTemporaryObject(finishComponent, testCase)
        modal.open()
        tryCompare(modal, "opened", true)
        return modal
    }

    function test_finishModalSizes_data() {
        return [
            { tag: "large", ratio: 1, side: 600, close: 20, headline: 46, line: 20 },
            { tag: "small", ratio: 0.75, side: 450, close: 16, headline: 34.5, line: 15 },
        ]
    }

    function test_finishModalSizes(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        const modal = openFinish()
        compare(tracked(), [TrackReasons.NETWORK_ANALYZER_SCANNER_SHARE_CLICKED])
        compare(modal.width, data.side)
        compare(modal.height, data.side)
        compare(part(modal.contentItem, "finishModalCloseIcon").font.pixelSize, data.close)
        // 46 x 0.75 lands between two pixel sizes: compiled QML truncates it, the interpreter rounds.
        fuzzyCompare(part(modal.contentItem, "finishModalHeadline").font.pixelSize, data.headline, 0.5)
        compare(part(modal.contentItem, "finishModalSubtitle").font.pixelSize, data.line)
        compare(part(modal.contentItem, "exportButtonText").font.pixelSize, 16)
    }

    function test_finishModalClosing() {
        // A press outside leaves it open; Escape closes it and reports nothing.
        let modal = openFinish()
        mouseClick(testCase, 5, 5)
        verify(modal.opened)
        keyClick(Qt.Key_Escape)
        tryCompare(modal, "opened", false)
        compare(tracked(), [TrackReasons.NETWORK_ANALYZER_SCANNER_SHARE_CLICKED])

        // The close icon reports the dismissal before closing.
        TrackManager.fakeReset()
        modal = openFinish()
        mouseClick(part(modal.contentItem, "finishModalCloseArea"))
        tryCompare(modal, "opened", false)
        compare(tracked(), [TrackReasons.NETWORK_ANALYZER_SCANNER_SHARE_CLICKED,
                            TrackReasons.NETWORK_ANALYZER_SCANNER_MODAL_SHARE_DISMISS_CLICKED])
    }

    function test_finishModalExport() {
        const modal = openFinish()
        const exports = createTemporaryObject(spyComponent, testCase, { target: modal, signalName: "exportRequested" })
        const button = part(modal.contentItem, "exportResult")
        const row = part(modal.contentItem, "exportButtonText").parent
        compare(button.width, row.implicitWidth + 36)
        const rect = part(modal.contentItem, "rectangleExport")
        verify(Qt.colorEqual(rect.color, "#F52929"))
        mouseMove(button)
        tryVerify(() => Qt.colorEqual(rect.color, "#EC4046"))
        mouseClick(button)
        compare(exports.count, 1)
        tryCompare(modal, "opened", false)
        compare(tracked(), [TrackReasons.NETWORK_ANALYZER_SCANNER_SHARE_CLICKED,
                            TrackReasons.NETWORK_ANALYZER_SCANNER_SHARE_USED])
    }
}
