import QtQuick
import QtQuick.Window
import brevano

// The main window as the screens see it, for screen tests: the names they look up in the main
// window's context ("main", "pagesLoader", the toast loaders "toastMessage" and
// "toastMessageAutoHide", "tray", "navbarLoader", "resizeAspectRatio", "resizeAspectRatioDiagram", "radiusWindow")
// are put into the engine's context by `harness` when the stub is complete. Its names and their kinds are the window's
// (tst_mainwindow compares the two). Its
// state has the main window's defaults; every function a screen calls on it (or on the page
// loader or the tray) is recorded in `calls` as {name, args} and changes nothing beyond what the
// comment says. A function with a result gives `answers[name]`, else the default noted. Tests
// read the records and start afresh with `reset`.
Item {
    id: main
    objectName: "mainStub"
    width: 1280
    height: 800

    property real resizeAspectRatio: 1.0
    property real resizeAspectRatioDiagram: 1.0
    property int radiusWindow: 20
    property int minimumWidth: 1024
    property int visibility: Window.Windowed

    readonly property string fontAwesome: IconGlyphs.solidFamily
    readonly property string fontAwesomeClassicRegular: IconGlyphs.solidFamily
    readonly property string fontAwesomeCustomBrevano: IconGlyphs.solidFamily
    readonly property string fontAwesomeBrandsRegular: IconGlyphs.brandsFamily
    readonly property string mainFont: "Ubuntu"

    property bool overlay: false
    property bool blur: false
    property bool isLogged: true
    property bool autoLoginEnabled: false
    property bool isSidebarNavbarVisible: true
    readonly property bool isUiVisible: isLogged && isSidebarNavbarVisible
    property bool isNetworkmapFinished: true
    property bool needsUpdate: false
    property bool isTutorialRunning: false
    property bool isTutorialStarted: false
    property bool isAnyServerUnavailable: false
    property bool isAnimationRunning: false
    property bool bannerCarouselVisible: true
    property bool userClosedBanner: false
    property int notificationsLength: 0
    property bool needsRestartToast: false
    property bool isToastVisible: false
    property bool isToastAutoHideVisible: false
    property var toastMessage: toastMessage
    // The window's dialog queue: a screen may queue a description and ask for the next one.
    property var connectionsMessage: QtObject {
        property var modalQueue: []
        property var currentModalItem: null
        function processModalQueue() { main.record("connectionsMessage.processModalQueue", arguments) }
        function isAnyModalActive() { return main.record("connectionsMessage.isAnyModalActive", arguments) === true }
    }
    property var modalDialog: null
    property bool showTrafficShaperDisabledDialog: false
    property bool resetRouteSettings: false
    property int finalServerId: 0
    property bool shouldShowFtueCompletionModal: false
    property bool pendingFtueCompletionModalAfterApplySuccess: false
    property bool pendingAsiaAutomaticFSDialog: false
    property int currentTabIndexDiagnosticsPage: 0
    property int miActiveCount: 0
    property var serversUnavailable: []
    // The host of the application's dialogs; a test puts its own stand-in here.
    property Item modalDialogHost: null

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
        isToastAutoHideVisible = (autohideTimeoutSec || 0) > 0
        isToastVisible = !isToastAutoHideVisible
        if (isToastAutoHideVisible)
            toastMessageAutoHide.message = contentString
        else
            toastMessage.message = contentString
    }
    function closeToasts() {
        record("closeToasts", arguments)
        isToastVisible = false
        isToastAutoHideVisible = false
    }
    function startTutorial(origin) { record("startTutorial", arguments) }
    function openGuidedTourModal() { record("openGuidedTourModal", arguments) }
    function shouldAutoShowGuidedTourModal() { return record("shouldAutoShowGuidedTourModal", arguments) === true }
    function openPopOverCSAT(connectionId, appName, appIcon, appId) { record("openPopOverCSAT", arguments) }
    function recomputeRestartToast() { record("recomputeRestartToast", arguments) }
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
        overlay = blur = isTutorialRunning = isTutorialStarted = isAnyServerUnavailable = false
        isAnimationRunning = userClosedBanner = false
        bannerCarouselVisible = true
        needsRestartToast = isToastVisible = isToastAutoHideVisible = false
        resetRouteSettings = shouldShowFtueCompletionModal = pendingFtueCompletionModalAfterApplySuccess = false
        notificationsLength = finalServerId = currentTabIndexDiagnosticsPage = 0
        showTrafficShaperDisabledDialog = false
        serversUnavailable = []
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
            main.isSidebarNavbarVisible = false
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
        harness.expose("main", main)
        harness.expose("pagesLoader", pagesLoader)
        harness.expose("toastMessage", toastMessage)
        harness.expose("toastMessageAutoHide", toastMessageAutoHide)
        harness.expose("tray", tray)
        harness.expose("navbarLoader", navbarLoader)
        harness.expose("resizeAspectRatio", main.resizeAspectRatio)
        harness.expose("resizeAspectRatioDiagram", main.resizeAspectRatioDiagram)
        harness.expose("radiusWindow", main.radiusWindow)
    }
    // The context holds values, not bindings: a change is put there again.
    onResizeAspectRatioChanged: harness.expose("resizeAspectRatio", resizeAspectRatio)
    onRadiusWindowChanged: harness.expose("radiusWindow", radiusWindow)
    onResizeAspectRatioDiagramChanged: harness.expose("resizeAspectRatioDiagram", resizeAspectRatioDiagram)
}
