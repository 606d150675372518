import QtQuick
import QtTest
import Brevano.Widgets

// The text buttons: sizes from the tokens at both token sets, the state colours of the variants,
// clicks, focus and the disabled button.
TestCase {
    id: testCase
    name: "DesignButtons"
    when: windowShown
    visible: true
    width: 600
    height: 300

    readonly property url icon: Qt.resolvedUrl("data/square16.svg")

    Component { id: primary; BVButtonPrimary {} }
    Component { id: secondary; BVButtonSecondary {} }
    Component { id: outlined; BVButtonOutlined {} }
    Component { id: bare; BVButtonBase { style: BVButtonBaseStyle {} } }
    Component { id: spyComponent; SignalSpy {} }
    Component {
        id: focusHolder
        TextInput { width: 100; height: 20; text: "editing" }
    }

    function make(component, props) {
        const button = createTemporaryObject(component, testCase, Object.assign({ x: 20, y: 20 }, props || {}))
        verify(button)
        return button
    }
    function part(button, name) { return findChild(button, name) }
    function same(actual, expected, what) {
        verify(Qt.colorEqual(actual, expected), what + ": " + actual + " is not " + expected)
    }

    function test_naturalSizes_data() {
        return [
            { tag: "empty", small: false, withIcon: false, width: 32, height: 40 },
            { tag: "empty small", small: true, withIcon: false, width: 24, height: 24 },
            { tag: "icon only", small: false, withIcon: true, width: 64, height: 40 },
            { tag: "icon only small", small: true, withIcon: true, width: 48, height: 24 },
        ]
    }
    function test_naturalSizes(data) {
        const button = make(primary, { small: data.small, iconSource: data.withIcon ? icon : "" })
        compare(button.implicitWidth, data.width)
        compare(button.implicitHeight, data.height)
        compare(part(button, "buttonIconSlot").visible, data.withIcon)
    }

    function test_textTakesItsWidthPlusTheMargins() {
        const button = make(primary, { text: "Continue" })
        const label = part(button, "buttonLabel")
        verify(label.implicitWidth > 0)
        // The layout counts whole pixels.
        fuzzyCompare(button.implicitWidth, label.implicitWidth + 32, 1)
        compare(label.font.pixelSize, 14)
        compare(label.font.family, "Ubuntu")
        compare(label.font.weight, Font.Medium)
        compare(label.lineHeight, 20)
        compare(label.lineHeightMode, Text.FixedHeight)
        button.small = true
        // Layouts settle when the next frame is made.
        waitForRendering(button)
        fuzzyCompare(button.implicitWidth, label.implicitWidth + 24, 1)
        compare(button.implicitHeight, 24)
        compare(label.font.pixelSize, 12)
        compare(label.lineHeight, 16)
        compare(part(button, "buttonBackground").radius, 4)
    }

    // The icon keeps its place beside the label, left or, mirrored, right, with the gap between.
    function test_mirroredPutsTheIconRight() {
        const button = make(primary, { text: "Go", iconSource: icon })
        const slot = part(button, "buttonIconSlot")
        const label = part(button, "buttonLabel")
        waitForRendering(button)
        verify(slot.x < label.x)
        compare(label.x - (slot.x + slot.width), 8)
        const natural = button.implicitWidth
        button.mirrored = true
        waitForRendering(button)
        verify(slot.x > label.x)
        compare(button.implicitWidth, natural)
    }

    function test_narrowButtonsElideWideOnesCentre() {
        const button = make(primary, { text: "A rather long label for a button" })
        const label = part(button, "buttonLabel")
        const natural = button.implicitWidth
        button.width = natural + 100
        waitForRendering(button)
        const row = part(button, "buttonRow")
        // Centred: the free 100 pixels split evenly, the side margin inside them.
        fuzzyCompare(row.x, 50 + 16, 1)
        compare(label.truncated, false)
        button.width = natural / 2
        waitForRendering(button)
        verify(label.truncated)
    }

    function test_variantColours_data() {
        return [
            { tag: "primary", component: primary, rest: "#F52929", hover: "#EC4046", off: "#20242D",
              stroke: "transparent", weight: 0 },
            { tag: "secondary", component: secondary, rest: "#F52929", hover: "#EC4046", off: "#20242D",
              stroke: "transparent", weight: 0 },
            { tag: "outlined", component: outlined, rest: "#00000000", hover: "#3B4252", off: "#20242D",
              stroke: "#555C68", weight: 1 },
        ]
    }
    function test_variantColours(data) {
        const button = make(data.component, { text: "Save", iconSource: icon })
        const background = part(button, "buttonBackground")
        const label = part(button, "buttonLabel")
        const image = part(button, "buttonIcon")
        same(background.color, data.rest, "rest")
        same(label.color, "#EBECED", "label at rest")
        same(image.color, "#EBECED", "icon at rest")
        same(background.border.color, data.stroke, "stroke")
        compare(background.border.width, data.weight)

        mouseMove(button, 5, 5)
        same(background.resolvedColor, data.hover, "hovered")
        mousePress(button, 5, 5)
        same(background.resolvedColor, data.hover, "pressed")
        // Pressed, then out: the pressed colours hold, the icon goes back to rest.
        mouseMove(button, -20, -20)
        same(background.resolvedColor, data.hover, "pressed outside")
        same(image.color, "#EBECED", "icon pressed outside")
        mouseRelease(button, -20, -20)
        same(background.resolvedColor, data.rest, "released outside")
        // The fill fades, it does not jump.
        mouseMove(button, 5, 5)
        verify(!Qt.colorEqual(background.color, data.hover))

        const off = make(data.component, { text: "Save", iconSource: icon, enabled: false, x: 300 })
        same(part(off, "buttonBackground").color, data.off, "disabled")
        same(part(off, "buttonLabel").color, "#555C68", "disabled label")
        same(part(off, "buttonIcon").color, "#555C68", "disabled icon")
        same(part(off, "buttonBackground").border.color, data.stroke, "disabled stroke")
    }

    function test_clicksAndFocus() {
        const editor = createTemporaryObject(focusHolder, testCase, { x: 300, y: 200 })
        editor.forceActiveFocus()
        const button = make(primary, { text: "Send" })
        const clicks = createTemporaryObject(spyComponent, testCase, { target: button, signalName: "clicked" })
        mouseClick(button)
        compare(clicks.count, 1)
        verify(button.activeFocus)
        verify(!editor.activeFocus)
        // A release outside clicks nothing; keys do nothing.
        mousePress(button, 5, 5)
        mouseMove(button, -30, -30)
        mouseRelease(button, -30, -30)
        compare(clicks.count, 1)
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Return)
        compare(clicks.count, 1)
        mouseClick(button, 5, 5, Qt.RightButton)
        compare(clicks.count, 1)
    }

    function test_aDisabledButtonNeitherClicksNorTakesFocus() {
        const editor = createTemporaryObject(focusHolder, testCase, { x: 300, y: 200 })
        editor.forceActiveFocus()
        const button = make(primary, { text: "Send", enabled: false })
        const clicks = createTemporaryObject(spyComponent, testCase, { target: button, signalName: "clicked" })
        mouseMove(button, 5, 5)
        mouseClick(button)
        compare(clicks.count, 0)
        verify(editor.activeFocus)
        same(part(button, "buttonBackground").resolvedColor, "#20242D", "disabled under the pointer")
    }

    function test_aGivenIconColourHoldsInEveryState() {
        const button = make(primary, { iconSource: icon, iconColor: "#22EBA3" })
        const image = part(button, "buttonIcon")
        mouseMove(button, 5, 5)
        same(image.color, "#22EBA3", "hovered")
        button.enabled = false
        same(image.color, "#22EBA3", "disabled")
        const own = make(primary, { iconSource: icon, iconColor: "transparent", x: 300 })
        verify(part(own, "coloredSvgImage").visible)
        verify(!part(own, "coloredSvgTint").visible)
    }

    // A record left at its defaults draws nothing, and the button still answers.
    function test_anEmptyStyleDrawsNothing() {
        const button = make(bare, { text: "x" })
        same(part(button, "buttonBackground").color, "transparent", "fill")
        same(part(button, "buttonLabel").color, "transparent", "label")
        compare(part(button, "buttonBackground").border.width, 0)
        const clicks = createTemporaryObject(spyComponent, testCase, { target: button, signalName: "clicked" })
        mouseClick(button)
        compare(clicks.count, 1)
    }

    // An icon that does not load keeps its slot and its gap.
    function test_anUnloadableIconKeepsItsSlot() {
        // Both images of the icon say so.
        ignoreWarning(/missing\.svg/)
        ignoreWarning(/missing\.svg/)
        const button = make(primary, { iconSource: Qt.resolvedUrl("data/missing.svg") })
        compare(button.implicitWidth, 64)
    }
}
