import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Brevano.LayeringSystem
import brevano

// The General Settings page: the program's preferences in titled cards. Every value lives in a
// native controller (`GeneralSettingsController`, `AppController`); the page binds to it and hands
// each change back. An opener may ask the page to scroll to its bottom once it is built
// (`scrollToPacketsRedirection`). Leaving the page clears the "New" badge of its title for good.
// Its dialogs are made when shown; what their buttons do is the page's.
Brevano_Page {
    id: generalSettingsScreen
    objectName: "generalSettingsScreen"

    property var controller: GeneralSettingsController
    property bool isResetNetworkLoading: false
    property bool openNdisInstallModal: false
    property bool scrollToPacketsRedirection: false
    // How long the restored defaults may take to be stored before the reset counts as failed.
    property int restoreConfirmMs: 3000

    title: qsTr("General Settings")
    headerImage: "GeneralSettings.png"
    scrollEnabled: true
    newFeature: controller ? controller.newFeatureAvailable : false

    headerButtons: Button {
        id: resetToDefautsButton
        objectName: "resetToDefautsButton"
        height: 44
        width: implicitContentWidth + 28
        anchors.right: parent ? parent.right : undefined
        background: Rectangle {
            objectName: "resetToDefautsButtonBackground"
            radius: 4
            border.width: 1
            border.color: Theme.border
            color: resetToDefautsButtonHoverHandler.hovered ? Theme.surfaceCard : "transparent"
        }
        contentItem: Text {
            text: qsTr("Reset to default")
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBodyLarge
            font.weight: 600
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        HoverHandler {
            id: resetToDefautsButtonHoverHandler
            cursorShape: Qt.PointingHandCursor
        }
        onClicked: modalRestoreDefaultSettings.active = true
    }

    // The defaults of every setting the page shows but the language, the window size and the
    // shortcut key. The choices are restored through their boxes, so a real change is stored and
    // reported as the user's choice would be.
    function restoreDefaults() {
        const c = GeneralSettingsController
        c.startAutomatically = true
        c.minimizeBrevano = true
        c.realTimeOptimization = false
        c.smartOptimization = true
        c.allowDualRoutes = true
        // As picks, so the boxes keep following the controller.
        optimizationOptionsCard.accuracyComboBox.idActivated("high")
        optimizationOptionsCard.protocolComboBox.idActivated("auto")
        optimizationOptionsCard.ipVersionComboBox.idActivated("auto")
        c.displayNotification = false
        c.serverUnavailableAlerts = true
        SysMonController.enabled = false
        c.hotkeyToStop = false
        advancedOptionsCard.packetsComboBox.idActivated("auto")
        TrackManager.track(TrackReasons.SETTINGS_DEFAULTS_RESET)
        // Reported once the stored values are the defaults, which a slow store takes a moment for.
        if (defaultsRestored())
            showDefaultsRestored()
        else
            restoreCheckTimer.restart()
    }
    function defaultsRestored() {
        const c = GeneralSettingsController
        return c.startAutomatically === true && c.minimizeBrevano === true && c.realTimeOptimization === false
            && c.smartOptimization === true && c.allowDualRoutes === true && c.displayNotification === false
            && c.serverUnavailableAlerts === true && c.hotkeyToStop === false && c.accuracyInRoute === "high"
            && c.upperProtocolForRoutes === "auto" && c.lowerProtocolForRoutes === "auto"
            && c.packetRedirectionMethod === "auto" && SysMonController.enabled === false
    }
    function showDefaultsRestored() {
        restoreCheckTimer.stop()
        Snackbar.show("settings-reset", Snackbar.success, qsTr("Settings reset!"),
                      qsTr("All settings have been reset to default."))
    }
    Timer {
        id: restoreCheckTimer
        objectName: "restoreCheckTimer"
        interval: generalSettingsScreen.restoreConfirmMs
        repeat: false
        onTriggered: {
            if (generalSettingsScreen.defaultsRestored()) {
                generalSettingsScreen.showDefaultsRestored()
                return
            }
            Snackbar.show("settings-reset-error", Snackbar.warning, qsTr("Something went wrong!"),
                          qsTr("Some settings could not be reset. Try again or contact support."))
        }
    }


    // The legacy driver waits for a restart: offered at each opening until it happened.
    function showRestartToast() {
        ShellToasts.showToast(qsTr("Restart required"), "info", 0, false, qsTr("Restart"),
                       qsTr("After restarting, the NDIS driver will be activated."), "\uf06a",
                       () => FpsBoostController.restartComputer(), false)
    }
    function showNdisError() {
        Snackbar.show("ndis-error", Snackbar.warning, qsTr("Something went wrong!"),
                      qsTr("Unable to install the NDIS driver. Please try again or contact support."))
    }

    // The scroll starts a turn after creation, so the layout has its final height when the timer
    // fires.
    Component.onCompleted: {
        if (controller && controller.ndisRequiresReboot)
            showRestartToast()
        if (scrollToPacketsRedirection)
            Qt.callLater(() => scrollTimer.start())
        if (openNdisInstallModal)
            modalNdisInstall.active = true
    }
    Component.onDestruction: {
        if (controller)
            controller.newFeatureAvailable = false
    }

    NumberAnimation {
        id: scrollAnimation
        target: generalSettingsScreen.flickable
        property: "contentY"
        duration: 600
        easing.type: Easing.InOutQuad
    }
    Timer {
        id: scrollTimer
        objectName: "scrollTimer"
        interval: 500
        repeat: false
        onTriggered: {
            const flick = generalSettingsScreen.flickable
            scrollAnimation.to = Math.max(0, flick.contentHeight - flick.height)
            scrollAnimation.start()
        }
    }
    BlurComponent {
        id: reloadProxy
        statusText: qsTr("Restarting Proxy")
    }

    // Installs the legacy packet driver; the result arrives through the controller.
    Loader {
        id: modalNdisInstall
        objectName: "modalNdisInstall"
        readonly property ModalComponent dialog: item as ModalComponent
        active: false
        visible: active
        sourceComponent: ModalComponent {
            objectName: "ndisInstallDialog"
            readonly property bool installing: !!GeneralSettingsController && GeneralSettingsController.ndisInstallInProgress
            width: 500
            focus: true
            shouldCloseOnEscape: false
            closePolicy: Popup.NoAutoClose
            headerText: qsTr("The NDIS is currently not installed")
            bodyText: qsTr("The NDIS is a legacy driver and doesn’t support some features.\nWe recommend the use of WFP, our modern driver.\nOnly install the NDIS if you’re having issues with WFP.")
            subBodyText: qsTr("Do you want to continue with the NDIS installation?")
            buttonLeftText: qsTr("Cancel")
            buttonRightText: installing ? qsTr("Installing NDIS") : qsTr("Install NDIS")
            isRightButtonLoading: installing

            Component.onCompleted: open()
            onOpenedChanged: ShellWindow.overlay = opened
            onLeftButtonClicked: close()
        }
    }
    Connections {
        target: modalNdisInstall.dialog
        function onClosed() {
            modalNdisInstall.active = false
        }
        function onRightButtonClicked() {
            // An installer that did not start ends the dialog: no result will come for it.
            if (!GeneralSettingsController.installNdisDriver()) {
                modalNdisInstall.dialog.close()
                generalSettingsScreen.showNdisError()
                return
            }
            TrackManager.track(TrackReasons.SETTINGS_NDIS_INSTALL)
        }
    }
    // Reported while the page lives, also after the dialog was cancelled during a run.
    Connections {
        target: GeneralSettingsController
        function onNdisInstallFinished(success) {
            // A dialog removed this way runs no handler of its own: the window's dimming goes here.
            modalNdisInstall.active = false
            ShellWindow.overlay = false
            if (!success) {
                generalSettingsScreen.showNdisError()
                return
            }
            TrackManager.track(TrackReasons.SETTINGS_NDIS_ROUTES_CONFIG)
            Snackbar.show("ndis-installed", Snackbar.success, qsTr("Installation successful!"),
                          qsTr("You need to restart your PC to use the NDIS driver."))
            generalSettingsScreen.showRestartToast()
        }
    }

    Loader {
        id: modalRestoreDefaultSettings
        objectName: "modalRestoreDefaultSettings"
        readonly property ModalComponent dialog: item as ModalComponent
        active: false
        visible: active
        sourceComponent: ModalComponent {
            id: dialogSettings
            objectName: "restoreDefaultsDialog"
            width: 500
            headerText: qsTr("Reset all settings to default")
            bodyText: qsTr("Are you sure you want to reset all settings to default?")
            buttonLeftText: qsTr("Cancel")
            buttonRightText: qsTr("Yes, reset")

            Component.onCompleted: open()
            onOpenedChanged: ShellWindow.overlay = opened
            onLeftButtonClicked: close()
        }
    }
    Connections {
        target: modalRestoreDefaultSettings.dialog
        function onRightButtonClicked() {
            generalSettingsScreen.restoreDefaults()
            modalRestoreDefaultSettings.dialog.close()
        }
        function onClosed() {
            modalRestoreDefaultSettings.active = false
        }
    }

    function showResetInProgress() {
        Snackbar.show("network-reset-in-progress", Snackbar.info, qsTr("Reset in progress..."),
                      qsTr("We'll notify you once your reset Windows network settings is completed."))
    }
    // The end of a network reset, whichever way: the dialog and the dimming go.
    function endNetworkReset() {
        isResetNetworkLoading = false
        resetNetworkTimer.stop()
        modalResetNetworkSettings.active = false
        ShellWindow.overlay = false
    }

    // Confirms the Windows network reset and shows its progress until the result or, for a long
    // run, until the timer hands over to a notice.
    Loader {
        id: modalResetNetworkSettings
        objectName: "modalResetNetworkSettings"
        readonly property ModalComponent dialog: item as ModalComponent
        active: false
        visible: active
        sourceComponent: ModalComponent {
            objectName: "resetNetworkDialog"
            width: 500
            focus: true
            isLeftButtonFocused: false
            shouldCloseOnEscape: false
            closePolicy: Popup.NoAutoClose
            headerText: qsTr("Reset Windows network settings")
            // It also puts back settings of this page: the user is told which before agreeing.
            bodyText: qsTr("Your internet connection will be temporarily restarted to apply these changes. The route accuracy, the route protocols and the redirection method also go back to their defaults.")
            subBodyText: qsTr("Do you want to continue?")
            buttonLeftText: qsTr("Cancel")
            buttonRightText: qsTr("Yes, reset")

            Component.onCompleted: open()
            onOpenedChanged: ShellWindow.overlay = opened
            onLeftButtonClicked: close()
        }
    }
    Binding {
        target: modalResetNetworkSettings.dialog
        property: "isRightButtonLoading"
        value: generalSettingsScreen.isResetNetworkLoading
    }
    Connections {
        target: modalResetNetworkSettings.dialog
        function onClosed() {
            modalResetNetworkSettings.active = false
            generalSettingsScreen.isResetNetworkLoading = false
            resetNetworkTimer.stop()
        }
        function onRightButtonClicked() {
            generalSettingsScreen.showResetInProgress()
            // Undefined runs each property's reset to its default.
            GeneralSettingsController.accuracyInRoute = undefined
            GeneralSettingsController.upperProtocolForRoutes = undefined
            GeneralSettingsController.lowerProtocolForRoutes = undefined
            GeneralSettingsController.packetRedirectionMethod = undefined
            generalSettingsScreen.isResetNetworkLoading = true
            GeneralSettingsController.resetNetwork()
            resetNetworkTimer.start()
            TrackManager.track(TrackReasons.SETTINGS_NETWORK_RESET)
        }
    }
    Timer {
        id: resetNetworkTimer
        objectName: "resetNetworkTimer"
        interval: 3000
        repeat: false
        onTriggered: {
            if (!generalSettingsScreen.isResetNetworkLoading)
                return
            modalResetNetworkSettings.active = false
            ShellWindow.overlay = false
            generalSettingsScreen.showResetInProgress()
        }
    }
    // Reported while the page lives, also after the dialog was cancelled during a run.
    Connections {
        target: GeneralSettingsController
        function onNetworkResetProgress() {
            if (!generalSettingsScreen.isResetNetworkLoading)
                generalSettingsScreen.isResetNetworkLoading = true
        }
        function onNetworkResetSuccess() {
            generalSettingsScreen.endNetworkReset()
            ShellToasts.showToast(qsTr("Restart your PC to apply the changes"), "info", 0, false, qsTr("Restart"),
                           qsTr("After restarting, the reset of your Windows network settings will be fully applied."),
                           "\uf06a", () => FpsBoostController.restartComputer())
        }
        function onNetworkResetError(error) {
            generalSettingsScreen.endNetworkReset()
            Snackbar.show("network-reset-error", Snackbar.warning, qsTr("Something went wrong!"),
                          qsTr("Unable to reset Windows network settings. Please try again or contact support."))
        }
    }

    // Confirms switching the restart shortcut on; each showing is a fresh dialog.
    Loader {
        id: modalApplyHotkey
        objectName: "modalApplyHotkey"
        readonly property ModalComponent dialog: item as ModalComponent
        active: false
        visible: active
        sourceComponent: ModalComponent {
            objectName: "applyHotkeyDialog"
            width: 500
            headerText: qsTr("Apply shortcut to restart all connections")
            bodyText: qsTr("Are you sure you want to create a shortcut to quickly restart all Brevano connections?")
            buttonLeftText: qsTr("Cancel")
            buttonRightText: qsTr("Yes, apply")
            isLeftButtonFocused: true
            focus: true
            shouldCloseOnEscape: false
            closePolicy: Popup.NoAutoClose

            Component.onCompleted: open()
            onOpenedChanged: ShellWindow.overlay = opened
        }
    }
    Connections {
        target: modalApplyHotkey.dialog
        // Nothing is written before "Yes, apply": the switch and a captured key only ask.
        function onLeftButtonClicked() {
            advancedOptionsCard.pendingHotkey = 0
            modalApplyHotkey.dialog.close()
        }
        // The outcome comes once the system took the combination or refused it.
        function onRightButtonClicked() {
            const combination = advancedOptionsCard.pendingHotkey
            advancedOptionsCard.pendingHotkey = 0
            GeneralSettingsController.applyRestartShortcut(combination)
            modalApplyHotkey.dialog.close()
        }
        function onClosed() {
            modalApplyHotkey.active = false
        }
    }
    Connections {
        target: GeneralSettingsController
        // A refusal says who refused (the store: the system was never asked) and what is in force,
        // and when the store would not take the earlier shortcut back.
        function onRestartShortcutApplied(registered, stored, putBack) {
            if (!registered) {
                const refusal = !stored ? qsTr("The shortcut could not be saved, so nothing changed. Please try again.")
                    : !putBack ? qsTr("The system refused this combination, and the earlier shortcut could not be saved back: Brevano tries this one again at the next start.")
                    : GeneralSettingsController.hotkeyToStop ? qsTr("The system refused this combination; the previous shortcut stays.")
                    : qsTr("The system refused this combination; the shortcut stays off.")
                Snackbar.show("shortcut-not-applied", Snackbar.warning, qsTr("Shortcut not applied"), refusal)
                return
            }
            TrackManager.track(TrackReasons.SETTINGS_RESTART_SHORTCUT_CONFIG, { is_enabled: "true" })
            Snackbar.show("shortcut-applied", Snackbar.success, qsTr("Shortcut applied!"),
                          qsTr("A shortcut has been created to restart all Brevano connections."))
        }
    }

    content: ColumnLayout {
        id: contentColumn
        width: parent ? parent.width : 0
        spacing: 0

        PreferencesCard {
            Layout.topMargin: 24
            Layout.preferredHeight: 96
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: 24
            Layout.topMargin: 24
            Layout.fillWidth: true

            ColumnLayout {
                spacing: 24
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop

                SettingsCard {
                    objectName: "applicationBehaviorCard"
                    title: qsTr("Application behavior")

                    Brevano_ConfigLine {
                        objectName: "startAutomaticallyRow"
                        key: "startAutomatically"
                        title: qsTr("Launch on Windows startup")
                        auxText: qsTr("Brevano starts automatically when you boot up\nyour PC.")
                        isToggle: true
                        checkPermission: true
                        Layout.preferredHeight: 44
                        Layout.fillWidth: true
                    }
                    MenuSeparatorCustom { Layout.fillWidth: true }
                    Brevano_ConfigLine {
                        objectName: "minimizeBrevanoRow"
                        key: "minimizeBrevano"
                        title: qsTr("Minimize to tray on close")
                        auxText: qsTr("Closing the window keeps Brevano running\nin the background.")
                        isToggle: true
                        checkPermission: true
                        isLastItem: true
                        Layout.preferredHeight: 44
                        Layout.fillWidth: true
                    }
                }

                OptimizationOptionsCard { id: optimizationOptionsCard }
            }

            ColumnLayout {
                spacing: 24
                Layout.fillWidth: true
                Layout.fillHeight: true

                SettingsCard {
                    objectName: "notificationsCard"
                    title: qsTr("Notifications")
                    wrapTitle: true

                    Brevano_ConfigLine {
                        objectName: "displayNotificationRow"
                        key: "displayNotification"
                        title: qsTr("Receive an alert when a connection starts")
                        auxText: qsTr("Get notified when an Brevano connection starts.")
                        isToggle: true
                        checkPermission: true
                        Layout.preferredHeight: 44
                        Layout.fillWidth: true
                    }
                    MenuSeparatorCustom { Layout.fillWidth: true }
                    Brevano_ConfigLine {
                        objectName: "serverUnavailableAlertsRow"
                        key: "serverUnavailableAlerts"
                        title: qsTr("Receive server unavailable alerts")
                        auxText: qsTr("Get notified if your server goes down.")
                        isToggle: true
                        checkPermission: true
                        recommended: true
                        isLastItem: true
                        Layout.preferredHeight: 44
                        Layout.fillWidth: true
                    }
                }

                AdvancedOptionsCard {
                    id: advancedOptionsCard
                    onApplyHotkeyRequested: modalApplyHotkey.active = true
                    onNdisInstallRequested: modalNdisInstall.active = true
                    onResetNetworkRequested: modalResetNetworkSettings.active = true
                    onProxyReloadRequested: {
                        reloadProxy.open()
                        reloadProxy.close()
                    }
                }

                Item { Layout.fillHeight: true }
            }
        }

        Item {
            Layout.preferredHeight: 32
            Layout.fillWidth: true
        }
    }
}
