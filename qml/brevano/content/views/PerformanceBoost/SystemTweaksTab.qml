pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The system tweaks tab: the boost-mode row over a grid of tweak cards. A tweak is a bool property
// of FpsBoostController named by its key; Default switches every available tweak off, High
// performance every one on except the keyboard tweak, and any other combination is Custom. The
// mode is derived from the values the controller confirms, so a refused write leaves it as the
// system is; the buttons write through the controller's asynchronous path, as the cards do.
Item {
    id: root

    // Re-evaluated on every confirmed change of a tweak property.
    readonly property string activeMode: computeMode()
    property string actionType: "default"
    // The tweak catalogue, in display order. A translated binding: a language change rebuilds it.
    property var cardsModel: [
        impl.row("\uf05b", qsTr("Reduce input lag"),
                 qsTr("Reduces the steps that delay the image from appearing on screen, improving the overall sense of smoothness and control."),
                 qsTr("If you notice any negative impact, we recommend turning it off. This feature is in Beta and may behave differently depending on your setup."),
                 TrackReasons.PC_BOOST_SYSTEM_TWEAKS_INPUT_LAG_CONFIG, "enableInputLagReducer", false,
                 FpsBoostController.isInputLagReducerAvailable(), true),
        impl.row("\uf11c", qsTr("Reduce keyboard input time"),
                 qsTr("Decreases the key repeat interval through operating system settings."),
                 qsTr("If you notice any negative impact, like the game acting as if you were pressing the same key twice, we recommend turning it off."),
                 TrackReasons.PC_BOOST_SYSTEM_TWEAKS_KEYBOARD_RESPONSE_CONFIG, "quickKeys", false),
        impl.row("\uf2a8", qsTr("Turn off Windows performance counters"),
                 qsTr("Disable Windows monitoring to free up CPU resources and improve game performance."),
                 qsTr("If you like seeing detailed system performance statistics while gaming or frequently adjusting your PC's performance, you might prefer to keep monitoring enabled."),
                 TrackReasons.PC_BOOST_SYSTEM_TWEAKS_PERF_COUNTER_CONFIG, "disableWinPerfCounters", true),
        impl.row("\ue5b9", qsTr("Maximum performance for games"),
                 qsTr("Prioritizes processing for the game, minimizing the impact of other programs."),
                 qsTr("If you already have a beast of a machine that runs everything on ultra, you might not even notice a difference. But who said you want to save energy, right?"),
                 TrackReasons.PC_BOOST_SYSTEM_TWEAKS_MAX_GAME_PRIORITY_CONFIG, "maxGamesPriority", false),
        impl.row("\ue479", qsTr("Minimum priority for background processes"),
                 qsTr("Lowers the priority of background services and frees up more resources for the game."),
                 qsTr("If you often use heavy programs alongside the game (such as recording or streaming), enabling minimum priority may impact the performance of those other tasks."),
                 TrackReasons.PC_BOOST_SYSTEM_TWEAKS_GAME_PRIORITY_CONFIG, "minSystemPriority", false),
        impl.row("\uf690", qsTr("Turn off Network power-saving"),
                 qsTr("Disables Network power-saving features to improve connection stability."),
                 qsTr("If you're just browsing the web or watching streams, saving a bit of energy might be a good idea. But if your mission is to win, energy-saving mode could get in the way."),
                 TrackReasons.PC_BOOST_SYSTEM_TWEAKS_ENERGY_ETHERNET_CONFIG, "disableEnergyEffEthernet", false),
        impl.row("\uf28d", qsTr("Turn off Game Bar background recordings"),
                 qsTr("Disables automatic recordings and captures to free up resources and improve FPS."),
                 qsTr("If you enjoy automatically capturing your best plays and don't want to miss any epic clips, you might prefer to keep this feature enabled."),
                 TrackReasons.PC_BOOST_SYSTEM_TWEAKS_GAME_BAR_CONFIG, "disableGameBar", false),
        impl.row("\uf2db", qsTr("Keep all cores active"),
                 qsTr("Keeps all CPU cores active to ensure maximum performance."),
                 qsTr("If your goal is to save energy and you're playing something less demanding, you might not need all cores active all the time."),
                 TrackReasons.PC_BOOST_SYSTEM_TWEAKS_CORE_PARKING_CONFIG, "disableCoreParking", true),
        impl.row("\ue1e9", qsTr("Turn off NTFS Last Access Time stamp"),
                 qsTr("Disables recent files logging to improve disk performance."),
                 qsTr("If you use your PC for work with many files and need the access history for organization or backup, it's better to keep this enabled."),
                 TrackReasons.PC_BOOST_SYSTEM_TWEAKS_NTFS_LAST_ACCESS_CONFIG, "disableNtfsLastAccess", true),
        impl.row("\uf538", qsTr("Turn off SuperFetch"),
                 qsTr("Disable SuperFetch to free up more RAM for the game."),
                 qsTr("If you frequently switch quickly between multiple programs and games, disabling this feature may cause them to load more slowly when not in use."),
                 TrackReasons.PC_BOOST_SYSTEM_TWEAKS_SUPERFETCH_CONFIG, "disableSuperFetch", false),
        impl.row("\ue18b", qsTr("Turn off Windows file indexing"),
                 qsTr("Disable Windows file indexing, freeing up the disk for other activities."),
                 qsTr("If you frequently use quick search to find files on your PC and rely on it for work or productivity, you might prefer to keep indexing enabled."),
                 TrackReasons.PC_BOOST_SYSTEM_TWEAKS_WINDOWS_SEARCH_CONFIG, "disableWindowsSearch", false),
        impl.row("\uf376", qsTr("Ultimate performance mode"),
                 qsTr("Enable Ultimate performance power plan."),
                 qsTr("If you're using a laptop unplugged or need to reduce energy consumption, this feature may significantly increase power usage, affecting battery life."),
                 TrackReasons.PC_BOOST_SYSTEM_TWEAKS_ULTIMATE_POWER_PLAN_CONFIG, "enableUltimatePerfPlan", false)
    ]
    property int inputLagCheckCount: 0
    property bool newFeatureAvailable: false

    implicitHeight: gridLayout.implicitHeight

    QtObject {
        id: impl
        function row(icon, mainText, auxText, notRecommendedText, trackEvent, key, restartComputer, visible,
                     isNewFeature) {
            return { icon, mainText, auxText, notRecommendedText, trackEvent, key, restartComputer,
                     visible: visible === undefined ? true : visible, isNewFeature: !!isNewFeature }
        }
    }

    function tweakOn(key) { return !!FpsBoostController[key] }

    function computeMode() {
        const candidates = cardsModel.filter(row => getCheckPermission(row.key) && row.key !== "quickKeys")
        if (!tweakOn("quickKeys") && candidates.every(row => tweakOn(row.key)))
            return "highPerformance"
        if (!tweakOn("quickKeys") && candidates.every(row => !tweakOn(row.key)))
            return "default"
        return "custom"
    }

    function getCheckPermission(key) {
        switch (key) {
        case "enableInputLagReducer": return FpsBoostController.isInputLagReducerAvailable()
        case "disableEnergyEffEthernet": return FpsBoostController.energyEffEthernetSupported
        case "disableGameBar": return FpsBoostController.canDisableGameBar()
        case "disableSuperFetch": return FpsBoostController.canDisableSuperFetch()
        case "enableUltimatePerfPlan": return FpsBoostController.isPowerConfigAvailable()
        default: return true
        }
    }

    // Four empty texts mean that the switch changes without asking.
    function getConfirmationUI(key, toggleChecked) {
        if (key === "disableEnergyEffEthernet") {
            return {
                headerMessage: toggleChecked ? qsTr("Enable \"Turn off Network power-saving\"?")
                                             : qsTr("Disable \"Turn off Network power-saving\"?"),
                rightMessage: toggleChecked ? qsTr("Yes, enable") : qsTr("Yes, disable"),
                bodyMessage: qsTr("Changing this setting will restart all network connections."),
                subMessage: qsTr("This may cause instability or even disconnect you from active matches. Do you want to continue?")
            }
        }
        if (key === "disableWinPerfCounters" && AppController.overlayEnabled && !toggleChecked) {
            return {
                headerMessage: qsTr("Overlay conflict"),
                rightMessage: qsTr("Continue anyway"),
                bodyMessage: qsTr("The \"in-game overlay\" is currently active. Enabling this feature turns off the counters it reads, so it may show no CPU readings."),
                subMessage: qsTr("Do you want to continue?")
            }
        }
        return { headerMessage: "", rightMessage: "", bodyMessage: "", subMessage: "" }
    }

    function showNetworkDialog(actionType) {
        root.actionType = actionType
        const networkSavingOff = FpsBoostController.disableEnergyEffEthernet
        if (actionType !== "high" || networkSavingOff)
            execActionBasedOnType(root.actionType)
        else
            dialogNetworkConfirmation.open()
    }

    function execActionBasedOnType(actionType) {
        if (actionType === "default")
            switchDefaultPerformance()
        else if (actionType === "high")
            switchHighPerformance()
    }

    function switchDefaultPerformance() {
        let needsToRestartComputer = false
        for (const row of cardsModel) {
            if (!getCheckPermission(row.key))
                continue
            const on = tweakOn(row.key)
            if (!needsToRestartComputer)
                needsToRestartComputer = on && row.restartComputer
            if (on)
                FpsBoostController.asyncSetProperty(row.key, undefined, null)
        }
        ShellToasts.needsRestartToast = needsToRestartComputer
        ShellToasts.recomputeRestartToast()
    }

    function switchHighPerformance() {
        let needsToRestartComputer = false
        for (const row of cardsModel) {
            if (row.key === "quickKeys" || !getCheckPermission(row.key))
                continue
            const on = tweakOn(row.key)
            if (!needsToRestartComputer)
                needsToRestartComputer = !on && row.restartComputer
            if (!on)
                FpsBoostController.asyncSetProperty(row.key, true, null)
        }
        if (FpsBoostController.quickKeys)
            FpsBoostController.asyncSetProperty("quickKeys", undefined, null)
        ShellToasts.needsRestartToast = needsToRestartComputer
        ShellToasts.recomputeRestartToast()
    }

    function updateSettingsStatus() {
        FpsBoostController.checkEnergyEfficientEthernet()
    }

    Component.onCompleted: updateSettingsStatus()

    ModalComponent {
        id: dialogNetworkConfirmation
        objectName: "dialogNetworkConfirmation"
        width: 500
        headerText: qsTr("Attention — Before you enable High Performance")
        bodyText: qsTr("This mode applies multiple system tweaks. It will restart your network and require a PC restart to finish applying all changes.")
        subBodyText: qsTr("Do you want to continue?")
        buttonLeftText: qsTr("Cancel")
        buttonRightText: qsTr("Yes, enable High Performance")
        isLeftButtonFocused: false
        focus: true
        closePolicy: Popup.NoAutoClose
        shouldCloseOnEscape: false
        onOpenedChanged: ShellWindow.overlay = opened
        onLeftButtonClicked: close()
        onRightButtonClicked: {
            root.execActionBasedOnType(root.actionType)
            close()
        }
    }

    ColumnLayout {
        id: mainColumn
        anchors.fill: parent

        GridLayout {
            id: gridLayout
            Layout.preferredWidth: mainColumn.width
            columns: ShellWindow.resizeAspectRatio < 1 ? 2 : 3
            columnSpacing: 24
            rowSpacing: 24

            Rectangle {
                id: boostButtonsRect
                Layout.columnSpan: gridLayout.columns
                Layout.fillWidth: true
                Layout.preferredHeight: 92
                color: Theme.surfacePanel
                radius: 8

                PerformanceBoostButtonsRow {
                    id: buttonsRow
                    objectName: "buttonsRow"
                    anchors.fill: parent
                    activeMode: root.activeMode
                    onDefaultRequested: root.showNetworkDialog("default")
                    onHighPerformanceRequested: root.showNetworkDialog("high")
                }
            }

            Repeater {
                id: gridView
                model: root.cardsModel
                delegate: SystemTweakCard {
                    tab: root
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
            }
        }
    }
}
