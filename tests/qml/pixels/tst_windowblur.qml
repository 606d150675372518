import QtQuick
import QtTest
import brevano

// The window's blurred copy drawn for real over what lies behind it: the copy whole along its
// edges and in its middle, its corners cut round to show what lies behind (run under a display
// with a graphics back-end).
TestCase {
    id: testCase
    name: "WindowBlurPixels"
    when: windowShown
    visible: true
    width: 460
    height: 320

    Component {
        id: sceneComponent
        Rectangle {
            property alias blurred: blurred
            width: 440
            height: 300
            // Unlike the blurred row's colour.
            color: "#FF00FF"
            Rectangle {
                id: row
                anchors.fill: parent
                color: "#20A040"
                visible: false
            }
            Loader {
                id: blurred
                anchors.fill: parent
                Component.onCompleted: setSource("qrc:/qt/qml/brevano/content/MainWindowBlur.qml", { source: row })
            }
        }
    }

    function initTestCase() {
        if (Qt.platform.pluginName === "offscreen" || Qt.platform.pluginName === "minimal")
            skip("shader effects are drawn only with a graphics back-end")
    }

    function isBehind(pixel) {
        return pixel.r > 0.98 && pixel.g < 0.02 && pixel.b > 0.98
    }

    function isRow(pixel) {
        return Math.abs(pixel.r - 0x20 / 255) < 0.03 && Math.abs(pixel.g - 0xA0 / 255) < 0.03
            && Math.abs(pixel.b - 0x40 / 255) < 0.03
    }

    function test_theCopyIsWholeInsideItsRoundedCorners() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        tryCompare(scene.blurred, "status", Loader.Ready)
        verify(waitForRendering(scene))
        const image = grabImage(scene)
        // The middle, the edges' middles and the points where the corners' arcs meet the edges.
        for (const c of [[220, 150], [0, 150], [439, 150], [220, 0], [220, 299], [20, 0], [0, 20], [419, 299], [439, 279]])
            verify(isRow(image.pixel(c[0], c[1])), "the copy at " + c + ": " + image.pixel(c[0], c[1]))
        // Outside the 20 px arcs, what lies behind; just inside them, the copy.
        for (const c of [[0, 0], [439, 0], [0, 299], [439, 299], [3, 3], [436, 296]])
            verify(isBehind(image.pixel(c[0], c[1])), "behind at " + c + ": " + image.pixel(c[0], c[1]))
        for (const c of [[8, 8], [431, 8], [8, 291], [431, 291]])
            verify(isRow(image.pixel(c[0], c[1])), "the copy inside the arc at " + c + ": " + image.pixel(c[0], c[1]))
    }
}
