import QtQuick
import QtQuick.Controls.Basic
import brevano

// A checkable text button: a background that follows the pointer and a centred label whose colour
// follows hover, checked and enabled, in that order. The variants share this interface.
AbstractButton {
    id: root
    objectName: "toggleButton"

    property color bgColor: Theme.surfacePanel
    property color defaultTextColor: Theme.textPrimary
    property color disabledTextColor: Theme.textMuted
    property color hoverBgColor: Theme.surfaceCard
    property color hoverTextColor: Theme.textPrimary
    required property string labelText
    property color notSelectedTextColor: Theme.textSecondary
    property int preferredPadding: 4
    property real radius: 0

    checkable: true
    checked: false
    // Desktops hover by default; said here so the label follows the pointer on every platform.
    hoverEnabled: true
    implicitHeight: 20
    implicitWidth: implicitContentWidth + 2 * preferredPadding

    background: Rectangle {
        objectName: "toggleButtonBackground"
        radius: root.radius
        color: _hoverHandler.hovered ? root.hoverBgColor : root.bgColor

        Behavior on color {
            ColorAnimation { duration: 100 }
        }
    }

    contentItem: Text {
        objectName: "toggleButtonLabel"
        text: root.labelText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        font.weight: 500
        color: root.hovered ? root.hoverTextColor
             : root.checked ? root.defaultTextColor
             : !root.enabled ? root.disabledTextColor
             : root.notSelectedTextColor
    }

    HoverHandler {
        id: _hoverHandler
        cursorShape: Qt.PointingHandCursor
    }
}
