import QtQuick
import QtTest
import brevano

// Pixels of the components that stand in for what Qt 6.4 lacks, drawn for real.
TestCase {
    id: testCase
    name: "CompatPixels"
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component {
        id: cornerScene
        Rectangle {
            width: 200
            height: 100
            color: "black"
            property alias shape: shape
            CornerRectangle {
                id: shape
                anchors.fill: parent
                color: "red"
            }
        }
    }

    Component {
        id: effectScene
        Rectangle {
            width: 120
            height: 120
            color: "black"
            property alias source: source
            property alias colorize: colorize
            property alias blur: blur
            Rectangle { id: source; x: 40; y: 40; width: 40; height: 40; color: "white"; visible: false }
            CompatColorize {
                id: colorize
                anchors.fill: source
                source: source
                colorizationColor: "blue"
                visible: false
            }
            CompatBlur {
                id: blur
                anchors.fill: source
                source: source
                visible: false
            }
        }
    }

    function initTestCase() {
        if (Qt.platform.pluginName === "offscreen" || Qt.platform.pluginName === "minimal")
            skip("shader effects are drawn only with a graphics back-end")
    }

    // Each corner keeps its own radius: a pixel just inside the square corner is empty only
    // where that corner is rounded.
    function test_eachCornerHasItsOwnRadius_data() {
        return [
            { tag: "top left", radii: [30, 0, 0, 0], at: [2, 2] },
            { tag: "top right", radii: [0, 30, 0, 0], at: [197, 2] },
            { tag: "bottom left", radii: [0, 0, 30, 0], at: [2, 97] },
            { tag: "bottom right", radii: [0, 0, 0, 30], at: [197, 97] },
        ]
    }

    function test_eachCornerHasItsOwnRadius(data) {
        const scene = createTemporaryObject(cornerScene, testCase)
        scene.shape.topLeftRadius = data.radii[0]
        scene.shape.topRightRadius = data.radii[1]
        scene.shape.bottomLeftRadius = data.radii[2]
        scene.shape.bottomRightRadius = data.radii[3]
        verify(waitForRendering(scene))
        const image = grabImage(scene)
        const corners = [[2, 2], [197, 2], [2, 97], [197, 97]]
        for (const c of corners) {
            const rounded = c[0] === data.at[0] && c[1] === data.at[1]
            fuzzyCompare(image.pixel(c[0], c[1]).r, rounded ? 0 : 1, 0.1, "corner " + c)
        }
        fuzzyCompare(image.pixel(100, 50).r, 1, 0.05)
    }

    function test_colorizeTintsAndKeepsAlpha_data() {
        return [
            { tag: "full", colorization: 1, blue: 1, red: 0 },
            { tag: "none", colorization: 0, blue: 1, red: 1 },
        ]
    }

    function test_colorizeTintsAndKeepsAlpha(data) {
        const scene = createTemporaryObject(effectScene, testCase)
        scene.colorize.colorization = data.colorization
        scene.colorize.visible = true
        verify(waitForRendering(scene))
        const image = grabImage(scene)
        const inside = image.pixel(60, 60)
        fuzzyCompare(inside.b, data.blue, 0.05)
        fuzzyCompare(inside.r, data.red, 0.05)
        // Where the source is transparent nothing is drawn.
        fuzzyCompare(image.pixel(10, 10).b, 0, 0.02)
    }

    function test_blurSpreadsTheEdgeWithinItsCap() {
        const scene = createTemporaryObject(effectScene, testCase)
        scene.blur.visible = true
        scene.blur.blur = 0
        verify(waitForRendering(scene))
        const sharp = grabImage(scene).pixel(40, 60).r
        scene.blur.blur = 1
        scene.blur.blurMax = 500
        compare(scene.blur.radius, 64)
        verify(waitForRendering(scene))
        const soft = grabImage(scene).pixel(40, 60).r
        verify(soft < sharp - 0.2, "the edge is softened: " + sharp + " -> " + soft)
        verify(grabImage(scene).pixel(36, 60).r > 0.05, "light spreads outside the source")
    }
}
