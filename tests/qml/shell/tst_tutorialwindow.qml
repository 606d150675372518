import QtQuick
import QtTest
import brevano
import "../stubs"

// The first-time tutorial in the main window as Root makes it: the window's start makes one
// tutorial through its page loader, which frames the real games library's and game page's items;
// a skip leaves no tutorial behind; the welcome card comes by itself after the first network map.
TestCase {
    id: testCase
    name: "TutorialWindow"
    when: windowShown

    property var root: null
    property var main: null

    // Each test's window starts from a fresh window's shell state (the singletons outlive it).
    ShellDefaults { id: shellDefaults }

    function init() {
        shellDefaults.restore()
        LoginController.fakeReset()
        AppController.fakeReset()
        AppController.generalOnboardingState = AppController.SurveyDone
        AppController.fakeSet("hasInternetConnection", true)
        AppController.fakeSet("proxyRunning", true)
        OnBoardingController.fakeReset()
        RecentAppsController.fakeReset()
        GamePageController.fakeReset()
        NetworkMapController.fakeReset()
        TrackManager.fakeReset()
        probe.setGames([{ id: 1, name: "Apex Legends", category: "Game", tags: "" }])
    }

    function start() {
        const component = Qt.createComponent("qrc:/qt/qml/brevano/content/Root.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(null)
        verify(root !== null)
        for (let i = 0; i < root.data.length; ++i)
            if (root.data[i].objectName === "main")
                main = root.data[i]
        verify(main !== null)
        return main
    }

    function cleanup() {
        const tutorial = main ? pages().ftueInstance : null
        if (tutorial)
            tutorial.skipTutorial()
        if (root) {
            wait(0)
            root.destroy()
            wait(0)
        }
        root = null
        main = null
    }

    function cleanupTestCase() {
        probe.resetGames()
    }

    function pages() {
        return findChild(ShellWindow.window.contentItem, "pagesLoader")
    }

    function frames(tutorial, name) {
        return tutorial.currentObject !== null && tutorial.currentObject.objectName === name
                && tutorial.markRectangle.width > 0
    }

    function test_theWindowsStartWalksTheRealPages() {
        start()
        ShellTutorial.startTutorial("test")
        const tutorial = pages().ftueInstance
        verify(tutorial !== null)
        compare(ShellTutorial.isTutorialRunning, true)
        compare(pages().currentPage, "GamesLibrary")
        tryVerify(() => frames(tutorial, "step1"), stepBound, "the library's column is framed")

        // The offscreen platform's answer to the game page's larger minimum width.
        ignoreWarning("This plugin does not support propagateSizeHints()")
        pages().item.ftueEvent({ type: "gameSelected", game: { appId: 1, gameName: "Apex Legends", gameIcon: "",
                                                              category: "Game" } })
        compare(pages().currentPage, "GamePage")
        compare(pages().item.appId, 1)
        tryVerify(() => frames(tutorial, "step2"), stepBound, "the route selection is framed")

        tutorial.skipTutorial()
        compare(ShellTutorial.isTutorialRunning, false)
        tryVerify(() => pages().ftueInstance === null, stepBound, "the tutorial is gone")
    }

    // The bar's cover takes every click while the tutorial runs, the window buttons' included.
    function test_theWindowButtonsTakeNoClickDuringTheTutorial() {
        start()
        OnBoardingController.fakeSet("isOnboardingInProgress", true)
        ShellTutorial.startTutorial("test")
        const host = findChild(ShellWindow.window.contentItem, "windowButtonsHost")
        tryVerify(() => host.visible, stepBound)
        verify(!host.enabled)
        verify(host.opacity < 0.5)
        TrackManager.fakeReset()
        mouseClick(findChild(host, "minimizeIcon"))
        compare(TrackManager.fakeCallCount("track"), 0)

        pages().ftueInstance.skipTutorial()
        verify(host.enabled)
        compare(host.opacity, 1)
    }

    // The point of a text item's first link, searched along its middle line; null when none shows.
    function linkPoint(text) {
        for (let x = 0; x < text.width; x += 2)
            if (text.linkAt(x, text.height / 2) !== "")
                return Qt.point(x + 3, text.height / 2)
        return null
    }

    // The game page's empty state offers the tutorial by a link: a click on it starts the
    // tutorial, which replaces the page under the link and switches the page's diagram to its
    // sample routes.
    function test_theGamePagesTutorialLinkStartsTheTutorial() {
        start()
        // The offscreen platform's answer to the game page's larger minimum width.
        ignoreWarning("This plugin does not support propagateSizeHints()")
        pages().navigate("views/GamePage/GamePage.qml", "GamePage", { appId: 1, gameName: "Apex Legends",
                                                                       category: "Game" })
        const page = pages().item
        tryVerify(() => findChild(page, "emptyStateNoRouteSelected") !== null
                  && findChild(page, "emptyStateNoRouteSelected").visible, stepBound, "the empty state shows")
        const link = findChild(findChild(page, "emptyStateNoRouteSelected"), "emptyStateLinkLine")
        tryVerify(() => linkPoint(link) !== null, stepBound, "the link line shows its link")
        tryCompare(pages(), "x", 0)
        const at = linkPoint(link)
        mouseMove(link, at.x, at.y)
        mouseClick(link, at.x, at.y)
        tryVerify(() => pages().ftueInstance !== null, stepBound, "the tutorial starts")
        compare(ShellTutorial.isTutorialRunning, true)
        tryCompare(pages(), "currentPage", "GamesLibrary")
        const tutorial = pages().ftueInstance
        tryVerify(() => frames(tutorial, "step1"), stepBound, "the library's column is framed")
        // Events after the click reach the window, not the page that went.
        mouseMove(ShellWindow.window.contentItem, 10, 10)
        wait(50)
    }

    function test_theWelcomeCardComesAfterTheFirstNetworkMap() {
        start()
        const loader = findChild(main, "guidedTourModalLoader")
        verify(loader !== null)
        compare(loader.active, false)
        ShellSession.isNetworkmapFinished = true
        compare(loader.active, true)
        compare(loader.origin, "auto_trigger")
        loader.active = false
    }
}
