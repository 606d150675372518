import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import "../../Scripts.js" as Scripts
import Brevano.LayeringSystem

// The page on which the user sets up and starts the optimisation of one game. The page loader
// makes a fresh page for every visit with {appId, gameName, gameIcon, category} (and
// communityServerId from the community-servers screen) and then points GamePageController at
// appId; every value shown comes from that controller. The page keeps only the few flags below.
// Its regions: GamePageHeaderLine (overlay, session timer, disable), GamePageRouteSelection and
// GamePageOptimizationRow (the second header line), GamePageDiagramArea (diagram or empty
// states) and GamePageHeaderButtons (reset and apply). The dialogs are made by loaders, whose
// handlers and bindings here are what the dialogs do on the page.
Brevano_Page {
    id: gamePageItem
    objectName: "gamePageItem"

    property int appId: -1
    property string gameName: ""
    property string gameIcon: ""
    property string category: ""
    property int communityServerId: 0
    // The session time shown while the guided tour runs, in seconds.
    property int fakeSessionTime: 4320
    // Set when the user confirms re-optimising; the next network-map completion clears it.
    property bool isOptimizeRoutesNetworkMap: false
    // Set by the reset: the reload it causes must not select the community server again.
    property bool preventCsPreselection: false

    property bool isConnected: ShellTutorial.isTutorialRunning || GamePageController.appEnabled
    // Assigned false by a disable or a reset: from then on it stays hidden on this page.
    property bool showDisableButton: isConnected && !ShellSession.resetRouteSettings
    // The disable button also while a change waits to be applied: the game runs on its routes
    // meanwhile (its timer counts), and the button was the way to stop them.
    readonly property bool disableButtonShown: ShellTutorial.isTutorialRunning || showDisableButton
                                               || (isConnected && ShellSession.resetRouteSettings)
    property bool movingGradientAnimation: ShellSession.resetRouteSettings || !showDisableButton
    // The one state of the game's routes that every part of the page shows, and what the
    // whole-client tests read. A game that is on is "boosted" while its choice has a route (it is
    // carried once it connects), else "direct": no route carries it now, so it goes on over its
    // direct connection and back through a route as soon as one carries it; "serviceGone" once
    // the user was told that the service cannot be reached (the service silent, or no bridge of it
    // answered the measurement), which another server cannot mend. Which of a server and the
    // service failed only the service's notice tells, so before it the page blames neither. A
    // game that is off is "off", or "serverUnavailable" while its choice has no route, or
    // "serviceGone" while the service is silent: nothing can be applied or measured then.
    readonly property string routeState: {
        if (GamePageController.appEnabled) {
            if (!Scripts.holdsId(AppController.directApps, appId) && !GamePageController.serverUnavailable)
                return "boosted"
            return serviceToldGone ? "serviceGone" : "direct"
        }
        if (!AppController.serviceAnswering)
            return "serviceGone"
        return GamePageController.serverUnavailable ? "serverUnavailable" : "off"
    }
    // No route carries the game or its choice: no diagram of routes, nothing to apply or measure.
    readonly property bool routesGone: routeState === "direct" || routeState === "serviceGone"
                                       || routeState === "serverUnavailable"
    // The game is on and goes over its direct connection.
    readonly property bool goesDirectly: GamePageController.appEnabled && routesGone
    // What the page says of the service: it cannot be reached (silent, or no bridge of it answered
    // the measurement that told this game so).
    readonly property bool serviceToldGone: !AppController.serviceAnswering
                                            || Scripts.holdsId(AppController.serviceGoneApps, appId)
    // A game without a route is given one only by another choice, and none while the service is
    // gone.
    readonly property bool enableApplyButton: ShellTutorial.isTutorialRunning
                                              || (GamePageController.enableApplyRoutes && routeState !== "serviceGone"
                                                  && (!routesGone || ShellSession.resetRouteSettings))
    readonly property string routeText: !ShellTutorial.isTutorialRunning && GamePageController.routeText !== ""
                                        ? GamePageController.routeText : qsTr("Choose a region or server")
    readonly property var diagramVisible: GamePageController.diagramVisible

    // The route diagram and the advanced settings popup are documents of their own next to this
    // one; tests hand in stand-ins.
    property url diagramSource: Qt.resolvedUrl("DiagramPage.qml")
    property url advancedSettingsSource: Qt.resolvedUrl("AdvancedConfigurationPopUp.qml")

    // Reports a user action to the guided tour; emitted only while it runs.
    signal ftueEvent(var event)

    isSubpage: true
    headerImage: "Connections.png"
    title: gameName
    subpageGameIcon: gameIcon
    scrollEnabled: containerRoot.height + 40 > (parent ? parent.height : 0)
    headerButtons: headerRowLayout

    onBackButtonClicked: {
        if (ShellSession.resetRouteSettings) {
            dialogConfirmation.open()
            return
        }
        ShellWindow.pagesLoader.goBack()
    }

    // The session time as the tour shows it: minutes and seconds of two digits each, counted
    // from the seconds themselves so that no time zone shifts them.
    function formatSessionSeconds(seconds) {
        const total = Math.max(0, Math.floor(seconds))
        const minutes = Math.floor(total / 60) % 60
        const rest = total % 60
        return (minutes < 10 ? "0" : "") + minutes + ":" + (rest < 10 ? "0" : "") + rest
    }

    // The overlay activation dialog, for the overlay switch.
    function openOverlayActivation() {
        modalOverlayConfirm.active = true
    }

    Component.onCompleted: GamePageController.recheckIPv6Availability()

    content: ColumnLayout {
        id: containerRoot
        objectName: "containerRoot"
        width: parent ? parent.width : 0
        spacing: 0

        // The header card: the first line, then the route choice and the optimisation controls.
        Rectangle {
            objectName: "headerCard"
            radius: 4
            color: Theme.surfacePanel
            Layout.preferredWidth: parent.width
            Layout.preferredHeight: 160
            Layout.topMargin: 5
            Layout.bottomMargin: 24
            Layout.alignment: Qt.AlignTop

            ColumnLayout {
                id: columnHeader
                objectName: "columnHeader"
                anchors.fill: parent
                anchors.margins: 24
                spacing: 0

                GamePageHeaderLine {
                    id: firstLineHeader
                    page: gamePageItem
                    Layout.preferredHeight: 44
                    Layout.fillWidth: true
                }

                RowLayout {
                    id: secondLineHeader
                    objectName: "secondLineHeader"
                    spacing: 16
                    Layout.preferredHeight: 44
                    Layout.fillWidth: true

                    GamePageRouteSelection {
                        page: gamePageItem
                        optimizationRow: optimizationRow
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    GamePageOptimizationRow {
                        id: optimizationRow
                        page: gamePageItem
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                    }
                }
            }
        }

        GamePageDiagramArea {
            page: gamePageItem
            Layout.preferredWidth: parent.width
            Layout.bottomMargin: 40
        }
    }

    GamePageHeaderButtons {
        id: headerRowLayout
        page: gamePageItem
        onResetClicked: modalConfirmation.open()
        onProxyDisabledRequested: modalProxyDisabled.active = true
    }

    // Turning the overlay on while hardware monitoring is off: what must change, and a way to
    // change it.
    Loader {
        id: modalOverlayConfirm
        objectName: "modalOverlayConfirm"
        active: false
        visible: active
        sourceComponent: ModalComponent {
            objectName: "overlayActivationDialog"
            dialogWidth: 581
            closePolicy: Popup.NoAutoClose
            focus: true
            isLeftButtonFocused: false
            headerText: qsTr("Activate in-game overlay")
            bodyText: qsTr("To enable this feature, we will need to change some settings for you.")
            subBodyText: qsTr("This can include:<br> • Turning on \"Hardware data monitoring\" in <i>General Settings</i>; and/or<br> • Turn off the \"Turn off Windows Performance Counters\" setting in <i>System Tweaks</i>.<br><br> Otherwise the overlay won't work.")
            buttonLeftText: qsTr("Cancel")
            Component.onCompleted: {
                dialogSubBodyText.textFormat = Text.RichText
                open()
            }
            onOpenedChanged: ShellWindow.overlay = opened
        }
    }
    Binding {
        target: modalOverlayConfirm.item
        property: "buttonRightText"
        value: impl.fpsBoost() !== null && impl.fpsBoost().disableWinPerfCounters
            ? qsTr("Restart PC to apply changes") : qsTr("Apply changes")
    }
    Connections {
        target: modalOverlayConfirm.item as ModalComponent
        function onLeftButtonClicked() {
            modalOverlayConfirm.active = false
            ShellWindow.overlay = false
        }
        function onRightButtonClicked() {
            impl.activateOverlay()
        }
    }

    // Applying routes while the proxy is off.
    Loader {
        id: modalProxyDisabled
        objectName: "modalProxyDisabled"
        active: false
        visible: active
        sourceComponent: ModalProxyDisabled {
            openFtueCompletionModalAfterSuccess: ShellTutorial.pendingFtueCompletionModalAfterApplySuccess
            Component.onCompleted: open()
            onOpenedChanged: ShellWindow.overlay = opened
        }
    }
    Connections {
        target: modalProxyDisabled.item as ModalProxyDisabled
        function onClosed() {
            modalProxyDisabled.active = false
        }
    }

    ModalComponent {
        id: modalConfirmation
        objectName: "modalConfirmation"
        width: 500
        headerText: qsTr("Reset app settings")
        bodyText: qsTr("This will reset the route settings for this application, clearing any applied routes and advanced configurations.")
        subBodyText: qsTr("Do you want to continue? ")
        buttonLeftText: qsTr("Cancel")
        buttonRightText: qsTr("Yes, reset")
        onOpenedChanged: ShellWindow.overlay = opened
        onLeftButtonClicked: close()
        onRightButtonClicked: impl.resetSettings()
    }

    // Leaving with route changes not applied; made afresh for each question.
    Loader {
        id: dialogConfirmation
        objectName: "gamePageDialogConfirmation"
        active: false
        function open() {
            active = true
        }
        sourceComponent: ModalComponentSetRoutesConfirmation {
            Component.onCompleted: {
                if (!opened)
                    open()
            }
            onLeftButtonClicked: close()
            onRightButtonSetRoutesClicked: {
                GamePageController.continentSet = false
                ShellSession.resetRouteSettings = false
                close()
                ShellWindow.pagesLoader.goBack()
            }
        }
    }
    Connections {
        target: dialogConfirmation.item as ModalComponentSetRoutesConfirmation
        function onClosed() {
            dialogConfirmation.active = false
        }
    }

    // A switch or count of the page the store refused: it already reads back what the game kept.
    Connections {
        target: GamePageController
        function onSettingNotStored() {
            Snackbar.show("gamepage-setting-not-stored", Snackbar.warning, qsTr("Setting not saved"),
                          qsTr("The change could not be saved, so the game keeps its earlier setting. Please try again."))
        }
    }
    Connections {
        target: NetworkMapController
        function onNetworkMapCompleted(success) {
            // The re-optimization's own end, either way: one that measured nothing says so.
            if (gamePageItem.isOptimizeRoutesNetworkMap && success)
                Snackbar.show("routes-optimized", Snackbar.success, qsTr("Successfully optimized routes."), "")
            else if (gamePageItem.isOptimizeRoutesNetworkMap)
                notOptimizedEntry.open()
            gamePageItem.isOptimizeRoutesNetworkMap = false
        }
    }
    // The re-optimization's refusal stays until the user closes it: the measurement that heard no
    // bridge also finds the game's server gone, and the notice saying so dims the window at once,
    // which takes a passing snackbar with it.
    BVSnackbarEntry {
        id: notOptimizedEntry
        objectName: "notOptimizedEntry"
        name: "routes-not-optimized"
        type: BVSnackbarEntry.Type.Warning
        progressBarVisible: false
        title: qsTr("Routes could not be optimized.")
        supportText: qsTr("No server of the service answered the measurement. Check your connection and try again later.")
    }

    Connections {
        id: preSelectCommunityServer
        objectName: "preSelectCommunityServer"
        target: GamePageController
        enabled: true
        function onFsInfoLoaded() {
            if (gamePageItem.communityServerId > 0 && !gamePageItem.preventCsPreselection) {
                if (GamePageController.communityServerId !== gamePageItem.communityServerId) { /* Qt 6.4 qmllint has no type uint */ // qmllint disable type
                    GamePageController.communityServerId = gamePageItem.communityServerId
                    ShellSession.resetRouteSettings = true
                }
                preSelectCommunityServer.enabled = false
            }
            gamePageItem.preventCsPreselection = false
        }
    }

    QtObject {
        id: impl

        // The performance-tweak and system-monitor controllers exist only where the program
        // has them.
        function fpsBoost() {
            return typeof FpsBoostController !== "undefined" ? FpsBoostController : null
        }
        function sysMon() {
            return typeof SysMonController !== "undefined" ? SysMonController : null
        }

        function activateOverlay() {
            const monitor = sysMon()
            const tweaks = fpsBoost()
            // Both are stored before the system is asked for anything: a machine restarted for an
            // overlay the store did not keep would come back with the overlay off. A refused
            // overlay the controller reports itself; a refused monitor, which the overlay needs,
            // is said here.
            if (monitor)
                monitor.enabled = true
            const monitorKept = monitor === null || monitor.enabled
            if (monitorKept)
                GamePageController.overlayEnabled = true
            else
                Snackbar.show("overlay-not-enabled", Snackbar.warning, qsTr("Overlay not turned on"),
                              qsTr("Hardware data monitoring could not be saved, so the overlay stays off. Please try again."))
            let restarting = false
            if (GamePageController.overlayEnabled && monitorKept && tweaks && tweaks.disableWinPerfCounters) {
                // Restart only once the counters are really back on: the controller confirms a
                // switch with its change signal, at once; a refused one it reports itself, and its
                // cached value (which already says on) leaves the machine running.
                let switched = false
                const confirm = value => { switched = switched || !value }
                tweaks.disableWinPerfCountersChanged.connect(confirm)
                tweaks.disableWinPerfCounters = false
                tweaks.disableWinPerfCountersChanged.disconnect(confirm)
                if (switched) {
                    tweaks.restartComputer()
                    restarting = true
                } else {
                    console.warn("[GamePage] Performance counters still off; not restarting")
                }
            }
            // The switch and the message follow what the overlay can really do now.
            const shown = monitorKept && GamePageController.overlayEnabled && monitor !== null && monitor.available
            const countersOff = tweaks !== null && tweaks.disableWinPerfCounters
            if (!restarting && !countersOff && shown)
                Snackbar.show("overlay-enabled", Snackbar.success, qsTr("Overlay enabled!"),
                              qsTr("Open the game and view the data."))
            firstLineHeader.overlaySwitch.checked = shown
            modalOverlayConfirm.active = false
            ShellWindow.overlay = false
        }

        function resetSettings() {
            modalConfirmation.close()
            // Refused by the store, the game keeps every setting it had, its routes too.
            if (!GamePageController.resetSettings()) {
                Snackbar.show("gamepage-settings-not-reset", Snackbar.warning, qsTr("Settings not reset"),
                              qsTr("The settings could not be saved, so they stay as they were. Please try again."))
                return
            }
            gamePageItem.preventCsPreselection = true
            GamePageController.continentSet = false
            ShellSession.resetRouteSettings = false
            GamePageController.toggleApp(false)
            optimizationRow.resetAdvancedSettings()
            // The reset clears the applied routes too: routes that would not stop are said.
            if (GamePageController.appEnabled) {
                Snackbar.show("gamepage-settings-reset-routes-kept", Snackbar.warning, qsTr("Routes not disabled"),
                              qsTr("The settings were reset, but the routes could not be disabled. Please try again."))
            } else {
                gamePageItem.showDisableButton = false
                Snackbar.show("gamepage-settings-reset", Snackbar.success, qsTr("Settings reset sucessfully."), "")
            }
            TrackManager.trackApp(TrackReasons.OPTIMIZATION_RESET_CONFIG_CLICKED, gamePageItem.appId,
                                  { screen_name: Scripts.getCurrentPage() })
            GamePageController.overlayEnabled = false
            firstLineHeader.overlaySwitch.checked = false
        }
    }
}
