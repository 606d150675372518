import QtQuick
import QtTest
import brevano
import Brevano.LayeringSystem
import "../stubs"

// The add-app drawer over the fakes: the monitor it runs, the path helpers in both path forms,
// which selection "Add to allow list" takes and what it sends, the file list fed by the dialog's
// and the drop's URLs, the search that filters the processes, and what closing leaves behind.
TestCase {
    id: testCase
    name: "AddAppDrawer"
    when: windowShown
    visible: true
    width: 1300
    height: 900

    MainStub { id: mainStub }
    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
        z: 10
    }

    Component {
        id: drawerComponent
        Item {
            width: testCase.width
            height: testCase.height
            property alias drawer: drawer
            AddAppDrawer { id: drawer }
        }
    }

    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    function init() {
        mainStub.reset()
        mainStub.height = 800
        RamOptimizer.fakeReset()
        ProcessPicker.fakeReset()
        TrackManager.fakeReset()
    }
    function cleanup() {
        wait(30)
        snackbarCloser.closeAll()
    }
    function snackbarNames() { return snackbars().map(entry => entry.name) }
    function snackbars() {
        const manager = findChild(snackbarLayer, "snackbarManager")
        const shown = []
        for (let i = 0; i < manager.children.length; ++i)
            if (manager.children[i].entry)
                shown.push(manager.children[i].entry)
        return shown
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
    function openDrawer(windowsPaths) {
        const holder = createTemporaryObject(drawerComponent, testCase)
        verify(holder !== null)
        holder.drawer.windowsPaths = windowsPaths === undefined ? true : windowsPaths
        holder.drawer.open()
        tryVerify(() => holder.drawer.opened)
        return holder.drawer
    }

    Component {
        id: processRowComponent
        AddAppProcessRow { width: 400 }
    }

    // A process row names the program; one without a name of its own is named by its file, once.
    function test_processRowNamesTheProgram_data() {
        return [
            { tag: "named", name: "Steam", process: "steam.exe", shown: "Steam", file: true },
            { tag: "unnamed", name: "", process: "bash", shown: "bash", file: false },
        ]
    }

    function test_processRowNamesTheProgram(data) {
        const row = createTemporaryObject(processRowComponent, testCase, {
            index: 0, model: { name: data.name, process: data.process, checkState: 0, decoration: "" } })
        verify(row !== null)
        compare(part(row, "processNameText").text, data.shown)
        compare(part(row, "processFileText").visible, data.file)
        if (data.file)
            compare(part(row, "processFileText").text, "(" + data.process + ")")
    }

    function test_monitorIgnoresTheAllowList() {
        RamOptimizer.fakeSet("exceptions", [{ path: "C:\\a.exe", name: "a", icon: "" },
                                            { path: "C:\\b.exe", name: "b", icon: "" }])
        const holder = createTemporaryObject(drawerComponent, testCase)
        compare(plain(ProcessPicker.fakeArgs("startMonitor")), [["C:\\a.exe", "C:\\b.exe"]])
        holder.destroy()
        tryVerify(() => ProcessPicker.fakeCallCount("stopMonitor") === 1)
    }

    function test_pathHelpers_data() {
        return [
            { tag: "slashes", path: "C:/Games/a.exe", windows: "C:\\Games\\a.exe", base: "a.exe" },
            { tag: "mixed", path: "C:\\Games/a.exe", windows: "C:\\Games\\a.exe", base: "a.exe" },
            { tag: "bare", path: "a.exe", windows: "a.exe", base: "a.exe" },
            { tag: "trailing separator", path: "C:\\Games\\", windows: "C:\\Games\\", base: "" },
        ]
    }
    function test_pathHelpers(data) {
        const drawer = createTemporaryObject(drawerComponent, testCase).drawer
        compare(drawer.toBackslash(data.path), data.windows)
        compare(drawer.baseName(data.path), data.base)
    }

    function test_urlToPath_data() {
        return [
            { tag: "windows", windows: true, url: "file:///C:/Games/Tool/run.exe", path: "C:\\Games\\Tool\\run.exe" },
            { tag: "local", windows: false, url: "file:///home/me/Run.EXE", path: "/home/me/Run.EXE" },
            { tag: "escapes decoded", windows: true, url: "file:///C:/My%20Games/R%C3%BCn.exe", path: "C:\\My Games\\R\u00fcn.exe" },
            { tag: "remote file", windows: true, url: "file://server/share/a.exe", path: "" },
            { tag: "no executable", windows: false, url: "file:///home/me/notes.txt", path: "" },
        ]
    }
    function test_urlToPath(data) {
        const drawer = createTemporaryObject(drawerComponent, testCase).drawer
        drawer.windowsPaths = data.windows
        compare(drawer.urlToPath(data.url), data.path)
    }

    function test_opensOnRunningProcesses() {
        const drawer = openDrawer()
        verify(drawer.isRunningProcessTab)
        compare(part(drawer, "sourceStack").currentIndex, 0)
        verify(!part(drawer, "addToAllowListButton").enabled)
        ProcessPicker.fakeSet("numSelected", 2)
        verify(part(drawer, "addToAllowListButton").enabled)
        mouseClick(part(drawer, "browseFileSourceButton"))
        verify(!drawer.isRunningProcessTab)
        verify(!part(drawer, "addToAllowListButton").enabled, "only the source shown counts")
        mouseClick(part(drawer, "runningProcessButton"))
        verify(part(drawer, "addToAllowListButton").enabled)
    }

    function test_addRunningProcesses() {
        const drawer = openDrawer()
        ProcessPicker.fakeSet("numSelected", 1)
        ProcessPicker.fakeAnswer("getSelectedProcesses", ["C:/Games/a.exe"])
        drawer.addFilePath("C:\\Other\\b.exe")
        mouseClick(part(drawer, "addToAllowListButton"))
        compare(plain(RamOptimizer.fakeArgs("addExceptions")), [["C:\\Games\\a.exe"]])
        compare(plain(TrackManager.fakeArgs("track")),
                [TrackReasons.PC_BOOST_RAM_CLEANER_ALLOWLIST_APP_ADD, { app_source: "running_process" }])
        expectSnackbars(["perf-allow-list-updated"])
        compare(snackbars().map(entry => [entry.name, entry.title, entry.supportText]),
                [["perf-allow-list-updated", "Allow list updated!", "1 App added in allow list."]])
        tryVerify(() => !drawer.visible)
        verify(!ShellWindow.overlay)
        compare(plain(drawer.selectedFilePaths), [])
        compare(drawer.selectedFilesModel.count, 0)
    }

    function test_addFiles() {
        const drawer = openDrawer()
        drawer.isRunningProcessTab = false
        ProcessPicker.fakeAnswer("getSelectedProcesses", ["C:\\ignored.exe"])
        // Both spellings of one file, escaped or not, are one decoded entry; the rest is no file.
        drawer.addFiles(["file:///C:/Tools/My%20Run.exe"])
        drawer.addDroppedUrls(["file:///c:/tools/my%20run.exe", "file:///C:/Tools/notes.txt",
                               "file:///D:/Games/b.exe", "file://server/share/c.exe"])
        drawer.addFilePath("C:\\Tools\\My Run.exe")
        compare(plain(drawer.selectedFilePaths), ["C:\\Tools\\My Run.exe", "D:\\Games\\b.exe"])
        verify(part(drawer, "selectedFilesList").visible)
        drawer.addToAllowList()
        compare(plain(RamOptimizer.fakeArgs("addExceptions")), [["C:\\Tools\\My Run.exe", "D:\\Games\\b.exe"]])
        compare(plain(TrackManager.fakeArgs("track"))[1], { app_source: "browser_file" })
        expectSnackbars(["perf-allow-list-updated"])
        compare(snackbars()[0].supportText, "2 Apps added in allow list.")
    }

    // The outcome decides the snackbar: a refused addition shows an error, never the success, a
    // list that held every pick already says so, and the count is of the programs the list took,
    // not of those picked. The add is reported once the list holds the picks, never on a refusal.
    function test_theOutcomeDecidesTheSnackbar_data() {
        return [
            { tag: "refused", answer: -1, snackbar: "perf-allow-list-error",
              text: "No app could be added to the allow list.", reported: false },
            { tag: "all already listed", answer: 0, snackbar: "perf-allow-list-unchanged",
              text: "The allow list already holds every app you picked.", reported: true },
            { tag: "one of two was new", answer: 1, snackbar: "perf-allow-list-updated",
              text: "1 App added in allow list.", reported: true }
        ]
    }
    function test_theOutcomeDecidesTheSnackbar(data) {
        const drawer = openDrawer()
        drawer.isRunningProcessTab = false
        drawer.addFilePath("C:\\a.exe")
        drawer.addFilePath("C:\\b.exe")
        RamOptimizer.fakeAnswer("addExceptions", data.answer)
        drawer.addToAllowList()
        compare(RamOptimizer.fakeCallCount("addExceptions"), 1)
        const reports = TrackManager.fakeCalls.filter(call => call.method === "track"
            && call.args[0] === TrackReasons.PC_BOOST_RAM_CLEANER_ALLOWLIST_APP_ADD)
        compare(reports.length, data.reported ? 1 : 0)
        expectSnackbars([data.snackbar])
        if (data.text)
            compare(snackbars()[0].supportText, data.text)
        tryVerify(() => !drawer.opened)
    }

    function test_removeFile() {
        const drawer = openDrawer()
        drawer.isRunningProcessTab = false
        drawer.addFilePath("C:\\a.exe")
        waitForRendering(drawer.contentItem)
        verify(part(drawer, "addToAllowListButton").enabled)
        const remove = part(drawer.contentItem, "removeFileButton")
        mouseClick(remove)
        compare(plain(drawer.selectedFilePaths), [])
        verify(!part(drawer, "selectedFilesList").visible)
        verify(!part(drawer, "addToAllowListButton").enabled)
    }

    // The chosen files show as whole rows inside the page, every one while the drawer has room
    // for them (the zone above gives way to one line), as many as its height holds beyond that,
    // scrolling for the rest: never a row cut across, which read as one more, empty row. The zone
    // keeps its words and button inside it either way.
    function test_theFileListShowsWholeRows_data() {
        return [
            { tag: "compact window, one file", windowHeight: 607, files: 1, rows: 1 },
            { tag: "compact window, two files", windowHeight: 607, files: 2, rows: 2 },
            { tag: "compact window, four files", windowHeight: 607, files: 4 },
            { tag: "tall window, two files", windowHeight: 900, files: 2, rows: 2 },
            { tag: "tall window, six files", windowHeight: 900, files: 6 },
        ]
    }
    function test_theFileListShowsWholeRows(data) {
        mainStub.height = data.windowHeight
        const drawer = openDrawer()
        drawer.isRunningProcessTab = false
        for (let i = 0; i < data.files; ++i)
            drawer.addFilePath("C:\\Games\\tool" + i + ".exe")
        const page = part(drawer, "browseFilePage")
        const list = part(drawer, "selectedFilesList")
        const rows = findChild(list, "selectedFileRow")
        waitForRendering(drawer.contentItem)
        const pitch = rows.height + 8
        tryVerify(() => list.height > 0)
        const shown = (list.height + 8) / pitch
        verify(Math.abs(shown - Math.round(shown)) < 0.01, "the list is " + list.height + " high, rows " + pitch + " apart")
        if (data.rows !== undefined)
            compare(Math.round(shown), data.rows)
        verify(shown >= 1 && Math.round(shown) <= data.files)
        verify(list.y + list.height <= page.height, "the list runs past the page")
        // No whole row's room is left unused while rows are out of sight.
        if (Math.round(shown) < data.files)
            verify(list.y + list.height + pitch > page.height, "a further row would fit")
        compare(list.interactive, Math.round(shown) < data.files)
        const zone = part(drawer, "dropZone")
        const content = part(zone, "dropZoneContent")
        const button = part(zone, "browseButton")
        verify(content.y >= 0 && content.y + content.height <= zone.height, "the zone's content runs past it")
        verify(button.mapToItem(zone, 0, 0).x >= 0 && button.mapToItem(zone, button.width, 0).x <= zone.width)
    }

    function test_emptyAddOnlyCloses() {
        const drawer = openDrawer()
        drawer.addToAllowList()
        compare(RamOptimizer.fakeCallCount("addExceptions"), 0)
        compare(TrackManager.fakeCallCount("track"), 0)
        expectSnackbars([])
        tryVerify(() => !drawer.opened)
    }

    function test_searchFiltersAndClosingClears() {
        const drawer = openDrawer()
        const search = part(drawer, "searchField")
        search.text = "Steam"
        compare(ProcessPicker.filter, "Steam")
        ShellWindow.overlay = true
        mouseClick(part(drawer, "drawerCancelButton"))
        tryVerify(() => !drawer.visible)
        compare(search.text, "")
        compare(ProcessPicker.filter, "")
        verify(!ShellWindow.overlay)
        compare(RamOptimizer.fakeCallCount("addExceptions"), 0)
    }

    function test_droppedUrls() {
        const drawer = createTemporaryObject(drawerComponent, testCase).drawer
        drawer.windowsPaths = true
        drawer.addDroppedUrls(["file:///C:/A/one.exe", "file:///C:/A/notes.txt", "file:///C:/A/Two.Exe",
                               "file:///C:/A/one.exe"])
        compare(plain(drawer.selectedFilePaths), ["C:\\A\\one.exe", "C:\\A\\Two.Exe"])
    }

    function test_executableUrls() {
        const drawer = createTemporaryObject(drawerComponent, testCase).drawer
        verify(drawer.isExecutableUrl("file:///C:/a.EXE"))
        verify(!drawer.isExecutableUrl("file:///C:/a.txt"))
        verify(!drawer.isExecutableUrl("file:///C:/a.exe.txt"))
    }
}
