import QtQuick
import QtTest
import brevano
import "../stubs"

// A main page left alone draws nothing: signed in, with the page shown, its pictures loaded and its
// calls for attention played, the main window swaps no more than a handful of frames in a few
// seconds. Drawn for real on a virtual display: offscreen, no frames are driven.
MainWindowCase {
    id: testCase
    name: "IdleFrames"

    // The seconds the frames are counted over, and the most a window at rest may swap in them
    // (a late picture or a tool tip's fade may still land).
    readonly property int countedMs: 3000
    readonly property int handful: 5

    property int frames: 0
    Connections {
        target: ShellWindow.window
        function onFrameSwapped() { testCase.frames += 1 }
    }

    // Every element under `item`, the window's popups included.
    function everyItem(item, found) {
        found.push(item)
        for (let i = 0; i < item.children.length; ++i)
            everyItem(item.children[i], found)
        return found
    }

    // A picture or a loader still at work.
    function loading(item) {
        return item.progress !== undefined && item.status === Image.Loading
    }

    // The optimize button's sweep still running where it shows.
    function callingForAttention(item) {
        return item.visible && item.sweeping === true
    }

    // Waits for the page to settle, as long as the step bound: slid in, loaded, its calls for
    // attention played (a few passes of a few seconds each). A page that never does is then counted.
    function settle() {
        const root = ShellWindow.window.contentItem.parent
        const start = Date.now()
        while (Date.now() - start < stepBound) {
            const items = everyItem(root, [])
            if (pages().x === 0 && !items.some(loading) && !items.some(callingForAttention))
                return
            wait(100)
        }
    }

    // The frames the window swaps over one counted span.
    function countedSpan() {
        frames = 0
        wait(countedMs)
        return frames
    }

    function signIn() {
        // One banner, so that the carousel has no pages to turn.
        AppController.fakeSet("remoteBannersJson", JSON.stringify([{
            id: 1, slug: "a", metadata: {},
            available_locales: { en_US: { primary_action_text: "Go", body_image_url: "https://cdn.example/a.png" } },
            default_locale: { primary_action_text: "Go", body_image_url: "https://cdn.example/a.png" },
            primary_button_action: { type: "no_action" } }]))
        AppController.fakeSet("homepageNewsblogJson", "[]")
        RecentAppsController.fakeReset()
        start()
        NetworkMapController.fakeAnswer("startNetworkMap", true)
        verify(LoginController.fakeEmit("loginSuccessful", [null]))
        LoginController.startNetworkMapAfterLogin()
        NetworkMapController.networkMapCompleted(true)
        tryCompare(pages(), "currentPage", "HomePage")
    }

    function test_aPageLeftAloneDrawsNothing_data() {
        return [
            { tag: "home", page: "HomePage" },
            { tag: "games library", page: "GamesLibrary", source: "views/GamesLibrary/GamesLibrary.qml" },
            { tag: "connections", page: "ConnectionPage", source: "views/ConnectionPage/ConnectionPage.qml" },
            { tag: "community servers", page: "CommunityServers", source: "views/CommunityServers/CommunityServers.qml" },
            // Its scanner tab, behind the first, holds the results' loading sheen.
            { tag: "network analyzer", page: "Diagnostics", source: "views/ConnectionDiagnostics/Diagnostics.qml" },
            { tag: "PC boost", page: "PerformanceBoost", source: "views/PerformanceBoost/PerformanceBoost.qml" },
            { tag: "multi-internet", page: "MultiInternet", source: "views/MultiInternet/MultiInternet.qml" },
            { tag: "traffic shaper", page: "TrafficShaper", source: "views/TrafficShaper/TrafficShaper.qml" },
            { tag: "settings", page: "GeneralSettings", source: "views/GeneralSettings/GeneralSettings.qml" },
            { tag: "help", page: "Help", source: "views/Help/Help.qml" },
            { tag: "profile", page: "Profile", source: "views/Profile/Profile.qml" },
        ]
    }

    function test_aPageLeftAloneDrawsNothing(data) {
        signIn()
        if (data.source) {
            pages().navigate(data.source, data.page)
            tryCompare(pages(), "currentPage", data.page)
        }
        tryVerify(() => pages().item && pages().item.visible)
        // The window shows its first frames of the page before anything counts.
        frames = 0
        tryVerify(() => frames > 0, stepBound, "the window draws the page")
        settle()
        // On a loaded machine a late picture or a fade may still land in one span: the spans are
        // counted again until one holds, as long as the bound. A page that keeps drawing (an
        // animation left running) never holds.
        const start = Date.now()
        let counted = countedSpan()
        while (counted > handful && Date.now() - start < stepBound)
            counted = countedSpan()
        verify(counted <= handful, counted + " frames in each " + countedMs + " ms of a page left alone")
    }
}
