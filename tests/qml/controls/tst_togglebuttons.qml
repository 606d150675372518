import QtQuick
import QtTest
import brevano
import "../stubs"

// The toggle buttons: the base's label rule, the variants' backgrounds and outlines per state,
// the small chip's row, and clicks.
TestCase {
    id: testCase
    name: "ToggleButtons"
    when: windowShown
    visible: true
    width: 600
    height: 300

    MainStub { id: mainStub }

    Component { id: base; BVToggleButtonBase { labelText: "Ping" } }
    Component { id: round; BVToggleButtonRound { labelText: "Ping" } }
    Component { id: standard; BVToggleButtonStandard { labelText: "Ping" } }
    Component { id: small; BVToggleButtonSmall { labelText: "Ping" } }
    Component { id: spyComponent; SignalSpy {} }

    function make(component, props) {
        const button = createTemporaryObject(component, testCase, Object.assign({ x: 20, y: 20 }, props || {}))
        verify(button)
        return button
    }
    function same(actual, expected, what) {
        verify(Qt.colorEqual(actual, expected), what + ": " + actual + " is not " + expected)
    }
    function label(button) { return button.contentItem }

    function test_theBaseLabelRule_data() {
        return [
            { tag: "checked", checked: true, enabled: true, color: "#EBECED" },
            { tag: "checked disabled", checked: true, enabled: false, color: "#EBECED" },
            { tag: "unchecked disabled", checked: false, enabled: false, color: "#555C68" },
            { tag: "unchecked", checked: false, enabled: true, color: "#878D97" },
        ]
    }
    function test_theBaseLabelRule(data) {
        const button = make(base, { checked: data.checked, enabled: data.enabled })
        same(label(button).color, data.color, "label")
        same(button.background.color, "#111317", "background")
        compare(button.implicitHeight, 20)
        compare(button.implicitWidth, label(button).implicitWidth + 8)
        compare(label(button).font.pixelSize, 14)
        compare(label(button).font.weight, Font.Medium)
    }

    function test_hoverWinsOverEveryOtherState_data() {
        return [
            { tag: "base", component: base, hoverText: "#EBECED" },
            { tag: "round", component: round, hoverText: "#EBECED" },
            { tag: "standard", component: standard, hoverText: "#EBECED" },
        ]
    }
    function test_hoverWinsOverEveryOtherState(data) {
        const button = make(data.component, { hoverTextColor: "#FFFFFF" })
        mouseMove(button, 10, 10)
        tryVerify(() => button.hovered)
        same(label(button).color, "#FFFFFF", "unchecked hovered")
        button.checked = true
        same(label(button).color, "#FFFFFF", "checked hovered")
    }

    function test_roundButton() {
        const button = make(round)
        compare(button.implicitHeight, 34)
        compare(button.implicitWidth, label(button).implicitWidth + 32)
        const outline = findChild(button, "toggleButtonOutline")
        same(button.background.color, "#0B0C0F", "unchecked")
        same(outline.border.color, "#191D24", "unchecked outline")
        compare(outline.radius, button.radius)
        compare(button.background.radius, 999999)
        // Hovered, the background fades rather than jumps.
        mouseMove(button, 10, 10)
        tryVerify(() => button.hovered)
        verify(!Qt.colorEqual(button.background.color, "#191D24"))
        mouseMove(testCase, 500, 250)
        tryVerify(() => !button.hovered)

        const on = make(round, { checked: true, x: 300 })
        same(on.background.color, "#191D24", "checked")
        same(findChild(on, "toggleButtonOutline").border.color, "#22EBA3", "checked outline")
        // Unchecked without the pointer: the outline changes at once, the background fades.
        on.checked = false
        same(findChild(on, "toggleButtonOutline").border.color, "#191D24", "outline at once")
        verify(!Qt.colorEqual(on.background.color, "#0B0C0F"))
    }

    function test_standardButton() {
        const button = make(standard)
        compare(button.implicitHeight, 44)
        compare(button.background.radius, 4)
        same(label(button).color, "#EBECED", "unchecked label")
        same(button.background.color, "#191D24", "background")
        const outline = findChild(button, "toggleButtonOutline")
        same(outline.border.color, "transparent", "no outline")
        mouseClick(button)
        verify(button.checked)
        same(outline.border.color, "#22EBA3", "outline at once")
        compare(button.hoverBgColor, "#242933")
    }

    function test_clicksFlipChecked() {
        const button = make(base)
        const clicks = createTemporaryObject(spyComponent, testCase, { target: button, signalName: "clicked" })
        mouseClick(button)
        verify(button.checked)
        mouseClick(button)
        verify(!button.checked)
        compare(clicks.count, 2)
    }

    function test_theSmallChip() {
        const chip = make(small, { dotColor: "#22EBA3" })
        verify(chip.checked)
        compare(chip.implicitHeight, 20)
        const text = findChild(chip, "toggleButtonSmallText")
        const dot = findChild(chip, "toggleButtonSmallDot")
        compare(chip.implicitWidth, 4 + 6 + 8 + Math.ceil(text.implicitWidth) + 4, "the label in whole pixels")
        compare(text.font.pixelSize, 12)
        same(text.color, "#EBECED", "checked label")
        same(dot.color, "#22EBA3", "dot")
        compare(dot.width, 6)
        compare(dot.radius, 6)
        same(chip.background.color, "#111317", "background")
        compare(chip.background.radius, 4)
        // Centred: the spacers share the free width.
        chip.width = chip.implicitWidth + 40
        waitForRendering(chip)
        const left = dot.mapToItem(chip, 0, 0).x
        const right = chip.width - text.mapToItem(chip, text.width, 0).x
        fuzzyCompare(left, right, 1)
        mouseClick(chip)
        verify(!chip.checked)
        // The label fades to its unchecked colour.
        verify(!Qt.colorEqual(text.color, "#878D97"))
    }

    function test_aChipWithoutItsDotStaysCentred() {
        const chip = make(small, { isDotVisible: false })
        const text = findChild(chip, "toggleButtonSmallText")
        compare(chip.implicitWidth, 4 + Math.ceil(text.implicitWidth) + 4)
        verify(!findChild(chip, "toggleButtonSmallDot").visible)
        chip.width = chip.implicitWidth + 40
        waitForRendering(chip)
        fuzzyCompare(text.mapToItem(chip, 0, 0).x, chip.width - text.mapToItem(chip, text.width, 0).x, 1)
    }

    function test_aLongLabelElides() {
        const chip = make(small, { labelText: "A legend entry with a rather long name", width: 80 })
        waitForRendering(chip)
        verify(findChild(chip, "toggleButtonSmallText").truncated)
    }
}
