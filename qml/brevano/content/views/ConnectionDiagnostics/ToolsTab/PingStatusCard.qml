pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import brevano

// The Ping and TCPing result's status card: the run's state with its latency, the banner of its
// verdict, the statistics rows ({ label, value }) and what the state means.
Rectangle {
    id: card
    property string statusTitle
    property string statusState
    property color statusAccentColor
    property color statusMetricColor
    property color statusAccentBackground
    property string latencyText
    property string bannerText
    property var statsModel: []
    property string footerText
    objectName: "leftCard"
    radius: 12
    color: "#121417"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 20

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                objectName: "statusTitle"
                text: card.statusTitle
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: 600
            }
            Item { Layout.fillWidth: true }
            // The dot's place stays in the row: a row whose child appears while it is laid
            // out elsewhere could leave the dot at its corner.
            Item {
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: 8
                implicitHeight: 8
                Rectangle {
                    id: statusDot
                    objectName: "statusDot"
                    anchors.fill: parent
                    radius: width / 2
                    color: card.statusAccentColor
                    visible: card.statusState !== ""
                }
            }
            Text {
                objectName: "latencyText"
                text: card.latencyText
                color: card.statusMetricColor
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeSubtitle
                font.weight: 600
            }
        }
        Rectangle {
            objectName: "banner"
            Layout.fillWidth: true
            implicitHeight: 40
            radius: 20
            color: card.statusAccentBackground
            Row {
                anchors.centerIn: parent
                spacing: 10
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\uf21e"
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeBodyLarge
                    color: card.statusAccentColor
                }
                Text {
                    objectName: "bannerText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.bannerText
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    font.weight: 600
                    color: card.statusAccentColor
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 14
            Repeater {
                objectName: "statsRepeater"
                model: card.statsModel || []
                RowLayout {
                    id: statRow
                    required property var modelData
                    Layout.fillWidth: true
                    Text {
                        objectName: "statLabel"
                        text: statRow.modelData.label
                        color: Theme.textHint
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                    }
                    Item { Layout.fillWidth: true }
                    Text {
                        objectName: "statValue"
                        text: statRow.modelData.value
                        color: card.statusMetricColor
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        font.weight: 600
                    }
                }
            }
        }
        Item { Layout.fillHeight: true }
        Text {
            objectName: "footerText"
            Layout.fillWidth: true
            text: card.footerText
            color: Theme.textHint
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            wrapMode: Text.WordWrap
        }
    }
}
