pragma Singleton
import QtQuick

// The signed-in session as the screens see it: whether the user is signed in and the navigation
// chrome shows, the servers that went away, the pending dialogs, the banner, the surveys. The
// main window keeps it (Main.qml) and does the work of the functions.
QtObject {
    objectName: "shellSession"

    // The object that does the work of the functions: the main window, or a test's stand-in.
    property var window: null

    property bool isLogged: false
    property bool autoLoginEnabled: true
    property bool isSidebarNavbarVisible: true
    readonly property bool isUiVisible: isLogged && isSidebarNavbarVisible
    // The first network map after sign-in is done.
    property bool isNetworkmapFinished: false
    // From the start of a sign-in's network map to the sign-out: the signed-in screens are due,
    // made as the map starts and shown when the sign-in completes.
    property bool signedInScreensDue: false
    property bool needsUpdate: false

    // The game page's route settings changed and are not applied; the server they apply to.
    property bool resetRouteSettings: false
    property int finalServerId: 0
    property var serversUnavailable: []
    property bool isAnyServerUnavailable: false
    property bool pendingAsiaAutomaticFSDialog: false
    property bool showTrafficShaperDisabledDialog: false
    property int currentTabIndexDiagnosticsPage: 0

    property bool bannerCarouselVisible: true
    property bool userClosedBanner: false
    property int notificationsLength: 0
    // The close-time survey the service offered, if any.
    property var npsCloseSurvey: null

    function isAppActive(name) {
        return !!window && window.isAppActive(name) === true
    }
    function isNpsCloseEligible(survey) {
        return !!window && window.isNpsCloseEligible(survey) === true
    }
    function openPopOverCSAT(connectionId, appName, appIcon, appId) {
        if (window)
            window.openPopOverCSAT.apply(window, arguments)
    }
    function handleMultiInternetDisconnectedInterface(disconnectedInterface) {
        if (window)
            window.handleMultiInternetDisconnectedInterface(disconnectedInterface)
    }
    function showAuthSnackBar() {
        if (window)
            window.showAuthSnackBar()
    }
    function openRateLimitUrl() {
        if (window)
            window.openRateLimitUrl()
    }
    function showModalRegionRemovedComponent() {
        if (window)
            window.showModalRegionRemovedComponent()
    }
    function showPendingAsiaAutomaticFSDialog() {
        if (window)
            window.showPendingAsiaAutomaticFSDialog()
    }
}
