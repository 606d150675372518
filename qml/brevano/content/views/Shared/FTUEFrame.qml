import QtQuick
import "../../LayersManager.js" as LayersManager
import brevano

// The tutorial's frame around the current step's target, in the coordinates of the loaded page
// (which are the tutorial's: both fill the page loader). It follows its target when that or its
// parent moves or changes size.
Rectangle {
    id: frame
    objectName: "ftueMarkRectangle"

    // The step's item, null between steps.
    property Item target: null
    // The loaded page.
    property Item page: null
    // How much wider and taller than the target the frame is, half of it on every side.
    property real spacing: 10

    // The frame goes around the target once, after this turn's moves.
    function reframe() {
        Qt.callLater(frame.frameTarget) /* Qt 6.4 qmllint takes Qt.callLater for a property */ // qmllint disable type
    }

    function frameTarget() {
        const target = frame.target
        if (!target || !target.parent || !frame.page)
            return
        const p = frame.page.mapFromItem(target.parent, target.x, target.y)
        const s = frame.spacing
        frame.x = Math.max(0, p.x - s / 2)
        frame.y = Math.max(0, p.y - s / 2)
        frame.width = target.width + s
        frame.height = target.height + s
    }

    color: "transparent"
    radius: 8
    border.width: 1
    border.color: Theme.textPrimary
    z: LayersManager.alertZ

    onTargetChanged: {
        if (target && target.parent)
            reframe()
    }

    Connections {
        target: frame.target
        ignoreUnknownSignals: true
        function onXChanged() { frame.reframe() }
        function onYChanged() { frame.reframe() }
        function onWidthChanged() { frame.reframe() }
        function onHeightChanged() { frame.reframe() }
    }
    Connections {
        target: frame.target ? frame.target.parent : null
        ignoreUnknownSignals: true
        function onXChanged() { frame.reframe() }
        function onYChanged() { frame.reframe() }
    }
}
