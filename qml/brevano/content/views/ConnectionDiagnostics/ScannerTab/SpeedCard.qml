import QtQuick
import QtQuick.Layouts
import brevano

// One of the results page's two speed cards: a gauge of the phase's speed, its data, ping and
// jitter. The page binds the result it shows and whether a scan is running, and sizes and shows it.
// The loaded content reaches the card by its id, which this Qt's qmllint does not follow.
// qmllint disable unqualified
Rectangle {
    id: card
    required property string title
    required property string infoText
    required property string speedKey
    required property string volumeKey
    required property string rttKey
    required property string jitterKey
    required property color gaugeColor
    property var result: undefined
    property bool resultLoaded: false
    property bool scannerRunning: false
    // The highest speed of the result, which the gauges of both cards read on one scale.
    property int scaleHolds: 0
    readonly property bool resultsLoaded: card.result !== undefined && !card.scannerRunning
    readonly property var bufferbloat: card.result ? card.result.bufferbloat : undefined

    // The card's three figures are short enough to stand side by side uncut: the volume in MB to
    // one decimal, or in GB to two from 1000 MB on; ping and jitter in whole ms, as on the latency
    // card. Nothing when the value is not a number.
    function formatVolume(value) {
        const number = Number(value)
        if (!Number.isFinite(number))
            return ""
        return number >= 1000 ? qsTr("%1 GB").arg((number / 1000).toFixed(2))
                              : qsTr("%1 MB").arg(Math.round(number * 10) / 10)
    }
    function formatMs(value) {
        const number = Number(value)
        return Number.isFinite(number) ? qsTr("%1 ms").arg(Math.round(number)) : ""
    }

    height: 330
    radius: 8
    gradient: ResultsLoadingAnimation {
        enabled: !card.resultLoaded || card.scannerRunning
    }

    component StatText: Text {
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
    }

    // A label and its value; either shows its whole text in a tooltip while it is cut.
    component NetworkStatItem: RowLayout {
        id: statItem
        property string label: ""
        property string value: ""
        spacing: 5

        StatText {
            id: labelText
            objectName: "statLabel"
            text: statItem.label
            color: Theme.textSecondary
            font.weight: 400
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            MouseArea {
                id: labelMA
                anchors.fill: parent
                hoverEnabled: true
                enabled: labelText.truncated
                cursorShape: labelText.truncated ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
            BrevanoToolTip {
                title: labelText.text
                visible: labelMA.containsMouse && labelText.truncated
            }
        }
        StatText {
            id: valueText
            objectName: "statValue"
            text: statItem.value
            color: Theme.textPrimary
            font.weight: 700
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            Layout.fillWidth: true
            MouseArea {
                id: valueMA
                anchors.fill: parent
                hoverEnabled: true
                enabled: valueText.truncated
                cursorShape: valueText.truncated ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
            BrevanoToolTip {
                title: valueText.text
                visible: valueMA.containsMouse && valueText.truncated
            }
        }
    }

    component NetworkStatsRow: RowLayout {
        id: networkStats
        property string dataUsedValue: ""
        property string pingValue: ""
        property string jitterValue: ""
        spacing: 12
        Layout.fillWidth: true

        NetworkStatItem {
            objectName: "dataUsedItem"
            label: qsTr("Data Used:")
            value: networkStats.dataUsedValue
            Layout.fillWidth: true
        }
        NetworkStatItem {
            objectName: "averagePingItem"
            label: qsTr("Average Ping:")
            value: networkStats.pingValue
            Layout.fillWidth: true
        }
        NetworkStatItem {
            objectName: "jitterItem"
            label: qsTr("Jitter:")
            value: networkStats.jitterValue
            Layout.fillWidth: true
        }
    }

    Loader {
        objectName: card.objectName + "Loader"
        anchors.fill: parent
        active: card.resultsLoaded
        sourceComponent: Item {
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 24
                spacing: 0

                CardTitleBar {
                    cardTitle: card.title
                    cardCategory: qsTr("Performance")
                    tooltipTitle: card.title
                    tooltipInfoText: card.infoText
                }
                GaugeChart {
                    objectName: card.objectName + "GaugeChart"
                    isTestFinished: true
                    // Rounded as every other place rounds the figure, not cut by the whole-number
                    // property.
                    currentValue: {
                        const speed = Number(card.result ? card.result[card.speedKey] : undefined)
                        return Number.isFinite(speed) ? Math.round(speed) : 0
                    }
                    scaleHolds: card.scaleHolds
                    gradStartColor: Qt.rgba(card.gaugeColor.r, card.gaugeColor.g, card.gaugeColor.b, 0.5)
                    gradEndColor: Qt.rgba(card.gaugeColor.r, card.gaugeColor.g, card.gaugeColor.b, 0)
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredHeight: 215
                    Layout.topMargin: 16
                }
                Item { Layout.fillHeight: true }
                NetworkStatsRow {
                    objectName: card.objectName + "Stats"
                    dataUsedValue: card.formatVolume(card.result ? card.result[card.volumeKey] : undefined)
                    pingValue: card.formatMs(card.bufferbloat ? card.bufferbloat[card.rttKey] : undefined)
                    jitterValue: card.formatMs(card.bufferbloat ? card.bufferbloat[card.jitterKey] : undefined)
                }
            }
        }
    }
}
