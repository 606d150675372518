import QtQuick

// The connections table's tree, with what its rows read of it: the row under the pointer, which
// every cell of that row shades, and the content of each column.
TreeView {
    property int hoveredRow: -1
    property var columnComponents: []
}
