import QtQuick
import QtQuick.Layouts
import brevano

// The line under the latency chart: the run's average, minimum and maximum beside the legend of
// the line and the two bar colours. A legend label cut short by a narrow window shows in full on
// hover. Where the figures and the legend do not fit on one line, the legend takes a line of its
// own under the figures.
GridLayout {
    id: summary
    objectName: "summaryRow"

    readonly property bool oneLine: width >= statsGroup.implicitWidth + legendGroup.implicitWidth + 2 * columnSpacing

    property bool hasStats: false
    property int avgMs: 0
    property int minMs: 0
    property int maxMs: 0

    // A sub-millisecond answer reads 0 ms, as on the result card; only a run without answers has none.
    function statText(value) {
        return hasStats ? Units.ms(value) : "-"
    }

    columns: oneLine ? 3 : 1
    columnSpacing: 16
    rowSpacing: 8

    RowLayout {
        id: statsGroup
        spacing: 10
        Text { text: qsTr("Avg."); color: Theme.textHint; font.family: Theme.fontBody; font.pixelSize: 13; font.weight: 400 }
        Text {
            objectName: "avgValue"
            text: summary.statText(summary.avgMs)
            color: Theme.textPrimary; font.family: Theme.fontBody; font.pixelSize: 13; font.weight: 600
        }
        Rectangle { implicitWidth: 1; implicitHeight: 14; color: Theme.borderStrong }
        Text { text: qsTr("Min."); color: Theme.textHint; font.family: Theme.fontBody; font.pixelSize: 13; font.weight: 400 }
        Text {
            objectName: "minValue"
            text: summary.statText(summary.minMs)
            color: Theme.textPrimary; font.family: Theme.fontBody; font.pixelSize: 13; font.weight: 600
        }
        Rectangle { implicitWidth: 1; implicitHeight: 14; color: Theme.borderStrong }
        Text { text: qsTr("Max."); color: Theme.textHint; font.family: Theme.fontBody; font.pixelSize: 13; font.weight: 400 }
        Text {
            objectName: "maxValue"
            text: summary.statText(summary.maxMs)
            color: Theme.textPrimary; font.family: Theme.fontBody; font.pixelSize: 13; font.weight: 600
        }
    }
    Item {
        visible: summary.oneLine
        Layout.fillWidth: true
    }
    RowLayout {
        id: legendGroup
        objectName: "legendGroup"
        spacing: 12
        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth
        RowLayout {
            spacing: 6
            Layout.fillWidth: true
            Rectangle { implicitWidth: 12; implicitHeight: 2; radius: 1; color: Theme.chartLoss }
            Text {
                id: latencyLegendText
                objectName: "latencyLegendText"
                Layout.fillWidth: true
                text: qsTr("Latency (ms)")
                color: Theme.textHint; font.family: Theme.fontBody; font.pixelSize: 13; font.weight: 400
                elide: Text.ElideRight
                HoverHandler { id: latencyLegendHover }
                BrevanoToolTip { title: latencyLegendText.text; visible: latencyLegendHover.hovered && latencyLegendText.truncated }
            }
        }
        RowLayout {
            spacing: 6
            Layout.fillWidth: true
            Rectangle { implicitWidth: 8; implicitHeight: 8; radius: 2; color: Theme.success; opacity: 0.4 }
            Text {
                id: uptimeLegendText
                objectName: "uptimeLegendText"
                Layout.fillWidth: true
                text: qsTr("Uptime")
                color: Theme.textHint; font.family: Theme.fontBody; font.pixelSize: 13; font.weight: 400
                elide: Text.ElideRight
                HoverHandler { id: uptimeLegendHover }
                BrevanoToolTip { title: uptimeLegendText.text; visible: uptimeLegendHover.hovered && uptimeLegendText.truncated }
            }
        }
        RowLayout {
            spacing: 6
            Layout.fillWidth: true
            Rectangle { implicitWidth: 8; implicitHeight: 8; radius: 2; color: Theme.error }
            Text {
                id: packetLossLegendText
                objectName: "packetLossLegendText"
                Layout.fillWidth: true
                text: qsTr("Packet loss")
                color: Theme.textHint; font.family: Theme.fontBody; font.pixelSize: 13; font.weight: 400
                elide: Text.ElideRight
                HoverHandler { id: packetLossLegendHover }
                BrevanoToolTip { title: packetLossLegendText.text; visible: packetLossLegendHover.hovered && packetLossLegendText.truncated }
            }
        }
    }
}
