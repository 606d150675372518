import QtQuick
import QtTest
import brevano
import "../stubs"

// The check box and the chip: their looks by state, and who changes the state on a click.
TestCase {
    id: testCase
    name: "CheckBoxAndChips"
    when: windowShown
    visible: true
    width: 400
    height: 300

    MainStub { id: mainStub }

    Component { id: checkBox; CheckBoxComponent {} }
    Component { id: chip; ChipComponent {} }
    SignalSpy { id: clickedSpy; signalName: "clickedImpl" }
    SignalSpy { id: changeSpy; signalName: "change" }
    SignalSpy { id: chipSpy; signalName: "clicked" }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        clickedSpy.clear()
        changeSpy.clear()
        chipSpy.clear()
    }

    function makeBox(props) {
        const box = createTemporaryObject(checkBox, testCase, Object.assign({ x: 20, y: 20 }, props || {}))
        clickedSpy.target = box
        changeSpy.target = box
        return box
    }

    function test_checkBoxLooks_data() {
        return [
            { tag: "checked", checked: true, fill: "#4eefb5", border: "#000000", glyph: "\uf068" },
            { tag: "unchecked", checked: false, fill: "#00000000", border: "#555c68", glyph: "\uf00c" },
        ]
    }
    function test_checkBoxLooks(data) {
        const box = makeBox({ checked: data.checked, sectionType: true })
        const indicator = findChild(box, "bgCheck")
        compare(String(indicator.color), data.fill)
        compare(String(indicator.border.color), data.border)
        const glyph = findChild(box, "indicatorText")
        compare(glyph.text, IconGlyphs.glyph(data.glyph))
        verify(glyph.visible)
        box.sectionType = false
        verify(!glyph.visible)
    }

    // A click (or Space on the focused box) reports the opposite of the shown state; with
    // autoToggle it first flips the box, ending an owner's binding.
    function test_clicksAndSpace_data() {
        return [
            { tag: "auto toggle, mouse", autoToggle: true, key: false, checkedAfter: [true, false], reported: [true, false] },
            { tag: "auto toggle, space", autoToggle: true, key: true, checkedAfter: [true, false], reported: [true, false] },
            { tag: "owner decides, mouse", autoToggle: false, key: false, checkedAfter: [false, false], reported: [true, true] },
            { tag: "owner decides, space", autoToggle: false, key: true, checkedAfter: [false, false], reported: [true, true] },
        ]
    }
    function test_clicksAndSpace(data) {
        const box = makeBox({ autoToggle: data.autoToggle })
        box.forceActiveFocus()
        for (let i = 0; i < 2; ++i) {
            if (data.key)
                keyClick(Qt.Key_Space)
            else
                mouseClick(box)
            compare(box.checked, data.checkedAfter[i])
            compare(clickedSpy.count, i + 1)
            compare(clickedSpy.signalArguments[i][0], data.reported[i])
        }
    }

    function test_anOutsideChangeEmitsChangeButNoClick() {
        const box = makeBox()
        box.checked = true
        compare(changeSpy.count, 1)
        compare(Array.from(changeSpy.signalArguments[0]), ["checkState", true, ""])
        compare(clickedSpy.count, 0)
    }

    function test_aDisabledBoxIgnoresClicks() {
        const box = makeBox({ enabled: false })
        mouseClick(box)
        verify(!box.checked)
        compare(clickedSpy.count, 0)
        compare(changeSpy.count, 0)
    }

    function test_aBigBoxKeepsItsGlyphSize() {
        const box = makeBox({ rectWidth: 24, rectHeight: 24, sectionType: true })
        compare(box.implicitWidth, 24)
        compare(findChild(box, "bgCheck").width, 24)
        compare(findChild(box, "indicatorText").font.pixelSize, 15)
        ShellWindow.resizeAspectRatio = 0.8
        compare(findChild(box, "indicatorText").font.pixelSize, 12)
    }

    function test_chipLooks_data() {
        return [
            { tag: "idle", selected: false, hover: false, body: "#00000000", border: "#313741", text: "#878d97" },
            { tag: "hovered", selected: false, hover: true, body: "#242933", border: "#242933", text: "#ffffff" },
            { tag: "selected", selected: true, hover: false, body: "#191d24", border: "#22eba3", text: "#ffffff" },
            { tag: "selected and hovered", selected: true, hover: true, body: "#191d24", border: "#22eba3", text: "#ffffff" },
        ]
    }
    function test_chipLooks(data) {
        const item = createTemporaryObject(chip, testCase, { x: 20, y: 20, text: "Europe", isSelected: data.selected })
        mouseMove(testCase, 390, 290)
        if (data.hover)
            mouseMove(item)
        tryVerify(() => String(item.color) === data.body)
        compare(String(item.color), data.body)
        compare(String(item.border.color), data.border)
        compare(String(findChild(item, "textItem").color), data.text)
    }

    function test_chipClicks_data() {
        return [
            { tag: "owner keeps the selection", multiSelect: false, selectedAfter: false },
            { tag: "multi-select flips itself", multiSelect: true, selectedAfter: true },
        ]
    }
    function test_chipClicks(data) {
        const item = createTemporaryObject(chip, testCase, { x: 20, y: 20, text: "Asia", multiSelect: data.multiSelect })
        let seenInHandler = null
        item.clicked.connect(text => { seenInHandler = item.isSelected })
        chipSpy.target = item
        mouseClick(item)
        compare(chipSpy.count, 1)
        compare(chipSpy.signalArguments[0][0], "Asia")
        compare(item.isSelected, data.selectedAfter)
        compare(seenInHandler, data.selectedAfter)
    }

    function test_chipSize() {
        const empty = createTemporaryObject(chip, testCase, { text: "" })
        compare(empty.width, 32)
        compare(empty.height, 36)
        compare(empty.radius, 18)
        const low = createTemporaryObject(chip, testCase, { text: "Packet loss", height: 34 })
        compare(low.radius, 17)
        verify(low.width > 32)
        const longer = createTemporaryObject(chip, testCase, { text: "Packet loss and more" })
        verify(longer.width > low.width)
    }
}
