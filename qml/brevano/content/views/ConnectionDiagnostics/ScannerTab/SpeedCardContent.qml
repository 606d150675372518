import QtQuick
import QtQuick.Layouts
import brevano

// What a speed card shows once its result is loaded: the title bar, the gauge of the phase's
// speed and the row of its data, ping and jitter. Made by the card's loader, with the card.
Item {
    id: content
    required property SpeedCard card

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

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 0

        CardTitleBar {
            cardTitle: content.card.title
            cardCategory: qsTr("Performance")
            tooltipTitle: content.card.title
            tooltipInfoText: content.card.infoText
        }
        GaugeChart {
            objectName: content.card.objectName + "GaugeChart"
            isTestFinished: true
            // Rounded as every other place rounds the figure, not cut by the whole-number
            // property.
            currentValue: {
                const speed = Number(content.card.result ? content.card.result[content.card.speedKey] : undefined)
                return Number.isFinite(speed) ? Math.round(speed) : 0
            }
            gradStartColor: Qt.rgba(content.card.gaugeColor.r, content.card.gaugeColor.g, content.card.gaugeColor.b, 0.5)
            gradEndColor: Qt.rgba(content.card.gaugeColor.r, content.card.gaugeColor.g, content.card.gaugeColor.b, 0)
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 215
            Layout.topMargin: 16
        }
        Item { Layout.fillHeight: true }
        NetworkStatsRow {
            objectName: content.card.objectName + "Stats"
            dataUsedValue: content.card.formatVolume(content.card.result ? content.card.result[content.card.volumeKey] : undefined)
            pingValue: content.card.formatMs(content.card.bufferbloat ? content.card.bufferbloat[content.card.rttKey] : undefined)
            jitterValue: content.card.formatMs(content.card.bufferbloat ? content.card.bufferbloat[content.card.jitterKey] : undefined)
        }
    }
}
