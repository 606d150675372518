import QtQuick
import QtTest
import brevano

// Pixels of the rounded picture, drawn for real beside a plain Image of the same picture and fill
// mode: inside the corners the same pixels, outside them what lies behind (run under a display
// with a graphics back-end; the offscreen platform ignores shader effects).
TestCase {
    id: testCase
    name: "RoundedImagePixels"
    when: windowShown
    visible: true
    width: 700
    height: 300

    readonly property string picture: "qrc:/qt/qml/brevano/content/assets/images/guidedTour/bg-guided-modal.png"

    Component {
        id: sceneComponent
        Rectangle {
            id: scene
            property alias plain: plain
            property alias rounded: rounded
            width: 620
            height: 240
            // Unlike any of the picture's colours.
            color: "#FF00FF"
            // Placed on whole pixels, both the same size.
            Image { id: plain; x: 0; y: 0; width: 300; height: 240; source: testCase.picture }
            RoundedImage { id: rounded; x: 320; y: 0; width: 300; height: 240; source: testCase.picture; radius: 16 }
        }
    }

    function initTestCase() {
        if (Qt.platform.pluginName === "offscreen" || Qt.platform.pluginName === "minimal")
            skip("shader effects are drawn only with a graphics back-end")
    }

    function test_insideTheCornersThePictureAsAnImageDrawsIt_data() {
        return [
            { tag: "stretched", fillMode: Image.Stretch, opacity: 1 },
            { tag: "cropped to the item's proportions", fillMode: Image.PreserveAspectCrop, opacity: 1 },
            { tag: "cropped, half transparent", fillMode: Image.PreserveAspectCrop, opacity: 0.5 },
        ]
    }

    function test_insideTheCornersThePictureAsAnImageDrawsIt(data) {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.plain.fillMode = data.fillMode
        scene.rounded.fillMode = data.fillMode
        scene.plain.opacity = data.opacity
        scene.rounded.opacity = data.opacity
        tryCompare(scene.rounded, "status", Image.Ready)
        tryCompare(scene.plain, "status", Image.Ready)
        verify(waitForRendering(scene))
        const image = grabImage(scene)
        // A grid over the item, the edges' middles included, away from the corners.
        let compared = 0
        for (let x = 0; x < 300; x += 23) {
            for (let y = 0; y < 240; y += 17) {
                const nearCorner = (x < 16 || x > 283) && (y < 16 || y > 223)
                if (nearCorner)
                    continue
                const want = image.pixel(x, y)
                const got = image.pixel(320 + x, y)
                const at = " at " + x + "," + y
                fuzzyCompare(got.r, want.r, 0.02, "red" + at)
                fuzzyCompare(got.g, want.g, 0.02, "green" + at)
                fuzzyCompare(got.b, want.b, 0.02, "blue" + at)
                ++compared
            }
        }
        verify(compared > 100)
        // The corners' outer pixels are what lies behind.
        for (const c of [[0, 0], [299, 0], [0, 239], [299, 239], [2, 2]])
            verify(isBehind(image.pixel(320 + c[0], c[1])), "outside the corner at " + c)
    }

    function isBehind(pixel) {
        return pixel.r > 0.98 && pixel.g < 0.02 && pixel.b > 0.98
    }

    function test_theRadiusIsHeldToHalfTheShorterSide() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.plain.height = 40
        scene.rounded.height = 40
        scene.rounded.radius = 100
        tryCompare(scene.rounded, "status", Image.Ready)
        verify(waitForRendering(scene))
        const image = grabImage(scene)
        // A pill: whole along its middle up to 20 px from its ends, round at its ends.
        for (const x of [20, 150, 279])
            fuzzyCompare(image.pixel(320 + x, 20).g, image.pixel(x, 20).g, 0.02, "drawn at " + x)
        for (const c of [[3, 3], [296, 3], [3, 36], [296, 36]])
            verify(isBehind(image.pixel(320 + c[0], c[1])), "cut at " + c)
        verify(!isBehind(image.pixel(320 + 1, 20)), "the end's middle is drawn")
    }
}
