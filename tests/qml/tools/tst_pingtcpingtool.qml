import QtQuick
import QtTest
import Brevano.LayeringSystem
import brevano
import "../stubs"

// The Ping and TCPing view: the empty state and its start link, the status colours, the view-mode
// requests, the copy action, and the chart: its window, latency range, bars, following, panning,
// live button and the hover readout with the summary row.
TestCase {
    id: testCase
    name: "PingTcpingTool"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    MainStub { id: mainStub }
    PageProbe { id: probe }
    BVSnackbarLayer { id: snackbarLayer; anchors.fill: parent }

    Component {
        id: viewComponent
        Item {
            property alias view: view
            width: 1300
            height: 430
            PingTcpingTool { id: view; anchors.fill: parent; toolIndex: 1 }
        }
    }
    SignalSpy { id: startSpy; signalName: "startRequested" }
    SignalSpy { id: modeSpy; signalName: "viewModeRequested" }
    SignalSpy { id: countSpy; signalName: "countChanged" }

    function init() {
        tryCompare(findChild(snackbarLayer, "snackbarManager"), "registered", true)
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        TrackManager.fakeReset()
    }

    function make(properties) {
        const holder = createTemporaryObject(viewComponent, testCase)
        verify(holder !== null)
        const view = holder.view
        for (const key in (properties || {}))
            view[key] = properties[key]
        startSpy.clear()
        startSpy.target = view
        modeSpy.clear()
        modeSpy.target = view
        return view
    }
    function part(view, name) {
        const found = probe.find(view, name)
        verify(found !== null, name)
        return found
    }

    function test_emptyState_data() {
        return [{ tag: "large", ratio: 1, height: 431 }, { tag: "small", ratio: 0.75, height: 431 * 0.66 }]
    }

    function test_emptyState(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        const view = make({ emptyActionText: "Ready to start? <a href='start'>Start test</a>" })
        verify(part(view, "emptyState").visible)
        verify(!part(view, "resultRow").visible)
        tryCompare(part(view, "emptyState"), "height", data.height)
        part(view, "pingEmptyState").linkActivatedAction()
        compare(startSpy.count, 1)
        compare(startSpy.signalArguments[0][0], 1)
        view.canStart = false
        compare(view.resolvedEmptyActionText, "Ready to start? Start test")
        part(view, "pingEmptyState").linkActivatedAction()
        compare(startSpy.count, 1)
        view.emptyActionText = ""
        compare(view.resolvedEmptyActionText, "")
    }

    function test_statusColours_data() {
        return [
            { tag: "ok", status: { state: "ok" }, accent: "#22eba3", metric: "#ebeced", dot: true, alpha: 0.1 },
            { tag: "unstable", status: { state: "unstable" }, accent: "#eed80e", metric: "#ebeced", dot: true, alpha: 0.1 },
            { tag: "closed", status: { state: "closed" }, accent: "#eb8322", metric: "#eb8322", dot: true, alpha: 0.16 },
            { tag: "no state", status: {}, accent: "#ebeced", metric: "#ebeced", dot: false, alpha: 0 },
            { tag: "unset", status: undefined, accent: "#ebeced", metric: "#ebeced", dot: false, alpha: 0 },
            { tag: "other text", status: { state: "weird" }, accent: "#ebeced", metric: "#ebeced", dot: true, alpha: 0 },
        ]
    }

    function test_statusColours(data) {
        const view = make({ hasResult: true, connectionStatus: data.status,
                            statsModel: [{ label: "Packets lost", value: "2" }] })
        compare(String(view.statusAccentColor), data.accent)
        compare(String(view.statusMetricColor), data.metric)
        compare(part(view, "statusDot").visible, data.dot)
        fuzzyCompare(view.statusAccentBackground.a, data.alpha, 0.01)
        compare(String(part(view, "statValue").color), data.metric)
        compare(String(part(view, "statLabel").color), "#8b9099")
    }

    function test_viewModeRequests() {
        const view = make({ hasResult: true })
        verify(part(view, "rawCard").visible)
        mouseClick(part(view, "listButtonMouse"))
        mouseClick(part(view, "chartButtonMouse"))
        compare(modeSpy.count, 2)
        compare(modeSpy.signalArguments[0][0], 0)
        compare(modeSpy.signalArguments[1][0], 1)
        compare(view.viewMode, 0)
        view.viewMode = 1
        verify(part(view, "chart").visible)
        verify(!part(view, "rawCard").visible)
        view.viewMode = 2
        verify(!part(view, "chart").visible)
        verify(!part(view, "rawCard").visible)
    }

    function test_copy_data() {
        return [{ tag: "ping", tool: 1, event: TrackReasons.NETWORK_ANALYZER_TOOLS_PING_RESULTS_COPY },
                { tag: "tcping", tool: 2, event: TrackReasons.NETWORK_ANALYZER_TOOLS_TCPING_RESULTS_COPY }]
    }

    function test_copy(data) {
        const view = make({ hasResult: true, toolIndex: data.tool, rawResultsText: "Pinging 127.0.0.1:\nReply" })
        const raw = part(view, "rawText")
        raw.select(0, 3)
        waitForRendering(view)
        const area = part(view, "rawCardMouse")
        mouseClick(area)
        compare(raw.selectedText, "")
        compare(Number(TrackManager.fakeArgs("track")[0]), data.event)
        tryVerify(() => probe.snackbarTitles(snackbarLayer, "ping-result-copied").length === 1)
        compare(probe.snackbarTitles(snackbarLayer, "ping-result-copied")[0], "Result copied to clipboard.")
    }

    // The copy action sits in the console's top right corner, beside the text and never over it.
    function test_copyActionKeepsItsCorner() {
        const view = make({ hasResult: true, toolIndex: 1,
                            rawResultsText: "Pinging 127.0.0.1 with 32 bytes of data:\n" + "Reply from 127.0.0.1 bytes=32 time=2ms TTL=64\n".repeat(12) })
        waitForRendering(view)
        const card = part(view, "rawCard")
        const copy = part(view, "copyLabel")
        const text = part(view, "rawScrollView")
        compare(copy.y, 24)
        compare(copy.x + copy.width, card.width - 24)
        verify(text.x + text.width <= copy.x - 8, "text runs under the copy action")
    }

    // Points one interval apart from a fixed start; null latency is a loss.
    function points(latencies, start, interval) {
        return latencies.map((l, i) => ({ t: start + i * interval, latencyMs: l, packetLoss: l === null ? 1 : 0 }))
    }

    function chartView(properties) {
        const view = make(Object.assign({ hasResult: true, viewMode: 1 }, properties))
        waitForRendering(view)
        return view
    }

    function test_windowOfAShortRun() {
        const start = 1700000000000
        const view = chartView({ chartExpectedPointCount: 4, chartWindowMs: 3000 })
        view.chartData = points([5, 6, 7, 8], start, 1000)
        compare(view.totalChartPoints, 4)
        compare(view.visiblePointCount, 4)
        compare(view.xAxisTickCount, 4)
        compare(view.effectiveWindowMs, 3000)
        compare(view.xAxisMinMs, start - 500)
        compare(view.xAxisMaxMs, start + 3500)
        verify(view.isAtLive)
        verify(!part(view, "liveButton").shouldShow)
        // The time axis names the samples' seconds, one each, under the samples.
        compare(view.timeLabels, [0, 1, 2, 3].map(k => start + k * 1000))
        const chart = view.chartViewItem
        const repeater = findChild(chart, "timeLabels")
        tryCompare(repeater, "count", 4)
        const labels = [0, 1, 2, 3].map(k => repeater.itemAt(k))
        compare(labels.map(label => label.text), [0, 1, 2, 3].map(k => Qt.formatTime(new Date(start + k * 1000), "hh:mm:ss")))
        for (let k = 0; k < 4; ++k) {
            const under = chart.mapToPosition(Qt.point(start + k * 1000, 0), view.latencySeriesItem).x
            fuzzyCompare(labels[k].x + labels[k].width / 2, under, 1, "label " + k)
        }
    }

    function test_longRunFollowsPansAndSnaps() {
        const start = 1700000000000
        const view = chartView({ chartExpectedPointCount: 10, chartWindowMs: 9000 })
        compare(view.effectiveWindowMs, 5000)
        const latencies = []
        for (let i = 0; i < 10; ++i) {
            latencies.push(10 + i)
            view.chartData = points(latencies, start, 1000)
        }
        const newest = start + 9000
        compare(view.xAxisMaxMs, newest + 500)
        compare(view.xAxisMinMs, newest + 500 - 6000)
        // Following the newest: its second and the five before it.
        compare(view.timeLabels, [4, 5, 6, 7, 8, 9].map(k => start + k * 1000))
        // Panned back: the window stays put and the live button shows.
        view.xAxisMinMs -= 3000
        view.xAxisMaxMs -= 3000
        verify(!view.isAtLive)
        tryCompare(part(view, "liveButton"), "opacity", 1)
        view.chartData = points(latencies, start, 1000)
        compare(view.xAxisMaxMs, newest + 500 - 3000)
        // Never before the oldest sample.
        view.xAxisMinMs = start - 10000
        view.xAxisMaxMs = start - 4000
        view.clampXAxisToDataRange()
        compare(view.xAxisMinMs, start - 500)
        view.snapToLive()
        compare(view.xAxisMaxMs, newest + 500)
        verify(view.isAtLive)
    }

    function test_latencyRangeAndBars() {
        const start = 1700000000000
        const view = chartView({ chartExpectedPointCount: 4, chartWindowMs: 3000 })
        view.chartData = points([2, null, 3, 1], start, 1000)
        compare(view.yAxisMax, 5)
        compare(view.barsModel.length, 4)
        compare(view.barsModel[1].isLoss, true)
        compare(view.barsModel[0].isLoss, false)
        compare(view.barsModel[0].startMs, start - 500)
        compare(view.latencySeriesItem.count, 4)
        compare(view.latencySeriesItem.at(1).y, 0)
        view.chartData = points([99, 12], start, 1000)
        compare(view.yAxisMax, 100)
        tryVerify(() => probe.find(view, "lossBar") === null)
        verify(probe.find(view, "uptimeBar") !== null)
        view.chartData = []
        compare(view.latencySeriesItem.count, 0)
        compare(view.barsModel.length, 0)
        compare(view.yAxisMax, 1)
        verify(Math.abs(view.xAxisMaxMs - Date.now()) < 5000)
        compare(view.xAxisMaxMs - view.xAxisMinMs, view.effectiveWindowMs)
    }

    // Every tick of the latency axis is a whole number of milliseconds, and the axis reaches the
    // highest point.
    function test_latencyAxisTicksAreWhole_data() {
        return [
            { tag: "idle", value: 1, top: 5, ticks: 6 },
            { tag: "at five", value: 5, top: 5, ticks: 6 },
            { tag: "just above five", value: 6, top: 6, ticks: 4 },
            { tag: "eleven", value: 11, top: 15, ticks: 4 },
            { tag: "a hundred", value: 100, top: 100, ticks: 6 },
            { tag: "above a hundred", value: 101, top: 150, ticks: 4 },
        ]
    }

    function test_latencyAxisTicksAreWhole(data) {
        const view = chartView({})
        const scale = view.latencyAxisScale(data.value)
        compare(scale.top, data.top)
        compare(scale.ticks, data.ticks)
        const step = scale.top / (scale.ticks - 1)
        compare(step, Math.round(step), "a whole step")
        verify(scale.top >= data.value)
        // The drawn axis follows the data's range.
        view.chartData = points([data.value - 1], 1700000000000, 1000)
        const axis = view.chartViewItem.axisY(view.latencySeriesItem)
        compare(axis.max, view.latencyAxisScale(view.yAxisMax).top)
        const drawnStep = axis.max / (axis.tickCount - 1)
        compare(drawnStep, Math.round(drawnStep))
    }

    // Each point stands at its own time, and its label and tick under it: a late answer and a
    // pause move only their own points (the labels stood at whole intervals from the first sample,
    // the axis' ticks between them, and the samples on neither). A sample's bar reaches half an
    // interval each side, or the middle to a nearer neighbour: the bars meet without overlapping,
    // and a pause leaves its gap.
    function test_pointsStandAtTheirOwnTimes() {
        const start = 1700000000000
        const view = chartView({ chartExpectedPointCount: 4, chartWindowMs: 6000 })
        const times = [0, 1000, 1800, 4100].map(d => start + d)
        view.chartData = times.map((t, i) => ({ t: t, latencyMs: 10 + i, packetLoss: 0 }))
        compare(view.latencySeriesItem.count, 4)
        const bars = [[-500, 500], [500, 1400], [1400, 2300], [3600, 4600]]
        for (let i = 0; i < times.length; ++i) {
            compare(view.latencySeriesItem.at(i).x, times[i], "point " + i)
            compare([view.barsModel[i].startMs - start, view.barsModel[i].endMs - start], bars[i], "bar " + i)
        }
        compare(view.timeLabels, times)
        const chart = view.chartViewItem
        const labels = findChild(chart, "timeLabels")
        const ticks = findChild(view, "timeTicks")
        tryCompare(labels, "count", 4)
        tryCompare(ticks, "count", 4)
        for (let k = 0; k < 4; ++k) {
            const under = chart.mapToPosition(Qt.point(times[k], 0), view.latencySeriesItem).x
            fuzzyCompare(labels.itemAt(k).x + labels.itemAt(k).width / 2, under, 1, "label " + k)
            fuzzyCompare(ticks.itemAt(k).x, under, 1, "tick " + k)
            compare(labels.itemAt(k).text, Qt.formatTime(new Date(times[k]), "hh:mm:ss"))
        }
        // The axis draws no ticks of its own.
        verify(!chart.axisX(view.latencySeriesItem).lineVisible)
    }

    // Each rebuild draws every point, in order: the series holds all of them and says how many,
    // and at each sample in the window the drawn line passes through that sample's latency. The
    // latencies zigzag, so a lost or swapped point moves the line off a sample.
    function test_drawnLineHasEveryPointInOrder() {
        const start = 1700000000000
        const view = chartView({ chartExpectedPointCount: 0, chartWindowMs: 60000 })
        const zigzag = (count, step) => Array.from({ length: count }, (_, i) => 20 + (i * step) % 60)
        const steps = [
            // Ten minutes of a run delivered at once: the window follows its newest sample.
            { latencies: zigzag(600, 37), first: 539 },
            // One more sample, the highest so far: the window and the latency range move.
            { latencies: zigzag(600, 37).concat([95]), first: 540 },
            // Panned back, then other latencies with the same highest: only the line changes.
            { latencies: zigzag(600, 53).concat([95]), first: 200, panned: true },
        ]
        for (const step of steps) {
            if (step.panned) {
                view.xAxisMinMs = start + step.first * 1000 - 500
                view.xAxisMaxMs = view.xAxisMinMs + view.totalWindow
            }
            const series = view.latencySeriesItem
            countSpy.target = series
            countSpy.clear()
            view.chartData = points(step.latencies, start, 1000)
            compare(view.xAxisMinMs, start + step.first * 1000 - 500)
            compare(series.count, step.latencies.length)
            verify(countSpy.count > 0)
            compare(countSpy.signalArguments[countSpy.count - 1][0], step.latencies.length)
            for (let i = 0; i < step.latencies.length; ++i) {
                const p = series.at(i)
                if (p.x !== start + i * 1000 || p.y !== step.latencies[i])
                    fail("point " + i + " is (" + p.x + ", " + p.y + ")")
            }
            tryVerify(() => offTheLine(view, step.latencies, start, step.first, step.first + 60).length === 0, stepBound,
                      "every sample in the window on the drawn line")
        }
    }

    // Answers under a millisecond draw the line through the bars along the chart's foot, over them
    // (the bars were drawn over it and hid it).
    function test_aLowLineRunsOverTheBars() {
        const start = 1700000000000
        const view = chartView({ chartExpectedPointCount: 6, chartWindowMs: 5000 })
        view.chartData = points([1, 1, 1, 1, 1, 1], start, 1000)
        tryVerify(() => probe.find(view, "uptimeBar") !== null)
        const bar = probe.find(view, "uptimeBar")
        const plot = view.chartViewItem.plotArea
        // The latency at the bars' middle height.
        const middle = plot.y + plot.height - (bar.y + bar.height / 2)
        const low = middle / plot.height * view.latencyAxisScale(view.yAxisMax).top
        const latencies = [low, low, low, low, low, low]
        view.chartData = points(latencies, start, 1000)
        waitForRendering(view)
        tryVerify(() => offTheLine(view, latencies, start, 0, 5).length === 0, 5000, "the line over the bars")
    }

    // The samples from..to whose place on the chart has no pixel of the line's colour next to it.
    function offTheLine(view, latencies, start, from, to) {
        // The window's picture: a grab of the chart item alone would be cut at its offset in its
        // parent rather than in the window.
        const image = grabImage(testCase)
        const off = []
        for (let i = from; i <= to; ++i) {
            const onChart = view.chartViewItem.mapToPosition(Qt.point(start + i * 1000, latencies[i]), view.latencySeriesItem)
            const at = view.chartViewItem.mapToItem(testCase, onChart.x, onChart.y)
            let near = false
            for (let dx = -1; dx <= 1 && !near; ++dx) {
                for (let dy = -1; dy <= 1 && !near; ++dy) {
                    const x = Math.round(at.x) + dx
                    const y = Math.round(at.y) + dy
                    near = image.blue(x, y) - image.green(x, y) > 50 && image.red(x, y) > image.green(x, y)
                }
            }
            if (!near)
                off.push(i)
        }
        return off
    }

    function test_formatsAndTolerance() {
        const view = chartView({ chartIntervalMs: 500 })
        compare(view.xAxisFormat, "hh:mm:ss.zzz")
        compare(view.followTolerance, 750)
        view.chartIntervalMs = 1000
        compare(view.xAxisFormat, "hh:mm:ss")
    }

    function test_hoverReadout() {
        const start = 1700000000000
        const view = chartView({ chartExpectedPointCount: 4, chartWindowMs: 3000 })
        const plot = view.chartViewItem.plotArea
        // Crosshair only while there is no data.
        view.updateHoverTooltip(plot.x + 10, plot.y + 10)
        compare(view.hoverXPos, Math.floor(plot.x + 10))
        compare(view.hoverTooltipItems.length, 0)
        verify(part(view, "crosshair").visible)
        verify(!part(view, "hoverTooltip").visible)
        view.chartData = points([12.5, null, 0.4, 30], start, 1000)
        waitForRendering(view)
        const xOf = ms => view.chartViewItem.mapToPosition(Qt.point(ms, 1), view.latencySeriesItem).x
        view.updateHoverTooltip(xOf(start), plot.y + 20)
        compare(view.hoverTooltipItems[0].value, 13)
        compare(view.hoverTooltipItems[0].unit, "ms")
        compare(view.hoverTooltipItems[0].color, Qt.color("#8B5CF6"))
        verify(part(view, "hoverTooltip").visible)
        compare(part(view, "hoverTooltip").y, plot.y)
        compare(view.hoverTimeText, Qt.formatTime(new Date(start), "hh:mm:ss"))
        view.updateHoverTooltip(xOf(start + 1000), plot.y + 20)
        compare(view.hoverTooltipItems[0].value, -1)
        compare(part(view, "hoverValueText").text, "Loss")
        view.updateHoverTooltip(xOf(start + 2000), plot.y + 20)
        compare(view.hoverTooltipItems[0].value, 0)
        compare(view.hoverTooltipItems[0].unit, "ms")
        // A reply of 0 ms is a reply, not a loss.
        view.chartData = points([0, 5, 6, 7], start, 1000)
        view.updateHoverTooltip(xOf(start), plot.y + 20)
        compare(view.hoverTooltipItems[0].value, 0)
        compare(view.hoverTooltipItems[0].unit, "ms")
        view.chartData = points([12.5, null, 0.4, 30], start, 1000)
        view.updateHoverTooltip(plot.x + plot.width, plot.y + 20)
        compare(view.hoverTooltipItems[0].value, 30)
        const tip = part(view, "hoverTooltip")
        verify(tip.x + tip.width <= plot.x + plot.width + 0.5)
        view.hideHoverTooltip()
        compare(view.hoverXPos, -1)
        verify(!tip.visible)
        verify(!part(view, "crosshair").visible)
    }

    // The chart's legend is whole at both scales: where it does not fit beside the figures it
    // takes a line of its own under them.
    function test_summaryLegendIsWhole_data() {
        return [{ tag: "large", ratio: 1 }, { tag: "small", ratio: 0.75 }]
    }

    function test_summaryLegendIsWhole(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        const view = chartView({ chartHasStats: true, chartAvgMs: 123, chartMinMs: 100, chartMaxMs: 456 })
        const summary = part(view, "summaryRow")
        for (const name of ["latencyLegendText", "uptimeLegendText", "packetLossLegendText"])
            tryVerify(() => !part(view, name).truncated, stepBound, name + " at " + data.ratio)
        const legend = part(view, "legendGroup")
        verify(legend.x + legend.width <= summary.width + 0.5, "the legend stays in the card")
        if (!summary.oneLine)
            verify(legend.y >= part(view, "avgValue").mapToItem(summary, 0, 0).y + 10, "the legend under the figures")
    }

    function test_summaryRow() {
        const view = chartView({})
        compare(part(view, "avgValue").text, "-")
        view.chartHasStats = true
        view.chartAvgMs = 12
        view.chartMinMs = 0
        view.chartMaxMs = 40
        compare(part(view, "avgValue").text, "12 ms")
        compare(part(view, "minValue").text, "0 ms", "a sub-millisecond answer is a minimum, as on the card")
        compare(part(view, "maxValue").text, "40 ms")
        view.chartHasStats = false
        compare(part(view, "minValue").text, "-", "no answer, no minimum")
        compare(part(view, "latencyLegendText").text, "Latency (ms)")
        compare(part(view, "uptimeLegendText").text, "Uptime")
        compare(part(view, "packetLossLegendText").text, "Packet loss")
    }

    function test_dragPansAndHidesReadout() {
        const start = 1700000000000
        const view = chartView({ chartExpectedPointCount: 10, chartWindowMs: 9000 })
        const latencies = [10, 11, 12, 13, 14, 15, 16, 17, 18, 19]
        view.chartData = points(latencies, start, 1000)
        waitForRendering(view)
        const area = view.chartMouse
        const plot = view.chartViewItem.plotArea
        const maxBefore = view.xAxisMaxMs
        mouseMove(area, plot.x + plot.width / 2 - 5, plot.y + 30)
        mouseMove(area, plot.x + plot.width / 2, plot.y + 30)
        verify(view.hoverTooltipItems.length === 1)
        mousePress(area, plot.x + plot.width / 2, plot.y + 30)
        verify(area.dragging)
        verify(!part(view, "hoverTooltip").visible)
        mouseMove(area, plot.x + plot.width * 0.9, plot.y + 30, -1, Qt.LeftButton)
        verify(view.xAxisMaxMs < maxBefore)
        compare(view.hoverXPos, -1)
        mouseRelease(area, plot.x + plot.width * 0.9, plot.y + 30)
        verify(!area.dragging)
        verify(!view.isAtLive)
    }
}
