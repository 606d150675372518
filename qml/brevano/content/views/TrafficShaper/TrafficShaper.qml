import QtQuick
import QtQuick.Layouts
import TrafficShaperModel
import brevano

// The traffic-shaper page: while shaping is off (or cannot run here) or no limits were ever set,
// the switch-on panel; otherwise the working content. The page runs the process list's monitor
// for as long as it exists and puts the list back to running programs, sorted by priority, each
// time it opens. Made anew at each navigation.
//
// The main window's names ("main", "pagesLoader", "clientGreyBorder") come from its context.
// qmllint disable unqualified
Brevano_Page {
    id: root
    objectName: "trafficShaperPage"

    // Whether limits were ever set: taken once when the page opens (the binding below only
    // serves until then), later set only by what the user does here. The tooling knows no
    // qulonglong, nor the filtered view behind the controller's `model`.
    // qmllint disable type
    property bool hasSpeedtestHistory: TrafficShaperController.limitsSetTimestamp > 0

    title: qsTr("Traffic shaper")
    headerImage: "TrafficShaper.png"
    newFeature: TrafficShaperController.newFeatureAvailable
    scrollEnabled: contentLayout.height + 100 > height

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
            }
        }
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
