import QtQuick
import QtQuick.Window
import brevano

// The main window as the screens see it, for screen tests. The screens reach the window through
// the shell singletons (ShellWindow, ShellSession, ShellToasts, ShellTutorial, IconFonts): the
// stub makes itself the window they name and puts its page loader, tray and navigation bar
// there, with the stub's defaults (signed in, the network map done). For what is not yet
// converted, `harness` also puts the stub's names into the engine's context ("main",
// "pagesLoader", the toast loaders "toastMessage" and "toastMessageAutoHide", "tray",
// "navbarLoader"). Its names
// and their kinds are the window's (tst_mainwindow compares the two). Every function a screen
// calls on it (or on the page loader or the tray) is recorded in `calls` as {name, args} and
// changes nothing beyond what the comment says. A function with a result gives
// `answers[name]`, else the default noted. Tests read the records and start afresh with `reset`.
Item {
    id: main
    objectName: "mainStub"
    width: 1280
    height: 800

    property int minimumWidth: 1024
    property int visibility: Window.Windowed
    readonly property string mainFont: "Ubuntu"
    property var toastMessage: toastMessage
    // The window's dialog queue: a screen may queue a description and ask for the next one.
    property var connectionsMessage: QtObject {
        property var modalQueue: []
        property var currentModalItem: null
        function processModalQueue() { main.record("connectionsMessage.processModalQueue", arguments) }
        function isAnyModalActive() { return main.record("connectionsMessage.isAnyModalActive", arguments) === true }
    }
    property int miActiveCount: 0

    ShellDefaults { id: shellDefaults }

    // The records, and the results of the functions that return one, by name.
    property var calls: []
    property var answers: ({})

    function record(name, args) {
        calls = calls.concat([{ name: name, args: Array.prototype.slice.call(args) }])
        return answers[name]
    }
    // The calls of one name, in order.
    function callsTo(name) {
        return calls.filter(call => call.name === name)
    }

    // Also shows the text as the window would, in the message of the toast loader it picks and
    // the toast flags.
    function showToast(contentString, severity, autohideTimeoutSec) {
        record("showToast", arguments)
        ShellToasts.isToastAutoHideVisible = (autohideTimeoutSec || 0) > 0
        ShellToasts.isToastVisible = !ShellToasts.isToastAutoHideVisible
        if (ShellToasts.isToastAutoHideVisible)
            toastMessageAutoHide.message = contentString
        else
            toastMessage.message = contentString
    }
    function closeToasts() {
        record("closeToasts", arguments)
        ShellToasts.isToastVisible = false
        ShellToasts.isToastAutoHideVisible = false
    }
    function startTutorial(origin) { record("startTutorial", arguments) }
    function openGuidedTourModal() { record("openGuidedTourModal", arguments) }
    function shouldAutoShowGuidedTourModal() { return record("shouldAutoShowGuidedTourModal", arguments) === true }
    function openPopOverCSAT(connectionId, appName, appIcon, appId) { record("openPopOverCSAT", arguments) }
    function recomputeRestartToast() { record("recomputeRestartToast", arguments) }
    function hideNoInternetToast() { record("hideNoInternetToast", arguments) }
    function showPendingAsiaAutomaticFSDialog() { record("showPendingAsiaAutomaticFSDialog", arguments) }
    function handleMultiInternetDisconnectedInterface(disconnectedInterface) { record("handleMultiInternetDisconnectedInterface", arguments) }
    function showAuthSnackBar() { record("showAuthSnackBar", arguments) }
    function openRateLimitUrl() { record("openRateLimitUrl", arguments) }
    function sendScreenResolutionEvent(event) { record("sendScreenResolutionEvent", arguments) }
    function showModalRegionRemovedComponent() { record("showModalRegionRemovedComponent", arguments) }
    function isAppActive(name) { return record("isAppActive", arguments) === true }
    function isNpsCloseEligible(survey) { return record("isNpsCloseEligible", arguments) === true }
    function show() { record("show", arguments) }
    function hide() { record("hide", arguments) }
    function raise() { record("raise", arguments) }
    function requestActivate() { record("requestActivate", arguments) }
    function showMinimized() { record("showMinimized", arguments) }
    function close() { record("close", arguments) }
    function startSystemMove() { record("startSystemMove", arguments) }

    function reset() {
        calls = []
        answers = {}
        ShellWindow.overlay = ShellWindow.blur = ShellWindow.isAnimationRunning = false
        ShellTutorial.isTutorialRunning = ShellTutorial.isTutorialStarted = false
        ShellTutorial.shouldShowFtueCompletionModal = ShellTutorial.pendingFtueCompletionModalAfterApplySuccess = false
        ShellSession.isAnyServerUnavailable = ShellSession.userClosedBanner = false
        ShellSession.bannerCarouselVisible = true
        ShellToasts.needsRestartToast = ShellToasts.isToastVisible = ShellToasts.isToastAutoHideVisible = false
        ShellSession.resetRouteSettings = false
        ShellSession.notificationsLength = ShellSession.finalServerId = ShellSession.currentTabIndexDiagnosticsPage = 0
        ShellSession.showTrafficShaperDisabledDialog = false
        ShellSession.serversUnavailable = []
        toastMessage.message = toastMessageAutoHide.message = ""
        connectionsMessage.modalQueue = []
        connectionsMessage.currentModalItem = null
        pagesLoader.pageStack = []
        pagesLoader.currentPage = ""
        pagesLoader.source = ""
    }

    // The page loader: `navigate`, `goBack` and `onLoggedOut` keep the page stack and
    // `currentPage` as the window's do, without loading a page (a test sets `source` for that).
    Loader {
        id: pagesLoader
        objectName: "pagesLoader"
        anchors.fill: parent
        property string currentPage: ""
        property var pageStack: []
        property var ftueInstance: null

        function navigate(pageSource, pageName, data, popLast) {
            main.record("navigate", arguments)
            if (pageName === currentPage && pageName !== "GamePage")
                return
            let stack = popLast ? pageStack.slice(0, 2) : pageStack.slice()
            stack.push({ pageSource: pageSource, pageName: pageName, data: data || {} })
            pageStack = stack
            currentPage = pageName
        }
        function goBack() {
            main.record("goBack", arguments)
            if (pageStack.length < 2)
                return
            pageStack = pageStack.slice(0, -1)
            currentPage = pageStack[pageStack.length - 1].pageName
        }
        function onLoggedOut() {
            main.record("onLoggedOut", arguments)
            pageStack = [{ pageSource: "views/Login/Login.qml", pageName: "Login", data: { isLoading: false } }]
            currentPage = "Login"
            ShellSession.isSidebarNavbarVisible = false
        }
        function createFTUE() { main.record("createFTUE", arguments) }
    }

    // The persistent and the self-hiding toast, with the data the window gives them.
    Loader {
        id: toastMessage
        objectName: "toastMessage"
        active: false
        property string message: ""
        property string buttonMessage: ""
        property string auxMessage: ""
        property string iconSource: ""
        property string color: ""
        property string borderColor: ""
        property string iconColor: ""
        property string severity: ""
        property bool isNoInternetToast: false
        property bool isCompleted: true
        property var buttonClicked: null
    }
    Loader {
        id: toastMessageAutoHide
        objectName: "toastMessageAutoHide"
        active: false
        property string message: ""
        property string buttonMessage: ""
        property string auxMessage: ""
        property string iconSource: ""
        property string color: ""
        property string borderColor: ""
        property string iconColor: ""
        property string severity: ""
        property int autohideTimeoutSec: 0
        property bool isNoInternetToast: false
        property bool isCompleted: true
        property var buttonClicked: null
    }

    // The top navigation bar's loader: side panels lift their top by its height.
    Item {
        id: navbarLoader
        objectName: "navbarLoader"
        height: 64
    }

    QtObject {
        id: tray
        objectName: "tray"
        function showMessage(title, message) { main.record("tray.showMessage", arguments) }
    }

    Component.onCompleted: {
        // A fresh window's state, then the stub's own defaults: signed in, past the network map.
        shellDefaults.restore()
        ShellSession.isLogged = true
        ShellSession.autoLoginEnabled = false
        ShellSession.isNetworkmapFinished = true
        ShellTutorial.isTutorialStarted = false
        ShellWindow.window = ShellToasts.window = ShellTutorial.window = ShellSession.window = main
        IconFonts.fontAwesome = IconFonts.fontAwesomeCustomBrevano = IconGlyphs.solidFamily
        IconFonts.fontAwesomeBrandsRegular = IconGlyphs.brandsFamily
        ShellWindow.scaleAnimated = false
        ShellWindow.resizeAspectRatio = 1
        ShellWindow.resizeAspectRatioDiagram = 1
        ShellWindow.radiusWindow = 20
        ShellWindow.modalDialogHost = null
        ShellWindow.connectionsMessage = connectionsMessage
        ShellWindow.modalDialog = null
        ShellWindow.pagesLoader = pagesLoader
        ShellWindow.navbarLoader = navbarLoader
        ShellWindow.tray = tray
        harness.expose("main", main)
        harness.expose("pagesLoader", pagesLoader)
        harness.expose("toastMessage", toastMessage)
        harness.expose("toastMessageAutoHide", toastMessageAutoHide)
        harness.expose("tray", tray)
        harness.expose("navbarLoader", navbarLoader)
    }
}
