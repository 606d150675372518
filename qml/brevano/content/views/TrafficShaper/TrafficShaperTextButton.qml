import QtQuick
import QtQuick.Controls.Basic
import brevano

// A framed text button of the traffic shaper's page, on a face of its own (over the header's art a
// transparent one let the art's glowing nodes run through its label). Its label and background
// carry the names the page gives them.
Button {
    id: button

    property string label
    property string labelName
    property string backgroundName

    padding: 0
    hoverEnabled: true
    background: Rectangle {
        objectName: button.backgroundName
        radius: 4
        implicitHeight: 44
        implicitWidth: button.implicitContentWidth + 20
        border.width: 1
        border.color: Theme.border
        color: button.enabled && button.hovered ? Theme.surfaceCard : Theme.surfacePanel
        Behavior on color { ColorAnimation { duration: 100 } }
    }
    contentItem: Text {
        objectName: button.labelName
        text: button.label
        padding: 6
        color: button.enabled ? Theme.textPrimary : Theme.textInactive
        font.family: Theme.fontBody
        font.weight: 500
        font.pixelSize: Theme.fontSizeBodyLarge
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    HoverHandler {
        objectName: button.objectName + "Handler"
        cursorShape: Qt.PointingHandCursor
    }
}
