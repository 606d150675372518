import QtQuick
import brevano

// A loading sheen for a rectangle's `gradient`: a lighter band sweeping across the dark fill
// every second while `enabled`; plain "#111317" otherwise. The band moves only while `host`, the
// rectangle, can be seen (shown, in a window neither hidden nor minimised), so that a sheen out of
// sight, on a tab behind another say, draws no frames.
Gradient {
    id: root

    required property bool enabled
    property Item host: null
    readonly property bool moving: enabled && (host === null || host.visible && host.Window.window !== null
                                               && host.Window.visibility !== Window.Hidden
                                               && host.Window.visibility !== Window.Minimized)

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
            duration: 1000; loops: Animation.Infinite; running: root.moving
        },
        NumberAnimation {
            target: middleStop; property: "position"; from: -0.5; to: 1.5
            duration: 1000; loops: Animation.Infinite; running: root.moving
        },
        NumberAnimation {
            target: lastStop; property: "position"; from: 0; to: 2
            duration: 1000; loops: Animation.Infinite; running: root.moving
        }
    ]
}
