pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import brevano
import "LatencyText.js" as LatencyText

// The latency chart's caption: the selected server's average, minimum and maximum over the
// statistics period, and the legend of the chart's three metrics.
RowLayout {
    id: root
    objectName: "chartCaption"

    // The selected monitored server, or null/undefined when none is.
    property var server
    // The colours of the chart's latency lines: the latency mark shows one dash of each.
    property var lineColors: []

    Layout.fillWidth: true
    Layout.maximumHeight: 16
    Layout.leftMargin: 12
    Layout.rightMargin: 30
    Layout.topMargin: -8
    Layout.bottomMargin: 24
    // Each part sets its own gap: a row's spacing after every part would cut the legend at the
    // compact scale.
    spacing: 0

    function periodStat(value) {
        const known = root.server && value !== undefined && value !== null ? value : -1
        return known >= 0 ? LatencyText.ms(known) : "\u2014"
    }

    // The caption row's parts.
    component CaptionLabel: Text {
        color: Theme.textSecondary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeCaption
        verticalAlignment: Text.AlignVCenter
        Layout.fillHeight: true
        Layout.leftMargin: 8
    }
    component CaptionValue: Text {
        color: Theme.textPrimary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeCaption
        verticalAlignment: Text.AlignVCenter
        visible: root.server !== null && root.server !== undefined
        Layout.fillHeight: true
        Layout.leftMargin: 4
    }
    component CaptionSeparator: Rectangle {
        width: 1
        color: Theme.surfaceHover
        Layout.leftMargin: 8
        Layout.fillHeight: true
    }
    component LegendText: Text {
        color: Theme.textPrimary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeCaption
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        wrapMode: Text.NoWrap
        Layout.fillHeight: true
    }
    component LegendSwatch: Rectangle {
        property color lineColor
        radius: 2
        clip: true
        Layout.preferredWidth: 10
        Layout.preferredHeight: 16
        Layout.leftMargin: 12
        Layout.alignment: Qt.AlignVCenter
        Rectangle {
            height: 1
            color: parent.lineColor
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
        }
    }

    CaptionLabel { text: qsTr("Avg."); Layout.leftMargin: 24 }
    CaptionValue {
        objectName: "avgValue"
        text: root.periodStat(root.server ? root.server.avgPingForPeriod : -1)
    }
    CaptionSeparator {}
    CaptionLabel { text: qsTr("Min.") }
    CaptionValue {
        objectName: "minValue"
        text: root.periodStat(root.server ? root.server.minPingForPeriod : -1)
    }
    CaptionSeparator {}
    CaptionLabel { text: qsTr("Max.") }
    CaptionValue {
        objectName: "maxValue"
        text: root.periodStat(root.server ? root.server.maxPingForPeriod : -1)
    }
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
    }
    // One short dash per line, in the line's colour: the legend names what the lines are, the
    // chart's host legend which host each is.
    Row {
        id: latencyIcon
        objectName: "latencyIcon"
        spacing: 2
        Layout.preferredWidth: Math.max(16, implicitWidth) + 8
        Layout.alignment: Qt.AlignVCenter
        Repeater {
            model: root.lineColors.length > 0 ? root.lineColors : [Theme.textPrimary]
            Rectangle {
                required property color modelData
                objectName: "latencyDash"
                width: root.lineColors.length > 1 ? 7 : 16
                height: 2
                radius: 1
                color: modelData
            }
        }
    }
    LegendText {
        id: latencyText
        objectName: "latencyText"
        text: qsTr("Latency (ms)")
        TruncationAid { label: latencyText }
    }
    LegendSwatch { color: Theme.successTint; lineColor: Theme.success }
    LegendText {
        id: uptimeText
        objectName: "uptimeText"
        text: qsTr("Uptime")
        Layout.leftMargin: 6
        TruncationAid { label: uptimeText }
    }
    LegendSwatch { color: Theme.errorTint; lineColor: Theme.error }
    LegendText {
        id: packetLossText
        objectName: "packetLossText"
        text: qsTr("Packet loss")
        Layout.leftMargin: 6
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        Layout.preferredWidth: Math.ceil(implicitWidth)
        Layout.maximumWidth: Math.ceil(implicitWidth)
        TruncationAid { label: packetLossText }
    }
}
