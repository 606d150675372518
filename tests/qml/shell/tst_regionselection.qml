import QtQuick
import QtTest
import brevano
import "../stubs"

// The region selection page over the fakes: the mode cards it builds from the controller (a mode
// the game lacks is never the selected one), the region lists of the automatic panel, a click on a
// card, a pick in each panel and what it writes, the way back to the game page, the FAQ column,
// the layout of both window sizes, the community list and the comparison dialog's overlay.
TestCase {
    id: testCase
    name: "RegionSelection"
    when: windowShown
    visible: true
    width: 1500
    height: 900

    MainStub { id: mainStub }

    Item {
        id: holder
        width: 1450
        height: 900
    }
    // The page area of the smaller window.
    Item {
        id: smallHolder
        width: 990
        height: 552
    }

    Component {
        id: pageComponent
        RegionSelection {}
    }

    readonly property var servers: GamePageController.fsSelectionController

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        GamePageController.fakeReset()
        servers.fakeReset()
        AppController.fakeReset()
    }

    // The controller's state of a game; unnamed flags are off and lists empty.
    function game(state) {
        const s = state || {}
        GamePageController.fakeSet("continentSelectionAvailable", !!s.continental)
        GamePageController.fakeSet("worldwideSelectionAvailable", !!s.worldwide)
        GamePageController.fakeSet("regionSelectionAvailable", !!s.regional)
        GamePageController.fakeSet("groupRegionsByContinent", !!s.grouped)
        GamePageController.fakeSet("availableFsRegions", s.regions || [])
        GamePageController.fakeSet("communityServers", s.community || [])
        GamePageController.automaticFs = s.automatic === undefined ? true : s.automatic
        GamePageController.communityServerId = s.communityId || 0
        servers.fakeSet("continents", s.manual ? [{ regionCode: "EU" }, { regionCode: "NA" }] : [])
    }

    function makePage(properties) {
        const page = createTemporaryObject(pageComponent, holder,
                                           Object.assign({ appId: 150, gameName: "Mythic Quest", category: "Shooter" },
                                                         properties || {}))
        verify(page !== null)
        waitForRendering(page)
        return page
    }

    function part(root, name) {
        const found = findChild(root, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function order(page) {
        return page.tabItems.map(item => item.type)
    }
    function selectedModes(page) {
        return page.tabItems.filter(item => item.selected).map(item => item.type)
    }
    function shownPanels(page) {
        return ["serversDropdownAuto", "serversDropdown", "serversDropdownCommunity"]
                .filter(name => part(page, name).visible)
    }

    readonly property var twoCommunityServers: [{ id: 5006, name: "Friends", ping: 40, providerImage: "" },
                                                { id: 5007, name: "Clan", ping: 12, providerImage: "" }]

    function test_theCardsFollowTheController_data() {
        return [
            { tag: "automatic", state: { continental: true, manual: true },
              order: ["automatic", "manual", "community"], selected: ["automatic"], panel: "serversDropdownAuto",
              communityCard: false },
            { tag: "worldwide only is automatic too", state: { worldwide: true },
              order: ["automatic", "manual", "community"], selected: ["automatic"], panel: "serversDropdownAuto",
              communityCard: false },
            { tag: "a community server wins over automatic",
              state: { continental: true, manual: true, community: twoCommunityServers, communityId: 5006 },
              order: ["automatic", "manual", "community"], selected: ["community"], panel: "serversDropdownCommunity",
              communityCard: true },
            { tag: "manual", state: { continental: true, manual: true, automatic: false },
              order: ["automatic", "manual", "community"], selected: ["manual"], panel: "serversDropdown",
              communityCard: false },
            { tag: "automatic not offered falls to community",
              state: { manual: true, community: twoCommunityServers },
              order: ["manual", "community", "automatic"], selected: ["community"], panel: "serversDropdownCommunity",
              communityCard: true },
            // A mode the game lacks is never the selected one.
            { tag: "no community servers: the first mode offered", state: { worldwide: true, automatic: false },
              order: ["automatic", "manual", "community"], selected: ["automatic"], panel: "serversDropdownAuto",
              communityCard: false },
            { tag: "automatic not offered, no community: manual", state: { manual: true },
              order: ["manual", "automatic", "community"], selected: ["manual"], panel: "serversDropdown",
              communityCard: false },
            { tag: "nothing offered: nothing selected", state: { automatic: false },
              order: ["automatic", "manual", "community"], selected: [], panel: "", communityCard: false },
        ]
    }

    function test_theCardsFollowTheController(data) {
        game(data.state)
        const page = makePage()
        compare(order(page), data.order)
        compare(selectedModes(page), data.selected)
        compare(shownPanels(page), data.panel === "" ? [] : [data.panel])
        compare(page.isTabVisible("community"), data.communityCard)
        const card = findChild(page, "card_community")
        verify(card !== null)
        compare(card.visible, data.communityCard)
        // The tutorial finds the column.
        verify(findChild(page, "step3") !== null)
    }

    function test_theTabLookupsOfAMissingMode() {
        game({ continental: true })
        const page = makePage()
        compare(page.getTabByType("surprise"), null)
        verify(!page.isTabSelected("surprise"))
        verify(!page.isTabVisible("surprise"))
        compare(page.getFirstAvailableTab([]), null)
        compare(page.getFirstAvailableTab([{ type: "a", enabled: true, visible: false },
                                           { type: "b", enabled: true, visible: true }]), "b")
    }

    function codes(list) {
        return list.map(entry => entry.regionCode)
    }

    readonly property var allContinents: ["WD", "AF", "AS", "NA", "SA", "EU", "OC"]

    // The controller's fake answers every continent alike (`offered`).
    function test_theContinentListsOfAGameWithoutRegions_data() {
        return [
            { tag: "worldwide and offered continents", worldwide: true, continental: true, offered: true,
              filtered: allContinents, continents: allContinents },
            { tag: "worldwide, continents not offered", worldwide: true, continental: true, offered: false,
              filtered: allContinents, continents: ["WD"] },
            { tag: "worldwide only", worldwide: true, continental: false, offered: true,
              filtered: allContinents, continents: ["WD"] },
            { tag: "continents only", worldwide: false, continental: true, offered: true,
              filtered: allContinents.slice(1), continents: allContinents.slice(1) },
            { tag: "neither", worldwide: false, continental: false, offered: true,
              filtered: allContinents.slice(1), continents: [] },
        ]
    }

    function test_theContinentListsOfAGameWithoutRegions(data) {
        game({ worldwide: data.worldwide, continental: data.continental })
        GamePageController.fakeAnswer("isContinentAvailable", data.offered)
        const page = makePage()
        compare(codes(page.filteredFsRegions), data.filtered)
        compare(codes(page.continentFiltered), data.continents)
        compare(page.filteredFsRegions[0].id, data.worldwide ? 0 : "AF")
        compare(page.filteredFsRegions[data.filtered.length - 1].id, "OC")
        for (const entry of page.filteredFsRegions) {
            compare(entry.name, "")
            compare(entry.ping, 0)
            compare(entry.isUpdatePingButton, false)
        }
    }

    readonly property var gameRegions: [
        { id: 11, name: "Frankfurt", continent: "EU", ping: 20, isUpdatePingButton: false },
        { id: 12, name: "Paris", continent: "EU", ping: 25, isUpdatePingButton: false },
        { id: 21, name: "Virginia", continent: "NA", ping: 90, isUpdatePingButton: false },
        { id: 31, name: "Tokyo", continent: "AS", ping: 0, isUpdatePingButton: true },
    ]

    function test_aGameWithRegionsListsOneRegionPerContinent() {
        game({ worldwide: true, regional: true, regions: gameRegions })
        const page = makePage()
        compare(page.filteredFsRegions.map(entry => entry.id), [11, 12, 21, 31])
        compare(page.filteredFsRegions[3], { regionCode: "AS", id: 31, name: "Tokyo", isUpdatePingButton: true, ping: 0 })
        compare(page.continentFiltered.map(entry => entry.id), [11, 21, 31])
        compare(page.continentFiltered[0].name, "Frankfurt")
        // Ungrouped regions stand in for the continents of the automatic panel.
        compare(part(page, "serversDropdownAuto").continentFiltered.map(entry => entry.id), [11, 12, 21, 31])
        // New pings reach both lists.
        const remeasured = gameRegions.map(region => Object.assign({}, region, { ping: region.ping + 1 }))
        GamePageController.fakeSet("availableFsRegions", remeasured)
        compare(page.filteredFsRegions[0].ping, 21)
        compare(page.continentFiltered[0].ping, 21)
    }

    // New pings rebuild the page's region lists; search results the user has on screen stay
    // what was searched, with the new pings, and so does the region page of a continent.
    function test_aPingUpdateKeepsWhatTheAutomaticPanelShows_data() {
        return [
            { tag: "search results", search: "par", continent: "", regions: ["Paris"] },
            { tag: "a search without results", search: "zz", continent: "", regions: [] },
            { tag: "one continent's regions", search: "", continent: "EU", regions: ["Frankfurt", "Paris"] },
        ]
    }

    function test_aPingUpdateKeepsWhatTheAutomaticPanelShows(data) {
        game({ worldwide: true, regional: true, grouped: true, regions: gameRegions })
        const page = makePage()
        const panel = part(page, "serversDropdownAuto")
        verify(panel.visible)
        if (data.search !== "")
            part(panel, "textFieldSearchRoutes").text = data.search
        else
            panel.continentClicked(page.continentFiltered.find(entry => entry.regionCode === data.continent))
        compare(part(panel, "stack").currentIndex, 2)
        compare(panel.modelFilterRegions.map(entry => entry.name), data.regions)

        const remeasured = gameRegions.map(region => Object.assign({}, region, { ping: region.ping + 100 }))
        GamePageController.fakeSet("availableFsRegions", remeasured)
        compare(page.filteredFsRegions[0].ping, 120)
        compare(part(panel, "stack").currentIndex, 2)
        compare(panel.modelFilterRegions.map(entry => entry.name), data.regions)
        for (const entry of panel.modelFilterRegions)
            verify(entry.ping >= 100, entry.name + " keeps its old ping")
        compare(panel.isSearchingMode, data.search !== "")
        compare(panel.isEmptyState, data.search !== "" && data.regions.length === 0)
        compare(part(panel, "textFieldSearchRoutes").text, data.search)
    }

    function test_regionSelectionWithoutRegionsFallsBackToContinents() {
        game({ worldwide: true, regional: true, regions: [] })
        const page = makePage()
        compare(codes(page.filteredFsRegions), ["WD", "AF", "AS", "NA", "SA", "EU", "OC"])
    }

    function test_aCardClickSelectsItsModeUntilTheControllerReloads() {
        game({ continental: true, manual: true, community: twoCommunityServers })
        const page = makePage()
        const events = []
        page.ftueEvent.connect(event => events.push(event))
        part(page, "card_manual").mouseAreaClicked()
        compare(selectedModes(page), ["manual"])
        compare(shownPanels(page), ["serversDropdown"])
        compare(events, [{ type: "routeTypeSelected", routeType: "manual" }])
        // Clicking the selected card again keeps it and tells the tour again.
        part(page, "card_manual").mouseAreaClicked()
        compare(selectedModes(page), ["manual"])
        compare(events.length, 2)
        // Nothing was written: a reload brings the controller's mode back.
        compare(GamePageController.automaticFs, true)
        GamePageController.fsInfoLoaded()
        compare(selectedModes(page), ["automatic"])
        compare(shownPanels(page), ["serversDropdownAuto"])
    }

    function pick(page, panel, name, id, stay) {
        part(page, panel).serverSelectionChanged(name, id, stay)
    }

    function test_anAutomaticPickByContinentForgetsTheCommunityServer() {
        game({ continental: true, community: twoCommunityServers, communityId: 5006 })
        ShellWindow.pagesLoader.pageStack = [{ pageName: "HomePage" }, { pageName: "GamePage", data: { appId: 150 } },
                                          { pageName: "RegionSelection", data: { appId: 150 } }]
        const page = makePage()
        const events = []
        page.ftueEvent.connect(event => events.push(event))
        GamePageController.autoFsRegion = 3
        pick(page, "serversDropdownAuto", "Europe", "EU", false)
        compare(GamePageController.automaticFs, true)
        compare(GamePageController.communityServerId, 0)
        compare(GamePageController.autoFsContinent, "EU")
        compare(GamePageController.autoFsRegion, 3)
        compare(GamePageController.fakeArgs("setSelectedStaticFs"), [-1])
        verify(GamePageController.continentSet)
        verify(ShellSession.resetRouteSettings)
        compare(ShellSession.finalServerId, 0)
        compare(events, [{ type: "routeSelected", serverName: "Europe", serverId: "EU" }])
        // Back to the game page the user came from.
        compare(mainStub.callsTo("goBack").length, 1)
        compare(mainStub.callsTo("navigate").length, 0)
    }

    function test_anAutomaticPickOfARegionWritesTheRegion() {
        game({ worldwide: true, regional: true, regions: gameRegions })
        GamePageController.autoFsContinent = "NA"
        const page = makePage()
        pick(page, "serversDropdownAuto", "Paris", 12, false)
        compare(GamePageController.autoFsRegion, 12)
        compare(GamePageController.autoFsContinent, "NA")
        compare(GamePageController.communityServerId, 0)
    }

    // A game that offers region selection but has no regions shows the fixed continents; a click
    // on one is a continent pick: the continent is written, the region is left alone and the page
    // leaves as after any pick.
    function test_aContinentPickWithoutRegionsWritesTheContinent_data() {
        return [
            { tag: "regional, a continent", state: { worldwide: true, regional: true }, code: "EU", continent: "EU" },
            { tag: "regional, worldwide", state: { worldwide: true, regional: true }, code: "WD", continent: "" },
            { tag: "not regional, a continent", state: { worldwide: true, continental: true }, code: "EU", continent: "EU" },
            { tag: "not regional, worldwide", state: { worldwide: true, continental: true }, code: "WD", continent: "" },
        ]
    }

    function test_aContinentPickWithoutRegionsWritesTheContinent(data) {
        game(data.state)
        GamePageController.fakeAnswer("isContinentAvailable", true)
        ShellWindow.pagesLoader.pageStack = [{ pageName: "GamePage", data: { appId: 150 } },
                                 { pageName: "RegionSelection", data: { appId: 150 } }]
        GamePageController.autoFsContinent = "NA"
        GamePageController.autoFsRegion = 3
        const page = makePage()
        const events = []
        page.ftueEvent.connect(event => events.push(event))
        const entry = page.filteredFsRegions.find(candidate => candidate.regionCode === data.code)
        verify(entry !== undefined)
        // The row's own click handler, as the list's delegate calls it.
        part(page, "serversDropdownAuto").continentClicked(entry)
        compare(GamePageController.autoFsContinent, data.continent)
        compare(GamePageController.autoFsRegion, 3)
        compare(GamePageController.automaticFs, true)
        compare(GamePageController.fakeArgs("setSelectedStaticFs"), [-1])
        verify(GamePageController.continentSet)
        verify(ShellSession.resetRouteSettings)
        compare(events.length, 1)
        compare(events[0].type, "routeSelected")
        compare(mainStub.callsTo("goBack").length, 1)
    }

    function test_aManualPickPinsTheServerAndForgetsTheCommunityServer() {
        game({ manual: true, automatic: false, community: twoCommunityServers, communityId: 5007 })
        GamePageController.autoFsContinent = "EU"
        const page = makePage()
        part(page, "card_manual").mouseAreaClicked()
        pick(page, "serversDropdown", "Frankfurt 1", 201, false)
        compare(ShellSession.finalServerId, 201)
        compare(GamePageController.automaticFs, false)
        compare(GamePageController.communityServerId, 0)
        compare(GamePageController.fakeArgs("setSelectedStaticFs"), [201])
        compare(GamePageController.autoFsContinent, "")
        verify(ShellSession.resetRouteSettings)
    }

    // A community server is applied on the controller's automatic path; its id is no continent.
    function test_aCommunityPickNamesTheServerAndLeavesTheContinentToTheController() {
        game({ manual: true, automatic: false, community: twoCommunityServers })
        GamePageController.autoFsContinent = "EU"
        const page = makePage()
        compare(selectedModes(page), ["manual"])
        part(page, "card_community").mouseAreaClicked()
        pick(page, "serversDropdownCommunity", "Friends", 5006, false)
        compare(ShellSession.finalServerId, 5006)
        compare(GamePageController.communityServerId, 5006)
        compare(GamePageController.automaticFs, true)
        compare(GamePageController.autoFsContinent, "EU")
        compare(GamePageController.fakeCallCount("setSelectedStaticFs"), 0)
        verify(!GamePageController.continentSet)
        verify(ShellSession.resetRouteSettings)
    }

    function test_aPingUpdateStaysOnThePage_data() {
        return [
            { tag: "automatic", panel: "serversDropdownAuto", state: { continental: true } },
            { tag: "manual", panel: "serversDropdown", state: { manual: true, automatic: false } },
            { tag: "community", panel: "serversDropdownCommunity", state: { community: twoCommunityServers, communityId: 5006 } },
        ]
    }

    function test_aPingUpdateStaysOnThePage(data) {
        game(data.state)
        const page = makePage()
        const events = []
        page.ftueEvent.connect(event => events.push(event))
        pick(page, data.panel, "Somewhere", 5006, true)
        verify(ShellSession.resetRouteSettings)
        compare(events, [])
        compare(mainStub.callsTo("goBack").length, 0)
        compare(mainStub.callsTo("navigate").length, 0)
    }

    function test_aPendingChangeIsNotWrittenAgain() {
        game({ continental: true })
        const page = makePage()
        ShellSession.resetRouteSettings = true
        let writes = 0
        ShellSession.resetRouteSettingsChanged.connect(() => ++writes)
        pick(page, "serversDropdownAuto", "Europe", "EU", true)
        compare(writes, 0)
    }

    function test_thePickReturnsToTheGamePageOfThisGame_data() {
        return [
            { tag: "from its game page", below: { pageName: "GamePage", data: { appId: 150 } }, back: true },
            { tag: "from the home page", below: { pageName: "HomePage" }, back: false },
            { tag: "above another game's page", below: { pageName: "GamePage", data: { appId: 9 } }, back: false },
        ]
    }

    function test_thePickReturnsToTheGamePageOfThisGame(data) {
        game({ continental: true })
        ShellWindow.pagesLoader.pageStack = [data.below, { pageName: "RegionSelection", data: { appId: 150 } }]
        ShellWindow.pagesLoader.currentPage = "RegionSelection"
        const page = makePage()
        pick(page, "serversDropdownAuto", "Europe", "EU", false)
        compare(mainStub.callsTo("goBack").length, data.back ? 1 : 0)
        const navigations = mainStub.callsTo("navigate")
        compare(navigations.length, data.back ? 0 : 1)
        if (!data.back) {
            compare(navigations[0].args[0], "../content/views/GamePage/GamePage.qml")
            compare(navigations[0].args[1], "GamePage")
            compare(navigations[0].args[2], { appId: 150, gameName: "Mythic Quest", gameIcon: "image://appicon/150",
                                              category: "Shooter" })
            compare(navigations[0].args.length, 3)
        }
    }

    function test_theBackArrowGoesBack() {
        game({ continental: true })
        const page = makePage()
        page.backButtonClicked()
        compare(mainStub.callsTo("goBack").length, 1)
    }

    function bodies(page) {
        return ["automaticDropdown", "manualDropdown", "communityDropdown"]
                .map(name => part(page, name).rectTextDropdown.visible)
    }

    function test_theFaqAnswersOpenOneAtATime() {
        game({ continental: true, community: twoCommunityServers })
        const page = makePage()
        compare(bodies(page), [false, false, false])
        part(page, "automaticDropdown").openInfo()
        compare(bodies(page), [true, false, false])
        part(page, "manualDropdown").openInfo()
        compare(bodies(page), [false, true, false])
        page.toggleDropdown(RegionSelection.TypeSelectionEnum.Manual)
        compare(bodies(page), [false, false, false])
        part(page, "communityDropdown").openInfo()
        compare(bodies(page), [false, false, true])
    }

    // Where in a label its link starts, found through the label's own hit test.
    function linkPoint(label) {
        for (let y = 1; y < label.height; y += 2)
            for (let x = 1; x < label.width; x += 2)
                if (label.linkAt(x, y) !== "")
                    return { x: x + 2, y: y + 2 }
        return null
    }

    // A click on the label's own link opens the address the link carries, which is the knowledge
    // base; a click on the label's plain words opens nothing.
    function test_theFaqLinkOpensTheKnowledgeBase() {
        game({ continental: true })
        const page = makePage()
        const label = part(part(page, "rectangleFAQ"), "labelFindOutMore")
        const hrefs = label.text.match(/href="([^"]*)"/g)
        compare(hrefs, ["href=\"" + ServiceLinks.webSite + "/knowledgebase\""])
        mouseClick(label, 2, label.height / 2)
        compare(AppController.fakeCallCount("openUrl"), 0)
        const point = linkPoint(label)
        verify(point !== null, "the label shows no link")
        // The pointing hand over the link only.
        const cursor = part(label, "findOutMoreCursor")
        mouseMove(label, point.x, point.y)
        tryCompare(cursor, "cursorShape", Qt.PointingHandCursor)
        mouseMove(label, 2, label.height / 2)
        tryCompare(cursor, "cursorShape", Qt.ArrowCursor)
        mouseClick(label, point.x, point.y)
        compare(AppController.fakeArgs("openUrl"), [ServiceLinks.webSite + "/knowledgebase"])
        compare(AppController.fakeCallCount("openUrl"), 1)
    }

    function test_theLayoutOfBothWindowSizes_data() {
        return [
            { tag: "full", ratio: 1, faq: true, button: false, width: 640, height: 591, scroll: false },
            { tag: "compact", ratio: 0.8, faq: false, button: true, width: 512, height: 591 * 0.685, scroll: true },
        ]
    }

    function test_theLayoutOfBothWindowSizes(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        game({ continental: true })
        const page = makePage()
        compare(part(page, "rectangleFAQ").visible, data.faq)
        compare(part(page, "whatsDifferenceButton").visible, data.button)
        const column = part(page, "tabSelectionView")
        tryCompare(column, "width", data.width)
        // Layouts place on whole pixels.
        fuzzyCompare(column.height, data.height, 1)
        compare(page.scrollEnabled, data.scroll)
    }

    // In the small window (1080 x 607 with the shell's bars) the three mode cards stand beside the
    // server panel and end with it, so the last one is never sliced by the window's bottom edge;
    // what is taller (a long translation) is reached by scrolling the page.
    function test_theThreeCardsFitBesideThePanelInTheSmallWindow() {
        ShellWindow.resizeAspectRatio = 0.75
        game({ continental: true, manual: true, community: [{ id: 7, name: "Friends' realm", ping: 12 }] })
        const page = createTemporaryObject(pageComponent, smallHolder, { appId: 150, gameName: "Mythic Quest" })
        waitForRendering(page)
        const panel = part(page, "tabSelectionView")
        const last = part(page, "card_community")
        verify(last.visible)
        tryVerify(() => last.height > 0)
        const lastBottom = last.mapToItem(page, 0, last.height).y
        verify(lastBottom <= panel.mapToItem(page, 0, panel.height).y + 1, lastBottom)
        verify(lastBottom <= page.height, lastBottom + " of " + page.height)
        // The page's scrolling area reaches below its lowest card.
        const flickable = page.flickable
        verify(flickable.contentHeight >= last.mapToItem(flickable.contentItem, 0, last.height).y)
        verify(page.scrollEnabled)
    }

    function test_theCommunityListGoesByPing() {
        // Measured servers first, 0 ms among them; those not measured keep the controller's order.
        game({ community: [{ id: 1, name: "A", ping: 40 }, { id: 2, name: "B", ping: 0 }, { id: 3, name: "C", ping: 25 },
                           { id: 4, name: "D", ping: 0, pinged: true }, { id: 5, name: "E", ping: 0 }],
               communityId: 1 })
        const page = makePage()
        compare(part(page, "serversDropdownCommunity").continents.map(server => server.id), [4, 3, 1, 2, 5])
        verify(part(page, "communityDropdown").visible)
        compare(GamePageController.fakeCallCount("updateCommunityServersPing"), 1)
        // The game's choice loaded (again) lists them unmeasured: they are measured again.
        GamePageController.fsInfoLoaded()
        compare(GamePageController.fakeCallCount("updateCommunityServersPing"), 2)
    }

    function test_withoutCommunityServersTheirAnswerAndListAreEmpty() {
        game({ continental: true })
        const page = makePage()
        verify(!part(page, "communityDropdown").visible)
        compare(part(page, "serversDropdownCommunity").continents, [])
    }

    function test_theComparisonDialogCoversTheWindowWhileOpen() {
        ShellWindow.resizeAspectRatio = 0.8
        game({ continental: true })
        const page = makePage()
        ShellToasts.isToastAutoHideVisible = true
        mouseClick(part(page, "whatsDifferenceArea"))
        const dialog = part(page, "whatsTheDifferenceDialog")
        tryVerify(() => dialog.opened)
        verify(ShellWindow.overlay)
        verify(ShellToasts.isToastAutoHideVisible)
        compare(dialog.faqTexts, page.faqTexts)
        // Its footer carries the FAQ column's line, with the knowledge base's link.
        compare(part(dialog, "labelFindOutMore").text, part(part(page, "rectangleFAQ"), "labelFindOutMore").text)
        dialog.close()
        tryVerify(() => !dialog.visible)
        verify(!ShellWindow.overlay)
        verify(!ShellToasts.isToastAutoHideVisible)
    }

    readonly property string whenToUse: "<font color='#EBECED'><b>When to use it?</b></font> "

    function test_theTitleAndTheFaqTexts_data() {
        return [
            { tag: "auto", title: "Automatic server selection",
              primaryText: "Brevano dynamically selects the most efficient routes for your connection, optimizing it based on the game region, either globally or continentally.",
              secondaryText: whenToUse + "For reduced latency and improved stability without needing to know the game server location." },
            { tag: "manual", title: "Manual server selection",
              primaryText: "You select the Brevano server closest to the game server to optimize your connection and potentially reduce latency.",
              secondaryText: whenToUse + "For reduced latency and improved stability, or to force a specific region by selecting a nearby server." },
            { tag: "community", title: "Community server selection",
              primaryText: "Brevano dynamically selects the most efficient routes for your connection, optimizing it based on the Community server region.",
              secondaryText: whenToUse + "For reduced latency and improved stability when connecting to a Community server." },
        ]
    }

    function test_theTitleAndTheFaqTexts(data) {
        game({ continental: true })
        const page = makePage({ gameName: "Arena Clash" })
        compare(page.title, "Select a route for Arena Clash")
        compare(page.headerImage, "Connections.png")
        verify(page.isSubpage)
        compare(Object.keys(page.faqTexts).sort(), ["auto", "community", "manual"])
        compare(page.faqTexts[data.tag], { title: data.title, primaryText: data.primaryText,
                                           secondaryText: data.secondaryText })
    }
}
