import QtQuick
import QtTest
import Brevano.Widgets

// The coloured SVG drawn for real: the tint paints the icon's shape in one colour and leaves the
// rest clear; transparent black shows the icon's own colours.
TestCase {
    id: testCase
    name: "ColoredSvgPixels"
    when: windowShown
    visible: true
    width: 100
    height: 100

    Rectangle { anchors.fill: parent; color: "#FFFFFF" }
    BVColoredSvg {
        id: svg
        source: Qt.resolvedUrl("../designsystem/data/square16.svg")
        width: 32
        height: 32
    }

    function same(actual, expected, what) {
        verify(Qt.colorEqual(actual, expected), what + ": " + actual + " is not " + expected)
    }

    function test_tintedAndOwnColours_data() {
        return [
            { tag: "tinted", color: "#22EBA3", inside: "#22EBA3" },
            { tag: "own colours", color: "transparent", inside: "#FF0000" },
            { tag: "clear white tints to nothing", color: Qt.rgba(1, 1, 1, 0), inside: "#FFFFFF" },
        ]
    }
    function test_tintedAndOwnColours(data) {
        svg.color = data.color
        waitForRendering(svg)
        const image = grabImage(testCase)
        same(image.pixel(16, 16), data.inside, "inside the shape")
        // The square leaves a clear margin of an eighth of the icon.
        same(image.pixel(1, 1), "#FFFFFF", "outside the shape")
    }
}
