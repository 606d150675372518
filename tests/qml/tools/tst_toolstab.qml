import QtQuick
import QtTest
import Brevano.LayeringSystem
import brevano
import "../stubs"

// The tools tab over the fake ScannerController: the host and count rules, the start and stop of
// Ping, TCPing and MTR with their snackbars and events, each delivery turned into the views'
// texts, statistics, transcript and chart, the interface bar and content height, and the settings
// dialog's save and reset (failures: tst_toolstabfailures).
TestCase {
    id: testCase
    name: "ToolsTab"
    when: windowShown
    visible: true
    width: 1400
    height: 1000

    MainStub { id: mainStub }
    PageProbe { id: probe }
    BVSnackbarLayer { id: snackbarLayer; anchors.fill: parent }

    Component {
        id: tabComponent
        ToolsTab { width: 1350 }
    }
    SignalSpy { id: popupSpy; signalName: "requestInterfacesPopup" }

    readonly property int icmp: 0
    readonly property int tcp: 1
    readonly property int pingTest: 2
    readonly property int mtrTest: 4
    readonly property var iface: ({ name: "Ethernet", device: "eth0", isp: "Loopback ISP", priority: 1,
                                    macAddress: "00:11:22:33:44:55" })

    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    function init() {
        tryCompare(findChild(snackbarLayer, "snackbarManager"), "registered", true)
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        ScannerController.fakeReset()
        TrackManager.fakeReset()
    }

    function cleanup() {
        snackbarCloser.closeAll()
    }

    function make() {
        const tab = createTemporaryObject(tabComponent, testCase)
        verify(tab !== null)
        popupSpy.clear()
        popupSpy.target = tab
        return tab
    }
    function part(tab, name) {
        const found = probe.find(tab, name)
        verify(found !== null, name)
        return found
    }
    function tracked() {
        return TrackManager.fakeCalls.filter(call => call.method === "track").map(call => Number(call.args[0]))
    }
    function titles(name) { return probe.snackbarTitles(snackbarLayer, name) }
    function selectTool(tab, index) { mouseClick(part(tab, "toolTabMouse" + index)) }

    function result(proto, samples, extra) {
        const answered = samples.filter(s => s.rtt >= 0)
        const rtts = answered.map(s => s.rtt)
        const base = {
            protocol: proto, serverIpAddress: "127.0.0.1", sent: samples.length, received: answered.length,
            packetLossPerc: samples.length ? Math.round((samples.length - answered.length) * 100 / samples.length) : 0,
            avgRtt: rtts.length ? Math.floor(rtts.reduce((a, b) => a + b, 0) / rtts.length) : 0,
            minRtt: rtts.length ? Math.min(...rtts) : 0, maxRtt: rtts.length ? Math.max(...rtts) : 0,
            samples: samples
        }
        if (proto === icmp)
            base.pingSize = 32
        return Object.assign(base, extra || {})
    }
    function sample(rtt, i) { return { rtt: rtt, ttl: rtt >= 0 ? 64 : -1, timestamp: 1700000000000 + i * 1000 } }
    function samples(rtts) { return rtts.map((r, i) => sample(r, i)) }
    function update(payload) { verify(ScannerController.fakeEmit("updated", [pingTest, payload])) }
    function finish(payload) { verify(ScannerController.fakeEmit("finished", [pingTest, payload])) }

    function startPing(tab, tool, host, count) {
        selectTool(tab, tool)
        part(tab, "hostField").text = host
        part(tab, "pingCountField").text = count
        mouseClick(part(tab, "startButton"))
        compare(popupSpy.count, 1)
        tab.selectedInterface = testCase.iface
        tab.startTest()
    }

    function test_hostRules_data() {
        return [
            { tag: "spaces around", host: "  127.0.0.1  ", valid: true },
            { tag: "LOCALHOST", host: "LOCALHOST", valid: true },
            { tag: "::1", host: "::1", valid: true },
            { tag: "three colons", host: ":::", valid: true },
            { tag: "domain", host: "example.com", valid: true },
            { tag: "256.1.1.1", host: "256.1.1.1", valid: false },
            { tag: "01.2.3.4", host: "01.2.3.4", valid: false },
            { tag: "empty", host: "", valid: false },
            { tag: "no dot", host: "router", valid: false },
        ]
    }

    function test_hostRules(data) {
        const tab = make()
        selectTool(tab, 1)
        part(tab, "hostField").text = data.host
        compare(tab.impl.isCurrentHostInputValid(), data.valid)
        selectTool(tab, 0)
        part(tab, "serverIpDomainField").text = data.host
        compare(tab.impl.isCurrentHostInputValid(), data.valid)
        compare(part(tab, "startButton").enabled, data.valid)
    }

    function test_countRules_data() {
        return [
            { tag: "0", count: "0", valid: true }, { tag: "4", count: "4", valid: true },
            { tag: "12 with spaces", count: " 12 ", valid: true }, { tag: "00", count: "00", valid: true },
            { tag: "3", count: "3", valid: false }, { tag: "empty", count: "", valid: false },
            { tag: "01", count: "01", valid: false }, { tag: "2", count: "2", valid: false },
        ]
    }

    function test_countRules(data) {
        const tab = make()
        selectTool(tab, 1)
        part(tab, "hostField").text = "127.0.0.1"
        part(tab, "pingCountField").text = data.count
        compare(tab.impl.isCurrentPingCountValid(), data.valid)
        compare(part(tab, "startButton").enabled, data.valid)
    }

    function test_tabsAndInitialState() {
        const tab = make()
        compare(tab.currentToolIndex, 0)
        verify(part(tab, "mtrLoader").active)
        // Another tab of the analyzer hides this one: the trace's view stays, a run goes on.
        tab.visible = false
        verify(part(tab, "mtrLoader").active, "the trace's view went with the tab")
        tab.visible = true
        verify(!part(tab, "tcpingTool").visible)
        verify(!part(tab, "interfaceBar").visible)
        tryCompare(part(tab, "testContent"), "height", 424)
        selectTool(tab, 2)
        compare(tab.currentToolIndex, 2)
        verify(!part(tab, "mtrLoader").active)
        verify(part(tab, "tcpingTool").visible)
        verify(!part(tab, "pingTool").visible)
        compare(part(tab, "pingCountField").text, "4")
        compare(part(tab, "hostField").text, "8.8.8.8")
        selectTool(tab, 2)
        const clicks = TrackManager.fakeCalls.filter(c => c.method === "track"
                                                     && Number(c.args[0]) === TrackReasons.NETWORK_ANALYZER_TOOL_TAB_CLICKED)
        compare(clicks.length, 2)
        compare(clicks[1].args[1].tool_name, "TCPing")
        compare(tab.impl.getTabName(0), "MTR")
        ignoreWarning(/Unknown tool index: 7/)
        compare(tab.impl.getTabName(7), "")
    }

    function test_pingRun() {
        const tab = make()
        startPing(tab, 1, " 127.0.0.1 ", "4")
        compare(ScannerController.fakeArgs("startPingTest"), [icmp, "127.0.0.1", 4, 0])
        verify(tab.impl.isRunning)
        compare(tab.impl.pingChartWindowMs, 3000)
        compare(part(tab, "startButtonLabel").text, "Stop")
        verify(!part(tab, "hostField").enabled)
        verify(tracked().indexOf(TrackReasons.NETWORK_ANALYZER_TOOLS_PING_START_USED) >= 0)
        const view = part(tab, "pingTool")
        verify(!view.hasResult)

        update({ result: result(icmp, samples([3, 5])), networkInterface: testCase.iface, isp: "Loopback ISP" })
        verify(view.hasResult)
        compare(view.rawResultsText, "Pinging 127.0.0.1 with 32 bytes of data:\nReply from 127.0.0.1 bytes=32 time=3ms TTL=64\n"
                + "Reply from 127.0.0.1 bytes=32 time=5ms TTL=64\n")
        compare(view.bannerText, "Pinging 127.0.0.1\u2026")
        compare(view.connectionStatus.state, "ok")
        compare(view.latencyText, "4 ms")
        compare(view.chartData.length, 2)
        verify(part(tab, "interfaceBar").visible)
        compare(part(tab, "activeInterfaceName").text, "Ethernet")
        compare(part(tab, "badgeText").text, "Primary network")
        compare(part(tab, "activeProviderName").text, "Loopback ISP")

        update({ result: result(icmp, samples([3, 5, -1])) })
        compare(view.rawResultsText.split("\n").length, 5)
        verify(view.rawResultsText.endsWith("Request timed out.\n"))
        compare(view.chartData.length, 3)
        compare(view.chartData[2].latencyMs, null)
        compare(view.chartData[2].packetLoss, 1)
        compare(view.chartData[2].ttl, "-")
        compare(view.connectionStatus.state, "unstable")

        const last = result(icmp, samples([3, 5, -1, 4]))
        finish({ result: last })
        verify(!tab.impl.isRunning)
        compare(view.bannerText, "Host 127.0.0.1 is reachable")
        compare(view.footerText, "The host is reachable, but there was some packet loss during the test.")
        verify(view.rawResultsText.endsWith("\nPing statistics for 127.0.0.1:\n"
               + "    Packets: Sent = 4, Received = 3, Lost = 1 (25% loss),\n"
               + "Approximate round trip times in milliseconds:\n    Minimum = 3ms, Maximum = 5ms, Average = 4ms"))
        compare(view.statsModel.map(r => r.value), ["4/3", "1", "25%", "4 ms", "3 ms", "5 ms"])
        tryVerify(() => titles("tools-test-completed").length === 1)
        compare(tracked().indexOf(TrackReasons.NETWORK_ANALYZER_TOOLS_TCPING_COMPLETE_USED), -1)
    }

    function test_tcpingUnreachable() {
        const tab = make()
        ScannerController.tcpPort = 8080
        startPing(tab, 2, "127.0.0.1", "4")
        compare(ScannerController.fakeArgs("startPingTest"), [tcp, "127.0.0.1", 4, 8080])
        update({ result: result(tcp, samples([-1]), { port: 8080 }) })
        const view = part(tab, "tcpingTool")
        compare(view.bannerText, "Probing port 8080 on 127.0.0.1\u2026")
        compare(view.latencyText, "-")
        compare(view.statsModel[3].value, "-")
        compare(view.connectionStatus.latency_ms, null)
        compare(view.connectionStatus.port, 8080)
        finish({ result: result(tcp, samples([-1, -1, -1, -1]), { port: 8080 }) })
        compare(view.connectionStatus.state, "closed")
        compare(view.bannerText, "Port 8080 is unreachable!")
        compare(view.footerText, "All sent packets were lost!")
        compare(view.chartHasStats, false)
        compare(view.chartAvgMs, 0)
        tryVerify(() => titles("tools-test-error").length === 1)
        verify(tracked().indexOf(TrackReasons.NETWORK_ANALYZER_TOOLS_TCPING_COMPLETE_USED) >= 0)
        // The Ping view kept nothing of it.
        verify(!part(tab, "pingTool").hasResult)
    }

    function test_stopBeforeAnyReply() {
        const tab = make()
        startPing(tab, 1, "127.0.0.1", "0")
        compare(tab.impl.pingChartWindowMs, 60000)
        update({ result: result(icmp, samples([-1])) })
        const view = part(tab, "pingTool")
        compare(view.bannerText, "Pinging 127.0.0.1\u2026 (continuous)")
        compare(view.footerText, "Press Stop to end the test.")
        mouseClick(part(tab, "startButton"))
        compare(ScannerController.fakeCallCount("stopTest"), 1)
        compare(ScannerController.fakeCallCount("stop"), 0)
        verify(tab.impl.pingStopRequested)
        verify(tracked().indexOf(TrackReasons.NETWORK_ANALYZER_TOOLS_PING_STOP_USED) >= 0)
        finish({ result: result(icmp, samples([-1, -1])) })
        compare(view.bannerText, "Ping stopped")
        compare(view.footerText, "Test was stopped before receiving any reply.")
        compare(view.connectionStatus.state, "")
        verify(!tab.impl.isRunning)
        wait(50)
        compare(titles("tools-test-error").length, 0)
        compare(titles("tools-test-completed").length, 0)
    }

    function test_stoppedWithoutResult() {
        const tab = make()
        startPing(tab, 1, "127.0.0.1", "4")
        update({ result: result(icmp, samples([2])) })
        const before = part(tab, "pingTool").rawResultsText
        mouseClick(part(tab, "startButton"))
        finish({ duration: 10 })
        verify(!tab.impl.isRunning)
        compare(part(tab, "pingTool").rawResultsText, before)
    }

    function test_continuousLimits() {
        const tab = make()
        startPing(tab, 2, "127.0.0.1", "0")
        const many = []
        for (let i = 0; i < 3700; ++i)
            many.push(sample(1, i))
        update({ result: result(tcp, many) })
        const view = part(tab, "tcpingTool")
        compare(view.chartData.length, 3600)
        compare(view.rawResultsText.split("\n").length, 1000)
        verify(!view.rawResultsText.startsWith("Pinging"))
    }

    function test_newRunStartsAfresh() {
        const tab = make()
        startPing(tab, 1, "127.0.0.1", "4")
        finish({ result: result(icmp, samples([1, 1, 1, 1])) })
        const view = part(tab, "pingTool")
        const old = view.rawResultsText
        popupSpy.clear()
        mouseClick(part(tab, "startButton"))
        tab.startTest()
        update({ result: result(icmp, []) })
        compare(view.rawResultsText, old)
        update({ result: result(icmp, samples([7])) })
        compare(view.rawResultsText, "Pinging 127.0.0.1 with 32 bytes of data:\nReply from 127.0.0.1 bytes=32 time=7ms TTL=64\n")
        compare(view.chartData.length, 1)
    }

    function test_mtrRun() {
        const tab = make()
        part(tab, "serverIpDomainField").text = " 127.0.0.1 "
        mouseClick(part(tab, "startButton"))
        compare(popupSpy.count, 1)
        compare(ScannerController.selectedInterfaceMac, "")
        tab.selectedInterface = testCase.iface
        tab.startTest()
        compare(ScannerController.fakeArgs("startMtrTest"), ["127.0.0.1"])
        verify(tab.impl.mtrIsRunning)
        verify(!part(tab, "settingsBtn").enabled)
        const tool = part(tab, "mtrTool")
        verify(tool.isLoading)
        compare(part(tab, "startButtonLabel").text, "Stop")
        verify(ScannerController.fakeEmit("updated", [mtrTest, { result: { hops: [
            { ip: "127.0.0.1", host: "localhost", rtt: 1, minRtt: 1, maxRtt: 2, lastRtt: 1, sent: 3, recv: 3, error: 0 }] } }]))
        verify(tool.hasRows)
        verify(part(tab, "interfaceBar").visible)
        compare(part(tab, "activeInterfaceName").text, "Ethernet")
        tryCompare(part(tab, "testContent"), "height", Math.max(424, tool.implicitHeight))
        verify(ScannerController.fakeEmit("finished", [mtrTest, {}]))
        verify(!tab.impl.mtrIsRunning)
        verify(part(tab, "copyButton").enabled)
        compare(titles("tools-test-error").length, 0)
        // The refresh asks for the interface as Start does; the run starts once it is chosen.
        mouseClick(part(tab, "refreshBtn"))
        compare(popupSpy.count, 2)
        compare(ScannerController.fakeCallCount("startMtrTest"), 1)
        verify(tracked().indexOf(TrackReasons.NETWORK_ANALYZER_MTR_REFRESH_CLICKED) >= 0)
        tab.selectedInterface = testCase.iface
        tab.startTest()
        compare(ScannerController.fakeCallCount("startMtrTest"), 2)
        compare(tab.impl.mtrHops.length, 0)
        // Stopping ignores what comes after.
        mouseClick(part(tab, "startButton"))
        compare(ScannerController.fakeCallCount("stopMtr"), 1)
        verify(!tab.impl.mtrIsRunning)
        verify(ScannerController.fakeEmit("errorOccurred", [mtrTest, "late"]))
        wait(50)
        compare(titles("tools-test-error").length, 0)
    }

    // A refresh with an invalid server starts nothing and asks for nothing, as Start would.
    function test_mtrRefreshFollowsTheStartRules() {
        const tab = make()
        part(tab, "serverIpDomainField").text = "256.1.1.1"
        mouseClick(part(tab, "refreshBtn"))
        compare(popupSpy.count, 0)
        compare(ScannerController.fakeCallCount("startMtrTest"), 0)
    }

    // The MTR panel's bar names the interface and provider of the MTR run's own deliveries, and a
    // ping running beside it on another interface keeps its own bar.
    function test_mtrBarFollowsItsRun() {
        const tab = make()
        part(tab, "serverIpDomainField").text = "127.0.0.1"
        tab.startTest()
        const wifi = { name: "Wi-Fi", device: "wlan0", isp: "Air ISP", priority: 2 }
        const mtrUpdate = () => verify(ScannerController.fakeEmit("updated", [mtrTest, {
            networkInterface: wifi, isp: "Air ISP",
            result: { hops: [{ ip: "127.0.0.1", host: "localhost", rtt: 1, sent: 1, recv: 1, error: 0 }] } }]))
        mtrUpdate()
        compare(part(tab, "activeInterfaceName").text, "Wi-Fi")
        compare(tab.impl.activeProviderName, "Air ISP")
        compare(tab.impl.activeBadgeText, "Secondary network")

        startPing(tab, 1, "127.0.0.1", "0")
        update({ networkInterface: testCase.iface, isp: "Loopback ISP", result: result(icmp, samples([3])) })
        mtrUpdate()
        compare(part(tab, "activeInterfaceName").text, "Ethernet")
        compare(tab.impl.activeProviderName, "Loopback ISP")
        compare(tab.impl.activeBadgeText, "Primary network")
        selectTool(tab, 0)
        update({ networkInterface: testCase.iface, isp: "Loopback ISP", result: result(icmp, samples([3, 4])) })
        compare(part(tab, "activeInterfaceName").text, "Wi-Fi")
        compare(tab.impl.activeProviderName, "Air ISP")
        compare(tab.impl.activeBadgeText, "Secondary network")

        // Stopping the ping leaves the trace beside it running.
        selectTool(tab, 1)
        mouseClick(part(tab, "startButton"))
        compare(ScannerController.fakeCallCount("stopTest"), 1)
        compare(ScannerController.fakeCallCount("stop"), 0)
        compare(ScannerController.fakeCallCount("stopMtr"), 0)
        verify(tab.impl.mtrIsRunning)
    }

    // A run stops by its own kind through the picker's button of whichever tab is shown, and ends
    // without an error or a completion message.
    function test_stopAfterATabSwitch_data() {
        return [
            { tag: "ping stopped from TCPing", tool: 1, from: 2, proto: 0 },
            { tag: "TCPing stopped from Ping", tool: 2, from: 1, proto: 1 },
            { tag: "ping stopped from MTR", tool: 1, from: 0, proto: 0 },
        ]
    }

    function test_stopAfterATabSwitch(data) {
        const tab = make()
        startPing(tab, data.tool, "127.0.0.1", "0")
        verify(tab.impl.isRunning)
        update({ result: result(data.proto, samples([3])) })
        selectTool(tab, data.from)
        compare(tab.impl.currentToolIndex, data.from)
        compare(part(tab, "startButtonLabel").text, "Stop")
        verify(part(tab, "startButton").enabled)
        mouseClick(part(tab, "startButton"))
        compare(ScannerController.fakeCallCount("stopTest"), 1)
        compare(popupSpy.count, 1)
        compare(ScannerController.fakeCallCount("startMtrTest"), 0)
        compare(tab.impl.pingStopRequested, data.proto === icmp)
        compare(tab.impl.tcpStopRequested, data.proto === tcp)
        verify(tracked().indexOf(data.proto === tcp ? TrackReasons.NETWORK_ANALYZER_TOOLS_TCPING_STOP_USED
                                                    : TrackReasons.NETWORK_ANALYZER_TOOLS_PING_STOP_USED) >= 0)
        finish({ result: result(data.proto, samples([3, 4])) })
        verify(!tab.impl.isRunning)
        wait(50)
        compare(titles("tools-test-error").length, 0)
        compare(titles("tools-test-completed").length, 0)
    }

    function test_hidingStopsTests() {
        const tab = make()
        // Nothing of the tab's runs: another tab's test is left alone.
        tab.visible = false
        tab.visible = true
        compare(ScannerController.fakeCallCount("stop"), 0)
        tab.startTest()
        tab.visible = false
        compare(ScannerController.fakeCallCount("stop"), 1)
        verify(tab.impl.mtrStopRequested)
        tab.visible = true
        verify(tracked().indexOf(TrackReasons.NETWORK_ANALYZER_TOOLS_CONTENT_VIEWED) >= 0)
    }

    function test_viewModeToggle() {
        const tab = make()
        startPing(tab, 1, "127.0.0.1", "4")
        update({ result: result(icmp, samples([1])) })
        const view = part(tab, "pingTool")
        view.viewModeRequested(1)
        compare(view.viewMode, 1)
        compare(tab.impl.tcpViewMode, 0)
        const call = TrackManager.fakeCalls.filter(c => c.method === "track"
                                                   && Number(c.args[0]) === TrackReasons.NETWORK_ANALYZER_PING_VIEW_TOGGLE_CLICKED)[0]
        compare(call.args[1].view_mode, "chart")
    }

    // At the window's smallest scale and width the section title shows whole beside every tool's fields.
    function test_compactTitleIsWhole() {
        ShellWindow.resizeAspectRatio = 0.75
        const tab = make()
        tab.width = 950
        for (const tool of [0, 1, 2]) {
            selectTool(tab, tool)
            waitForRendering(tab)
            verify(!part(tab, "chooseTestTitle").truncated, "tool " + tool)
        }
    }

    function test_compactContentHeight() {
        ShellWindow.resizeAspectRatio = 0.75
        const tab = make()
        selectTool(tab, 1)
        tryCompare(part(tab, "testContent"), "height", 318)
        tab.impl.pingHasResult = true
        tryCompare(part(tab, "testContent"), "height", 424)
    }

    function test_settingsSave_data() {
        return [
            { tag: "mtr", tool: 0, interval: "1500", size: "100", writes: { mtrIntervalMs: 1500, mtrPingSize: 100 },
              event: TrackReasons.NETWORK_ANALYZER_TOOLS_MTR_SETTINGS_SAVED_SUBMIT },
            { tag: "tcping custom", tool: 2, interval: "800", mode: "custom", port: "8443",
              writes: { tcpPingIntervalMs: 800, tcpPort: 8443 }, event: TrackReasons.NETWORK_ANALYZER_TOOLS_TCPING_SETTINGS_SAVED_SUBMIT },
            { tag: "tcping auto", tool: 2, interval: "900", mode: "auto", port: "8443",
              writes: { tcpPingIntervalMs: 900, tcpPort: 0 }, event: TrackReasons.NETWORK_ANALYZER_TOOLS_TCPING_SETTINGS_SAVED_SUBMIT },
            { tag: "ping", tool: 1, interval: "2000", writes: { pingIntervalMs: 2000 }, event: -1 },
        ]
    }

    function test_settingsSave(data) {
        const tab = make()
        ScannerController.tcpPort = 5000
        selectTool(tab, data.tool)
        mouseClick(part(tab, data.tool === 0 ? "settingsBtn" : "pingSettingsBtn"))
        const popup = part(tab, "settingsPopup")
        tryCompare(popup, "opened", true)
        verify(ShellWindow.overlay)
        compare(popup.showPingSize, data.tool === 0)
        compare(popup.showTcpPort, data.tool === 2)
        if (data.tool === 2)
            compare(popup.portMode, "custom")
        popup.intervalMs = data.interval
        if (data.size)
            popup.pingSizeBytes = data.size
        if (data.mode) {
            popup.portMode = data.mode
            popup.tcpPort = data.port
        }
        mouseClick(part(popup, "rightButton"))
        tryCompare(popup, "opened", false)
        verify(!ShellWindow.overlay)
        for (const key in data.writes)
            compare(ScannerController[key], data.writes[key], key)
        if (data.event >= 0)
            verify(tracked().indexOf(data.event) >= 0)
    }

    // Values the store refused keep their stored ones, which the next opening shows: said as a
    // refusal, closed, and never reported as saved.
    function test_settingsTheStoreRefuses_data() {
        return [
            { tag: "mtr interval", tool: 0, refused: "mtrIntervalMs", interval: "1500", size: "100",
              kept: { mtrIntervalMs: 1000, mtrPingSize: 100 }, shown: "1000", title: "Settings not saved" },
            { tag: "tcping port", tool: 2, refused: "tcpPort", interval: "800", mode: "custom", port: "8443",
              kept: { tcpPingIntervalMs: 800, tcpPort: 5000 }, shown: "800", title: "Settings not saved" },
            { tag: "ping interval", tool: 1, refused: "pingIntervalMs", interval: "2000", kept: { pingIntervalMs: 1500 },
              shown: "1500", title: "Settings not saved" },
            { tag: "clear all", tool: 1, refused: "pingIntervalMs", clear: true, kept: { pingIntervalMs: 1500 },
              shown: "1500", title: "Settings not reset" },
        ]
    }
    function test_settingsTheStoreRefuses(data) {
        const tab = make()
        ScannerController.tcpPort = 5000
        ScannerController.pingIntervalMs = 1500
        ScannerController.fakeRefuseWrites(data.refused)
        TrackManager.fakeReset()
        selectTool(tab, data.tool)
        const button = data.tool === 0 ? "settingsBtn" : "pingSettingsBtn"
        mouseClick(part(tab, button))
        const popup = part(tab, "settingsPopup")
        tryCompare(popup, "opened", true)
        if (!data.clear) {
            popup.intervalMs = data.interval
            if (data.size)
                popup.pingSizeBytes = data.size
            if (data.mode) {
                popup.portMode = data.mode
                popup.tcpPort = data.port
            }
        }
        mouseClick(part(popup, data.clear ? "leftButton" : "rightButton"))
        tryCompare(popup, "opened", false)
        for (const key in data.kept)
            compare(ScannerController[key], data.kept[key], key)
        tryVerify(() => titles("tools-settings-error").length === 1, stepBound)
        compare(titles("tools-settings-error"), [data.title])
        compare(tracked().filter(e => e === TrackReasons.NETWORK_ANALYZER_TOOLS_MTR_SETTINGS_SAVED_SUBMIT
                                 || e === TrackReasons.NETWORK_ANALYZER_TOOLS_TCPING_SETTINGS_SAVED_SUBMIT), [])
        mouseClick(part(tab, button))
        tryCompare(popup, "opened", true)
        compare(popup.intervalMs, data.shown, "the dialog shows what is stored")
        popup.close()
        tryCompare(popup, "opened", false)
    }

    function test_destroyedWithSettingsOpen() {
        const tab = make()
        mouseClick(part(tab, "settingsBtn"))
        tryCompare(part(tab, "settingsPopup"), "opened", true)
        verify(ShellWindow.overlay)
        tab.destroy()
        tryCompare(ShellWindow, "overlay", false)
    }

    function test_settingsClearAll() {
        const tab = make()
        ScannerController.pingIntervalMs = 3000
        selectTool(tab, 1)
        mouseClick(part(tab, "pingSettingsBtn"))
        const popup = part(tab, "settingsPopup")
        tryCompare(popup, "opened", true)
        compare(popup.intervalMs, "3000")
        mouseClick(part(popup, "leftButton"))
        tryCompare(popup, "opened", false)
        const resets = ScannerController.fakeCalls.filter(c => c.method.startsWith("reset")).map(c => c.method)
        compare(resets, ["resetPingIntervalMs", "resetTcpPingIntervalMs", "resetMtrIntervalMs", "resetMtrPingSize", "resetTcpPort"])
        compare(ScannerController.pingIntervalMs, 1000)
    }
}
