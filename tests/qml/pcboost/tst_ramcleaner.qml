import QtQuick
import QtTest
import brevano
import Brevano.LayeringSystem
import "../stubs"

// The RAM cleaner tab over the fake RamOptimizer: the status card's figures, Clean and Cancel, the
// cleanup popup over the dimmed window, the routine set from the stored one and written back with
// its snackbars, the allow list with its removal, and the blocked state with its dialog link.
TestCase {
    id: testCase
    name: "RamCleaner"
    when: windowShown
    visible: true
    width: 1300
    height: 1100

    MainStub { id: mainStub }
    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
        z: 10
    }

    // The tab asks for its page's dialog and drawer; the holder opens loaders as the page does.
    Component {
        id: tabComponent
        Item {
            width: testCase.width
            height: testCase.height
            property alias tab: tab
            property bool tabVisible: true
            Loader { id: modalRamCleaner; objectName: "modalRamCleaner"; active: false; sourceComponent: Item {} }
            Loader { id: addAppDrawer; objectName: "addAppDrawer"; active: false; sourceComponent: Item {} }
            RamCleanerTab {
                id: tab
                width: parent.width
                visible: parent.tabVisible
                onErrorModalRequested: modalRamCleaner.active = true
                onAddAppDrawerRequested: addAppDrawer.active = true
            }
        }
    }
    Component {
        id: cardComponent
        RamStatusCard { width: 900; height: 188 }
    }

    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        RamOptimizer.fakeReset()
        RamOptimizer.fakeSet("routineCycle", 12)
        TrackManager.fakeReset()
        AppController.fakeReset()
        AppController.fakeSet("applicationLanguage", "en_US")
    }
    function cleanup() {
        wait(30)
        snackbarCloser.closeAll()
    }

    function snackbars() {
        const manager = findChild(snackbarLayer, "snackbarManager")
        const shown = []
        for (let i = 0; i < manager.children.length; ++i)
            if (manager.children[i].entry)
                shown.push(manager.children[i].entry)
        return shown
    }
    function snackbarNames() { return snackbars().map(entry => entry.name) }
    function tracked(event) {
        return TrackManager.fakeCalls.filter(call => call.method === "track" && call.args[0] === event)
            .map(call => plain(call.args[1] || {}))
    }
    function makeHolder(props) {
        const holder = createTemporaryObject(tabComponent, testCase, props || {})
        verify(holder !== null)
        waitForRendering(holder)
        return holder
    }
    // Lists from the native side as plain arrays, so they compare as the literals do.
    function plain(value) {
        if (value !== null && typeof value === "object" && typeof value.length === "number")
            return Array.prototype.slice.call(value).map(plain)
        if (value !== null && typeof value === "object") {
            const copy = {}
            for (const key in value)
                copy[key] = plain(value[key])
            return copy
        }
        return value
    }
    // The layer shows a snackbar a moment after it is asked for.
    function expectSnackbars(names) {
        if (names.length === 0)
            wait(30)
        tryVerify(() => JSON.stringify(snackbarNames()) === JSON.stringify(names), stepBound,
                  JSON.stringify(snackbarNames()))
    }
    function part(item, name) {
        const found = findChild(item, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function test_memoryFigures_data() {
        return [
            { tag: "halves go up", used: 8448, total: 16247, usedText: "8.3 GB", freeText: "7.6 GB", totalText: "15.9 GB total", share: 8448 / 16247 },
            { tag: "parts add up to the total", used: 1024, total: 15872, usedText: "1.0 GB", freeText: "14.5 GB", totalText: "15.5 GB total", share: 1024 / 15872 },
            { tag: "no figures yet", used: 0, total: 0, usedText: "0.0 GB", freeText: "0.0 GB", totalText: "0.0 GB total", share: 0 },
        ]
    }
    function test_memoryFigures(data) {
        AppController.fakeSet("applicationLanguage", "pt_BR")
        RamOptimizer.fakeSet("ramUsed", data.used)
        RamOptimizer.fakeSet("ramTotal", data.total)
        const card = createTemporaryObject(cardComponent, testCase)
        compare(part(card, "usedFigure").text, data.usedText)
        compare(part(card, "freeFigure").text, data.freeText)
        compare(part(card, "totalFigure").text, data.totalText)
        const track = part(card, "memoryTrack")
        tryVerify(() => Math.abs(part(card, "progressBar").width - track.width * data.share) < 0.5, stepBound)
    }

    function test_cleanAndCancel() {
        const card = createTemporaryObject(cardComponent, testCase)
        waitForRendering(card)
        verify(!part(card, "cancelButton").visible)
        mouseClick(part(card, "cleanButton"))
        compare(RamOptimizer.fakeCallCount("optimizeRam"), 1)
        compare(tracked(TrackReasons.PC_BOOST_RAM_CLEANER_CLEANING_USED).length, 1)
        RamOptimizer.fakeSet("optimizationRunning", true)
        verify(!part(card, "cleanButton").enabled)
        compare(String(part(card, "cleanButtonBackground").color), "#242933")
        verify(part(card, "cleaningHighlight").visible)
        // A second start while cleaning does nothing and sends nothing.
        card.startOptimization()
        compare(RamOptimizer.fakeCallCount("optimizeRam"), 1)
        compare(tracked(TrackReasons.PC_BOOST_RAM_CLEANER_CLEANING_USED).length, 1)
        mouseClick(part(card, "cancelButton"))
        compare(RamOptimizer.fakeCallCount("abortOptimization"), 1)
        RamOptimizer.fakeSet("optimizationRunning", false)
        card.abortOptimization()
        compare(RamOptimizer.fakeCallCount("abortOptimization"), 1, "no cancel while idle")
        // The event goes even when the service refuses to start.
        RamOptimizer.fakeAnswer("optimizeRam", false)
        card.startOptimization()
        compare(tracked(TrackReasons.PC_BOOST_RAM_CLEANER_CLEANING_USED).length, 2)
    }

    function test_lastCleanupAndBadge() {
        RamOptimizer.fakeSet("lastRunTstamp", 1700000000)
        const holder = makeHolder()
        const card = part(holder.tab, "ramStatusCard")
        const text = part(card, "lastCleanupText")
        verify(text.visible)
        compare(text.text, "Last cleanup on " + Scripts.formatTimestampWithLocale(1700000000, "en_US"))
        verify(part(card, "lastCleanupDivider").visible)
        verify(!part(card, "needsCleaningBadge").visible)
        RamOptimizer.fakeSet("ramOptimizationNeeded", true)
        verify(part(card, "needsCleaningBadge").visible)
        RamOptimizer.fakeSet("lastRunTstamp", 0)
        verify(!text.visible)
        verify(!part(card, "lastCleanupDivider").visible)
    }

    // The popup opens over the dimmed window while a cleanup runs and the tab is shown.
    function test_cleanupPopup() {
        const holder = makeHolder()
        const popup = part(holder.tab, "ramCleanerPopup")
        verify(!popup.effectivePopupVisible)
        RamOptimizer.fakeSet("optimizationRunning", true)
        verify(popup.effectivePopupVisible)
        verify(ShellWindow.overlay)
        tryVerify(() => popup.opened)
        RamOptimizer.fakeSet("optimizationRunning", false)
        verify(!popup.effectivePopupVisible)
        verify(!ShellWindow.overlay)

        // Cancelling from the popup's card closes it at once, then stops the cleanup.
        RamOptimizer.fakeSet("optimizationRunning", true)
        tryVerify(() => popup.opened)
        const popupCard = findChild(popup.background, "cancelButton")
        verify(popupCard !== null)
        popup.background.abortOptimization()
        verify(!popup.effectivePopupVisible)
        verify(!ShellWindow.overlay)
        compare(RamOptimizer.fakeCallCount("abortOptimization"), 1)
        ShellWindow.overlay = true
        RamOptimizer.fakeSet("optimizationRunning", false)
        verify(ShellWindow.overlay, "a notification with the popup's own state writes nothing")
    }

    function test_popupWaitsForTheTab() {
        const holder = makeHolder({ tabVisible: false })
        const popup = part(holder.tab, "ramCleanerPopup")
        RamOptimizer.fakeSet("optimizationRunning", true)
        verify(!popup.effectivePopupVisible)
        verify(!ShellWindow.overlay)
        holder.tabVisible = true
        verify(popup.effectivePopupVisible)
        verify(ShellWindow.overlay)
        RamOptimizer.fakeSet("optimizationRunning", false)
    }

    // A tab hidden or destroyed during a cleanup never leaves the window dimmed and blocked.
    function test_hidingDuringACleanupGivesTheWindowBack_data() {
        return [
            { tag: "hidden, ends hidden", destroy: false, endWhileHidden: true },
            { tag: "hidden, shown again while it runs", destroy: false, endWhileHidden: false },
            { tag: "destroyed", destroy: true },
        ]
    }
    function test_hidingDuringACleanupGivesTheWindowBack(data) {
        const holder = makeHolder()
        const popup = part(holder.tab, "ramCleanerPopup")
        RamOptimizer.fakeSet("optimizationRunning", true)
        verify(ShellWindow.overlay)
        if (data.destroy) {
            holder.destroy()
            tryVerify(() => !ShellWindow.overlay)
            RamOptimizer.fakeSet("optimizationRunning", false)
            return
        }
        holder.tabVisible = false
        verify(!popup.effectivePopupVisible)
        verify(!ShellWindow.overlay)
        if (data.endWhileHidden) {
            RamOptimizer.fakeSet("optimizationRunning", false)
            holder.tabVisible = true
            verify(!popup.effectivePopupVisible)
            verify(!ShellWindow.overlay)
        } else {
            holder.tabVisible = true
            verify(popup.effectivePopupVisible, "the same run shows its popup again")
            verify(ShellWindow.overlay)
            RamOptimizer.fakeSet("optimizationRunning", false)
            verify(!ShellWindow.overlay)
        }
    }

    function test_routineFromStore_data() {
        return [
            { tag: "not set", type: 0, cycle: 12, on: false, two: false, index: 2 },
            { tag: "session", type: 1, cycle: 1, on: true, two: false, index: 0 },
            { tag: "detection, 2 hours", type: 2, cycle: 2, on: true, two: true, index: 1 },
            { tag: "detection, 13 hours", type: 2, cycle: 13, on: true, two: true, index: 3 },
            { tag: "zero hours", type: 1, cycle: 0, on: true, two: false, index: 0 },
        ]
    }
    function test_routineFromStore(data) {
        RamOptimizer.fakeSet("routineType", data.type)
        RamOptimizer.fakeSet("routineCycle", data.cycle)
        const holder = makeHolder()
        compare(part(holder.tab, "routineEnablerSwitch").checked, data.on)
        compare(part(holder.tab, "radioOptionTwo").checked, data.two)
        compare(part(holder.tab, "radioOptionOne").checked, !data.two)
        compare(part(holder.tab, "routineCycleCombo").currentIndex, data.index)
        compare(part(holder.tab, "inlineInfoMessage").visible, data.type !== 0)
        compare(part(holder.tab, "enableCleanupColumn").opacity < 1, !data.on, "the options look inactive while off")
        // The start-up stores, shows and reports nothing: showing the stored routine is no change.
        compare(RamOptimizer.routineType, data.type)
        compare(RamOptimizer.routineCycle, data.cycle)
        expectSnackbars([])
        compare(tracked(TrackReasons.PC_BOOST_RAM_CLEANER_ROUTINE_ENABLE_CONFIG), [])
    }

    function test_routineWrites() {
        const holder = makeHolder()
        const toggle = part(holder.tab, "routineEnablerSwitch")
        const combo = part(holder.tab, "routineCycleCombo")
        // While off, another interval is stored silently.
        combo.currentIndex = 0
        compare(RamOptimizer.routineCycle, 1)
        compare(RamOptimizer.routineType, RamOptimizer.NotSet)
        expectSnackbars([])
        // A trigger chosen while off is kept only in the controls.
        mouseClick(part(holder.tab, "radioOptionTwo"))
        compare(RamOptimizer.routineType, RamOptimizer.NotSet)
        compare(tracked(TrackReasons.PC_BOOST_RAM_CLEANER_ROUTINE_TRIGGER_SELECT_CONFIG),
                [{ trigger_type: "status changes to \"Needs cleaning\"" }])
        toggle.checked = true
        compare(RamOptimizer.routineType, RamOptimizer.NeedsCleaningDetection)
        expectSnackbars(["ram-routine-on"])
        verify(part(holder.tab, "scrollPageConnection").enabled)
        combo.currentIndex = 3
        compare(RamOptimizer.routineCycle, 24)
        tryVerify(() => snackbarNames().indexOf("ram-routine-updated") >= 0)
        // The option already checked stores nothing and shows nothing more.
        const before = snackbarNames().length
        mouseClick(part(holder.tab, "radioOptionTwo"))
        compare(snackbarNames().length, before)
        toggle.checked = false
        compare(RamOptimizer.routineType, RamOptimizer.NotSet)
        tryVerify(() => snackbarNames().indexOf("ram-routine-off") >= 0)
        verify(!part(holder.tab, "scrollPageConnection").enabled)
        compare(tracked(TrackReasons.PC_BOOST_RAM_CLEANER_ROUTINE_ENABLE_CONFIG).map(p => p.is_enabled),
                ["true", "false"])
    }

    // A routine the store refuses: no "turned on", a warning, and the switch shows it off again.
    function test_aRefusedRoutineIsSaidAndShownAsStored() {
        const holder = makeHolder()
        const toggle = part(holder.tab, "routineEnablerSwitch")
        RamOptimizer.fakeRefuseWrites("routineType")
        toggle.checked = true
        compare(RamOptimizer.routineType, RamOptimizer.NotSet)
        tryVerify(() => snackbarNames().indexOf("ram-routine-error") >= 0)
        verify(snackbarNames().indexOf("ram-routine-on") < 0)
        verify(!toggle.checked, "the switch shows the stored routine")
    }

    function test_growingRoutineAsksToScroll() {
        const holder = makeHolder()
        let asked = []
        holder.tab.needScrollPageTo.connect(item => asked.push(item))
        part(holder.tab, "routineEnablerSwitch").checked = true
        const card = part(holder.tab, "settingsContainer")
        tryVerify(() => asked.length > 0, stepBound)
        verify(asked.every(item => item === card))
    }

    function test_allowList() {
        const holder = makeHolder()
        verify(part(holder.tab, "allowListEmptyState").visible)
        verify(!part(holder.tab, "allowListTable").visible)
        compare(part(holder.tab, "allowListCardContainer").height, 310)
        RamOptimizer.fakeSet("exceptions", [
            { path: "C:\\Games\\a.exe", name: "Alpha", icon: "image://icon/C:\\Games\\a.exe" },
            { path: "C:\\Tools\\b.exe", name: "b.exe", icon: "image://icon/C:\\Tools\\b.exe" }])
        verify(!part(holder.tab, "allowListEmptyState").visible)
        verify(part(holder.tab, "allowListTable").visible)
        tryCompare(part(holder.tab, "allowListCardContainer"), "height", 164 + 40 * 2)
        const names = findChildren(holder.tab, "allowListName").map(text => text.text)
        compare(names, ["Alpha", "b.exe"])
        const deletes = findChildren(holder.tab, "allowListDelete")
        mouseClick(deletes[1])
        compare(plain(RamOptimizer.fakeArgs("removeExceptions")), [["C:\\Tools\\b.exe"]])
        compare(tracked(TrackReasons.PC_BOOST_RAM_CLEANER_ALLOWLIST_APP_REMOVE).length, 1)
        expectSnackbars(["ram-allow-list-updated"])
        compare(snackbars().map(entry => entry.supportText), ["b.exe was removed."])
        // A second removal updates the same snackbar.
        mouseClick(deletes[0])
        tryVerify(() => snackbars().length === 1 && snackbars()[0].supportText === "Alpha was removed.")
        Snackbar.close("ram-allow-list-updated")
        expectSnackbars([])
        // A removal the optimizer refuses shows an error, never the success.
        RamOptimizer.fakeAnswer("removeExceptions", false)
        mouseClick(deletes[1])
        expectSnackbars(["ram-allow-list-error"])
        compare(snackbars().map(entry => entry.supportText), ["b.exe could not be removed."])
        // The add button and the empty state's link both open the drawer.
        mouseClick(part(holder.tab, "addAppButton"))
        verify(part(holder, "addAppDrawer").active)
    }

    // A path too long for its column is cut at its end: it starts where the short ones do, under
    // the column's title, and the name column beside it keeps its width.
    function test_allowListPathsStartUnderTheirTitle() {
        const holder = makeHolder()
        RamOptimizer.fakeSet("exceptions", [
            { path: "C:\\Games\\" + "long-folder\\".repeat(30) + "a.exe", name: "a.exe", icon: "" },
            { path: "C:\\b.exe", name: "b.exe", icon: "" }])
        const paths = findChildren(holder.tab, "allowListPath")
        compare(paths.length, 2)
        tryVerify(() => paths[0].truncated)
        const title = findChildren(holder.tab, "allowListPathTitle")[0]
        const left = item => item.mapToItem(holder.tab, 0, 0).x
        compare(left(paths[0]), left(title))
        compare(left(paths[1]), left(title))
    }

    function findChildren(item, name) {
        const found = []
        function walk(node) {
            for (let i = 0; i < node.children.length; ++i) {
                const child = node.children[i]
                if (child.objectName === name)
                    found.push(child)
                walk(child)
            }
        }
        walk(item)
        return found
    }

    function test_blockedState() {
        RamOptimizer.fakeAnswer("isAvailable", false)
        const holder = makeHolder()
        compare(tracked(TrackReasons.PC_BOOST_RAM_CLEANER_MODAL_ERROR_VIEWED).length, 1)
        verify(part(holder.tab, "ramCleanerEmptyState").visible)
        verify(!part(holder.tab, "availableStateColumn").visible)
        compare(holder.tab.implicitHeight, 492 + 52)
        part(holder.tab, "ramCleanerBlockedState").linkActivatedAction()
        compare(tracked(TrackReasons.PC_BOOST_RAM_CLEANER_ERROR_CLICKED).length, 1)
        verify(part(holder, "modalRamCleaner").active)
    }

    function test_inlineMessage() {
        const note = createTemporaryObject(inlineComponent, testCase)
        compare(note.implicitHeight, 50)
        compare(note.colorScheme(InlineMessage.Type.Info).textColor, Qt.color("#4083FF"))
        note.text = "a long note that wraps onto several lines of the narrow note for sure, and more"
        note.height = 56
        verify(findChild(note, "inlineMessageText").lineCount >= 1)
        tryVerify(() => findChild(note, "inlineMessageText").maximumLineCount === 1)
    }
    Component {
        id: inlineComponent
        InlineMessage { width: 200; text: "one" }
    }
}
