import QtQuick
import brevano

// The chart's hover readout: the time under the pointer over the nearest sample's value, kept
// inside the plot. The chart decides when it shows; a loss carries no value and shows its label.
Item {
    id: tooltip
    objectName: "hoverTooltip"
    property rect plot
    property real xPos: -1
    property string timeText: ""
    property var items: []

    width: tipRect.implicitWidth
    height: tipRect.implicitHeight
    x: Math.max(plot.x, Math.min(xPos - width / 2, plot.x + plot.width - width))
    y: plot.y
    Rectangle {
        id: tipRect
        anchors.fill: parent
        color: Theme.surfaceCard
        radius: 4
        border.width: 1
        border.color: Theme.surfaceHover
        implicitWidth: tipColumn.implicitWidth + 16
        implicitHeight: tipColumn.implicitHeight + 12
        Column {
            id: tipColumn
            anchors.centerIn: parent
            spacing: 4
            Text {
                objectName: "hoverTimeText"
                text: tooltip.timeText
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeMicro
            }
            Repeater {
                model: tooltip.items
                Row {
                    id: tipRow
                    required property var modelData
                    spacing: 6
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 8
                        height: 8
                        radius: 4
                        color: tipRow.modelData.color
                    }
                    Text {
                        objectName: "hoverValueText"
                        text: tipRow.modelData.value >= 0 ? tipRow.modelData.value + " " + tipRow.modelData.unit
                                                          : tipRow.modelData.unit
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeCaption
                    }
                }
            }
        }
    }
}
