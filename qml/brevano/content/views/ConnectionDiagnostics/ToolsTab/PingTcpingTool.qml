pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtCharts
import brevano
import Brevano.LayeringSystem

// The result view of the Ping and TCPing tools: an empty state before the first result, then a
// status card (state dot, average latency, banner, statistics, footer) beside a results card whose
// body is the raw transcript (a click copies it) or a latency chart. The chart lays the samples on
// the nominal interval grid, marks each as answered or lost with a bar, follows the newest sample
// while the window ends there, pans by dragging and returns to the live end with its button; a
// hover readout names the time under the pointer and the nearest sample. The view keeps no test
// state: the tools tab binds every input and handles `startRequested` and `viewModeRequested`.
ColumnLayout {
    id: root
    objectName: "pingTcpingTool"

    property int toolIndex: -1
    property bool canStart: true
    property bool hasResult: false
    property int viewMode: 0
    property var connectionStatus: undefined
    property string statusState: connectionStatus ? (connectionStatus.state || "") : ""
    readonly property color statusAccentColor: statusState === "ok" ? Theme.success
                                             : statusState === "unstable" ? Theme.warning
                                             : statusState === "closed" ? Theme.error : Theme.textPrimary
    readonly property color statusAccentBackground: statusState === "ok" ? Qt.rgba(34 / 255, 235 / 255, 163 / 255, 0.1)
                                                  : statusState === "unstable" ? Qt.rgba(238 / 255, 216 / 255, 14 / 255, 0.1)
                                                  : statusState === "closed" ? Qt.rgba(235 / 255, 131 / 255, 34 / 255, 0.16)
                                                  : "transparent"
    readonly property color statusMetricColor: statusState === "closed" ? Theme.error : Theme.textPrimary
    property string statusTitle: ""
    property string latencyText: ""
    property string bannerText: ""
    property var statsModel: undefined
    property string footerText: ""
    property string resultsTitle: ""
    property string rawResultsText: ""
    property string emptyTitle: ""
    property string emptyDescription: ""
    property string emptyActionText: ""
    readonly property string resolvedEmptyActionText: canStart ? emptyActionText
                                                               : (emptyActionText || "").replace(/<[^>]*>/g, "")

    // Chart inputs.
    property var chartData: []
    property int chartExpectedPointCount: 0
    property int chartIntervalMs: 1000
    property real chartWindowMs: 0
    property real chartVisibleMinutes: 1
    property bool chartAutoscroll: true
    property int chartMaxMs: 0
    property int chartMinMs: 0
    property int chartAvgMs: 0
    property bool chartHasStats: false
    property int maxVisibleXTicks: 6

    // Chart state.
    property real xAxisMinMs: 0
    property real xAxisMaxMs: 0
    property real yAxisMax: 1
    property var barsModel: []

    readonly property int totalChartPoints: chartExpectedPointCount > 1 ? chartExpectedPointCount
                                          : (Array.isArray(chartData) && chartData.length > 1) ? chartData.length : 2
    readonly property int visiblePointCount: Math.max(2, Math.min(maxVisibleXTicks, totalChartPoints))
    readonly property int xAxisTickCount: Math.max(2, visiblePointCount)
    readonly property string xAxisFormat: chartIntervalMs < 1000 ? "hh:mm:ss.zzz" : "hh:mm:ss"
    // The time axis is labelled at the samples' own instants, at most `maxVisibleXTicks` of them,
    // evenly by count, each with its tick: a label under each sample it names (a late answer moves
    // its label with it), where the axis' own ticks, even from the window's start half an interval
    // before the first sample, stood under no sample and no label.
    readonly property var timeLabels: {
        if (!Array.isArray(chartData) || chartData.length === 0 || xAxisMaxMs <= xAxisMinMs)
            return []
        const shown = []
        for (let i = 0; i < chartData.length; ++i)
            if (chartData[i].t >= xAxisMinMs && chartData[i].t <= xAxisMaxMs)
                shown.push(chartData[i].t)
        const every = Math.ceil(shown.length / Math.max(1, maxVisibleXTicks))
        return shown.filter((t, k) => k % every === 0)
    }
    readonly property real effectiveWindowMs: {
        const base = chartWindowMs > 0 ? chartWindowMs : chartVisibleMinutes * 60 * 1000
        if (chartExpectedPointCount <= 0)
            return base
        const pointSpan = Math.max(chartIntervalMs, (visiblePointCount - 1) * chartIntervalMs)
        return totalChartPoints > visiblePointCount ? Math.min(base, pointSpan) : base
    }
    readonly property bool isAtLive: {
        if (!Array.isArray(chartData) || chartData.length === 0)
            return true
        return chartData[chartData.length - 1].t - xAxisMaxMs <= followTolerance
    }
    readonly property real halfInterval: Math.max(1, chartIntervalMs / 2)
    readonly property real totalWindow: effectiveWindowMs + chartIntervalMs
    readonly property real followTolerance: Math.max(2, 1.5 * chartIntervalMs)

    // Hover readout.
    property int hoverXPos: -1
    property string hoverTimeText: ""
    property var hoverTooltipItems: []

    // For tests: the chart's parts.
    readonly property alias chartViewItem: chartView
    readonly property alias latencySeriesItem: latencySeries
    readonly property alias chartMouse: chartMouseArea

    signal startRequested(int toolIndex)
    signal viewModeRequested(int mode)

    spacing: 24
    Layout.fillWidth: true
    Layout.fillHeight: true

    onChartDataChanged: updateChart()
    onChartExpectedPointCountChanged: updateChart()
    onChartIntervalMsChanged: updateChart()
    onChartVisibleMinutesChanged: updateChart()
    onChartWindowMsChanged: updateChart()

    function updateChart() {
        if (!chartData || chartData.length === 0) {
            latencySeries.clear()
            barsModel = []
            hideHoverTooltip()
            yAxisMax = 1
            xAxisMaxMs = Date.now()
            xAxisMinMs = xAxisMaxMs - effectiveWindowMs
            return
        }
        const earliestMs = chartData[0].t
        const latestMs = chartData[chartData.length - 1].t
        const following = chartAutoscroll && !chartMouseArea.dragging
        if (xAxisMinMs === 0 && xAxisMaxMs === 0) {
            xAxisMinMs = earliestMs - halfInterval
            xAxisMaxMs = earliestMs - halfInterval + totalWindow
        } else if (following && isScrolledToEnd(latestMs)) {
            xAxisMaxMs = latestMs + halfInterval
            xAxisMinMs = latestMs + halfInterval - totalWindow
        }
        clampXAxisToDataRange()
        let maxY = Math.max(chartMaxMs, 1)
        const bars = []
        const xs = []
        const ys = []
        for (let i = 0; i < chartData.length; ++i) {
            const point = chartData[i]
            const latency = point.latencyMs === null || point.latencyMs === undefined ? 0 : point.latencyMs
            maxY = Math.max(maxY, latency)
            // At its own time: a late answer or a pause shifts only its own point.
            const x = point.t
            xs.push(x)
            ys.push(latency > 0 ? latency : 0)
            // Each sample's bar reaches half an interval each side, or the middle between it and a
            // neighbour nearer than that: the bars tile the run with even gaps and overlap nowhere.
            const before = i > 0 ? (chartData[i - 1].t + x) / 2 : -Infinity
            const after = i + 1 < chartData.length ? (x + chartData[i + 1].t) / 2 : Infinity
            bars.push({ startMs: Math.max(x - halfInterval, before), endMs: Math.min(x + halfInterval, after),
                        isLoss: point.packetLoss > 0 })
        }
        // In one step: a line filled point by point is laid out again after every point.
        SeriesPoints.replace(latencySeries, xs, ys)
        barsModel = bars
        yAxisMax = Math.max(5, maxY + 1)
    }

    // The latency axis ends on a whole step of 1, 2 or 5 times a power of ten, so that every tick
    // is a whole number of milliseconds: 3 to 5 steps up to at least `value` (5 at the least).
    function latencyAxisScale(value) {
        const target = Math.max(5, value)
        const magnitude = Math.pow(10, Math.floor(Math.log10(target / 5)))
        let step = magnitude * 10
        for (const factor of [1, 2, 5]) {
            if (factor * magnitude * 5 >= target) {
                step = factor * magnitude
                break
            }
        }
        const steps = Math.max(3, Math.ceil(target / step))
        return { top: steps * step, ticks: steps + 1 }
    }

    function clampXAxisToDataRange() {
        if (!chartData || chartData.length === 0)
            return
        const earliest = chartData[0].t
        const latest = chartData[chartData.length - 1].t
        if (latest - earliest <= effectiveWindowMs) {
            xAxisMinMs = earliest - halfInterval
            xAxisMaxMs = earliest - halfInterval + totalWindow
            return
        }
        if (xAxisMaxMs > latest + halfInterval) {
            xAxisMaxMs = latest + halfInterval
            xAxisMinMs = latest + halfInterval - totalWindow
        }
        if (xAxisMinMs < earliest - halfInterval) {
            xAxisMinMs = earliest - halfInterval
            xAxisMaxMs = earliest - halfInterval + totalWindow
        }
    }

    function isScrolledToEnd(latestMs) {
        if (!latestMs || isNaN(latestMs))
            return true
        return Math.abs(xAxisMaxMs - latestMs) <= followTolerance
    }

    function snapToLive() {
        if (!Array.isArray(chartData) || chartData.length === 0)
            return
        chartAutoscroll = true
        xAxisMaxMs = chartData[chartData.length - 1].t + halfInterval
        xAxisMinMs = xAxisMaxMs - totalWindow
        clampXAxisToDataRange()
        updateChart()
    }

    function updateHoverTooltip(mouseX, mouseY) {
        hoverXPos = mouseX
        if (!chartData || chartData.length === 0 || latencySeries.count === 0) {
            hoverTooltipItems = []
            return
        }
        const targetMs = chartView.mapToValue(Qt.point(mouseX, mouseY), latencySeries).x
        hoverTimeText = Qt.formatTime(new Date(targetMs), "hh:mm:ss")
        let best = null
        let bestIndex = -1
        let minDx = Number.MAX_VALUE
        for (let i = 0; i < latencySeries.count; ++i) {
            const p = latencySeries.at(i)
            const dx = Math.abs(p.x - targetMs)
            if (dx < minDx) {
                best = p
                bestIndex = i
                minDx = dx
            }
        }
        const items = []
        if (best !== null) {
            // A loss is a sample without reply; a reply of 0 ms, as on the loopback, is a reply.
            const point = bestIndex < chartData.length ? chartData[bestIndex] : null
            const lost = point ? point.packetLoss > 0 || point.latencyMs === null || point.latencyMs === undefined
                               : best.y <= 0
            if (lost)
                items.push({ color: Theme.chartLoss, value: -1, unit: qsTr("Loss") })
            else
                items.push({ color: Theme.chartLoss, value: Math.round(best.y), unit: Units.msUnit() })
        }
        hoverTooltipItems = items
    }

    function hideHoverTooltip() {
        hoverXPos = -1
        hoverTooltipItems = []
    }

    function rebuildBars() {
        const bars = barsModel
        barsModel = []
        barsModel = bars
    }

    function copyRawResults() {
        rawCard.copyText()
        Snackbar.show("ping-result-copied", Snackbar.success, qsTr("Result copied to clipboard."), "")
        if (toolIndex === 1)
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_PING_RESULTS_COPY)
        else
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_TCPING_RESULTS_COPY)
    }

    Rectangle {
        id: emptyState
        objectName: "emptyState"
        radius: 8
        color: Theme.surfacePanel
        Layout.fillWidth: true
        Layout.preferredHeight: ShellWindow.resizeAspectRatio < 1 ? 431 * 0.66 : 431
        visible: !root.hasResult

        EmptyStateComponent {
            objectName: "pingEmptyState"
            anchors.centerIn: parent
            width: parent.width
            iconSource: "\uf6ff"
            noResultText: root.emptyTitle
            textNotFound: root.emptyDescription
            auxTextNotFound: root.resolvedEmptyActionText
            onLinkActivatedAction: {
                if (root.canStart)
                    root.startRequested(root.toolIndex)
            }
        }
    }

    RowLayout {
        objectName: "resultRow"
        spacing: 24
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: root.hasResult

        PingStatusCard {
            id: leftCard
            statusTitle: root.statusTitle
            statusState: root.statusState
            statusAccentColor: root.statusAccentColor
            statusMetricColor: root.statusMetricColor
            statusAccentBackground: root.statusAccentBackground
            latencyText: root.latencyText
            bannerText: root.bannerText
            statsModel: root.statsModel
            footerText: root.footerText
            Layout.preferredWidth: 1
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        Rectangle {
            id: rightCard
            objectName: "rightCard"
            radius: 12
            color: "#121417"
            Layout.preferredWidth: 820 * ShellWindow.resizeAspectRatio
            Layout.fillHeight: true

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 20
                spacing: 16

                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        objectName: "resultsTitle"
                        text: root.resultsTitle
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: 15
                        font.weight: 600
                    }
                    Item { Layout.fillWidth: true }
                    Repeater {
                        model: [{ glyph: "\uf03a", mode: 0, name: "listButton" }, { glyph: "\uf201", mode: 1, name: "chartButton" }]
                        Rectangle {
                            id: modeButton
                            required property var modelData
                            objectName: modelData.name
                            implicitWidth: 32
                            implicitHeight: 32
                            radius: 6
                            border.width: 1
                            border.color: Theme.borderStrong
                            color: root.viewMode === modelData.mode ? "#1B1E22" : "transparent"
                            Text {
                                anchors.centerIn: parent
                                text: modeButton.modelData.glyph
                                font.family: IconFonts.fontAwesome
                                font.weight: Font.Black
                                font.pixelSize: Theme.fontSizeBody
                                color: Theme.textPrimary
                            }
                            MouseArea {
                                objectName: modeButton.modelData.name + "Mouse"
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.viewModeRequested(modeButton.modelData.mode)
                            }
                        }
                    }
                }

                PingConsoleCard {
                    id: rawCard
                    visible: root.viewMode === 0
                    text: root.rawResultsText
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    onCopyRequested: root.copyRawResults()
                }

                Rectangle {
                    id: chart
                    objectName: "chart"
                    visible: root.viewMode === 1
                    radius: 8
                    color: "#0E1013"
                    clip: true
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    // Bars made afresh against the laid-out plot area.
                    onVisibleChanged: {
                        if (visible)
                            Qt.callLater(root.rebuildBars) /* Qt 6.4 qmllint takes Qt.callLater for a property */ // qmllint disable type
                    }

                    ColumnLayout {
                        anchors.fill: parent
                        spacing: 12

                        Item {
                            id: chartClip
                            objectName: "chartClip"
                            clip: true
                            Layout.fillWidth: true
                            Layout.fillHeight: true

                            // The time axis' line and a tick under each label, under the chart as
                            // the axis of the chart is, so that a line at 0 ms runs over them.
                            Rectangle {
                                objectName: "timeAxisLine"
                                x: chartView.plotArea.x
                                y: chartView.plotArea.y + chartView.plotArea.height
                                width: chartView.plotArea.width
                                height: 1
                                color: Theme.surfaceHover
                            }
                            Repeater {
                                objectName: "timeTicks"
                                model: root.timeLabels

                                Rectangle {
                                    required property real modelData
                                    objectName: "timeTick"
                                    x: Math.round(chartView.plotArea.x + (modelData - root.xAxisMinMs)
                                                  / (root.xAxisMaxMs - root.xAxisMinMs) * chartView.plotArea.width)
                                    y: chartView.plotArea.y + chartView.plotArea.height
                                    width: 1
                                    height: 4
                                    color: Theme.surfaceHover
                                }
                            }
                            // Under the chart (its background is clear), so that the line runs over
                            // the bars: a line of answers under a millisecond ran hidden under them.
                            PingUptimeBars {
                                model: root.barsModel
                                plot: chartView.plotArea
                                minMs: root.xAxisMinMs
                                maxMs: root.xAxisMaxMs
                            }

                            ChartView {
                                id: chartView
                                objectName: "chartView"
                                anchors.fill: parent
                                legend.visible: false
                                backgroundColor: "transparent"
                                dropShadowEnabled: false
                                antialiasing: true
                                clip: true
                                animationOptions: ChartView.NoAnimation
                                margins.top: 12
                                margins.right: 12
                                margins.bottom: 20
                                margins.left: 26

                                DateTimeAxis {
                                    id: xAxis
                                    min: new Date(root.xAxisMinMs)
                                    max: new Date(root.xAxisMaxMs)
                                    tickCount: root.xAxisTickCount
                                    format: root.xAxisFormat
                                    // Its line and ticks are drawn with the labels, below.
                                    labelsVisible: false
                                    lineVisible: false
                                    gridVisible: false
                                    color: Theme.surfaceHover
                                    labelsColor: Theme.textSecondary
                                    labelsFont.family: Theme.fontBody
                                    labelsFont.pixelSize: Theme.fontSizeMicro
                                }
                                ValuesAxis {
                                    id: yAxis
                                    readonly property var scale: root.latencyAxisScale(root.yAxisMax)
                                    min: 0
                                    max: scale.top
                                    tickCount: scale.ticks
                                    labelFormat: "%d"
                                    gridVisible: false
                                    minorGridVisible: false
                                    color: Theme.surfaceHover
                                    labelsColor: Theme.textSecondary
                                    labelsFont.family: Theme.fontBody
                                    labelsFont.pixelSize: Theme.fontSizeMicro
                                }
                                Repeater {
                                    objectName: "timeLabels"
                                    model: root.timeLabels

                                    Text {
                                        required property real modelData
                                        objectName: "timeLabel"
                                        readonly property real at: chartView.plotArea.x + (modelData - root.xAxisMinMs)
                                            / (root.xAxisMaxMs - root.xAxisMinMs) * chartView.plotArea.width
                                        x: at - width / 2
                                        y: chartView.plotArea.y + chartView.plotArea.height + 4
                                        text: Qt.formatTime(new Date(modelData), root.xAxisFormat)
                                        color: Theme.textSecondary
                                        font.family: Theme.fontBody
                                        font.pixelSize: Theme.fontSizeMicro
                                    }
                                }

                                LineSeries {
                                    id: latencySeries
                                    axisX: xAxis
                                    axisY: yAxis
                                    color: Theme.chartLoss
                                    width: 1
                                    pointsVisible: false
                                }

                                MouseArea {
                                    id: chartMouseArea
                                    objectName: "chartMouseArea"
                                    property bool dragging: false
                                    property real pressMouseX: 0
                                    property real pressMinMs: 0
                                    property real pressMaxMs: 0
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    acceptedButtons: Qt.LeftButton
                                    preventStealing: true
                                    cursorShape: dragging ? Qt.ClosedHandCursor : Qt.PointingHandCursor

                                    function inPlotArea(px, py) {
                                        const p = chartView.plotArea
                                        return px >= p.x && px <= p.x + p.width && py >= p.y && py <= p.y + p.height
                                    }

                                    onPressed: mouse => {
                                        if (!inPlotArea(mouse.x, mouse.y))
                                            return
                                        dragging = true
                                        pressMouseX = mouse.x
                                        pressMinMs = root.xAxisMinMs
                                        pressMaxMs = root.xAxisMaxMs
                                    }
                                    onPositionChanged: mouse => {
                                        if (dragging && (mouse.buttons & Qt.LeftButton)) {
                                            const shift = (mouse.x - pressMouseX) * (pressMaxMs - pressMinMs)
                                                          / Math.max(1, chartView.plotArea.width)
                                            root.xAxisMinMs = pressMinMs - shift
                                            root.xAxisMaxMs = pressMaxMs - shift
                                            root.clampXAxisToDataRange()
                                            root.hideHoverTooltip()
                                        } else if (inPlotArea(mouse.x, mouse.y)) {
                                            root.updateHoverTooltip(mouse.x, mouse.y)
                                        } else {
                                            root.hideHoverTooltip()
                                        }
                                    }
                                    onReleased: dragging = false
                                    onCanceled: dragging = false
                                    onExited: root.hideHoverTooltip()
                                }
                            }

                            Rectangle {
                                id: _crosshair
                                objectName: "crosshair"
                                x: root.hoverXPos
                                width: 1
                                color: Theme.border
                                visible: root.hoverXPos >= 0 && !chartMouseArea.dragging
                                y: _hoverTooltip.visible ? _hoverTooltip.y + _hoverTooltip.height : chartView.plotArea.y
                                height: Math.max(0, chartView.plotArea.y + chartView.plotArea.height - y)
                            }

                            PingLiveButton {
                                shouldShow: root.hasResult && Array.isArray(root.chartData)
                                            && root.chartData.length > 0 && !root.isAtLive
                                            && !chartMouseArea.dragging
                                x: chartView.plotArea.x + chartView.plotArea.width - 28 - 12
                                y: chartView.plotArea.y + (chartView.plotArea.height - 28) / 2
                                onClicked: root.snapToLive()
                            }

                            PingHoverTooltip {
                                id: _hoverTooltip
                                plot: chartView.plotArea
                                xPos: root.hoverXPos
                                timeText: root.hoverTimeText
                                items: root.hoverTooltipItems
                                visible: root.hoverXPos >= 0 && !chartMouseArea.dragging && root.hoverTooltipItems.length > 0
                            }
                        }

                        PingChartSummary {
                            Layout.fillWidth: true
                            Layout.leftMargin: 12
                            Layout.rightMargin: 12
                            Layout.bottomMargin: 12
                            hasStats: root.chartHasStats
                            avgMs: root.chartAvgMs
                            minMs: root.chartMinMs
                            maxMs: root.chartMaxMs
                        }
                    }
                }
            }
        }
    }
}
