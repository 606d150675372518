import QtQuick
import QtTest
import Brevano.LayeringSystem
import brevano
import "../stubs"

// The settings panel of one monitored server: the controls of each server's state, the current
// protocol and hosts, a write confirmed by the controller's signal, a refused one said at once
// (the fake refuses as the controller does when its store refuses: `settingRefused`), and an
// unconfirmed one left to the warning.
TestCase {
    id: testCase
    name: "SettingsRealTimePopup"
    when: windowShown
    visible: true
    width: 1280
    height: 900

    MainStub { id: mainStub }
    PageProbe { id: probe }
    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
    }
    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    Component {
        id: popupComponent
        SettingsRealTimePopup { confirmTimeout: 50 }
    }

    readonly property var hosts: [
        { name: "Google", primaryIp: "8.8.8.8", secondaryIp: "8.8.4.4", isAnyCast: true },
        { name: "Cloudflare", primaryIp: "1.1.1.1", secondaryIp: "1.0.0.1", isAnyCast: true },
        { name: "Comodo Secure", primaryIp: "8.26.56.26", secondaryIp: "8.20.247.20", isAnyCast: false },
        { name: "Quad9", primaryIp: "9.9.9.9", secondaryIp: "149.112.112.112", isAnyCast: true }
    ]

    function init() {
        tryCompare(findChild(snackbarLayer, "snackbarManager"), "registered", true)
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        DiagnosticsController.fakeReset()
        DiagnosticsController.fakeSet("internetHosts", hosts)
        DiagnosticsController.fakeSet("internetHost1", "Google")
        DiagnosticsController.fakeSet("internetHost2", "Cloudflare")
        DiagnosticsController.fakeSet("awsEndpoint", "ec2.eu-central-1.amazonaws.com")
        TrackManager.fakeReset()
    }
    function cleanup() {
        snackbarCloser.closeAll()
    }
    function makePopup(key, name) {
        const popup = createTemporaryObject(popupComponent, mainStub)
        verify(popup)
        popup.open()
        tryCompare(popup, "opened", true)
        popup.selectedServer = { serverName: name, serverPropertyName: key, color: "#000000", visible: true }
        popup.gatewayIp = "192.168.1.1"
        return popup
    }
    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }
    function saved() {
        return TrackManager.fakeCalls.filter(call => call.method === "track"
            && call.args[0] === TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_SETTINGS_SAVED_SUBMIT).length
    }

    function test_states_data() {
        return [
            { tag: "internet", key: "internetServer", name: "Internet", protocols: ["TCP", "UDP", "ICMP"],
              enabled: true, hosts: true, gateway: false, aws: false },
            { tag: "gateway", key: "gatewayServer", name: "Gateway", protocols: ["TCP", "ICMP"],
              enabled: true, hosts: false, gateway: true, aws: false },
            { tag: "cloud", key: "awsServer", name: "Amazon AWS", protocols: ["TCP"],
              enabled: false, hosts: false, gateway: false, aws: true }
        ]
    }
    function test_states(data) {
        const popup = makePopup(data.key, data.name)
        compare(child(popup, "settingsServerName").text, data.name)
        const protocol = child(popup, "comboProtocol")
        compare(protocol.model, data.protocols)
        compare(protocol.enabled, data.enabled)
        compare(child(popup, "hostsRow").visible, data.hosts)
        compare(child(popup, "gatewayHost").visible, data.gateway)
        compare(child(popup, "hostAWS").visible, data.aws)
        if (data.gateway)
            compare(child(popup, "gatewayHost").text, "192.168.1.1")
    }

    function test_currentProtocolAndHosts() {
        DiagnosticsController.fakeSet("internetProtocol", 2)
        const popup = makePopup("internetServer", "Internet")
        compare(child(popup, "comboProtocol").currentText, "UDP")
        // Only the anycast hosts are offered; the stored names are current.
        const host1 = child(popup, "comboInetHost1")
        compare(host1.count, 3)
        compare(host1.displayText, "Google")
        compare(child(popup, "comboInetHost2").displayText, "Cloudflare")
        // A stored host that is not offered (not anycast, or unknown) shows its own name, not
        // the first host's.
        DiagnosticsController.fakeSet("internetHost2", "Comodo Secure")
        compare(child(popup, "comboInetHost2").currentIndex, -1)
        compare(child(popup, "comboInetHost2").displayText, "Comodo Secure")
        DiagnosticsController.fakeSet("internetHost2", "Neustar")
        compare(child(popup, "comboInetHost2").displayText, "Neustar")
    }

    function test_theProtocolsAreTheControllersEnum() {
        compare(DiagnosticsController.Protocol.Icmp, 0)
        DiagnosticsController.fakeSet("internetProtocol", DiagnosticsController.Protocol.Tcp)
        const popup = makePopup("internetServer", "Internet")
        const protocol = child(popup, "comboProtocol")
        compare(protocol.currentText, "TCP")
        protocol.activated(2)
        compare(DiagnosticsController.internetProtocol, DiagnosticsController.Protocol.Icmp)
    }

    function test_confirmedChange() {
        const popup = makePopup("internetServer", "Internet")
        const timer = child(popup, "settingTimer")
        child(popup, "comboInetHost2").activated(2)
        compare(DiagnosticsController.internetHost2, "Quad9")
        compare(saved(), 1)
        verify(!timer.running)
        child(popup, "comboProtocol").activated(0)
        compare(DiagnosticsController.internetProtocol, 1)
        compare(saved(), 2)
    }

    function test_pickingTheCurrentEntryIsNoChange_data() {
        return [
            { tag: "the gateway's protocol", key: "gatewayServer", name: "Gateway", combo: "comboProtocol", index: 1 },
            { tag: "the internet's protocol", key: "internetServer", name: "Internet", combo: "comboProtocol", index: 2 },
            { tag: "the first host", key: "internetServer", name: "Internet", combo: "comboInetHost1", index: 0 },
        ]
    }
    function test_pickingTheCurrentEntryIsNoChange(data) {
        // ICMP is the default of both protocols; Google is the first host.
        const popup = makePopup(data.key, data.name)
        const timer = child(popup, "settingTimer")
        const writes = DiagnosticsController.fakeCalls.length
        child(popup, data.combo).activated(data.index)
        verify(!timer.running, "no wait, so no false warning")
        compare(saved(), 0)
        compare(DiagnosticsController.fakeCalls.length, writes, "nothing written")
    }

    // A pick whose answer has not come yet: another property's signal, or its refusal, ends
    // nothing; its own signal confirms it. The controller answers at once, so the wait is set up
    // as a pick leaves it.
    function test_onlyTheChangesOwnSignalConfirmsIt() {
        const popup = makePopup("internetServer", "Internet")
        // Long enough that the warning cannot end the wait on a loaded machine.
        popup.confirmTimeout = 60000
        const timer = child(popup, "settingTimer")
        child(popup, "settingsImpl").pendingProperty = "internetHost2"
        timer.restart()
        DiagnosticsController.internetHost1 = "Quad9"
        DiagnosticsController.fakeSet("awsEndpoint", "ec2.us-east-1.amazonaws.com")
        DiagnosticsController.settingRefused("internetHost1")
        verify(timer.running, "another property's answer ends nothing")
        compare(saved(), 0)
        compare(probe.snackbarTitles(snackbarLayer, "realtime-settings-error").length, 0)
        DiagnosticsController.internetInternetHost2Changed("Quad9")
        verify(!timer.running)
        compare(saved(), 1)
    }

    // A pick the controller refuses (its store did not keep it) is said at once, confirmed never,
    // and the control goes on showing the stored value.
    function test_aRefusedPickIsSaidAtOnce_data() {
        return [
            { tag: "the internet's protocol", key: "internetServer", name: "Internet", combo: "comboProtocol",
              index: 0, property: "internetProtocol", shown: "ICMP" },
            { tag: "the gateway's protocol", key: "gatewayServer", name: "Gateway", combo: "comboProtocol",
              index: 0, property: "gatewayProtocol", shown: "ICMP" },
            { tag: "the first host", key: "internetServer", name: "Internet", combo: "comboInetHost1",
              index: 2, property: "internetHost1", shown: "Google" },
            { tag: "the second host", key: "internetServer", name: "Internet", combo: "comboInetHost2",
              index: 2, property: "internetHost2", shown: "Cloudflare" },
        ]
    }
    function test_aRefusedPickIsSaidAtOnce(data) {
        DiagnosticsController.fakeRefuseWrites(data.property)
        const popup = makePopup(data.key, data.name)
        popup.confirmTimeout = 60000
        const box = child(popup, data.combo)
        const before = DiagnosticsController[data.property]
        box.activated(data.index)
        verify(!child(popup, "settingTimer").running, "no wait for a refused pick")
        compare(DiagnosticsController[data.property], before)
        tryVerify(() => probe.snackbarTitles(snackbarLayer, "realtime-settings-error").length === 1, stepBound)
        compare(probe.snackbarTitles(snackbarLayer, "realtime-settings-updated").length, 0)
        compare(saved(), 0)
        compare(box.displayText, data.shown)
    }

    // Another cloud region picked from the open list is confirmed like every other choice; the
    // region the controller holds again is no change; a pick the controller never confirms
    // gets the warning.
    function test_pickingARegionFromTheListIsConfirmed_data() {
        return [
            { tag: "another region", row: 9, endpoint: "ec2.eu-central-1.amazonaws.com", saved: 1 },
            { tag: "the current region", row: 0, endpoint: "ec2.us-east-1.amazonaws.com", saved: 0 },
            { tag: "refused", row: 9, endpoint: "ec2.us-east-1.amazonaws.com", saved: 0, refused: true }
        ]
    }
    function test_pickingARegionFromTheListIsConfirmed(data) {
        DiagnosticsController.fakeSet("awsEndpoint", "ec2.us-east-1.amazonaws.com")
        if (data.refused)
            DiagnosticsController.fakeRefuseWrites("awsEndpoint")
        const popup = makePopup("awsServer", "Amazon AWS")
        const box = child(child(popup, "hostAWS"), "comboBoxAmazonServer")
        tryVerify(() => box.width > 0 && box.height > 0)
        mouseClick(box)
        tryVerify(() => box.popup.opened)
        box.popup.contentItem.positionViewAtIndex(data.row, ListView.Center)
        waitForRendering(box.popup.contentItem)
        mouseClick(child(box.popup.contentItem, "amazonRow" + data.row))
        tryVerify(() => !box.popup.visible)
        compare(DiagnosticsController.awsEndpoint, data.endpoint)
        compare(saved(), data.saved)
        verify(!child(popup, "settingTimer").running)
        if (data.refused) {
            tryVerify(() => probe.snackbarTitles(snackbarLayer, "realtime-settings-error").length === 1, stepBound)
            compare(probe.snackbarTitles(snackbarLayer, "realtime-settings-updated").length, 0)
        }
        // The box shows the region in force.
        compare(box.currentIndex, data.refused || data.row === 0 ? 0 : data.row)
    }

    function test_unconfirmedChangeWaitsForTheWarning() {
        const popup = makePopup("internetServer", "Internet")
        const timer = child(popup, "settingTimer")
        const impl = child(popup, "settingsImpl")
        impl.pendingProperty = "internetProtocol"
        timer.restart()
        tryCompare(timer, "running", false)
        compare(impl.pendingProperty, "", "the warning ends the wait")
        compare(saved(), 0)
        DiagnosticsController.internetProtocol = DiagnosticsController.Protocol.Udp
        compare(saved(), 0, "a late signal is no confirmation")
    }

    function test_changesWhileClosingAreNoConfirmation() {
        const popup = makePopup("internetServer", "Internet")
        popup.close()
        tryCompare(popup, "visible", false)
        DiagnosticsController.internetHost1 = "Quad9"
        compare(saved(), 0)
        compare(ShellWindow.overlay, false)
    }
}
