pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import brevano

// The Tools tab's bar over a tool's results: the network interface and provider the last run of
// the tool on show went through. Shown only while that tool has something to show.
Rectangle {
    id: interfaceBar
    objectName: "interfaceBar"

    required property ToolsTabState pageState
    // The MTR view holds hops to show.
    property bool mtrHasRows: false

    radius: 8
    color: Theme.surfacePanel
    visible: (pageState.currentToolIndex === ToolsTab.TestType.Ping && pageState.pingHasResult)
             || (pageState.currentToolIndex === ToolsTab.TestType.TCPing && pageState.tcpHasResult)
             || (pageState.currentToolIndex === ToolsTab.TestType.MTR && mtrHasRows)

    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 8
        Text {
            objectName: "activeInterfaceName"
            Layout.alignment: Qt.AlignVCenter
            Layout.rightMargin: 8
            text: interfaceBar.pageState.activeInterfaceName
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBodyLarge
            font.weight: 600
            elide: Text.ElideRight
        }
        Rectangle {
            id: interfaceBadge
            objectName: "interfaceBadge"
            Layout.alignment: Qt.AlignVCenter
            Layout.rightMargin: 16
            implicitHeight: 22
            implicitWidth: badgeText.implicitWidth + 16
            color: "transparent"
            border.width: 1
            border.color: Theme.border
            radius: 4
            Text {
                id: badgeText
                objectName: "badgeText"
                anchors.centerIn: parent
                text: interfaceBar.pageState.activeBadgeText
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeCaption
                font.weight: 500
            }
        }
        Text {
            Layout.alignment: Qt.AlignVCenter
            text: qsTr("Provider:")
            color: Theme.textHint
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
        }
        Text {
            objectName: "activeProviderName"
            Layout.alignment: Qt.AlignVCenter
            text: interfaceBar.pageState.activeProviderName
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: 500
            elide: Text.ElideRight
        }
        Item { Layout.fillWidth: true }
    }
}
