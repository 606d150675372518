import QtQuick

// The loader of one cell of the connections table, which holds the cell's record; the column's
// content reads it as its parent.
Loader {
    property var cellData: null
}
