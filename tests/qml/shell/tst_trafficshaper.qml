import QtQuick
import QtTest
import TrafficShaperModel
import brevano
import "../stubs"

// The traffic-shaper page over the controller's fake: which face it shows for the switch, the
// limits' history and the packet driver; what opening and leaving the page do to the process
// list; and the switch-on panel's causes, button and settings link.
TestCase {
    id: testCase
    name: "TrafficShaper"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    MainStub { id: mainStub }

    Component {
        id: pageComponent
        Item {
            width: testCase.width
            height: testCase.height
            property alias page: page
            TrafficShaper { id: page }
        }
    }

    function init() {
        mainStub.reset()
        mainStub.resizeAspectRatio = 1
        TrackManager.fakeReset()
        AppController.fakeReset()
        TrafficShaperController.fakeReset()
        TrafficShaperController.model.fakeReset()
    }

    function makePage() {
        const holder = createTemporaryObject(pageComponent, testCase)
        verify(holder !== null)
        return holder
    }
    function find(holder, name) {
        const item = findChild(holder.page, name)
        verify(item !== null, name)
        return item
    }

    function test_face_data() {
        return [
            { tag: "off, no limits", enabled: false, limits: 0, driver: "nfsdk", content: false },
            { tag: "off, limits", enabled: false, limits: 1700000000, driver: "nfsdk", content: false },
            { tag: "on, no limits", enabled: true, limits: 0, driver: "nfsdk", content: false },
            { tag: "on, limits", enabled: true, limits: 1700000000, driver: "nfsdk", content: true },
            { tag: "on, limits, no driver reported", enabled: true, limits: 1700000000, driver: "", content: true },
            { tag: "on, limits, NDIS mode", enabled: true, limits: 1700000000, driver: "winpkf", content: false },
        ]
    }
    function test_face(data) {
        TrafficShaperController.enabled = data.enabled
        TrafficShaperController.fakeSet("limitsSetTimestamp", data.limits)
        AppController.fakeAnswer("getDivertDriver", data.driver)
        const holder = makePage()
        compare(find(holder, "contentLoader").active, data.content)
        compare(find(holder, "initialStateLoader").active, !data.content)
        compare(find(holder, "contentLoader").visible, data.content)
        compare(find(holder, "initialStateLoader").visible, !data.content)
    }

    // Limits stored before: switching on shows the content at once, and off again the panel.
    function test_switchingFollowsTheController() {
        TrafficShaperController.fakeSet("limitsSetTimestamp", 1700000000)
        const holder = makePage()
        verify(find(holder, "initialStateLoader").active)
        TrafficShaperController.enabled = true
        verify(find(holder, "contentLoader").active)
        verify(!find(holder, "initialStateLoader").active)
        TrafficShaperController.enabled = false
        verify(find(holder, "initialStateLoader").active)
    }

    // Limits set while the page is open (elsewhere) do not count: the history is the page's own.
    function test_limitsSetAfterOpeningDoNotShowTheContent() {
        const holder = makePage()
        TrafficShaperController.enabled = true
        TrafficShaperController.fakeSet("limitsSetTimestamp", 1700000000)
        verify(find(holder, "initialStateLoader").active)
        verify(!holder.page.hasSpeedtestHistory)
    }

    function test_openingResetsTheListAndLeavingStopsTheMonitor() {
        const model = TrafficShaperController.model
        model.viewMode = TrafficShaperModel.ModeMyPriorities
        model.sortRole = TrafficShaperModel.Name
        model.sortAscending = false
        model.search = "steam"
        TrafficShaperController.newFeatureAvailable = true
        const holder = makePage()
        compare(TrafficShaperController.fakeCallCount("startProcessMonitor"), 1)
        compare(TrafficShaperController.fakeCallCount("stopProcessMonitor"), 0)
        compare(model.viewMode, TrafficShaperModel.ModeRunningProcesses)
        compare(model.sortRole, TrafficShaperModel.Policy)
        compare(model.sortAscending, true)
        compare(model.search, "")
        verify(holder.page.newFeature)

        holder.destroy()
        tryCompare(TrafficShaperController, "newFeatureAvailable", false, 5000)
        compare(TrafficShaperController.fakeCallCount("stopProcessMonitor"), 1)
        compare(TrafficShaperController.fakeCallCount("startProcessMonitor"), 1)
    }

    function test_panel_data() {
        return [
            { tag: "default", drweb: false, driver: "nfsdk", state: "default", buttonEnabled: true,
              title: "Click to turn on Traffic Shaper", cursor: Qt.ArrowCursor },
            { tag: "Dr.Web", drweb: true, driver: "nfsdk", state: "drweb", buttonEnabled: false,
              title: "Traffic Shaper is not compatible with the “Dr.Web” software.", cursor: Qt.ArrowCursor },
            { tag: "NDIS", drweb: false, driver: "winpkf", state: "ndis", buttonEnabled: false,
              title: "Traffic Shaper is not supported in NDIS mode", cursor: Qt.PointingHandCursor },
            // The Dr.Web cause wins whenever the controller reports it.
            { tag: "Dr.Web and NDIS", drweb: true, driver: "winpkf", state: "drweb", buttonEnabled: false,
              title: "Traffic Shaper is not compatible with the “Dr.Web” software.", cursor: Qt.PointingHandCursor },
        ]
    }
    function test_panel(data) {
        TrafficShaperController.fakeSet("hasDrWebConflict", data.drweb)
        AppController.fakeAnswer("getDivertDriver", data.driver)
        const holder = makePage()
        compare(find(holder, "initialStateColumn").actualState, data.state)
        compare(find(holder, "initialStateTitle").text, data.title)
        compare(find(holder, "trafficShaperPowerButton").enabled, data.buttonEnabled)
        compare(find(holder, "descriptionHover").cursorShape, data.cursor)
    }

    function test_powerButtonSwitchesOnAndTracks() {
        TrafficShaperController.fakeSet("limitsSetTimestamp", 1700000000)
        const holder = makePage()
        const button = find(holder, "trafficShaperPowerButton")
        mouseClick(button)
        compare(TrackManager.fakeArgs("track")[0], TrackReasons.TRAFFIC_SHAPER_TURN_ON_CLICKED)
        verify(TrafficShaperController.enabled)
        verify(find(holder, "contentLoader").active)
    }

    // A refused switch-on leaves the panel, the click already reported.
    function test_refusedSwitchOnKeepsThePanel() {
        TrafficShaperController.fakeSet("limitsSetTimestamp", 1700000000)
        const holder = makePage()
        const refuse = () => { TrafficShaperController.enabled = false }
        TrafficShaperController.enabledChanged.connect(refuse)
        mouseClick(find(holder, "trafficShaperPowerButton"))
        TrafficShaperController.enabledChanged.disconnect(refuse)
        compare(TrackManager.fakeCallCount("track"), 1)
        verify(find(holder, "initialStateLoader").active)
    }

    function test_disabledButtonDoesNothing() {
        AppController.fakeAnswer("getDivertDriver", "winpkf")
        const holder = makePage()
        mouseClick(find(holder, "trafficShaperPowerButton"))
        compare(TrackManager.fakeCallCount("track"), 0)
        verify(!TrafficShaperController.enabled)
    }

    function test_settingsLinkOpensPacketRedirection() {
        AppController.fakeAnswer("getDivertDriver", "winpkf")
        const holder = makePage()
        const description = find(holder, "initialStateDescription")
        description.linkActivated("elsewhere")
        compare(mainStub.callsTo("navigate").length, 0)
        description.linkActivated("settings")
        const calls = mainStub.callsTo("navigate")
        compare(calls.length, 1)
        compare(calls[0].args, ["views/GeneralSettings/GeneralSettings.qml", "GeneralSettings",
            { scrollToPacketsRedirection: true }, null])
    }
}
