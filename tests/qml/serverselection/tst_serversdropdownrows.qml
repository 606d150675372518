import QtQuick
import QtQuick.Controls
import QtTest
import brevano
import "../stubs"

// The rows of the servers panel: the ping column of each list (texts, widths, the Russian
// margin, the underline), the community row's picture and ping, "(Recommended)" after the
// worldwide entry, the chevrons, the flags, hover colours, scroll bar policies and names shown
// as plain text.
TestCase {
    id: testCase
    name: "ServersDropdownRows"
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

    readonly property var controller: GamePageController.fsSelectionController
    readonly property var customRegions: [
        { id: 7, name: "Frankfurt area", countryCode: "DE", ping: 18, isUpdatePingButton: false },
        { id: 8, name: "Virginia", ping: 0, isUpdatePingButton: true },
        { id: 9, name: "Nowhere", countryCode: "", ping: "-", isUpdatePingButton: false },
        { id: 10, name: "Unmeasured", countryCode: "JP", isUpdatePingButton: false },
    ]

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        GamePageController.fakeReset()
        controller.fakeReset()
        AppController.fakeReset()
        controller.fakeSet("continents", [{ regionCode: "NA" }, { regionCode: "EU" }])
    }

    function make(props) {
        const panel = createTemporaryObject(panelComponent, testCase, props)
        verify(panel)
        return panel
    }
    function part(item, name) { return findChild(item, name) }
    function row(panel, listName, index) {
        const list = part(panel, listName)
        list.forceLayout()
        list.positionViewAtIndex(index, ListView.Beginning)
        let found = null
        tryVerify(() => { found = list.itemAtIndex(index); return found !== null }, stepBound, listName + " row " + index)
        return found
    }
    function sameColour(actual, expected, what) {
        verify(Qt.colorEqual(actual, expected), what + ": " + actual + " is not " + expected)
    }
    // The right edge of a label within its row.
    function rightEdge(label, rowItem) {
        return label.mapToItem(rowItem, label.width, 0).x
    }

    // The ping column of the three lists that show one, in English and in Russian: one column, its
    // texts ending 20 px before the row's right edge as the names begin 20 px after its left, a
    // figure as the "Update ping" link (their ends were 17 px apart, and 30 px more in Russian).
    function test_pingColumn_data() {
        return [
            { tag: "custom region, measured", list: "custom", index: 0, text: "18 ms", width: 60, underline: false },
            { tag: "custom region, update", list: "custom", index: 1, text: "Update ping", width: 85, underline: true },
            { tag: "custom region, update in Russian", list: "custom", index: 1, language: "ru_RU", text: "Update ping", width: 85, underline: true },
            { tag: "custom region, no measurement", list: "custom", index: 2, text: "-", width: 60, underline: false },
            { tag: "custom region, missing ping", list: "custom", index: 3, text: "-", width: 60, underline: false },
            { tag: "custom region, measured in Russian", list: "custom", index: 0, language: "ru_RU", text: "18 ms", width: 60, underline: false },
            { tag: "server, measured", list: "servers", index: 0, text: "12 ms", width: 50, underline: false },
            { tag: "server, update in Russian", list: "servers", index: 1, language: "ru_RU", text: "Update ping", width: 85, underline: true },
            { tag: "region, measured", list: "regions", index: 0, text: "18 ms", width: 60, underline: false },
            { tag: "region, update", list: "regions", index: 1, text: "Update ping", width: 85, underline: true },
            { tag: "region, zero ping", list: "regions", index: 3, text: "-", width: 60, underline: false },
        ]
    }
    function test_pingColumn(data) {
        if (data.language)
            AppController.fakeSet("applicationLanguage", data.language)
        let panel, rowItem, label
        if (data.list === "custom") {
            GamePageController.fakeSet("regionSelectionAvailable", true)
            GamePageController.fakeSet("availableFsRegions", customRegions)
            panel = make({ serverType: "auto" })
            rowItem = row(panel, "customRegionsRootListView", data.index)
            label = part(rowItem, "labelCustomPing")
        } else if (data.list === "servers") {
            controller.fakeServers([
                { id: 11, name: "Rome 1", countryCode: "IT", continent: "EU", ping: 12 },
                { id: 12, name: "Milan 2", countryCode: "IT", continent: "EU", ping: 0 },
            ])
            panel = make({ serverType: "manual" })
            part(panel, "stack").currentIndex = 1
            rowItem = row(panel, "serversListView", data.index)
            label = part(rowItem, "labelPing")
        } else {
            panel = make({ serverType: "auto" })
            panel.modelFilterRegions = [
                { name: "Western Europe", id: 101, ping: 18, isUpdatePingButton: false },
                { name: "Eastern Europe", id: 102, ping: 0, isUpdatePingButton: true },
                { name: "Iceland", id: 103 },
                { name: "Faroe", id: 104, ping: 0, isUpdatePingButton: false },
            ]
            part(panel, "stack").currentIndex = 2
            rowItem = row(panel, "availableFsRegionsContinentsListView", data.index)
            label = part(rowItem, "labelRegionPing")
        }
        compare(label.text, data.text)
        compare(label.font.underline, data.underline)
        sameColour(label.color, "#878D97", "ping colour")
        compare(label.font.pixelSize, 12)
        tryCompare(label, "width", data.width)
        const rowLayout = label.parent
        fuzzyCompare(rightEdge(label, rowLayout), rowLayout.width - 20, 1)
        // The text itself ends there, not only its box.
        compare(label.effectiveHorizontalAlignment, Text.AlignRight)
        verify(label.contentWidth <= label.width)
    }

    // Community rows: the provider's picture before the name (its room kept only in a list with
    // pictures), the ping only when measured (0 ms too: a server on this machine's network).
    function test_communityRows() {
        const servers = [
            { id: 501, name: "EU Arena", providerImage: "qrc:/qt/qml/brevano/content/assets/images/logo-brevano.png", ping: 30 },
            { id: 502, name: "<b>Bold</b> & co", providerImage: "", ping: 0 },
            { id: 503, name: "No ping", providerImage: "" },
            { id: 504, name: "On this machine", providerImage: "", ping: 0, pinged: true },
        ]
        const panel = make({ serverType: "community", continents: servers })
        const first = row(panel, "continentsListView", 0)
        const name = part(first, "labelContinent")
        const picture = part(first, "providerImageLoader")
        verify(picture.active)
        fuzzyCompare(picture.mapToItem(first, 0, 0).x, 16, 1)
        compare(picture.width, 30)
        fuzzyCompare(name.mapToItem(first, 0, 0).x, 54, 1)
        const ping = part(first, "continentPing")
        verify(ping)
        compare(ping.text, "30 ms")
        compare(ping.font.family, "Ubuntu")
        verify(!part(first, "chevronContinent").active)

        const second = row(panel, "continentsListView", 1)
        const plain = part(second, "labelContinent")
        compare(plain.text, "<b>Bold</b> & co")
        compare(plain.textFormat, Text.PlainText)
        verify(!part(second, "providerImageLoader").active)
        verify(!part(second, "continentPingLoader").active)
        fuzzyCompare(plain.mapToItem(second, 0, 0).x, 54, 1)
        verify(!part(row(panel, "continentsListView", 2), "continentPingLoader").active)
        compare(part(row(panel, "continentsListView", 3), "continentPing").text, "0 ms")

        // Without a picture in the list the names start where the other lists' names do.
        const bare = make({ serverType: "community", continents: servers.slice(1) })
        const bareRow = row(bare, "continentsListView", 0)
        fuzzyCompare(part(bareRow, "labelContinent").mapToItem(bareRow, 0, 0).x, 16, 1)
    }

    // The worldwide entry's name is followed, 10 pixels on, by "(Recommended)".
    function test_recommendedAfterWorldwide() {
        const entries = [
            { regionCode: "WD", id: 0, name: "", isUpdatePingButton: false, ping: 0 },
            { regionCode: "EU", id: "EU", name: "", isUpdatePingButton: false, ping: 0 },
        ]
        const panel = make({ serverType: "auto", availableFsRegionsContinents: entries, continentFiltered: entries })
        const worldwide = row(panel, "continentsListView", 0)
        const label = part(worldwide, "labelContinent")
        compare(label.text, "All Regions")
        const recommended = part(worldwide, "labelRecommended")
        verify(recommended.active)
        compare(part(worldwide, "recommendedText").text, "(Recommended)")
        tryCompare(label, "width", label.paintedWidth + 10)
        compare(recommended.x, label.width)
        verify(!part(row(panel, "continentsListView", 1), "labelRecommended").active)
        compare(part(row(panel, "continentsListView", 1), "labelContinent").text, "Europe")
    }

    // The chevron marks rows with a list of their own; its size and the label's width follow the
    // window's factor.
    function test_chevrons_data() {
        const named = [{ regionCode: "EU", id: 101, name: "Western Europe" }]
        return [
            { tag: "manual", serverType: "manual", grouped: false, props: {}, chevron: true, label: "North America" },
            { tag: "auto grouped", serverType: "auto", grouped: true, props: { availableFsRegionsContinents: named, continentFiltered: named }, chevron: true, label: "Europe" },
            { tag: "auto not grouped", serverType: "auto", grouped: false, props: { availableFsRegionsContinents: named, continentFiltered: named }, chevron: false, label: "Western Europe" },
            { tag: "community", serverType: "community", grouped: true, props: { continents: [{ id: 1, name: "Arena" }] }, chevron: false, label: "Arena" },
            { tag: "manual, reduced window", serverType: "manual", grouped: false, props: {}, chevron: true, ratio: 0.75, label: "North America" },
        ]
    }
    function test_chevrons(data) {
        ShellWindow.resizeAspectRatio = data.ratio || 1
        GamePageController.fakeSet("regionSelectionAvailable", data.grouped)
        GamePageController.fakeSet("groupRegionsByContinent", data.grouped)
        const panel = make(Object.assign({ serverType: data.serverType }, data.props))
        const first = row(panel, "continentsListView", 0)
        const label = part(first, "labelContinent")
        compare(label.text, data.label)
        compare(part(first, "chevronContinent").active, data.chevron)
        if (data.chevron) {
            const glyph = part(first, "chevronContinentGlyph")
            compare(glyph.text, "\uf054")
            compare(glyph.font.pixelSize, data.ratio === 0.75 ? 14 : 18)
            compare(glyph.font.weight, Font.Black)
        }
        if (data.serverType !== "community") {
            const share = data.ratio === 0.75 ? 0.22 : 0.17
            tryVerify(() => Math.abs(label.width - share * label.parent.width) < 1, stepBound, "label share")
        }
        const chevron = part(panel, "chevronTextIcon")
        compare(chevron.font.pixelSize, data.ratio === 0.75 ? 14 : 18)
    }

    // Custom regions: the flag when the entry has a country code (an empty one keeps an empty
    // flag), otherwise the name moves in by 20.
    function test_customRegionFlags() {
        GamePageController.fakeSet("regionSelectionAvailable", true)
        GamePageController.fakeSet("availableFsRegions", customRegions)
        const panel = make({ serverType: "auto" })
        const withFlag = row(panel, "customRegionsRootListView", 0)
        verify(part(withFlag, "flagLoader").active)
        compare(String(part(withFlag, "flagImage").source), "qrc:/qt/qml/brevano/content/assets/images/flags/DE.png")
        tryCompare(part(withFlag, "flagImage"), "status", Image.Ready)
        const noFlag = row(panel, "customRegionsRootListView", 1)
        verify(!part(noFlag, "flagLoader").active)
        fuzzyCompare(part(noFlag, "labelCustomRegion").mapToItem(noFlag, 0, 0).x, 20, 1)
        const emptyFlag = row(panel, "customRegionsRootListView", 2)
        verify(part(emptyFlag, "flagLoader").active)
        compare(String(part(emptyFlag, "flagImage").source), "")
    }

    // The region the game's page chose automatically carries a mark, and only while the choice is
    // automatic.
    function test_theRegionInUseIsMarked() {
        GamePageController.fakeSet("regionSelectionAvailable", true)
        GamePageController.fakeSet("availableFsRegions", customRegions)
        GamePageController.fakeSet("automaticFs", true)
        GamePageController.fakeSet("autoFsRegion", 8)
        const panel = make({ serverType: "auto" })
        const marked = index => part(row(panel, "customRegionsRootListView", index), "customRegionInUse").visible
        compare([0, 1, 2, 3].map(marked), [false, true, false, false])
        GamePageController.fakeSet("automaticFs", false)
        compare([0, 1, 2, 3].map(marked), [false, false, false, false])
    }

    // A server's flag comes from its country code (percent-encoded, so a code with a space still
    // names its picture).
    function test_serverFlags() {
        controller.fakeServers([
            { id: 1, name: "Kralendijk", countryCode: "BQ(Saint Eustatius)", continent: "SA", ping: 40 },
            { id: 2, name: "Lisbon", countryCode: "PT", continent: "EU", ping: 30 },
        ])
        const panel = make({ serverType: "manual" })
        part(panel, "stack").currentIndex = 1
        const first = row(panel, "serversListView", 0)
        compare(part(first, "labelServers").text, "Kralendijk")
        const image = part(first, "gameImage")
        compare(String(image.source), "qrc:/qt/qml/brevano/content/assets/images/flags/BQ(Saint Eustatius).png")
        tryCompare(image, "status", Image.Ready)
        tryCompare(part(row(panel, "serversListView", 1), "gameImage"), "status", Image.Ready)
    }

    // Hovering colours the row and reports nothing.
    function test_hover() {
        const panel = make({ serverType: "manual" })
        const continent = row(panel, "continentsListView", 0)
        sameColour(continent.color, "transparent", "continent before")
        mouseMove(continent, 40, 20)
        tryVerify(() => Qt.colorEqual(continent.color, "#212630"), stepBound, "continent hovered")
        mouseMove(panel, 5, 5)
        tryVerify(() => Qt.colorEqual(continent.color, "transparent"), stepBound, "continent left")

        controller.fakeServers([{ id: 1, name: "Rome 1", countryCode: "IT", continent: "EU", ping: 12 }])
        const manual = make({ serverType: "manual" })
        part(manual, "stack").currentIndex = 1
        const server = row(manual, "serversListView", 0)
        mouseMove(server, 40, 20)
        tryVerify(() => Qt.colorEqual(server.color, "#212630"), stepBound, "server hovered")
        mouseMove(manual, 5, 5)
        tryVerify(() => Qt.colorEqual(server.color, "transparent"), stepBound, "server left")
    }

    // Server and region lists show their scroll bar always from six rows on.
    function test_scrollBarPolicies_data() {
        return [ { tag: "five rows", rows: 5, policy: ScrollBar.AsNeeded }, { tag: "six rows", rows: 6, policy: ScrollBar.AlwaysOn } ]
    }
    function test_scrollBarPolicies(data) {
        const servers = []
        const regions = []
        for (let i = 0; i < data.rows; ++i) {
            servers.push({ id: i + 1, name: "Server " + i, countryCode: "IT", continent: "EU", ping: 10 + i })
            regions.push({ name: "Region " + i, id: i + 1, ping: 10 + i, isUpdatePingButton: false })
        }
        controller.fakeServers(servers)
        const panel = make({ serverType: "manual" })
        compare(part(panel, "serversListView").count, data.rows)
        compare(part(panel, "verticalScrollBar").policy, data.policy)
        panel.modelFilterRegions = regions
        compare(part(panel, "availableFsRegionsContinentsListView").ScrollBar.vertical.policy, data.policy)
        compare(part(panel, "continentsListView").ScrollBar.vertical.policy, ScrollBar.AsNeeded)
    }
}
