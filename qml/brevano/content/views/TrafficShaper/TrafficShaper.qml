import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Brevano.LayeringSystem
import TrafficShaperModel
import brevano

// The traffic-shaper page: while shaping is off (or cannot run here) or no limits were ever set,
// the switch-on panel; otherwise the working content: the bandwidth and connection-health cards
// over the card of processes with their priorities. The header carries the switch-off, smart mode
// and the reset of every priority (after a confirmation). The page runs the process list's monitor
// for as long as it exists and puts the list back to running programs, sorted by priority, each
// time it opens. Made anew at each navigation.
//
// The main window's names ("main", "pagesLoader", "clientGreyBorder") come from its context.
// qmllint disable unqualified
// Backgrounds and content items named for their neighbours are made at once, which is sound here.
// qmllint disable deferred-property-id
Brevano_Page {
    id: root
    objectName: "trafficShaperPage"

    // Whether limits were ever set: taken once when the page opens (the binding below only
    // serves until then), later set only by what the user does here. The tooling knows no
    // qulonglong, nor the filtered view behind the controller's `model`.
    // qmllint disable type
    property bool hasSpeedtestHistory: TrafficShaperController.limitsSetTimestamp > 0
    // The bandwidth drawer's file, loaded when the drawer opens (tests hand in a stand-in).
    property url bandwidthDrawerSource: Qt.resolvedUrl("BandwidthDrawer.qml")

    title: qsTr("Traffic shaper")
    headerImage: "TrafficShaper.png"
    newFeature: TrafficShaperController.newFeatureAvailable
    scrollEnabled: contentLayout.height + 100 > height

    // Whole Mbps of a rate in kbps (1000 kbps to the Mbps), halves up.
    function kbpsToMbps(kbps) {
        return Math.round(kbps / 1000)
    }
    // A limit of the row's own, or 1000 kbps when there is none.
    function safeLimit(limit) {
        return limit && limit > 0 ? limit : 1000
    }
    // The priority a row's selector chose: a custom limit starts at a share of the overall limits.
    // The confirmation shows only when the list took the rule; a refused rule leaves the row (and
    // its selector) as it was.
    function applyPolicyChange(processDelegate, newValue) {
        const model = TrafficShaperController.model
        const sourceIndex = model.mapToSource(model.index(processDelegate.index, 0))
        let downloadLimit = 0
        let uploadLimit = 0
        if (newValue === TrafficShaperModel.CustomLimit) {
            downloadLimit = safeLimit(Math.round(TrafficShaperController.downloadLimit * impl.customLimitFactor))
            uploadLimit = safeLimit(Math.round(TrafficShaperController.uploadLimit * impl.customLimitFactor))
        }
        if (model.setRule(sourceIndex, newValue, downloadLimit, uploadLimit))
            Snackbar.show("traffic-priority-changed", Snackbar.success, qsTr("Priority changed!"),
                qsTr("Your preferences have been saved."))
    }

    QtObject {
        id: impl
        objectName: "impl"

        // The WinpkFilter driver cannot shape; the driver is read once, it has no change signal.
        readonly property bool isNDISActive: AppController.getDivertDriver() === "winpkf"
        readonly property bool trafficShaperEnabled: TrafficShaperController.enabled && !isNDISActive
        readonly property bool enabledAndHasTestHistory: trafficShaperEnabled && root.hasSpeedtestHistory
        readonly property int blockedCount: TrafficShaperController.model.numBlockedRules
        readonly property int optimizedCount: TrafficShaperController.model.numOptimized
        property int currentTab: 0
        readonly property real customLimitFactor: 0.8
        readonly property url backgroundImage: "qrc:/qt/qml/brevano/content/assets/images/bg-opt-app.png"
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
                    TrackManager.track(TrackReasons.TRAFFIC_SHAPER_SMART_MODE_CONFIG, { is_enabled: String(wanted) })
                    // The switch shows what the controller holds, which may not be the wish.
                    checked = Qt.binding(() => TrafficShaperController.throttleOnSlow)
                    if (TrafficShaperController.throttleOnSlow !== wanted)
                        return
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
                hoverColor: Theme.textMuted
                tooltip: qsTr("Dynamically limits traffic based on your bandwidth usage, activating only when the proxy is slow.")
            }
        }

        Button {
            id: buttonResetToDefault
            objectName: "buttonResetToDefault"
            Layout.rightMargin: 11
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            visible: impl.enabledAndHasTestHistory
            enabled: TrafficShaperController.model.customRulesEnabled
            padding: 0
            hoverEnabled: true
            background: Rectangle {
                id: rectangleresetToDefault
                objectName: "rectangleresetToDefault"
                radius: 4
                implicitHeight: 44
                implicitWidth: resetToDefaultText.implicitWidth + 20
                border.width: 1
                border.color: Theme.border
                color: buttonResetToDefault.enabled && buttonResetToDefault.hovered ? Theme.surfaceCard : "transparent"
                Behavior on color { ColorAnimation { duration: 100 } }
            }
            contentItem: Text {
                id: resetToDefaultText
                objectName: "resetToDefaultText"
                text: qsTr("Reset priorities")
                padding: 6
                color: buttonResetToDefault.enabled ? Theme.textPrimary : Theme.border
                font.family: Theme.fontBody
                font.weight: 500
                font.pixelSize: Theme.fontSizeBodyLarge
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            HoverHandler {
                objectName: "buttonResetToDefaultHandler"
                cursorShape: Qt.PointingHandCursor
            }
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

            readonly property int bottomMargin: (typeof clientGreyBorder !== "undefined"
                ? clientGreyBorder.border.width : 0) + 36

            active: !impl.enabledAndHasTestHistory
            visible: active
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: root.height - root.reservedHeaderHeight - bottomMargin
            sourceComponent: TrafficShaperInitialState {
                isNDISActive: impl.isNDISActive
                hasSpeedtestHistory: root.hasSpeedtestHistory
                onBandwidthMeasurementRequested: bandwidthDrawer.active = true
            }
        }

        Loader {
            id: contentLoader
            objectName: "contentLoader"

            active: impl.enabledAndHasTestHistory
            visible: active
            Layout.fillWidth: true
            Layout.minimumHeight: 0
            sourceComponent: ColumnLayout {
                width: contentLoader.width
                spacing: 24

                TrafficShaperCards {
                    Layout.fillWidth: true
                    page: root
                    trafficShaperEnabled: impl.trafficShaperEnabled
                    onSpeedTestRequested: bandwidthDrawer.active = true
                }

                TrafficShaperProcessCard {
                    id: processCard
                    Layout.fillWidth: true
                    Layout.bottomMargin: 25
                    page: root
                    pageState: impl
                }

                Item {
                    objectName: "contentBottomSpacer"
                    Layout.preferredHeight: 30
                    visible: processCard.emptyStateShown && ShellWindow.resizeAspectRatio < 1
                }
            }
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
        // The reset is announced (and counted) only once the list did it.
        onRightButtonClicked: {
            if (TrafficShaperController.model.sourceModel.resetRules()) {
                TrackManager.track(TrackReasons.TRAFFIC_SHAPER_PRIORITIES_RESET)
                Snackbar.show("traffic-priorities-reset", Snackbar.success, qsTr("Priorities reset to default!"),
                    qsTr("Your preferences have been removed."))
            } else {
                Snackbar.show("traffic-priorities-reset-failed", Snackbar.warning, qsTr("Priorities were not reset"),
                    qsTr("The traffic shaper is not running. Try again later."))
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
