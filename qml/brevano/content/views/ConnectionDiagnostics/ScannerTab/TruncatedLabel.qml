import QtQuick
import brevano

// A label of a scanner result card that shows its whole text in a tooltip while it is cut.
Text {
    id: label
    font.family: Theme.fontBody
    elide: Text.ElideRight
    wrapMode: Text.NoWrap
    MouseArea {
        id: labelArea
        objectName: label.objectName + "MA"
        anchors.fill: parent
        hoverEnabled: true
        enabled: label.truncated
        cursorShape: label.truncated ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    BrevanoToolTip {
        title: label.text
        visible: labelArea.containsMouse && label.truncated
    }
}
