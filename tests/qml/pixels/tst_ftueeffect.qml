import QtQuick
import QtTest
import brevano

// The tutorial's spotlight drawn for real: dark around the target, the target untouched, the
// outer corners rounded and the hole's square.
TestCase {
    id: testCase
    name: "SpotlightPixels"
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component {
        id: scene
        Rectangle {
            width: 300
            height: 200
            color: "white"
            Item {
                id: target
                x: 100
                y: 60
                width: 100
                height: 80
            }
            FTUEEffect {
                targetItem: target
            }
        }
    }

    function initTestCase() {
        if (Qt.platform.pluginName === "offscreen" || Qt.platform.pluginName === "minimal")
            skip("shader effects are drawn only with a graphics back-end")
    }

    function test_darkAroundTheTargetAndClearInside() {
        const spot = createTemporaryObject(scene, testCase)
        verify(waitForRendering(spot))
        const image = grabImage(spot)
        // 85 % of a near-black band over white.
        for (const at of [[150, 20], [150, 180], [40, 100], [260, 100]])
            verify(image.pixel(at[0], at[1]).r < 0.2, "dark at " + at)
        // The hole and its square corners stay white.
        for (const at of [[150, 100], [101, 61], [198, 138]])
            fuzzyCompare(image.pixel(at[0], at[1]).r, 1, 0.02, "clear at " + at)
        // Outside the rounded outer corner the page shows through.
        fuzzyCompare(image.pixel(1, 1).r, 1, 0.1, "the top-left corner is rounded")
        fuzzyCompare(image.pixel(298, 198).r, 1, 0.1, "the bottom-right corner is rounded")
    }
}
