import QtQuick
import QtTest
import QtQuick.Controls
import brevano
import "../stubs"

// The dial-code picker: its table, what the closed field shows, picking a row with the mouse,
// rows made only while open, and the sizes at both scales.
TestCase {
    id: testCase
    name: "ComboBoxDDI"
    when: windowShown
    visible: true
    width: 400
    height: 400

    MainStub { id: mainStub }

    Component { id: picker; ComboBoxDDI {} }
    Component { id: spyComponent; SignalSpy {} }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
    }

    function make(props) {
        return createTemporaryObject(picker, testCase, Object.assign({ x: 10, y: 10 }, props || {}))
    }
    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }
    function flag(code) { return "qrc:/qt/qml/brevano/content/assets/images/flags/" + code + ".png" }
    function openList(box) {
        box.popup.open()
        tryVerify(() => box.popup.opened)
        const list = findChild(box.popup.contentItem, "comboBoxDDIList") || box.popup.contentItem
        tryVerify(() => list.count === 243)
        return list
    }

    function test_atCreationTheFieldShowsPlusOneWithTheFlagOfCanada() {
        const box = make()
        compare(box.count, 243)
        compare(box.currentIndex, 0)
        compare(box.currentText, "+1")
        compare(box.displayText, "+1")
        compare(findChild(box, "comboBoxDDIText").text, "+1")
        compare(String(findChild(box, "languageIconSelected").source), flag("CA"))
        compare(box.width, 102)
        compare(box.height, 48)
        compare(box.textRole, "dialCode")
    }

    // The table is sorted by dial code as text, then by country code, and every flag is there.
    function test_theTableIsInOrderAndEveryFlagLoads() {
        const box = make()
        const model = box.model
        let previous = null
        const codes = {}
        for (let i = 0; i < model.count; ++i) {
            const row = model.get(i)
            verify(/^\+[0-9]{1,4}$/.test(row.dialCode), row.dialCode)
            verify(/^[A-Z]{2}$/.test(row.countryCode), row.countryCode)
            verify(!codes[row.countryCode], "twice: " + row.countryCode)
            codes[row.countryCode] = true
            if (previous) {
                const key = row.dialCode + " " + row.countryCode
                verify(previous.dialCode < row.dialCode
                       || (previous.dialCode === row.dialCode && previous.countryCode < row.countryCode),
                       "order at " + key)
            }
            previous = row
            box.currentIndex = i
            const image = findChild(box, "languageIconSelected")
            tryVerify(() => image.status !== Image.Loading)
            compare(image.status, Image.Ready, row.countryCode)
        }
        const spots = [["BS", "+1242"], ["KM", "+269"], ["ZA", "+27"], ["XK", "+383"], ["IR", "+98"],
                       ["TJ", "+992"], ["UZ", "+998"]]
        for (const [country, dial] of spots) {
            let found = -1
            for (let i = 0; i < model.count; ++i) {
                if (model.get(i).countryCode === country)
                    found = i
            }
            verify(found >= 0, country)
            compare(model.get(found).dialCode, dial)
        }
        compare(model.get(model.count - 1).countryCode, "UZ")
    }

    function test_sharedCodesDifferOnlyByIndexAndFlag_data() {
        return [
            { tag: "CA", index: 0 }, { tag: "DO", index: 1 }, { tag: "PR", index: 2 }, { tag: "US", index: 3 },
        ]
    }
    function test_sharedCodesDifferOnlyByIndexAndFlag(data) {
        const box = make()
        const indexes = spy(box, "currentIndexChanged")
        const activations = spy(box, "activated")
        const list = openList(box)
        list.positionViewAtIndex(data.index, ListView.Beginning)
        let row = null
        tryVerify(() => (row = list.itemAtIndex(data.index)) !== null)
        mouseClick(row)
        compare(indexes.count, data.index === 0 ? 0 : 1)
        compare(box.currentIndex, data.index)
        compare(box.currentText, "+1")
        compare(String(findChild(box, "languageIconSelected").source), flag(data.tag))
        compare(activations.count, 0)
        tryVerify(() => !box.popup.visible)
    }

    function test_aClickOnARowPicksItAndCloses() {
        const box = make()
        const texts = spy(box, "currentTextChanged")
        const list = openList(box)
        let row = null
        tryVerify(() => (row = list.itemAtIndex(4)) !== null)
        mouseMove(row, 20, 5)
        compare(String(row.color), "#242933")
        mouseClick(row, 20, 5)
        compare(box.currentIndex, 4)
        compare(box.currentText, "+1242")
        compare(texts.count, 1)
        tryVerify(() => !box.popup.visible)
    }

    function test_rowsExistOnlyWhileOpenAndReopeningStartsAtTheTop() {
        const box = make()
        const list = box.popup.contentItem
        verify(list.model === null)
        openList(box)
        const field = findChild(box, "comboBoxDDIBackground")
        verify(box.down)
        verify(Qt.colorEqual(field.color, Qt.darker("#111317", 1.2)))
        list.positionViewAtEnd()
        tryVerify(() => list.itemAtIndex(242) !== null)
        box.popup.close()
        tryVerify(() => !box.popup.visible)
        verify(list.model === null)
        compare(list.count, 0)
        verify(Qt.colorEqual(field.color, "#111317"))
        openList(box)
        compare(list.contentY, list.originY)
        verify(list.itemAtIndex(0) !== null)
        const bar = findChild(box.popup.contentItem, "customScrollBar")
        verify(bar)
        compare(bar.policy, ScrollBar.AlwaysOn)
    }

    function test_theFieldColourIsTheCallers() {
        const box = make({ comboboxColor: "#191D24" })
        verify(Qt.colorEqual(findChild(box, "comboBoxDDIBackground").color, "#191D24"))
        compare(findChild(box, "comboBoxDDIBackground").radius, 5)
    }

    function test_sizesAtBothScales_data() {
        return [
            { tag: "full", scale: 1, row: 48, chevron: 16 },
            { tag: "compact", scale: 0.75, row: 36, chevron: 12 },
        ]
    }
    function test_sizesAtBothScales(data) {
        ShellWindow.resizeAspectRatio = data.scale
        const box = make()
        const chevron = findChild(box, "comboBoxDDIChevron")
        compare(chevron.font.pixelSize, data.chevron)
        compare(chevron.anchors.rightMargin, 15)
        compare(box.height, 48)
        compare(findChild(box, "comboBoxDDIText").font.pixelSize, 14)
        const list = openList(box)
        let row = null
        tryVerify(() => (row = list.itemAtIndex(0)) !== null)
        compare(row.height, data.row)
        compare(box.popup.height, 240)
        compare(box.popup.y, 48)
    }
}
