import QtQuick
import brevano

// A DNS server's "Avg. response", its status dot with the status's tooltip, and the time. The
// tab (`tab`) names the statuses and words the times.
Row {
    id: responseRow
    property var server
    property var tab: null
    spacing: 12
    Text {
        text: qsTr("Avg. response")
        color: Theme.textSecondary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        anchors.verticalCenter: parent.verticalCenter
    }
    Rectangle {
        width: 1
        height: 18
        color: Theme.surfaceHover
        anchors.verticalCenter: parent.verticalCenter
    }
    Rectangle {
        objectName: "statusDot"
        width: 8
        height: 8
        radius: 4
        anchors.verticalCenter: parent.verticalCenter
        color: responseRow.tab ? responseRow.tab.statusMap[responseRow.tab.statusToString(responseRow.server.status)].color : "transparent"
        HoverHandler {
            id: statusHover
            cursorShape: Qt.PointingHandCursor
        }
        BrevanoToolTip {
            visible: statusHover.hovered
            title: responseRow.tab ? responseRow.tab.statusMap[responseRow.tab.statusToString(responseRow.server.status)].name : ""
            description: responseRow.tab ? responseRow.tab.statusDescription(responseRow.server) : ""
        }
    }
    Text {
        objectName: "responseTime"
        text: responseRow.tab ? responseRow.tab.responseText(responseRow.server) : ""
        color: Theme.textPrimary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        font.weight: Font.Bold
        anchors.verticalCenter: parent.verticalCenter
    }
}
