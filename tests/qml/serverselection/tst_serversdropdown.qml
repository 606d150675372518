import QtQuick
import QtTest
import brevano
import "../stubs"

// The servers panel over the controller fakes: what a click on each kind of row does in each mode
// (the page shown, the choices reported, the empty state and the controller's writes), the
// search in every mode, the header, the reset on a change of visibility and the tutorial width.
TestCase {
    id: testCase
    name: "ServersDropdown"
    when: windowShown
    visible: true
    width: 700
    height: 640

    MainStub { id: mainStub }

    Component {
        id: panelComponent
        ServersDropdown {
            width: 640
            height: 591
        }
    }
    SignalSpy { id: choiceSpy; signalName: "serverSelectionChanged" }
    SignalSpy { id: filterSpy; signalName: "serversFilterChanged" }

    readonly property var controller: GamePageController.fsSelectionController

    // The game's servers as the controller lists them (by ascending ping once measured).
    readonly property var servers: [
        { id: 11, name: "Rome 1", countryCode: "IT", continent: "EU", ping: 12 },
        { id: 12, name: "Milan 2", countryCode: "IT", continent: "EU", ping: 20 },
        { id: 21, name: "Chicago 1", countryCode: "US", continent: "NA", ping: 95 },
        { id: 31, name: "Sao Paulo 3", countryCode: "BR", continent: "SA", ping: 0 },
    ]
    // Regions of the game with their continents, as the page hands them to the automatic panel.
    readonly property var regions: [
        { regionCode: "EU", id: 101, name: "Western Europe", isUpdatePingButton: false, ping: 20 },
        { regionCode: "EU", id: 102, name: "Eastern Europe", isUpdatePingButton: true, ping: 0 },
        { regionCode: "NA", id: 201, name: "US East", isUpdatePingButton: false, ping: 90 },
    ]
    // The first region of each continent.
    readonly property var regionContinents: [
        { regionCode: "EU", id: 101, name: "Western Europe", isUpdatePingButton: false, ping: 20 },
        { regionCode: "NA", id: 201, name: "US East", isUpdatePingButton: true, ping: 0 },
    ]
    // The fixed continent list of a game without regions.
    readonly property var fallbackRegions: [
        { regionCode: "WD", id: 0, name: "", isUpdatePingButton: false, ping: 0 },
        { regionCode: "NA", id: "NA", name: "", isUpdatePingButton: false, ping: 0 },
        { regionCode: "SA", id: "SA", name: "", isUpdatePingButton: false, ping: 0 },
        { regionCode: "EU", id: "EU", name: "", isUpdatePingButton: false, ping: 0 },
    ]
    readonly property var customRegions: [
        { id: 7, name: "Frankfurt area", continent: "EU", countryCode: "DE", ping: 18, isUpdatePingButton: false },
        { id: 8, name: "Virginia", continent: "NA", ping: 0, isUpdatePingButton: true },
        { id: 9, name: "Tokyo", continent: "AS", countryCode: "JP", ping: 140, isUpdatePingButton: false },
    ]
    readonly property var communityServers: [
        { id: 501, name: "EU Arena", providerImage: "", ping: 30 },
        { id: 502, name: "Deathmatch Europe", providerImage: "", ping: 0 },
        { id: 503, name: "Chicago Duel", providerImage: "", ping: 80 },
    ]

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        GamePageController.fakeReset()
        controller.fakeReset()
        AppController.fakeReset()
        choiceSpy.clear()
        filterSpy.clear()
        filterSpy.target = controller
        controller.fakeServers(servers)
        controller.fakeSet("continents", [{ regionCode: "NA" }, { regionCode: "SA" }, { regionCode: "EU" }])
    }

    // The controller's flags of a game: regions or not, grouped or not, custom regions.
    function setGame(flags) {
        GamePageController.fakeSet("regionSelectionAvailable", !!flags.regionSelectionAvailable)
        GamePageController.fakeSet("groupRegionsByContinent", !!flags.groupRegionsByContinent)
        GamePageController.fakeSet("availableFsRegions", flags.availableFsRegions || [])
        GamePageController.fakeSet("communityServers", flags.communityServers || [])
    }

    function make(props) {
        const panel = createTemporaryObject(panelComponent, testCase, props)
        verify(panel)
        choiceSpy.target = panel
        return panel
    }
    function part(item, name) { return findChild(item, name) }
    function page(panel) { return part(panel, "stack").currentIndex }
    function visibleList(panel, name) {
        const list = part(panel, name)
        verify(list.visible, name + " shows")
        return list
    }
    // The row of a list at that index, once the list has made it.
    function row(panel, listName, index) {
        const list = part(panel, listName)
        list.forceLayout()
        list.positionViewAtIndex(index, ListView.Beginning)
        let found = null
        tryVerify(() => { found = list.itemAtIndex(index); return found !== null }, stepBound, listName + " row " + index)
        return found
    }
    function clickRow(panel, listName, index) {
        const item = row(panel, listName, index)
        mouseClick(item, 30, item.height / 2)
    }
    function type(panel, text) {
        part(panel, "textFieldSearchRoutes").text = text
    }
    function choices() {
        const made = []
        for (let i = 0; i < choiceSpy.count; ++i)
            made.push(Array.prototype.slice.call(choiceSpy.signalArguments[i]))
        return made
    }

    // What one click on a row gives in each mode: the page then shown, the choices reported (one
    // at most), the controller's continent and the community server written.
    function test_clicks_data() {
        const auto = { serverType: "auto" }
        return [
            { tag: "manual: a continent opens its servers, nothing is chosen",
              game: {}, props: { serverType: "manual" }, clicks: [["continentsListView", 2]],
              page: 1, chosen: [], continent: "EU", community: 0, serverRows: 2 },
            { tag: "manual: a server is chosen",
              game: {}, props: { serverType: "manual" }, clicks: [["continentsListView", 2], ["serversListView", 1]],
              page: 1, chosen: [["Milan 2", 12, false]], continent: "EU", community: 0 },
            { tag: "manual: a server without a ping asks to stay",
              game: {}, props: { serverType: "manual" }, clicks: [["continentsListView", 1], ["serversListView", 0]],
              page: 1, chosen: [["Sao Paulo 3", 31, true]], continent: "SA", community: 0 },
            { tag: "community: a server is chosen and stays on the first page",
              game: { communityServers: communityServers }, props: { serverType: "community", continents: communityServers },
              clicks: [["continentsListView", 1]], page: 0, chosen: [["Deathmatch Europe", 502, false]], continent: "AS", community: 502 },
            { tag: "auto without regions: the worldwide entry is chosen once",
              game: {}, props: { serverType: "auto", availableFsRegionsContinents: fallbackRegions, continentFiltered: fallbackRegions },
              clicks: [["continentsListView", 0]], page: 0, chosen: [["", 0, false]], continent: "AS", community: 0 },
            { tag: "auto without regions: a worldwide code as id is passed as empty",
              game: {}, props: { serverType: "auto", availableFsRegionsContinents: fallbackRegions,
                                 continentFiltered: [{ regionCode: "WD", id: "WD", name: "", isUpdatePingButton: false }] },
              clicks: [["continentsListView", 0]], page: 0, chosen: [["", "", false]], continent: "AS", community: 0 },
            { tag: "auto without regions: a continent is chosen once",
              game: {}, props: { serverType: "auto", availableFsRegionsContinents: fallbackRegions, continentFiltered: fallbackRegions },
              clicks: [["continentsListView", 3]], page: 0, chosen: [["", "EU", false]], continent: "AS", community: 0 },
            { tag: "auto, regions not grouped: a region is chosen and the click ends there",
              game: { regionSelectionAvailable: true }, props: { serverType: "auto", availableFsRegionsContinents: regions, continentFiltered: regionContinents },
              clicks: [["continentsListView", 0]], page: 0, chosen: [["Western Europe", 101, false]], continent: "AS", community: 0 },
            { tag: "auto, regions not grouped: a ping update stays and opens the continent",
              game: { regionSelectionAvailable: true }, props: { serverType: "auto", availableFsRegionsContinents: regions, continentFiltered: regionContinents },
              clicks: [["continentsListView", 1]], page: 2, chosen: [["US East", 201, true]], continent: "NA", community: 0, regionRows: 1 },
            { tag: "auto, worldwide ping update: every region is listed",
              game: { regionSelectionAvailable: true }, props: { serverType: "auto", availableFsRegionsContinents: regions,
                  continentFiltered: [{ regionCode: "WD", id: "WD", name: "Worldwide", isUpdatePingButton: true }] },
              clicks: [["continentsListView", 0]], page: 2, chosen: [["Worldwide", "", true]], continent: "", community: 0, regionRows: 3,
              title: "All Regions" },
            { tag: "auto, regions grouped: a continent opens its regions",
              game: { regionSelectionAvailable: true, groupRegionsByContinent: true, availableFsRegions: customRegions },
              props: { serverType: "auto", availableFsRegionsContinents: regions, continentFiltered: regionContinents },
              clicks: [["continentsListView", 0]], page: 2, chosen: [], continent: "EU", community: 0, regionRows: 2, title: "Europe" },
            { tag: "auto, regions grouped: a region of the continent is chosen",
              game: { regionSelectionAvailable: true, groupRegionsByContinent: true, availableFsRegions: customRegions },
              props: { serverType: "auto", availableFsRegionsContinents: regions, continentFiltered: regionContinents },
              clicks: [["continentsListView", 0], ["availableFsRegionsContinentsListView", 1]], page: 2,
              chosen: [["Eastern Europe", 102, true]], continent: "EU", community: 0 },
            { tag: "auto, custom regions: a region is chosen at once",
              game: { regionSelectionAvailable: true, availableFsRegions: customRegions },
              props: { serverType: "auto", availableFsRegionsContinents: regions, continentFiltered: regions },
              clicks: [["customRegionsRootListView", 1]], page: 0, chosen: [["Virginia", 8, true]], continent: "AS", community: 0 },
            { tag: "auto without a controller: a continent without a name is still chosen",
              game: {}, props: { serverType: "auto", controller: null, availableFsRegionsContinents: fallbackRegions, continentFiltered: fallbackRegions },
              clicks: [["continentsListView", 2]], page: 0, chosen: [["", "SA", false]], continent: "AS", community: 0 },
        ]
    }
    function test_clicks(data) {
        setGame(data.game)
        const panel = make(data.props)
        // Written before the clicks, to see which click writes it.
        controller.selectedContinent = "AS"
        GamePageController.communityServerId = 42
        for (const [list, index] of data.clicks)
            clickRow(panel, list, index)
        compare(page(panel), data.page, "page")
        compare(choices(), data.chosen, "choices")
        compare(controller.selectedContinent, data.continent, "continent")
        compare(GamePageController.communityServerId, data.community, "community server")
        compare(panel.isEmptyState, false, "empty state")
        compare(part(panel, "serversEmptyState").visible, false)
        if (data.serverRows !== undefined)
            tryCompare(part(panel, "serversListView"), "count", data.serverRows)
        if (data.regionRows !== undefined)
            compare(part(panel, "availableFsRegionsContinentsListView").count, data.regionRows)
        if (data.title !== undefined)
            compare(part(panel, "serversDropdownTitle").text, data.title)
        compare(part(panel, "chevronTextIcon").visible, data.page > 0)
    }

    // A continent row clicked outside community mode without a controller says so and stays.
    function test_noControllerCannotNavigate() {
        setGame({ regionSelectionAvailable: true, groupRegionsByContinent: true })
        const panel = make({ serverType: "auto", controller: null, availableFsRegionsContinents: regions,
                             continentFiltered: regionContinents })
        ignoreWarning(/ServersDropdown: controller is null, cannot navigate/)
        clickRow(panel, "continentsListView", 0)
        compare(page(panel), 0)
        compare(choiceSpy.count, 0)
        compare(GamePageController.communityServerId, 0)
        compare(part(panel, "serversListView").count, 0)
    }

    // The search in each mode: the lists it leaves, the page, the header and the empty state;
    // then deleting the text.
    function test_search_data() {
        return [
            { tag: "manual, no server matches", game: {}, props: { serverType: "manual" }, text: "eu",
              filter: "eu", page: 1, empty: true },
            { tag: "manual, servers match as typed", game: {}, props: { serverType: "manual" }, text: "Mi",
              filter: "Mi", page: 1, empty: false, serverRows: 1 },
            { tag: "community, any letter case", game: { communityServers: communityServers },
              props: { serverType: "community", continents: communityServers }, text: "EU",
              page: 0, empty: false, first: ["EU Arena", "Deathmatch Europe"] },
            { tag: "community, nothing matches", game: { communityServers: communityServers },
              props: { serverType: "community", continents: communityServers }, text: "zz", page: 0, empty: true, first: [] },
            { tag: "auto by continent names", game: {},
              props: { serverType: "auto", availableFsRegionsContinents: fallbackRegions, continentFiltered: fallbackRegions },
              text: "amer", page: 0, empty: false, first: ["North America", "South America"] },
            { tag: "auto by continent names, nothing matches", game: {},
              props: { serverType: "auto", availableFsRegionsContinents: fallbackRegions, continentFiltered: fallbackRegions },
              text: "atlantis", page: 0, empty: true, first: [] },
            { tag: "auto grouped, regions match", game: { regionSelectionAvailable: true, groupRegionsByContinent: true, availableFsRegions: customRegions },
              props: { serverType: "auto", availableFsRegionsContinents: regions, continentFiltered: regionContinents },
              text: "europe", page: 2, empty: false, regions: ["Western Europe", "Eastern Europe"] },
            // The page had no rows and keeps none: the empty state comes from the result.
            { tag: "auto grouped, first search without a match", game: { regionSelectionAvailable: true, groupRegionsByContinent: true, availableFsRegions: customRegions },
              props: { serverType: "auto", availableFsRegionsContinents: regions, continentFiltered: regionContinents },
              text: "zz", page: 2, empty: true, regions: [] },
            { tag: "auto custom regions", game: { regionSelectionAvailable: true, availableFsRegions: customRegions },
              props: { serverType: "auto", availableFsRegionsContinents: regions, continentFiltered: regions },
              text: "IR", page: 0, empty: false, custom: ["Virginia"] },
            { tag: "auto custom regions, nothing matches", game: { regionSelectionAvailable: true, availableFsRegions: customRegions },
              props: { serverType: "auto", availableFsRegionsContinents: regions, continentFiltered: regions },
              text: "zz", page: 0, empty: true, custom: [] },
        ]
    }
    function test_search(data) {
        setGame(data.game)
        const panel = make(data.props)
        type(panel, data.text)
        compare(panel.isSearchingMode, true)
        compare(page(panel), data.page, "page")
        compare(panel.isEmptyState, data.empty, "empty state")
        compare(part(panel, "serversEmptyState").visible, data.empty)
        if (data.empty)
            verify(part(part(panel, "serversEmptyState"), "emptyStateDescription").text.indexOf("\"" + data.text + "\"") !== -1)
        verify(part(panel, "serversDropdownResultsTitle").visible)
        verify(!part(panel, "serversDropdownTitle").visible)
        verify(!part(panel, "chevronTextIcon").visible)
        if (data.filter !== undefined)
            compare(controller.serversFilter, data.filter)
        if (data.serverRows !== undefined)
            compare(part(panel, "serversListView").count, data.serverRows)
        if (data.first !== undefined)
            compare(panel.continents.map(entry => entry.name || panel.getRegionName("", entry.regionCode)), data.first)
        if (data.regions !== undefined)
            compare(panel.modelFilterRegions.map(entry => entry.name), data.regions)
        if (data.custom !== undefined)
            compare(panel.customRegionsFiltered.map(entry => entry.name), data.custom)

        type(panel, "")
        compare(panel.isSearchingMode, false)
        compare(panel.isEmptyState, false)
        compare(page(panel), 0)
        compare(controller.selectedContinent, "")
        verify(part(panel, "serversDropdownTitle").visible)
        if (data.first !== undefined && data.props.serverType === "community")
            compare(panel.continents.map(entry => entry.name), communityServers.map(entry => entry.name))
        if (data.custom !== undefined)
            compare(panel.customRegionsFiltered.length, customRegions.length)
    }

    // The server and region pages follow later changes of their row count: empty while a search
    // is in force shows the empty state, and outside a search never.
    function test_laterRowCountChanges() {
        const panel = make({ serverType: "manual" })
        type(panel, "Mi")
        compare(panel.isEmptyState, false)
        controller.fakeServers([{ id: 11, name: "Rome 1", countryCode: "IT", continent: "EU", ping: 12 }])
        compare(part(panel, "serversListView").count, 0)
        compare(panel.isEmptyState, true)
        verify(part(panel, "serversEmptyState").visible)
        controller.fakeServers(servers)
        compare(panel.isEmptyState, false)

        type(panel, "")
        panel.modelFilterRegions = [{ name: "Western Europe", id: 101 }]
        panel.modelFilterRegions = []
        compare(panel.isEmptyState, false)
        verify(!part(panel, "serversEmptyState").visible)
    }

    // Deleting a custom-region search leaves the controller's text filter alone; the other
    // resets empty it.
    function test_resetsAndTheTextFilter() {
        setGame({ regionSelectionAvailable: true, availableFsRegions: customRegions })
        const custom = make({ serverType: "auto", availableFsRegionsContinents: regions, continentFiltered: regions })
        type(custom, "to")
        controller.serversFilter = "kept"
        type(custom, "")
        compare(controller.serversFilter, "kept")

        const manual = make({ serverType: "manual" })
        type(manual, "Rome")
        compare(controller.serversFilter, "Rome")
        type(manual, "")
        compare(controller.serversFilter, "")
    }

    // A pasted text past 50 characters is cut to its first 50 and searched once, with those.
    function test_searchIsCappedAt50() {
        const panel = make({ serverType: "manual" })
        const pasted = "abcdefghij".repeat(6)
        type(panel, pasted)
        const field = part(panel, "textFieldSearchRoutes")
        compare(field.text, pasted.substring(0, 50))
        compare(controller.serversFilter, pasted.substring(0, 50))
        compare(filterSpy.count, 1)
        type(panel, pasted.substring(0, 50) + "k")
        compare(field.text, pasted.substring(0, 50))
        compare(filterSpy.count, 1)
    }

    // The header leads back to the first page from the other two; while searching it shows
    // "RESULTS" and keeps showing it.
    function test_header() {
        const panel = make({ serverType: "manual" })
        const title = part(panel, "serversDropdownTitle")
        const header = part(panel, "serversDropdownHeader")
        compare(title.text, "SERVERS")
        compare(title.font.capitalization, Font.AllUppercase)
        mouseClick(header, header.width - 20, header.height / 2)
        compare(page(panel), 0)

        clickRow(panel, "continentsListView", 0)
        compare(page(panel), 1)
        compare(title.text, "North America")
        verify(part(panel, "chevronTextIcon").visible)
        mouseClick(part(panel, "chevronTextIcon"))
        compare(page(panel), 0)
        compare(controller.selectedContinent, "")
        compare(title.text, "SERVERS")

        type(panel, "Rome")
        compare(page(panel), 1)
        mouseClick(header, header.width - 20, header.height / 2)
        compare(page(panel), 0)
        verify(part(panel, "serversDropdownResultsTitle").visible)
        compare(panel.isSearchingMode, true)
        compare(part(panel, "textFieldSearchRoutes").text, "Rome")
    }

    // The placeholder and the first page's title follow the mode and the game's regions.
    function test_placeholderAndTitle_data() {
        return [
            { tag: "manual", game: {}, serverType: "manual", placeholder: "Search for a server", title: "SERVERS" },
            { tag: "community", game: {}, serverType: "community", placeholder: "Search for a server", title: "SERVERS" },
            { tag: "auto by continent", game: {}, serverType: "auto", placeholder: "Search for a region", title: "REGIONS" },
            { tag: "auto, regions without any", game: { regionSelectionAvailable: true }, serverType: "auto",
              placeholder: "Search for a region", title: "REGIONS" },
            // A game's own regions are regions to the user, who set none of them ("CUSTOM REGIONS").
            { tag: "auto, the game's regions", game: { regionSelectionAvailable: true, availableFsRegions: customRegions },
              serverType: "auto", placeholder: "Search for a region", title: "REGIONS", custom: true },
            { tag: "auto, grouped regions", game: { regionSelectionAvailable: true, groupRegionsByContinent: true, availableFsRegions: customRegions },
              serverType: "auto", placeholder: "Search for a region", title: "REGIONS", custom: false },
        ]
    }
    function test_placeholderAndTitle(data) {
        setGame(data.game)
        const panel = make({ serverType: data.serverType })
        compare(part(panel, "textFieldSearchRoutes").placeholderText, data.placeholder)
        compare(part(panel, "serversDropdownTitle").text, data.title)
        compare(panel.showCustomRegions, data.custom === true)
        compare(part(panel, "customRegionsRootListView").visible, data.custom === true)
        compare(part(panel, "continentsListView").visible, data.custom !== true)
    }

    // A new manual panel whose controller lists no continent: an empty first page, no chevron, no
    // empty state.
    function test_manualWithoutContinents() {
        controller.fakeSet("continents", [])
        const panel = make({ serverType: "manual" })
        compare(part(panel, "continentsListView").count, 0)
        compare(part(panel, "serversDropdownTitle").text, "SERVERS")
        verify(!part(panel, "chevronTextIcon").visible)
        verify(!part(panel, "serversEmptyState").visible)
    }

    // Every change of visibility resets the shared controller's filters and the search mode, but
    // keeps the field's text and the filtered list.
    function test_visibilityResets() {
        setGame({ communityServers: communityServers })
        const panel = make({ serverType: "community", continents: communityServers })
        type(panel, "zz")
        compare(part(panel, "serversEmptyState").visible, true)
        controller.selectedContinent = "EU"
        controller.serversFilter = "x"
        panel.visible = false
        compare(controller.selectedContinent, "")
        compare(controller.serversFilter, "")
        panel.visible = true
        compare(part(panel, "textFieldSearchRoutes").text, "zz")
        compare(panel.continents.length, 0)
        compare(panel.isSearchingMode, false)
        verify(!part(panel, "serversEmptyState").visible)
        compare(part(panel, "serversDropdownTitle").text, "SERVERS")
        verify(part(panel, "serversDropdownTitle").visible)
    }

    // New custom regions are filtered by the text in the field; a new region source refreshes
    // the regions of the chosen continent.
    function test_refreshes() {
        setGame({ regionSelectionAvailable: true, availableFsRegions: customRegions })
        const custom = make({ serverType: "auto", availableFsRegionsContinents: regions, continentFiltered: regions })
        type(custom, "o")
        compare(custom.customRegionsFiltered.map(entry => entry.name), ["Tokyo"])
        GamePageController.fakeSet("availableFsRegions", customRegions.concat([{ id: 10, name: "Oslo" }, { id: 11 }]))
        compare(custom.customRegionsFiltered.map(entry => entry.name), ["Tokyo", "Oslo"])

        setGame({ regionSelectionAvailable: true })
        const auto = make({ serverType: "auto", availableFsRegionsContinents: regions, continentFiltered: regionContinents })
        controller.selectedContinent = "NA"
        auto.availableFsRegionsContinents = regions.concat([{ regionCode: "NA", id: 202, name: "US West" }])
        compare(auto.modelFilterRegions.map(entry => entry.name), ["US East", "US West"])
        compare(page(auto), 0)
    }

    // The empty state's link opens the help centre; the searched text shows as typed.
    function test_emptyStateLinkAndText() {
        const panel = make({ serverType: "manual" })
        type(panel, "<b>x</b> & y")
        const empty = part(panel, "serversEmptyState")
        verify(empty.visible)
        const description = part(empty, "emptyStateDescription")
        compare(description.text.indexOf("<b>"), -1)
        const plain = Qt.createQmlObject("import QtQuick; Text { textFormat: Text.PlainText }", testCase)
        plain.text = "We could not find \"<b>x</b> & y\"."
        plain.font = description.font
        fuzzyCompare(description.implicitWidth, plain.implicitWidth, 1)
        plain.destroy()

        const link = part(empty, "emptyStateLinkLine")
        let clicked = false
        for (let y = 1; y < link.height && !clicked; y += 3)
            for (let x = 1; x < link.width && !clicked; x += 2)
                if (link.linkAt(x, y) !== "") {
                    mouseClick(link, x, y)
                    clicked = true
                }
        verify(clicked)
        const navigations = mainStub.callsTo("navigate")
        compare(navigations.length, 1)
        compare(navigations[0].args, ["views/Help/Help.qml", "Help"])
    }

    // During the guided tour the panel takes a fixed width.
    function test_tutorialWidth_data() {
        return [
            { tag: "reduced window", ratio: 0.8, tour: true, width: 620 },
            { tag: "full window", ratio: 1, tour: true, width: 605 },
            { tag: "outside the tour", ratio: 0.8, tour: false, width: 640 },
        ]
    }
    function test_tutorialWidth(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        ShellTutorial.isTutorialRunning = data.tour
        const panel = make({ serverType: "manual" })
        compare(part(panel, "step4").width, data.width)
    }
}
