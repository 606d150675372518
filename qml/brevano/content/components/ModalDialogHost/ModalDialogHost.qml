import QtQuick
import QtQuick.Window
import brevano
import BlurInterface
import "../../LayersManager.js" as LayersManager

// The main window's host of the application-wide dialogs that native code asks for: the
// dialogs of ErrorInterface, shown one at a time from a queue, the driver-conflict warnings after
// the first network map, the Asia/Oceania question, the session-expired and password-expired
// notices, the confirmation before an optimisation is switched off, the notice of a game's
// unavailable or removed server or of a service that does not answer (one record of the window's
// `serversUnavailable` at a time, shown when the window asks through
// `showModalRegionRemovedComponent`; a service's notice goes once it answers again), and the
// status blur of
// BlurInterface. A dialog hides the status blur while it shows; the blur comes back with its
// current texts when the dialogs are done, unless it was hidden meanwhile. Every dialog is a
// Loader that stays inactive until needed and goes inactive again when its dialog closes.
Item {
    id: host
    objectName: "modalDialogHost"

    // The service's public web site, where the password-reset page lives.
    property string siteUrl: ""
    // The generic or the Asia/Oceania dialog is open: the status blur yields to it.
    readonly property bool blockingDialogActive: modalDialogForErrorInterface.active
                                                 || modalDialogForAsiaAutomaticFSDialog.active
    property alias connectionsMessage: connectionsMessage
    property alias blurComponent: blurComponent
    property alias modalDialogForErrorInterface: modalDialogForErrorInterface
    property alias modalDialogForAsiaAutomaticFSDialog: modalDialogForAsiaAutomaticFSDialog
    property alias modalDialogForReuseDetected: modalDialogForReuseDetected
    property alias modalDisconnectionWarningDialog: modalDisconnectionWarningDialog
    property alias modalPasswordExpired: modalPasswordExpired
    property alias modalRegionRemovedDialog: modalRegionRemovedDialog

    // The Asia/Oceania question that waited for the home page is due now.
    signal asiaAutomaticFSDialogRequested()

    anchors.fill: parent

    onAsiaAutomaticFSDialogRequested: impl.showAsiaDialog()

    // Shows the first waiting server notice and drops it from the window's list; nothing when the
    // list is empty or a notice is open. Behind another dialog it waits until the dialogs are done.
    function showModalRegionRemovedComponent() {
        if (modalRegionRemovedDialog.active || ShellSession.serversUnavailable.length === 0)
            return
        if (connectionsMessage.isAnyModalActive()) {
            impl.serverNoticeWaiting = true
            return
        }
        impl.serverNoticeWaiting = false
        const record = ShellSession.serversUnavailable[0]
        const text = value => (value === undefined || value === null) ? "" : String(value)
        const serviceUnreachable = !!record.serviceUnreachable
        modalRegionRemovedDialog.appId = Number(record.appId) || 0
        modalRegionRemovedDialog.appName = text(record.appName)
        modalRegionRemovedDialog.category = text(record.appCategory)
        modalRegionRemovedDialog.countryCode = text(record.countryCode)
        modalRegionRemovedDialog.server = text(record.server)
        modalRegionRemovedDialog.serviceUnreachable = serviceUnreachable
        modalRegionRemovedDialog.active = true
        if ((ShellWindow.window.visibility === Window.Minimized || ShellWindow.window.visibility === Window.Hidden)
                && GeneralSettingsController.serverUnavailableAlerts) {
            if (serviceUnreachable)
                ShellWindow.tray.showMessage(qsTr("%1 now runs on its direct connection")
                                 .arg(modalRegionRemovedDialog.appName),
                                 qsTr("The Brevano service cannot be reached. Your game is optimized again as soon as it answers."))
            else
                ShellWindow.tray.showMessage(qsTr("Your connection to %1 has been paused — select another server")
                                 .arg(modalRegionRemovedDialog.appName),
                                 qsTr("The server '%1' is currently unavailable. Change the server to keep your connection optimized.")
                                 .arg(modalRegionRemovedDialog.server))
        }
        // Only a server the user can change is pending on the route pages.
        ShellSession.isAnyServerUnavailable = !serviceUnreachable
        ShellSession.serversUnavailable = ShellSession.serversUnavailable.slice(1)
    }

    // Run from a dialog's `closed`: the host's own context stays valid while the loader releases
    // the dialog. The generic dialog's end also answers ErrorInterface.
    function errorDialogClosed() {
        modalDialogForErrorInterface.active = false
        ErrorInterface.dismissed()
        connectionsMessage.currentModalItem = null
        connectionsMessage.processModalQueue()
    }
    function dialogClosed(loader) {
        loader.active = false
        connectionsMessage.processModalQueue()
    }

    QtObject {
        id: impl
        // The status blur was asked for and not hidden since; a dialog only covers it.
        property bool blurWanted: false

        // The window stays blurred under a dialog that took the status blur's place.
        property bool blurKeptForDialog: false

        // A server notice was due while another dialog showed.
        property bool serverNoticeWaiting: false

        function showBlurAgain() {
            if (connectionsMessage.isAnyModalActive() || blurComponent.active)
                return
            if (blurWanted) {
                blurComponent.active = true
            } else if (blurKeptForDialog) {
                blurKeptForDialog = false
                ShellWindow.blur = false
            }
        }
        function showAsiaDialog() {
            blurComponent.active = false
            ShellWindow.blur = true
            modalDialogForAsiaAutomaticFSDialog.active = true
        }
        function queueUnavailableServer(appId, appName, appCategory, server, countryCode) {
            ShellSession.serversUnavailable = ShellSession.serversUnavailable.concat([{
                appId: appId, appName: appName, appCategory: appCategory, server: server, countryCode: countryCode
            }])
        }
        // One notice a game while the service is away; it replaces the game's notices of a server
        // told before the service was found silent.
        function queueUnreachableService(appId, appName, appCategory) {
            if (ShellSession.serversUnavailable.some(record => record.serviceUnreachable && record.appId === appId))
                return
            const others = ShellSession.serversUnavailable.filter(record => record.appId !== appId)
            ShellSession.serversUnavailable = others.concat([{
                appId: appId, appName: appName, appCategory: appCategory, server: "", countryCode: "",
                serviceUnreachable: true
            }])
        }
        // The service answers again: what its notices said is over.
        function withdrawServiceNotices() {
            ShellSession.serversUnavailable = ShellSession.serversUnavailable.filter(record => !record.serviceUnreachable)
            if (modalRegionRemovedDialog.active && modalRegionRemovedDialog.serviceUnreachable)
                modalRegionRemovedDialog.withdrawRequested()
        }
        function queueWarning(description) {
            connectionsMessage.modalQueue = connectionsMessage.modalQueue.concat([description])
            connectionsMessage.processModalQueue()
        }
        // After the first network map of a sign-in: the conflicts the user must know of.
        function warnOfConflicts() {
            if (ShellSession.showTrafficShaperDisabledDialog) {
                TrackManager.track(TrackReasons.APP_SYSTEM_DRWEB_WARNING)
                queueWarning({
                    headerText: qsTr("Traffic Shaper disabled"),
                    bodyText: qsTr("We detected that the “Dr.Web” software is installed on your system."),
                    subBodyText: qsTr("It causes conflicts with Traffic Shaper, so this feature has been automatically disabled to avoid connection issues. Please uninstall “Dr.Web” to continue using Traffic Shaper."),
                    buttonRightText: qsTr("Got it"),
                    dialogWidth: 672
                })
            }
            if (AppController.isWinDivertRunning() && AppController.getDivertDriver() !== "winpkf") {
                TrackManager.track(TrackReasons.APP_SYSTEM_WINDVERT_WARNING)
                queueWarning({
                    headerText: qsTr("Conflict with WinDivert detected!"),
                    bodyText: qsTr("You are currently using a software that uses \"WinDivert\" driver. This can potentially disrupt all your connections."),
                    subBodyText: qsTr("Please disable other softwares like \"GoodbyeDPI\" to continue using Brevano in WFP mode. You can also switch to the Legacy NDIS mode, but some Brevano features will not be available."),
                    buttonRightText: qsTr("Close"),
                    buttonLeftText: qsTr("Switch to NDIS"),
                    dialogWidth: 672,
                    isLeftButtonFocused: false,
                    actionLeft: "winDivertAction"
                })
            }
        }
    }

    Connections {
        objectName: "networkMapFinishedEvents"
        target: ShellSession
        function onIsNetworkmapFinishedChanged() {
            if (ShellSession.isNetworkmapFinished)
                impl.warnOfConflicts()
        }
    }

    Connections {
        objectName: "passwordExpiredEvents"
        target: AppController
        function onPasswordExpired() {
            modalPasswordExpired.active = true
        }
        function onServiceAnsweringChanged(answering) {
            if (answering)
                impl.withdrawServiceNotices()
        }
    }

    Connections {
        id: connectionsMessage
        objectName: "connectionsMessage"
        target: ErrorInterface

        property var modalQueue: []
        property var currentModalItem: null
        // A CSAT request that came while the window was in the background and may wait for it.
        property var pendingCsatRequest: null

        function isAnyModalActive() {
            return modalDialogForErrorInterface.active || modalDialogForAsiaAutomaticFSDialog.active
                    || modalDialogForReuseDetected.active || modalDisconnectionWarningDialog.active
                    || modalRegionRemovedDialog.active
        }

        function processModalQueue() {
            if (isAnyModalActive()) {
                return
            }
            if (modalQueue.length === 0) {
                if (impl.serverNoticeWaiting) {
                    host.showModalRegionRemovedComponent()
                    if (modalRegionRemovedDialog.active)
                        return
                }
                impl.showBlurAgain()
                return
            }
            const item = modalQueue[0]
            modalQueue = modalQueue.slice(1)
            const text = value => (value === undefined || value === null) ? "" : String(value)
            modalDialogForErrorInterface.headerText = text(item.headerText)
            modalDialogForErrorInterface.bodyText = text(item.bodyText)
            modalDialogForErrorInterface.subBodyText = text(item.subBodyText)
            modalDialogForErrorInterface.buttonLeftText = text(item.buttonLeftText)
            modalDialogForErrorInterface.buttonRightText = !item.buttonRightText && !item.buttonLeftText
                    ? qsTr("OK") : text(item.buttonRightText)
            modalDialogForErrorInterface.isLeftButtonFocused = !!item.isLeftButtonFocused
            modalDialogForErrorInterface.dialogWidth = item.dialogWidth || 0
            currentModalItem = item
            ShellWindow.overlay = true
            // The dialog comes first, so that the status blur it replaces leaves the window blurred.
            modalDialogForErrorInterface.active = true
            blurComponent.active = false
        }

        function onDisplayDialog(title, message, severity, buttonLeftText, buttonRightText, leftButtonActive, subBodyText) {
            modalQueue = modalQueue.concat([{
                headerText: title, bodyText: message, subBodyText: subBodyText,
                buttonLeftText: buttonLeftText, buttonRightText: buttonRightText,
                isLeftButtonFocused: leftButtonActive
            }])
            processModalQueue()
        }

        // The satisfaction card after a finished connection: shown now in the foreground unless a
        // dialog or the cover is up (then dropped); in the background kept, the newest only, when
        // the request may wait, and tried again whenever the window's activity or visibility
        // changes (ShellSurveys).
        function onDisplayCsat(connectionId, appName, appIcon, appId, deferWhenBackgrounded) {
            const request = { appIcon: appIcon, appName: appName, appId: appId, connectionId: connectionId }
            if (!isAppInForeground()) {
                if (deferWhenBackgrounded)
                    pendingCsatRequest = request
                return
            }
            showCsatRequest(request)
        }
        function isAppInForeground() {
            return ShellWindow.window.active && ShellWindow.window.visibility !== Window.Minimized && ShellWindow.window.visibility !== Window.Hidden
        }
        function showCsatRequest(request) {
            if (ShellWindow.overlay || modalDialogForErrorInterface.active)
                return false
            ShellSession.openPopOverCSAT(request.connectionId, request.appName, request.appIcon, request.appId)
            return true
        }
        function tryShowPendingCsat() {
            if (!pendingCsatRequest || !isAppInForeground())
                return
            const request = pendingCsatRequest
            pendingCsatRequest = null
            if (!showCsatRequest(request))
                pendingCsatRequest = request
        }

        function onReuseDetected() {
            modalDialogForReuseDetected.active = true
        }

        // Shown on the home page; elsewhere it waits until the user next opens it.
        function onDisplayAsiaAutomaticFSDialog() {
            if (ShellWindow.pagesLoader.currentPage === "HomePage")
                impl.showAsiaDialog()
            else
                ShellSession.pendingAsiaAutomaticFSDialog = true
        }

        // Removed and unavailable servers, and a service that does not answer, wait in the
        // window's list; the window shows them on the page that is open (ShellEvents).
        function onDisplayFsRemoved(app_id, app_name, app_categ, fs_name, fs_country_code) {
            impl.queueUnavailableServer(app_id, app_name, app_categ, fs_name, fs_country_code)
        }
        function onDisplayFsUnavailable(app_id, app_name, app_categ, fs_name, fs_country_code) {
            impl.queueUnavailableServer(app_id, app_name, app_categ, fs_name, fs_country_code)
        }
        function onDisplayServiceUnreachable(app_id, app_name, app_categ) {
            impl.queueUnreachableService(app_id, app_name, app_categ)
        }

        function onTrafficShaperDisabledForDrWebConfict() {
            ShellSession.showTrafficShaperDisabledDialog = true
        }
    }

    Connections {
        objectName: "blurConnections"
        target: BlurInterface

        function onDisplayBlur(initialStatusText, initialStatusProgress) {
            impl.blurWanted = true
            blurComponent.statusText = initialStatusText
            blurComponent.statusProgress = initialStatusProgress
            blurComponent.isCompleted = false
            if (host.blockingDialogActive) {
                ShellWindow.overlay = true
                return
            }
            blurComponent.active = true
        }
        function onHideBlur() {
            impl.blurWanted = false
            if (!host.blockingDialogActive)
                blurComponent.active = false
        }
        function onUpdateProgress(newStatusProgress, isFinished) {
            if (isFinished) {
                blurComponent.isCompleted = true
                if (!host.blockingDialogActive)
                    ShellWindow.overlay = false
            }
            blurComponent.statusProgress = newStatusProgress
        }
    }

    Loader {
        id: blurComponent
        objectName: "blurComponent"
        property string statusText: "Checking for Updates..."
        property string statusProgress: "(958KB/12MB)"
        property bool isCompleted: true

        anchors.fill: parent
        active: false
        z: LayersManager.coverZ
        // Named by its file, as every dialog of the host: the dialogs' documents are read only
        // when a dialog is first made. Each dialog reads the host it is given.
        Component.onCompleted: setSource("HostStatusBlur.qml", { host: host })
        onActiveChanged: {
            impl.blurKeptForDialog = !active && host.blockingDialogActive
            ShellWindow.blur = active || impl.blurKeptForDialog
        }
    }

    Loader {
        id: modalDialogForErrorInterface
        objectName: "modalDialogForErrorInterface"
        property string headerText: ""
        property string bodyText: ""
        property string subBodyText: ""
        property string buttonLeftText: ""
        property string buttonRightText: ""
        property int dialogWidth: 0
        property bool isLeftButtonFocused: false

        active: false
        z: LayersManager.popupZ
        Component.onCompleted: setSource("HostErrorDialog.qml", { host: host })
    }

    Loader {
        id: modalDialogForAsiaAutomaticFSDialog
        objectName: "modalDialogForAsiaAutomaticFSDialog"
        active: false
        z: LayersManager.popupZ
        onActiveChanged: ShellWindow.blur = active
        Component.onCompleted: setSource("HostAsiaRegionsDialog.qml", { host: host })
    }

    Loader {
        id: modalDialogForReuseDetected
        objectName: "modalDialogForReuseDetected"
        active: false
        Component.onCompleted: setSource("HostReuseDetectedDialog.qml", { host: host })
    }

    // A page that switches off a game with live connections activates this loader and then sets
    // appName, acceptCb and optionally rejectCb on its item.
    Loader {
        id: modalDisconnectionWarningDialog
        objectName: "modalDisconnectionWarningDialog"
        active: false
        Component.onCompleted: setSource("HostDisconnectionWarningDialog.qml", { host: host })
    }

    // The account's password has expired: the only way on is to reset it and sign in again.
    Loader {
        id: modalPasswordExpired
        objectName: "modalPasswordExpired"
        active: false
        z: LayersManager.popupZ
        Component.onCompleted: setSource("HostPasswordExpiredDialog.qml", { host: host })
    }

    // The notice of a game's unavailable or removed server, or of the service that does not
    // answer, made for each record shown. While it is open the window is dimmed; the route
    // changes not applied are dropped when it opens and when it closes.
    Loader {
        id: modalRegionRemovedDialog
        objectName: "modalRegionRemovedDialog"
        property int appId: 0
        property string appName: ""
        property string category: ""
        property string countryCode: ""
        property string server: ""
        property bool serviceUnreachable: false

        // The open notice closes, as its buttons close it: what it says is over.
        signal withdrawRequested()

        active: false
        z: LayersManager.popupZ
        Component.onCompleted: setSource("HostRegionRemovedDialog.qml", { host: host })
    }
}
