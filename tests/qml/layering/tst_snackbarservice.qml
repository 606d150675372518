import QtQuick
import QtTest
import Brevano.LayeringSystem

// Messages by name through the Snackbar singleton, and the default style's drawing of them.
TestCase {
    id: testCase
    name: "SnackbarService"
    when: windowShown
    visible: true
    width: 800
    height: 600

    BVSnackbarLayer {
        id: layer
        anchors.fill: parent
    }

    Component {
        id: entryComponent
        BVSnackbarEntry {
            progressBarVisible: false
        }
    }

    Component {
        id: actionEntryComponent
        BVSnackbarEntry {
            property int acted: 0
            progressBarVisible: false
            function ctaClickHandler() { ++acted }
        }
    }

    function currentStyle() {
        const children = findChild(layer, "snackbarManager").children
        for (let i = children.length - 1; i >= 0; --i)
            if (children[i].objectName === "snackbarStyle" && !children[i].closing)
                return children[i]
        return null
    }

    function init() {
        tryCompare(findChild(layer, "snackbarManager"), "registered", true)
    }

    function cleanup() {
        const manager = findChild(layer, "snackbarManager")
        tryVerify(() => manager.children.length === 0, stepBound)
    }

    function test_theFirstShowAppearsOneTurnLaterAndAnotherShowUpdatesIt() {
        Snackbar.show("saved", Snackbar.success, "Saved", "First")
        compare(currentStyle(), null)
        tryVerify(() => currentStyle() !== null)
        const style = currentStyle()
        compare(findChild(style, "snackbarTitle").text, "Saved")

        Snackbar.show("saved", Snackbar.warning, "Saved again", "Second")
        compare(currentStyle(), style, "the message was not prolonged in place")
        compare(findChild(style, "snackbarTitle").text, "Saved again")
        compare(findChild(style, "supportTextItem").text, "Second")
        compare(style.entry.autoHideTimeout, 6000)
        compare(findChild(style, "snackbarProgressAnim").to, 6000)

        Snackbar.close("saved")
        tryVerify(() => findChild(layer, "snackbarManager").children.length === 0, stepBound)
        // The closed entry is gone: closing its name again does nothing.
        Snackbar.close("saved")
    }

    function test_twoShowsInOneTurnMakeOneMessage() {
        Snackbar.show("twice", Snackbar.info, "One", "")
        Snackbar.show("twice", Snackbar.info, "Two", "")
        tryVerify(() => currentStyle() !== null)
        wait(50)
        const manager = findChild(layer, "snackbarManager")
        compare(manager.children.length, 1)
        compare(findChild(currentStyle(), "snackbarTitle").text, "Two")
        Snackbar.close("twice")
    }

    // A message whose style cannot load is discarded by the layer and must not stay behind.
    function test_aDiscardedMessageGoes() {
        Snackbar.show("broken", Snackbar.info, "Broken", "")
        const entry = findChild(Snackbar, "snackbarEntry_broken")
        verify(entry !== null)
        entry.styleSource = Qt.resolvedUrl("NoSuchStyle.qml")
        tryVerify(() => findChild(Snackbar, "snackbarEntry_broken") === null, stepBound)
        compare(currentStyle(), null)
    }

    function test_anUnknownKindNeverClosesByItself() {
        Snackbar.show("odd", 9, "Odd", "")
        tryVerify(() => currentStyle() !== null)
        const style = currentStyle()
        compare(style.entry.autoHideTimeout, -1)
        verify(!findChild(style, "snackbarProgressTrack").visible)
        verify(!findChild(style, "snackbarIconSlot").visible)
        Snackbar.close("odd")
    }

    function test_theCardLaysOutItsContent() {
        const entry = createTemporaryObject(entryComponent, testCase, {
            name: "layout", title: "A title far too long to fit on the one line that the card gives to it",
            supportText: "Support text that goes on and on, long enough to need more than the four lines "
                         + "that the card allows for it before it is cut with an ellipsis at the end, "
                         + "which it reaches only after a good deal more words than any snackbar of the "
                         + "program says, and then some more words still." })
        tryCompare(entry, "registered", true)
        entry.open()
        const style = currentStyle()
        compare(style.width, 313)
        compare(findChild(style, "snackbarTextColumn").width, 225)
        const title = findChild(style, "snackbarTitle")
        verify(title.truncated)
        compare(title.lineCount, 1)
        const support = findChild(style, "supportTextItem")
        verify(support.truncated)
        compare(support.lineCount, 4)
        // A sentence of ordinary length shows whole.
        entry.supportText = "The route to the game server dropped; Brevano is looking for another one."
        tryVerify(() => !support.truncated)
        verify(support.lineCount > 1)
        verify(!findChild(style, "snackbarCtaRow").visible)
        verify(findChild(style, "snackbarIcon").visible)

        wait(350) // the slide-in
        const cross = findChild(style, "xmarkColorize")
        compare(cross.colorizationColor, Qt.color("#878D97"))
        mouseMove(findChild(style, "snackbarCloseButton"))
        tryCompare(cross, "colorizationColor", Qt.color("#EBECED"))
        mouseMove(style, 4, 4)
        tryCompare(cross, "colorizationColor", Qt.color("#878D97"))
        entry.close()
    }

    function test_theCallToActionIsUnderlinedAndTheWholeRowClicks() {
        const entry = createTemporaryObject(actionEntryComponent, testCase, { name: "cta", title: "Update", ctaText: "Install" })
        tryCompare(entry, "registered", true)
        entry.open()
        const style = currentStyle()
        const row = findChild(style, "snackbarCtaRow")
        verify(row.visible)
        const label = findChild(style, "ctaText")
        compare(findChild(style, "ctaUnderline").width, label.contentWidth)
        verify(label.contentWidth < row.width)
        wait(350) // the slide-in
        mouseClick(row, row.width - 2, row.height / 2)
        compare(entry.acted, 1)
        compare(entry.state, LayerEntry.Visible)
        entry.close()
    }

    function test_theCardKeepsItsContentWhenTheEntryGoes() {
        const entry = entryComponent.createObject(testCase, {
            name: "gone", title: "Kept", type: BVSnackbarEntry.Type.Warning })
        tryCompare(entry, "registered", true)
        entry.open()
        const style = currentStyle()
        const icon = findChild(style, "snackbarIcon").source
        entry.destroy()
        tryCompare(style, "entry", null)
        compare(findChild(style, "snackbarTitle").text, "Kept")
        compare(findChild(style, "snackbarIcon").source, icon)
        const closeSpy = createTemporaryQmlObject('import QtTest; SignalSpy { signalName: "closeRequested" }', testCase)
        closeSpy.target = style
        wait(350)
        const cross = findChild(style, "snackbarCloseArea")
        mouseClick(cross)
        compare(closeSpy.count, 1)
        compare(closeSpy.signalArguments[0][0], {})
    }
}
