import QtQuick
import QtTest
import Brevano.LayeringSystem
import brevano
import "../stubs"

// The MTR panel: the hop normalisation (names, levels, loss texts, dropped hops), the in-place
// model update, the three faces and the start link, the text export and its snackbar, and the
// table's column widths, cells and separators.
TestCase {
    id: testCase
    name: "MTRTool"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    MainStub { id: mainStub }
    PageProbe { id: probe }
    BVSnackbarLayer { id: snackbarLayer; anchors.fill: parent }

    Component {
        id: toolComponent
        MTRTool { width: 1328; height: 600 }
    }
    SignalSpy { id: startSpy; signalName: "startRequested" }

    function init() {
        tryCompare(findChild(snackbarLayer, "snackbarManager"), "registered", true)
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        AppController.fakeReset()
        TrackManager.fakeReset()
    }

    function make(properties) {
        const tool = createTemporaryObject(toolComponent, testCase, properties || {})
        verify(tool !== null)
        startSpy.clear()
        startSpy.target = tool
        return tool
    }
    function part(tool, name) {
        const found = probe.find(tool, name)
        verify(found !== null, name)
        return found
    }

    function test_normalizeRows_data() {
        return [
            { tag: "null hop", hop: null, record: null },
            { tag: "empty hop", hop: {}, record: null },
            { tag: "only sent", hop: { sent: 3 },
              record: { host: "No response from host", latency: 3, latencyText: "Unresponsive", loss: "100.00%" } },
            { tag: "address without name", hop: { ip: "10.0.0.1", host: "", sent: 1, recv: 1, rtt: 5 },
              record: { host: "10.0.0.1", latency: 0, latencyText: "Low", loss: "0.00%" } },
            { tag: "30 % loss", hop: { host: "a", sent: 10, recv: 7 }, record: { loss: "30.00%" } },
            { tag: "two thirds lost", hop: { host: "a", sent: 3, recv: 1 }, record: { loss: "66.67%" } },
            { tag: "nothing sent", hop: { host: "a", sent: 0 }, record: { loss: "0.00%", latency: 0 } },
            { tag: "more received than sent", hop: { host: "a", sent: 2, recv: 3 }, record: { loss: "0.00%" } },
            { tag: "average 49", hop: { host: "a", sent: 1, recv: 1, rtt: 49 }, record: { latency: 0 } },
            { tag: "average 50", hop: { host: "a", sent: 1, recv: 1, rtt: 50 }, record: { latency: 1, latencyText: "Medium" } },
            { tag: "average 119", hop: { host: "a", sent: 1, recv: 1, rtt: 119 }, record: { latency: 1 } },
            { tag: "average 120", hop: { host: "a", sent: 1, recv: 1, rtt: 120 }, record: { latency: 2, latencyText: "High" } },
            { tag: "no reply whatever the average", hop: { host: "a", sent: 1, recv: 0, rtt: 300 }, record: { latency: 3 } },
            { tag: "recv before received", hop: { host: "a", sent: 4, recv: 4, received: 1 }, record: { received: 4 } },
            { tag: "null recv takes received", hop: { host: "a", sent: 4, recv: null, received: 2 }, record: { received: 2 } },
            { tag: "display names", hop: { host: "a", sent: 2, received: 2, average: 60, best: 40, worst: 80, last: 55 },
              record: { average: 60, best: 40, worst: 80, last: 55, latency: 1 } },
            { tag: "numeric text", hop: { host: "a", sent: "4", recv: "2", rtt: "12" }, record: { sent: 4, received: 2, average: 12 } },
            { tag: "negative average", hop: { host: "a", sent: 1, recv: 1, rtt: -3 }, record: { latency: -1, latencyText: "-" } },
        ]
    }

    function test_normalizeRows(data) {
        const tool = make()
        const rows = tool.normalizeRows([data.hop])
        if (data.record === null) {
            compare(rows.length, 0)
            return
        }
        compare(rows.length, 1)
        for (const key in data.record)
            compare(rows[0][key], data.record[key], key)
        compare(Object.keys(rows[0]).join(","), "host,latency,latencyText,loss,sent,received,best,average,worst,last")
    }

    function test_notAnArrayIsEmpty() {
        const tool = make({ model: [{ host: "a", sent: 1, recv: 1 }] })
        compare(tool.mtrModel.rowCount, 1)
        const epoc = tool.rowsEpoc
        tool.model = "garbage"
        compare(tool.mtrModel.rowCount, 0)
        compare(tool.rowsEpoc, epoc + 1)
    }

    function hops(count, prefix) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push({ host: prefix + i, sent: 1, recv: 1, rtt: i })
        return list
    }

    function test_applyRowsInPlace() {
        const tool = make({ model: hops(5, "a") })
        compare(tool.mtrModel.rowCount, 5)
        let epoc = tool.rowsEpoc
        tool.model = hops(3, "b")
        compare(tool.mtrModel.rowCount, 3)
        compare(tool.mtrModel.getRow(2).host, "b2")
        compare(tool.rowsEpoc, epoc + 1)
        epoc = tool.rowsEpoc
        tool.model = hops(5, "c")
        compare(tool.mtrModel.rowCount, 5)
        compare(tool.mtrModel.getRow(0).host, "c0")
        compare(tool.mtrModel.getRow(4).host, "c4")
        compare(tool.rowsEpoc, epoc + 1)
        tool.applyRows(hops(5, "c"))
        compare(tool.rowsEpoc, epoc + 2)
    }

    function test_faces() {
        const tool = make()
        verify(part(tool, "mtrEmptyState").visible)
        compare(tool.implicitHeight, 0)
        verify(!tool.hasRows)
        tool.isRunning = true
        tryCompare(part(tool, "mtrLoadingState"), "visible", true)
        verify(!part(tool, "mtrEmptyState").visible)
        compare(part(tool, "mtrLoadingState").titleText, "Running MTR test")
        tool.model = hops(2, "h")
        verify(tool.hasRows)
        verify(part(tool, "tableLayout").visible)
        compare(part(tool, "emptyStateLoader").active, false)
        verify(!part(tool, "copyButton").enabled)
        tool.isRunning = false
        verify(part(tool, "copyButton").enabled)
        compare(tool.implicitHeight, part(tool, "tableLayout").implicitHeight + 48)
    }

    function test_startLink() {
        const tool = make()
        compare(tool.emptyActionText, "Ready? <a href='start'>Start test</a>")
        part(tool, "mtrEmptyState").linkActivatedAction()
        compare(startSpy.count, 1)
        tool.canStart = false
        compare(tool.emptyActionText, "Ready? Start test")
        part(tool, "mtrEmptyState").linkActivatedAction()
        compare(startSpy.count, 1)
        tool.canStart = true
        tool.isRunning = true
        part(tool, "mtrEmptyState").linkActivatedAction()
        compare(startSpy.count, 1)
    }

    function test_exportText() {
        const tool = make({ interfaceName: "-", providerName: "-",
                            model: [{ host: "router.lan", sent: 10, recv: 7, rtt: 12, minRtt: 3, maxRtt: 40, lastRtt: 11 },
                                    { host: "10.0.0.9", sent: 10, recv: 0 }] })
        const lines = tool.buildMtrTxt().split("\n")
        compare(lines[0], "Brevano MTR statistics tool")
        compare(lines[1], "Interface: -")
        compare(lines[2], "Provider: -")
        compare(lines[3], "")
        compare(lines[4], "|" + "-".repeat(100) + "|")
        compare(lines[5], "| " + " ".repeat(38) + "Brevano MTR statistics" + " ".repeat(38) + " |")
        compare(lines[6], "| " + " ".repeat(42) + "Host" + " -       % | Sent | Recv | Best | Avrg | Wrst | Last |")
        compare(lines[8], "| " + " ".repeat(36) + "router.lan" + " -  30.00% |   10 |    7 |    3 |   12 |   40 |   11 |")
        // The widest loss keeps its row under the heads.
        verify(lines[9].indexOf(" - 100.00% |   10 |    0 |") > 0, lines[9])
        for (const i of [4, 5, 6, 7, 8, 9, 10])
            compare(lines[i].length, 102, "line " + i)
        for (const i of [8, 9])
            compare(lines[i].lastIndexOf("|", lines[i].length - 2), lines[6].lastIndexOf("|", lines[6].length - 2))
        compare(lines[10], "|" + "_".repeat(100) + "|")
        compare(lines[11], "   Brevano Diagnostics - MTR export")
        compare(lines[12], "")
        compare(lines.length, 13)
    }

    function test_longHostWrittenWhole() {
        const host = "h".repeat(60)
        const tool = make({ model: [{ host: host, sent: 1, recv: 1 }] })
        verify(tool.buildMtrTxt().indexOf("| " + host + " - ") >= 0)
    }

    function test_save() {
        const tool = make({ model: hops(1, "a") })
        AppController.fakeAnswer("exportTextFile", true)
        tool.saveTo("file:///C:/Users/a/out.txt")
        compare(AppController.fakeArgs("exportTextFile")[0], "file:///C:/Users/a/out.txt")
        compare(AppController.fakeArgs("exportTextFile")[1], tool.buildMtrTxt())
        compare(TrackManager.fakeCallCount("track"), 1)
        compare(Number(TrackManager.fakeArgs("track")[0]), TrackReasons.NETWORK_ANALYZER_TOOLS_MTR_RESULTS_COPY)
        const entry = part(tool, "mtrFileSavedEntry")
        compare(entry.savedFileFolderPath, "file:///C:/Users/a")
        tryVerify(() => probe.snackbarTitles(snackbarLayer, "mtr-file-saved").length === 1)
        entry.ctaClickHandler()
        compare(AppController.fakeArgs("openUrl")[0], "file:///C:/Users/a")
        tryVerify(() => probe.snackbarTitles(snackbarLayer, "mtr-file-saved").length === 0)
    }

    function test_saveFailure() {
        const tool = make({ model: hops(1, "a") })
        AppController.fakeAnswer("exportTextFile", false)
        ignoreWarning(/Failed to export MTR results to: \/no\/such\/out.txt/)
        tool.saveTo("/no/such/out.txt")
        compare(TrackManager.fakeCallCount("track"), 0)
        compare(part(tool, "mtrFileSavedEntry").savedFileFolderPath, "")
        tryVerify(() => probe.snackbarTitles(snackbarLayer, "mtr-file-not-saved").length === 1, stepBound,
                  "the refusal is said")
        compare(probe.snackbarTitles(snackbarLayer, "mtr-file-saved").length, 0)
    }

    // Each column has its nominal width, or its heading's where that is wider, while they fit;
    // narrower, the columns give up what their headings leave, and only a table too narrow for its
    // headings shrinks every column in proportion.
    function test_columnWidths_data() {
        return [
            { tag: "wider than the sum", ratio: 1, width: 1500, wide: true },
            { tag: "animating", ratio: 0.999, width: 1500, wide: true },
            { tag: "large, the nominal sum", ratio: 1, width: 1280 },
            { tag: "large, 1000", ratio: 1, width: 1000 },
            { tag: "small, the tour's window", ratio: 0.75, width: 904 },
            { tag: "small, 800", ratio: 0.75, width: 800 },
            { tag: "small, 600", ratio: 0.75, width: 600, widths: [118, 70, 60, 60, 70, 60, 75, 60, 60] }
        ]
    }
    function test_columnWidths(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        const tool = make()
        const widths = []
        for (let c = 0; c < 9; ++c)
            widths.push(tool.columnWidth(c, data.width))
        if (data.widths) {
            compare(widths, data.widths)
            return
        }
        const nominal = data.ratio >= 1 ? tool.columnWidthsLarge : tool.columnWidthsSmall
        const sum = widths.reduce((a, b) => a + b, 0)
        verify(sum <= data.width, "within the width: " + sum)
        for (let c = 0; c < 9; ++c) {
            const whole = Math.max(nominal[c], tool.headingWidth(c))
            if (data.wide)
                compare(widths[c], whole, tool.headings[c])
            verify(widths[c] >= tool.headingWidth(c), tool.headings[c] + ": " + widths[c] + " < " + tool.headingWidth(c))
            verify(widths[c] <= whole, tool.headings[c])
        }
        if (!data.wide) {
            verify(sum > data.width - 9, "the columns fill the width: " + sum)
            verify(widths[0] < nominal[0], "the host column gives room")
        }
    }

    // The headings stay on one line; shrunk columns cut theirs at the right, and only a cut one
    // takes the pointer and shows its whole text in a tooltip.
    function test_headingsAreOneLineAndACutOneShowsItselfWholeOnHover() {
        ShellWindow.resizeAspectRatio = 0.75
        const tool = make({ model: [{ host: "first", sent: 4, recv: 4, rtt: 130, minRtt: 100, maxRtt: 160, lastRtt: 150 }] })
        tool.width = 600
        const header = part(tool, "horizontalHeader")
        waitForRendering(header)
        tryVerify(() => header.itemAtCell(Qt.point(8, 0)) !== null)
        const cut = []
        for (let c = 0; c < 9; ++c) {
            const text = probe.find(header.itemAtCell(Qt.point(c, 0)), "headerText")
            compare(text.lineCount, 1, text.text)
            compare(probe.find(text, "headerTextMA").enabled, text.truncated, text.text)
            if (text.truncated)
                cut.push(text)
        }
        verify(cut.length > 0, "no heading is cut at this width")
        const text = cut[0]
        mouseMove(text, 2, text.height / 2)
        const tooltip = probe.find(text, "brevanoToolTip")
        tryVerify(() => tooltip.visible)
        compare(tooltip.title, text.text)

        // In the tour's small window the host column gives way: every heading is whole.
        tool.width = 904
        tryVerify(() => {
            for (let c = 0; c < 9; ++c) {
                const cell = header.itemAtCell(Qt.point(c, 0))
                if (!cell || probe.find(cell, "headerText").truncated)
                    return false
            }
            return true
        }, stepBound, "a heading is cut in the small window")
    }

    // In a right-to-left language the hop table runs from the right: the host rightmost, the last
    // figure leftmost, each heading over its column; the cells read as written, from their start.
    function test_aMirroredTableRunsItsColumnsFromTheRight_data() {
        return [
            { tag: "left to right", mirrored: false },
            { tag: "right to left", mirrored: true },
        ]
    }
    function test_aMirroredTableRunsItsColumnsFromTheRight(data) {
        const tool = make({ model: [{ host: "first.example", sent: 4, recv: 4, rtt: 130, lastRtt: 150 }] })
        tool.LayoutMirroring.childrenInherit = true
        tool.LayoutMirroring.enabled = data.mirrored
        const view = part(tool, "tableView")
        const header = part(tool, "horizontalHeader")
        waitForRendering(view)
        tryVerify(() => view.itemAtCell(Qt.point(8, 0)) !== null && header.itemAtCell(Qt.point(8, 0)) !== null)
        // Where an item stands on screen, in the reading direction: its start and its end.
        const span = item => {
            const left = item.mapToGlobal(0, 0).x
            const right = item.mapToGlobal(item.width, 0).x
            return data.mirrored ? { start: -Math.max(left, right), end: -Math.min(left, right) }
                                 : { start: Math.min(left, right), end: Math.max(left, right) }
        }
        for (let column = 0; column < 9; ++column) {
            const cell = view.itemAtCell(Qt.point(column, 0))
            compare(Math.round(span(header.itemAtCell(Qt.point(column, 0))).start), Math.round(span(cell).start),
                    "the heading over column " + column)
            if (column > 0)
                verify(span(cell).start >= span(view.itemAtCell(Qt.point(column - 1, 0))).end - 1,
                       "column " + column + " after column " + (column - 1))
        }
        const host = probe.find(view.itemAtCell(Qt.point(0, 0)), "hostText")
        compare(host.text, "first.example")
        verify(host.mapToGlobal(host.width, 0).x > host.mapToGlobal(0, 0).x, "the host is not drawn turned")
        const hostCell = view.itemAtCell(Qt.point(0, 0))
        const toolRight = tool.mapToGlobal(tool.width, 0).x
        const toolLeft = tool.mapToGlobal(0, 0).x
        const hostCellSpan = span(hostCell)
        if (data.mirrored) {
            verify(toolRight + hostCellSpan.start < 40, "the host rightmost")
            // The host's text starts at its cell's start, the cell's right.
            compare(host.effectiveHorizontalAlignment, Text.AlignRight)
            verify(-hostCellSpan.start - host.mapToGlobal(host.width, 0).x < 20, "the host's text at its cell's right")
        } else {
            verify(hostCellSpan.start - toolLeft < 40, "the host leftmost")
        }
    }

    function test_cells() {
        const tool = make({ model: [{ host: "first", sent: 4, recv: 4, rtt: 130, minRtt: 100, maxRtt: 160, lastRtt: 150 },
                                    { host: "second", sent: 2, recv: 0 }] })
        const view = part(tool, "tableView")
        waitForRendering(view)
        compare(view.height, 104)
        tryVerify(() => view.itemAtCell(Qt.point(8, 1)) !== null)
        const text = (c, r) => probe.find(view.itemAtCell(Qt.point(c, r)), c === 0 ? "hostText" : c === 1 ? "tagLabel" : "numericText").text
        compare(text(0, 0), "first")
        compare(text(1, 0), "High")
        compare(text(2, 0), "0.00%")
        compare(text(3, 0), "4")
        compare(text(6, 0), "130")
        compare(text(8, 0), "150")
        compare(text(1, 1), "Unresponsive")
        compare(text(2, 1), "100.00%")
        const tag = probe.find(view.itemAtCell(Qt.point(1, 1)), "latencyTag")
        compare(String(tag.tagTextColor), "#878d97")
        compare(String(tag.tagBackgroundColor), "#242933")
        verify(probe.find(view.itemAtCell(Qt.point(0, 0)), "rowSeparator").visible)
        verify(!probe.find(view.itemAtCell(Qt.point(0, 1)), "rowSeparator").visible)
        tool.model = [{ host: "renamed", sent: 1, recv: 1, rtt: 10 }]
        compare(text(0, 0), "renamed")
        compare(text(1, 0), "Low")
    }
}
