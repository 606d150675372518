import QtQuick
import QtTest
import brevano

// Pixels of the opacity mask, drawn for real: run under a display with a graphics back-end (the
// offscreen platform ignores shader effects, so there this test is skipped).
TestCase {
    id: testCase
    name: "OpacityMaskPixels"
    when: windowShown
    visible: true
    width: 400
    height: 200

    // Source pure red, mask of a given colour, over opaque black: each pixel's red tells the
    // coverage, its blue tells whether the mask's colour leaked.
    Component {
        id: sceneComponent
        Rectangle {
            id: scene
            width: 300
            height: 80
            color: "black"
            property alias source: source
            property alias mask: mask
            property alias effect: effect
            Rectangle { id: source; anchors.fill: parent; color: "red"; visible: false }
            Rectangle { id: mask; anchors.fill: parent; color: "white"; visible: false }
            OpacityMaskComponent {
                id: effect
                anchors.fill: parent
                source: source
                maskSource: mask
            }
        }
    }

    // The common use: a picture cut to rounded corners as its own layer effect.
    Component {
        id: layerComponent
        Rectangle {
            width: 300
            height: 80
            color: "black"
            Rectangle {
                anchors.fill: parent
                color: "red"
                layer.enabled: true
                layer.effect: OpacityMaskComponent { maskSource: cornerMask }
                Rectangle {
                    id: cornerMask
                    anchors.fill: parent
                    radius: 6
                    visible: false
                    layer.smooth: true
                }
            }
        }
    }

    function initTestCase() {
        if (Qt.platform.pluginName === "offscreen" || Qt.platform.pluginName === "minimal")
            skip("shader effects are drawn only with a graphics back-end")
    }

    function pixelAt(item, x, y) {
        return grabImage(item).pixel(x, y)
    }

    function test_eachPixelIsScaledByTheMaskAlpha_data() {
        return [
            { tag: "opaque mask", mask: "white", opacity: 1, cached: false, red: 1 },
            { tag: "transparent mask", mask: "transparent", opacity: 1, cached: false, red: 0 },
            { tag: "half mask", mask: Qt.rgba(0, 0, 1, 0.5), opacity: 1, cached: false, red: 0.5 },
            { tag: "half opacity", mask: "white", opacity: 0.5, cached: false, red: 0.5 },
            { tag: "half opacity cached", mask: "white", opacity: 0.5, cached: true, red: 0.5 },
            { tag: "opaque mask cached", mask: "white", opacity: 1, cached: true, red: 1 },
        ]
    }

    function test_eachPixelIsScaledByTheMaskAlpha(data) {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.mask.color = data.mask
        scene.effect.opacity = data.opacity
        scene.effect.cached = data.cached
        verify(waitForRendering(scene))
        const pixel = pixelAt(scene, 150, 40)
        fuzzyCompare(pixel.r, data.red, 0.03)
        fuzzyCompare(pixel.g, 0, 0.03)
        fuzzyCompare(pixel.b, 0, 0.03)
    }

    function test_cachedShowsTheSamePictureAndLaterChanges() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.mask.color = Qt.rgba(1, 1, 1, 0.5)
        verify(waitForRendering(scene))
        const live = pixelAt(scene, 20, 20)
        scene.effect.cached = true
        // Caching may change nothing on screen, and then no frame comes.
        waitForRendering(scene, 500)
        const cached = pixelAt(scene, 20, 20)
        fuzzyCompare(cached.r, live.r, 0.02)
        scene.source.color = "lime"
        tryVerify(() => pixelAt(scene, 20, 20).g > 0.4, stepBound, "a change of the source is drawn in cached mode")
        fuzzyCompare(pixelAt(scene, 20, 20).r, 0, 0.03)
    }

    function test_aLayerEffectCutsRoundedCorners() {
        const scene = createTemporaryObject(layerComponent, testCase)
        verify(waitForRendering(scene))
        const image = grabImage(scene)
        const corners = [[0, 0], [299, 0], [0, 79], [299, 79]]
        for (const c of corners)
            fuzzyCompare(image.pixel(c[0], c[1]).r, 0, 0.05, "outside the corner at " + c)
        // Inside the rounded edge and along the straight edges the picture is whole.
        const inside = [[150, 0], [0, 40], [299, 40], [150, 79], [6, 6], [150, 40]]
        for (const p of inside)
            fuzzyCompare(image.pixel(p[0], p[1]).r, 1, 0.05, "inside at " + p)
    }
}
