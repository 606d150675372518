pragma ComponentBehavior: Bound
import QtQuick
import brevano

// A coloured dot with a soft glow: concentric discs of one colour, each 4 px narrower than the
// one below it and more opaque, from the outermost (`modelOpacity`'s first entry) to the core.
// Sized by its width; its height moves nothing.
Item {
    id: glowDot
    objectName: "glowDot"

    property var dotColor: Theme.error
    property var modelOpacity: [0.12, 0.2, 0.3, 1]

    width: 22
    height: 22

    Repeater {
        objectName: "glowDotDiscs"
        model: glowDot.modelOpacity
        delegate: Rectangle {
            required property int index
            required property real modelData
            width: glowDot.width - 4 * index
            height: width
            radius: width / 2
            color: glowDot.dotColor
            opacity: modelData
            anchors.centerIn: glowDot
        }
    }
}
