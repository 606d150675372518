import QtQuick
import QtQuick.Layouts
import QtCharts
import RttChartController
import ConnectionDetailsModel
import brevano

// The latency chart of one game connection: a sliding time window over the series its user
// creates, dragged sideways to look back, with a clickable legend below and, above at the right,
// the window length and (for multi-internet connections) the interface whose routes are charted.
// The user declares `chartPalette` on its instance and gives it the connection's `detailsModel`.
ColumnLayout {
    id: root
    objectName: "pingDetailsRttChart"

    required property ConnectionDetailsModel detailsModel

    property bool autoscroll: true
    // The colours of the series after the first two, in order; the user sets them.
    property var chartPalette: []
    readonly property bool hasOneMiInterfaceActive: root.detailsModel.numActiveNetworkInterfaces === 1
    readonly property var multiInternetInterfacesModel: root.detailsModel.routes ? root.detailsModel.routes.networkInterfaces : []
    property alias chart: chartView
    property alias legend: legend
    property alias yAxis: yAxis
    // The lowest top of the latency axis: a ping of a few milliseconds on a 0-1 axis, or an empty
    // chart's 0-1 axis beside a card reading 2 ms, read as a contradiction.
    readonly property int minimumAxisMs: 10
    // The points the connection's own ping line draws; none yet says so on the chart.
    property int actualPingPoints: 0

    function createSeries(type, name, rtt_generator) {
        const series = chartView.createSeries(type, name, xAxis, yAxis)
        series.visible = name === qsTr("Actual ping")
        if (series.visible) {
            actualPingPoints = 0
            series.pointsReplaced.connect(() => { root.actualPingPoints = series.count })
        }
        controller.addSeries(series, rtt_generator)
        return series
    }

    function removeAllSeries() {
        actualPingPoints = 0
        controller.removeAllSeries()
        legend.removeAllSeries()
        chartView.removeAllSeries()
    }

    spacing: 0

    RttChartController {
        id: controller
        autoscroll: root.autoscroll && !chartMouseArea.dragging
    }

    ChartView {
        id: chartView
        objectName: "pingChartView"
        readonly property real numMsecVisible: controller.xAxisMax - controller.xAxisMin
        // Over the plot area, where the time axis is drawn, so the lines move with the pointer.
        readonly property real msecPerPixel: plotArea.width > 0 ? numMsecVisible / plotArea.width : 0

        Layout.fillWidth: true
        Layout.preferredHeight: 200
        Layout.topMargin: 24
        backgroundColor: Theme.surfacePanel
        antialiasing: true
        legend.visible: false

        onSeriesAdded: series => legend.addSeries(series.name)

        DateTimeAxis {
            id: xAxis
            min: controller.xAxisMin
            max: controller.xAxisMax
            format: "hh:mm:ss"
            labelsColor: Theme.textSecondary
            color: Theme.surfaceHover
            gridVisible: false
        }
        ValuesAxis {
            id: yAxis
            min: controller.yAxisMin
            max: Math.max(controller.yAxisMax, root.minimumAxisMs)
            labelFormat: "%.0f"
            // Whole steps on the lowest axis: 0, 2 … 10.
            tickCount: 6
            labelsColor: Theme.textSecondary
            color: Theme.surfaceHover
            gridVisible: false
        }

        Text {
            objectName: "pingChartWaiting"
            anchors.centerIn: parent
            visible: root.actualPingPoints === 0
            text: qsTr("Waiting for the first ping samples")
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
        }

        MouseArea {
            id: chartMouseArea
            objectName: "chartMouseArea"
            property int mouse_start_x: -1
            readonly property int mouse_scaling: 1
            readonly property bool dragging: mouse_start_x >= 0
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton
            preventStealing: true
            cursorShape: dragging ? Qt.ClosedHandCursor : Qt.ArrowCursor
            onPressed: mouse => mouse_start_x = mouse.x
            onPositionChanged: mouse => {
                if ((mouse.buttons & Qt.LeftButton) === 0 || mouse_start_x < 0)
                    return
                const pixels = (mouse_start_x - mouse.x) / mouse_scaling
                controller.scrollRight(Math.trunc(pixels * chartView.msecPerPixel))
                mouse_start_x = mouse.x
            }
            onReleased: mouse_start_x = -1
            onCanceled: mouse_start_x = -1
        }

        RowLayout {
            id: chartCaption
            spacing: 0
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.top: parent.top
            anchors.topMargin: -4
            Image {
                id: latencyIcon
                source: "qrc:/qt/qml/brevano/content/assets/images/icons/chart-latency-details.svg"
                Layout.alignment: Qt.AlignVCenter
                Layout.leftMargin: 12 * ShellWindow.resizeAspectRatio
                Layout.preferredWidth: 12 * ShellWindow.resizeAspectRatio
                fillMode: Image.PreserveAspectFit
            }
            Text {
                id: latencyText
                text: qsTr("Latency (ms)")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody * ShellWindow.resizeAspectRatio
                verticalAlignment: Text.AlignVCenter
                Layout.alignment: Qt.AlignVCenter
                Layout.leftMargin: 5 * ShellWindow.resizeAspectRatio
                Layout.fillHeight: true
            }
            Image {
                id: packetLossIcon
                source: "qrc:/qt/qml/brevano/content/assets/images/icons/chart-packetloss-details.svg"
                Layout.alignment: Qt.AlignVCenter
                Layout.leftMargin: 12 * ShellWindow.resizeAspectRatio
                Layout.preferredWidth: 12 * ShellWindow.resizeAspectRatio
                fillMode: Image.PreserveAspectFit
            }
            Text {
                id: packetLossText
                text: qsTr("Packet loss")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody * ShellWindow.resizeAspectRatio
                verticalAlignment: Text.AlignVCenter
                Layout.alignment: Qt.AlignVCenter
                Layout.leftMargin: 5 * ShellWindow.resizeAspectRatio
                Layout.fillHeight: true
            }
        }

        RowLayout {
            objectName: "chartControls"
            readonly property bool showMultiInternetCombobox: root.detailsModel.usesMultiInternet
            spacing: 16
            anchors.right: parent.right
            anchors.rightMargin: 30
            anchors.bottom: parent.top
            anchors.bottomMargin: 24

            Image {
                objectName: "multiInternetStatusIcon"
                readonly property string multiInternetStatus: root.hasOneMiInterfaceActive ? "inactive" : "active"
                width: 32
                height: 32
                sourceSize.width: 32
                sourceSize.height: 32
                source: "qrc:/qt/qml/brevano/content/assets/images/icons/solid-globe-circle-" + multiInternetStatus + ".svg"
                visible: parent.showMultiInternetCombobox
                Layout.alignment: Qt.AlignVCenter
                HoverHandler {
                    id: mouseAreaIconLabelDelegateMultiInternet
                    cursorShape: Qt.PointingHandCursor
                }
                BrevanoToolTip {
                    objectName: "multiInternetStatusTip"
                    visible: mouseAreaIconLabelDelegateMultiInternet.hovered
                    title: root.hasOneMiInterfaceActive ? qsTr("Multi internet inactive") : qsTr("Multi internet enabled")
                    description: root.hasOneMiInterfaceActive
                        ? qsTr("Needs attention. Only one interface with active service; Multi Internet is currently inactive. You need 2+ interfaces.")
                        : qsTr("We are using more than one connection simultaneously to optimize your applications, preventing interruptions in your sessions.")
                }
            }

            PingChartInterfaceBox {
                id: comboBoxNetworkInterface
                objectName: "comboBoxNetworkInterface"
                detailsModel: root.detailsModel
                entries: root.multiInternetInterfacesModel
                visible: parent.showMultiInternetCombobox
            }

            Rectangle {
                color: Theme.surfaceHover
                Layout.preferredWidth: 1
                Layout.preferredHeight: 22
                Layout.alignment: Qt.AlignCenter
                visible: parent.showMultiInternetCombobox
            }

            CustomComboboxPingChart {
                id: customCombobox
                chartController: controller
                Layout.preferredHeight: 44
            }
        }
    }

    CustomLegend {
        id: legend
        Layout.preferredWidth: 0.8 * (parent ? parent.width : 0)
        Layout.preferredHeight: 40
        Layout.alignment: Qt.AlignHCenter
        seriesColors: [Theme.success, Theme.textPrimary, ...root.chartPalette]
        // The routes' colours, after the two ping lines, start over past the palette's end.
        cycleFrom: 2
        onToggled: (seriesIndex, seriesName, checked) => {
            const series = chartView.series(parseInt(seriesIndex))
            if (series)
                series.visible = checked
        }
    }
}
