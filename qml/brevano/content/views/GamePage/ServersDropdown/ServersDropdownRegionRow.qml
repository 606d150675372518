import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// A row of the servers panel's region list (the regions of one continent, or the search's): the
// region's name as plain text and its ping, or the "Update ping" action. A click chooses it.
Rectangle {
    id: regionRow
    objectName: "regionRow"

    required property var modelData
    // The servers panel the row belongs to.
    required property var panel
    property real rowWidth: 0
    property real listWidth: 0

    readonly property var entry: modelData || ({})
    readonly property bool updatePing: !!entry.isUpdatePingButton

    width: rowWidth
    height: 48
    color: "transparent"

    RowLayout {
        width: regionRow.listWidth
        height: 48
        spacing: 8

        Label {
            objectName: "labelRegion"
            font.family: Theme.fontBody
            text: regionRow.entry.name || ""
            textFormat: Text.PlainText
            color: Theme.textSoft
            font.weight: 400
            font.pixelSize: Theme.fontSizeBody
            Layout.leftMargin: 20
            Layout.fillWidth: true
        }

        Label {
            objectName: "labelRegionPing"
            font.family: Theme.fontBody
            text: regionRow.panel.pingText(regionRow.updatePing, regionRow.entry.ping, true)
            color: Theme.textSecondary
            font.weight: 400
            font.pixelSize: Theme.fontSizeCaption
            font.underline: regionRow.updatePing
            // One column, its texts ending at one edge: the figure and the "Update ping" link,
            // whose room grows with a longer language's words.
            horizontalAlignment: Text.AlignRight
            Layout.rightMargin: 20
            Layout.preferredWidth: Math.max(regionRow.updatePing ? 85 : 60, Math.ceil(implicitWidth))
            Layout.alignment: Qt.AlignRight
        }
    }

    MouseArea {
        objectName: "mouseareaRegion"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: regionRow.panel.regionClicked(regionRow.entry)
        onEntered: regionRow.color = Theme.surfaceHighlight
        onExited: regionRow.color = "transparent"
    }
}
