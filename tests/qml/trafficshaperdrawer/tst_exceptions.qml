import QtQuick
import QtTest
import brevano
import Brevano.LayeringSystem
import "../stubs"

// The exceptions panel over the traffic-shaper fake: the empty state and the table following the
// controller's list, adding through the file dialog, removing one row, clearing after confirmation,
// the column widths and the file-name helper, and the refusals said in a snackbar.
TestCase {
    id: testCase
    name: "Exceptions"
    when: windowShown
    visible: true
    width: 1100
    height: 800

    MainStub { id: mainStub }
    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
        z: 10
    }
    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    Component {
        id: pageComponent
        Item {
            width: testCase.width
            height: testCase.height
            property alias page: page
            TrafficShaperExceptionsPage { id: page }
        }
    }
    Component {
        id: panelComponent
        // 653 for the list column: the panel's margins 24 and the list's 20 on each side.
        Exceptions { width: 653 + 40 + 48 }
    }

    readonly property var records: [
        { name: "game.exe", type: "Application", path: "file:///C:/Games/game.exe", dummy: "" },
        { name: "launcher.exe", type: "Application", path: "file:///C:/Games/launcher.exe", dummy: "" },
        { name: "a-name-far-too-long-for-its-column-of-two-hundred-pixels.exe", type: "Application",
          path: "file:///C:/x.exe", dummy: "" },
    ]

    property var panel: null

    function init() {
        tryCompare(findChild(snackbarLayer, "snackbarManager"), "registered", true)
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        TrafficShaperController.fakeReset()
        TrafficShaperController.fakeSet("exceptions", [])
        TrackManager.fakeReset()
    }

    function cleanup() {
        snackbarCloser.closeAll()
    }

    // The open snackbars as "name: title / text", oldest first.
    function snackbars() {
        const manager = findChild(snackbarLayer, "snackbarManager")
        const shown = []
        for (let i = 0; i < manager.children.length; ++i) {
            const style = manager.children[i]
            if (style.objectName === "snackbarStyle" && !style.closing && style.entry)
                shown.push(style.entry.name + ": " + style.entry.title + " / " + style.entry.supportText)
        }
        return shown
    }

    function open() {
        panel = createTemporaryObject(panelComponent, testCase)
        verify(panel !== null)
        return panel
    }

    function part(name) {
        let found = null
        tryVerify(() => (found = findChild(panel, name)) !== null, stepBound, "no element " + name)
        return found
    }

    function tracked() {
        return TrackManager.fakeCalls.filter(call => call.method === "track").map(call => Number(call.args[0]))
    }

    function choose(url) {
        const dialog = part("fileDialog")
        dialog.selectedFile = url
        dialog.accepted()
    }

    function test_addingShowsTheListAndRemovingTheLastShowsTheEmptyState() {
        open()
        verify(part("exceptionsEmptyState").visible)
        verify(!part("exceptionsListColumn").visible)
        compare(findChild(part("exceptionsEmptyState"), "emptyStateBadge").visible, true)

        // A file that is no executable adds nothing and reports nothing.
        choose(Qt.resolvedUrl("tst_exceptions.qml").toString())
        compare(TrafficShaperController.fakeCallCount("addException"), 0)
        compare(tracked(), [])
        // The dialog takes only a file that exists; its URL arrives escaped and is added decoded.
        const folder = Qt.resolvedUrl("files/").toString()
        const chosen = folder + "game%20one.exe"
        const local = decodeURIComponent(folder.slice("file://".length)) + "game one.exe"
        choose(chosen)
        compare(tracked(), [TrackReasons.TRAFFIC_SHAPER_EXE_FILE_ADD])
        compare(TrafficShaperController.fakeCallCount("addException"), 1)
        const record = TrafficShaperController.fakeArgs("addException")[0]
        compare(record.name, "game one.exe")
        compare(record.type, "Application")
        compare(record.path, local)
        verify(!part("exceptionsEmptyState").visible)
        verify(part("exceptionsListColumn").visible)
        verify(part("exceptionsHeaderView").visible)
        compare(part("exceptionCell_0_0").contentItem.text, "game one.exe")
        compare(part("exceptionCell_0_2").contentItem.text, local)

        mouseClick(part("removeException0"))
        compare(TrafficShaperController.fakeArgs("removeExceptionAt"), [0])
        verify(part("exceptionsEmptyState").visible)
        verify(!part("exceptionsListColumn").visible)
    }

    function test_theTrashOfARowRemovesThatRow() {
        TrafficShaperController.fakeSet("exceptions", records)
        open()
        mouseClick(part("removeException1"))
        compare(TrafficShaperController.fakeCallCount("removeExceptionAt"), 1)
        compare(TrafficShaperController.fakeArgs("removeExceptionAt"), [1])
        compare(TrafficShaperController.exceptions.map(r => r.name), ["game.exe", records[2].name])
    }

    function test_clearing_data() {
        return [
            { tag: "confirm three", rows: 3, confirm: true, removed: 3 },
            { tag: "cancel", rows: 3, confirm: false, removed: 0 },
        ]
    }

    function test_clearing(data) {
        TrafficShaperController.fakeSet("exceptions", records.slice(0, data.rows))
        open()
        mouseClick(part("buttonClearConfigs"))
        const dialog = part("clearDialog")
        tryVerify(() => dialog.opened)
        verify(ShellWindow.overlay)
        compare(dialog.headerText, "Clear Exceptions")
        compare(dialog.bodyText, "Are you sure you want to clear all exceptions?")
        if (data.confirm)
            dialog.rightButtonClicked()
        else
            dialog.leftButtonClicked()
        // One call clears them all; no removal row by row.
        compare(TrafficShaperController.fakeCallCount("clearExceptions"), data.confirm ? 1 : 0)
        compare(TrafficShaperController.fakeCalls.filter(call => call.method.startsWith("removeException")).length, 0)
        compare(TrafficShaperController.exceptions.length, data.rows - data.removed)
        tryVerify(() => !dialog.opened)
        verify(!ShellWindow.overlay)
    }

    // A change the controller refuses leaves the list as stored and says so; one it takes says
    // nothing beyond the list itself.
    function test_aRefusedChangeIsSaid_data() {
        const wrong = "Something went wrong!"
        return [
            { tag: "add", method: "addException", snackbar: "traffic-exception-add-error: " + wrong
                  + " / The program could not be added to the exceptions. It may be listed already." },
            { tag: "remove", method: "removeExceptionAt", snackbar: "traffic-exception-remove-error: " + wrong
                  + " / The exception could not be removed. Try again or contact support." },
            { tag: "clear", method: "clearExceptions", snackbar: "traffic-exceptions-clear-error: " + wrong
                  + " / The exceptions could not be cleared. Try again or contact support." },
        ]
    }

    function test_aRefusedChangeIsSaid(data) {
        TrafficShaperController.fakeSet("exceptions", records.slice(0, 2))
        open()
        const act = () => {
            if (data.method === "addException") {
                choose(Qt.resolvedUrl("files/").toString() + "game%20one.exe")
            } else if (data.method === "removeExceptionAt") {
                mouseClick(part("removeException1"))
            } else {
                mouseClick(part("buttonClearConfigs"))
                tryVerify(() => part("clearDialog").opened)
                part("clearDialog").rightButtonClicked()
            }
        }
        TrafficShaperController.fakeAnswer(data.method, false)
        act()
        compare(TrafficShaperController.fakeCallCount(data.method), 1)
        tryVerify(() => snackbars().length === 1, stepBound, JSON.stringify(snackbars()))
        compare(snackbars(), [data.snackbar])
        compare(TrafficShaperController.exceptions.map(r => r.name), ["game.exe", "launcher.exe"])
        compare(part("exceptionCell_1_0").contentItem.text, "launcher.exe")

        snackbarCloser.closeAll()
        TrafficShaperController.fakeReset()
        TrafficShaperController.fakeSet("exceptions", records.slice(0, 2))
        act()
        compare(TrafficShaperController.fakeCallCount(data.method), 1)
        wait(30)
        compare(snackbars(), [])
        verify(TrafficShaperController.exceptions.length !== 2)
    }

    function test_endedWithTheDialogOpenTheWindowIsNotLeftDimmed() {
        TrafficShaperController.fakeSet("exceptions", records)
        open()
        mouseClick(part("buttonClearConfigs"))
        tryVerify(() => part("clearDialog").opened)
        verify(ShellWindow.overlay)
        panel.destroy()
        tryVerify(() => !ShellWindow.overlay)
        compare(TrafficShaperController.fakeCallCount("clearExceptions"), 0)
    }

    function test_escapeClosesTheDialogAndRemovesNothing() {
        TrafficShaperController.fakeSet("exceptions", records)
        open()
        mouseClick(part("buttonClearConfigs"))
        tryVerify(() => part("clearDialog").opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !part("clearDialog").opened)
        compare(TrafficShaperController.fakeCallCount("clearExceptions"), 0)
        verify(!ShellWindow.overlay)
    }

    // The path takes half the row, the name and the type share the rest; a cut value shows its
    // whole text when hovered, a whole one shows no tooltip.
    function test_columnWidthsAndElision() {
        const longPath = "C:\\Users\\Player\\AppData\\Local\\Discord\\app-1.0.9\\modules\\discord_voice\\Discord.exe"
        TrafficShaperController.fakeSet("exceptions", records.concat([
            { name: "Discord.exe", type: "Application", path: longPath, dummy: "" }]))
        open()
        const table = part("exceptionsTableView")
        compare(part("exceptionsListColumn").width, 653)
        compare(table.columnWidthProvider(3), 48)
        compare([0, 1, 2].map(column => table.columnWidthProvider(column)), [180, 120, 300])
        compare(part("exceptionCell_2_0").width, 180)
        verify(part("exceptionCell_2_0").contentItem.truncated)
        compare(findChild(part("exceptionsHeaderView"), "headerText").color, Qt.color("#555C68"))

        const cutPath = part("exceptionCell_3_2")
        verify(cutPath.contentItem.truncated)
        const tip = findChild(cutPath, "exceptionCellToolTip")
        verify(!tip.visible)
        mouseMove(cutPath.contentItem, 20, cutPath.contentItem.height / 2)
        tryVerify(() => tip.visible)
        compare(tip.title, longPath)
        const wholePath = part("exceptionCell_0_2")
        verify(!wholePath.contentItem.truncated)
        mouseMove(wholePath.contentItem, 5, wholePath.contentItem.height / 2)
        tryVerify(() => !tip.visible)
        verify(!findChild(wholePath, "exceptionCellToolTip").visible)
    }

    // With nothing listed there is nothing to clear: the button is off and asks nothing.
    function test_clearIsOffWithoutExceptions() {
        TrafficShaperController.fakeSet("exceptions", [])
        open()
        const clear = part("buttonClearConfigs")
        verify(!clear.enabled)
        mouseClick(clear)
        verify(!part("clearDialog").opened)
        TrafficShaperController.fakeSet("exceptions", records.slice(0, 1))
        tryVerify(() => clear.enabled)
    }

    function test_pathsShowAsPaths_data() {
        return [
            { tag: "a drive", path: "file:///C:/Games/Game/game.exe", shown: "C:\\Games\\Game\\game.exe" },
            { tag: "encoded", path: "file:///C:/Program%20Files/Steam/steam.exe", shown: "C:\\Program Files\\Steam\\steam.exe" },
            { tag: "a unix path", path: "file:///home/player/game", shown: "/home/player/game" },
            { tag: "a plain path", path: "C:\\Games\\game.exe", shown: "C:\\Games\\game.exe" },
            { tag: "a drive with slashes", path: "D:/Games/game.exe", shown: "D:\\Games\\game.exe" },
            { tag: "a broken escape", path: "file:///C:/100%/x.exe", shown: "C:\\100%\\x.exe" },
        ]
    }

    function test_pathsShowAsPaths(data) {
        TrafficShaperController.fakeSet("exceptions", [{ name: "x", type: "Application", path: data.path, dummy: "" }])
        open()
        compare(panel.displayPath(data.path), data.shown)
        compare(part("exceptionCell_0_2").contentItem.text, data.shown)
    }

    function test_getFileName_data() {
        return [
            { tag: "url", path: "file:///C:/Games/Game/game.exe", name: "game.exe" },
            { tag: "no slash", path: "game.exe", name: "game.exe" },
            { tag: "trailing slash", path: "C:/Games/", name: "" },
            { tag: "backslashes", path: "C:\\Games\\game.exe", name: "game.exe" },
        ]
    }

    function test_getFileName(data) {
        open()
        compare(panel.getFileName(data.path), data.name)
    }

    function test_theCompactScale() {
        ShellWindow.resizeAspectRatio = 0.75
        open()
        compare(panel.implicitHeight, 292.5)
        compare(part("exceptionsRectangle").height, 187.5)
        const empty = part("exceptionsEmptyState")
        compare(empty.height, 187.5 * 0.6)
        compare(empty.y, 187.5 / 5 * 0.75)
    }

    // On its page the panel has the page's title and the back arrow to the traffic shaper.
    function test_thePageHasItsTitleAndTheWayBack() {
        const holder = createTemporaryObject(pageComponent, testCase)
        verify(holder !== null)
        const page = holder.page
        compare(findChild(page, "titleText").text, "Traffic shaper exceptions")
        verify(findChild(page, "exceptions") !== null)
        const arrow = findChild(page, "backArrow")
        verify(arrow !== null && arrow.visible)
        mouseClick(arrow)
        compare(mainStub.callsTo("goBack").length, 1)
    }

    function test_theEmptyStateLinkOpensTheFileDialog() {
        open()
        const dialog = part("fileDialog")
        part("exceptionsEmptyState").linkActivatedAction()
        tryVerify(() => dialog.visible)
        dialog.reject()
        tryVerify(() => !dialog.visible)
        compare(tracked(), [])
        compare(TrafficShaperController.fakeCallCount("addException"), 0)
    }
}
