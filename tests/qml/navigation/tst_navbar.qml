import QtQuick
import QtTest
import brevano
import "../stubs"

// The navigation bar: the proxy switch that mirrors the proxy, the no-internet warning, the
// tutorial cover, and the game search with its results, the unsaved-routes question and the
// request button. The games are the fake catalogue's.
TestCase {
    id: testCase
    name: "Navbar"
    when: windowShown
    visible: true
    width: 1100
    height: 500

    MainStub { id: mainStub }

    readonly property string defaultIcon: "qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png"
    readonly property string apexIcon: "qrc:/qt/qml/brevano/content/assets/images/default_process.png"

    Component {
        id: navbarComponent
        Navbar { width: 1000; height: 70 }
    }

    // A library page as the search's request button finds it.
    Component {
        id: libraryStub
        Item {
            property alias requestGamePopup: popupLoader
            Loader { id: popupLoader; active: false }
        }
    }

    readonly property var games: [
        { id: 1, name: "Apex Legends", category: "Game", tags: "battle royale", icon: apexIcon },
        { id: 2, name: "Discord", category: "Voice", tags: "" },
        { id: 3, name: "Odd Tool", category: "Gadget", tags: "" },
        { id: 4, name: "Arena Clash", category: "Game", tags: "" },
        { id: 5, name: "Alpha Strike", category: "Game", tags: "" },
        { id: 6, name: "Astro Duel", category: "Game", tags: "" },
        { id: 7, name: "Ashen Road", category: "Game", tags: "" },
    ]

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        ShellWindow.sidebarState = "close"
        AppController.fakeReset()
        AppController.fakeSet("hasInternetConnection", true)
        GamePageController.fakeReset()
        TrackManager.fakeReset()
        probe.setGames(games)
    }

    function cleanupTestCase() {
        probe.resetGames()
    }

    function makeBar() {
        const bar = createTemporaryObject(navbarComponent, testCase)
        verify(bar !== null)
        return bar
    }

    function part(bar, name) {
        const found = findChild(bar, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function popupOf(bar) {
        return part(bar, "popupSearchGame")
    }

    function search(bar, text) {
        part(bar, "textFieldSearchNavbar").text = text
    }

    // The result row of that name, once the list has made it.
    function rowOf(bar, name) {
        const list = findChild(popupOf(bar).contentItem, "navbarSearchList")
        let found = null
        tryVerify(() => {
            for (let i = 0; i < list.count; ++i) {
                const row = list.itemAtIndex(i)
                if (row && row.name === name)
                    found = findChild(row, "navGameSearchMouseArea")
            }
            return found !== null
        }, stepBound, "no result row " + name)
        return found
    }

    function navigations() {
        return mainStub.callsTo("navigate")
    }

    function test_theSwitchAsksForTheOtherStateAndMovesOnlyWithTheProxy_data() {
        return [
            { tag: "off: starts", running: false, page: "HomePage", checked: true, starts: 1, stops: 0, back: 0 },
            { tag: "off: a refused start leaves it off", running: false, page: "HomePage", refuse: true,
              checked: false, starts: 1, stops: 0, back: 0 },
            { tag: "on: stops and stays on the page", running: true, page: "HomePage", checked: false, starts: 0,
              stops: 1, back: 0 },
            { tag: "on in region selection: stops and returns", running: true, page: "RegionSelection",
              checked: false, starts: 0, stops: 1, back: 1 },
            { tag: "on in region selection, stop not confirmed: stays", running: true, page: "RegionSelection",
              pendingStop: true, checked: true, starts: 0, stops: 1, back: 0 },
        ]
    }

    // The switch's word says whether the games are boosted: on, with a game that no route
    // carries, they go directly.
    function test_theSwitchSaysWhetherTheGamesAreBoosted_data() {
        return [
            { tag: "on", running: true, direct: [], message: "Brevano ON" },
            { tag: "on, a game going directly", running: true, direct: [7], message: "Direct connection" },
            { tag: "off", running: false, direct: [], message: "Brevano OFF" },
            { tag: "off, a game listed as direct", running: false, direct: [7], message: "Brevano OFF" },
        ]
    }

    function test_theSwitchSaysWhetherTheGamesAreBoosted(data) {
        AppController.fakeSet("proxyRunning", data.running)
        AppController.fakeSet("directApps", data.direct)
        const toggle = part(makeBar(), "proxySwitch")
        compare(toggle.message, data.message)
        AppController.fakeSet("directApps", [])
        compare(toggle.message, data.running ? "Brevano ON" : "Brevano OFF")
    }

    function test_theSwitchAsksForTheOtherStateAndMovesOnlyWithTheProxy(data) {
        AppController.fakeSet("proxyRunning", data.running)
        if (data.refuse)
            AppController.fakeAnswer("startProxy", false)
        if (data.pendingStop)
            AppController.fakeAnswer("stopProxy", false)
        mainStub.calls = []
        findChild(mainStub, "pagesLoader").currentPage = data.page
        const bar = makeBar()
        const toggle = part(bar, "proxySwitch")
        compare(toggle.checked, data.running)
        compare(toggle.message, data.running ? "Brevano ON" : "Brevano OFF")
        mouseClick(toggle)
        compare(AppController.fakeCallCount("startProxy"), data.starts)
        compare(AppController.fakeCallCount("stopProxy"), data.stops)
        compare(toggle.checked, data.checked)
        compare(toggle.message, data.checked ? "Brevano ON" : "Brevano OFF")
        compare(mainStub.callsTo("goBack").length, data.back)
        if (data.pendingStop) {
            // Confirmed later: the region selection is left then.
            AppController.fakeSet("proxyRunning", false)
            compare(mainStub.callsTo("goBack").length, 1)
            compare(toggle.checked, false)
        }
    }

    // A change of language turns the reading direction and the switch's label at once: the switch
    // then stands at the bar's start (its right end in Arabic) at the width its new label asks
    // for, the label clear of the track, and the search at the other end, its magnifier at the
    // field's start.
    function test_aChangeOfLanguageMovesTheSwitchWithItsLabel_data() {
        return [
            { tag: "to right to left", mirrored: true, before: "Brevano 开", after: "Brevano مفعّل" },
            { tag: "back to left to right", mirrored: false, before: "Brevano مفعّل", after: "Brevano ВКЛ" },
        ]
    }
    function test_aChangeOfLanguageMovesTheSwitchWithItsLabel(data) {
        const bar = makeBar()
        bar.LayoutMirroring.childrenInherit = true
        bar.LayoutMirroring.enabled = !data.mirrored
        const toggle = part(bar, "proxySwitch")
        toggle.message = data.before
        waitForItemPolished(part(bar, "navbarRootLayout"))
        bar.LayoutMirroring.enabled = data.mirrored
        toggle.message = data.after

        const row = part(bar, "navbarRootLayout")
        const label = part(toggle, "toggleLabel")
        const track = part(toggle, "toggleTrack")
        const search = part(bar, "textFieldSearchNavbar")
        const left = item => item.mapToItem(bar, 0, 0).x
        const magnifier = part(bar, "searchIconButton")
        const glyphLeft = () => left(magnifier) + (magnifier.effectiveHorizontalAlignment === Text.AlignRight
                                                   ? magnifier.width - magnifier.contentWidth : 0)
        tryVerify(() => Math.abs(toggle.width - toggle.implicitWidth) < 1, stepBound, "the switch at its label's width")
        const lettersLeft = left(label) + label.leftPadding
            + (label.effectiveHorizontalAlignment === Text.AlignRight
               ? label.width - label.leftPadding - label.rightPadding - label.contentWidth : 0)
        verify(!label.truncated)
        if (data.mirrored) {
            fuzzyCompare(left(toggle) + toggle.width, left(row) + row.width - 25, 1)
            verify(lettersLeft + label.contentWidth < left(track), "the label left of the track")
            verify(left(search) + search.width < left(toggle), "the search towards the window buttons")
            verify(glyphLeft() > left(search) + search.width - search.rightPadding, "the magnifier in the text's room at the right")
        } else {
            fuzzyCompare(left(toggle), left(row) + 25, 1)
            verify(lettersLeft > left(track) + track.width, "the label right of the track")
            verify(left(search) > left(toggle) + toggle.width, "the search towards the window buttons")
            verify(glyphLeft() + magnifier.contentWidth < left(search) + search.leftPadding, "the magnifier in the text's room at the left")
        }
    }

    // An open sidebar leaves the bar less room: the search keeps a narrower margin, and the compact
    // Russian bar keeps an end gap for its longer words.
    function test_anOpenSidebarNarrowsTheSearchsMargin_data() {
        return [
            { tag: "closed", sidebar: "close", scale: 1, language: "en_US", margin: 30, spacer: false },
            { tag: "open", sidebar: "open", scale: 1, language: "en_US", margin: 10, spacer: false },
            { tag: "open, compact", sidebar: "open", scale: 0.75, language: "en_US", margin: 5, spacer: false },
            { tag: "open, compact, Russian", sidebar: "open", scale: 0.75, language: "ru_RU", margin: 5, spacer: true },
            { tag: "closed, compact, Russian", sidebar: "close", scale: 0.75, language: "ru_RU", margin: 5, spacer: false },
        ]
    }
    function test_anOpenSidebarNarrowsTheSearchsMargin(data) {
        AppController.fakeSet("applicationLanguage", data.language)
        ShellWindow.resizeAspectRatio = data.scale
        ShellWindow.sidebarState = data.sidebar
        const bar = makeBar()
        const row = part(bar, "navbarRootLayout")
        const search = part(bar, "columnPopupSearch")
        waitForItemPolished(row)
        compare(part(bar, "navbarEndSpacer").visible, data.spacer)
        const searchEnd = search.mapToItem(row, search.width, 0).x
        fuzzyCompare(row.width - searchEnd, data.margin + (data.spacer ? 30 : 0), 0.5)
    }

    function test_theNoInternetWarningTakesRoomOnlyWhileOffline() {
        const bar = makeBar()
        const indicator = part(bar, "noInternetIndicator")
        verify(!indicator.visible)
        compare(indicator.width, 0)
        AppController.fakeSet("hasInternetConnection", false)
        verify(indicator.visible)
        tryCompare(indicator, "width", 24)
    }

    function test_theTutorialCoverSwallowsClicks() {
        ShellTutorial.isTutorialStarted = true
        ShellTutorial.isTutorialRunning = true
        const bar = makeBar()
        verify(part(bar, "navbarTutorialCover").visible)
        mouseClick(part(bar, "proxySwitch"))
        compare(AppController.fakeCallCount("startProxy"), 0)
        ShellTutorial.isTutorialRunning = false
        verify(!part(bar, "navbarTutorialCover").visible)
    }

    function test_typingFiltersTheResults_data() {
        return [
            { tag: "name, any case", text: "apex", open: true, notFound: false, rows: ["Apex Legends"] },
            { tag: "tags", text: "royale", open: true, notFound: false, rows: ["Apex Legends"] },
            { tag: "no match", text: "zzz", open: true, notFound: true, rows: [] },
            { tag: "blank: filtered, nothing opens", text: "   ", open: false, notFound: true, rows: [] },
        ]
    }

    function test_typingFiltersTheResults(data) {
        const bar = makeBar()
        search(bar, data.text)
        compare(bar.searchedText, data.text)
        compare(bar.gameIsNotFound, data.notFound)
        compare(popupOf(bar).visible, data.open)
        compare(part(bar, "closeIconButton").visible, data.open)
        if (!data.open)
            return
        tryCompare(popupOf(bar), "opened", true)
        const list = findChild(popupOf(bar).contentItem, "navbarSearchList")
        compare(list.count, data.rows.length)
        for (const name of data.rows)
            verify(rowOf(bar, name) !== null)
        const message = findChild(popupOf(bar).contentItem, "noResultsMessage")
        compare(message.visible, data.notFound)
        if (data.notFound)
            compare(message.text, "We could not find \"" + data.text + "\".")
    }

    function test_theTextIsCutAtFiftyCharacters() {
        const bar = makeBar()
        const tooLong = "abcdefghij".repeat(6)
        search(bar, tooLong)
        compare(part(bar, "textFieldSearchNavbar").text, tooLong.substring(0, 50))
        compare(bar.searchedText, tooLong.substring(0, 50))
    }

    function test_theScrollBarShowsFromFiveResultsOrFourCompact_data() {
        return [
            { tag: "4 results at full scale", scale: 1, text: "t", count: 4, shown: false },
            { tag: "5 results at full scale", scale: 1, text: "a", count: 5, shown: true },
            { tag: "4 results compact", scale: 0.75, text: "t", count: 4, shown: true },
        ]
    }

    function test_theScrollBarShowsFromFiveResultsOrFourCompact(data) {
        ShellWindow.resizeAspectRatio = data.scale
        const bar = makeBar()
        search(bar, data.text)
        const list = findChild(popupOf(bar).contentItem, "navbarSearchList")
        compare(list.count, data.count)
        const scrollBar = findChild(popupOf(bar).contentItem, "verticalScrollBar")
        compare(scrollBar.policy, data.shown ? 2 : 1, "count " + list.count + " scale " + part(bar, "columnPopupSearch").scale_)
    }

    function test_enterRecordsTheSubmitWhateverTheText() {
        const bar = makeBar()
        const field = part(bar, "textFieldSearchNavbar")
        field.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(TrackManager.fakeCallCount("track"), 1)
        compare(TrackManager.fakeArgs("track")[0], TrackReasons.TOPBAR_SEARCH_SUBMIT)
        compare(popupOf(bar).visible, false)
    }

    function test_choosingAResultOpensItsGamePage_data() {
        return [
            { tag: "known category", name: "Apex Legends", text: "apex",
              data: { appId: 1, gameName: "Apex Legends", gameIcon: testCase.apexIcon, category: "Game" } },
            { tag: "unknown category shows its own name", name: "Odd Tool", text: "odd",
              data: { appId: 3, gameName: "Odd Tool", gameIcon: testCase.defaultIcon, category: "Gadget" } },
        ]
    }

    function test_choosingAResultOpensItsGamePage(data) {
        const bar = makeBar()
        search(bar, data.text)
        tryCompare(popupOf(bar), "opened", true)
        mouseClick(rowOf(bar, data.name))
        compare(navigations().length, 1)
        compare(navigations()[0].args[0], "../content/views/GamePage/GamePage.qml")
        compare(navigations()[0].args[1], "GamePage")
        compare(navigations()[0].args[2], data.data)
        tryCompare(popupOf(bar), "visible", false)
        compare(part(bar, "textFieldSearchNavbar").text, "")
        compare(bar.searchedText, "")
    }

    function test_unsavedRoutesAskBeforeTheGamePageOpens_data() {
        return [
            { tag: "cancel stays", leave: false },
            { tag: "leave opens the chosen game", leave: true },
        ]
    }

    function test_unsavedRoutesAskBeforeTheGamePageOpens(data) {
        ShellSession.resetRouteSettings = true
        GamePageController.fakeSet("continentSet", true)
        const bar = makeBar()
        search(bar, "discord")
        tryCompare(popupOf(bar), "opened", true)
        mouseClick(rowOf(bar, "Discord"))
        const dialog = part(bar, "navbarDialogConfirmation")
        tryCompare(dialog, "opened", true)
        compare(navigations().length, 0)
        tryCompare(popupOf(bar), "visible", false)
        verify(ShellWindow.overlay)
        // The list changes under the question; it still acts on the app that was chosen.
        search(bar, "apex")
        search(bar, "")
        compare(dialog.headerText, "Unsaved Changes")
        compare(dialog.bodyText, "Settings were not saved. Do you really want to leave?")
        mouseClick(findChild(dialog.footer, data.leave ? "rightButton" : "leftButton"))
        tryCompare(dialog, "visible", false)
        verify(!ShellWindow.overlay)
        compare(ShellSession.resetRouteSettings, !data.leave)
        compare(GamePageController.continentSet, !data.leave)
        compare(navigations().length, data.leave ? 1 : 0)
        if (data.leave)
            compare(navigations()[0].args[2], { appId: 2, gameName: "Discord", gameIcon: testCase.defaultIcon,
                                                category: "Voice" })
    }

    function test_theRequestButtonReachesTheLibrarysPopup_data() {
        return [
            { tag: "on the library: opens in place", page: "GamesLibrary", navigates: false },
            { tag: "elsewhere: opens the library with the popup", page: "HomePage", navigates: true },
        ]
    }

    function test_theRequestButtonReachesTheLibrarysPopup(data) {
        const loader = findChild(mainStub, "pagesLoader")
        loader.currentPage = data.page
        loader.sourceComponent = libraryStub
        const bar = makeBar()
        search(bar, "zzz")
        tryCompare(popupOf(bar), "opened", true)
        mouseClick(findChild(popupOf(bar).contentItem, "requestApplicationMouseArea"))
        compare(loader.item.requestGamePopup.active, !data.navigates)
        compare(navigations().length, data.navigates ? 1 : 0)
        if (data.navigates) {
            compare(navigations()[0].args[0], "../content/views/GamesLibrary/GamesLibrary.qml")
            compare(navigations()[0].args[1], "GamesLibrary")
            compare(navigations()[0].args[2], { shouldOpenRequestPopup: true })
        }
        tryCompare(popupOf(bar), "visible", false)
        loader.sourceComponent = undefined
    }
}
