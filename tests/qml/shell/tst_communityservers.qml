import QtQuick
import QtTest
import Brevano.LayeringSystem
import CommunityServersModel
import brevano
import "../stubs"

// The community servers page over servers the test writes: its start-up (newest first, regions
// collected once), search, genres, sort, the hidden region filter, the empty state, and the
// cards with their state, favourite heart and actions; and the status tag on its own.
TestCase {
    id: testCase
    name: "CommunityServers"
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
    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    Component {
        id: pageComponent
        Item {
            width: testCase.width
            height: testCase.height
            property alias page: page
            CommunityServers { id: page }
        }
    }
    Component {
        id: tagComponent
        StatusTag { status: "available" }
    }

    // Newest first: 3, 1, 4, 2.
    readonly property var servers: [
        { id: 1, name: "Alpha Vanilla", gameName: "Rust", gameDescription: "", createdAt: 300, region: "Europe", genres: ["Survival", "BattleRoyale"],
          online: true, optimized: false, favorite: false, appId: 116, appName: "Rust", appIcon: "image://appicon/116",
          appCategory: "Game", image: "", providerImage: "", website: "https://alpha.test/" },
        { id: 2, name: "Bravo Modded", gameName: "Minecraft", gameDescription: "", createdAt: 100, region: "Asia", genres: ["Sandbox"],
          online: false, optimized: false, favorite: true, appId: 119, appName: "Minecraft", appIcon: "image://appicon/119",
          appCategory: "Game", image: "", providerImage: "", website: "https://bravo.test/" },
        { id: 3, name: "Charlie <b>Bold</b> name that runs long", gameName: "Quake", gameDescription: "", createdAt: 400, region: "Europe",
          genres: ["FPS"], online: true, optimized: true, favorite: false, appId: 120, appName: "Quake",
          appIcon: "image://appicon/120", appCategory: "Game", image: "", providerImage: "", website: "https://charlie.test/" },
        { id: 4, name: "Delta", gameName: "Doom", gameDescription: "", createdAt: 200, region: "Asia", genres: ["FPS", "Horror"],
          online: true, optimized: false, favorite: false, appId: 121, appName: "Doom", appIcon: "image://appicon/121",
          appCategory: "Game", image: "", providerImage: "", website: "https://delta.test/" }
    ]

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        TrackManager.fakeReset()
        AppController.fakeReset()
        communityServersSource.setServers(servers)
    }

    function cleanup() {
        snackbarCloser.closeAll()
    }

    function makePage() {
        const holder = createTemporaryObject(pageComponent, testCase)
        verify(holder !== null)
        const page = holder.page
        page.carouselAnimationMs = 1
        // The regions are collected once, from the event loop, after the page is complete.
        tryVerify(() => page.serverRegions.length > 0, stepBound)
        return page
    }

    // Finds by name through items, their non-visual children and popups' contents, which
    // findChild does not reach.
    function item(page, name) {
        const found = screenSearch.findNamed(page, name)
        verify(found !== null, name)
        return found
    }

    function model(page) { return item(page, "communityServersModel") }

    function shownIds(page) {
        const m = model(page)
        const ids = []
        for (let i = 0; i < m.rowCount(); ++i)
            ids.push(m.data(m.index(i, 0), CommunityServersModel.Id))
        return ids
    }

    function cards(page) {
        const flow = item(page, "cardContainer")
        const list = []
        for (let i = 0; i < flow.children.length; ++i)
            if (flow.children[i].objectName === "communityServerCard")
                list.push(flow.children[i])
        return list
    }

    function cardOf(page, id) {
        return cards(page).find(card => card.model.id === id)
    }

    function test_startsNewestFirstWithTheRegionsOfTheServers() {
        const page = makePage()
        compare(shownIds(page), [3, 1, 4, 2])
        compare(page.serverRegions, ["Europe", "Asia"])
        compare(item(page, "sortButtonText").text, "Newest")
        verify(item(page, "genreChip_All").isSelected)
        verify(!item(page, "emptyState").visible)
        compare(cards(page).length, 4)
        verify(!item(page, "filterButton").visible)
        verify(!item(page, "arrowText").visible)
    }

    function test_searchNarrowsAndTheEmptyStateReplacesTheGrid() {
        const page = makePage()
        const field = item(page, "textFieldSearch")
        mouseClick(field)
        compare(TrackManager.fakeCallCount("track"), 1)
        compare(TrackManager.fakeArgs("track")[0], TrackReasons.COMMUNITY_SERVERS_GAME_SEARCH_SUBMIT)
        keyClick(Qt.Key_M)
        keyClick(Qt.Key_I)
        compare(model(page).search, "mi")
        compare(shownIds(page), [2])
        field.text = "ZZZ"
        verify(item(page, "emptyState").visible)
        verify(!item(page, "cardContainer").visible)
        compare(item(page, "emptyStateComponent").noResultText, "No results")
        field.text = ""
        verify(!item(page, "emptyState").visible)
        compare(shownIds(page), [3, 1, 4, 2])
        // Typing sends nothing more.
        compare(TrackManager.fakeCallCount("track"), 1)
    }

    function test_theEmptyStateLinkOpensTheLibrary() {
        const page = makePage()
        item(page, "textFieldSearch").text = "nothing at all"
        item(page, "emptyStateComponent").linkActivatedAction()
        const calls = mainStub.callsTo("navigate")
        compare(calls.length, 1)
        compare(calls[0].args, ["views/GamesLibrary/GamesLibrary.qml", "GamesLibrary", null, true])
    }

    function test_aGenreChipFiltersAndIsReported() {
        const page = makePage()
        mouseClick(item(page, "genreChip_BattleRoyale"))
        compare(model(page).genre, "BattleRoyale")
        compare(shownIds(page), [1])
        verify(item(page, "genreChip_BattleRoyale").isSelected)
        verify(!item(page, "genreChip_All").isSelected)
        compare(TrackManager.fakeArgs("track"), [TrackReasons.COMMUNITY_SERVERS_GENRE_FILTER_CLICKED, { app_gender: "BattleRoyale" }])
        model(page).genre = "fps"
        compare(shownIds(page), [3, 4])
        item(page, "genreChip_All").clicked("All")
        compare(model(page).genre, "")
        compare(TrackManager.fakeArgs("track"), [TrackReasons.COMMUNITY_SERVERS_GENRE_FILTER_CLICKED, { app_gender: "All" }])
        compare(TrackManager.fakeCallCount("track"), 2)
    }

    function test_theCarouselScrollsWithinItsEnds() {
        const page = makePage()
        const carousel = item(page, "carousel")
        const end = carousel.contentWidth - carousel.width
        verify(end > 0, "the chips are wider than the strip")
        verify(item(page, "arrowTextright").visible)
        // The chip cut at an edge with more beyond it fades there.
        verify(item(page, "carouselFadeEnd").visible)
        verify(!item(page, "carouselFadeStart").visible)
        page.smoothScroll(end + 1000)
        tryVerify(() => !item(page, "arrowTextright").visible && carousel.contentX > 0)
        verify(carousel.contentX <= end)
        verify(!item(page, "arrowTextright").visible)
        verify(item(page, "arrowText").visible)
        verify(!item(page, "carouselFadeEnd").visible)
        verify(item(page, "carouselFadeStart").visible)
        page.smoothScroll(-100000)
        tryCompare(carousel, "contentX", 0)
        verify(!item(page, "arrowText").visible)
    }

    function test_theSortMenuSetsTheOrder_data() {
        return [
            { tag: "recent", option: "sortOption_recent", label: "Recent", ids: [2, 4, 1, 3] },
            { tag: "favorites", option: "sortOption_favorites", label: "Favorites", ids: [2] },
            { tag: "a-z", option: "sortOption_a-z", label: "A-Z", ids: [1, 2, 3, 4] },
            { tag: "z-a", option: "sortOption_z-a", label: "Z-A", ids: [4, 3, 2, 1] },
            { tag: "newest", option: "sortOption_newest", label: "Newest", ids: [3, 1, 4, 2] }
        ]
    }
    function test_theSortMenuSetsTheOrder(data) {
        const page = makePage()
        const popup = item(page, "sortFilterPopup")
        mouseClick(item(page, "sortButton"))
        verify(popup.visible)
        tryVerify(() => screenSearch.findNamed(popup, data.option) !== null)
        const option = item(popup, data.option)
        mouseClick(option)
        verify(!popup.visible)
        compare(item(page, "sortButtonText").text, data.label)
        const ids = shownIds(page)
        compare(data.tag === "favorites" ? [ids[0]] : ids, data.ids)
        // Reopened, the menu marks the chosen order alone.
        mouseClick(item(page, "sortButton"))
        tryVerify(() => popup.opened)
        const marked = ["newest", "recent", "favorites", "a-z", "z-a"].filter(
                         id => item(item(popup, "sortOption_" + id), "checkmarkIcon").visible)
        compare(marked, [data.tag])
        popup.close()
    }

    function test_theRegionPopupAppliesOnlyAChosenRegion() {
        const page = makePage()
        const popup = item(page, "filterPopup")
        // The badge's text tells its state: its button, and with it the badge, stays hidden.
        const badge = item(page, "filterBadge").children[0]
        popup.open()
        tryVerify(() => popup.opened)
        // Done with no chip chosen applies no filter.
        mouseClick(item(popup, "doneButton"))
        compare(model(page).regions, [])
        compare(shownIds(page), [3, 1, 4, 2])
        compare(badge.text, "")
        popup.open()
        tryVerify(() => popup.opened)
        const chips = []
        const flow = item(popup, "regionsFlow")
        for (let i = 0; i < flow.children.length; ++i)
            if (flow.children[i].objectName === "regionChip")
                chips.push(flow.children[i])
        compare(chips.map(chip => chip.text), ["Europe", "Asia"])
        mouseClick(chips[1])
        verify(chips[1].isSelected)
        compare(model(page).regions, [])
        mouseClick(item(popup, "doneButton"))
        compare(model(page).regions, ["Asia"])
        compare(shownIds(page), [4, 2])
        compare(badge.text, "1")
        popup.open()
        tryVerify(() => popup.opened)
        mouseClick(item(popup, "clearButton"))
        compare(model(page).regions, [])
        verify(!chips[1].isSelected)
        compare(badge.text, "")
    }

    function test_cardsShowTheServersState_data() {
        return [
            { tag: "optimized", id: 3, status: "optimized", optimize: false, configure: true, glow: true },
            { tag: "available", id: 1, status: "available", optimize: true, configure: false, glow: false },
            { tag: "unavailable", id: 2, status: "unavailable", optimize: true, configure: false, glow: false }
        ]
    }
    function test_cardsShowTheServersState(data) {
        const page = makePage()
        const card = cardOf(page, data.id)
        verify(card !== undefined)
        compare(item(card, "statusTag").status, data.status)
        compare(item(card, "optimizeRoutesButton").visible, data.optimize)
        compare(item(card, "configureRoutesButton").visible, data.configure)
        compare(item(card, "blurBorderEffect").visible, data.glow)
        compare(item(card, "content").border.width, data.glow ? 1 : 0)
        compare(item(card, "optimizeRoutesButton").enabled, data.status !== "unavailable")
        // The placeholder stands in for a missing picture.
        verify(String(item(card, "imgCard").source).endsWith("communityServers/default_server.png"))
    }

    function test_aNameIsPlainTextAndLongOnesHaveATooltip() {
        const page = makePage()
        const longTitle = item(cardOf(page, 3), "titleText")
        compare(longTitle.textFormat, Text.PlainText)
        compare(longTitle.text, "Charlie <b>Bold</b> name that runs long")
        mouseMove(longTitle, 5, 5)
        tryVerify(() => item(cardOf(page, 3), "titleToolTip").visible)
        const shortTitle = item(cardOf(page, 4), "titleText")
        mouseMove(shortTitle, 5, 5)
        verify(!item(cardOf(page, 4), "titleToolTip").visible)
        verify(!item(cardOf(page, 3), "titleToolTip").visible)
    }

    function test_theHeartTogglesTheFavourite() {
        const page = makePage()
        const heart = item(cardOf(page, 1), "favoritesIcon")
        const solid = item(heart, "favoritesSolidHeart")
        const outline = item(heart, "favoritesOutlineHeart")
        verify(outline.visible && !solid.visible)
        compare(outline.status, Image.Ready)
        mouseClick(item(heart, "favoritesIconMouseArea"))
        verify(solid.visible && !outline.visible)
        verify(Qt.colorEqual(solid.color, "#F52929"))
        compare(solid.font.family, IconFonts.fontAwesome)
        mouseClick(item(heart, "favoritesIconMouseArea"))
        verify(outline.visible && !solid.visible)
        compare(TrackManager.fakeCallCount("trackApp"), 0)
    }

    // A favourite the store refused: the heart stays as stored, and the refusal is said.
    function test_aRefusedFavouriteIsSaid_data() {
        return [
            { tag: "add", id: 1, stored: false, title: "Favorite not saved" },
            { tag: "remove", id: 2, stored: true, title: "Favorite not removed" },
        ]
    }
    function test_aRefusedFavouriteIsSaid(data) {
        tryCompare(findChild(snackbarLayer, "snackbarManager"), "registered", true)
        const page = makePage()
        communityServersSource.refuseFavorites()
        const heart = item(cardOf(page, data.id), "favoritesIcon")
        mouseClick(item(heart, "favoritesIconMouseArea"))
        compare(item(heart, "favoritesSolidHeart").visible, data.stored)
        compare(item(heart, "favoritesOutlineHeart").visible, !data.stored)
        tryVerify(() => probe.snackbarTitles(snackbarLayer, "community-favorite-refused").length > 0, stepBound)
        compare(probe.snackbarTitles(snackbarLayer, "community-favorite-refused"), [data.title])
    }

    function test_optimizeAndConfigureOpenTheGamePage() {
        const page = makePage()
        mouseClick(item(cardOf(page, 1), "optimizeRoutesButton"))
        compare(TrackManager.fakeArgs("trackApp"), [TrackReasons.COMMUNITY_SERVERS_OPTIMIZE_CLICKED, 116,
                                                    { server_name: "Alpha Vanilla", server_id: 1, button_state: "optimize" }])
        let calls = mainStub.callsTo("navigate")
        compare(calls.length, 1)
        compare(calls[0].args, ["views/GamePage/GamePage.qml", "GamePage",
                                { appId: 116, gameName: "Rust", gameIcon: "image://appicon/116", category: "Game",
                                  communityServerId: 1 }])
        mouseClick(item(cardOf(page, 3), "configureRoutesButton"))
        compare(TrackManager.fakeArgs("trackApp")[2].button_state, "configure")
        calls = mainStub.callsTo("navigate")
        compare(calls.length, 2)
        compare(calls[1].args, ["views/GamePage/GamePage.qml", "GamePage",
                                { appId: 120, gameName: "Quake", gameIcon: "image://appicon/120", category: "Game" }])
        // An offline server cannot be optimized.
        mouseClick(item(cardOf(page, 2), "optimizeRoutesButton"))
        compare(mainStub.callsTo("navigate").length, 2)
    }

    function test_linksOpenThroughTheAllowList() {
        const page = makePage()
        mouseClick(item(cardOf(page, 4), "websiteButton"))
        compare(AppController.fakeArgs("openUrl"), ["https://delta.test/"])
        AppController.fakeAnswer("getCommunityNetworkUrl", "https://www.brevano.test/community-network")
        mouseClick(item(page, "wantYourServerHereButton"))
        compare(TrackManager.fakeArgs("track"), [TrackReasons.COMMUNITY_SERVERS_LIST_SERVER_CTA_CLICKED, {}])
        compare(AppController.fakeArgs("openUrl"), ["https://www.brevano.test/community-network"])
        compare(AppController.fakeCallCount("openUrl"), 2)
    }

    function test_noServersShowTheEmptyStateAndNoRegions() {
        communityServersSource.setServers([])
        const holder = createTemporaryObject(pageComponent, testCase)
        const page = holder.page
        wait(0)
        compare(page.serverRegions, [])
        verify(item(page, "emptyState").visible)
        compare(item(page, "emptyState").height, 402)
    }

    function test_theStatusTag_data() {
        return [
            { tag: "optimized", status: "optimized", text: "Optimized", color: "#22eba3" },
            { tag: "available", status: "available", text: "Available", color: "#4083ff" },
            { tag: "unavailable", status: "unavailable", text: "Unavailable", color: "#878d97" },
            { tag: "empty", status: "", text: "Unavailable", color: "#878d97" },
            { tag: "capitalised", status: "Optimized", text: "Unavailable", color: "#878d97" }
        ]
    }
    function test_theStatusTag(data) {
        const tag = createTemporaryObject(tagComponent, testCase, { status: data.status })
        const word = findChild(tag, "textItem")
        compare(word.text, data.text)
        verify(Qt.colorEqual(word.color, data.color))
        compare(tag.color.r, word.color.r)
        fuzzyCompare(tag.color.a, 0.1, 0.01)
        compare(tag.height, 22)
        compare(tag.width, word.contentWidth + 24)
    }
}
