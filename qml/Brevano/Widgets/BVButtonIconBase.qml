import QtQuick
import QtQuick.Controls.Basic
import Brevano.DesignTokens

// The square icon-only button of the design system, coloured per state by `style`. A control, so
// it takes keyboard focus and Space activates it.
AbstractButton {
    id: root

    property url iconSource
    // The state's colour unless the user gives one.
    property color iconColor: impl.stateIconColor
    property size iconSourceSize: Qt.size(0, 0)
    required property BVButtonIconStyle style

    hoverEnabled: true
    implicitWidth: Theme.comp.buttonIcon.baseContainerWidth
    implicitHeight: Theme.comp.buttonIcon.baseContainerHeight

    background: Item {
        Rectangle {
            objectName: "buttonIconFill"
            // The colour of the state, which the fill then fades to.
            readonly property color resolvedColor: !root.enabled ? root.style.containerColorDisabled
                : root.pressed ? root.style.containerColorPressed
                : root.hovered ? root.style.containerColorHovered
                : root.style.containerColorDefault
            anchors.fill: parent
            radius: root.style.cornerRadius
            color: resolvedColor

            Behavior on color {
                ColorAnimation { duration: Theme.sys.motion.durationLong1; easing.type: Easing.OutQuad }
            }
        }
        // A rectangle of its own, so the border never narrows the fill.
        Rectangle {
            objectName: "buttonIconBorder"
            anchors.fill: parent
            radius: root.style.cornerRadius
            color: "transparent"
            border.width: root.style.strokeWeight
            readonly property color resolvedBorderColor: !root.enabled ? root.style.strokeColorDisabled
                : root.hovered ? root.style.strokeColorHovered
                : root.style.strokeColorDefault
            border.color: resolvedBorderColor

            Behavior on border.color {
                ColorAnimation { duration: Theme.sys.motion.durationLong1; easing.type: Easing.OutQuad }
            }
        }
    }

    QtObject {
        id: impl
        readonly property color stateIconColor: !root.enabled ? root.style.iconColorDisabled
            : root.hovered ? root.style.iconColorHovered
            : root.style.iconColorDefault
    }

    contentItem: Item {
        objectName: "buttonIconContent"
        readonly property color resolvedColor: impl.stateIconColor

        BVColoredSvg {
            objectName: "buttonIconImage"
            anchors.centerIn: parent
            source: root.iconSource
            sourceSize: root.iconSourceSize
            color: root.iconColor

            Behavior on color {
                ColorAnimation { duration: Theme.sys.motion.durationLong1; easing.type: Easing.OutQuad }
            }
        }
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
