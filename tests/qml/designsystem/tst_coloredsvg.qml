import QtQuick
import QtTest
import Brevano.Widgets
import Brevano.DesignTokens

// The coloured SVG: which path draws it, at which size it is rasterised, and its own size.
// qmllint disable missing-property
TestCase {
    id: testCase
    name: "ColoredSvg"
    when: windowShown
    visible: true
    width: 300
    height: 300

    readonly property url icon: Qt.resolvedUrl("data/square16.svg")

    Component { id: svg; BVColoredSvg {} }

    function make(props) {
        return createTemporaryObject(svg, testCase, Object.assign({ source: icon }, props || {}))
    }

    function test_onlyTransparentBlackIsUntinted_data() {
        return [
            { tag: "default", color: undefined, tinted: false },
            { tag: "named", color: "transparent", tinted: false },
            { tag: "hex", color: "#00000000", tinted: false },
            { tag: "rgba", color: Qt.rgba(0, 0, 0, 0), tinted: false },
            { tag: "token", color: Theme.sys.color.transparent, tinted: false },
            { tag: "clear white", color: Qt.rgba(1, 1, 1, 0), tinted: true },
            { tag: "opaque", color: "#22EBA3", tinted: true },
            { tag: "half", color: "#8022EBA3", tinted: true },
        ]
    }
    function test_onlyTransparentBlackIsUntinted(data) {
        const item = make(data.color === undefined ? {} : { color: data.color })
        compare(findChild(item, "coloredSvgImage").visible, !data.tinted)
        compare(findChild(item, "coloredSvgTint").visible, data.tinted)
    }

    function test_theTintFollowsTheColour() {
        const item = make({ color: "#22EBA3" })
        const tint = findChild(item, "coloredSvgTint")
        verify(Qt.colorEqual(tint.color, "#22EBA3"))
        item.color = "transparent"
        verify(!tint.visible)
        verify(findChild(item, "coloredSvgImage").visible)
    }

    function test_rasterisationSize() {
        const natural = make()
        compare(natural.implicitWidth, 16)
        compare(natural.implicitHeight, 16)
        compare(natural.effectiveSourceSize, Qt.size(16, 16))

        const sized = make({ width: 24, height: 24 })
        compare(sized.effectiveSourceSize, Qt.size(24, 24))
        compare(findChild(sized, "coloredSvgImage").implicitWidth, 24)
        sized.width = 32
        sized.height = 32
        compare(sized.effectiveSourceSize, Qt.size(32, 32))
        compare(findChild(sized, "coloredSvgImage").implicitWidth, 32)

        const explicit = make({ width: 24, height: 24, sourceSize: Qt.size(40, 40) })
        compare(explicit.effectiveSourceSize, Qt.size(40, 40))
        // One dimension alone is no explicit size.
        const half = make({ sourceSize: Qt.size(40, 0) })
        compare(half.effectiveSourceSize, Qt.size(16, 16))
        compare(half.implicitWidth, 16)
    }

    function test_anEmptySourceDrawsNothing() {
        const item = make({ source: "" })
        compare(item.implicitWidth, 0)
        compare(item.implicitHeight, 0)
    }
}
