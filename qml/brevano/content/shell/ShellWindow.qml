pragma Singleton
import QtQuick

// The main window as the screens see it: the window itself, its scale, the cover and the blur
// that dialogs put over the pages, and the hosts of the application's dialogs. The main window
// feeds it (Main.qml); a screen test sets what it needs.
QtObject {
    id: root
    objectName: "shellWindow"

    // The main window (an ApplicationWindow), or a test's stand-in: its size, visibility and
    // window functions (show, hide, raise, startSystemMove...). It also does the work of the
    // other shell singletons' functions.
    property var window: null

    // 1 large, 0.75 small (the main window binds it to the user's choice; a page may set it);
    // the diagram's follows the same choice without the animation.
    property real resizeAspectRatio: 1
    Behavior on resizeAspectRatio {
        enabled: root.scaleAnimated
        NumberAnimation { duration: 100 }
    }
    // The main window animates a change of scale; a test's stand-in does not.
    property bool scaleAnimated: false
    property real resizeAspectRatioDiagram: 1
    property int radiusWindow: 20
    // The width of the grey frame round the window's content.
    property int borderWidth: 1
    property int mainMinimumWidth: 720
    // The page loader is still loading a page.
    property bool isAnimationRunning: false

    // The dark cover over the pages (no click reaches them) and the blurred copy of them.
    property bool overlay: false
    property bool blur: false

    // The host of the application's dialogs, its dialog queue and generic dialog, and the host
    // of the window's own buttons.
    property var modalDialogHost: null
    property var connectionsMessage: null
    property var modalDialog: null
    property Item windowButtonsHost: null
    // The sidebar's state, "open" or "close" (closed until it is made).
    property string sidebarState: "close"
    // The dialog of the service's messages to the user is showing.
    property bool isNotificationsShown: false

    // The page loader (navigate, goBack, currentPage, the page), the navigation bar's loader and
    // the notification-area icon; a test's stand-ins in screen tests.
    property var pagesLoader: null
    property Item navbarLoader: null
    property var tray: null

    function sendScreenResolutionEvent(event) {
        if (window)
            window.sendScreenResolutionEvent(event)
    }
}
