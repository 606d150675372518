import QtQuick
import QtTest
import brevano
import "../stubs"

// Names and searches from outside show as typed: markup in them is drawn as its characters, so
// the text is as wide as a plain text of the same characters, never as its rendered markup.
TestCase {
    id: testCase
    name: "OutsideText"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    MainStub { id: mainStub }

    readonly property string markup: "<b>Frankfurt</b> & <i>Paris</i>"

    Component {
        id: comboBox
        ComboBoxComponent { width: 400; textRole: "label"; model: [{ label: testCase.markup }] }
    }
    Component {
        id: chip
        ChipComponent { text: testCase.markup }
    }
    Component {
        id: page
        Item {
            width: 1100
            height: 700
            Brevano_Page {
                title: testCase.markup
                headerImage: "Connections.png"
                content: Item { width: 10; height: 10 }
            }
        }
    }
    Component {
        id: library
        GamesLibrary { anchors.fill: undefined; width: 1000; height: 760 }
    }
    Component {
        id: plainText
        Text { textFormat: Text.PlainText }
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
    }

    function test_markupShowsAsTyped_data() {
        return [
            { tag: "combo box value", component: comboBox, part: "comboValue", shown: markup },
            { tag: "combo box row", component: comboBox, part: "comboRowText", open: true, shown: markup },
            { tag: "region chip", component: chip, part: "textItem", shown: markup },
            { tag: "page title", component: page, part: "titleText", shown: markup },
            { tag: "searched text in the library's empty state", component: library, search: "textFieldSearchLibrary",
              part: "emptyStateDescription", shown: "We could not find \"" + markup + "\"." },
        ]
    }
    function test_markupShowsAsTyped(data) {
        const control = createTemporaryObject(data.component, testCase)
        verify(control !== null)
        if (data.open) {
            control.popup.open()
            tryCompare(control.popup, "opened", true)
        }
        const root = data.open ? control.popup.contentItem : control
        if (data.search)
            screenSearch.findNamed(control, data.search).text = markup
        let text = null
        tryVerify(() => (text = screenSearch.findNamed(root, data.part)) !== null, stepBound, data.part)
        // A plain text of the same characters in the same measure: as wide, on as many lines.
        const reference = createTemporaryObject(plainText, testCase,
                                                { text: data.shown, font: text.font, width: text.width, wrapMode: text.wrapMode })
        fuzzyCompare(text.contentWidth, reference.contentWidth, 1)
        compare(text.lineCount, reference.lineCount)
    }
}
