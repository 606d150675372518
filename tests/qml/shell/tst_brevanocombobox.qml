import QtQuick
import QtQuick.Layouts
import QtTest
import brevano
import "../stubs"

// The combo box: `selectedId` and `currentIndex` following each other through `valueRole`, the
// text the closed box shows, the text geometry with and without the icon, and the face colours.
TestCase {
    id: testCase
    name: "BrevanoComboBox"
    when: windowShown
    visible: true
    width: 600
    height: 400

    MainStub { id: mainStub }

    readonly property var languages: [
        { acronym: "en_US", description: "English (EN-US)" },
        { acronym: "pt_BR", description: "Português (PT-BR)" },
        { acronym: "pt_BR", description: "Português again" },
        { acronym: "es_ES", description: "Español (ES-ES)" },
    ]

    Component {
        id: boxComponent
        Brevano_ComboBox {
            x: 20
            y: 20
            width: 220
            height: 44
            textRole: "description"
            valueRole: "acronym"
        }
    }

    // A screen that binds `selectedId` to its stored setting.
    Component {
        id: boundComponent
        Item {
            property string stored: "es_ES"
            property bool accepts: true
            property alias box: box
            Brevano_ComboBox {
                id: box
                width: 220
                height: 44
                model: testCase.languages
                textRole: "description"
                valueRole: "acronym"
                selectedId: parent.stored
                // As a screen that writes its setting: taken, or refused.
                onIdActivated: id => { if (parent.accepts) parent.stored = id }
            }
        }
    }

    function init() {
        mainStub.reset()
    }

    function makeBox(properties) {
        const box = createTemporaryObject(boxComponent, testCase, properties)
        verify(box !== null)
        return box
    }

    // Opens the list and clicks the entry at `index`, as the user chooses it.
    function choose(box, index) {
        box.popup.open()
        tryCompare(box.popup, "opened", true)
        const list = box.popup.contentItem
        tryVerify(() => list.itemAtIndex(index) !== null)
        const entry = list.itemAtIndex(index)
        waitForItemPolished(list)
        mouseClick(entry)
        tryCompare(box.popup, "visible", false)
    }

    function test_selectedIdPicksTheFirstEntryWithItsValue_data() {
        return [
            { tag: "held", selectedId: "es_ES", index: 3, shown: "Español (ES-ES)" },
            { tag: "duplicate value", selectedId: "pt_BR", index: 1, shown: "Português (PT-BR)" },
            { tag: "unknown", selectedId: "xx_XX", index: -1, shown: "" },
        ]
    }

    function test_selectedIdPicksTheFirstEntryWithItsValue(data) {
        const box = makeBox({ model: languages, selectedId: data.selectedId })
        compare(box.currentIndex, data.index)
        compare(findChild(box, "displayText").text, data.shown)
    }

    // A pick is offered to the screen; the box shows what the screen's binding then holds, so a
    // refused pick never stays on show and the binding keeps moving the box.
    function test_aChoiceGoesThroughTheScreensBinding() {
        const holder = createTemporaryObject(boundComponent, testCase)
        const box = holder.box
        compare(box.currentIndex, 3)
        const picks = signalSpy.createObject(testCase, { target: box, signalName: "idActivated" })
        choose(box, 0)
        compare(picks.count, 1)
        compare(picks.signalArguments[0][0], "en_US")
        compare(box.selectedId, "en_US")
        compare(box.currentIndex, 0)
        // The binding still holds: the screen's new value moves the box.
        holder.stored = "pt_BR"
        compare(box.selectedId, "pt_BR")
        compare(box.currentIndex, 1)
        // A refused pick: the box goes back to the value in force.
        holder.accepts = false
        choose(box, 3)
        compare(picks.count, 2)
        compare(box.selectedId, "pt_BR")
        compare(box.currentIndex, 1)
        holder.accepts = true
        holder.stored = "es_ES"
        compare(box.currentIndex, 3)
    }

    function test_theListMarksTheCurrentEntry() {
        const box = makeBox({ model: languages, selectedId: "es_ES" })
        box.popup.open()
        tryCompare(box.popup, "opened", true)
        const list = box.popup.contentItem
        tryVerify(() => list.itemAtIndex(3) !== null)
        compare(list.count, 4)
        // Every entry at once, nothing to scroll.
        compare(box.popup.height, list.contentHeight)
        for (let i = 0; i < 4; ++i)
            compare(findChild(list.itemAtIndex(i), "entryCheck").visible, i === 3, "entry " + i)
        box.showCheckmark = false
        verify(!findChild(list.itemAtIndex(3), "entryCheck").visible)
        tryCompare(findChild(box, "chevron"), "rotation", 180)
        box.popup.close()
        tryCompare(findChild(box, "chevron"), "rotation", 0)
        // Closed, the list holds no entries.
        tryCompare(list, "count", 0)
    }

    // The open list never lies over its box: under it where it fits, over it where the window
    // has more room above, and scrolling in the larger room where neither side holds it.
    function test_theListOpensWhereTheWindowHasRoom_data() {
        return [
            { tag: "room below", y: 20, entries: 4, above: false, scrolls: false },
            { tag: "near the window's bottom", y: -110, entries: 4, above: true, scrolls: false },
            { tag: "no room either side", y: 0, entries: 40, above: false, scrolls: true },
        ]
    }
    function test_theListOpensWhereTheWindowHasRoom(data) {
        const window = testCase.Window.window
        const entries = []
        for (let i = 0; i < data.entries; ++i)
            entries.push({ acronym: "l" + i, description: "Language " + i })
        // A negative y counts from the window's bottom.
        const box = makeBox({ model: entries, y: data.y >= 0 ? data.y : window.height + data.y })
        box.popup.open()
        tryCompare(box.popup, "opened", true)
        tryVerify(() => box.popup.y === box.popup.openY && box.popup.opacity === 1, stepBound)
        const list = box.popup.contentItem
        const boxTop = box.mapToItem(null, 0, 0).y
        const listTop = list.mapToItem(null, 0, 0).y
        const listBottom = listTop + box.popup.height
        if (data.above)
            verify(listBottom <= boxTop, "over the box: " + listBottom + " > " + boxTop)
        else
            verify(listTop >= boxTop + box.height, "under the box: " + listTop)
        verify(listTop >= 0 && listBottom <= window.height, "inside the window: " + listTop + "–" + listBottom)
        compare(list.interactive, data.scrolls)
        box.popup.close()
    }

    // The entries are as tall in every language: Arabic's and Vietnamese's taller lines made the
    // language list too long for the settings' room below its box, which opened it scrolled, with
    // English above its top.
    function test_theEntriesAreAsTallInEveryLanguage() {
        harness.useBundledTextFace()
        const heights = []
        for (const language of ["en_US", "ar_SA", "vi_VN", "zh_CN"]) {
            harness.useLanguage(language)
            const box = makeBox({ model: testCase.languages })
            box.popup.open()
            tryCompare(box.popup, "opened", true)
            const list = box.popup.contentItem
            tryVerify(() => list.itemAtIndex(0) !== null)
            heights.push(language + " " + list.itemAtIndex(0).height)
            box.popup.close()
            tryCompare(box.popup, "visible", false)
            box.destroy()
        }
        harness.useLanguage("en_US")
        compare(heights, ["en_US 40", "ar_SA 40", "vi_VN 40", "zh_CN 40"])
    }

    function test_withoutValueRoleSelectedIdIsLeftAlone() {
        const box = makeBox({ model: ["Low", "Medium", "High"], valueRole: "", textRole: "",
                              selectedId: "High", showValueInButton: true })
        box.currentIndex = 1
        compare(findChild(box, "displayText").text, "Medium")
        choose(box, 2)
        compare(box.selectedId, "High")
        compare(findChild(box, "displayText").text, "High")
    }

    function test_showValueInButtonShowsTheValue() {
        const box = makeBox({ model: languages, selectedId: "pt_BR", showValueInButton: true })
        compare(findChild(box, "displayText").text, "pt_BR")
        box.selectedId = "xx_XX"
        compare(findChild(box, "displayText").text, "")
    }

    function test_aNewModelFollowsSelectedId() {
        const box = makeBox({ model: languages, selectedId: "es_ES" })
        box.model = [{ acronym: "es_ES", description: "Español" }, { acronym: "en_US", description: "English" }]
        tryCompare(box, "currentIndex", 0)
        compare(findChild(box, "displayText").text, "Español")
    }

    function test_theTextLeavesRoomForIconAndChevron_data() {
        return [
            { tag: "no icon", iconText: "", textX: 20, textWidth: 220 - 56, icon: false },
            { tag: "icon", iconText: "\uf0ac", textX: 48, textWidth: 220 - 76 - 8, icon: true },
            { tag: "icon, spacing 3", iconText: "\uf0ac", customSpacing: 3, textX: 43, textWidth: 220 - 76 - 3, icon: true },
            { tag: "icon switched off", iconText: "\uf0ac", showIcon: false, textX: 20, textWidth: 220 - 56, icon: false },
        ]
    }

    function test_theTextLeavesRoomForIconAndChevron(data) {
        const properties = { model: languages, selectedId: "en_US", iconText: data.iconText }
        if (data.customSpacing !== undefined)
            properties.customSpacing = data.customSpacing
        if (data.showIcon !== undefined)
            properties.showIcon = data.showIcon
        const box = makeBox(properties)
        const text = findChild(box, "displayText")
        compare(text.mapToItem(box, 0, 0).x, data.textX)
        compare(text.width, data.textWidth)
        const icon = findChild(box, "comboIcon")
        compare(icon.visible, data.icon)
        if (data.icon)
            compare(icon.mapToItem(box, 0, 0).x, 16)
        // The glyphs are drawn in the icon font's solid face, the only one that has them.
        compare(icon.font.weight, Font.Black)
        compare(findChild(box, "chevron").font.weight, Font.Black)
    }

    // Mirrored (Arabic), the row starts at the box's right edge: the icon, or the text, keeps the
    // room from that edge it keeps from the left one otherwise, and the chevron's side is the other.
    function test_theStartRoomFollowsTheLayoutDirection_data() {
        return [
            { tag: "no icon", iconText: "", mirrored: false, start: 20 },
            { tag: "no icon, mirrored", iconText: "", mirrored: true, start: 20 },
            { tag: "icon", iconText: "\uf0ac", mirrored: false, start: 16 },
            { tag: "icon, mirrored", iconText: "\uf0ac", mirrored: true, start: 16 },
        ]
    }

    function test_theStartRoomFollowsTheLayoutDirection(data) {
        const box = makeBox({ model: languages, selectedId: "en_US", iconText: data.iconText })
        box.LayoutMirroring.childrenInherit = true
        box.LayoutMirroring.enabled = data.mirrored
        waitForItemPolished(findChild(box, "contentRow"))
        const text = findChild(box, "displayText")
        const first = data.iconText !== "" ? findChild(box, "comboIcon") : text
        const firstLeft = first.mapToItem(box, 0, 0).x
        compare(data.mirrored ? box.width - (firstLeft + first.width) : firstLeft, data.start)
        compare(text.effectiveHorizontalAlignment, data.mirrored ? Text.AlignRight : Text.AlignLeft)
        const textLeft = text.mapToItem(box, 0, 0).x
        const chevron = findChild(box, "chevron")
        const chevronLeft = chevron.mapToItem(box, 0, 0).x
        verify(data.mirrored ? textLeft >= chevronLeft + chevron.width : textLeft + text.width <= chevronLeft,
               "text " + textLeft + "+" + text.width + ", chevron " + chevronLeft + "+" + chevron.width)
    }

    function test_anElidedTextOffersTheWholeOneOnHover() {
        const box = makeBox({ model: [{ acronym: "x", description: "A description far too long for a box this narrow" }],
                              selectedId: "x", width: 140 })
        const text = findChild(box, "displayText")
        verify(text.truncated)
        const hover = findChild(box, "displayTextHoverHandler")
        verify(hover.enabled)
        mouseMove(text, 10, text.height / 2)
        const tip = findChild(box, "displayTextToolTip")
        tryCompare(tip, "visible", true)
        compare(tip.title, text.text)
        mouseMove(testCase, 500, 350)
        tryCompare(tip, "visible", false)
        // A text that fits offers nothing.
        box.width = 500
        verify(!text.truncated)
        verify(!hover.enabled)
    }

    function test_theFaceColour_data() {
        return [
            { tag: "idle", enabled: true, hover: false, colour: "#191D24" },
            { tag: "hovered", enabled: true, hover: true, colour: "#242933" },
            { tag: "disabled and hovered", enabled: false, hover: true, colour: "#101010" },
        ]
    }

    function test_theFaceColour(data) {
        const box = makeBox({ model: languages, enabled: data.enabled, checkedColor: data.enabled ? "#191D24" : "#101010" })
        const face = findChild(box, "comboFace")
        if (data.hover)
            mouseMove(box, 30, 20)
        tryVerify(() => Qt.colorEqual(face.color, data.colour), stepBound, "face " + face.color)
        mouseMove(testCase, 500, 350)
    }

    // The sign-in and onboarding boxes give only `backgroundColor`: the face takes it.
    function test_theFaceTakesTheGivenBackground() {
        const box = makeBox({ model: languages, backgroundColor: "#0B0C0F" })
        const face = findChild(box, "comboFace")
        verify(Qt.colorEqual(face.color, "#0B0C0F"), "face " + face.color)
    }

    // A box a layout sizes, as the settings' and the RAM cleaner's are.
    Component {
        id: laidOutComponent
        RowLayout {
            property alias box: box
            property bool fill: false
            width: 400
            height: 60
            Brevano_ComboBox {
                id: box
                Layout.preferredWidth: 111
                Layout.fillHeight: parent.fill
                textRole: "label"
                model: [{ label: "Low" }, { label: "High" }]
            }
        }
    }

    function test_theFaceFillsTheBoxTheLayoutSizes_data() {
        return [{ tag: "its own height", fill: false, height: 44 }, { tag: "the row's height", fill: true, height: 60 }]
    }

    function test_theFaceFillsTheBoxTheLayoutSizes(data) {
        const row = createTemporaryObject(laidOutComponent, testCase, { fill: data.fill })
        waitForRendering(row)
        compare(row.box.height, data.height)
        compare(findChild(row.box, "comboFace").height, data.height)
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }
}
