import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// A row of the servers panel's server list (one final server of the controller's model): its
// country's flag, its name as plain text and its ping, or the "Update ping" action. A click
// chooses the server.
Rectangle {
    id: serverRow
    objectName: "serverRow"

    // The row's roles: display, id, ping, countryCode, isUpdatePingButton.
    required property var model
    // The servers panel the row belongs to.
    required property var panel
    property real rowWidth: 0
    property real listWidth: 0

    readonly property bool updatePing: !!model.isUpdatePingButton

    width: rowWidth
    height: 48
    color: "transparent"

    RowLayout {
        width: serverRow.listWidth
        height: 48
        spacing: 8

        Rectangle {
            radius: 50
            color: "transparent"
            Layout.preferredWidth: 17
            Layout.preferredHeight: 17
            Layout.leftMargin: 20

            Image {
                id: gameImage
                objectName: "gameImage"
                anchors.fill: parent
                source: serverRow.panel.flagSource(serverRow.model.countryCode)
            }
        }

        Label {
            objectName: "labelServers"
            font.family: Theme.fontBody
            text: serverRow.model.display
            textFormat: Text.PlainText
            color: Theme.textSoft
            font.weight: 400
            font.pixelSize: Theme.fontSizeBody
            Layout.fillWidth: true
        }

        Label {
            objectName: "labelPing"
            font.family: Theme.fontBody
            text: serverRow.panel.pingText(serverRow.updatePing, serverRow.model.ping, false)
            color: Theme.textSecondary
            font.weight: 400
            font.pixelSize: Theme.fontSizeCaption
            font.underline: serverRow.updatePing
            // One column, its texts ending at one edge: the figure and the "Update ping" link,
            // whose room grows with a longer language's words.
            horizontalAlignment: Text.AlignRight
            Layout.rightMargin: 20
            Layout.preferredWidth: Math.max(serverRow.updatePing ? 85 : 50, Math.ceil(implicitWidth))
            Layout.leftMargin: 5
            Layout.alignment: Qt.AlignRight
        }
    }

    MouseArea {
        id: mouseAreaServers
        objectName: "mouseAreaServers"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: serverRow.panel.serverClicked(serverRow.model.display, serverRow.model.id,
                                                 serverRow.model.isUpdatePingButton)
        onEntered: serverRow.color = Theme.surfaceHighlight
        onExited: serverRow.color = "transparent"
    }
}
