import QtQuick
import Brevano.LayeringSystem
import TrafficShaperModel
import brevano

// The traffic-shaper page's state as its parts read it: whether shaping runs here and limits were
// set, the list's counts, the tab the process card shows, and the conversions and rule change its
// rows use. The page owns one; its parts take it as a required property.
QtObject {
    id: state

    // From the page: limits were set before (taken when the page opened, then set by the user).
    property bool hasSpeedtestHistory: false

    // The WinpkFilter driver cannot shape; the driver is read once, it has no change signal.
    readonly property bool isNDISActive: AppController.getDivertDriver() === "winpkf"
    readonly property bool trafficShaperEnabled: TrafficShaperController.enabled && !isNDISActive
    readonly property bool enabledAndHasTestHistory: trafficShaperEnabled && hasSpeedtestHistory
    readonly property int blockedCount: TrafficShaperController.model.numBlockedRules
    readonly property int optimizedCount: TrafficShaperController.model.numOptimized
    property int currentTab: 0
    readonly property real customLimitFactor: 0.8
    readonly property url backgroundImage: "qrc:/qt/qml/brevano/content/assets/images/bg-opt-app.png"

    // A part of the page asks for the bandwidth drawer.
    signal bandwidthMeasurementRequested()

    // Whole Mbps of a rate in kbps (1000 kbps to the Mbps), halves up.
    function kbpsToMbps(kbps) {
        return Math.round(kbps / 1000)
    }
    // A limit of the row's own, or 1000 kbps when there is none.
    function safeLimit(limit) {
        return limit && limit > 0 ? limit : 1000
    }
    // The priority a row's selector chose (the row's index in the list shown): a custom limit
    // starts at a share of the overall limits. The confirmation shows only when the list took the
    // rule; a refused rule (not stored, or not applied) leaves the row (and its selector) as it
    // was, and says so.
    function applyPolicyChange(processDelegate, newValue) {
        const model = TrafficShaperController.model
        const sourceIndex = model.mapToSource(model.index(processDelegate.index, 0))
        let downloadLimit = 0
        let uploadLimit = 0
        if (newValue === TrafficShaperModel.CustomLimit) {
            downloadLimit = safeLimit(Math.round(TrafficShaperController.downloadLimit * state.customLimitFactor))
            uploadLimit = safeLimit(Math.round(TrafficShaperController.uploadLimit * state.customLimitFactor))
        }
        if (model.setRule(sourceIndex, newValue, downloadLimit, uploadLimit))
            Snackbar.show("traffic-priority-changed", Snackbar.success, qsTr("Priority changed!"),
                qsTr("Your preferences have been saved."))
        else
            Snackbar.show("traffic-priority-error", Snackbar.warning, qsTr("Something went wrong!"),
                qsTr("The priority could not be changed. Try again or contact support."))
    }
}
