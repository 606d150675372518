import QtQuick
import QtTest
import brevano
import "../stubs"

// The dialog comparing the ways of picking routes: the mode buttons and the texts they show,
// what survives closing, how it closes, and the FAQ link in its footer.
TestCase {
    id: testCase
    name: "WhatsTheDifference"
    when: windowShown
    visible: true
    width: 900
    height: 700

    MainStub { id: mainStub }

    readonly property var texts: ({
        auto: { title: "Auto title", primaryText: "Auto first", secondaryText: "Auto second" },
        manual: { title: "Manual title", primaryText: "Manual first", secondaryText: "Manual second" },
        community: { title: "Community title", primaryText: "Community first", secondaryText: "Community second" }
    })

    readonly property string footerAddress: "https://help.invalid/answers"
    readonly property string footerLine: "More in the <a href=\"" + footerAddress + "\">answers</a>."

    Component {
        id: dialogComponent
        ModalWhatsTheDifference {
            faqTexts: testCase.texts
            findOutMoreText: testCase.footerLine
        }
    }

    property var dialog: null

    function init() {
        mainStub.reset()
        AppController.fakeReset()
        dialog = createTemporaryObject(dialogComponent, mainStub)
        verify(dialog !== null)
        dialog.open()
        tryVerify(() => dialog.opened)
    }

    function part(name) {
        const found = findChild(dialog, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function marks() {
        return ["faqButtonAutomatic", "faqButtonManual", "faqButtonCommunity"].map(name => part(name).isSelected)
    }

    function shown() {
        return [part("faqTitle").text, part("faqPrimaryText").text, part("faqSecondaryText").text]
    }

    function test_theFirstOpeningExplainsTheAutomaticMode() {
        compare(dialog.selectedFaqOption, "auto")
        compare(marks(), [true, false, false])
        compare(shown(), ["Auto title", "Auto first", "Auto second"])
        compare(dialog.width, 383)
        compare(dialog.height, 385)
    }

    function test_aModeButtonShowsItsModeAlone_data() {
        return [
            { tag: "manual", button: "faqButtonManual", key: "manual", marks: [false, true, false],
              texts: ["Manual title", "Manual first", "Manual second"] },
            { tag: "community", button: "faqButtonCommunity", key: "community", marks: [false, false, true],
              texts: ["Community title", "Community first", "Community second"] },
        ]
    }

    function test_aModeButtonShowsItsModeAlone(data) {
        part(data.button).buttonClicked()
        compare(dialog.selectedFaqOption, data.key)
        compare(marks(), data.marks)
        compare(shown(), data.texts)
    }

    function test_theMarkedButtonUnmarksAndTheTextsStay() {
        part("faqButtonManual").buttonClicked()
        part("faqButtonManual").buttonClicked()
        compare(marks(), [false, false, false])
        compare(shown(), ["Manual title", "Manual first", "Manual second"])
        part("faqButtonManual").buttonClicked()
        compare(marks(), [false, true, false])
        part("faqButtonManual").buttonClicked()
        part("faqButtonCommunity").buttonClicked()
        compare(marks(), [false, false, true])
        compare(dialog.selectedFaqOption, "community")
    }

    function test_reopenedItShowsWhatItShowedBefore() {
        part("faqButtonCommunity").buttonClicked()
        mouseClick(part("closeArea"))
        tryVerify(() => !dialog.visible)
        dialog.open()
        tryVerify(() => dialog.opened)
        compare(marks(), [false, false, true])
        compare(shown(), ["Community title", "Community first", "Community second"])
    }

    function test_escapeLeavesItOpenAndAPressOutsideClosesIt() {
        keyClick(Qt.Key_Escape)
        wait(0)
        verify(dialog.opened)
        mouseClick(mainStub, 5, 5)
        tryVerify(() => !dialog.visible)
    }

    // The owner's line shows as it is; a click on its link opens the link's own address.
    function test_theFooterLinkOpensItsAddressAndTheDialogStays() {
        const label = part("labelFindOutMore")
        compare(label.text, footerLine)
        let point = null
        for (let y = 1; y < label.height && point === null; y += 2)
            for (let x = 1; x < label.width && point === null; x += 2)
                if (label.linkAt(x, y) !== "")
                    point = { x: x + 2, y: y + 2 }
        verify(point !== null, "the footer shows no link")
        mouseClick(label, point.x, point.y)
        compare(AppController.fakeCallCount("openUrl"), 1)
        compare(AppController.fakeArgs("openUrl"), [footerAddress])
        verify(dialog.opened)
    }

    function test_newTextsFromTheOwnerShowAtOnce() {
        dialog.faqTexts = Object.assign({}, texts, { auto: { title: "New", primaryText: "P", secondaryText: "S" } })
        compare(shown(), ["New", "P", "S"])
    }
}
