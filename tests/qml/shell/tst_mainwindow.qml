import QtQuick
import QtQuick.Layouts
import QtTest
import brevano
import "../stubs"

// The main window's size modes, its page stack and the guards on it, signing in through the
// loading screen, and the window's own state read from outside (size event, live games).
MainWindowCase {
    id: testCase
    name: "MainWindow"

    function test_theSizeModeGivesTheWindowSize_data() {
        return [
            { tag: "large", stored: 0, ratio: 1, width: 1440, height: 810 },
            { tag: "small", stored: 1, ratio: 0.75, width: 1080, height: 607.5 },
            { tag: "any other value", stored: 7, ratio: 0.75, width: 1080, height: 607.5 },
        ]
    }

    function test_theSizeModeGivesTheWindowSize(data) {
        AppController.applicationWindowSize = data.stored
        start()
        compare(ShellWindow.resizeAspectRatio, data.ratio)
        compare(ShellWindow.resizeAspectRatioDiagram, data.ratio)
        compare(ShellWindow.window.width, data.width)
        // The window's height is whole pixels.
        compare(ShellWindow.window.height, Math.floor(data.height))
        compare(AppController.applicationWindowSize, data.stored)
        compare(GeneralSettingsController.fakeCallCount("enableAutostartByDefault"), 1)
    }

    function test_withoutAStoredModeTheScreenChoosesAndTheChoiceIsStored() {
        AppController.applicationWindowSize = -1
        start()
        const wide = ShellWindow.window.screen.width >= 1920
        compare(ShellWindow.resizeAspectRatio, wide ? 1 : 0.75)
        compare(AppController.applicationWindowSize, wide ? 0 : 1)
    }

    function test_thePageStackStartsAtTheSignInPage() {
        start()
        compare(stackNames(), ["Login"])
        compare(pages().currentPage, "Login")
        // The loading card until the application has started without stored credentials.
        verify(item("loadingRect").visible)
        LoginController.appStarted()
        verify(item("signInView").visible)
    }

    function test_aFirstStartShowsTheOnboardingWhoseLoginLeadsToTheLoginView() {
        AppController.generalOnboardingState = AppController.NotShown
        start()
        const host = item("generalOnboardingHost")
        verify(host.active && host.visible)
        verify(!pages().active)
        compare(findChild(ShellWindow.window.contentItem, "loginScreen"), null)
        const next = item("nextPageButton")
        for (let click = 0; click < 3; ++click)
            mouseClick(next)
        compare(AppController.generalOnboardingState, AppController.SurveyDone)
        verify(!host.active)
        tryVerify(() => findChild(ShellWindow.window.contentItem, "loginScreen") !== null)
        compare(pages().currentPage, "Login")
        verify(item("loginScreen").visible)
    }

    function test_creatingAnAccountLeadsToTheLoginViewAndTheOnboardingStaysPending() {
        AppController.generalOnboardingState = AppController.NotShown
        start()
        mouseClick(item("pageBar2"))
        mouseClick(item("createAccountButton"))
        verify(!item("generalOnboardingHost").active)
        verify(AppState.onboardingPending)
        tryVerify(() => findChild(ShellWindow.window.contentItem, "loginScreen") !== null)
    }

    // The first frame makes only what it shows: the hidden dialogs, toasts and covers are not made,
    // and the messages dialog comes with the first sign-in and stays after a sign-out. The icon
    // fonts are the families the program registers before the engine starts (GlyphCoverageTest).
    function test_theFirstFrameMakesOnlyWhatItShows() {
        start()
        const hidden = ["dialogConfirmation", "multiEffectLoader", "notificationsLoader", "toastMessage",
                        "toastMessageAutoHide", "popOverCSAT", "npsCloseModalLoader", "guidedTourModalLoader",
                        "blurComponent", "modalDialogForErrorInterface", "modalPasswordExpired",
                        "modalRegionRemovedDialog"]
        for (const name of hidden)
            compare(item(name).item, null, name)
        compare(ShellWindow.window.notificationsDialog, null)

        ShellSession.isLogged = true
        const dialog = ShellWindow.window.notificationsDialog
        verify(dialog !== null)
        compare(dialog.objectName, "notificationsDialog")
        verify(!dialog.visible)
        ShellSession.isLogged = false
        compare(ShellWindow.window.notificationsDialog, dialog, "kept, with its queue, after a sign-out")

        compare(IconFonts.fontAwesome, IconGlyphs.solidFamily)
        compare(IconFonts.fontAwesomeCustomBrevano, IconGlyphs.solidFamily)
        compare(IconFonts.fontAwesomeBrandsRegular, IconGlyphs.brandsFamily)
    }

    function test_theFramelessWindowCarriesItsOwnButtonsInTheTopRightCorner() {
        start()
        // The login view carries its own pair; the window's shows on the other pages.
        verify(!item("windowButtonsHost").visible)
        pages().navigate(testPage, "HomePage")
        const buttons = item("windowButtons")
        verify(buttons.visible)
        const corner = buttons.mapToItem(ShellWindow.window.contentItem, buttons.width, 0)
        verify(corner.x <= ShellWindow.window.width && corner.x > ShellWindow.window.width - 60, "right edge at " + corner.x)
        verify(corner.y < 40, "top at " + corner.y)
        // Solid glyphs: the family's normal weight has none.
        compare(findChild(buttons, "closeIcon").font.weight, Font.Black)
    }

    function test_navigatingToTheShownPageDoesNothing() {
        start()
        pages().navigate(testPage, "Profile", { from: "first" })
        pages().navigate(testPage, "Profile", { from: "second" })
        compare(stackNames(), ["Login", "Profile"])
        compare(pages().item.from, "first")
    }

    function test_eachPageSetsItsMinimumWidth_data() {
        return [
            { tag: "settings", page: "GeneralSettings", width: 950 },
            { tag: "profile", page: "Profile", width: 950 },
            { tag: "home", page: "HomePage", width: 810 },
            { tag: "connection diagnostics", page: "ConnectionDiagnostics", width: 810 },
            { tag: "game", page: "GamePage", width: 1000 },
            { tag: "other", page: "Diagnostics", width: 720 },
        ]
    }

    function test_eachPageSetsItsMinimumWidth(data) {
        start()
        pages().navigate(testPage, data.page, { appId: 3 })
        compare(ShellWindow.window.minimumWidth, data.width)
        // The region page keeps whatever the page before it asked for.
        pages().navigate(testPage, "RegionSelection", { appId: 3 })
        compare(ShellWindow.window.minimumWidth, data.width)
    }

    function test_aGamePageForAnotherGameReplacesTheGamePage() {
        start()
        pages().navigate(testPage, "HomePage")
        pages().navigate(testPage, "GamePage", { appId: 5 })
        compare(GamePageController.appId, 5)
        pages().navigate(testPage, "GamePage", { appId: 5 })
        compare(stackNames(), ["Login", "HomePage", "GamePage"])
        pages().navigate(testPage, "GamePage", { appId: 6 })
        compare(stackNames(), ["Login", "HomePage", "GamePage"])
        compare(pages().item.appId, 6)
        compare(GamePageController.appId, 6)
    }

    // A game's page marks the sidebar entry of the page that opened it, the page its back arrow
    // returns to.
    function test_theSidebarMarksTheOpenerOfAGamesPage_data() {
        return [
            { tag: "from the library", opener: "GamesLibrary", stack: ["Login", "HomePage", "GamesLibrary", "GamePage"],
              marked: "library" },
            { tag: "from home", opener: "HomePage", stack: ["Login", "HomePage", "GamePage"], marked: "home" },
            { tag: "from the connections", opener: "ConnectionPage",
              stack: ["Login", "HomePage", "ConnectionPage", "GamePage"], marked: "connections" },
        ]
    }

    function test_theSidebarMarksTheOpenerOfAGamesPage(data) {
        start()
        main.finishSignIn()
        tryVerify(() => findChild(ShellWindow.window.contentItem, "sidebarEntry_library") !== null)
        pages().navigate(testPage, data.opener, null, true)
        pages().navigate(testPage, "GamePage", { appId: 5 })
        compare(stackNames(), data.stack)
        const marked = ["home", "connections", "library"].filter(key => item("sidebarEntry_" + key).isCurrent)
        compare(marked, [data.marked])
    }

    // The window's cover under a notice or a question takes the pointer's hover too: a covered
    // button's tooltip came up over the dimmed page.
    function test_theCoverTakesThePointersHover() {
        start()
        main.finishSignIn()
        pages().navigate(testPage, "Profile")
        tryVerify(() => pages().item !== null)
        tryCompare(pages(), "x", 0)
        const probe = Qt.createQmlObject("import QtQuick; Item { anchors.fill: parent; HoverHandler { id: pointer }"
                                         + " readonly property bool hovered: pointer.hovered }", pages().item)
        verify(probe.width > 0 && probe.height > 0, "probe " + probe.width + "x" + probe.height)
        mouseMove(probe, probe.width / 2, probe.height / 2)
        tryCompare(probe, "hovered", true)
        ShellWindow.overlay = true
        mouseMove(probe, probe.width / 2 + 2, probe.height / 2 + 2)
        tryCompare(probe, "hovered", false)
        ShellWindow.overlay = false
        mouseMove(probe, probe.width / 2, probe.height / 2)
        tryCompare(probe, "hovered", true)
    }

    function test_unsavedRouteSettingsAskBeforeLeaving() {
        start()
        pages().navigate(testPage, "GamePage", { appId: 5 })
        ShellSession.resetRouteSettings = true
        pages().navigate(testPage, "Profile")
        const confirmation = item("dialogConfirmation")
        verify(confirmation.active)
        compare(pages().currentPage, "GamePage")
        // Staying keeps the page and the unsaved settings.
        confirmation.item.leftButtonClicked()
        tryVerify(() => !confirmation.active)
        compare(pages().currentPage, "GamePage")
        verify(ShellSession.resetRouteSettings)
        // Leaving drops them and goes where the user wanted.
        GamePageController.continentSet = true
        pages().navigate(testPage, "Profile")
        verify(confirmation.active)
        confirmation.item.rightButtonSetRoutesClicked()
        compare(pages().currentPage, "Profile")
        verify(!ShellSession.resetRouteSettings)
        verify(!GamePageController.continentSet)
        tryVerify(() => !confirmation.active)
    }

    function test_theRegionPageIsReachedDespiteUnsavedRouteSettings() {
        start()
        pages().navigate(testPage, "GamePage", { appId: 5 })
        ShellSession.resetRouteSettings = true
        pages().navigate(testPage, "RegionSelection", { appId: 5 })
        verify(!item("dialogConfirmation").active)
        compare(pages().currentPage, "RegionSelection")
    }

    function test_aSidebarNavigationTrimsTheStackToTwo() {
        start()
        for (const name of ["LoadingScreen", "HomePage", "Profile", "GeneralSettings"])
            pages().navigate(testPage, name)
        compare(stackNames().length, 5)
        pages().navigate(testPage, "HelpCenter", null, true)
        compare(stackNames(), ["Login", "LoadingScreen", "HelpCenter"])
    }

    function test_goingBackToTheAnalyzerGivesItNoProperties() {
        start()
        pages().navigate(testPage, "Diagnostics", { from: "home" })
        pages().navigate(testPage, "Profile", { from: "analyzer" })
        pages().navigate(testPage, "GeneralSettings", { from: "profile" })
        pages().goBack()
        compare(pages().currentPage, "Profile")
        compare(pages().item.from, "analyzer")
        pages().goBack()
        compare(pages().currentPage, "Diagnostics")
        compare(pages().item.from, "")
    }

    function test_anInvalidPageNameIsLoggedAndTheNavigationGoesOn() {
        start()
        pages().navigate(testPage, 42)
        compare(pages().pageStack.length, 2)
    }

    function test_logoutReturnsToTheSignInPageAndClosesTheToasts() {
        start()
        pages().navigate(testPage, "HomePage")
        ShellToasts.showToast("Saved", "success", 0)
        LoginController.logout(false)
        compare(stackNames(), ["Login"])
        compare(pages().pageStack[0].data.isLoading, false)
        compare(pages().currentPage, "Login")
        verify(!ShellSession.isSidebarNavbarVisible)
        verify(!ShellToasts.isToastVisible)
        verify(!item("toastMessage").active)
    }

    function test_signingInGoesThroughTheLoadingScreenToTheHomePage() {
        start()
        NetworkMapController.fakeAnswer("startNetworkMap", true)
        verify(LoginController.fakeEmit("loginSuccessful", [null]))
        compare(NetworkMapController.fakeCallCount("startNetworkMap"), 1)
        LoginController.startNetworkMapAfterLogin()
        tryCompare(pages(), "currentPage", "LoadingScreen")
        compare(pages().item.isLogin, true)
        verify(!ShellSession.isLogged)
        NetworkMapController.networkMapCompleted(true)
        compare(pages().currentPage, "HomePage")
        verify(ShellSession.isLogged && ShellSession.isNetworkmapFinished && ShellSession.isUiVisible)
        verify(item("homePage").visible)
    }

    // A second sign-in brings the sidebar back while a toast comes up: the window's row lays the
    // sidebar out, which moves the toast, whose height moves the pages down. That ran back into
    // the row's layout pass until Qt stopped it ("Polish loop detected", which fails the test).
    function test_aSecondSignInWithAToastLaysTheWindowOutWithoutALoop() {
        start()
        for (let round = 0; round < 2; ++round) {
            NetworkMapController.fakeAnswer("startNetworkMap", true)
            verify(LoginController.fakeEmit("loginSuccessful", [null]))
            LoginController.startNetworkMapAfterLogin()
            NetworkMapController.networkMapCompleted(true)
            tryCompare(pages(), "currentPage", "HomePage")
            ShellToasts.showToast("Maintenance tonight. The Frankfurt bridges restart at 02:00 UTC; boosted games keep their routes.",
                                  "info", 0)
            waitForRendering(ShellWindow.window.contentItem)
            verify(item("toastMessage").active)
            verify(pages().y >= item("toastMessage").y + item("toastMessage").height - item("navbarHost").height - 1,
                   "the page starts below the toast")
            LoginController.logout(false)
            waitForRendering(ShellWindow.window.contentItem)
        }
    }

    // A map done while the sign-in's card still shows never makes the loading screen.
    function test_aMapDoneAtOnceGoesStraightHome() {
        start()
        NetworkMapController.fakeAnswer("startNetworkMap", true)
        verify(LoginController.fakeEmit("loginSuccessful", [null]))
        LoginController.startNetworkMapAfterLogin()
        NetworkMapController.networkMapCompleted(true)
        compare(pages().currentPage, "HomePage")
        compare(stackNames(), ["Login", "HomePage"])
        verify(ShellSession.isLogged)
        // The bars are made and shown even when the map is done at once.
        for (const name of ["sidebarHost", "navbarHost"]) {
            verify(item(name).item !== null, name)
            verify(item(name).visible, name)
        }
    }

    // The sidebar and the navigation bar are made as a sign-in's network map starts, unseen and
    // taking no room while it runs, and show when the sign-in completes.
    function test_theBarsAreMadeWhileTheSignInsMapRuns() {
        start()
        const bars = ["sidebarHost", "navbarHost"]
        for (const name of bars)
            compare(item(name).item, null, name)
        LoginController.startNetworkMapAfterLogin()
        for (const name of bars) {
            compare(item(name).status, Loader.Ready, name)
            verify(!item(name).visible, name)
        }
        compare(item("navbarHost").Layout.preferredHeight, 0)
        NetworkMapController.networkMapCompleted(true)
        for (const name of bars)
            verify(item(name).visible, name)
        const room = item("navbarHost").Layout.preferredHeight
        verify(room > 0)
        // Behind the status blur the row is hidden, and the page keeps its place under the bar.
        ShellWindow.blur = true
        compare(item("navbarHost").Layout.preferredHeight, room)
    }

    function test_theLoadingScreenShowsOnlyWhileARebuildRuns() {
        start()
        ShellSession.isLogged = true
        pages().navigate(testPage, "HomePage")
        const screen = item("networkMapScreen")
        const timer = item("timerNetworkMapShow")
        // A rebuild that completes before the delay never shows the screen.
        NetworkMapController.networkMapStarted()
        verify(timer.running)
        NetworkMapController.networkMapCompleted(true)
        verify(!timer.running)
        verify(!screen.visible)
        // One that runs on shows it until it completes.
        NetworkMapController.networkMapStarted()
        tryVerify(() => screen.visible, stepBound)
        NetworkMapController.networkMapCompleted(true)
        verify(!screen.visible)
    }

    // A page that comes with the sign-in's sidebar is made at the width it is drawn at: a picture
    // it decodes at its size is not decoded again at the next frame.
    function test_aPageIsMadeAtTheWidthItIsDrawnAt() {
        start()
        ShellSession.isLogged = true
        verify(item("sidebarHost").visible)
        pages().navigate(Qt.resolvedUrl("../stubs/SizeProbePage.qml"), "HomePage")
        const page = pages().item
        waitForRendering(ShellWindow.window.contentItem)
        verify(page.width > 0)
        compare(page.widthWhenMade, page.width)
    }

    function test_noLoadingScreenOnTheSignInPage() {
        start()
        NetworkMapController.networkMapStarted()
        verify(!item("timerNetworkMapShow").running)
    }

    function test_theScreenResolutionEventNamesTheSizeMode() {
        AppController.applicationWindowSize = 0
        start()
        TrackManager.fakeReset()
        ShellWindow.sendScreenResolutionEvent(7)
        const properties = TrackManager.fakeArgs("track")[1]
        compare(properties.window_size_mode, "max")
        verify(/^[0-9]+x[0-9]+$/.test(properties.screen_resolution), properties.screen_resolution)
        compare(properties.device_pixel_ratio, String(ShellWindow.window.screen.devicePixelRatio))
    }

    function test_isAppActiveLooksForTheGameAmongTheConnections() {
        start()
        verify(!ShellSession.isAppActive("Arena Clash"))
        ConnectionsModel.fakeAddConnection({ id: 1, appId: 12, gameName: "Arena Clash", fsName: "Frankfurt" })
        verify(ShellSession.isAppActive("Arena Clash"))
        verify(!ShellSession.isAppActive("Arena"))
    }

    // The region selection page hands a pick back to the page of its game: the game page takes
    // its place without asking to leave, and the route change stays pending for the game page.
    function test_theRegionPageHandsItsGameBackWithoutAsking() {
        start()
        pages().navigate(testPage, "HomePage")
        pages().navigate(testPage, "RegionSelection", { appId: 5 })
        ShellSession.resetRouteSettings = true
        pages().navigate(testPage, "GamePage", { appId: 5 })
        verify(!item("dialogConfirmation").active)
        compare(stackNames(), ["Login", "HomePage", "GamePage"])
        compare(pages().item.appId, 5)
        verify(ShellSession.resetRouteSettings)
        // Another game's page is still a leaving.
        pages().navigate(testPage, "RegionSelection", { appId: 5 })
        pages().navigate(testPage, "GamePage", { appId: 6 })
        verify(item("dialogConfirmation").active)
        compare(pages().currentPage, "RegionSelection")
    }
}
