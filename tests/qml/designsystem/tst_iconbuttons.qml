import QtQuick
import QtTest
import Brevano.Widgets

// The icon buttons: their fixed size, the state colours of both variants, mouse and keyboard
// activation and the disabled button.
TestCase {
    id: testCase
    name: "DesignIconButtons"
    when: windowShown
    visible: true
    width: 600
    height: 300

    readonly property url icon: Qt.resolvedUrl("data/square16.svg")

    Component { id: ghost; BVButtonIconGhost {} }
    Component { id: outlined; BVButtonIconOutlined {} }
    Component { id: spyComponent; SignalSpy {} }

    function make(component, props) {
        const button = createTemporaryObject(component, testCase, Object.assign({ x: 20, y: 20, iconSource: icon }, props || {}))
        verify(button)
        return button
    }
    function part(button, name) { return findChild(button, name) }
    function same(actual, expected, what) {
        verify(Qt.colorEqual(actual, expected), what + ": " + actual + " is not " + expected)
    }

    function test_theSizeIsTheTokensWhateverTheIcon() {
        for (const size of [Qt.size(0, 0), Qt.size(8, 8), Qt.size(64, 64)]) {
            const button = make(ghost, { iconSourceSize: size })
            compare(button.width, 40)
            compare(button.height, 40)
            const image = part(button, "buttonIconImage")
            waitForRendering(button)
            const centre = image.mapToItem(button, image.width / 2, image.height / 2)
            compare(centre.x, 20)
            compare(centre.y, 20)
        }
    }

    function test_variantColours_data() {
        return [
            { tag: "ghost", component: ghost, stroke: "transparent", strokeOff: "transparent", weight: 0 },
            { tag: "outlined", component: outlined, stroke: "#555C68", strokeOff: "#313741", weight: 1 },
        ]
    }
    function test_variantColours(data) {
        const button = make(data.component)
        const fill = part(button, "buttonIconFill")
        const border = part(button, "buttonIconBorder")
        const content = part(button, "buttonIconContent")
        same(fill.color, "#00000000", "rest")
        same(border.border.color, data.stroke, "stroke at rest")
        compare(border.border.width, data.weight)
        same(part(button, "buttonIconImage").color, "#EBECED", "icon at rest")
        compare(fill.radius, 4)

        mouseMove(button, 20, 20)
        verify(button.hovered)
        same(fill.resolvedColor, "#3B4252", "hovered")
        same(border.resolvedBorderColor, "transparent", "stroke hovered")
        same(content.resolvedColor, "#EBECED", "icon hovered")
        mousePress(button, 20, 20)
        same(fill.resolvedColor, "#3B4252", "pressed")
        same(border.resolvedBorderColor, "transparent", "stroke pressed")
        // Out while held: the pressed fill gives way, and nothing is clicked.
        const clicks = createTemporaryObject(spyComponent, testCase, { target: button, signalName: "clicked" })
        mouseMove(button, -30, -30)
        verify(!button.pressed)
        mouseRelease(button, -30, -30)
        compare(clicks.count, 0)

        const off = make(data.component, { enabled: false, x: 300 })
        same(part(off, "buttonIconFill").color, "#00000000", "disabled")
        same(part(off, "buttonIconBorder").border.color, data.strokeOff, "disabled stroke")
        same(part(off, "buttonIconImage").color, "#555C68", "disabled icon")
    }

    function test_mouseAndKeyboardClick() {
        const button = make(ghost)
        const clicks = createTemporaryObject(spyComponent, testCase, { target: button, signalName: "clicked" })
        mouseClick(button)
        compare(clicks.count, 1)
        verify(button.activeFocus)
        keyClick(Qt.Key_Space)
        compare(clicks.count, 2)
        compare(button.focusPolicy, Qt.StrongFocus)
    }

    function test_aDisabledButtonIgnoresMouseAndKeys() {
        const button = make(outlined, { enabled: false })
        const clicks = createTemporaryObject(spyComponent, testCase, { target: button, signalName: "clicked" })
        mouseMove(button, 20, 20)
        same(part(button, "buttonIconFill").resolvedColor, "#00000000", "under the pointer")
        mouseClick(button)
        button.forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(clicks.count, 0)
    }

    function test_aGivenIconColourHoldsInEveryState() {
        const button = make(outlined, { iconColor: "#EB8322", enabled: false })
        same(part(button, "buttonIconImage").color, "#EB8322", "disabled")
        button.enabled = true
        mouseMove(button, 20, 20)
        same(part(button, "buttonIconImage").color, "#EB8322", "hovered")
    }

    function test_anEmptyIconStillAnswers() {
        const button = make(ghost, { iconSource: "" })
        const clicks = createTemporaryObject(spyComponent, testCase, { target: button, signalName: "clicked" })
        mouseClick(button)
        compare(clicks.count, 1)
    }
}
