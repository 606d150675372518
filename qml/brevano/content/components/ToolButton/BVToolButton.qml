import QtQuick
import QtQuick.Controls.Basic
import brevano

// The small square icon button: one icon-font glyph centred in an outlined box that fills with
// dark grey while hovered or pressed; disabled, it shows only the outline and a dim glyph.
ToolButton {
    id: root
    objectName: "bvToolButton"

    property string iconButton: ""
    property int iconSize: 16
    property int radius: 4

    topPadding: 10
    bottomPadding: 10
    leftPadding: 14
    rightPadding: 14
    implicitHeight: 44
    implicitWidth: iconSize + leftPadding + rightPadding

    background: Rectangle {
        objectName: "bvToolButtonBackground"
        radius: root.radius
        border.width: 1
        border.color: Theme.border
        color: !root.enabled ? "transparent" : (root.pressed || hh.hovered) ? Theme.surfaceCard : "transparent"
        Behavior on color { ColorAnimation { duration: 120 } }

        Text {
            objectName: "bvToolButtonGlyph"
            anchors.centerIn: parent
            text: root.iconButton
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: root.iconSize
            color: root.enabled ? Theme.textPrimary : Theme.border
        }
    }

    HoverHandler {
        id: hh
        cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
