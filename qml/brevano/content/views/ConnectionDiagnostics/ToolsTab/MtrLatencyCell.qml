import QtQuick
import brevano

// The MTR table's latency cell: the hop's latency level as a coloured tag.
Item {
    id: cell
    // The hop's display record, handed in by the cell.
    property var cellData: null
    // The card's latency levels.
    property var latencyLevel: ({})
    Rectangle {
        id: tag
        objectName: "latencyTag"
        readonly property var level: cell.cellData ? cell.cellData.latency : undefined
        readonly property color tagBackgroundColor:
            level === cell.latencyLevel.High ? Qt.rgba(235 / 255, 131 / 255, 34 / 255, 0.16)
          : level === cell.latencyLevel.Medium ? Qt.rgba(238 / 255, 216 / 255, 14 / 255, 0.12)
          : level === cell.latencyLevel.Low ? Qt.rgba(34 / 255, 235 / 255, 163 / 255, 0.12) : Theme.surfaceHover
        readonly property color tagTextColor:
            level === cell.latencyLevel.High ? Theme.error
          : level === cell.latencyLevel.Medium ? Theme.warning
          : level === cell.latencyLevel.Low ? Theme.success : Theme.textSecondary
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        color: tagBackgroundColor
        radius: 4
        height: 20
        implicitWidth: tagLabel.implicitWidth + 16
        width: implicitWidth
        Text {
            id: tagLabel
            objectName: "tagLabel"
            anchors.centerIn: parent
            text: cell.cellData && cell.cellData.latencyText ? cell.cellData.latencyText : ""
            color: tag.tagTextColor
            font.family: Theme.fontBody
            font.pixelSize: 10
            font.weight: 700
        }
    }
}
