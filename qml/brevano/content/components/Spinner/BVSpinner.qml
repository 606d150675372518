pragma ComponentBehavior: Bound
import QtQuick
import brevano

// The ring of dots whose bright head chases round clockwise while `running`. Everything drawn is a
// function of one animated number, `phase` (the head's position in dot steps, 0 to `dotCount`):
// each dot's opacity and colour come from how many steps it lies behind the head.
Item {
    id: root
    objectName: "bvSpinner"

    property color dotColor: Theme.accent
    property color highlightColor: dotColor
    property int dotCount: 8
    property real dotSize: 8
    property real orbitRadius: 20
    property real maxOpacity: 1
    property real minOpacity: 0.32
    property int stepMs: 120
    property bool running: true
    // Driven by the animation below, from 0.
    property real phase

    implicitWidth: (orbitRadius + dotSize / 2) * 2
    implicitHeight: (orbitRadius + dotSize / 2) * 2

    NumberAnimation on phase {
        id: phaseAnimation
        from: 0
        to: root.dotCount
        duration: root.dotCount * root.stepMs
        loops: Animation.Infinite
        running: root.running
    }

    QtObject {
        id: impl
        objectName: "spinnerImpl"

        // Index k: the value of a dot k steps behind the head; the last holds for every dot further back.
        readonly property var colorStops: [root.highlightColor, root.dotColor, root.dotColor, root.dotColor, root.dotColor]
        readonly property var opacityStops: [root.maxOpacity, 0.8, 0.6, 0.4, root.minOpacity]

        function wrapDistance(value) {
            return ((value % root.dotCount) + root.dotCount) % root.dotCount
        }
        function trailDistance(index) {
            return wrapDistance(root.phase - index)
        }
        function interpolate(stops, distance) {
            const last = stops.length - 1
            if (distance >= last)
                return stops[last]
            const lower = Math.floor(distance)
            const upper = Math.min(lower + 1, last)
            return stops[lower] + (stops[upper] - stops[lower]) * (distance - lower)
        }
        function mixChannel(fromValue, toValue, progress) {
            return fromValue + (toValue - fromValue) * progress
        }
        // Always opaque: the dots fade through their opacity only.
        function mixColor(fromColor, toColor, progress) {
            return Qt.rgba(mixChannel(fromColor.r, toColor.r, progress), mixChannel(fromColor.g, toColor.g, progress),
                           mixChannel(fromColor.b, toColor.b, progress), 1)
        }
        function dotOpacity(index) {
            return interpolate(opacityStops, trailDistance(index))
        }
        function dotColorFor(index) {
            const last = colorStops.length - 1
            const t = Math.min(trailDistance(index), last)
            const lower = Math.floor(t)
            const upper = Math.min(lower + 1, last)
            return mixColor(colorStops[lower], colorStops[upper], t - lower)
        }
    }

    Repeater {
        objectName: "spinnerDots"
        model: root.dotCount

        Rectangle {
            required property int index
            objectName: "spinnerDot" + index
            width: root.dotSize
            height: root.dotSize
            radius: width / 2
            antialiasing: true
            x: root.width / 2 + root.orbitRadius * Math.cos(2 * Math.PI * index / root.dotCount) - width / 2
            y: root.height / 2 + root.orbitRadius * Math.sin(2 * Math.PI * index / root.dotCount) - height / 2
            color: impl.dotColorFor(index)
            opacity: impl.dotOpacity(index)
        }
    }
}
