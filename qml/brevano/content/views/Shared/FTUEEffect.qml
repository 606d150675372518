pragma ComponentBehavior: Bound
import QtQuick
import brevano
import "../../LayersManager.js" as LayersManager

// The tutorial's spotlight: four dark bands tile the overlay around `targetItem`'s rectangle
// (read in the overlay's own coordinates; without a target nothing is dark), swallowing every mouse button on them while the
// rectangle itself stays clear and usable. Wheel turns pass; the controller decides on scrolling.
// The outer corners follow the window's through an opacity mask. Bindings only, so the hole
// follows the target in the frame it moves.
Rectangle {
    id: blurOverlay
    objectName: "ftueEffect"

    property Item targetItem: null

    readonly property real targetX: targetItem ? targetItem.x : 0
    readonly property real targetY: targetItem ? targetItem.y : 0
    readonly property real targetWidth: targetItem ? targetItem.width : 0
    readonly property real targetHeight: targetItem ? targetItem.height : 0

    anchors.fill: parent
    z: LayersManager.coverZ
    color: "transparent"
    radius: 20
    clip: true
    layer.enabled: true
    // The layer's own texture (the bands) is the mask's source.
    layer.effect: OpacityMaskComponent {
        maskSource: Rectangle {
            width: blurOverlay.width
            height: blurOverlay.height
            radius: blurOverlay.radius
        }
    }

    component Band: Rectangle {
        color: Theme.background
        opacity: 0.85
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            cursorShape: Qt.ArrowCursor
            onPressed: mouse => mouse.accepted = true
            onReleased: mouse => mouse.accepted = true
            onClicked: mouse => mouse.accepted = true
        }
    }

    Item {
        id: blurContent
        objectName: "ftueEffectContent"
        anchors.fill: parent

        Band {
            id: topBlur
            objectName: "topBlur"
            width: blurOverlay.width
            height: blurOverlay.targetY
        }
        Band {
            id: bottomBlur
            objectName: "bottomBlur"
            y: blurOverlay.targetY + blurOverlay.targetHeight
            width: blurOverlay.width
            height: blurOverlay.targetItem ? blurOverlay.height - blurOverlay.targetY - blurOverlay.targetHeight : 0
        }
        Band {
            id: leftBlur
            objectName: "leftBlur"
            y: blurOverlay.targetY
            width: blurOverlay.targetX
            height: blurOverlay.targetHeight
        }
        Band {
            id: rightBlur
            objectName: "rightBlur"
            x: blurOverlay.targetX + blurOverlay.targetWidth
            y: blurOverlay.targetY
            width: blurOverlay.targetItem ? blurOverlay.width - blurOverlay.targetX - blurOverlay.targetWidth : 0
            height: blurOverlay.targetHeight
        }
    }
}
