pragma ComponentBehavior: Bound
import QtQuick
import brevano

// The chart's strip of sample bars along the plot's foot: one bar per sample's interval, green
// for an answer and red for a loss, laid out against the plot area and the visible time span.
Repeater {
    id: bars
    objectName: "barsRepeater"
    property rect plot
    property real minMs: 0
    property real maxMs: 0

    Rectangle {
        id: bar
        required property var modelData
        readonly property rect plot: bars.plot
        readonly property real rangeMs: Math.max(1, bars.maxMs - bars.minMs)
        readonly property real plotX1: plot.x + (modelData.startMs - bars.minMs) / rangeMs * plot.width
        readonly property real plotX2: plot.x + (modelData.endMs - bars.minMs) / rangeMs * plot.width
        readonly property color accentColor: modelData.isLoss ? Theme.error : Theme.success
        objectName: modelData.isLoss ? "lossBar" : "uptimeBar"
        x: Math.floor(Math.max(plot.x, plotX1 + 1) + 0.5)
        width: Math.max(0, Math.floor(Math.min(plot.x + plot.width, plotX2 - 1) + 0.5) - x)
        height: 14
        y: plot.y + plot.height - 14 - 4
        visible: width > 0 && plotX2 > plot.x && plotX1 < plot.x + plot.width
        color: Qt.rgba(accentColor.r, accentColor.g, accentColor.b, 0.3)
        antialiasing: true
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 2
            color: bar.accentColor
        }
    }
}
