import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Layouts
import brevano
import Brevano.LayeringSystem
import "LayersManager.js" as LayersManager

// The program's main window and the shared state of the user interface: pages read and write its
// properties by name. It frames the page loader, hosts the application-wide dialogs, the status
// blur, toasts, snackbars and notifications, and owns the shortcuts. It never closes by itself:
// a close request goes to the application, which minimises or quits.
ApplicationWindow {
    id: main

    // A right-to-left language (Arabic) mirrors the whole window: rows, navigation, progress.
    LayoutMirroring.enabled: Application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    title: "Brevano"
    visible: true
    width: 1440 * ShellWindow.resizeAspectRatio
    height: width * 9 / 16
    minimumWidth: ShellWindow.mainMinimumWidth

    property string ispName: ProfileController.ispContractName
    readonly property int miActiveCount: typeof MultiInternetController !== "undefined"
                                         ? MultiInternetController.numActiveInterfaces : 0
    readonly property ToastHost toastMessage: shellToasts.toastMessage
    // The messages dialog once made (NotificationsComponent), else null.
    readonly property var notificationsDialog: notificationsLoader.item
    readonly property string _restartToastTitle: qsTr("Restart your computer to apply the changes.")
    readonly property string _restartToastButton: qsTr("Restart")
    readonly property string _restartToastAux: qsTr("Some system tweaks require a restart to take effect.")
    // Where the modal dialog host and the window buttons go.
    property alias modalDialogHost: modalDialogHost
    property alias windowButtonsHost: windowButtonsHost

    // Ctrl+O (ShellShortcuts): the in-game overlay, which is not this window's, is to show or hide.
    signal hudToggleRequested()

    // Whether the close-time survey may be shown to the signed-in account (ShellSurveys).
    function isNpsCloseEligible(survey) {
        return shellSurveys.isNpsCloseEligible(survey)
    }

    // A satisfaction card for a finished connection, unless one is open or was answered (ShellSurveys).
    function openPopOverCSAT(connectionId, appName, appIcon, appId) {
        shellSurveys.openPopOverCSAT(connectionId, appName, appIcon, appId)
    }

    function isAppActive(name) {
        const model = ConnectionsModel
        for (let row = 0; row < model.rowCount(); ++row) {
            if (model.data(model.index(row, 0)) === name)
                return true
        }
        return false
    }

    function sendScreenResolutionEvent(event) {
        const ratio = Screen.devicePixelRatio
        TrackManager.track(event, {
            window_size_mode: AppController.applicationWindowSize === 0 ? "max" : "min",
            screen_resolution: Math.round(Screen.width * ratio) + "x" + Math.round(Screen.height * ratio),
            device_pixel_ratio: String(ratio)
        })
    }

    // The one way to put up a toast (ToastStack). A positive time-out makes the self-hiding toast,
    // else the persistent one; unless sequential, both current toasts go first. Each toast keeps its
    // own button callback, so a sequential toast does not take over the other's action.
    // isPlainText: the texts come from outside (a service alert) and are shown as typed.
    function showToast(contentString, severity, autohideTimeoutSec, isSnackBar, buttonMessage, auxMessage,
                       customIcon, onButtonClick, isNoInternetToast, isSequentialToast, isMultiInternetContext,
                       isPlainText) {
        if (isSnackBar) {
            console.error("showToast: isSnackBar is deprecated -- use BVSnackbarEntry instead")
            return
        }
        shellToasts.show(contentString, severity, autohideTimeoutSec, buttonMessage, auxMessage, customIcon,
                         onButtonClick, isNoInternetToast, isSequentialToast, isPlainText)
    }

    function closeToasts() {
        shellToasts.closeAll()
    }

    function recomputeRestartToast() {
        ShellToasts.shouldShowRestartToast = ShellToasts.needsRestartToast && AppController.hasInternetConnection
                && !ShellToasts.isToastVisible && !ShellToasts.isToastAutoHideVisible
    }

    function handleMultiInternetDisconnectedInterface(disconnectedInterface) {
        if (miActiveCount !== 1 || !impl.multiInternetEnabled())
            return
        const title = qsTr("Multi Internet needs attention — inactive status.")
        const text = qsTr("The %1 interface disconnected; only %2 active interface remains. ")
                .arg(disconnectedInterface).arg(miActiveCount)
        AppController.showNotification(title, text + "\n\n" + qsTr("Open Multi Internet to check."))
        miDisconnectionEntry.title = title
        miDisconnectionEntry.supportText = qsTr("The %1 interface disconnected; only %2 active interface remains. Open Multi Internet to check.")
                .arg(disconnectedInterface).arg(miActiveCount)
        miDisconnectionEntry.show(Layers.snackbarPriority.normal)
    }

    function showAuthSnackBar() {
        Snackbar.show("auth-authenticating", Snackbar.info, qsTr("Authenticating your access"),
                      qsTr("Please wait or proceed without auto-login."))
    }

    function openRateLimitUrl() {
        AppController.openUrl(impl.supportSiteUrl + "/knowledge-base/3")
    }

    // The first network map after sign-in is done: the signed-in chrome shows, the home page follows.
    function finishSignIn() {
        ShellSession.isLogged = true
        ShellSession.isNetworkmapFinished = true
        ShellSession.isSidebarNavbarVisible = true
        pagesLoader.navigate("views/HomePage/HomePage.qml", "HomePage")
    }

    // The first waiting notice of an unavailable or removed server; the modal dialog host shows it.
    function showModalRegionRemovedComponent() {
        modalDialogHost.showModalRegionRemovedComponent()
    }

    // The Asia/Oceania dialog waits for the home page; the modal dialog host shows it.
    function showPendingAsiaAutomaticFSDialog() {
        ShellSession.pendingAsiaAutomaticFSDialog = false
        modalDialogHost.asiaAutomaticFSDialogRequested()
    }

    // The no-internet warning goes when the connection is back or after its time.
    function hideNoInternetToast() {
        if (ShellToasts.isToastVisible && toastMessage.isNoInternetToast)
            shellToasts.closePersistent()
    }

    // The guided tour and the first-time tutorial (ShellGuidedTour.qml).
    function startTutorial(origin) {
        guidedTour.startTutorial(origin)
    }
    function openGuidedTourModal() {
        guidedTour.openGuidedTourModal()
    }
    function shouldAutoShowGuidedTourModal() {
        return guidedTour.shouldAutoShowGuidedTourModal()
    }

    // To the tray only where its icon shows: without one a hidden window has no way back, and
    // the client and its service would run on unseen. There the close quits.
    onClosing: event => {
        event.accepted = false
        LoginController.onCloseRequested(GeneralSettingsController.minimizeBrevano && tray.shown)
    }

    // The window does the work of the shell singletons' functions, from before any screen's start.
    Binding { target: ShellWindow; property: "window"; value: main }
    Binding { target: ShellToasts; property: "window"; value: main }
    Binding { target: ShellTutorial; property: "window"; value: main }
    Binding { target: ShellSession; property: "window"; value: main }
    // 1 large, 0.75 small: the user's stored choice, else by the screen's width; in place before
    // the window first takes its size (a page that sets a size stores the choice too).
    Binding { target: ShellWindow; property: "resizeAspectRatio"; value: impl.ratioFor(AppController.applicationWindowSize, Screen.width) }
    Binding { target: ShellWindow; property: "resizeAspectRatioDiagram"; value: impl.ratioFor(AppController.applicationWindowSize, Screen.width) }
    Binding { target: ShellTutorial; property: "isTutorialStarted"; value: OnBoardingController.isOnboardingInProgress }
    Binding { target: ShellTutorial; property: "isGuidedTourModalShown"; value: guidedTour.guidedTourModalLoader.active }
    Binding { target: ShellWindow; property: "sidebarState"; value: sidebar.item ? (sidebar.item as Item).state : "close" }
    Binding { target: ShellWindow; property: "isNotificationsShown"; value: !!main.notificationsDialog && main.notificationsDialog.visible }
    // The bundled fonts, icon fonts too, are registered by the program before the engine starts,
    // for the whole program: loading them again here cost the first frame their decoding. The
    // product's own glyphs are mapped onto the solid set (IconGlyphs).
    Binding { target: IconFonts; property: "fontAwesome"; value: IconGlyphs.solidFamily }
    Binding { target: IconFonts; property: "fontAwesomeBrandsRegular"; value: IconGlyphs.brandsFamily }
    Binding { target: IconFonts; property: "fontAwesomeCustomBrevano"; value: IconGlyphs.solidFamily }
    Binding { target: ShellWindow; property: "pagesLoader"; value: pagesLoader }
    Binding { target: ShellWindow; property: "navbarLoader"; value: navbarLoader }
    Binding { target: ShellWindow; property: "tray"; value: tray }

    Connections {
        target: ShellToasts
        function onShouldShowRestartToastChanged() {
            if (!ShellToasts.shouldShowRestartToast)
                return
            ShellToasts.showToast(main._restartToastTitle, "info", 0, false, main._restartToastButton, main._restartToastAux,
                           "\uf06a", impl.restartComputer)
            // The texts follow a change of language.
            main.toastMessage.message = Qt.binding(() => main._restartToastTitle)
            main.toastMessage.auxMessage = Qt.binding(() => main._restartToastAux)
            main.toastMessage.buttonMessage = Qt.binding(() => main._restartToastButton)
            // It speaks of the whole computer: it stays from page to page until closed.
            main.toastMessage.keepAcrossPages = true
            ShellToasts.shouldShowRestartToast = false
        }
    }

    Component.onCompleted: {
        // The screens reach the window, its fonts and dialog hosts through the shell singletons.
        ShellWindow.scaleAnimated = true
        ShellWindow.isAnimationRunning = Qt.binding(() => pagesLoader.progress < 1)
        ShellWindow.modalDialogHost = modalDialogHost
        ShellWindow.windowButtonsHost = windowButtonsHost
        // The dialog queue and the generic dialog of the host.
        ShellWindow.connectionsMessage = Qt.binding(() => modalDialogHost.connectionsMessage)
        ShellWindow.modalDialog = Qt.binding(() => modalDialogHost.modalDialogForErrorInterface)
        if (LoginController.shouldStartMinimized())
            ShellWindow.window.hide()
        if (AppController.applicationWindowSize === -1)
            AppController.applicationWindowSize = ShellWindow.resizeAspectRatio === 1 ? 0 : 1
        GeneralSettingsController.enableAutostartByDefault()
    }

    QtObject {
        id: impl

        // The service's public web site (support articles, the password-reset page).
        property string supportSiteUrl: ServiceLinks.webSite

        function ratioFor(windowSize, screenWidth) {
            if (windowSize === -1)
                return screenWidth < 1920 ? 0.75 : 1
            return windowSize === 0 ? 1 : 0.75
        }

        function multiInternetEnabled() {
            return typeof MultiInternetController !== "undefined" && MultiInternetController.enableMultiInternet
        }

        function restartComputer() {
            ShellToasts.needsRestartToast = false
            ShellToasts.shouldShowRestartToast = false
            if (typeof FpsBoostController !== "undefined")
                FpsBoostController.restartComputer()
        }
    }

    Rectangle {
        id: mainContentBackground
        objectName: "mainContentBackground"
        anchors.fill: parent
        color: Theme.background
        radius: ShellWindow.radiusWindow
        clip: true

        Rectangle {
            id: clientGreyBorder
            anchors.fill: parent
            anchors.centerIn: parent
            color: "transparent"
            border.width: ShellWindow.borderWidth
            border.color: Theme.surfaceHighlight
            radius: ShellWindow.radiusWindow
            z: LayersManager.appBorderZ
        }

        // Asks before leaving a game or region page with route settings not applied.
        Loader {
            id: dialogConfirmation
            objectName: "dialogConfirmation"
            active: false
            property var nextPageSource
            property var nextPageName
            // Named by its file, as the other dialogs, covers and hosts below that the first frame
            // does not show: their documents are read only when they are first made.
            source: "MainRoutesConfirmation.qml"
            Connections {
                target: dialogConfirmation.item
                function onLeaveConfirmed() {
                    pagesLoader.navigate(dialogConfirmation.nextPageSource, dialogConfirmation.nextPageName)
                }
                function onClosed() {
                    dialogConfirmation.active = false
                }
            }
        }

        RowLayout {
            id: rowLayoutMain
            objectName: "rowLayoutMain"
            anchors.fill: parent
            spacing: 0
            clip: true
            visible: !ShellWindow.blur

            // The sidebar comes with the navigation screens, and stays once made: made as a
            // sign-in's network map starts, while the map runs. Not in the background: an item
            // half made by an asynchronous loader inside this layout crashed Qt's layouts when
            // the row was laid out meanwhile. Named by its file, it is read only then, as are the
            // other loaders' documents below.
            Loader {
                id: sidebar
                objectName: "sidebarHost"
                source: "views/Shared/Sidebar.qml"
                active: ShellSession.isUiVisible || ShellSession.signedInScreensDue || item !== null
                visible: ShellSession.isUiVisible && item !== null
                z: LayersManager.sidebarNavbarZ
                Layout.fillHeight: true
                // A sidebar starts closed: its width is the same before and once it is made.
                Layout.preferredWidth: (!item || (item as Item).state === "close" ? 76 : 220) * ShellWindow.resizeAspectRatio
                Behavior on Layout.preferredWidth {
                    NumberAnimation { duration: 200 }
                }
            }

            // The column of the bar and the pages, in an item of its own: as the row's child its
            // changes re-entered the row's layout pass (the row setting the sidebar's width moved
            // the toasts, whose height moves the pages down) until Qt stopped it as a loop.
            Item {
                objectName: "pagesColumnHost"
                Layout.fillWidth: true
                Layout.fillHeight: true

                ColumnLayout {
                    id: pagesColumn
                    spacing: 0
                    clip: true
                    anchors.fill: parent

                    // The navigation bar comes with the navigation screens, made as a sign-in's
                    // network map starts, as the sidebar is.
                    Loader {
                        id: navbarLoader
                        objectName: "navbarHost"
                        source: "views/Shared/Navbar.qml"
                        active: ShellSession.isNetworkmapFinished || ShellSession.signedInScreensDue
                        visible: ShellSession.isNetworkmapFinished && item !== null
                        z: LayersManager.sidebarNavbarZ
                        Layout.fillWidth: true
                        Layout.leftMargin: 10
                        Layout.preferredHeight: ShellSession.isUiVisible && ShellSession.isNetworkmapFinished
                                                ? 70 * ShellWindow.resizeAspectRatio : 0
                    }

                    // The first-run onboarding replaces the pages while pending.
                    Loader {
                        id: modalGeneralOnboarding
                        objectName: "generalOnboardingHost"
                        active: AppState.onboardingPending && String(source) !== ""
                        visible: active
                        z: LayersManager.coverZ
                        Layout.fillWidth: true
                        Layout.fillHeight: active
                        source: "components/ModalGeneralOnboarding/ModalGeneralOnboarding.qml"
                        Connections {
                            target: modalGeneralOnboarding.item
                            function onCloseRequested() {
                                modalGeneralOnboarding.active = false
                            }
                        }
                    }

                    PagesLoader {
                        id: pagesLoader
                        objectName: "pagesLoader"
                        active: !modalGeneralOnboarding.active
                        visible: active
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        // A toast (the no-internet warning, a service alert, a confirmation) pushes
                        // the page down below it instead of covering the heading and buttons at its
                        // top. The toasts and this column share the window's frame; the first toast
                        // sits a tenth of the window down, which may be below the navigation bar.
                        Layout.topMargin: shellToasts.toastsBottom > 0 && currentPage !== "LoadingScreen" && currentPage !== "Login"
                                          ? Math.max(0, shellToasts.toastsBottom
                                                        - (navbarLoader.visible ? navbarLoader.height : 0)) : 0
                        onLeaveConfirmationRequested: (pageSource, pageName) => {
                            dialogConfirmation.nextPageSource = pageSource
                            dialogConfirmation.nextPageName = pageName
                            dialogConfirmation.active = true
                        }
                        onServerNoticesDue: timerServerUnavailable.start()
                        // The sidebar and the bar that came with the sign-in take their room now, not
                        // at the next frame.
                        onAboutToMakePage: {
                            rowLayoutMain.ensurePolished()
                            pagesColumn.ensurePolished()
                        }
                    }
                }
            }
        }

        // The cover: nothing under it takes a click, a wheel turn or the pointer's hover (a covered
        // button's tooltip came up over it), except a 3 px band at the edges.
        Loader {
            id: overlayLoader
            objectName: "overlayLoader"
            anchors.fill: rowLayoutMain
            active: ShellWindow.overlay
            z: LayersManager.coverZ
            sourceComponent: Rectangle {
                objectName: "overlay"
                color: Theme.background
                opacity: 0.7
                width: ShellWindow.window.width
                height: ShellWindow.window.height
                radius: ShellWindow.radiusWindow
                z: LayersManager.coverZ
                MouseArea {
                    objectName: "overlayMouseArea"
                    anchors.fill: parent
                    anchors.margins: 3
                    acceptedButtons: Qt.AllButtons
                    hoverEnabled: true
                    onWheel: wheel => wheel.accepted = true
                }
            }
        }

        // The blurred copy of the row of sidebar and pages, with the window's rounded corners.
        Loader {
            id: multiEffectLoader
            objectName: "multiEffectLoader"
            anchors.fill: rowLayoutMain
            active: ShellWindow.blur
            z: LayersManager.blurZ
            Component.onCompleted: setSource("MainWindowBlur.qml", { source: rowLayoutMain })
        }

        // The application-wide dialogs and the status blur.
        ModalDialogHost {
            id: modalDialogHost
            objectName: "modalDialogHost"
            z: LayersManager.popupZ
            siteUrl: impl.supportSiteUrl
        }

        // The frameless window's own minimise and close controls.
        Item {
            id: windowButtonsHost
            objectName: "windowButtonsHost"
            // The onboarding, the login view and the loading screen carry their own pair.
            visible: !modalGeneralOnboarding.active && pagesLoader.currentPage !== "Login"
                     && pagesLoader.currentPage !== "LoadingScreen" && !networkMapScreen.visible
            anchors { top: parent.top; right: parent.right; topMargin: 10; rightMargin: 24 }
            width: childrenRect.width
            height: childrenRect.height
            z: LayersManager.appBorderZ
            // They sit above the bar's tutorial cover, which swallows every click on the bar: while
            // it shows they take none either, and look covered.
            enabled: !(ShellTutorial.isTutorialStarted && ShellTutorial.isTutorialRunning)
            opacity: enabled ? 1 : 0.15

            WindowButtons {
                objectName: "windowButtons"
            }
        }

        // The persistent and the self-hiding toast.
        ToastStack {
            id: shellToasts
            objectName: "shellToasts"
            pagesSidebar: sidebar
            snackbars: snackbarLayer
            anchors.fill: parent
            z: LayersManager.alertZ
        }

        // The one snackbar layer, above pages and dialogs.
        BVSnackbarLayer {
            id: snackbarLayer
            objectName: "snackbarLayer"
            parent: Overlay.overlay
            z: 1
            anchors.fill: parent
        }

        // The loading screen over the pages while the network map is rebuilt after sign-in.
        // Made with the signed-in screens: one made in the background and finished at once when
        // a rebuild came first crashed in Qt's layouts as it showed.
        Loader {
            id: networkMapScreen
            objectName: "networkMapScreen"
            anchors.fill: parent
            z: LayersManager.coverZ
            active: ShellSession.isUiVisible
            visible: false
            // The loading screen of a rebuild (not the sign-in's).
            source: "views/LoadingScreen/LoadingScreen.qml"
        }
    }

    // Shown while a multi-internet interface is the last one left.
    BVSnackbarEntry {
        id: miDisconnectionEntry
        objectName: "miDisconnectionEntry"
        name: "mi-interface-disconnected"
        type: BVSnackbarEntry.Type.Warning
        progressBarVisible: false
        closeButtonVisible: false
        ctaText: qsTr("Open Multi Internet")
        function ctaClickHandler() {
            pagesLoader.navigate("views/MultiInternet/MultiInternet.qml", "MultiInternet")
            miDisconnectionEntry.close()
        }
    }

    // The notification-area icon and the channel of system notifications.
    ShellTray {
        id: tray
        objectName: "tray"
    }

    Timer {
        id: timerNetworkMapShow
        objectName: "timerNetworkMapShow"
        interval: 50
        repeat: false
        onTriggered: networkMapScreen.visible = true
    }

    Timer {
        id: noInternetToastTimer
        objectName: "noInternetToastTimer"
        interval: 5000
        repeat: false
        onTriggered: ShellToasts.hideNoInternetToast()
    }

    // The modal dialog host shows the pending server-unavailable notices on this.
    Timer {
        id: timerServerUnavailable
        objectName: "timerServerUnavailable"
        interval: 50
        repeat: false
        onTriggered: ShellSession.showModalRegionRemovedComponent()
    }

    ShellEvents {
        objectName: "shellEvents"
        networkMapCover: networkMapScreen
        networkMapShowTimer: timerNetworkMapShow
        serverUnavailableTimer: timerServerUnavailable
        noInternetTimer: noInternetToastTimer
    }
    ShellSignIn {
        objectName: "shellSignIn"
    }
    ShellShortcuts {
        objectName: "shellShortcuts"
        onHudToggleRequested: main.hudToggleRequested()
    }
    ShellGuidedTour {
        id: guidedTour
        objectName: "shellGuidedTour"
        messagesDialog: main.notificationsDialog
    }
    ShellSurveys {
        id: shellSurveys
        objectName: "shellSurveys"
        contentArea: mainContentBackground
        pages: rowLayoutMain
    }
    // The service's messages to the user, one dialog at a time. Messages come only to a signed-in
    // user (each main screen shown fetches them), so the dialog is made with the first sign-in and
    // kept; the screens reach it as `notificationsDialog` (null before).
    Loader {
        id: notificationsLoader
        objectName: "notificationsLoader"
        active: ShellSession.isLogged || item !== null
        // It waits for the guided tour's welcome card.
        Component.onCompleted: setSource("components/NotificationsComponent/NotificationsComponent.qml", { tour: guidedTour })
    }
    // How RAM cleans end; "Run now" after a failure opens the RAM cleaner tab and cleans again.
    Loader {
        id: ramCleanerListenerLoader
        objectName: "ramCleanerListenerLoader"
        asynchronous: true
        active: true
        source: "components/RamCleanerListener/BVRamCleanerListener.qml"
    }
    Connections {
        target: sidebar.item
        ignoreUnknownSignals: true
        function onIconClicked(qmlDocument, nameInEvent, stackPage) {
            pagesLoader.navigate(qmlDocument, stackPage, null, true)
        }
    }
    Connections {
        target: ramCleanerListenerLoader.item
        function onNeedNavigateToRamCleanerTab() {
            ShellToasts.closeToasts()
            pagesLoader.navigate("views/PerformanceBoost/PerformanceBoost.qml", "PerformanceBoost", { currentTabIndex: 1 })
            if (!RamOptimizer.optimizationRunning && RamOptimizer.isAvailable())
                RamOptimizer.optimizeRam()
        }
    }
}
