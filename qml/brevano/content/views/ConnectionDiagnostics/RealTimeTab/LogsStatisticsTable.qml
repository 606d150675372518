pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import brevano

// A bordered table of key and value rows in the logs panel's session box.
Rectangle {
    id: table
    objectName: "statisticsTable"
    // One row per entry: { label, val }.
    property var rows: []
    property real scale_: 1
    radius: 6
    color: "transparent"
    border.width: 1
    border.color: Theme.surfaceHover
    Layout.fillWidth: true
    Layout.preferredHeight: tableColumn.childrenRect.height + 32
    ColumnLayout {
        id: tableColumn
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 16 * table.scale_
        spacing: 16 * table.scale_
        width: parent.width - 2 * spacing
        // One row per entry, kept while the values change: the popup hands new rows at each
        // ping, and rows made again each time left the layout holding rows already deleted (a
        // crash).
        Repeater {
            model: table.rows.length
            LogsDataRow {
                required property int index
                readonly property var modelData: table.rows[index] ?? ({})
                objectName: "dataRow"
                scale_: table.scale_
                key: modelData.label
                value: modelData.val === undefined || modelData.val === null ? "" : String(modelData.val)
                Layout.fillWidth: true
            }
        }
    }
}
