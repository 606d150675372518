pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import brevano
import "LatencyText.js" as LatencyText

// The card beside the latency chart that sums up the selected server's health: the overall pill
// and four metric rows, each with its value over the statistics period and a good/bad/unknown
// badge. It reads the server it is given and changes nothing.
Rectangle {
    id: root
    objectName: "healthMonitoringPanel"

    // The selected monitored server, or null/undefined when none is.
    required property var serverStatistic

    color: Theme.surfacePanel
    radius: 8
    border.width: 1
    border.color: Theme.surfaceHover
    implicitWidth: 308
    implicitHeight: 356

    QtObject {
        id: impl

        // -1 stands for "nothing to show"; the server reports -1 itself before it has samples.
        readonly property int displayAvgPing: impl.valueOr(root.serverStatistic?.avgPingForPeriod)
        readonly property int displayAvgJitter: impl.valueOr(root.serverStatistic?.avgJitterForPeriod)
        readonly property real displayPacketLossPerc: impl.valueOr(root.serverStatistic?.packetLossPercForPeriod)

        readonly property var metrics: [
            { display: qsTr("Latency"), dataLabel: impl.msText(impl.displayAvgPing),
              mark: root.serverStatistic?.latencyHealth },
            { display: qsTr("Packet loss"), dataLabel: impl.percentText(impl.displayPacketLossPerc),
              mark: root.serverStatistic?.packetLossHealth },
            { display: qsTr("Jitter"), dataLabel: impl.msText(impl.displayAvgJitter),
              mark: root.serverStatistic?.jitterHealth },
            { display: qsTr("Spikes"), dataLabel: impl.countText(root.serverStatistic?.spikes),
              mark: root.serverStatistic?.spikesHealth }
        ]

        function valueOr(value) {
            return value === undefined || value === null ? -1 : value
        }
        function msText(value) {
            return value >= 0 ? LatencyText.ms(value) : ""
        }
        // Two decimals at most, without trailing zeros: 1.5%, 12.35%, 0%.
        function percentText(value) {
            return value >= 0 ? Number(value.toFixed(2)) + "%" : ""
        }
        function countText(value) {
            return value === undefined || value === null ? "" : String(value)
        }
        function badgeFor(mark) {
            // Metric health: 1 good, 2 bad, anything else unknown.
            if (mark === 1)
                return { color: Theme.ratingExcellent, icon: IconGlyphs.glyph("\uf058") }
            if (mark === 2)
                return { color: Theme.error, icon: IconGlyphs.glyph("\uf057") }
            return { color: Theme.textSecondary, icon: IconGlyphs.glyph("\uf056") }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        RowLayout {
            id: contentHealthLyt
            spacing: 8
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignVCenter

            Text {
                objectName: "healthTitle"
                font.family: Theme.fontBody
                text: qsTr("Connection health")
                color: Theme.textPrimary
                font.pixelSize: Theme.fontSizeBody
                font.bold: true
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
            BVHelpTooltip {
                objectName: "healthHelp"
                tooltip: qsTr("Connection health status")
                description: qsTr("1. Stable \u2013 metrics are steady and within expected ranges.\n"
                                  + "2. Unstable \u2013 occasional spikes/variations; may affect gameplay.\n"
                                  + "3. Critical \u2013 very high latency/packet loss or frequent drops; severe impact.\n"
                                  + "4. Unknown \u2013 not enough data or internet service is down.\n")
                customSpacingLines: 12
                font.pixelSize: Theme.fontSizeBody
                Layout.rightMargin: 8
                Layout.minimumWidth: 24
            }
        }

        BVHealthStatus {
            objectName: "healthPill"
            healthState: root.serverStatistic?.health ?? BVHealthStatus.Status.Unknown
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            Layout.topMargin: 8
            Layout.bottomMargin: 8
        }

        // One row per metric, kept while the figures change: rows made again at each update of
        // the server's statistics left the layout holding rows already deleted (a crash).
        Repeater {
            model: impl.metrics.length

            delegate: RowLayout {
                id: metricRow
                required property int index
                readonly property var modelData: impl.metrics[index]
                objectName: "metricRow" + index
                Layout.fillWidth: true

                Text {
                    objectName: "metricLabel"
                    text: metricRow.modelData.display
                    color: Theme.textSecondary
                    font.family: Theme.fontBody
                    font.weight: 400
                    font.pixelSize: Theme.fontSizeBody * ShellWindow.resizeAspectRatio
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
                Text {
                    objectName: "metricValue"
                    text: metricRow.modelData.dataLabel ?? ""
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.weight: 500
                    font.pixelSize: Theme.fontSizeBody * ShellWindow.resizeAspectRatio
                    horizontalAlignment: Qt.AlignRight
                }
                BVBadgeIcon {
                    objectName: "metricBadge"
                    // The card's own helper, outside the delegate.
                    readonly property var metricConfig: impl.badgeFor(metricRow.modelData.mark)
                    color: metricConfig.color
                    icon: metricConfig.icon
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
