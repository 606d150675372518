import QtQuick
import QtTest
import brevano
import "../stubs"

// The sidebar and its entries: which entry marks itself for which page, the badges and the
// multi-internet dot, the events and page requests of a click, the tutorial cover, the
// staggered switch between the two layouts, and the glow dot.
TestCase {
    id: testCase
    name: "Sidebar"
    when: windowShown
    visible: true
    width: 400
    height: 900

    MainStub { id: mainStub }

    Component {
        id: sidebarComponent
        Sidebar {
            width: 76
            height: 880
            property var requests: []
            onIconClicked: (qmlDocument, nameInEvent, stackPage) => {
                requests = requests.concat([[qmlDocument, nameInEvent, stackPage]])
            }
        }
    }

    Component {
        id: glowDotComponent
        GlowDotComponent {}
    }

    readonly property var allKeys: ["home", "connections", "library", "community_servers", "diagnostics",
        "performance_boost", "multi_internet", "traffic_shaper", "settings", "help", "profile"]

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        AppController.fakeReset()
        FpsBoostController.fakeReset()
        TrafficShaperController.fakeReset()
        GeneralSettingsController.fakeReset()
        MultiInternetController.fakeReset()
        TrackManager.fakeReset()
        NetworkMapController.fakeReset()
    }

    function makeSidebar() {
        const sidebar = createTemporaryObject(sidebarComponent, testCase)
        verify(sidebar !== null)
        return sidebar
    }

    function entry(sidebar, key) {
        const found = findChild(sidebar, "sidebarEntry_" + key)
        verify(found !== null, "no entry " + key)
        return found
    }

    function shown(sidebar, key, name) {
        return findChild(entry(sidebar, key), name).visible
    }

    function test_theEntryOfThePageOnScreenIsMarked_data() {
        return [
            // A game's page and its region choice mark the entry of the page of games that opened
            // them (a game's page opened from the library marked the connections); the
            // connections' where another page did.
            { tag: "a game's page alone marks the connections", page: "GamePage", current: ["connections"] },
            { tag: "a game's page from the library marks the library", page: "GamePage",
              stack: ["HomePage", "GamesLibrary", "GamePage"], current: ["library"] },
            { tag: "a game's page from home marks home", page: "GamePage", stack: ["HomePage", "GamePage"],
              current: ["home"] },
            { tag: "a game's page from the community servers marks them", page: "GamePage",
              stack: ["HomePage", "CommunityServers", "GamePage"], current: ["community_servers"] },
            { tag: "a game's page from the connections marks the connections", page: "GamePage",
              stack: ["HomePage", "ConnectionPage", "GamePage"], current: ["connections"] },
            { tag: "its region choice marks the library still", page: "RegionSelection",
              stack: ["HomePage", "GamesLibrary", "GamePage", "RegionSelection"], current: ["library"] },
            { tag: "a game's page over the loading screen marks the connections", page: "GamePage",
              stack: ["Login", "LoadingScreen", "GamePage"], current: ["connections"] },
            { tag: "a game's page found from the traffic shaper marks the connections", page: "GamePage",
              stack: ["HomePage", "TrafficShaper", "GamePage"], current: ["connections"] },
            { tag: "a connection's details mark the connections", page: "ConnectionDetails",
              stack: ["HomePage", "ConnectionPage", "ConnectionDetails"], current: ["connections"] },
            { tag: "the profile over home marks the profile", page: "Profile", stack: ["HomePage", "Profile"],
              current: ["profile"] },
            { tag: "the ping-for-games region choice marks the analyzer", page: "ContinentSelection",
              current: ["diagnostics"] },
            { tag: "library", page: "GamesLibrary", current: ["library"] },
            { tag: "profile", page: "Profile", current: ["profile"] },
            { tag: "login marks none", page: "Login", current: [] },
            { tag: "letter case matters", page: "gamepage", current: [] },
        ]
    }

    function test_theEntryOfThePageOnScreenIsMarked(data) {
        AppController.fakeSet("numCommunityServers", 1)
        const pages = findChild(mainStub, "pagesLoader")
        pages.pageStack = (data.stack || []).map(name => ({ pageSource: "", pageName: name }))
        pages.currentPage = data.page
        const sidebar = makeSidebar()
        for (const key of allKeys) {
            const current = data.current.indexOf(key) !== -1
            compare(entry(sidebar, key).isCurrent, current, key)
            compare(findChild(entry(sidebar, key), "textIcon").color, current ? Qt.color("#ec4046") : Qt.color("#ffffff"))
            compare(findChild(entry(sidebar, key), "selectionBar").color,
                    current ? Qt.color("#ec4046") : Qt.color("transparent"))
        }
    }

    function test_aNewFeatureFlagBadgesOnlyItsEntry_data() {
        return [
            { tag: "none", badged: [] },
            { tag: "PC boost", controller: FpsBoostController, badged: ["performance_boost"] },
            { tag: "traffic shaper", controller: TrafficShaperController, badged: ["traffic_shaper"] },
            { tag: "settings", controller: GeneralSettingsController, badged: ["settings"] },
        ]
    }

    function test_aNewFeatureFlagBadgesOnlyItsEntry(data) {
        AppController.fakeSet("numCommunityServers", 1)
        const sidebar = makeSidebar()
        if (data.controller)
            data.controller.fakeSet("newFeatureAvailable", true)
        for (const key of allKeys)
            compare(shown(sidebar, key, "newFeatureBadge"), data.badged.indexOf(key) !== -1, key)
    }

    function test_theMultiInternetDotWantsItOnWithOneActiveInterface_data() {
        return [
            { tag: "on, one", enabled: true, active: 1, dot: true },
            { tag: "on, none", enabled: true, active: 0, dot: false },
            { tag: "on, two", enabled: true, active: 2, dot: false },
            { tag: "off, one", enabled: false, active: 1, dot: false },
        ]
    }

    function test_theMultiInternetDotWantsItOnWithOneActiveInterface(data) {
        MultiInternetController.fakeSet("enableMultiInternet", data.enabled)
        MultiInternetController.fakeSet("numActiveInterfaces", data.active)
        const sidebar = makeSidebar()
        for (const key of allKeys)
            compare(shown(sidebar, key, "multiInternetDot"), data.dot && key === "multi_internet", key)
    }

    function test_theCommunityServersEntryNeedsServers() {
        const sidebar = makeSidebar()
        verify(!entry(sidebar, "community_servers").visible)
        waitForItemPolished(findChild(sidebar, "buttonColumn"))
        const library = entry(sidebar, "library")
        const analyzer = entry(sidebar, "diagnostics")
        compare(analyzer.y, library.y + library.height + 3)
        AppController.fakeSet("numCommunityServers", 1)
        // The list is made afresh.
        const servers = entry(sidebar, "community_servers")
        verify(servers.visible)
        tryVerify(() => entry(sidebar, "diagnostics").y > servers.y)
    }

    function test_aClickRecordsItsEventThenAsksForItsPage_data() {
        return [
            { tag: "home", key: "home", event: TrackReasons.SIDEBAR_HOME_CLICKED,
              request: ["views/HomePage/HomePage.qml", "home", "HomePage"] },
            { tag: "network analyzer", key: "diagnostics", event: TrackReasons.SIDEBAR_NETWORK_ANALYZER_CLICKED,
              request: ["views/ConnectionDiagnostics/Diagnostics.qml", "diagnostics", "Diagnostics"] },
            { tag: "library", key: "library", event: TrackReasons.SIDEBAR_LIBRARY_CLICKED,
              request: ["views/GamesLibrary/GamesLibrary.qml", "library", "GamesLibrary"] },
            { tag: "profile", key: "profile", event: TrackReasons.SIDEBAR_PROFILE_CLICKED,
              request: ["views/Profile/Profile.qml", "profile", "Profile"] },
        ]
    }

    function test_aClickRecordsItsEventThenAsksForItsPage(data) {
        const sidebar = makeSidebar()
        let trackedFirst = false
        sidebar.iconClicked.connect(() => trackedFirst = TrackManager.fakeCallCount("track") === 1)
        mouseClick(entry(sidebar, data.key))
        compare(TrackManager.fakeCallCount("track"), 1)
        compare(TrackManager.fakeArgs("track")[0], data.event)
        compare(sidebar.requests, [data.request])
        verify(trackedFirst)
    }

    // The user's way: the pointer rests on Connections, whose tooltip opens over Home, then goes
    // straight up onto Home and clicks. Home takes the click, also while the tooltip still shows
    // (held here as its rule held it while the pointer went up); the tooltip goes.
    function test_theTooltipOfAnEntryLeavesTheEntryAboveItsClick_data() {
        return [{ tag: "gone as the pointer leaves", held: false }, { tag: "still shown", held: true }]
    }

    function test_theTooltipOfAnEntryLeavesTheEntryAboveItsClick(data) {
        const sidebar = makeSidebar()
        const connections = entry(sidebar, "connections")
        const home = entry(sidebar, "home")
        const tooltip = findChild(connections, "sidebarToolTip")
        mouseMove(connections)
        tryVerify(() => tooltip.opened)
        if (data.held)
            tooltip.visible = true
        const card = tooltip.contentItem
        const point = home.mapFromItem(card, card.width / 2, card.height / 2)
        verify(point.y > 0 && point.y < home.height, "the tooltip lies over Home: " + point)
        mouseMove(home, home.width / 2, point.y)
        if (data.held)
            verify(tooltip.opened)
        mouseClick(home, home.width / 2, point.y)
        compare(sidebar.requests, [["views/HomePage/HomePage.qml", "home", "HomePage"]])
        tryVerify(() => !tooltip.visible)
    }

    function test_theTutorialCoverSwallowsClicks() {
        ShellTutorial.isTutorialStarted = true
        const sidebar = makeSidebar()
        // Only while the tutorial both started and runs.
        verify(!findChild(sidebar, "sidebarBackground").visible)
        ShellTutorial.isTutorialRunning = true
        verify(findChild(sidebar, "sidebarBackground").visible)
        mouseClick(entry(sidebar, "home"))
        compare(TrackManager.fakeCallCount("track"), 0)
        compare(sidebar.requests, [])
    }

    function test_theLogoIsAPictureWithoutTooltipOrShade() {
        const sidebar = makeSidebar()
        const logo = findChild(sidebar, "sidebarLogo")
        verify(logo.isLogo)
        verify(findChild(logo, "brevanoLoaderLogo").visible)
        verify(!findChild(logo, "textIcon").visible)
        mouseMove(logo)
        wait(0)
        compare(logo.color, Qt.color("transparent"))
    }

    function test_theVersionAndTheEntryLayoutFollowTheScale_data() {
        return [
            { tag: "full", scale: 1, glyph: 16, bar: 5, barGap: 9, profileBottom: 20 },
            { tag: "compact", scale: 0.75, glyph: 13, bar: 3.75, barGap: 0.25, profileBottom: 0 },
        ]
    }

    function test_theVersionAndTheEntryLayoutFollowTheScale(data) {
        ShellWindow.resizeAspectRatio = data.scale
        const sidebar = makeSidebar()
        const home = entry(sidebar, "home")
        compare(findChild(home, "textIcon").font.pixelSize, data.glyph)
        compare(findChild(home, "selectionBar").width, data.bar)
        compare(findChild(home, "selectionBar").anchors.rightMargin, data.barGap)
        waitForItemPolished(findChild(sidebar, "buttonColumn"))
        const profile = entry(sidebar, "profile")
        const version = findChild(sidebar, "sidebarVersion")
        fuzzyCompare(version.y - (profile.y + profile.height), data.profileBottom, 1)
        // Centred in the 76-pixel column.
        compare(home.x, 13)
        verify(/^v\S+$/.test(findChild(sidebar, "sidebarVersion").text))
    }

    function test_openingAndClosingSwitchTheEntriesLayouts() {
        const sidebar = makeSidebar()
        const keys = allKeys.slice(0, 10).filter(key => key !== "community_servers")
        sidebar.state = "open"
        for (const key of keys)
            tryCompare(entry(sidebar, key), "state", "left")
        compare(entry(sidebar, "profile").state, "middle")
        sidebar.state = "close"
        for (const key of keys)
            tryCompare(entry(sidebar, key), "state", "middle")
        // The last two entries switch with the sidebar, not by the stagger.
        sidebar.state = "open"
        compare(entry(sidebar, "settings").state, "left")
        compare(entry(sidebar, "help").state, "left")
        tryCompare(findChild(sidebar, "timerSidebar"), "running", false)
        compare(findChild(sidebar, "timerSidebar").index, 8)
    }

    function test_theTooltipWaitsForTheNetworkMap() {
        const sidebar = makeSidebar()
        const home = entry(sidebar, "home")
        NetworkMapController.fakeEmit("networkMapStarted")
        verify(home.networkMapRunning)
        NetworkMapController.fakeEmit("networkMapCompleted", [false])
        verify(!home.networkMapRunning)
    }

    function test_theGlowDotStacksDiscs_data() {
        return [
            { tag: "defaults", props: {}, widths: [22, 18, 14, 10], opacities: [0.12, 0.2, 0.3, 1] },
            { tag: "wider", props: { width: 30 }, widths: [30, 26, 22, 18], opacities: [0.12, 0.2, 0.3, 1] },
            { tag: "five rings", props: { modelOpacity: [0.1, 0.2, 0.3, 0.4, 1] }, widths: [22, 18, 14, 10, 6],
              opacities: [0.1, 0.2, 0.3, 0.4, 1] },
            { tag: "none", props: { modelOpacity: [] }, widths: [], opacities: [] },
        ]
    }

    function test_theGlowDotStacksDiscs(data) {
        const dot = createTemporaryObject(glowDotComponent, testCase, data.props)
        const discs = []
        for (let i = 0; i < dot.children.length; ++i)
            if (dot.children[i] instanceof Rectangle)
                discs.push(dot.children[i])
        compare(discs.map(disc => disc.width), data.widths)
        compare(discs.map(disc => disc.height), data.widths)
        for (let i = 0; i < discs.length; ++i) {
            fuzzyCompare(discs[i].opacity, data.opacities[i], 0.001)
            compare(discs[i].color, Qt.color("#EB8322"))
            compare(discs[i].x + discs[i].width / 2, dot.width / 2)
        }
        dot.dotColor = "#FFA63A"
        for (const disc of discs)
            compare(disc.color, Qt.color("#FFA63A"))
    }
}
