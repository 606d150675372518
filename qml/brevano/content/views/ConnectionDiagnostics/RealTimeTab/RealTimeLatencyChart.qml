import QtQuick
import QtCharts
import RttChartController
import brevano
import "../../../Scripts.js" as Scripts
import "LatencyText.js" as LatencyText

// The real-time tab's latency chart of one server: its line (two for the internet server, one
// per host), its packet-loss and uptime markers, the legend that filters them to one host, and
// the loss read-out on hover. Only the shown server's series exist at any time.
RttChart {
    id: chart
    visible: DiagnosticsController.enabled
    titleText: qsTr("Latency chart")

    // Read when needed, never copied: the tab (its `selectedServer`, a monitored object) and the
    // tab's state (`selectedRow` and `serverData`, rows { serverName, color, serverPropertyName },
    // and `isInternetServer`; the internet server's second host gets a line of its own).
    property var tab: null
    property var tabState: null
    property int timeframeMinutes: 1
    property var basePacketLossSeries: null
    // The internet server's second host's line: a colour of its own, apart from the first host's
    // and from the loss (orange) and uptime (green) markers.
    readonly property color secondHostColor: Theme.chartSecondHost
    // The colours of the lines drawn, the caption's latency mark shows each.
    readonly property var lineColors: {
        const row = chart.tabState ? chart.tabState.selectedRow : null
        const server = chart.tab ? chart.tab.selectedServer : null
        if (!row || !server)
            return []
        return row.serverPropertyName === "internetServer" && server.server2Available
               ? [row.color, chart.secondHostColor] : [row.color]
    }

    GradientBrushHelper {
        id: brushHelper
    }

    legendModel: chart.tabState && chart.tabState.isInternetServer
                 ? [{ color: chart.tabState.serverData[0].color, text: DiagnosticsController.internetHost1 },
                    { color: chart.secondHostColor, text: DiagnosticsController.internetHost2 }]
                 : []
    // The last ping of the line the legend shows, undefined when there is none.
    readonly property var lastValue: {
        const server = chart.tab ? chart.tab.selectedServer : null
        if (!server)
            return undefined
        if (!chart.tabState.isInternetServer || selectedLegendIndex < 0)
            return server.lastPing
        if (selectedLegendIndex === 0)
            return server.lastPingHost1
        if (selectedLegendIndex === 1)
            return server.lastPingHost2
        return undefined
    }
    lastValueText: lastValue === undefined || lastValue === null ? "" : LatencyText.ms(lastValue)
    lastValueNum: lastValue === undefined || lastValue === null ? NaN : lastValue

    // The markers first and the lines last, so that the lines are drawn over the markers' strip
    // at the foot of the chart (a host's line under a millisecond ran hidden under the uptime
    // bars). With a host picked in the legend, its own markers join the others.
    function showSeries() {
        removeAllSeries()
        basePacketLossSeries = null
        const row = chart.tabState.selectedRow
        const internet = row.serverPropertyName === "internetServer"
        const server = chart.tab.selectedServer
        if (!server)
            return
        basePacketLossSeries = createScatterSeries(row.serverName,
            internet ? server.aggregatePacketLossSource : server.packetLossSource,
            RttChartController.PacketLoss, "packetLoss", Theme.error)
        createScatterSeries(row.serverName,
            internet ? server.aggregateUptimeSource : server.uptimeSource,
            RttChartController.Uptime, "uptime", Theme.success)
        if (internet && selectedLegendIndex >= 0) {
            const tag = "filtered" + selectedLegendIndex
            createScatterSeries(row.serverName, getPacketLossSource(), RttChartController.PacketLoss, tag, Theme.error)
            createScatterSeries(row.serverName, getUptimeSource(), RttChartController.Uptime, tag, Theme.success)
        }
        const line = createSeries(ChartView.SeriesTypeLine, row.serverName, server.source)
        line.color = row.color
        line.width = 1
        line.metric = "latency"
        if (internet && server.server2Available) {
            const second = createSeries(ChartView.SeriesTypeLine, row.serverName, server.source2)
            second.color = chart.secondHostColor
            second.width = 1
            second.metric = "latency"
        }
    }
    function createScatterSeries(name, source, type, metric, brushColor) {
        const series = createSeries(ChartView.SeriesTypeScatter, name, source, type)
        series.metric = metric
        series.markerShape = ScatterSeries.MarkerShapeRectangle
        series.markerSize = 27
        series.borderWidth = 0
        series.borderColor = "transparent"
        if (brushColor !== undefined)
            series.brush = brushHelper.gradientBrush(10, 27, 3, brushColor)
        return series
    }
    function getPacketLossSource() {
        const server = chart.tab.selectedServer
        if (!server)
            return undefined
        if (!chart.tabState.isInternetServer)
            return server.packetLossSource
        return selectedLegendIndex < 0 ? server.aggregatePacketLossSource
             : selectedLegendIndex === 0 ? server.packetLossPercSource : server.packetLossPercSource2
    }
    function getUptimeSource() {
        const server = chart.tab.selectedServer
        if (!server)
            return undefined
        if (!chart.tabState.isInternetServer)
            return server.uptimeSource
        return selectedLegendIndex < 0 ? server.aggregateUptimeSource
             : selectedLegendIndex === 0 ? server.uptimeSource : server.uptimeSource2
    }
    // The percentage of the nearest lost second close enough to the marker.
    function lossAt(source, x) {
        const tolerance = 550 * (chart.timeframeMinutes)
        if (!source || !source.valueAt)
            return -1
        const value = source.valueAt(x, tolerance)
        return value === undefined || value === null ? -1 : value
    }

    onSelectedLegendIndexChanged: {
        if (!chart.tab || !chart.tab.selectedServer)
            return
        const name = chart.tabState.selectedRow.serverName
        showSeries()
        showHideSeries(name, selectedLegendIndex >= 0 ? "filtered" + selectedLegendIndex : "all")
    }
    onHoverMousePosChanged: {
        if (hoverMousePos.x < 0) {
            tooltipItems = []
            tooltipAnchorY = -1
            return
        }
        const hit = nearestPoint(basePacketLossSeries, hoverMousePos)
        if (!hit) {
            tooltipItems = nearestLineData(hoverMousePos)
            tooltipAnchorY = -1
            return
        }
        const server = chart.tab.selectedServer
        const rows = []
        if (selectedLegendIndex !== 1)
            rows.push({ color: chart.tabState.selectedRow.color,
                        value: server ? lossAt(server.packetLossPercSource, hit.point.x) : -1,
                        unit: "%" })
        if (chart.tabState.isInternetServer && server && server.server2Available && selectedLegendIndex !== 0)
            rows.push({ color: chart.secondHostColor, value: lossAt(server.packetLossPercSource2, hit.point.x),
                        unit: "%" })
        tooltipItems = rows
        tooltipAnchorY = hit.screenY
        hoverTimeText = Scripts.formatTimestampWithLocale(hit.point.x / 1000,
                                                          AppController.applicationLanguage, true)
    }
    Component.onCompleted: {
        if (chart.tab.selectedServer && !ifSeriesExist(chart.tabState.selectedRow.serverName))
            showSeries()
    }

    LatencyChartCaption {
        objectName: "chartCaption"
        visible: DiagnosticsController.enabled
        server: chart.tab ? chart.tab.selectedServer : null
        lineColors: chart.lineColors
    }
}
