pragma ComponentBehavior: Bound
import QtQuick
import brevano
import "../../LayersManager.js" as LayersManager

// The tutorial's spotlight: four bands tile the overlay around `targetItem`'s rectangle (read in
// the overlay's own coordinates; without a target there are none), swallowing every mouse button
// on them while the rectangle itself stays clear and usable. Wheel turns pass; the controller
// decides on scrolling. One shader draws the dark around the rectangle, its outer corners
// following the window's: a layer and a mask would hold two offscreen copies of the window's size
// for as long as the tutorial runs. Bindings only, so the hole follows the target in the frame it
// moves.
Item {
    id: blurOverlay
    objectName: "ftueEffect"

    property Item targetItem: null
    property real radius: 20

    readonly property real targetX: targetItem ? targetItem.x : 0
    readonly property real targetY: targetItem ? targetItem.y : 0
    readonly property real targetWidth: targetItem ? targetItem.width : 0
    readonly property real targetHeight: targetItem ? targetItem.height : 0

    anchors.fill: parent
    z: LayersManager.coverZ
    clip: true

    ShaderEffect {
        objectName: "ftueDim"
        anchors.fill: parent
        visible: blurOverlay.targetItem !== null
        readonly property color color: Theme.background
        readonly property real strength: 0.85
        readonly property rect hole: Qt.rect(blurOverlay.targetX, blurOverlay.targetY, blurOverlay.targetWidth,
                                             blurOverlay.targetHeight)
        readonly property size size: Qt.size(width, height)
        readonly property real radius: blurOverlay.radius
        fragmentShader: "qrc:/qt/qml/brevano/shaders/spotlight.frag.qsb"
    }

    component Band: Item {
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
