import QtQuick
import QtTest
import QtCharts
import brevano
import "../stubs"

// The latency chart over the native chart controller and a series of ten minutes of samples: a
// drag moves the samples with the pointer (scaled by the plot, not the whole view) and stays
// within the data, the live button returns to the newest sample, and the crosshair follows the
// pointer over the plot only.
TestCase {
    id: testCase
    name: "RttChart"
    when: windowShown
    visible: true
    width: 900
    height: 500

    MainStub { id: mainStub }

    Component {
        id: chartComponent
        RttChart {
            width: 800
            height: 400
            titleText: "Latency"
            liveButtonFadeDuration: 0
        }
    }

    property var chart: null
    // The newest sample's time, in ms since 1970.
    property real newest: 0

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        chart = createTemporaryObject(chartComponent, testCase)
        verify(chart !== null)
        // One sample every 10 s over the last ten minutes; the window shows the last minute.
        newest = Math.floor(Date.now() / 1000) * 1000
        const samples = []
        for (let i = 60; i >= 0; --i)
            samples.push([newest - i * 10000, 20 + i % 7])
        chart.createSeries(ChartView.SeriesTypeLine, "Internet", probe.makeRttSamples(chart, samples))
        waitForRendering(chart)
        tryVerify(() => chart.chartView.plotArea.width > 0)
    }

    function part(name) {
        const found = findChild(chart, name)
        verify(found !== null, "no element " + name)
        return found
    }
    function windowEnd() {
        return chart.controller.xAxisMax.getTime()
    }
    function windowStart() {
        return chart.controller.xAxisMin.getTime()
    }
    // A point of the mouse area at the plot's left edge plus `dx`, halfway down.
    function plotPoint(dx) {
        const plot = chart.chartView.plotArea
        return Qt.point(plot.x + dx, plot.y + plot.height / 2)
    }
    function drag(fromX, toX) {
        const area = part("rttChartMouseArea")
        const from = plotPoint(fromX)
        mousePress(area, from.x, from.y)
        verify(area.dragging)
        mouseMove(area, from.x + (toX - fromX) / 2, from.y)
        mouseMove(area, from.x + toX - fromX, from.y)
        mouseRelease(area, from.x + toX - fromX, from.y)
        verify(!area.dragging)
    }

    // The latency axis's ticks lie on whole milliseconds, so each whole-number label names the
    // height it marks, from a peak of 1 ms to one of 200, with two to five ticks.
    function test_theLatencyTicksAreWholeMilliseconds_data() {
        return [ { tag: "1 ms", peak: 1 }, { tag: "10 ms", peak: 10 }, { tag: "26 ms", peak: 26 },
                 { tag: "199 ms", peak: 199 } ]
    }
    function test_theLatencyTicksAreWholeMilliseconds(data) {
        chart.removeAllSeries()
        chart.createSeries(ChartView.SeriesTypeLine, "Internet",
                           probe.makeRttSamples(chart, [[newest - 10000, 1], [newest, data.peak]]))
        tryCompare(chart.controller, "yAxisMax", data.peak + 1)
        const axis = chart.chartView.axisY(chart.chartView.series(0))
        verify(axis !== null)
        compare(axis.tickType, ValueAxis.TicksDynamic)
        verify(axis.tickInterval > 0, "a step of " + axis.tickInterval)
        const ticks = []
        for (let value = axis.tickAnchor; value <= axis.max; value += axis.tickInterval)
            ticks.push(value)
        verify(ticks.every(value => Number.isInteger(value)), JSON.stringify(ticks))
        verify(ticks[0] === axis.min, JSON.stringify(ticks))
        verify(ticks.length >= 2 && ticks.length <= 5, JSON.stringify(ticks))
    }

    function test_theWindowShowsTheNewestMinute() {
        compare(windowEnd(), newest)
        compare(windowEnd() - windowStart(), 60000)
        verify(chart.controller.canScrollLeft)
        verify(!chart.controller.canScrollRight)
        verify(part("rttChartMouseArea").canDrag)
        verify(!part("rttChartLiveButton").shouldShow)
    }

    // Dragging right by a fifth of the plot shows a fifth of the window earlier: the samples move
    // with the pointer.
    function test_aDragMovesTheSamplesWithThePointer() {
        const plot = chart.chartView.plotArea
        verify(plot.width < chart.chartView.width - 20, "the plot is narrower than the view")
        const distance = Math.round(plot.width / 5)
        drag(plot.width / 2, plot.width / 2 + distance)
        const expected = distance * 60000 / plot.width
        const moved = newest - windowEnd()
        verify(Math.abs(moved - expected) <= 60000 / plot.width * 2, moved + " ms for " + expected)
        compare(windowEnd() - windowStart(), 60000)
        verify(chart.controller.canScrollRight)
        verify(!chart.controller.autoscroll || chart.controller.canScrollRight)

        // Back to the left, past the newest sample: the window stops there.
        drag(plot.width / 2, plot.width / 2 - 2 * distance)
        compare(windowEnd(), newest)
        verify(!chart.controller.canScrollRight)
    }

    function test_aDragStaysWithinTheData() {
        const plot = chart.chartView.plotArea
        for (let i = 0; i < 12; ++i)
            drag(10, plot.width - 10)
        compare(windowStart(), newest - 600000)
        verify(!chart.controller.canScrollLeft)
        verify(chart.controller.canScrollRight)
    }

    // The live button shows once the view left the newest sample and takes it back there.
    function test_theLiveButtonReturnsToTheNewest() {
        const plot = chart.chartView.plotArea
        const button = part("rttChartLiveButton")
        verify(!button.shouldShow)
        drag(plot.width / 2, plot.width)
        verify(button.shouldShow)
        tryVerify(() => button.visible)
        verify(button.x + button.width <= plot.x + plot.width + 0.5)
        verify(button.x >= plot.x)
        verify(!part("rttChartLastValue").visible, "no last value while looking back")
        mouseClick(button)
        compare(windowEnd(), newest)
        verify(!chart.controller.canScrollRight)
        verify(!button.shouldShow)
        tryVerify(() => !button.visible)
    }

    // The crosshair follows the pointer over the plot, down to its bottom edge, and goes away
    // outside it, while dragging and when the pointer leaves.
    function test_theCrosshairFollowsThePointerOverThePlot() {
        const area = part("rttChartMouseArea")
        const crosshair = part("rttChartCrosshair")
        const plot = chart.chartView.plotArea
        verify(!crosshair.visible)
        const inside = plotPoint(plot.width / 3)
        mouseMove(area, inside.x, inside.y)
        verify(crosshair.visible)
        compare(crosshair.x, Math.round(inside.x))
        compare(crosshair.y + crosshair.height, plot.y + plot.height)
        compare(chart.hoverMousePos, Qt.point(Math.round(inside.x), Math.round(inside.y)))

        mouseMove(area, plot.x / 2, inside.y)
        verify(!crosshair.visible, "left of the plot")

        mouseMove(area, inside.x, inside.y)
        mousePress(area, inside.x, inside.y)
        verify(!crosshair.visible, "hidden while dragging")
        mouseMove(area, inside.x + 40, inside.y)
        verify(!crosshair.visible)
        mouseRelease(area, inside.x + 40, inside.y)
        mouseMove(area, inside.x + 41, inside.y)
        verify(crosshair.visible)

        mouseMove(area, -5, -5)
        tryVerify(() => !crosshair.visible)
        compare(chart.hoverMousePos, Qt.point(-1, -1))
    }
}
