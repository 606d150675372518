import QtQuick
import QtQuick.Layouts
import Brevano.LayeringSystem
import TrafficShaperModel
import brevano

// The traffic-shaper page: while shaping is off (or cannot run here) or no limits were ever set,
// the switch-on panel; otherwise the working content: the bandwidth and connection-health cards
// over the card of processes with their priorities. The header carries the switch-off, smart mode
// and the reset of every priority (after a confirmation). The page runs the process list's monitor
// for as long as it exists and puts the list back to running programs, sorted by priority, each
// time it opens. Made anew at each navigation. Its parts read the page's state object.
Brevano_Page {
    id: root
    objectName: "trafficShaperPage"

    // Whether limits were ever set: taken once when the page opens (the binding below only
    // serves until then), later set only by what the user does here.
    property bool hasSpeedtestHistory: TrafficShaperController.limitsSetTimestamp > 0 /* Qt 6.4 qmllint has no type qulonglong */ // qmllint disable type
    // The bandwidth drawer's file, loaded when the drawer opens (tests hand in a stand-in).
    property url bandwidthDrawerSource: Qt.resolvedUrl("BandwidthDrawer.qml")

    title: qsTr("Traffic shaper")
    headerImage: "TrafficShaper.png"
    newFeature: TrafficShaperController.newFeatureAvailable
    scrollEnabled: contentLayout.height + 100 > height

    TrafficShaperPageState {
        id: impl
        objectName: "impl"
        hasSpeedtestHistory: root.hasSpeedtestHistory
        onBandwidthMeasurementRequested: bandwidthDrawer.active = true
    }

    headerButtons: RowLayout {
        objectName: "trafficShaperHeaderButtons"
        height: 44
        spacing: 0
        anchors.left: parent ? parent.left : undefined
        anchors.right: parent ? parent.right : undefined

        BVHelpTooltip {
            objectName: "trafficShaperHelp"
            Layout.leftMargin: 10
            Layout.alignment: Qt.AlignVCenter
            font.pixelSize: Theme.fontSizeBodyLarge
            tooltip: qsTr("Limits speed for connections outside Brevano")
        }

        TurnOffButton {
            id: turnOffButton
            objectName: "turnOffButton"
            Layout.leftMargin: 24
            visible: impl.enabledAndHasTestHistory
            onClicked: {
                TrafficShaperController.enabled = false
                TrackManager.track(TrackReasons.TRAFFIC_SHAPER_TURN_OFF_CLICKED)
            }
        }

        Item {
            Layout.fillWidth: true
        }

        RowLayout {
            objectName: "smartModeGroup"
            spacing: 8
            Layout.rightMargin: 16
            Layout.fillHeight: true
            visible: impl.enabledAndHasTestHistory

            ToggleSwitch {
                id: smartModeToggle
                objectName: "smartModeToggle"
                message: qsTr("Smart Mode")
                checked: TrafficShaperController.throttleOnSlow
                onToggled: {
                    const wanted = checked
                    TrafficShaperController.throttleOnSlow = wanted
                    // The switch shows what the controller holds, which may not be the wish: a
                    // refused change is said as one, and only a kept one is reported.
                    checked = Qt.binding(() => TrafficShaperController.throttleOnSlow)
                    if (TrafficShaperController.throttleOnSlow !== wanted) {
                        Snackbar.show("traffic-smart-mode-error", Snackbar.warning, qsTr("Something went wrong!"),
                            qsTr("Smart mode could not be changed. Try again or contact support."))
                        return
                    }
                    TrackManager.track(TrackReasons.TRAFFIC_SHAPER_SMART_MODE_CONFIG, { is_enabled: String(wanted) })
                    if (wanted)
                        Snackbar.show("traffic-smart-mode-enabled", Snackbar.success, qsTr("Smart mode enabled!"),
                            qsTr("Traffic will now dynamically adjust based on your bandwidth conditions."))
                    else
                        Snackbar.show("traffic-smart-mode-disabled", Snackbar.success, qsTr("Smart mode disabled!"),
                            qsTr("Traffic will no longer dynamically adjust based on your bandwidth conditions."))
                }
            }
            BVHelpTooltip {
                objectName: "smartModeHelp"
                Layout.alignment: Qt.AlignVCenter
                font.pixelSize: Theme.fontSizeBody
                // Read on the page's red banner as its switch's label is.
                restColor: Theme.textTertiary
                hoverColor: Theme.textBright
                tooltip: qsTr("Dynamically limits traffic based on your bandwidth usage, activating only when the proxy is slow.")
            }
        }

        TrafficShaperTextButton {
            id: buttonResetToDefault
            objectName: "buttonResetToDefault"
            label: qsTr("Reset priorities")
            labelName: "resetToDefaultText"
            backgroundName: "rectangleresetToDefault"
            Layout.rightMargin: 11
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            visible: impl.enabledAndHasTestHistory
            enabled: TrafficShaperController.model.customRulesEnabled
            onClicked: resetDialog.open()
        }
    }

    content: ColumnLayout {
        id: contentLayout
        // The page frame's content area, inside its margins.
        width: parent ? parent.width : 0
        spacing: 0

        Loader {
            id: initialStateLoader
            objectName: "initialStateLoader"

            // Under the window's grey frame.
            readonly property int bottomMargin: ShellWindow.borderWidth + 36

            active: !impl.enabledAndHasTestHistory
            visible: active
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: root.height - root.reservedHeaderHeight - bottomMargin
            Component.onCompleted: setSource(Qt.resolvedUrl("TrafficShaperInitialState.qml"), { pageState: impl })
        }

        Loader {
            id: contentLoader
            objectName: "contentLoader"

            active: impl.enabledAndHasTestHistory
            visible: active
            Layout.fillWidth: true
            Layout.minimumHeight: 0
            Component.onCompleted: setSource(Qt.resolvedUrl("TrafficShaperContent.qml"), { pageState: impl })
        }
    }

    // The bandwidth drawer, made afresh at each opening and gone once it closes or hands over.
    Loader {
        id: bandwidthDrawer
        objectName: "bandwidthDrawer"
        active: false
        visible: active
        source: root.bandwidthDrawerSource
        onLoaded: {
            const drawer = item
            drawer.parent = root
            drawer.modal = true
            drawer.headerText = qsTr("Bandwidth measurement")
            drawer.introSecondLineText = qsTr("A speed test is required to apply traffic prioritization to your network.")
            drawer.secondBtnText = Qt.binding(() => drawer.currentIndex === 0 ? qsTr("Ok, start test") : qsTr("Apply"))
            drawer.open()
        }
    }
    Connections {
        target: bandwidthDrawer.item
        ignoreUnknownSignals: true
        function onClosed() {
            bandwidthDrawer.active = false
        }
        function onGoToPrioritizerClicked() {
            bandwidthDrawer.active = false
            root.hasSpeedtestHistory = true
            TrafficShaperController.model.viewMode = TrafficShaperModel.ModeRunningProcesses
        }
    }

    // A switch-off the store refused lasts for this run only, and is said so.
    Connections {
        target: TrafficShaperController
        function onOffForThisRunOnly() {
            Snackbar.show("traffic-shaper-off-this-run", Snackbar.warning, qsTr("Traffic shaper off for now"),
                          qsTr("The setting could not be saved, so the traffic shaper will be on again the next time Brevano starts."))
        }
    }

    ModalComponent {
        id: resetDialog
        objectName: "resetDialog"
        controller: TrafficShaperController
        headerText: qsTr("Reset priorities to default")
        bodyText: qsTr("This will reset the priorities of all applications to the default (secondary priority). Your settings in 'my priorities' will be removed.")
        subBodyText: qsTr("Do you want to continue?")
        buttonLeftText: qsTr("Cancel")
        buttonRightText: qsTr("Yes, reset")
        onLeftButtonClicked: close()
        // The reset is announced (and counted) only once the list did it, and as done only where
        // every program is back to the default now.
        onRightButtonClicked: {
            const outcome = TrafficShaperController.model.resetRules()
            if (outcome === TrafficShaperModel.ResetDone) {
                TrackManager.track(TrackReasons.TRAFFIC_SHAPER_PRIORITIES_RESET)
                Snackbar.show("traffic-priorities-reset", Snackbar.success, qsTr("Priorities reset to default!"),
                    qsTr("Your preferences have been removed."))
            } else if (outcome === TrafficShaperModel.ResetPartly) {
                TrackManager.track(TrackReasons.TRAFFIC_SHAPER_PRIORITIES_RESET)
                Snackbar.show("traffic-priorities-reset-partly", Snackbar.warning, qsTr("Priorities partly reset"),
                    qsTr("Your preferences have been removed, but some applications keep their limits until Brevano restarts."))
            } else {
                Snackbar.show("traffic-priorities-reset-failed", Snackbar.warning, qsTr("Priorities were not reset"),
                    qsTr("Your preferences stay as they were. Try again or contact support."))
            }
            close()
        }
        onOpenedChanged: ShellWindow.overlay = opened
    }

    Component.onCompleted: {
        hasSpeedtestHistory = TrafficShaperController.limitsSetTimestamp > 0
        TrafficShaperController.startProcessMonitor()
        const model = TrafficShaperController.model
        model.viewMode = TrafficShaperModel.ModeRunningProcesses
        model.sortRole = TrafficShaperModel.Policy
        model.sortAscending = true
        model.search = ""
    }
    Component.onDestruction: {
        TrafficShaperController.stopProcessMonitor()
        TrafficShaperController.newFeatureAvailable = false
    }
}
