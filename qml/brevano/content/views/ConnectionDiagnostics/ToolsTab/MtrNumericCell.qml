import QtQuick
import brevano

// The MTR table's figure cells: one of the hop's figures, chosen by `roleIndex`.
Item {
    id: cell
    // The hop's display record, handed in by the cell.
    property var cellData: null
    property int roleIndex: 0
    readonly property var fields: ["loss", "sent", "received", "best", "average", "worst", "last"]
    Text {
        objectName: "numericText"
        // From the cell's start, in a mirrored table too.
        anchors.left: parent.left
        anchors.leftMargin: 12
        horizontalAlignment: Text.AlignLeft
        anchors.verticalCenter: parent.verticalCenter
        text: {
            const d = cell.cellData
            if (!d || cell.roleIndex < 0 || cell.roleIndex >= cell.fields.length)
                return ""
            const v = d[cell.fields[cell.roleIndex]]
            return v === null || v === undefined ? "" : String(v)
        }
        color: Theme.textPrimary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        font.weight: 400
    }
}
