import QtQuick
import QtTest
import brevano
import "../stubs"

// The games library page: the letter index (positions in the grid's own order, the current
// letter), the side menu's categories, the search with its empty state, the tiles' clicks and
// menu, and the request popup. The games are the fake catalogue's.
TestCase {
    id: testCase
    name: "GamesLibrary"
    when: windowShown
    visible: true
    width: 1100
    height: 800

    MainStub { id: mainStub }

    readonly property string defaultIcon: "qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png"
    readonly property string apexIcon: "qrc:/qt/qml/brevano/content/assets/images/default_process.png"

    Component {
        id: pageComponent
        GamesLibrary { anchors.fill: undefined; width: 1000; height: 760 }
    }

    property var page: null

    // Sixty games: ten per initial, installed and enabled ones among them so the grid's own order
    // differs from the names' order.
    function manyGames() {
        const initials = ["a", "B", "C", "M", "Z", "7"]
        const games = []
        let id = 100
        for (const initial of initials) {
            for (let i = 0; i < 10; ++i) {
                games.push({ id: id, name: initial + "game " + String(i).padStart(2, "0"), category: "Game",
                             installed: initial === "Z" && i < 3, enabled: initial === "M" && i < 2 })
                ++id
            }
        }
        return games
    }

    readonly property var fewGames: [
        { id: 1, name: "Apex Legends", category: "Game", tags: "battle royale", icon: apexIcon },
        { id: 2, name: "Discord", category: "Voice", tags: "" },
        { id: 3, name: "Chrome", category: "Browser", tags: "" },
        { id: 4, name: "Odd Tool", category: "Gadget", tags: "" },
        { id: 5, name: "Mythic Quest", category: "Game", tags: "", installed: true, enabled: true },
    ]

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        AppController.fakeReset()
        GameRequestController.fakeReset()
        TrackManager.fakeReset()
        probe.setGames(fewGames)
    }

    function cleanup() {
        page = null
    }

    function cleanupTestCase() {
        probe.resetGames()
    }

    function open(properties) {
        page = createTemporaryObject(pageComponent, testCase, properties || {})
        verify(page !== null)
        return page
    }

    function part(name) {
        const found = findChild(page, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function grid() {
        return part("gamesRepeater")
    }

    function names() {
        const model = grid().model
        const result = []
        for (let row = 0; row < model.rowCount(); ++row)
            result.push(model.data(model.index(row, 0), 258))
        return result
    }

    // The tile of that game, once the grid has made it.
    function tile(name) {
        let found = null
        tryVerify(() => {
            for (let i = 0; i < grid().count; ++i) {
                const item = grid().itemAtIndex(i)
                if (item && item.model.name === name)
                    found = item
            }
            return found !== null
        }, stepBound, "no tile " + name)
        return found
    }

    // A letter of the index, once the index has made it.
    function letter(text) {
        let found = null
        tryVerify(() => (found = findChild(part("alphabeticalIndexListView"), "letter_" + text)) !== null, stepBound,
                  "no letter " + text)
        return found
    }

    function firstVisibleIndex() {
        return grid().indexAt(1, grid().contentY + 1)
    }

    function test_aLetterJumpsToItsFirstGameInTheGridsOrder_data() {
        return [
            { tag: "lower-case names count under their capital", letter: "A", initial: "a" },
            { tag: "a letter after installed and enabled games", letter: "M", initial: "M" },
            { tag: "the installed games' letter", letter: "Z", initial: "Z" },
            { tag: "a letter without games goes to the top", letter: "Q", initial: null },
        ]
    }

    function test_aLetterJumpsToItsFirstGameInTheGridsOrder(data) {
        probe.setGames(manyGames())
        open()
        const order = names()
        // Installed first, then enabled, then by name.
        verify(order[0].startsWith("Zgame"))
        verify(order[3].startsWith("Mgame"))
        // Laid out first: a jump counts rows of the grid's width.
        tryVerify(() => grid().width > 300 && grid().height > 300)
        const letterItem = letter(data.letter)
        // From somewhere in the middle, so that every jump is a move.
        grid().contentY = 300
        mouseClick(letterItem)
        const index = part("alphabeticalIndexListView")
        compare(index.currentIndex, index.model.indexOf(data.letter))
        // The chosen letter is marked, round, across the index.
        verify(index.highlightItem !== null)
        verify(index.highlightItem.visible)
        compare(index.highlightItem.width, index.width)
        compare(index.highlightItem.radius, index.width / 2)
        const expected = data.initial === null ? 0 : order.findIndex(name => name.startsWith(data.initial))
        compare(grid().model.getAlphabeticalIndex(data.letter), expected)
        // That game's row at the top, as far as the grid can scroll.
        const columns = Math.floor(grid().width / grid().cellWidth)
        const top = Math.min(Math.floor(expected / columns) * grid().cellHeight, grid().contentHeight - grid().height)
        tryVerify(() => Math.abs(grid().contentY - top) < 1, stepBound, "contentY " + grid().contentY + ", not " + top)
    }

    function test_theCurrentLetterTakesAnyString_data() {
        return [
            { tag: "digit", letter: "7", index: 0 },
            { tag: "space", letter: " ", index: 0 },
            { tag: "first letter", letter: "A", index: 1 },
            { tag: "last letter", letter: "Z", index: 26 },
            { tag: "accented capital", letter: "É", index: -1 },
        ]
    }

    function test_theCurrentLetterTakesAnyString(data) {
        open()
        const index = part("alphabeticalIndexListView")
        compare(index.currentIndex, 0)
        index.updateCurrentLetterIndex(data.letter)
        compare(index.currentIndex, data.index)
    }

    function test_theSideMenuChoosesOrClearsACategory_data() {
        return [
            { tag: "games", from: "", click: "game", category: "game", event: "game", keepsSearch: true,
              shown: ["Mythic Quest", "Apex Legends"] },
            { tag: "games again clears", from: "game", click: "game", category: "", event: null, keepsSearch: false,
              shown: ["Mythic Quest", "Apex Legends", "Chrome", "Discord", "Odd Tool"] },
            { tag: "all from voice", from: "voice", click: "all", category: "", event: "all", keepsSearch: false,
              shown: ["Mythic Quest", "Apex Legends", "Chrome", "Discord", "Odd Tool"] },
            { tag: "all with none chosen", from: "", click: "all", category: "", event: null, keepsSearch: false,
              shown: ["Mythic Quest", "Apex Legends", "Chrome", "Discord", "Odd Tool"] },
        ]
    }

    function test_theSideMenuChoosesOrClearsACategory(data) {
        open()
        grid().model.category = data.from
        const search = part("textFieldSearchLibrary")
        search.text = data.keepsSearch ? "e" : ""
        TrackManager.fakeReset()
        let categoryChanges = 0
        part("sideMenuLibrary").categoryChanged.connect(() => ++categoryChanges)
        mouseClick(part("sideMenuEntry_" + data.click))
        compare(grid().model.category, data.category)
        compare(categoryChanges, 1)
        compare(TrackManager.fakeCallCount("track"), data.event === null ? 0 : 1)
        if (data.event !== null) {
            compare(TrackManager.fakeArgs("track")[0], TrackReasons.GAMES_LIBRARY_CATEGORY_CLICKED)
            compare(TrackManager.fakeArgs("track")[1], { app_category: data.event })
        }
        compare(search.text, data.keepsSearch ? "e" : "")
        compare(names(), data.shown)
        const chosen = data.category === "" ? "all" : data.category
        // Light as an entry, brighter under the pointer: never the dim grey of a disabled one.
        const clicked = findChild(part("sideMenuEntry_" + data.click), "optionText")
        if (data.click !== chosen)
            compare(clicked.color, Qt.color("#EBECED"))
        for (const key of ["all", "game", "browser", "voice", "launcher", "streaming", "emulator"])
            if (key !== data.click || key === chosen)
                compare(findChild(part("sideMenuEntry_" + key), "optionText").color,
                        Qt.color(key === chosen ? "#EC4046" : "#C6C8CB"), key)
    }

    function test_theSearchShowsTheEmptyStateOnlyForTextThatMatchesNothing_data() {
        return [
            { tag: "matching name", text: "apex", empty: false, shown: ["Apex Legends"] },
            { tag: "matching tags", text: "royale", empty: false, shown: ["Apex Legends"] },
            { tag: "nothing", text: "zzz", empty: true, shown: [] },
        ]
    }

    function test_theSearchShowsTheEmptyStateOnlyForTextThatMatchesNothing(data) {
        open()
        part("textFieldSearchLibrary").text = data.text
        compare(names(), data.shown)
        compare(page.searchNotFound, data.empty)
        compare(part("emptyStateBox").visible, data.empty)
        compare(part("alphabeticalIndexListView").visible, !data.empty)
        part("textFieldSearchLibrary").text = ""
        verify(!part("emptyStateBox").visible)
        // An empty field never shows it, even over an empty category.
        grid().model.category = "emulator"
        compare(names(), [])
        verify(!page.searchNotFound)
    }

    // The search field's magnifier stands at its start: at the right in a mirrored window, the
    // text's room beside it.
    function test_theSearchMagnifierStandsAtTheFieldsStart_data() {
        return [ { tag: "left to right", mirrored: false }, { tag: "mirrored", mirrored: true } ]
    }
    function test_theSearchMagnifierStandsAtTheFieldsStart(data) {
        open({ "LayoutMirroring.enabled": data.mirrored, "LayoutMirroring.childrenInherit": true })
        const field = part("textFieldSearchLibrary")
        const glyph = part("searchIconText")
        const middle = glyph.mapToItem(field, glyph.width / 2, 0).x
        if (data.mirrored) {
            verify(middle > field.width - 40, "at the right: " + middle)
            verify(field.rightPadding >= glyph.width + 10)
        } else {
            verify(middle < 40, "at the left: " + middle)
            verify(field.leftPadding >= glyph.width + 10)
        }
    }

    function test_theSearchTextIsCutAtFiftyCharacters() {
        open()
        const tooLong = "abcdefghij".repeat(6)
        part("textFieldSearchLibrary").text = tooLong
        compare(part("textFieldSearchLibrary").text, tooLong.substring(0, 50))
        compare(grid().model.filter, tooLong.substring(0, 50))
    }

    // The tiles the grid has made, those still in the making among them.
    function tilesMade() {
        const made = grid().contentItem.children
        let tiles = 0
        for (let i = 0; i < made.length; ++i)
            if (made[i].objectName.startsWith("gameTile_"))
                ++tiles
        return tiles
    }

    // A search that leaves one game while the grid is still making tiles: a tile made ahead
    // of the view between frames, whose row the search took away, stayed the grid's request, and
    // the page's end cancelled it by that row ("DelegateModel::cancel: index out range 29 1" as
    // the main road left the library on a loaded machine). Any warning fails the test.
    function test_aSearchWhileTheGridMakesTilesLeavesNoneToCancel() {
        probe.setGames(manyGames())
        open()
        tryVerify(() => grid().width > 300 && grid().height > 300)
        // Every row within the grid's reach (its view and what it keeps made beyond) has begun.
        const columns = Math.floor(grid().width / grid().cellWidth)
        const reach = Math.ceil((grid().height + grid().cacheBuffer) / grid().cellHeight) * columns
        tryVerify(() => tilesMade() >= reach, stepBound, "tiles made: " + tilesMade() + " of " + reach)
        // A row further, the next row comes within reach; the search then leaves one game.
        grid().contentY += grid().cellHeight
        part("textFieldSearchLibrary").text = "Zgame 02"
        compare(names(), ["Zgame 02"])
        // The page goes, as when a tile opens its game's page.
        page.destroy()
        page = null
        tryVerify(() => findChild(testCase, "gamesLibraryScreen") === null)
    }

    function test_aTileOpensItsGamePageOrTellsTheTutorial_data() {
        return [
            { tag: "game", name: "Apex Legends", tutorial: false,
              data: { appId: 1, gameName: "Apex Legends", gameIcon: testCase.apexIcon, category: "Game" } },
            { tag: "unknown category keeps its name", name: "Odd Tool", tutorial: false,
              data: { appId: 4, gameName: "Odd Tool", gameIcon: testCase.defaultIcon, category: "Gadget" } },
            { tag: "during the tutorial", name: "Discord", tutorial: true,
              data: { appId: 2, gameName: "Discord", gameIcon: testCase.defaultIcon, category: "Voice" } },
        ]
    }

    function test_aTileOpensItsGamePageOrTellsTheTutorial(data) {
        ShellTutorial.isTutorialRunning = data.tutorial
        open()
        let payload = null
        page.ftueEvent.connect(value => payload = value)
        mouseClick(findChild(tile(data.name), "appMouseArea"))
        const navigations = mainStub.callsTo("navigate")
        if (data.tutorial) {
            compare(navigations.length, 0)
            compare(payload, { type: "gameSelected", game: data.data })
        } else {
            compare(payload, null)
            compare(navigations.length, 1)
            compare(navigations[0].args.slice(0, 3), ["../content/views/GamePage/GamePage.qml", "GamePage", data.data])
        }
    }

    Component {
        id: dialogHostComponent
        ModalDialogHost {}
    }

    // Without live connections the menu switches the game off at once; with them, only the
    // warning's "Yes, turn off" does.
    function test_theMenuDisablesAnEnabledGame_data() {
        return [
            { tag: "no live connections", live: false, disabled: true },
            { tag: "live connections, turned off", live: true, answer: "right", disabled: true },
            { tag: "live connections, kept", live: true, answer: "left", disabled: false },
        ]
    }
    function test_theMenuDisablesAnEnabledGame(data) {
        mainStub.answers = { isAppActive: data.live }
        ShellWindow.modalDialogHost = createTemporaryObject(dialogHostComponent, mainStub)
        open()
        const mythic = tile("Mythic Quest")
        verify(findChild(mythic, "enabledBadge").visible)
        mouseClick(findChild(mythic, "rectThreeDotsMousearea"))
        const menu = findChild(mythic, "menuThreeDots")
        tryCompare(menu, "opened", true)
        verify(mythic.menuOpened)
        compare(menu.itemAt(0).contentItem.text, "Disable Game")
        menu.itemAt(0).triggered()
        compare(mainStub.callsTo("isAppActive")[0].args, ["Mythic Quest"])
        tryCompare(menu, "visible", false)
        if (data.live) {
            const warning = ShellWindow.modalDialogHost.modalDisconnectionWarningDialog
            tryVerify(() => warning.item !== null && warning.item.opened)
            compare(warning.item.appName, "Mythic Quest")
            verify(probe.gameEnabled(5), "switched off before the answer")
            mouseClick(warning.item.footerRectangle[data.answer + "Button"])
            tryVerify(() => !warning.active)
        }
        compare(probe.gameEnabled(5), !data.disabled)
        compare(findChild(tile("Mythic Quest"), "enabledBadge").visible, !data.disabled)
    }

    function test_aGameNotEnabledOffersOnlyConfigure() {
        open()
        const apex = tile("Apex Legends")
        verify(!findChild(apex, "enabledBadge").visible)
        mouseClick(findChild(apex, "rectThreeDotsMousearea"))
        const menu = findChild(apex, "menuThreeDots")
        tryCompare(menu, "opened", true)
        compare(menu.itemAt(0).height, 0)
        menu.itemAt(1).triggered()
        compare(mainStub.callsTo("navigate").length, 1)
        compare(mainStub.callsTo("navigate")[0].args[1], "GamePage")
        verify(!apex.menuOpened)
    }

    function test_theRequestPopupOpensOnArrivalAndDimsTheWindow() {
        open({ shouldOpenRequestPopup: true })
        verify(!page.shouldOpenRequestPopup)
        verify(page.requestGamePopup.active)
        verify(ShellWindow.overlay)
        // The page and the sheet each start the monitor; the second start does nothing.
        tryVerify(() => GameRequestController.fakeCallCount("startMonitor") === 2)
        compare(AppController.fakeCallCount("discoverInstalledApps"), 1)
        page.requestGamePopup.item.close()
        tryCompare(page.requestGamePopup, "active", false)
        verify(!ShellWindow.overlay)
        compare(GameRequestController.fakeCallCount("stopMonitor"), 2)
    }

    function test_theHeaderButtonRecordsAndOpensThePopup() {
        open()
        verify(!page.requestGamePopup.active)
        mouseClick(findChild(page, "buttonRequest"))
        compare(TrackManager.fakeArgs("track")[0], TrackReasons.GAMES_LIBRARY_GAME_REQUEST_CLICKED)
        verify(page.requestGamePopup.active)
        page.requestGamePopup.item.close()
        tryCompare(page.requestGamePopup, "active", false)
    }
}
