import QtQuick
import QtQuick.Layouts
import QtTest
import brevano
import "../stubs"

// One FAQ entry: closed at first, opened and closed only by its owner through the body's alias,
// the chevron following the body, clicks on the header reported and nothing else, and the
// body's height following its paragraphs.
TestCase {
    id: testCase
    name: "DropDownFAQ"
    when: windowShown
    visible: true
    width: 400
    height: 600

    MainStub { id: mainStub }

    Component {
        id: entryComponent
        ColumnLayout {
            width: 272
            spacing: 0
            property alias entry: entry
            property alias below: below
            DropDownFAQ {
                id: entry
                Layout.preferredWidth: 272
                title: "How does automatic selection work?"
                primaryText: "We measure every route."
                secondaryText: "Then the fastest one is used."
            }
            Rectangle { id: below; objectName: "below"; Layout.preferredWidth: 272; Layout.preferredHeight: 20 }
        }
    }
    SignalSpy { id: openSpy; signalName: "openInfo" }

    function init() {
        mainStub.reset()
        openSpy.clear()
    }
    function make() {
        const holder = createTemporaryObject(entryComponent, testCase)
        openSpy.target = holder.entry
        return holder
    }
    function part(item, name) { return findChild(item, name) }

    function test_closedAtFirst() {
        const holder = make()
        const entry = holder.entry
        compare(entry.rectTextDropdown.visible, false)
        // The column stacks its children when it polishes.
        tryCompare(entry, "height", 51)
        compare(entry.iconChevronDown.state, "down")
        compare(entry.iconChevronDown.rotation, 360)
        compare(entry.iconChevronDown.text, "\uf078")
        compare(entry.iconChevronDown.font.family, IconFonts.fontAwesome)
        compare(entry.iconChevronDown.font.weight, Font.Black)
        compare(part(entry, "dropdownTitle").text, "How does automatic selection work?")
        compare(holder.below.y, 51)
    }

    // The owner opens and closes it; the chevron turns and what follows moves, in the same frame.
    function test_ownerOpensAndCloses() {
        const holder = make()
        const entry = holder.entry
        entry.rectTextDropdown.visible = true
        compare(entry.iconChevronDown.state, "up")
        compare(entry.iconChevronDown.rotation, 180)
        const body = entry.rectTextDropdown
        const first = part(entry, "labelAutoInfoFirst")
        const second = part(entry, "labelAutoInfoSecond")
        compare(body.height, first.height + second.height + 15)
        tryCompare(entry, "height", 51 + body.height)
        compare(body.y, 51)
        compare(first.y, 12)
        compare(second.y, first.height + 24)
        tryCompare(holder.below, "y", 51 + body.height)

        entry.rectTextDropdown.visible = false
        compare(entry.iconChevronDown.state, "down")
        compare(entry.iconChevronDown.rotation, 360)
        tryCompare(entry, "height", 51)
        tryCompare(holder.below, "y", 51)
        compare(openSpy.count, 0)
    }

    // The header, title and chevron included, reports each click; the body reports none. The
    // entry itself changes nothing.
    function test_clicks() {
        const entry = make().entry
        const header = part(entry, "dropdownHeader")
        mouseClick(header, 5, 25)
        mouseClick(part(entry, "dropdownTitle"), 3, 3)
        mouseClick(entry.iconChevronDown, entry.iconChevronDown.width / 2, entry.iconChevronDown.height / 2)
        compare(openSpy.count, 3)
        compare(entry.rectTextDropdown.visible, false)
        compare(part(entry, "rectangleAutoMouseArea").cursorShape, Qt.PointingHandCursor)

        entry.rectTextDropdown.visible = true
        tryCompare(entry.rectTextDropdown, "y", 51)
        mouseClick(entry.rectTextDropdown, 20, 20)
        compare(openSpy.count, 3)
        compare(entry.rectTextDropdown.visible, true)
    }

    // Texts change at any time: an open entry re-wraps at once and the second paragraph follows.
    function test_textsRewrap() {
        const entry = make().entry
        entry.rectTextDropdown.visible = true
        const first = part(entry, "labelAutoInfoFirst")
        const second = part(entry, "labelAutoInfoSecond")
        const oneLine = first.height
        entry.primaryText = "A much longer answer that cannot fit on one line of this narrow column, so it wraps onto several lines."
        verify(first.height > oneLine)
        compare(first.lineCount > 1, true)
        compare(second.y, first.height + 24)
        compare(entry.rectTextDropdown.height, first.height + second.height + 15)
        compare(first.font.pixelSize, 15)
        compare(second.font.pixelSize, 14)
        compare(first.width, 272)

        // A long title stays on one line.
        entry.title = "A question so long that it is much wider than eighty per cent of the header row"
        const title = part(entry, "dropdownTitle")
        compare(title.lineCount, 1)
        fuzzyCompare(title.width, part(entry, "dropdownHeader").width * 0.8, 1)
    }
}
