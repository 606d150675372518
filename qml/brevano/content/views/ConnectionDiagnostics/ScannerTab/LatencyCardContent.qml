import QtQuick
import QtQuick.Layouts
import brevano

// What the results' latency card shows once a result is in: the round trip with no load and under
// download and upload load. Made by the card's loader, with the results page.
Item {
    id: content
    required property ResultsPage page
    readonly property var bufferbloat: page.speedTestJsonData ? page.speedTestJsonData.bufferbloat : undefined

    // One round trip of the card: its icon, label and figure.
    component LatencyRow: RowLayout {
        id: latencyRow
        required property string icon
        required property string label
        required property string labelId
        required property string rttKey
        required property int valueWeight
        // The result's latencies in ms.
        required property var bufferbloat
        spacing: 6
        Text {
            text: IconGlyphs.glyph(latencyRow.icon)
            color: Theme.border
            font.family: IconFonts.fontAwesome
            font.pixelSize: Theme.fontSizeSubtitle
            font.weight: Font.Black
            Layout.alignment: Qt.AlignTop
        }
        ColumnLayout {
            spacing: 8
            Layout.fillWidth: true
            TruncatedLabel {
                objectName: latencyRow.labelId
                text: latencyRow.label
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeCaption
                font.weight: 400
                Layout.fillWidth: true
            }
            Text {
                objectName: latencyRow.labelId + "Value"
                text: latencyRow.bufferbloat ? Units.ms(latencyRow.bufferbloat[latencyRow.rttKey]) : ""
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeCaption
                font.weight: latencyRow.valueWeight
                elide: Text.ElideRight
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 43.3
        clip: true

        // At the card's top as its neighbours' titles are, not lowered by the room the rows share.
        CardTitleBar {
            Layout.alignment: Qt.AlignTop
            cardCategory: qsTr("Performance")
            cardTitle: qsTr("Latency")
            tooltipTitle: qsTr("Latency")
            tooltipInfoText: qsTr("Shows how long it takes for data to travel between your device and the server. The lower the latency, the faster your connection responds.")
        }
        LatencyRow {
            icon: "\uf476"
            label: qsTr("No load")
            labelId: "noLoadLabel"
            rttKey: "noloadRtt"
            valueWeight: 500
            bufferbloat: content.bufferbloat
        }
        LatencyRow {
            icon: "\uf475"
            label: qsTr("Under load (Download)")
            labelId: "underLoadDownloadLabel"
            rttKey: "downloadRtt"
            valueWeight: 700
            bufferbloat: content.bufferbloat
        }
        LatencyRow {
            icon: "\uf475"
            label: qsTr("Under load (Upload)")
            labelId: "underLoadUploadLabel"
            rttKey: "uploadRtt"
            valueWeight: 700
            bufferbloat: content.bufferbloat
        }
    }
}
