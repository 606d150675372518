import QtQuick
import QtTest
import brevano
import "../stubs"

// The "Ping for games" tab over the controller's real display model, fed a stored result through
// the fake controller: the empty state and its link, the result's header, the table's groups,
// cells, dots and column widths, expanding and collapsing, the search with its cut and its report,
// the sort popup, the library button and the tab's view report.
TestCase {
    id: testCase
    name: "PingMonitoring"
    when: windowShown
    visible: true
    width: 1200
    height: 900

    MainStub { id: mainStub }

    // The tab's asks for the analyzer page's game library.
    SignalSpy {
        id: librarySpy
        signalName: "libraryRequested"
    }

    Component {
        id: tabComponent
        PingMonitoring { width: 1000 }
    }

    property var tab: null

    function server(continent, city, alias, country, pings) {
        return {
            dcId: 1, continent: continent, city: city, alias: alias, country: country, region: "",
            pingPerInterface: pings.map(p => ({ minPing: p, maxPing: p > 0 ? p + 5 : 0, avgPing: p }))
        }
    }

    function interfaces(count) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push({ name: "Interface " + (i + 1), isp: "" })
        return list
    }

    // Europe answers best, North America next; Asia never answered.
    function storedResult(interfaceCount) {
        const n = interfaceCount || 3
        const pad = p => { const all = []; for (let i = 0; i < n; ++i) all.push(i < p.length ? p[i] : p[0]); return all }
        return {
            timestamp: 1700000000, appId: 150, appName: "Demo Arena", duration: 4000,
            interfaces: interfaces(n),
            servers: [
                server("NA", "Chicago", "na-chi-1", "US", pad([70, 0, 161])),
                server("EU", "Frankfurt", "eu-fra-1", "DE", pad([25, 26, 60])),
                server("EU", "Paris", "eu-par-1", "FR", pad([61, 160, 0])),
                server("AS", "Tokyo", "as-tok-1", "JP", pad([0, 0, 0])),
                server("AS", "Seoul", "as-seo-1", "KR", pad([0, 0, 0]))
            ]
        }
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        librarySpy.target = null
        librarySpy.clear()
        GamesPingController.fakeReset()
        TrackManager.fakeReset()
        AppController.fakeReset()
    }

    function open(result) {
        if (result)
            GamesPingController.fakeAnswer("getLastPingResult", result)
        tab = createTemporaryObject(tabComponent, testCase)
        verify(tab !== null)
        librarySpy.target = tab
        waitForRendering(tab)
        return tab
    }

    function part(name, within) {
        const found = findChild(within || tab, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function tracked() {
        return TrackManager.fakeCalls.filter(call => call.method === "track")
            .map(call => ({ event: Number(call.args[0]), props: call.args[1] }))
    }

    function groupNames() {
        const names = []
        for (let i = 0; ; ++i) {
            const group = findChild(tab, "serverGroup" + i)
            if (!group)
                return names
            names.push(part("continentName", group).text)
        }
    }

    function cellTexts(groupIndex, rowIndex) {
        const row = part("pingsRow" + rowIndex, part("pingsGroup" + groupIndex))
        const texts = []
        for (let i = 0; ; ++i) {
            const cell = findChild(row, "pingCell" + i)
            if (!cell)
                return texts
            texts.push(part("pingText", cell).text)
        }
    }

    function test_emptyState_data() {
        return [
            { tag: "normal size", ratio: 1, height: 431 },
            { tag: "compact size", ratio: 0.75, height: 431 * 0.66 }
        ]
    }
    function test_emptyState(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        open()
        const empty = part("pingMonitoringEmptyState")
        verify(empty.visible)
        verify(!part("pingMonitoringResults").visible)
        compare(empty.height, data.height)
        const state = part("emptyStatePingMonitoring")
        compare(state.noResultText, "No ping checked yet")
        compare(state.textNotFound, "Verify the game's latency without Brevano. Data will appear here.")
        compare(state.auxTextNotFound, "Want to test performance? <a href=\"#\">Choose a game to ping</a>")
        verify(part("openLibraryButton").visible)
    }

    // A result the controller cannot offer (none, or one without interfaces) leaves the empty state.
    function test_resultWithoutInterfacesIsEmpty() {
        const result = storedResult()
        result.interfaces = []
        open(result)
        verify(part("pingMonitoringEmptyState").visible)
        verify(!part("pingMonitoringResults").visible)
    }

    function test_libraryOpeners() {
        findChild(mainStub, "pagesLoader").currentPage = "Diagnostics"
        open()
        part("emptyStatePingMonitoring").linkActivatedAction()
        verify(ShellWindow.overlay)
        compare(librarySpy.count, 1)
        compare(tracked(), [
            { event: TrackReasons.OPTIMIZATION_PFG_GAME_TABLE_CLICKED, props: { screen_name: "diagnostics" } },
            { event: TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_MODAL_LIBRARY_VIEWED, props: {} }
        ])

        ShellWindow.overlay = false
        TrackManager.fakeReset()
        mouseClick(part("openLibraryButton"))
        verify(ShellWindow.overlay)
        compare(librarySpy.count, 2)
        compare(tracked().map(t => t.event), [TrackReasons.OPTIMIZATION_PFG_CHOOSE_GAME_CLICKED,
                                              TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_MODAL_LIBRARY_VIEWED])
    }

    function test_resultHeader() {
        AppController.fakeSet("applicationLanguage", "es_ES")
        open(storedResult())
        verify(!part("pingMonitoringEmptyState").visible)
        verify(part("pingMonitoringResults").visible)
        compare(part("gameNameText").text, "Demo Arena")
        verify(part("gameNameText").visible)
        compare(part("pingMonitoringGameImage").iconSource, "image://appicon/150")
        const date = new Date(1700000000 * 1000)
        const two = n => (n < 10 ? "0" : "") + n
        compare(part("lastResultDate").text, two(date.getDate()) + "/" + two(date.getMonth() + 1) + "/"
                + date.getFullYear() + " - " + two(date.getHours()) + ":" + two(date.getMinutes()))
    }

    // The game measured is named beside its picture in the compact window too (its picture
    // alone did not say which game it was); a name too long for its room is cut and reads whole
    // in the picture's tooltip.
    function test_theHeaderNamesTheGameAtBothScales_data() {
        return [
            { tag: "compact, a short name", ratio: 0.75, name: "Demo Arena", cut: false },
            { tag: "full size, a short name", ratio: 1, name: "Demo Arena", cut: false },
            { tag: "compact, a long name", ratio: 0.75, name: "A Game Whose Name Runs Far Beyond Its Room In The Header", cut: true },
        ]
    }
    function test_theHeaderNamesTheGameAtBothScales(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        const result = storedResult()
        result.appName = data.name
        open(result)
        const name = part("gameNameText")
        verify(name.visible)
        compare(name.text, data.name)
        tryCompare(name, "truncated", data.cut)
        const image = part("pingMonitoringGameImage")
        compare(part("gameImageHoverHandler").cursorShape, data.cut ? Qt.PointingHandCursor : Qt.ArrowCursor)
        mouseMove(image, 12, 12)
        if (data.cut) {
            tryCompare(part("gameImageToolTip"), "visible", true)
            compare(part("gameImageToolTip").title, data.name)
        } else {
            wait(50)
            verify(!part("gameImageToolTip").visible)
        }
        if (data.ratio < 1)
            compare(impl().serverColumnMinWidth, 197)
    }

    function impl() {
        return part("pingMonitoringImpl")
    }

    function test_groupsRowsAndCells() {
        open(storedResult())
        // Best ping first: Europe (25), North America (70), then Asia, which never answered.
        compare(groupNames(), ["Europe", "North America", "Asia"])
        const europe = part("serverGroup0")
        compare(part("groupBadgeText", europe).text, "2")
        compare(part("regionCity", part("regionRow0", europe)).text, "Frankfurt")
        compare(part("regionAlias", part("regionRow0", europe)).text, "eu-fra-1")
        compare(part("regionFlag", part("regionRow0", europe)).source,
                "qrc:/qt/qml/brevano/content/assets/images/flags/DE.png")
        compare(cellTexts(0, 0), ["25 ms", "26 ms", "60 ms"])
        compare(cellTexts(0, 1), ["61 ms", "160 ms", "-"])
        compare(cellTexts(1, 0), ["70 ms", "-", "161 ms"])
        const interfacesHeaders = [0, 1, 2].map(i => part("interfaceHeaderText", part("interfaceHeader" + i)).text)
        // Each column says what it holds, over which interface.
        compare(interfacesHeaders, ["Ping over Interface 1", "Ping over Interface 2", "Ping over Interface 3"])

        // One row for a group that never answered, whatever its servers.
        const asia = part("serverGroup2")
        compare(part("groupBadgeText", asia).text, "1")
        verify(findChild(asia, "regionRow1") === null)
        compare(part("regionCity", asia).text, "Server unresponsive")
        compare(part("regionAlias", asia).text, "Connection failed")
        compare(part("regionFlag", asia).source, "qrc:/qt/qml/brevano/content/assets/images/icons/circle-exclamation.svg")
        compare(cellTexts(2, 0), ["-", "-", "-"])
    }

    function test_dotColours_data() {
        return [
            { tag: "0", ping: 0, colour: "#22ebdf" }, { tag: "25", ping: 25, colour: "#22ebdf" },
            { tag: "26", ping: 26, colour: "#22eba3" }, { tag: "60", ping: 60, colour: "#22eba3" },
            { tag: "61", ping: 61, colour: "#eed80e" }, { tag: "160", ping: 160, colour: "#eed80e" },
            { tag: "161", ping: 161, colour: "#eb8322" }
        ]
    }
    function test_dotColours(data) {
        open(storedResult())
        compare(String(part("pingsGroup0").gradeColor(data.ping)).toLowerCase(), data.colour)
    }

    // Dots grade answered cells; a cell without an answer keeps an invisible dot, so texts align.
    function test_cellDots() {
        open(storedResult())
        const row = part("pingsRow0", part("pingsGroup1"))
        compare(part("pingDot", part("pingCell0", row)).color, Qt.color("#EED80E"))
        compare(part("pingDot", part("pingCell1", row)).color, Qt.color("transparent"))
        compare(part("pingDot", part("pingCell2", row)).color, Qt.color("#EB8322"))
        const texts = [0, 1, 2].map(i => part("pingText", part("pingCell" + i, row)))
        compare(texts[1].x, texts[0].x)
        const asiaRow = part("pingsRow0", part("pingsGroup2"))
        compare(part("pingDot", part("pingCell0", asiaRow)).color, Qt.color("transparent"))
    }

    function test_columnWidths_data() {
        return [
            { tag: "one interface", count: 1, column: 220, server: 1000 - 220 - 44 },
            { tag: "three interfaces", count: 3, column: 220, server: 296 },
            { tag: "four interfaces", count: 4, column: 220, server: 238 },
            { tag: "five interfaces", count: 5, column: 137, server: 238 },
            { tag: "six interfaces", count: 6, column: 137, server: 238 }
        ]
    }
    // The tab is 1000 wide, so the table has 952 after its margins of 24.
    function test_columnWidths(data) {
        open(storedResult(data.count))
        const table = part("tableContent")
        compare(table.width, 952)
        compare(impl().interfaceColumnWidth, data.column)
        const expectedServer = Math.max(238, 952 - data.count * data.column - 44)
        compare(impl().serverColumnWidth, expectedServer)
        const flick = tab.interfacesTable
        compare(flick.width, 952 - expectedServer)
        compare(flick.contentWidth, data.count * data.column)
        compare(part("interfaceHeader0").width, data.column)
        compare(part("pingCell0", part("pingsRow0", part("pingsGroup0"))).width, data.column)
    }

    // Shift with the wheel flings the interface columns sideways when they do not fit; a plain
    // wheel leaves them.
    function test_shiftWheelScrollsInterfaces() {
        open(storedResult(6))
        const flick = tab.interfacesTable
        verify(flick.contentWidth > flick.width)
        mouseWheel(flick, 20, 20, 0, -120, Qt.NoButton, Qt.NoModifier)
        wait(50)
        compare(flick.contentX, 0)
        mouseWheel(flick, 20, 20, 0, -120, Qt.NoButton, Qt.ShiftModifier)
        tryVerify(() => flick.contentX > 0)
    }

    function test_collapseKeepsBothHalvesAligned() {
        open(storedResult())
        const europe = part("serverGroup0")
        const pings = part("pingsGroup0")
        const heightBefore = part("tableContent").height
        compare(heightBefore, 48 + (40 + 2 * 56) + (40 + 56) + (40 + 56))
        compare(part("groupArrow", europe).text, "\uf077")
        mouseClick(part("groupBar", europe), 600, 20)
        compare(part("groupArrow", europe).text, "\uf078")
        verify(!part("regionList", europe).visible)
        verify(!part("pingsRow0", pings).visible)
        compare(part("groupBadgeText", europe).text, "2")
        tryCompare(part("tableContent"), "height", 48 + (40 + 8) + (40 + 56) + (40 + 56))
        // The second group starts at the same height on both halves.
        const left = part("serverGroup1").mapToItem(part("tableContent"), 0, 0).y
        const right = part("pingsGroup1").mapToItem(part("tableContent"), 0, 0).y
        compare(right - 40, left)
        mouseClick(part("groupBar", europe), 20, 20)
        verify(part("regionList", europe).visible)
        verify(part("pingsRow0", pings).visible)
    }

    function test_searchFiltersAndReportsOnce() {
        open(storedResult())
        const field = part("textFieldSearchLibrary")
        const debounce = part("resultsSearchDebounce")
        debounce.interval = 20
        // A collapsed group opens again with the next rebuild.
        mouseClick(part("groupBar", part("serverGroup0")), 20, 20)
        field.forceActiveFocus()
        keyClick("p")
        keyClick("A")
        compare(groupNames(), ["Europe"])
        compare(part("groupBadgeText", part("serverGroup0")).text, "1")
        compare(part("regionCity", part("serverGroup0")).text, "Paris")
        verify(part("regionList", part("serverGroup0")).visible)
        tryCompare(debounce, "running", false)
        compare(tracked().filter(t => t.event === TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_RESULTS_SEARCH_SUBMIT).length, 1)

        // No city matches: the header row stays, with no group; the results view stays.
        field.text = "zzz"
        compare(groupNames(), [])
        verify(part("pingMonitoringResults").visible)
        tryCompare(part("tableContent"), "height", 48)
        compare(part("interfaceHeaderText", part("interfaceHeader0")).text, "Ping over Interface 1")

        // Emptied before the pause: every group is back and nothing more is reported.
        TrackManager.fakeReset()
        field.text = "Tok"
        field.text = ""
        wait(60)
        compare(tracked().length, 0)
        compare(groupNames(), ["Europe", "North America", "Asia"])
    }

    function test_searchTextIsCutTo50() {
        open(storedResult())
        const field = part("textFieldSearchLibrary")
        field.text = "F" + "x".repeat(59)
        compare(field.text.length, 50)
        compare(field.text, "F" + "x".repeat(49))
        compare(groupNames(), [])
    }

    function test_sortPopup_data() {
        return [
            { tag: "worst", row: 1, key: "worst", groups: ["Asia", "North America", "Europe"], firstCity: "Paris" },
            { tag: "A-Z", row: 2, key: "asc", groups: ["Asia", "Europe", "North America"], firstCity: "Frankfurt" },
            { tag: "Z-A", row: 3, key: "desc", groups: ["North America", "Europe", "Asia"], firstCity: "Frankfurt" },
            { tag: "best again", row: 0, key: "best", groups: ["Europe", "North America", "Asia"], firstCity: "Frankfurt" }
        ]
    }
    function test_sortPopup(data) {
        open(storedResult())
        const popup = part("popupFilters")
        const button = part("sortButton")
        compare(button.color, Qt.color("transparent"))
        compare(button.border.color, Qt.color("#313741"))
        part("textFieldSearchLibrary").forceActiveFocus()
        mouseClick(button)
        tryCompare(popup, "opened", true)
        verify(!part("textFieldSearchLibrary").activeFocus)
        compare(button.color, Qt.color("#191D24"))
        compare(button.border.color, Qt.color("#191D24"))
        verify(part("sortCheckIcon0", popup.contentItem).visible)
        const background = part("popupFiltersRectangle")
        compare(background.height, 192)
        compare(popup.finalWidth, Math.max(...[0, 1, 2, 3].map(i => part("sortRow" + i, popup.contentItem).children[0].implicitWidth)) + 40)
        compare(background.width, popup.finalWidth + 30)
        // 8 below the button, 0.43 of its x to the left.
        const at = popup.background.mapToItem(button, 0, 0)
        compare(at.y, button.height + 8)
        fuzzyCompare(at.x, -button.x * 0.43, 0.5)

        mouseClick(part("sortRow" + data.row, popup.contentItem))
        tryCompare(popup, "visible", false)
        compare(part("sortListView", popup.contentItem).currentIndex, data.row)
        compare(groupNames(), data.groups)
        // Within a group the best server leads, except under "Worst servers".
        const europe = part("serverGroup" + data.groups.indexOf("Europe"))
        compare(part("regionCity", part("regionRow0", europe)).text, data.firstCity)
        const sorts = tracked().filter(t => t.event === TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_RESULTS_SORT_CLICKED)
        compare(sorts.length, 1)
        compare(sorts[0].props, { sort_by: data.key })
    }

    // A second click on the button only closes the popup.
    function test_sortButtonClosesItsPopup() {
        open(storedResult())
        const popup = part("popupFilters")
        mouseClick(part("sortButton"))
        tryCompare(popup, "opened", true)
        mouseClick(part("sortButton"))
        tryCompare(popup, "visible", false)
        compare(tracked().length, 0)
        compare(groupNames(), ["Europe", "North America", "Asia"])
    }

    // Each new tab starts the shared model from an empty search and the best pings first.
    function test_newTabResetsTheModel() {
        open(storedResult())
        part("textFieldSearchLibrary").text = "Paris"
        mouseClick(part("sortButton"))
        tryCompare(part("popupFilters"), "opened", true)
        mouseClick(part("sortRow3", part("popupFilters").contentItem))
        compare(groupNames(), ["Europe"])
        tab.destroy()
        wait(0)
        open()
        compare(groupNames(), ["Europe", "North America", "Asia"])
        compare(part("textFieldSearchLibrary").text, "")
        mouseClick(part("sortButton"))
        tryCompare(part("popupFilters"), "opened", true)
        verify(part("sortCheckIcon0", part("popupFilters").contentItem).visible)
        verify(!part("sortCheckIcon3", part("popupFilters").contentItem).visible)
    }

    function test_tabViewedOnEveryShow() {
        open(storedResult())
        TrackManager.fakeReset()
        tab.visible = false
        compare(tracked().length, 0)
        tab.visible = true
        compare(tracked().map(t => t.event), [TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_TAB_VIEWED])
    }
}
