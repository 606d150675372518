import QtQuick

// A loading sheen for a rectangle's `gradient`: a lighter band sweeping across the dark fill
// every second while `enabled`; plain "#111317" otherwise.
Gradient {
    id: root

    required property bool enabled

    orientation: Gradient.Horizontal

    GradientStop {
        id: firstStop
        position: 0
        color: "#111317"
    }
    GradientStop {
        id: middleStop
        position: 0.5
        color: root.enabled ? "#313741" : "#111317"
    }
    GradientStop {
        id: lastStop
        position: 1
        color: "#111317"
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
