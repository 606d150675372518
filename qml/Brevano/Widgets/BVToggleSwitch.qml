import QtQuick
import QtQuick.Controls.Basic
import Brevano.DesignTokens

// The design system's on/off switch: the track and its handle only, no label. With `checkable`
// false a click only reports itself, so a bound `checked` follows its controller.
Switch {
    id: root

    background: null
    contentItem: null
    checkable: true
    implicitWidth: indicator.implicitWidth
    implicitHeight: indicator.implicitHeight

    indicator: Rectangle {
        objectName: "toggleSwitchTrack"

        readonly property color resolvedColor: !root.enabled ? Theme.comp.toggleSwitch.containerColor.disabled
            : root.checked ? Theme.comp.toggleSwitch.containerColor.selected
            : Theme.comp.toggleSwitch.containerColor.unselected

        color: resolvedColor
        implicitWidth: Theme.comp.toggleSwitch.containerWidth
        implicitHeight: Theme.comp.toggleSwitch.containerHeight
        radius: Theme.comp.toggleSwitch.containerCornerRadius
        antialiasing: true

        Behavior on color {
            ColorAnimation { duration: Theme.sys.motion.durationShort3; easing.type: Easing.OutQuad }
        }

        Rectangle {
            objectName: "toggleSwitchHandle"

            readonly property color resolvedColor: !root.enabled ? Theme.comp.toggleSwitch.handleColor.disabled
                : root.checked ? Theme.comp.toggleSwitch.handleColor.selected
                : Theme.comp.toggleSwitch.handleColor.unselected

            color: resolvedColor
            width: Theme.comp.toggleSwitch.handleWidth
            height: Theme.comp.toggleSwitch.handleHeight
            radius: Theme.comp.toggleSwitch.handleCornerRadius
            anchors.verticalCenter: parent.verticalCenter
            x: root.checked ? parent.width - width - Theme.comp.toggleSwitch.containerPaddingHorizontal
                            : Theme.comp.toggleSwitch.containerPaddingHorizontal
            antialiasing: true

            Behavior on color {
                ColorAnimation { duration: Theme.sys.motion.durationShort3; easing.type: Easing.OutQuad }
            }
            Behavior on x {
                NumberAnimation { duration: Theme.sys.motion.durationShort3; easing.type: Easing.OutQuad }
            }
        }

        HoverHandler {
            objectName: "toggleSwitchHover"
            cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }
}
