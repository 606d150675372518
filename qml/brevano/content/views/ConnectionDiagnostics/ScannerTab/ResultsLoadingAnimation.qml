import QtQuick
import brevano

// A loading sheen for a rectangle's `gradient`: a lighter band sweeping across the dark fill
// every second while `enabled`; plain "#111317" otherwise.
Gradient {
    id: root

    required property bool enabled

    orientation: Gradient.Horizontal

    GradientStop {
        id: firstStop
        position: 0
        color: Theme.surfacePanel
    }
    GradientStop {
        id: middleStop
        position: 0.5
        color: root.enabled ? Theme.border : Theme.surfacePanel
    }
    GradientStop {
        id: lastStop
        position: 1
        color: Theme.surfacePanel
    }

    property list<QtObject> sweeps: [
        NumberAnimation {
            target: firstStop; property: "position"; from: -0.5; to: 1
            duration: 1000; loops: Animation.Infinite; running: root.enabled
        },
        NumberAnimation {
            target: middleStop; property: "position"; from: -0.5; to: 1.5
            duration: 1000; loops: Animation.Infinite; running: root.enabled
        },
        NumberAnimation {
            target: lastStop; property: "position"; from: 0; to: 2
            duration: 1000; loops: Animation.Infinite; running: root.enabled
        }
    ]
}
