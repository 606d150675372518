import QtQuick

// A horizontal gradient for a placeholder that is still loading: a lighter band sweeps across it
// while `enabled`; otherwise it is plain "#111317".
Gradient {
    id: gradient

    required property bool enabled

    orientation: Gradient.Horizontal

    GradientStop { id: first; position: 0; color: "#111317" }
    GradientStop { id: middle; position: 0.5; color: gradient.enabled ? "#313741" : "#111317" }
    GradientStop { id: last; position: 1; color: "#111317" }

    property list<QtObject> sweep: [
        NumberAnimation { target: first; property: "position"; from: -0.5; to: 1; duration: 1000
                          loops: Animation.Infinite; running: gradient.enabled },
        NumberAnimation { target: middle; property: "position"; from: -0.5; to: 1.5; duration: 1000
                          loops: Animation.Infinite; running: gradient.enabled },
        NumberAnimation { target: last; property: "position"; from: 0; to: 2; duration: 1000
                          loops: Animation.Infinite; running: gradient.enabled }
    ]
}
