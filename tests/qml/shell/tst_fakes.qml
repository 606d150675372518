import QtQuick
import QtQuick.Controls
import QtTest
import brevano

// The recording fakes as screen tests use them: every native singleton is found under its real
// name and records what QML asks of it, a test sets what QML reads and emits what QML handles,
// and a write through `asyncSetProperty` finishes only when the test lets it.
TestCase {
    id: testCase
    name: "RecordingFakes"
    when: windowShown
    visible: true
    width: 300
    height: 200

    SignalSpy { id: spy }
    SignalSpy { id: cleanSpy; target: RamOptimizer; signalName: "ramOptimizationDone" }

    Component {
        id: asyncSwitch
        Switch {
            objectName: "asyncSwitch"
            enabled: false
            // As the real handler: found by its name, its busy indicator hidden at the end.
            Item {
                objectName: "AsyncChangeHandler"
                property alias loadIndicator: indicator
                Rectangle { id: indicator; visible: true }
            }
        }
    }

    function init() {
        spy.clear()
    }

    function test_eachSingletonRecordsACall_data() {
        return [
            { tag: "GamePageController", fake: GamePageController, call: () => GamePageController.toggleApp(true), method: "toggleApp", args: [true] },
            { tag: "TrackManager", fake: TrackManager, call: () => TrackManager.track(TrackReasons.HOME_BANNER_CLICKED, { banner: "b1" }), method: "track", args: [TrackReasons.HOME_BANNER_CLICKED, { banner: "b1" }] },
            { tag: "RamOptimizer", fake: RamOptimizer, call: () => RamOptimizer.addExceptions(["C:/a.exe"]), method: "addExceptions", args: [["C:/a.exe"]] },
            { tag: "GeneralSettingsController", fake: GeneralSettingsController, call: () => GeneralSettingsController.resetNetwork(), method: "resetNetwork", args: [] },
            { tag: "DnsOptimizer", fake: DnsOptimizer, call: () => DnsOptimizer.setServer(3), method: "setServer", args: [3] },
            { tag: "TrafficShaperController", fake: TrafficShaperController, call: () => TrafficShaperController.setLimitsFromBandwidth(5000, 1000), method: "setLimitsFromBandwidth", args: [5000, 1000] },
            { tag: "ScannerController", fake: ScannerController, call: () => ScannerController.startSpeedtest(true, false, true), method: "startSpeedtest", args: [true, false, true] },
            { tag: "FpsBoostController", fake: FpsBoostController, call: () => FpsBoostController.restartComputer(), method: "restartComputer", args: [] },
            { tag: "SysMonController", fake: SysMonController, call: () => SysMonController.start(), method: "start", args: [] },
            { tag: "GamesPingController", fake: GamesPingController, call: () => GamesPingController.pingContinents(7, ["EU"]), method: "pingContinents", args: [7, ["EU"]] },
            { tag: "AppController", fake: AppController, call: () => AppController.openUrl("https://example.invalid/"), method: "openUrl", args: ["https://example.invalid/"] },
            { tag: "RecentAppsController", fake: RecentAppsController, call: () => RecentAppsController.removeApp(4), method: "removeApp", args: [4] },
        ]
    }

    function test_eachSingletonRecordsACall(data) {
        data.fake.fakeReset()
        data.call()
        compare(data.fake.fakeCallCount(data.method), 1)
        compare(data.fake.fakeArgs(data.method), data.args)
    }

    function test_aTestSetsWhatQmlReadsAndEmitsWhatItHandles() {
        GamePageController.fakeReset()
        compare(GamePageController.appId, -1)
        spy.signalName = "routeTextChanged"
        spy.target = GamePageController
        verify(GamePageController.fakeSet("routeText", "Frankfurt"))
        compare(GamePageController.routeText, "Frankfurt")
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], "Frankfurt")
        // A signal QML handles, called as QML calls a signal.
        cleanSpy.clear()
        RamOptimizer.ramOptimizationDone(true, 512)
        compare(cleanSpy.count, 1)
        compare(cleanSpy.signalArguments[0][0], true)
        compare(cleanSpy.signalArguments[0][1], 512)
        // The server list is an object of its own, reached through the controller.
        GamePageController.fsSelectionController.serversFilter = "fra"
        compare(GamePageController.fsSelectionController.serversFilter, "fra")
    }

    function test_anAsyncWriteWaitsForTheTest() {
        GeneralSettingsController.fakeReset()
        const control = createTemporaryObject(asyncSwitch, testCase)
        const indicator = findChild(control, "AsyncChangeHandler").loadIndicator
        GeneralSettingsController.asyncSetProperty("minimizeBrevano", true, control)
        GeneralSettingsController.asyncSetProperty("startAutomatically", true, control)
        compare(GeneralSettingsController.fakePendingWrites(), 2)
        verify(!GeneralSettingsController.minimizeBrevano)
        verify(!control.enabled)
        verify(indicator.visible)
        GeneralSettingsController.fakeFinishWrites()
        compare(GeneralSettingsController.fakePendingWrites(), 0)
        verify(GeneralSettingsController.minimizeBrevano)
        verify(GeneralSettingsController.startAutomatically)
        verify(control.enabled)
        verify(!indicator.visible)
    }

    function test_anAsyncWriteWithADelayFinishesByItself() {
        FpsBoostController.fakeReset()
        FpsBoostController.fakeAnswer("asyncSetProperty", 10)
        const control = createTemporaryObject(asyncSwitch, testCase)
        FpsBoostController.asyncSetProperty("quickKeys", true, control)
        verify(!FpsBoostController.quickKeys)
        tryVerify(() => FpsBoostController.quickKeys)
        verify(control.enabled)
    }

    function test_theConnectionsModelGroupsConnectionsByApp() {
        ConnectionsModel.clear()
        verify(ConnectionsModel.connectionsModelEmpty)
        ConnectionsModel.fakeAddConnection({ id: 1, appId: 7, gameName: "Arena Clash", fsName: "Frankfurt", protocol: "UDP" })
        ConnectionsModel.fakeAddConnection({ id: 2, appId: 7, gameName: "Arena Clash", fsName: "Paris", protocol: "TCP" })
        ConnectionsModel.fakeAddConnection({ id: 3, appId: 9, gameName: "Mythic Quest", fsName: "Madrid", protocol: "UDP" })
        verify(!ConnectionsModel.connectionsModelEmpty)
        compare(ConnectionsModel.rowCount(), 2)
        const app = ConnectionsModel.index(0, 0)
        compare(ConnectionsModel.data(app), "Arena Clash")
        // The app's row stands for both connections, each with its row below it.
        compare(ConnectionsModel.rowCount(app), 2)
        compare(ConnectionsModel.data(app, 261), 2)
        compare(ConnectionsModel.data(ConnectionsModel.index(0, 3)), "TCP/UDP")
        compare(ConnectionsModel.data(ConnectionsModel.index(0, 1, app)), "Frankfurt")
        compare(ConnectionsModel.data(ConnectionsModel.index(1, 1, app)), "Paris")
        compare(ConnectionsModel.rowCount(ConnectionsModel.index(1, 0)), 0)
        ConnectionsModel.clear()
        verify(ConnectionsModel.connectionsModelEmpty)
    }
}
