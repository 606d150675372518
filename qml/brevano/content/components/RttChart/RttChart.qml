pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtCharts
import RttChartController
import brevano
import "../../Scripts.js" as Scripts

// The live latency chart: a title and host legend over a chart whose series a native controller
// fills from sample series and whose time window follows the newest sample. A drag moves back in
// time, the round live button returns to the newest sample. The user creates, shows and removes
// series through the functions below (every series carries a `metric` tag besides its name) and
// fills the hover tooltip from `hoverMousePos`. Items declared in an instance follow the chart.
ColumnLayout {
    id: root
    objectName: "rttChart"

    property alias titleText: _header.text
    property var legendModel: []
    property int selectedLegendIndex: -1
    // The last value with its unit, as the marker at the line's end shows it, and its height.
    property string lastValueText: ""
    property real lastValueNum: NaN
    property bool autoscroll: true
    property point hoverMousePos: Qt.point(-1, -1)
    property string hoverTimeText: ""
    property var tooltipItems: []
    property real tooltipAnchorY: -1
    property string lastMetric: "all"
    // How long the live button takes to fade in or out; tests set 0.
    property int liveButtonFadeDuration: 180
    readonly property alias chartView: chartView
    readonly property alias controller: controller
    readonly property real _lastPingScreenY: {
        const p = chartView.plotArea
        const yMin = controller.yAxisMin
        const yMax = controller.yAxisMax
        if (isNaN(lastValueNum) || yMax <= yMin || p.height <= 0)
            return p.y + p.height / 2
        const t = (lastValueNum - yMin) / (yMax - yMin)
        const y = p.y + (1 - t) * p.height
        return Math.max(p.y, Math.min(p.y + p.height, y))
    }

    spacing: 0

    onLegendModelChanged: selectedLegendIndex = -1

    // The latency axis's step: 1, 2 or 5 times a power of ten, at least 1 ms, so that about four
    // steps span `range`.
    function tickStep(range) {
        const least = Math.max(1, range / 4)
        const power = Math.pow(10, Math.floor(Math.log10(least)))
        for (const factor of [1, 2, 5])
            if (factor * power >= least)
                return factor * power
        return 10 * power
    }

    function createSeries(type, name, data_source, series_type) {
        const series = chartView.createSeries(type, name, xAxis, yAxis)
        if (series_type === undefined)
            controller.addSeries(series, data_source ? data_source : null)
        else
            controller.addSeries(series, data_source ? data_source : null, series_type)
        return series
    }
    function removeAllSeries() {
        chartView.removeAllSeries()
        controller.removeAllSeries()
    }
    function removeSeries(series) {
        chartView.removeSeries(series)
    }
    function removeFilteredSeries(name) {
        for (let i = chartView.count - 1; i >= 0; --i) {
            const series = chartView.series(i)
            if (series && series.name === name && String(series.metric).startsWith("filtered"))
                chartView.removeSeries(series)
        }
    }
    function findSeriesByMetric(name, metric) {
        for (let i = 0; i < chartView.count; ++i) {
            const series = chartView.series(i)
            if (series && series.name === name && series.metric === metric)
                return series
        }
        return null
    }
    function ifSeriesExist(name) {
        for (let i = 0; i < chartView.count; ++i) {
            const series = chartView.series(i)
            if (series && series.name === name)
                return true
        }
        return false
    }
    function showHideSeries(name, metric) {
        if (metric === undefined)
            metric = "keepLast"
        if (metric !== "keepLast")
            lastMetric = metric
        for (let i = 0; i < chartView.count; ++i)
            chartView.series(i).visible = false
        for (let j = 0; j < chartView.count; ++j) {
            const series = chartView.series(j)
            if (series.name === name && (lastMetric === "all" || series.metric === lastMetric))
                series.visible = true
        }
    }
    function applyFilteredSeriesVisibility() {
        if (selectedLegendIndex < 0 || selectedLegendIndex >= legendModel.length)
            return
        const color = legendModel[selectedLegendIndex].color
        for (let i = 0; i < chartView.count; ++i) {
            const series = chartView.series(i)
            if (series.type === ChartView.SeriesTypeLine)
                series.visible = Qt.colorEqual(series.color, color)
        }
    }
    function setTimeframe(timeframe) {
        controller.visibleDatapoints = timeframe
    }
    function scrollToTheNewest() {
        controller.scrollRight(controller.xAxisMax.getTime())
    }
    function nearestPointByX(series, targetX) {
        if (!series || series.count === 0)
            return null
        let best = null
        let bestDistance = Number.MAX_VALUE
        for (let i = 0; i < series.count; ++i) {
            const point = series.at(i)
            const distance = Math.abs(point.x - targetX)
            if (distance < bestDistance) {
                bestDistance = distance
                best = point
            }
        }
        return best
    }
    function nearestPoint(series, pixelPos) {
        if (!series || series.count === 0)
            return null
        const value = chartView.mapToValue(pixelPos, series)
        const point = nearestPointByX(series, value.x)
        if (!point)
            return null
        const screen = chartView.mapToPosition(point, series)
        const half = series.markerSize / 2
        if (Math.abs(pixelPos.x - screen.x) <= half && Math.abs(pixelPos.y - screen.y) <= half)
            return { point: point, screenY: screen.y }
        return null
    }
    function nearestLineData(pixelPos) {
        const targetMs = chartView.mapToValue(pixelPos).x
        hoverTimeText = Scripts.formatTimestampWithLocale(targetMs / 1000, AppController.applicationLanguage, true)
        const rows = []
        for (let i = 0; i < chartView.count; ++i) {
            const series = chartView.series(i)
            if (!series.visible || series.type !== ChartView.SeriesTypeLine)
                continue
            const point = nearestPointByX(series, targetMs)
            if (!point || Math.abs(point.x - targetMs) >= chartView.msecPerPixel * 10)
                continue
            if (point.y <= 0)
                rows.push({ color: series.color, value: -1, unit: qsTr("Loss") })
            else
                rows.push({ color: series.color, value: Math.round(point.y), unit: Units.msUnit() })
        }
        return rows
    }

    RttChartController {
        id: controller
        autoscroll: root.autoscroll && !chartMouseArea.dragging
    }

    RowLayout {
        id: _headerAndCustomLegendRow
        spacing: 8
        Layout.margins: 24
        Layout.bottomMargin: 0
        Layout.alignment: Qt.AlignVCenter

        Text {
            id: _header
            objectName: "rttChartTitle"
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: 500
            elide: Text.ElideRight
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
        }
        Row {
            objectName: "rttChartLegend"
            spacing: 8
            visible: root.legendModel.length > 0
            Repeater {
                model: root.legendModel
                BVToggleButtonSmall {
                    required property int index
                    required property var modelData
                    objectName: "rttChartLegend" + index
                    labelText: modelData.text !== undefined ? String(modelData.text) : ""
                    dotColor: modelData.color
                    checked: root.selectedLegendIndex === index || root.selectedLegendIndex < 0
                    onClicked: {
                        root.selectedLegendIndex = root.selectedLegendIndex === index ? -1 : index
                        root.applyFilteredSeriesVisibility()
                    }
                }
            }
        }
    }

    ChartView {
        id: chartView
        objectName: "rttChartView"
        Layout.fillWidth: true
        Layout.fillHeight: true
        legend.visible: false
        backgroundColor: "transparent"
        antialiasing: true
        dropShadowEnabled: true
        animationOptions: ChartView.NoAnimation

        readonly property real numMsecVisible: controller.xAxisMax.getTime() - controller.xAxisMin.getTime()
        // The visible window spans the plot, not the whole view: a drag moves the samples with
        // the pointer.
        readonly property real msecPerPixel: plotArea.width > 0 ? numMsecVisible / plotArea.width : 0

        DateTimeAxis {
            id: xAxis
            min: controller.xAxisMin
            max: controller.xAxisMax
            format: controller.visibleDatapoints <= 1 ? "hh:mm:ss" : "hh:mm"
            tickCount: Math.max(2, Math.floor(chartView.plotArea.width / 70))
            labelsFont.family: Theme.fontBody
            labelsFont.pixelSize: ShellWindow.resizeAspectRatio < 1 ? 11 : 12
            labelsColor: Theme.textSecondary
            color: Theme.surfaceHover
            gridVisible: false
        }
        ValuesAxis {
            id: yAxis
            min: controller.yAxisMin
            max: controller.yAxisMax
            labelFormat: "%d"
            // Ticks on whole, round milliseconds, about as many as the default five: those five
            // split a maximum like 11 in steps of 2.75, and their whole labels (0, 2, 5, 8, 11)
            // named other values than the heights they marked.
            tickType: ValuesAxis.TicksDynamic
            tickAnchor: Math.ceil(min)
            tickInterval: root.tickStep(max - min)
            labelsFont.family: Theme.fontBody
            labelsFont.pixelSize: ShellWindow.resizeAspectRatio < 1 ? 11 : 12
            labelsColor: Theme.textSecondary
            color: Theme.surfaceHover
            gridVisible: false
        }

        MouseArea {
            id: chartMouseArea
            objectName: "rttChartMouseArea"
            anchors.fill: parent
            hoverEnabled: true
            preventStealing: true
            acceptedButtons: Qt.LeftButton

            readonly property bool canDrag: controller.canScrollLeft || controller.canScrollRight
            property int mouse_start_x: -1
            readonly property bool dragging: mouse_start_x >= 0
            property int hoverX: -1
            property int hoverY: -1
            readonly property int mouse_scaling: 1

            cursorShape: dragging ? Qt.ClosedHandCursor
                                  : (canDrag && containsMouse ? Qt.OpenHandCursor : Qt.ArrowCursor)

            onPressed: mouse => {
                if (canDrag)
                    mouse_start_x = mouse.x
            }
            onReleased: mouse_start_x = -1
            onPositionChanged: mouse => {
                hoverX = Math.round(mouse.x)
                hoverY = Math.round(mouse.y)
                if ((mouse.buttons & Qt.LeftButton) && mouse_start_x >= 0) {
                    const d = (mouse_start_x - mouse.x) / mouse_scaling
                    controller.scrollRight(Math.round(d * chartView.msecPerPixel))
                    mouse_start_x = mouse.x
                }
                if (!dragging)
                    root.hoverMousePos = Qt.point(hoverX, hoverY)
            }
            onExited: {
                hoverX = -1
                hoverY = -1
                root.hoverMousePos = Qt.point(-1, -1)
            }
        }

        Item {
            objectName: "rttChartLastValue"
            height: 24
            width: Math.max(49, _lastPingText.implicitWidth + 16)
            anchors.right: parent.right
            anchors.rightMargin: 24
            y: Math.max(chartView.plotArea.y, Math.min(chartView.plotArea.y + chartView.plotArea.height - height,
                                                       root._lastPingScreenY - height - 8))
            visible: !liveButton.shouldShow && !chartMouseArea.dragging && !isNaN(root.lastValueNum)

            Rectangle {
                width: 8
                height: 8
                rotation: 45
                color: Theme.surfaceCard
                border.color: Theme.surfaceHover
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: -4
            }
            Rectangle {
                anchors.fill: parent
                radius: 4
                color: Theme.surfaceCard
                border.color: Theme.surfaceHover
            }
            Rectangle {
                width: 10
                height: 2
                color: Theme.surfaceCard
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
            }
            Text {
                id: _lastPingText
                objectName: "rttChartLastValueText"
                anchors.centerIn: parent
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeCaption
                text: root.lastValueText
            }
        }

        Rectangle {
            id: _crosshair
            objectName: "rttChartCrosshair"
            width: 1
            color: Theme.border
            x: chartMouseArea.hoverX
            y: _hoverTooltip.visible ? Math.max(chartView.plotArea.y, _hoverTooltip.y + _hoverTooltip.height)
                                     : chartView.plotArea.y
            height: chartView.plotArea.y + chartView.plotArea.height - y
            visible: chartMouseArea.hoverX >= chartView.plotArea.x
                     && chartMouseArea.hoverX <= chartView.plotArea.x + chartView.plotArea.width
                     && !chartMouseArea.dragging
        }

        Item {
            id: _hoverTooltip
            objectName: "rttChartTooltip"
            width: _tipRect.implicitWidth
            height: _tipRect.implicitHeight
            x: Math.max(chartView.plotArea.x, Math.min(chartMouseArea.hoverX - width / 2,
                                                       chartView.plotArea.x + chartView.plotArea.width - width))
            y: root.tooltipAnchorY >= 0 ? Math.max(0, root.tooltipAnchorY - height - 8)
                                        : Math.max(0, chartView.plotArea.y - height - 4)
            visible: chartMouseArea.hoverX >= 0 && !chartMouseArea.dragging && root.tooltipItems.length > 0

            Rectangle {
                id: _tipRect
                anchors.fill: parent
                radius: 4
                color: Theme.surfaceCard
                border.color: Theme.surfaceHover
                implicitWidth: _tipColumn.implicitWidth + 16
                implicitHeight: _tipColumn.implicitHeight + 12

                Column {
                    id: _tipColumn
                    anchors.centerIn: parent
                    spacing: 4
                    Text {
                        text: root.hoverTimeText
                        color: Theme.textSecondary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeMicro
                    }
                    Repeater {
                        model: root.tooltipItems
                        Row {
                            id: tipRow
                            required property var modelData
                            spacing: 6
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 8
                                height: 8
                                radius: 4
                                color: tipRow.modelData.color
                            }
                            Text {
                                objectName: "rttChartTooltipRow"
                                color: Theme.textPrimary
                                font.family: Theme.fontBody
                                font.pixelSize: Theme.fontSizeCaption
                                text: tipRow.modelData.value >= 0 ? tipRow.modelData.value + " " + tipRow.modelData.unit
                                                                  : tipRow.modelData.unit
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            id: liveButton
            objectName: "rttChartLiveButton"
            readonly property real _scatterStrip: 27
            readonly property bool shouldShow: controller.canScrollRight && !chartMouseArea.dragging
            width: 28
            height: 28
            radius: 14
            border.color: Theme.borderStrong
            color: liveButtonMouse.containsMouse ? Theme.surfaceHover : Theme.surfaceCard
            Behavior on color { ColorAnimation { duration: 120 } }
            opacity: shouldShow ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: root.liveButtonFadeDuration; easing.type: Easing.InOutQuad } }
            visible: opacity > 0
            x: chartView.plotArea.x + chartView.plotArea.width - width
            y: chartView.plotArea.y + (chartView.plotArea.height - 2 * _scatterStrip - height) / 2

            Text {
                anchors.centerIn: parent
                text: IconGlyphs.glyph("\uf054")
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeBody
                color: Theme.textPrimary
            }
            MouseArea {
                id: liveButtonMouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.scrollToTheNewest()
            }
        }
    }
}
