import QtQuick
import brevano

// The MTR table's host cell: the hop's host, cut to the column.
Item {
    id: cell
    // The hop's display record, handed in by the cell.
    property var cellData: null
    Text {
        objectName: "hostText"
        // From the cell's start, in a mirrored table too.
        anchors.left: parent.left
        anchors.leftMargin: 12
        horizontalAlignment: Text.AlignLeft
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 24
        text: cell.cellData && cell.cellData.host ? cell.cellData.host : ""
        color: Theme.textPrimary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        font.weight: 400
        elide: Text.ElideRight
    }
}
