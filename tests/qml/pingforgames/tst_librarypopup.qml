import QtQuick
import QtTest
import brevano
import "../stubs"

// The library side panel of "Ping for games" and its game picker: which games it lists and in
// what order, the search by name or tag with its cut and report, the category filter, the looks
// without results or without any game, a pick handed up to the host, the close control, and the
// panel's geometry and closing by a press outside.
TestCase {
    id: testCase
    name: "LibraryPopup"
    when: windowShown
    visible: true
    width: 1280
    height: 800

    MainStub { id: mainStub }

    // The games the panel handed up.
    property var picks: []

    // The hosting page's loader, as the hosts declare it.
    Loader {
        id: libraryPopup
        width: 1000
        height: 700
        active: false
        visible: active
        sourceComponent: LibraryPopup {
            Component.onCompleted: {
                ShellWindow.overlay = true
                open()
            }
            onClosed: {
                libraryPopup.active = false
                ShellWindow.overlay = false
            }
            onCloseRequested: libraryPopup.active = false
            onGamePicked: game => testCase.picks = testCase.picks.concat([game])
        }
    }

    readonly property var games: [
        { id: 1, name: "Zulu Strike", category: "Game", tags: "", installed: false, enabled: false, gamePing: true },
        { id: 2, name: "Alpha Rush", category: "Game", tags: "moba", installed: false, enabled: true, gamePing: true },
        { id: 3, name: "Bravo Ops", category: "Game", tags: "", installed: true, enabled: false, gamePing: true },
        { id: 4, name: "Echo Talk", category: "Voice", tags: "chat", installed: true, enabled: true, gamePing: true },
        { id: 5, name: "No Ping Game", category: "Game", tags: "", installed: true, enabled: true, gamePing: false }
    ]

    property var grid: null

    function init() {
        mainStub.reset()
        TrackManager.fakeReset()
        probe.setGames(games)
        picks = []
    }
    function cleanup() {
        libraryPopup.active = false
    }

    function openPanel() {
        libraryPopup.active = true
        tryVerify(() => libraryPopup.item && libraryPopup.item.opened)
        grid = findChild(libraryPopup.item.contentItem, "gamesRepeaterComponentInstance")
        verify(grid !== null)
        return libraryPopup.item
    }

    function part(name) {
        const found = findChild(grid, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function tileNames() {
        const view = part("gamesRepeater")
        view.forceLayout()
        const names = []
        for (let i = 0; i < view.count; ++i)
            names.push(findChild(view, "gameTile" + i) ? part("gameTile" + i).model.name : "?")
        return names
    }

    function trackedEvents() {
        return TrackManager.fakeCalls.map(call => Number(call.args[0]))
    }

    // A long name breaks into two lines under its icon instead of losing its end.
    function test_longNamesShowWhole() {
        probe.setGames([
            { id: 1, name: "PUBG: Battlegrounds", category: "Game", tags: "", installed: true, enabled: true, gamePing: true },
            { id: 2, name: "Counter-Strike 2", category: "Game", tags: "", installed: true, enabled: true, gamePing: true },
            { id: 3, name: "League of Legends", category: "Game", tags: "", installed: true, enabled: true, gamePing: true },
        ])
        openPanel()
        for (let i = 0; i < 3; ++i) {
            const tile = part("gameTile" + i)
            const name = findChild(tile, "gameTileName")
            waitForRendering(tile)
            verify(!name.truncated, name.text)
            compare(name.lineCount, 2, name.text)
            verify(name.y + name.height <= 118, name.text + " runs out of its tile")
        }
    }

    function test_panelGeometryAndOutsideClose() {
        const panel = openPanel()
        verify(ShellWindow.overlay)
        compare(panel.width, 609)
        compare(panel.height, mainStub.height)
        compare(panel.x, libraryPopup.width - 609)
        mouseClick(testCase, 50, 300)
        tryCompare(libraryPopup, "active", false)
        verify(!ShellWindow.overlay)
    }

    // Only games that can be pinged; installed first, then enabled, then by name.
    function test_listsPingableGamesInOrder() {
        openPanel()
        compare(tileNames(), ["Echo Talk", "Bravo Ops", "Alpha Rush", "Zulu Strike"])
        compare(part("titlesNumber").text, "4 results")
        verify(part("titlesNumber").visible)
        verify(!part("searchEmptyState").visible)
        verify(!part("unavailableEmptyState").visible)
    }

    function test_searchByNameOrTag() {
        openPanel()
        const field = part("textFieldSearchLibrary")
        const debounce = part("librarySearchDebounce")
        debounce.interval = 20
        field.text = "MOBA"
        compare(tileNames(), ["Alpha Rush"])
        compare(part("titlesNumber").text, "1 results")
        field.text = "bravo"
        compare(tileNames(), ["Bravo Ops"])
        tryCompare(debounce, "running", false)
        compare(trackedEvents(), [TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_LIBRARY_SEARCH_SUBMIT])

        field.text = "nothing like it"
        verify(part("searchEmptyState").visible)
        verify(!part("titlesNumber").visible)
        compare(part("searchEmptyState").textNotFound,
                "We could not find \"nothing like it\". The game may not be available for ping measurement right now.")

        TrackManager.fakeReset()
        field.text = "x".repeat(60)
        compare(field.text.length, 50)
        field.text = ""
        wait(60)
        compare(trackedEvents(), [])
        compare(tileNames().length, 4)
        verify(!part("searchEmptyState").visible)
    }

    function test_categoryFilter() {
        openPanel()
        const popup = part("categoryPopup")
        part("textFieldSearchLibrary").text = "o"
        mouseClick(part("categoryButton"))
        tryCompare(popup, "opened", true)
        const rows = popup.background
        compare(rows.height, 336)
        verify(findChild(popup.contentItem, "categoryCheckIcon0").visible)
        // Right edge lines up with the button's.
        const at = rows.mapToItem(part("categoryButton"), rows.width, 0)
        fuzzyCompare(at.x, part("categoryButton").width, 0.5)

        mouseClick(findChild(popup.contentItem, "categoryRow3"))
        compare(tileNames(), ["Echo Talk"])
        compare(part("textFieldSearchLibrary").text, "o")
        verify(findChild(popup.contentItem, "categoryCheckIcon3").visible)
        verify(popup.opened)

        // Nothing in that category for the text: the no-results look names the text.
        part("textFieldSearchLibrary").text = "Bravo"
        verify(part("searchEmptyState").visible)

        mouseClick(findChild(popup.contentItem, "categoryRow0"))
        compare(part("textFieldSearchLibrary").text, "")
        compare(tileNames().length, 4)
        verify(!part("searchEmptyState").visible)
    }

    function test_noGameCanBePinged() {
        probe.setGames([games[4]])
        openPanel()
        verify(part("unavailableEmptyState").visible)
        compare(part("titlesNumber").text, "0 results")
        verify(!part("textFieldSearchLibrary").enabled)
        verify(!part("categoryMouseArea").enabled)
    }

    // Games that arrive while the panel is open take the "unavailable" look away, and their
    // leaving brings it back.
    function test_gamesArrivingWhileOpenClearTheUnavailableLook() {
        probe.setGames([games[4]])
        openPanel()
        verify(part("unavailableEmptyState").visible)
        probe.setGames(games)
        tryVerify(() => !part("unavailableEmptyState").visible)
        compare(part("titlesNumber").text, "4 results")
        verify(part("textFieldSearchLibrary").enabled)
        verify(part("categoryMouseArea").enabled)
        compare(tileNames().length, 4)
        probe.setGames([])
        tryVerify(() => part("unavailableEmptyState").visible)
        compare(part("titlesNumber").text, "0 results")
    }

    // The host decides what a pick does (the analyzer page opens the region choice, the region
    // choice page changes its game): the panel hands the game up and asks to be closed.
    function test_pickHandsTheGameToTheHost() {
        findChild(mainStub, "pagesLoader").currentPage = "Diagnostics"
        openPanel()
        tileNames()
        mouseClick(part("gameTileMouseArea"))
        compare(mainStub.callsTo("navigate").length, 0)
        compare(picks.length, 1)
        const data = picks[0]
        compare(data.appId, 4)
        compare(data.gameName, "Echo Talk")
        compare(data.category, "Voice")
        verify(String(data.gameIcon).length > 0)
        compare(TrackManager.fakeCalls.map(c => c.method), ["trackApp", "trackApp"])
        compare(TrackManager.fakeCalls[0].args[0], TrackReasons.OPTIMIZATION_PFG_SELECTED_GAME_CLICKED)
        compare(TrackManager.fakeCalls[0].args[1], 4)
        compare(TrackManager.fakeCalls[0].args[2], { screen_name: "diagnostics" })
        compare(TrackManager.fakeCalls[1].args[0], TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_GAME_SELECT_CONFIG)
        verify(!libraryPopup.active)
        verify(!ShellWindow.overlay)
    }

    function test_closeControl() {
        openPanel()
        mouseClick(part("closeIconMouseArea"))
        verify(!libraryPopup.active)
        verify(!ShellWindow.overlay)
        compare(trackedEvents(), [TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_LIBRARY_DISMISS_CLICKED])
    }
}
