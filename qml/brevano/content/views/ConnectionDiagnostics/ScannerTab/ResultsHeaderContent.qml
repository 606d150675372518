import QtQuick
import QtQuick.Layouts
import brevano
import "../../../Scripts.js" as Scripts

// What the results' header card shows once a result is in: which result, when, the way back to
// the last one, and over which connection. Made by the card's loader, with the results page.
Item {
    id: content
    required property ResultsPage page
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 15

        Row {
            spacing: 16
            Text {
                id: lastResultTitle
                objectName: "lastResultTitle"
                text: content.page.resultIndex === 0 ? qsTr("Last result") : qsTr("Result from history")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: 700
            }
            Rectangle {
                width: 1
                height: parent.height
                color: Theme.surfaceHover
            }
            Text {
                objectName: "lastResultDate"
                text: content.page.selectedHistory && content.page.selectedHistory.timestamp
                      ? Scripts.formatTimestampWithLocale(content.page.selectedHistory.timestamp,
                                                          AppController.applicationLanguage, true)
                      : Scripts.getCurrentDateTime()
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: 400
            }
            // The way back from a past result.
            Text {
                objectName: "showLastResult"
                visible: content.page.resultIndex !== 0
                text: qsTr("Show the last result")
                color: showLastResultHover.hovered ? Theme.accent : Theme.textBright
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.underline: true
                HoverHandler {
                    id: showLastResultHover
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler { onTapped: content.page.lastResultAsked() }
            }
        }
        RowLayout {
            spacing: 16
            Layout.fillWidth: true

            LastResultInfos {
                objectName: "interfaceInfo"
                title: qsTr("Internet Interface")
                value: content.page.getHistoryInterfaceName(content.page.selectedHistory)
                Layout.fillWidth: true
            }
            LastResultInfos {
                objectName: "providerInfo"
                title: qsTr("Internet Provider")
                value: content.page.summaryField("isp")
            }
            Item { Layout.fillWidth: true }
            LastResultInfos {
                objectName: "ipInfo"
                title: qsTr("IP address")
                value: content.page.summaryField("ip")
            }
            Item { Layout.fillWidth: true }
            LastResultInfos {
                objectName: "locationInfo"
                title: qsTr("User location")
                value: content.page.summaryField("country")
            }
        }
    }
}
