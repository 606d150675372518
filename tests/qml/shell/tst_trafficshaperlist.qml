import QtQuick
import QtTest
import Brevano.LayeringSystem
import TrafficShaperModel
import brevano
import "../stubs"

// The traffic-shaper page's card of programs over the controller's fake list: the tabs, search
// and sort orders; the empty states; the rows with their marks, tags, bars, limit sliders and
// remove cross; the priority selector; the "Other apps" divider and the card's height.
TestCase {
    id: testCase
    name: "TrafficShaperList"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    MainStub { id: mainStub }
    PageProbe { id: probe }
    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
    }

    Component {
        id: pageComponent
        Item {
            width: testCase.width
            height: testCase.height
            property alias page: page
            TrafficShaper { id: page }
        }
    }
    Component {
        id: pillComponent
        BVHealthStatus {}
    }

    property var holder: null

    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    function init() {
        tryCompare(findChild(snackbarLayer, "snackbarManager"), "registered", true)
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        TrackManager.fakeReset()
        AppController.fakeReset()
        TrafficShaperController.fakeReset()
        TrafficShaperController.model.fakeReset()
        TrafficShaperController.enabled = true
        TrafficShaperController.fakeSet("limitsSetTimestamp", 1700000000)
        TrafficShaperController.fakeSet("downloadBandwidth", 100000)
        TrafficShaperController.fakeSet("uploadBandwidth", 100000)
        TrafficShaperController.fakeSet("downloadLimit", 50000)
        TrafficShaperController.fakeSet("uploadLimit", 20000)
    }
    function cleanup() {
        snackbarCloser.closeAll()
    }

    function process(values) {
        return Object.assign({ id: "C:/Apps/" + values.name + ".exe", processName: values.name + ".exe" }, values)
    }
    function open(rows) {
        TrafficShaperController.model.fakeSetRows(rows || [])
        holder = createTemporaryObject(pageComponent, testCase)
        verify(holder !== null)
        waitForRendering(holder.page)
        return holder.page
    }
    function part(name, within) {
        const found = probe.find(within || holder.page, name)
        verify(found !== null, name)
        return found
    }
    // An item of an open popup, once the popup's list has laid it out.
    function popupPart(name, popup) {
        tryVerify(() => probe.find(popup.contentItem, name) !== null, stepBound, name)
        return probe.find(popup.contentItem, name)
    }
    function list() {
        return part("processList")
    }
    // The rows the list shows, in order.
    function rows() {
        const found = []
        const view = list()
        for (let i = 0; i < view.count; ++i) {
            const row = view.itemAtIndex(i)
            if (row)
                found.push(row)
        }
        return found
    }
    function rowNamed(name) {
        tryVerify(() => rows().some(r => r.name === name), stepBound, name)
        return rows().find(r => r.name === name)
    }
    function tracked() {
        return TrackManager.fakeCalls.filter(call => call.method === "track")
    }
    function impl() {
        return part("impl")
    }

    function test_tabsSwitchTheViewAndClearTheSearch() {
        open([process({ name: "Steam" })])
        const model = TrafficShaperController.model
        const search = part("textFieldSearchProcess")
        const tabsY = part("btnRunning").mapToItem(part("contentCol"), 0, 0).y
        for (const [button, tab, mode] of [["btnPriorities", 1, TrafficShaperModel.ModeMyPriorities],
                                           ["btnRunning", 0, TrafficShaperModel.ModeRunningProcesses],
                                           ["btnRunning", 0, TrafficShaperModel.ModeRunningProcesses]]) {
            search.text = "st"
            compare(model.search, "st")
            mouseClick(part(button))
            compare(impl().currentTab, tab, button)
            // The tab row stands at one place and height whatever the tab lists.
            tryCompare(part("tabRow"), "height", 60)
            compare(part(button).mapToItem(part("contentCol"), 0, 0).y, tabsY, button)
            compare(model.viewMode, mode, button)
            compare(search.text, "", "the selected tab clears the search too")
            compare(model.search, "")
        }
    }

    function test_prioritiesLabel_data() {
        return [
            { tag: "none", rules: [], text: "My priorities" },
            { tag: "one", rules: [3], text: "My priorities (1 blocked app)" },
            { tag: "three", rules: [3, 3, 3, 1], text: "My priorities (3 blocked apps)" },
        ]
    }
    function test_prioritiesLabel(data) {
        open(data.rules.map((policy, i) => process({ name: "App" + i, policy: policy })))
        compare(part("prioritiesText").text, data.text)
    }

    function test_searchTracksEachFocusAndDropsAFruitlessSearch() {
        open([process({ name: "Steam" }), process({ name: "Chrome" })])
        const search = part("textFieldSearchProcess")
        mouseClick(search)
        verify(search.activeFocus)
        verify(part("closeIconButton").visible, "the cross shows on focus")
        keyClick(Qt.Key_S)
        keyClick(Qt.Key_T)
        compare(TrafficShaperController.model.search, "st")
        tryCompare(list(), "count", 1)
        // Moving elsewhere (the sort popup) keeps a search that found something.
        mouseClick(part("sortButton"))
        verify(!search.activeFocus)
        compare(search.text, "st")
        verify(part("closeIconButton").visible, "text left keeps the cross")
        part("popupFilters").close()
        mouseClick(search)
        keyClick(Qt.Key_X)
        tryCompare(list(), "count", 0)
        mouseClick(part("sortButton"))
        compare(search.text, "")
        compare(TrafficShaperController.model.search, "")
        const focuses = tracked().filter(call => call.args[0] === TrackReasons.TRAFFIC_SHAPER_SEARCH_SUBMIT)
        compare(focuses.length, 2)
        part("popupFilters").close()
    }

    function test_crossClearsAndLeavesTheField() {
        open([process({ name: "Steam" })])
        const search = part("textFieldSearchProcess")
        mouseClick(search)
        keyClick(Qt.Key_S)
        mouseClick(part("closeIconButton"))
        compare(search.text, "")
        verify(!search.focus)
        verify(!part("closeIconButton").visible)
    }

    function test_sortOptionSetsTheOrderAndTracksIt() {
        open([process({ name: "Steam" })])
        mouseClick(part("sortButton"))
        const popup = part("popupFilters")
        tryCompare(popup, "opened", true)
        const option = popupPart("sortOption3", popup)
        compare(part("checkIcon", popupPart("sortOption0", popup)).visible, true)
        mouseClick(option)
        tryCompare(popup, "opened", false)
        const model = TrafficShaperController.model
        compare(model.sortRole, TrafficShaperModel.DownloadSpeed)
        compare(model.sortAscending, false)
        const orders = tracked().filter(call => call.args[0] === TrackReasons.TRAFFIC_SHAPER_ORDER_BY_CLICKED)
        compare(orders.length, 1)
        compare(orders[0].args[1], { sort_by: "Download (High - Low)" })
        mouseClick(part("sortButton"))
        tryCompare(popup, "opened", true)
        verify(part("checkIcon", popupPart("sortOption3", popup)).visible, "the check follows the choice")
        verify(!part("checkIcon", popupPart("sortOption0", popup)).visible)
        verify(popup.height >= 144 || popup.height === part("sortOptionsList").contentHeight)
        popup.close()
    }

    // A press on the button closes the open popup; the click that follows does not reopen it.
    function test_sortButtonClosesTheOpenPopup() {
        open([process({ name: "Steam" })])
        const button = part("sortButton")
        const popup = part("popupFilters")
        mouseClick(button)
        tryCompare(popup, "opened", true)
        mouseClick(button)
        tryCompare(popup, "visible", false)
        verify(!part("filterMouseArea").ignoreClick)
        mouseClick(button)
        tryCompare(popup, "opened", true)
        popup.close()
    }

    function test_emptyStates_data() {
        return [
            { tag: "priorities, none", tab: 1, rows: [{ name: "A" }], search: "", priorities: true, searchState: false, banner: false },
            { tag: "priorities, search", tab: 1, rows: [{ name: "A", policy: 1 }], search: "zz", priorities: true, searchState: false, banner: false },
            { tag: "running, no match", tab: 0, rows: [{ name: "A" }], search: "zz", priorities: false, searchState: true, banner: false },
            { tag: "running, rows, none optimised", tab: 0, rows: [{ name: "A" }], search: "", priorities: false, searchState: false, banner: true },
            { tag: "running, one optimised", tab: 0, rows: [{ name: "A", optimized: true }], search: "", priorities: false, searchState: false, banner: false },
            { tag: "running, one letter found", tab: 0, rows: [{ name: "A" }], search: "a", priorities: false, searchState: false, banner: false },
        ]
    }
    function test_emptyStates(data) {
        open(data.rows.map(process))
        mouseClick(part(data.tab === 1 ? "btnPriorities" : "btnRunning"))
        part("textFieldSearchProcess").text = data.search
        // The list counts its rows once it has followed the model.
        tryCompare(part("emptyStateLoader"), "visible", data.priorities, stepBound, "priorities")
        tryCompare(part("emptyStateSearchLoader"), "active", data.searchState, stepBound, "search")
        compare(part("optimizedEmptyState").visible, data.banner, "banner")
        if (data.banner)
            compare(part("optimizedEmptyState").height, 64)
        compare(list().visible, !data.searchState)
        if (data.priorities) {
            const shown = part("emptyStatePriorities")
            compare(shown.height, 200)
            compare(shown.width, part("contentCol").width)
        }
    }

    function test_rowMarks_data() {
        return [
            { tag: "default", row: { name: "Steam" }, marker: false, box: true, groups: true, badge: false, inactive: false },
            { tag: "blocked", row: { name: "Steam", policy: 3 }, marker: false, box: true, groups: false, badge: false, inactive: false },
            { tag: "optimized", row: { name: "Game", optimized: true, policy: 2 }, marker: true, box: false, groups: true, badge: false, inactive: false },
            { tag: "windows", row: { id: "@winapp", name: "Windows Process", numProcesses: 12 }, marker: false, box: true, groups: true, badge: true, inactive: false },
            { tag: "rule, not running", row: { name: "Old", policy: 1, numProcesses: 0 }, marker: false, box: true, groups: true, badge: false, inactive: true },
            { tag: "default, not running", row: { name: "Gone", numProcesses: 0 }, marker: false, box: true, groups: true, badge: false, inactive: false },
        ]
    }
    function test_rowMarks(data) {
        open([process(data.row)])
        TrafficShaperController.model.viewMode = TrafficShaperModel.ModeAll
        const row = rowNamed(data.row.name)
        compare(part("optimizedMarker", row).visible, data.marker, "marker")
        compare(part("priorityBox", row).visible, data.box, "selector")
        compare(part("downloadGroup", row).visible, data.groups, "download")
        compare(part("uploadGroup", row).visible, data.groups, "upload")
        compare(part("processBadge", row).visible, data.badge, "badge")
        compare(part("inactiveTag", row).visible, data.inactive, "inactive")
        compare(part("optimizedBgImage", row).visible, data.marker, "picture")
        if (data.badge) {
            const badge = part("processBadge", row)
            compare(part("processNumber", row).text, "12")
            compare(part("processBadgeTip", row).visible, false)
            mouseMove(badge, badge.width / 2, badge.height / 2)
            tryCompare(part("processBadgeTip", row), "visible", true, stepBound, "the count is explained")
            compare(part("processBadgeTip", row).title, "Windows processes grouped in this row")
        }
    }

    function test_rowNameIconAndSpeeds() {
        open([process({ name: "Steam", decoration: "", downloadSpeed: 1500, uploadSpeed: 499, showProcessName: true }),
              process({ name: "", processName: "mystery.exe", decoration: "qrc:/qt/qml/brevano/content/assets/images/default_process.png" })])
        const steam = rowNamed("Steam")
        compare(part("appIcon", steam).source, "qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png")
        compare(part("appText", steam).text, "Steam")
        verify(part("appProcessSuffix", steam).visible)
        compare(part("appProcessSuffix", steam).text, " (Steam.exe)")
        compare(part("downloadValueText", steam).text, "2 Mbps")
        compare(part("uploadValueText", steam).text, "0 Mbps")
        const nameless = rowNamed("")
        compare(part("appText", nameless).text, "mystery.exe", "a program without a name is named by its file")
        compare(part("appTip", nameless).title, "")
        compare(part("appTip", nameless).titleSuffix, "(mystery.exe)")
        compare(String(part("appIcon", nameless).source), "qrc:/qt/qml/brevano/content/assets/images/default_process.png")
        // The compact window keeps the name without its file, and the icon's tooltip has both.
        ShellWindow.resizeAspectRatio = 0.75
        verify(part("appTextContainer", steam).visible)
        compare(part("appText", steam).text, "Steam")
        tryVerify(() => part("appText", steam).width > 0 && !part("appText", steam).truncated)
        verify(!part("appProcessSuffix", steam).visible)
        verify(part("hhAppIcon", steam).enabled)
        verify(part("appText", nameless).visible)
    }

    // In the small window a longer name takes the room the row has to spare rather than being cut
    // at 120 px; the optimized row's mark is large enough to read.
    function test_compactRowsNameTheirProgramsWhole() {
        ShellWindow.resizeAspectRatio = 0.75
        TrafficShaperController.model.fakeSetRows([
            process({ name: "", processName: "capture_test_game", optimized: true, decoration: "" }),
            process({ name: "A Program With A Rather Long Product Name Indeed", decoration: "" })])
        holder = createTemporaryObject(pageComponent, testCase, { width: 1000 })
        waitForRendering(holder.page)
        const optimized = rowNamed("")
        tryVerify(() => part("appText", optimized).width > 120 && !part("appText", optimized).truncated, stepBound,
                  "capture_test_game whole")
        verify(part("optimizedLogo", optimized).width >= 12)
        // A name longer than the row's spare room is still cut, its tooltip on the icon.
        const longRow = rowNamed("A Program With A Rather Long Product Name Indeed")
        tryVerify(() => part("appText", longRow).width > 0)
        const text = part("appText", longRow)
        const download = part("downloadGroup", longRow)
        verify(text.mapToItem(longRow, text.width, 0).x <= download.mapToItem(longRow, 0, 0).x, "the name stays before the rates")
    }

    // Every row's rates stand in the same two columns, whatever its mark, name, tags and gauge,
    // in both windows; a name too long for its room is cut before the first rate.
    function test_theRowsRatesLineUp_data() {
        return [
            { tag: "full window", ratio: 1, width: 1400 },
            { tag: "small window", ratio: 0.75, width: 1000 },
            { tag: "small window, narrow", ratio: 0.75, width: 760 },
        ]
    }
    function test_theRowsRatesLineUp(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        TrafficShaperController.model.fakeSetRows([
            process({ name: "", processName: "capture_test_game", optimized: true, decoration: "" }),
            process({ id: "@winapp", name: "Windows Process", processName: "@winapp", numProcesses: 264 }),
            process({ name: "bash" }),
            process({ name: "Old", policy: 1, numProcesses: 0 }),
            process({ name: "Limited", policy: 2, downloadLimit: 7000 }),
            process({ name: "A Program With A Rather Long Product Name Indeed, And Then Some More Words", showProcessName: true })])
        holder = createTemporaryObject(pageComponent, testCase, { width: data.width })
        TrafficShaperController.model.viewMode = TrafficShaperModel.ModeAll
        waitForRendering(holder.page)
        tryVerify(() => rows().length === 6, stepBound, "six rows")
        const at = (name, row) => Math.round(part(name, row).mapToItem(row, 0, 0).x)
        const first = rows()[0]
        for (const row of rows()) {
            tryCompare(part("downloadLoader", row), "width", 120)
            compare(at("downloadLoader", row), at("downloadLoader", first), "download of " + row.name)
            compare(at("uploadLoader", row), at("uploadLoader", first), "upload of " + row.name)
            const text = part("appText", row)
            verify(text.mapToItem(row, text.width, 0).x + 16 <= part("downloadGroup", row).mapToItem(row, 0, 0).x,
                   "the name of " + row.name + " stays clear of its rates")
        }
    }

    function test_barsAndSliders() {
        open([process({ name: "Plain", downloadSpeed: 25000, uploadSpeed: 150000 }),
              process({ name: "Limited", policy: 2, downloadLimit: 7000, uploadLimit: 0, downloadSpeed: 9000 }),
              process({ name: "Game", optimized: true, policy: 2 })])
        const plain = rowNamed("Plain")
        const download = part("downloadLoader", plain).item
        compare(download.objectName, "bgTotal")
        tryVerify(() => Math.abs(part("usedBandwidth", download).width - 30) < 0.5, stepBound)
        tryVerify(() => Math.abs(part("usedBandwidth", part("uploadLoader", plain).item).width - 120) < 0.5, stepBound)
        const limited = rowNamed("Limited")
        const dl = part("downloadLoader", limited).item
        compare(dl.objectName, "dlSlider")
        compare(dl.value, 7000)
        compare(dl.to, 50000)
        compare(part("limitTooltip", dl).title, "Limited to 7 Mbps")
        const ul = part("uploadLoader", limited).item
        compare(ul.objectName, "ulSlider")
        compare(ul.value, 1000, "no limit of its own starts at 1000 kbps")
        compare(part("limitTooltip", ul).title, "Limited to 1 Mbps")
        // The rate fill, capped at the chosen limit, against the whole range.
        tryVerify(() => Math.abs(part("limitUsage", dl).width - 120 * 7000 / 50000) < 0.5, stepBound)
        const game = rowNamed("Game")
        compare(part("downloadLoader", game).item.objectName, "bgTotal", "optimised rows never get sliders")
    }

    function test_noBandwidthDrawsAnEmptyBar() {
        TrafficShaperController.fakeSet("downloadBandwidth", 0)
        open([process({ name: "Plain", downloadSpeed: 25000 })])
        const bar = part("downloadLoader", rowNamed("Plain")).item
        compare(part("usedBandwidth", bar).width, 0)
    }

    function test_releasingTheSliderWritesTheLimitOnce() {
        open([process({ name: "Limited", policy: 2, downloadLimit: 1000, uploadLimit: 1000 })])
        const model = TrafficShaperController.model
        const slider = part("downloadLoader", rowNamed("Limited")).item
        mousePress(slider, 2, slider.height / 2)
        mouseMove(slider, slider.width * 0.5, slider.height / 2)
        mouseMove(slider, slider.width * 0.8, slider.height / 2)
        compare(model.fakeJournal.fakeCallCount("setData"), 0, "nothing while dragging")
        mouseRelease(slider, slider.width * 0.8, slider.height / 2)
        compare(model.fakeJournal.fakeCallCount("setData"), 1)
        const args = model.fakeJournal.fakeArgs("setData")
        compare(args[2], TrafficShaperModel.DownloadLimit)
        verify(args[1] >= 1000 && args[1] % 1000 === 0, String(args[1]))
        verify(args[1] > 1000)
        compare(slider.value, args[1], "the stored limit shows")
        compare(rowNamed("Limited").policy, TrafficShaperModel.CustomLimit)
    }

    // A limit the list refuses does not stay shown.
    function test_refusedLimitGoesBack() {
        open([process({ name: "Limited", policy: 2, downloadLimit: 3000 })])
        TrafficShaperController.model.fakeJournal.fakeAnswer("setData", false)
        const slider = part("downloadLoader", rowNamed("Limited")).item
        mousePress(slider, slider.width * 0.9, slider.height / 2)
        mouseRelease(slider, slider.width * 0.9, slider.height / 2)
        compare(TrafficShaperController.model.fakeJournal.fakeCallCount("setData"), 1)
        compare(slider.value, 3000)
    }

    // The cross takes the whole rule away, limits included, from the program of the row shown.
    function test_removeCross() {
        open([process({ name: "Plain" }), process({ name: "Limited", policy: 2, downloadLimit: 4000, uploadLimit: 900 })])
        const row = rowNamed("Limited")
        verify(!part("closeIcon", row).visible, "not on running processes")
        mouseClick(part("btnPriorities"))
        const shown = rowNamed("Limited")
        verify(part("closeIcon", shown).visible)
        mouseClick(part("closeIcon", shown))
        const model = TrafficShaperController.model
        compare(model.fakeJournal.fakeArgs("setRule"), [1, TrafficShaperModel.SecondaryPrio, 0, 0],
            "the list's row, not the view's")
        const source = model.sourceModel
        compare(source.data(source.index(1, 0), TrafficShaperModel.Policy), TrafficShaperModel.SecondaryPrio)
        compare(source.data(source.index(1, 0), TrafficShaperModel.DownloadLimit), 0)
        compare(source.data(source.index(1, 0), TrafficShaperModel.UploadLimit), 0)
        const removes = tracked().filter(call => call.args[0] === TrackReasons.TRAFFIC_SHAPER_RULE_REMOVE)
        compare(removes.length, 1)
    }

    // Under an overall limit below 1000 kbps the slider keeps to that limit, as the engine does.
    function test_theSliderKeepsWithinASmallOverallLimit() {
        TrafficShaperController.fakeSet("downloadLimit", 600)
        open([process({ name: "Limited", policy: 2, downloadLimit: 500, uploadLimit: 1000 })])
        const model = TrafficShaperController.model
        const slider = part("downloadLoader", rowNamed("Limited")).item
        compare(slider.to, 600)
        verify(slider.from <= slider.to)
        verify(slider.value <= 600, String(slider.value))
        mousePress(slider, slider.width * 0.9, slider.height / 2)
        mouseRelease(slider, slider.width * 0.9, slider.height / 2)
        compare(model.fakeJournal.fakeCallCount("setData"), 1)
        const args = model.fakeJournal.fakeArgs("setData")
        compare(args[2], TrafficShaperModel.DownloadLimit)
        verify(args[1] > 0 && args[1] <= 600, String(args[1]))
    }

    function test_selectorShowsThePolicy_data() {
        return [
            { tag: "primary", policy: 1, index: 0, label: "Primary", color: "#22EBDF" },
            { tag: "secondary", policy: 0, index: 1, label: "Secondary", color: "#CEF953" },
            { tag: "custom", policy: 2, index: 2, label: "Custom", color: "#4083FF" },
            { tag: "blocked", policy: 3, index: 3, label: "Blocked", color: "#EB8322" },
            { tag: "unknown", policy: 7, index: -1, label: "", color: "" },
        ]
    }
    function test_selectorShowsThePolicy(data) {
        open([process({ name: "App", policy: data.policy })])
        TrafficShaperController.model.viewMode = TrafficShaperModel.ModeAll
        const box = part("priorityBox", rowNamed("App"))
        compare(box.currentIndex, data.index)
        compare(part("contentText", box).text, data.label)
        verify(box.width >= 180)
        compare(part("contentIcon", box).visible, data.index >= 0)
        if (data.index >= 0) {
            compare(part("contentIcon", box).color, Qt.color(data.color))
            compare(part("iconCircleOutside", box).color, Qt.color(data.color))
        } else {
            compare(part("iconCircleOutside", box).color, Qt.color("transparent"))
        }
        compare(TrafficShaperController.model.fakeJournal.fakeCallCount("setRule"), 0)
    }

    function test_pickingAPolicy() {
        open([process({ name: "App" })])
        const model = TrafficShaperController.model
        const box = part("priorityBox", rowNamed("App"))
        mouseClick(box)
        tryCompare(box.popup, "opened", true)
        compare(part("chevron", box).rotation, 180)
        const current = popupPart("priorityOption1", box.popup)
        verify(part("optionCheck", current).visible)
        verify(!part("optionCheck", popupPart("priorityOption3", box.popup)).visible)
        // The option already current changes nothing.
        mouseClick(current)
        tryCompare(box.popup, "visible", false)
        compare(model.fakeJournal.fakeCallCount("setRule"), 0)
        mouseClick(box)
        tryCompare(box.popup, "opened", true)
        mouseClick(popupPart("priorityOption3", box.popup))
        tryCompare(box.popup, "visible", false)
        compare(model.fakeJournal.fakeCallCount("setRule"), 1)
        compare(model.fakeJournal.fakeArgs("setRule"), [0, TrafficShaperModel.Block, 0, 0])
        tryVerify(() => probe.snackbarTitles(snackbarLayer, "traffic-priority-changed").length === 1, stepBound)
        // A change from elsewhere only moves the box.
        const row = rowNamed("App")
        model.sourceModel.setData(model.sourceModel.index(0, 0), TrafficShaperModel.SecondaryPrio, TrafficShaperModel.Policy)
        compare(part("priorityBox", row).currentIndex, 1)
        compare(model.fakeJournal.fakeCallCount("setRule"), 1)
    }

    function test_customPolicyStartsAtAShareOfTheLimits() {
        open([process({ name: "App" })])
        const box = part("priorityBox", rowNamed("App"))
        mouseClick(box)
        tryCompare(box.popup, "opened", true)
        mouseClick(popupPart("priorityOption2", box.popup))
        compare(TrafficShaperController.model.fakeJournal.fakeArgs("setRule"), [0, TrafficShaperModel.CustomLimit, 40000, 16000])
        const row = rowNamed("App")
        compare(part("downloadLoader", row).item.objectName, "dlSlider")
        compare(part("downloadLoader", row).item.value, 40000)
    }

    // A choice the list refuses (not stored, or not applied): the box goes back to the row's policy,
    // nothing is confirmed and the refusal is said.
    function test_refusedChoiceGoesBack() {
        open([process({ name: "App" })])
        TrafficShaperController.model.fakeJournal.fakeAnswer("setRule", false)
        const box = part("priorityBox", rowNamed("App"))
        mouseClick(box)
        tryCompare(box.popup, "opened", true)
        mouseClick(popupPart("priorityOption0", box.popup))
        tryCompare(box.popup, "visible", false)
        compare(box.currentIndex, 1)
        compare(part("contentText", box).text, "Secondary")
        tryVerify(() => probe.snackbarTitles(snackbarLayer, "traffic-priority-error").length === 1, stepBound)
        compare(probe.snackbarTitles(snackbarLayer, "traffic-priority-error"), ["Something went wrong!"])
        compare(probe.snackbarTitles(snackbarLayer, "traffic-priority-changed").length, 0)
    }

    function sectionHeights() {
        const heights = []
        const found = []
        const view = list()
        const search = (item) => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === "otherAppsRow")
                    found.push(child)
                search(child)
            }
        }
        search(view.contentItem)
        return found.map(row => ({ visible: row.visible, height: row.parent.height, section: row.parent.section }))
    }

    function test_otherAppsDivider_data() {
        return [
            { tag: "optimised first", rows: [{ name: "Game", optimized: true }, { name: "Steam" }], tab: 0, search: "", shown: 1 },
            { tag: "none optimised", rows: [{ name: "Steam" }], tab: 0, search: "", shown: 1 },
            { tag: "search, none optimised", rows: [{ name: "Steam" }], tab: 0, search: "st", shown: 0 },
            { tag: "search, one optimised", rows: [{ name: "Steam" }, { name: "Stunt", optimized: true }], tab: 0, search: "st", shown: 1 },
            { tag: "my priorities", rows: [{ name: "Steam", policy: 1 }], tab: 1, search: "", shown: 0 },
        ]
    }
    function test_otherAppsDivider(data) {
        open(data.rows.map(process))
        mouseClick(part(data.tab === 1 ? "btnPriorities" : "btnRunning"))
        part("textFieldSearchProcess").text = data.search
        waitForRendering(list())
        const sections = sectionHeights()
        const shown = sections.filter(s => s.visible)
        compare(shown.length, data.shown)
        for (const s of sections) {
            compare(s.height, s.visible ? 36 : 0, s.section)
            if (s.section === "true")
                verify(!s.visible)
        }
        if (data.rows[0].optimized)
            compare(rows()[0].name, "Game", "optimised apps come first")
    }

    // An optimised app that arrives at the top of a shown list is headed by no divider.
    function test_otherAppsDividerFollowsTheRows() {
        open([process({ name: "Steam" })])
        waitForRendering(list())
        TrafficShaperController.model.fakeSetRows([process({ name: "Game", optimized: true }), process({ name: "Steam" })])
        waitForRendering(list())
        const shown = sectionHeights().filter(s => s.visible)
        compare(shown.map(s => s.section), ["false"])
        for (const s of sectionHeights())
            compare(s.height, s.visible ? 36 : 0, s.section)
        compare(rows()[0].name, "Game")
    }

    function test_cardHeightAndFooter() {
        open([])
        const card = part("processCard")
        compare(card.implicitHeight, 400)
        compare(list().footerItem.height, 32)
        ShellWindow.resizeAspectRatio = 0.75
        compare(card.implicitHeight, 212)
        compare(list().footerItem.height, 0)
        ShellWindow.resizeAspectRatio = 1
        TrafficShaperController.model.fakeSetRows(Array.from({ length: 12 }, (_, i) => process({ name: "App" + i })))
        tryVerify(() => card.implicitHeight > 400, stepBound)
        compare(card.implicitHeight, part("contentCol").implicitHeight)
    }

    function test_pillNamesTheState_data() {
        return [
            { tag: "stable", text: "Stable", state: BVHealthStatus.Status.Stable },
            { tag: "UNSTABLE", text: "UNSTABLE", state: BVHealthStatus.Status.Unstable },
            { tag: "excellent", text: "Excellent", state: BVHealthStatus.Status.Excellent },
            { tag: "critical", text: "critical", state: BVHealthStatus.Status.Critical },
            { tag: "other", text: "fine", state: BVHealthStatus.Status.Unknown },
        ]
    }
    function test_pillNamesTheState(data) {
        const pill = createTemporaryObject(pillComponent, testCase)
        compare(pill.getStatusValueFromString(data.text), data.state)
    }
}
