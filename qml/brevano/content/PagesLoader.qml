import QtQuick
import brevano

// The main window's page loader: one page at a time, a stack of the pages visited, and the
// operations every page change goes through. Pages are documents of this module named by their
// source (relative to this folder) and a page name; a page gets its entry's `data` as initial
// property values. The main window asks before leaving unapplied route settings and shows the
// waiting server notices when told.
Loader {
    id: pagesLoader

    // Leaving a route page with its settings not applied: the window asks first and navigates
    // here again if the user agrees.
    signal leaveConfirmationRequested(var pageSource, var pageName)
    // A page where the waiting server notices may show comes up.
    signal serverNoticesDue()
    // A page is about to be made: the window lays its frame out first, so that the page is made
    // at the size it is drawn at (a picture decoded at a passing size is decoded again).
    signal aboutToMakePage()

    readonly property string loginPageSource: "views/Login/Login.qml"

    property var pageStack: [{ pageSource: loginPageSource, pageName: "Login" }]
    property string currentPage: "Login"
    property var ftueInstance: null

    // The names of the pages that keep the unsaved-route guard's attention.
    function isRoutePage(name) {
        return name === "GamePage" || name === "RegionSelection"
    }

    function minimumWidthFor(pageName) {
        switch (pageName) {
        case "Profile": case "MultiInternet": case "GeneralSettings": case "TrafficShaper":
        case "TrafficShaperExceptions": case "PerformanceBoost":
            return 950
        case "HomePage": case "ConnectionDiagnostics":
            return 810
        case "GamePage":
            return 1000
        case "RegionSelection":
            return ShellWindow.window.minimumWidth
        default:
            return ShellWindow.mainMinimumWidth
        }
    }

    // A page of the same document (another game's page) is made afresh with its own properties.
    function loadPage(pageSource, properties) {
        if (String(source) !== "" && String(source) === String(Qt.resolvedUrl(pageSource)))
            source = ""
        aboutToMakePage()
        setSource(pageSource, properties)
    }

    function navigate(pageSource, pageName, data, popLast) {
        if (typeof pageName !== "string")
            console.error("navigate(" + pageSource + ") invoked with invalid pageName argument")
        const last = pageStack[pageStack.length - 1]
        if (pageName === last.pageName && pageName !== "GamePage")
            return
        // While a server-unavailable notice is pending, the user who came from the connection or
        // home page keeps the current route state.
        const previous = pageStack.length > 1 ? pageStack[pageStack.length - 2].pageName : undefined
        const guard = !ShellSession.isAnyServerUnavailable || (previous !== "ConnectionPage" && previous !== "HomePage")

        let stack = pageStack.slice()
        // The region selection page handing its game back to that game's page leaves nothing:
        // the game page takes the region page's place, and the route choice stays pending.
        const backFromRegion = last.pageName === "RegionSelection" && pageName === "GamePage" && !!data
                && !!last.data && data.appId === last.data.appId
        if (backFromRegion) {
            stack.pop()
        } else if (pageName === "GamePage" && last.data && last.pageName !== "Diagnostics" && guard) {
            if (data && data.appId === last.data.appId)
                return
            stack.pop()
        }
        if (isRoutePage(currentPage) && ShellSession.resetRouteSettings && pageName !== "RegionSelection" && guard
                && !backFromRegion) {
            pagesLoader.leaveConfirmationRequested(pageSource, pageName)
            return
        }
        if (popLast) {
            while (stack.length > 2)
                stack.pop()
        }
        if (pageName !== "LoadingScreen" && pageName !== "Login" && ShellSession.serversUnavailable.length > 0)
            pagesLoader.serverNoticesDue()
        stack.push({ pageSource: pageSource, pageName: pageName, data: data })
        pageStack = stack
        const serverSelection = GamePageController.fsSelectionController
        if (serverSelection)
            serverSelection.serversFilter = ""

        const guardLeaving = !ShellSession.isAnyServerUnavailable || (currentPage !== "HomePage" && currentPage !== "ConnectionPage")
        if (!isRoutePage(currentPage) && guardLeaving) {
            GamePageController.appId = -1
            ShellSession.resetRouteSettings = false
        }
        if (currentPage === "RegionSelection")
            ShellSession.isAnyServerUnavailable = false

        loadPage(pageSource, data || {})

        ShellWindow.window.minimumWidth = minimumWidthFor(pageName)
        // The page's own appId: pages are of many types.
        const page = pagesLoader.item
        if (isRoutePage(pageName) && page && page["appId"] !== undefined)
            GamePageController.appId = page["appId"]
        if (pageName === "HomePage" && ShellSession.pendingAsiaAutomaticFSDialog)
            ShellSession.showPendingAsiaAutomaticFSDialog()
    }

    function goBack() {
        if (pageStack.length < 2)
            return
        const stack = pageStack.slice(0, -1)
        pageStack = stack
        const entry = stack[stack.length - 1]
        loadPage(entry.pageSource, entry.pageName === "Diagnostics" ? {} : (entry.data || {}))
    }

    function onLoggedOut() {
        pageStack = [{ pageSource: loginPageSource, pageName: "Login", data: { isLoading: false } }]
        ShellSession.isSidebarNavbarVisible = false
        loadPage(loginPageSource, { isLoading: false })
    }

    function createFTUE() {
        const component = Qt.createComponent("views/Shared/FTUE.qml")
        if (component.status === Component.Ready) {
            const instance = component.createObject(pagesLoader)
            if (instance === null)
                console.error("Error creating FTUE instance")
            else
                ftueInstance = instance
        } else if (component.status === Component.Error) {
            console.error("Error loading FTUE component:", component.errorString())
        } else {
            console.error("Component status:", component.status)
        }
    }

    onSourceChanged: {
        if (String(source) === "")
            return
        currentPage = pageStack[pageStack.length - 1].pageName
        if (currentPage !== "Login")
            animationEntered.restart()
    }

    Component.onCompleted: setSource(loginPageSource, {})

    NumberAnimation {
        id: animationEntered
        target: pagesLoader
        property: "x"
        from: ShellWindow.window.width
        to: 0
        duration: 200
        easing.type: Easing.OutCubic
    }
}
