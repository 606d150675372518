import QtQuick
import QtTest
import Brevano.LayeringSystem

// The snackbar layer and its entries: one snackbar at a time, prolonging, replacing, closing with
// the exit, re-showing during the exit, and auto-hide by kind (times shortened here).
TestCase {
    id: testCase
    name: "SnackbarLayer"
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
            title: "Saved"
            supportText: "The file was written."
            Component.onCompleted: {
                timeouts.success = 200
                timeouts.info = 200
                timeouts.warning = 300
                timeouts.cta = 400
            }
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function makeEntry(name, properties) {
        const entry = createTemporaryObject(entryComponent, testCase, Object.assign({ name: name }, properties || {}))
        verify(entry)
        tryCompare(entry, "registered", true)
        return entry
    }

    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function styles() {
        const found = []
        const children = findChild(layer, "snackbarManager").children
        for (let i = 0; i < children.length; ++i)
            if (children[i].objectName === "snackbarStyle")
                found.push(children[i])
        return found
    }

    function init() {
        tryCompare(findChild(layer, "snackbarManager"), "registered", true)
    }

    function cleanup() {
        // Let the last exit end so that no style outlives its test.
        tryVerify(() => styles().length === 0, stepBound)
    }

    function test_autoHideTimeIsResolvedByKind_data() {
        return [
            { tag: "success", props: {}, expected: 4000 },
            { tag: "info", props: { type: BVSnackbarEntry.Type.Info }, expected: 4000 },
            { tag: "warning", props: { type: BVSnackbarEntry.Type.Warning }, expected: 6000 },
            { tag: "call to action", props: { type: BVSnackbarEntry.Type.Warning, ctaText: "Open" }, expected: 8000 },
            { tag: "no progress bar", props: { ctaText: "Open", progressBarVisible: false }, expected: -1 },
            { tag: "unknown kind", props: { type: 7 }, expected: -1 },
        ]
    }

    function test_autoHideTimeIsResolvedByKind(data) {
        // The program's own times, unshortened.
        const entry = createTemporaryQmlObject('import Brevano.LayeringSystem; BVSnackbarEntry {}', testCase)
        for (const key in data.props)
            entry[key] = data.props[key]
        compare(entry.autoHideTimeout, data.expected)
    }

    function test_aShownSnackbarClosesByItselfAfterItsTime_data() {
        return [
            { tag: "success", props: {} },
            { tag: "warning", props: { type: BVSnackbarEntry.Type.Warning } },
            { tag: "call to action", props: { ctaText: "Open" } },
        ]
    }

    function test_aShownSnackbarClosesByItselfAfterItsTime(data) {
        const entry = makeEntry("auto-" + data.tag, data.props)
        const shown = spy(entry, "shown")
        const closed = spy(entry, "closed")
        entry.open()
        compare(entry.state, LayerEntry.Visible)
        compare(shown.count, 1)
        compare(styles().length, 1)
        closed.wait(stepBound)
        compare(closed.count, 1)
        compare(closed.signalArguments[0][0], {})
        compare(entry.state, LayerEntry.Closed)
    }

    function test_aSnackbarWithoutTimeStaysUntilClosed() {
        const entry = makeEntry("stays", { progressBarVisible: false })
        entry.open()
        const style = styles()[0]
        verify(!findChild(style, "snackbarProgressTrack").visible)
        wait(300)
        compare(entry.state, LayerEntry.Visible)
        entry.close()
        tryCompare(entry, "state", LayerEntry.Closed, stepBound)
    }

    function test_showingTheVisibleEntryAgainProlongsIt() {
        const entry = makeEntry("prolonged", { type: BVSnackbarEntry.Type.Warning })
        const shown = spy(entry, "shown")
        entry.open()
        const style = styles()[0]
        const anim = findChild(style, "snackbarProgressAnim")
        tryVerify(() => anim.value > 100, stepBound)
        entry.open()
        entry.open()
        verify(anim.value < 100, "the countdown did not restart")
        compare(shown.count, 1)
        compare(styles().length, 1)
        compare(styles()[0], style)
        entry.close()
    }

    function test_anotherEntryReplacesTheVisibleOneAtOnce() {
        const first = makeEntry("first")
        const second = makeEntry("second", { type: BVSnackbarEntry.Type.Info })
        const firstClosed = spy(first, "closed")
        first.open()
        second.open()
        compare(firstClosed.count, 1)
        compare(firstClosed.signalArguments[0][0], {})
        compare(first.state, LayerEntry.Closed)
        compare(second.state, LayerEntry.Visible)
        tryVerify(() => styles().length === 1)
        compare(styles()[0].entry, second)
        second.close()
    }

    function test_reShownDuringItsExitTheEntryStaysVisible() {
        const entry = makeEntry("re-shown", { progressBarVisible: false })
        const shown = spy(entry, "shown")
        const closed = spy(entry, "closed")
        entry.open()
        entry.close()
        entry.open()
        compare(shown.count, 2)
        tryVerify(() => styles().length === 1, stepBound)
        compare(closed.count, 0)
        compare(entry.state, LayerEntry.Visible)
        entry.close()
        closed.wait(stepBound)
    }

    function test_closingWhatIsNotShownChangesNothing() {
        const entry = makeEntry("never-shown")
        entry.close()
        compare(entry.state, LayerEntry.Idle)

        const shownOnce = makeEntry("closed-twice", { progressBarVisible: false })
        shownOnce.open()
        shownOnce.close()
        shownOnce.close()
        compare(shownOnce.state, LayerEntry.Visible)
        tryCompare(shownOnce, "state", LayerEntry.Closed, stepBound)
    }

    // Entries that have not registered yet share the id 0: closing one must not close another.
    function test_unregisteredEntriesAreNotTakenForOneAnother() {
        const first = createTemporaryObject(entryComponent, testCase, { name: "early-a", progressBarVisible: false })
        const second = createTemporaryObject(entryComponent, testCase, { name: "early-b", progressBarVisible: false })
        compare(first.registeredId, 0)
        compare(second.registeredId, 0)
        first.open()
        second.open()
        compare(first.state, LayerEntry.Closed)
        first.close()
        compare(second.state, LayerEntry.Visible)
        tryVerify(() => styles().length === 1)
        compare(styles()[0].closing, false)
        second.close()
        tryCompare(second, "state", LayerEntry.Closed, stepBound)
    }

    function test_aMissingStyleDiscardsTheEntry() {
        const entry = makeEntry("broken", { styleSource: Qt.resolvedUrl("NoSuchStyle.qml") })
        entry.open()
        compare(entry.state, LayerEntry.Discarded)
        compare(styles().length, 0)
    }

    function test_bodyClickClosesOnlyWithACloseButton_data() {
        return [
            { tag: "close button", closeButtonVisible: true, closes: true },
            { tag: "no close button", closeButtonVisible: false, closes: false },
        ]
    }

    function test_bodyClickClosesOnlyWithACloseButton(data) {
        const entry = makeEntry("click-" + data.tag,
                                { closeButtonVisible: data.closeButtonVisible, progressBarVisible: false })
        entry.open()
        const style = styles()[0]
        tryCompare(style, "closing", false)
        wait(350) // the slide-in
        mouseClick(style, 4, 4)
        compare(style.closing, data.closes)
        if (!data.closes)
            entry.close()
        tryCompare(entry, "state", LayerEntry.Closed, stepBound)
    }

    function test_aSecondLayerIsRefused() {
        ignoreWarning('LayerRegistry: duplicate layer name "snackbar" - ignoring')
        const second = createTemporaryQmlObject('import Brevano.LayeringSystem; BVSnackbarLayer {}', testCase)
        const secondManager = findChild(second, "snackbarManager")
        wait(0)
        verify(!secondManager.registered)
        compare(LayerRegistry.manager(Layers.snackbar), findChild(layer, "snackbarManager"))
    }

    function test_theLayerConstants() {
        compare(Layers.snackbar, "snackbar")
        compare(Layers.snackbarPriority.normal, 0)
    }
}
