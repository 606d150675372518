import QtQuick
import QtQuick.Controls.Basic
import Brevano.DesignTokens

// The square icon-only button of the design system, coloured per state by `style`. A control, so
// it takes keyboard focus and Space activates it.
// The token trees are plain objects, read by name: their members are resolved at run time.
// qmllint disable type deferred-property-id
AbstractButton {
    id: root

    property alias iconSource: image.source
    property alias iconColor: image.color
    property alias iconSourceSize: image.sourceSize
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

    contentItem: Item {
        id: content
        objectName: "buttonIconContent"
        readonly property color resolvedColor: !root.enabled ? root.style.iconColorDisabled
            : root.hovered ? root.style.iconColorHovered
            : root.style.iconColorDefault

        BVColoredSvg {
            id: image
            objectName: "buttonIconImage"
            anchors.centerIn: parent
            color: content.resolvedColor

            Behavior on color {
                ColorAnimation { duration: Theme.sys.motion.durationLong1; easing.type: Easing.OutQuad }
            }
        }
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
