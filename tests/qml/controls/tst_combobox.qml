import QtQuick
import QtTest
import brevano
import "../stubs"

// The plain combo box: its value link (duplicates included), the value text's margins and bound,
// the caption, the rows and the sizes at both scales.
TestCase {
    id: testCase
    name: "ComboBoxComponent"
    when: windowShown
    visible: true
    width: 600
    height: 400

    MainStub { id: mainStub }

    Component { id: combo; ComboBoxComponent {} }

    readonly property var servers: [
        { label: "Frankfurt", id: "fra" },
        { label: "Paris", id: "par" },
        { label: "Frankfurt backup", id: "fra" },
        { label: "Madrid", id: "mad" },
    ]

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
    }

    function make(props) {
        return createTemporaryObject(combo, testCase, Object.assign({ x: 10, y: 10, width: 200 }, props || {}))
    }
    function valueText(box) { return findChild(box, "comboValue") }

    function test_aSelectedIdGivenAtCreationSelectsItsEntry() {
        const box = make({ model: servers, textRole: "label", valueRole: "id", selectedId: "par" })
        compare(box.currentIndex, 1)
        compare(box.displayText, "Paris")
    }

    // Picking writes the entry's value; writing a value selects the first entry that carries it.
    function test_theValueLinkWithDuplicateValues() {
        const box = make({ model: servers, textRole: "label", valueRole: "id" })
        box.currentIndex = 3
        box.activated(3)
        compare(box.selectedId, "mad")
        compare(box.currentIndex, 3)
        box.currentIndex = 2
        box.activated(2)
        compare(box.selectedId, "fra")
        // An earlier entry carries the same value: the selection moves to it.
        compare(box.currentIndex, 0)
        box.selectedId = "par"
        compare(box.currentIndex, 1)
        box.selectedId = "lis"
        compare(box.currentIndex, -1)
        compare(valueText(box).text, "")
        compare(valueText(box).anchors.leftMargin, 15)
    }

    function test_withoutAValueRoleTheLinkDoesNothing() {
        const box = make({ model: servers, textRole: "label" })
        box.currentIndex = 1
        box.activated(1)
        compare(box.selectedId, "")
        box.selectedId = "mad"
        compare(box.currentIndex, 1)
    }

    function test_valueTextMarginAndBound_data() {
        return [
            { tag: "19 characters", text: "Frankfurt am Main 1", margin: 15 },
            { tag: "20 characters", text: "Frankfurt am Main 12", margin: 8 },
        ]
    }
    function test_valueTextMarginAndBound(data) {
        const box = make({ model: [data.text, "x"] })
        compare(valueText(box).anchors.leftMargin, data.margin)
        // Never under the chevron: a long text is cut before it.
        box.width = 120
        const chevron = findChild(box, "comboChevron")
        const right = valueText(box).mapToItem(box, valueText(box).width, 0).x
        verify(right <= chevron.x, "value ends at " + right + ", chevron starts at " + chevron.x)
        verify(valueText(box).truncated)
    }

    function test_theCaptionMovesTheValueDown() {
        const box = make({ model: ["Ethernet"], topText: "" })
        verify(!findChild(box, "comboCaption").visible)
        const content = valueText(box).parent
        verify(Math.abs(valueText(box).y - (content.height - valueText(box).height) / 2) <= 0.5)
        box.topText = "Interface"
        const caption = findChild(box, "comboCaption")
        verify(caption.visible)
        compare(caption.x, 15)
        compare(caption.y, 5)
        compare(valueText(box).y, 20)
    }

    function test_sizesAtBothScales_data() {
        return [
            { tag: "full", scale: 1, height: 42, text: 14, chevron: 20, margin: 15 },
            { tag: "compact", scale: 0.75, height: 31.5, text: 12, chevron: 15, margin: 11.25 },
        ]
    }
    function test_sizesAtBothScales(data) {
        ShellWindow.resizeAspectRatio = data.scale
        const box = make({ model: ["A"] })
        compare(box.height, data.height)
        compare(valueText(box).font.pixelSize, data.text)
        const chevron = findChild(box, "comboChevron")
        compare(chevron.font.pixelSize, data.chevron)
        compare(chevron.anchors.rightMargin, data.margin)
    }

    function test_theFieldDarkensWhileDownAndRowsFollowTheHighlight() {
        const box = make({ model: servers, textRole: "label", checkedColor: "#191D24" })
        const field = findChild(box, "comboField")
        compare(String(field.color), "#191d24")
        const list = box.popup.contentItem
        verify(list.model === null)
        box.popup.open()
        tryVerify(() => box.popup.opened)
        verify(box.down)
        compare(field.color, Qt.darker("#191D24", 1.2))
        tryVerify(() => list.count === 4)
        // The list is as tall as all its rows, inside its outline, so every row is made.
        compare(list.contentHeight + 2, box.popup.height)
        compare(box.popup.background.border.width, 1)
        tryVerify(() => [0, 1, 2, 3].every(i => list.itemAtIndex(i) !== null))
        const rows = [0, 1, 2, 3].map(i => list.itemAtIndex(i))
        compare(rows[0].contentItem.text, "Frankfurt")
        // With the list open this moves the highlight, not the selection.
        for (const highlighted of [0, 1]) {
            compare(box.highlightedIndex, highlighted)
            for (let i = 0; i < 4; ++i) {
                compare(String(rows[i].background.color), "#191d24")
                compare(String(rows[i].contentItem.color), i === highlighted ? "#ffffff" : "#e0e1e2")
            }
            box.incrementCurrentIndex()
        }
        box.popup.close()
        tryVerify(() => !box.popup.visible)
        verify(list.model === null)
    }

    function test_anEmptyModelShowsTheChevronAndAnEmptyList() {
        const box = make({ model: [] })
        compare(valueText(box).text, "")
        verify(findChild(box, "comboChevron").visible)
        box.popup.open()
        tryVerify(() => box.popup.opened)
        compare(box.popup.height, 0)
        box.popup.close()
    }
}
