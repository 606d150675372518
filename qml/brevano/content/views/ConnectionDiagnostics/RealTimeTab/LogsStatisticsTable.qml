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
        Repeater {
            model: table.rows
            LogsDataRow {
                required property var modelData
                objectName: "dataRow"
                scale_: table.scale_
                key: modelData.label
                value: modelData.val === undefined || modelData.val === null ? "" : String(modelData.val)
                Layout.fillWidth: true
            }
        }
    }
}
