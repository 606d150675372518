pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import brevano

// What the activity card shows once its result is loaded: how well the line suits five activities,
// under ideal conditions and under load. Made by the card's loader, with the card.
Item {
    id: activityPerformanceItem
    required property ActivityPerformanceCard card

    // A heading breaks onto a second line rather than lose its end in a narrow column.
    component ColumnHeader: TruncatedLabel {
        color: Theme.textSecondary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        lineHeight: 0.95
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        Layout.preferredHeight: 48
        Layout.fillWidth: true
    }
    component HeaderSeparator: Rectangle {
        color: Theme.border
        Layout.preferredHeight: 1
        Layout.fillWidth: true
    }
    // A pass or fail mark; the content rates and colours it.
    component StatusCell: Text {
        required property string statusText
        text: statusText
        font.family: IconFonts.fontAwesome
        // The icon font's solid face, the one with every glyph.
        font.weight: Font.Black
        font.pixelSize: Theme.fontSizeBodyLarge
        opacity: 0.9
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        Layout.preferredHeight: 40
        Layout.fillWidth: true
    }

    objectName: "activityPerformanceItem"

    // The content width inside the card's margins, shared by the three columns.
    readonly property real tableWidth: activityPerformanceItem.card.width - 48
    readonly property var activityRows: [
        { key: "Web browsing", label: qsTr("Web browsing") },
        { key: "Audio calls", label: qsTr("Audio calls") },
        { key: "4k video streaming", label: qsTr("4k video streaming") },
        { key: "Video conferencing", label: qsTr("Video conferencing") },
        { key: "Low latency gaming", label: qsTr("Low latency gaming") }
    ]
    // Limits per activity, in Mb/s and ms; a missing limit is not tested.
    readonly property var criteria: ({
        "Web browsing": { download: 2, upload: 0.1, latency: 500 },
        "Audio calls": { download: 0.1, upload: 0.1, latency: 400 },
        "4k video streaming": { download: 25 },
        "Video conferencing": { download: 10, upload: 5, latency: 400 },
        "Low latency gaming": { download: 10, upload: 3, latency: 40 }
    })

    function getIcon(activity, underLoad) {
        const result = activityPerformanceItem.card.result
        if (!result || !result.bufferbloat)
            return undefined
        if (!Object.prototype.hasOwnProperty.call(criteria, activity))
            return undefined
        const limits = criteria[activity]
        const latency = underLoad ? result.bufferbloat.downloadRtt : result.bufferbloat.noloadRtt
        if (limits.download !== undefined && !(result.downloadSpeed > limits.download))
            return "!"
        if (limits.upload !== undefined && !(result.uploadSpeed > limits.upload))
            return "!"
        if (limits.latency !== undefined && !(latency < limits.latency))
            return "!"
        return "\uf00c"
    }

    function getActivityStatusColor(statusText) {
        return statusText === "\uf00c" ? Theme.success : Theme.error
    }

    readonly property string metricsText: {
        const blocks = [
            [qsTr("Web browsing"), qsTr("Download: > 2 Mb/s | Upload: > 100 Kb/s | Latency: &lt; 500 ms")],
            [qsTr("Audio calls"), qsTr("Download: > 100 Kb/s | Upload: > 100 Kb/s | Latency (95th percentile): &lt; 400 ms")],
            [qsTr("4K video streaming"), qsTr("Download: > 25 Mb/s | Latency (95th percentile): &lt; 400 ms")],
            [qsTr("Video conferencing"), qsTr("Download: > 10 Mb/s | Upload: > 5 Mb/s | Latency (95th percentile): &lt; 400 ms")],
            [qsTr("Low latency gaming"), qsTr("Download: > 10 Mb/s | Upload: > 3 Mb/s | Latency (95th percentile): &lt; 40 ms")]
        ]
        return "<i style='font-weight: 400;'>" + qsTr("Metrics:") + "</i><br><br>"
                + blocks.map(b => "<span style='font-weight: 700;'>" + b[0] + "</span>: " + b[1])
                        .join("<br><br>")
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 0

        CardTitleBar {
            cardCategory: qsTr("Performance")
            cardTitle: qsTr("Activity")
            tooltipTitle: qsTr("Activity")
            tooltipInfoText: qsTr("Shows how your connection performs across various activities even during heavy network usage.")
            tooltipExtraText: activityPerformanceItem.metricsText
        }
        RowLayout {
            id: activityTable
            spacing: 0
            Layout.topMargin: 16
            Layout.bottomMargin: 8
            Layout.fillWidth: true

            ColumnLayout {
                spacing: 0
                Layout.alignment: Qt.AlignTop
                // Its cells fill it; the column itself keeps its share of the card.
                Layout.fillWidth: false
                Layout.preferredWidth: activityPerformanceItem.tableWidth * 0.36
                Layout.maximumWidth: Layout.preferredWidth
                ColumnHeader {
                    objectName: "activityHeader"
                    text: qsTr("Activity")
                }
                HeaderSeparator {}
                Repeater {
                    model: activityPerformanceItem.activityRows
                    TruncatedLabel {
                        required property var modelData
                        objectName: "activityRowText"
                        text: modelData.label
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        clip: true
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignVCenter
                        Layout.preferredHeight: 40
                        Layout.fillWidth: true
                    }
                }
            }
            ColumnLayout {
                spacing: 0
                Layout.alignment: Qt.AlignTop
                // Its cells fill it; the column itself keeps its share of the card.
                Layout.fillWidth: false
                Layout.preferredWidth: activityPerformanceItem.tableWidth * 0.32
                Layout.maximumWidth: Layout.preferredWidth
                ColumnHeader {
                    objectName: "underIdealHeader"
                    text: qsTr("Under ideal conditions")
                }
                HeaderSeparator {}
                Repeater {
                    model: activityPerformanceItem.activityRows
                    StatusCell {
                        required property var modelData
                        required property int index
                        objectName: "idealStatus" + index
                        statusText: activityPerformanceItem.getIcon(modelData.key, false) || ""
                        color: activityPerformanceItem.getActivityStatusColor(statusText)
                    }
                }
            }
            ColumnLayout {
                spacing: 0
                Layout.alignment: Qt.AlignTop
                // Its cells fill it; the column itself keeps its share of the card.
                Layout.fillWidth: false
                Layout.preferredWidth: activityPerformanceItem.tableWidth * 0.32
                Layout.maximumWidth: Layout.preferredWidth
                ColumnHeader {
                    objectName: "underLoadHeader"
                    text: qsTr("Under load conditions")
                }
                HeaderSeparator {}
                Repeater {
                    model: activityPerformanceItem.activityRows
                    StatusCell {
                        required property var modelData
                        required property int index
                        objectName: "loadStatus" + index
                        statusText: activityPerformanceItem.getIcon(modelData.key, true) || ""
                        color: activityPerformanceItem.getActivityStatusColor(statusText)
                    }
                }
            }
        }
    }
}
