import QtQuick
import QtTest
import brevano
import "../stubs"

// The real-time monitoring tab over the fake controller: the off and on states, switching on and
// off, following the controller's interface list, the server bar's badges and cloud area, the
// time frame, the chart caption, and what the logs and settings buttons hand the page.
TestCase {
    id: testCase
    name: "RealTimeMonitoringTab"
    when: windowShown
    visible: true
    width: 1200
    height: 1100

    MainStub { id: mainStub }

    // What the tab asks of the page.
    SignalSpy {
        id: logsSpy
        signalName: "logsRequested"
    }
    SignalSpy {
        id: settingsSpy
        signalName: "settingsRequested"
    }

    // A monitored server's face as the tab, its chart and health panel read it.
    Component {
        id: tabComponent
        RealTimeMonitoringTab { width: 1100 }
    }

    // The controller rebuilds its list inside the write that switches monitoring on.
    property var nextInterfaces: []
    function rebuildOnSwitchOn(value) {
        if (value) {
            DiagnosticsController.selectedInterface = null
            DiagnosticsController.fakeSetInterfaces(testCase.nextInterfaces)
        }
    }
    function initTestCase() {
        DiagnosticsController.enabledChanged.connect(rebuildOnSwitchOn)
    }
    function cleanupTestCase() {
        DiagnosticsController.enabledChanged.disconnect(rebuildOnSwitchOn)
    }

    function makeInterface(name, address) {
        const iface = DiagnosticsController.fakeMakeInterface()
        iface.fakeSet("name", name)
        iface.fakeSet("publicIpAddress", address)
        iface.fakeSet("gatewayIpAddress", "192.168.1.1")
        for (const server of [iface.internetServer, iface.gatewayServer, iface.awsServer])
            server.fakeSet("health", BVHealthStatus.Stable)
        return iface
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        DiagnosticsController.fakeReset()
        DiagnosticsController.fakeSetInterfaces([])
        MultiInternetController.fakeReset()
        TrackManager.fakeReset()
        logsSpy.target = null
        logsSpy.clear()
        settingsSpy.target = null
        settingsSpy.clear()
        nextInterfaces = []
    }

    function makeTab() {
        const tab = createTemporaryObject(tabComponent, testCase)
        verify(tab)
        logsSpy.target = tab
        settingsSpy.target = tab
        return tab
    }
    function child(tab, name) {
        const found = findChild(tab, name)
        verify(found, name)
        return found
    }
    function findChildren(item, name) {
        const found = []
        const walk = node => {
            for (let i = 0; i < node.children.length; ++i) {
                if (node.children[i].objectName === name)
                    found.push(node.children[i])
                walk(node.children[i])
            }
        }
        walk(item)
        return found
    }
    function events() {
        return TrackManager.fakeCalls.filter(call => call.method === "track").map(call => call.args)
    }
    function switchOn(tab, interfaces) {
        nextInterfaces = interfaces
        mouseClick(child(tab, "powerButton"))
        waitForRendering(tab)
    }

    function test_offState_data() {
        return [ { tag: "full size", scale: 1, height: 550 }, { tag: "compact", scale: 0.75, height: 375 } ]
    }
    function test_offState(data) {
        ShellWindow.resizeAspectRatio = data.scale
        const tab = makeTab()
        verify(child(tab, "offStatePanel").visible)
        verify(!child(tab, "headerRect").visible)
        verify(!child(tab, "contentRect").visible)
        compare(tab.implicitHeight, data.height)
        compare(events(), [[TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_TAB_VIEWED, {}]])
    }

    function test_switchOnSelectsTheFirstInterfaceAndTheInternet() {
        const first = makeInterface("Ethernet", "203.0.113.7")
        const second = makeInterface("Wi-Fi", "198.51.100.2")
        const tab = makeTab()
        TrackManager.fakeReset()
        switchOn(tab, [first, second])
        verify(child(tab, "headerRect").visible)
        verify(child(tab, "contentRect").visible)
        verify(!child(tab, "offStatePanel").visible)
        compare(tab.implicitHeight, 92 + 24 + 430)
        compare(DiagnosticsController.selectedInterface, first)
        compare(tab.selectedInterfaceIndex, 0)
        compare(tab.selectedServerIndex, 0)
        compare(tab.selectedServer, first.internetServer)
        compare(child(tab, "ipAddressValue").text, "203.0.113.7")
        compare(events(), [[TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_MONITORING_START_USED, {}]])
        // The chart holds the internet server's line and its two marker strips.
        const chart = child(tab, "rttChart")
        verify(chart.ifSeriesExist("Internet"))
        verify(chart.findSeriesByMetric("Internet", "packetLoss"))
        compare(chart.basePacketLossSeries, chart.findSeriesByMetric("Internet", "packetLoss"))
        compare(chart.chartView.count, 3)
    }

    function test_switchOnWithoutInterfaces() {
        const tab = makeTab()
        switchOn(tab, [])
        compare(tab.selectedInterfaceIndex, 0)
        compare(DiagnosticsController.selectedInterface, null)
        compare(tab.selectedServer, undefined)
        compare(child(tab, "ipAddressValue").text, "")
        compare(child(tab, "avgValue").visible, false)
        compare(child(tab, "rttChart").chartView.count, 0)
    }

    function test_turnOffEmptiesTheChartAndKeepsTheSelection() {
        const first = makeInterface("Ethernet", "203.0.113.7")
        const tab = makeTab()
        switchOn(tab, [first])
        mouseClick(child(tab, "serverButton1"))
        TrackManager.fakeReset()
        mouseClick(child(tab, "turnOffButton"))
        compare(DiagnosticsController.enabled, false)
        verify(child(tab, "offStatePanel").visible)
        compare(child(tab, "rttChart").chartView.count, 0)
        compare(tab.selectedServerName, "gatewayServer")
        compare(events(), [[TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_MONITORING_STOP_USED, {}]])
        // Switching on again returns to the internet server of the new first interface.
        switchOn(tab, [makeInterface("Wi-Fi", "198.51.100.2")])
        compare(tab.selectedServerName, "internetServer")
        compare(tab.selectedServerIndex, 0)
    }

    function test_followsTheInterfaceList() {
        const first = makeInterface("Ethernet", "203.0.113.7")
        const second = makeInterface("Wi-Fi", "198.51.100.2")
        const tab = makeTab()
        switchOn(tab, [first, second])
        DiagnosticsController.selectedInterface = second
        DiagnosticsController.fakeSetInterfaces([first, second])
        compare(tab.selectedInterfaceIndex, 1)
        // The selected interface moves: the index follows and the selection is not written.
        const writes = DiagnosticsController.fakeCallCount("setSelectedInterface")
        DiagnosticsController.fakeSetInterfaces([second, first])
        compare(tab.selectedInterfaceIndex, 0)
        compare(tab.selectedServer, second.internetServer)
        compare(DiagnosticsController.fakeCallCount("setSelectedInterface"), writes)
        // It disappears: the first interface takes its place.
        DiagnosticsController.fakeSetInterfaces([first])
        compare(DiagnosticsController.selectedInterface, first)
        compare(tab.selectedInterfaceIndex, 0)
    }

    function test_interfaceChooserFollowsMultiInternet() {
        const first = makeInterface("Ethernet", "203.0.113.7")
        const second = makeInterface("Wi-Fi", "198.51.100.2")
        const tab = makeTab()
        switchOn(tab, [first, second])
        const combo = child(tab, "comboInterfaces")
        verify(!combo.visible)
        verify(!child(tab, "interfacesSeparator").visible)
        MultiInternetController.fakeSet("enableMultiInternet", true)
        verify(combo.visible)
        verify(child(tab, "interfacesSeparator").visible)
        compare(combo.displayText, "Ethernet")
        TrackManager.fakeReset()
        combo.activated(1)
        compare(tab.selectedInterfaceIndex, 1)
        compare(DiagnosticsController.selectedInterface, second)
        compare(combo.displayText, "Wi-Fi")
        compare(child(tab, "ipAddressValue").text, "198.51.100.2")
        compare(events(), [[TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_INTERFACE_CHANGE_CONFIG,
                            { "network_interface": "Wi-Fi" }]])
    }

    function test_badges_data() {
        return [
            { tag: "stable", health: 1, visible: false },
            { tag: "unknown", health: 0, visible: true, color: "#878D97" },
            { tag: "unstable", health: 2, visible: true, color: "#EED80E" },
            { tag: "critical", health: 3, visible: true, color: "#EB8322" }
        ]
    }
    function test_badges(data) {
        const first = makeInterface("Ethernet", "203.0.113.7")
        const tab = makeTab()
        switchOn(tab, [first])
        first.gatewayServer.fakeSet("health", data.health)
        first.awsServer.fakeSet("health", data.health)
        const button = child(tab, "serverButton1")
        compare(button.badgeVisible, data.visible)
        compare(child(tab, "awsButtonArea").hasBadge, data.visible)
        if (data.visible) {
            compare(button.badgeColor, Qt.color(data.color))
            compare(child(tab, "awsButtonArea").badgeColor, Qt.color(data.color))
        }
        // Without a selected interface no badge shows.
        DiagnosticsController.selectedInterface = null
        compare(button.badgeVisible, false)
        compare(child(tab, "awsButtonArea").hasBadge, false)
    }

    function test_cloudArea() {
        const first = makeInterface("Ethernet", "203.0.113.7")
        const tab = makeTab()
        switchOn(tab, [first])
        verify(!child(tab, "serverButton2").visible)
        const wrapper = child(tab, "awsCombinedWrapper")
        verify(Qt.colorEqual(wrapper.border.color, "transparent"))
        verify(!child(tab, "awsDivider").visible)
        const narrow = child(tab, "awsButtonArea").width
        TrackManager.fakeReset()
        mouseClick(child(tab, "awsButtonMouseArea"))
        compare(tab.selectedServerIndex, 2)
        compare(tab.selectedServer, first.awsServer)
        verify(Qt.colorEqual(wrapper.border.color, "#22EBA3"))
        verify(child(tab, "awsDivider").visible)
        verify(child(tab, "comboBoxAmazonServer").visible)
        compare(events()[0], [TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_TAB_CLICKED, { "tab_name": "Amazon AWS" }])
        verify(child(tab, "rttChart").ifSeriesExist("Amazon AWS"))
        verify(!child(tab, "rttChart").ifSeriesExist("Internet"))
        // The badge widens the area by its gap and its size.
        first.awsServer.fakeSet("health", 3)
        tryCompare(child(tab, "awsButtonArea"), "width", Math.ceil(narrow + 18 + 8))
        mouseClick(child(tab, "serverButton0"))
        verify(!child(tab, "awsDivider").visible)
        verify(!child(tab, "comboBoxAmazonServer").visible)
    }

    function test_timeframeReachesTheSelectedServers() {
        const first = makeInterface("Ethernet", "203.0.113.7")
        const tab = makeTab()
        switchOn(tab, [first])
        const box = child(tab, "timeframeComboBox")
        TrackManager.fakeReset()
        box.currentIndex = 2
        box.activated(2)
        compare(child(tab, "rttChart").controller.visibleDatapoints, 15)
        compare(first.internetServer.periodMinutes, 15)
        compare(first.gatewayServer.periodMinutes, 1)
        compare(events(), [[TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_INTERVAL_CHANGE_CONFIG,
                            { "refresh_interval": 15 }]])
        mouseClick(child(tab, "serverButton1"))
        compare(first.gatewayServer.periodMinutes, 15)
        // The entry already chosen is reported again.
        box.activated(2)
        compare(events().length, 3)
    }

    function test_captionValues_data() {
        return [
            { tag: "no samples", value: -1, text: "\u2014" },
            { tag: "an answer under a millisecond", value: 0, text: "<1 ms" },
            { tag: "a value", value: 42, text: "42 ms" }
        ]
    }
    function test_captionValues(data) {
        const first = makeInterface("Ethernet", "203.0.113.7")
        const tab = makeTab()
        switchOn(tab, [first])
        first.internetServer.fakeSet("avgPingForPeriod", data.value)
        first.internetServer.fakeSet("minPingForPeriod", data.value)
        first.internetServer.fakeSet("maxPingForPeriod", data.value)
        compare(child(tab, "avgValue").text, data.text)
        compare(child(tab, "minValue").text, data.text)
        compare(child(tab, "maxValue").text, data.text)
    }

    // The tab as wide as the tour shows it at both scales, with three-digit figures: the caption's
    // legend stays whole.
    function test_captionLegendIsWhole_data() {
        return [ { tag: "full size", scale: 1, width: 1100 }, { tag: "compact", scale: 0.75, width: 940 } ]
    }
    function test_captionLegendIsWhole(data) {
        ShellWindow.resizeAspectRatio = data.scale
        const first = makeInterface("Ethernet", "203.0.113.7")
        const tab = makeTab()
        tab.width = data.width
        switchOn(tab, [first])
        first.internetServer.fakeSet("avgPingForPeriod", 123)
        first.internetServer.fakeSet("minPingForPeriod", 100)
        first.internetServer.fakeSet("maxPingForPeriod", 456)
        waitForRendering(tab)
        for (const name of ["latencyText", "uptimeText", "packetLossText"])
            verify(!child(tab, name).truncated, name)
        const caption = child(tab, "chartCaption")
        const loss = child(tab, "packetLossText")
        verify(loss.mapToItem(caption, loss.width, 0).x <= caption.width + 0.5)
    }

    function test_legendAndLastValue() {
        const first = makeInterface("Ethernet", "203.0.113.7")
        DiagnosticsController.fakeSet("internetHost1", "Google")
        DiagnosticsController.fakeSet("internetHost2", "Cloudflare")
        const tab = makeTab()
        switchOn(tab, [first])
        const chart = child(tab, "rttChart")
        compare(chart.legendModel.length, 2)
        compare(chart.legendModel[1].text, "Cloudflare")
        first.internetServer.fakeSet("lastPing", 12)
        first.internetServer.fakeSet("lastPingHost1", 14)
        first.internetServer.fakeSet("lastPingHost2", 19)
        compare(chart.lastValueText, "12 ms")
        // Isolating a host draws its own markers and shows its last value.
        chart.selectedLegendIndex = 1
        compare(chart.lastValueText, "19 ms")
        verify(chart.findSeriesByMetric("Internet", "filtered1"))
        chart.selectedLegendIndex = -1
        compare(chart.findSeriesByMetric("Internet", "filtered1"), null)
        mouseClick(child(tab, "serverButton1"))
        compare(chart.legendModel.length, 0)
        first.gatewayServer.fakeSet("lastPing", 3)
        compare(chart.lastValueText, "3 ms")
        compare(chart.lastValueNum, 3)
        first.gatewayServer.fakeSet("lastPing", 0)
        compare(chart.lastValueText, "<1 ms")
        compare(chart.lastValueNum, 0)
    }

    // The latency legend shows a dash in each line's colour, and every colour of the chart means
    // one thing: the second host's line is neither the first's nor the loss markers' orange nor
    // the uptime markers' green (the legend's dash was white, and orange both a host's line and
    // the loss swatch). The lines are drawn over the markers at the chart's foot: the markers'
    // series come first.
    function test_theLegendsColoursAreTheLines_data() {
        return [
            { tag: "two hosts", second: true, dashes: 2 },
            { tag: "one host", second: false, dashes: 1 },
        ]
    }
    function test_theLegendsColoursAreTheLines(data) {
        const first = makeInterface("Ethernet", "203.0.113.7")
        first.internetServer.fakeSet("server2Available", data.second)
        const tab = makeTab()
        switchOn(tab, [first])
        const chart = child(tab, "rttChart")
        chart.showSeries()
        const lines = []
        let lastMarker = -1
        let firstLine = -1
        for (let i = 0; i < chart.chartView.count; ++i) {
            const series = chart.chartView.series(i)
            if (series.metric === "latency") {
                lines.push(series.color)
                if (firstLine < 0)
                    firstLine = i
            } else {
                lastMarker = i
            }
        }
        compare(lines.length, data.dashes)
        verify(lastMarker < firstLine, "the markers under the lines")
        const dashes = findChildren(child(tab, "latencyIcon"), "latencyDash")
        compare(dashes.length, data.dashes)
        for (let i = 0; i < dashes.length; ++i)
            verify(Qt.colorEqual(dashes[i].color, lines[i]), "dash " + i + " in its line's colour")
        for (const colour of lines) {
            verify(!Qt.colorEqual(colour, Theme.error), "a line in the loss markers' colour")
            verify(!Qt.colorEqual(colour, Theme.success), "a line in the uptime markers' colour")
        }
        if (data.second)
            verify(!Qt.colorEqual(lines[0], lines[1]), "both hosts in one colour")
    }

    function test_viewLogsHandsTheSelection() {
        const first = makeInterface("Ethernet", "203.0.113.7")
        const tab = makeTab()
        switchOn(tab, [first])
        mouseClick(child(tab, "serverButton1"))
        TrackManager.fakeReset()
        mouseClick(child(tab, "viewLogsButton"))
        compare(ShellWindow.overlay, true)
        compare(logsSpy.count, 1)
        const details = logsSpy.signalArguments[0][0]
        compare(details.diagnosticsSever, first.gatewayServer)
        compare(details.interfaceData, first)
        compare(details.serverName, "Gateway")
        compare(events(), [[TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_PANEL_LOGS_VIEWED, {}]])
    }

    function test_openSettingsHandsTheDescriptor() {
        const first = makeInterface("Ethernet", "203.0.113.7")
        const tab = makeTab()
        switchOn(tab, [first])
        mouseClick(child(tab, "serverButton1"))
        TrackManager.fakeReset()
        mouseClick(child(tab, "settingsButton"))
        compare(settingsSpy.count, 1)
        const [row, gatewayIp] = settingsSpy.signalArguments[0]
        compare(row.serverPropertyName, "gatewayServer")
        compare(row.serverName, "Gateway")
        compare(gatewayIp, "192.168.1.1")
        compare(events(), [[TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_PANEL_SETTINGS_VIEWED, {}]])
    }

    function test_truncatedTextsShowTheirWholeText() {
        const first = makeInterface("Ethernet", "2001:db8:1234:5678:9abc:def0:1234:5678")
        const tab = makeTab()
        switchOn(tab, [first])
        const title = child(tab, "serverMonitoringText")
        verify(!title.truncated)
        verify(!child(tab, "serverMonitoringTextMA").enabled)
        tab.width = 700
        waitForRendering(tab)
        verify(title.truncated)
        const area = child(tab, "serverMonitoringTextMA")
        verify(area.enabled)
        compare(area.cursorShape, Qt.PointingHandCursor)
        compare(child(tab, "serverMonitoringTextToolTip").title, "Monitor your internet service")
    }

    function test_hoverOutsideEmptiesTheTooltip() {
        const first = makeInterface("Ethernet", "203.0.113.7")
        const tab = makeTab()
        switchOn(tab, [first])
        const chart = child(tab, "rttChart")
        chart.hoverMousePos = Qt.point(40, 40)
        // No marker and no line under the pointer: no rows, the tooltip above the plot.
        compare(chart.tooltipItems, [])
        compare(chart.tooltipAnchorY, -1)
        chart.tooltipItems = [{ color: "#9F22EB", value: 3, unit: "%" }]
        chart.tooltipAnchorY = 12
        chart.hoverMousePos = Qt.point(-1, -1)
        compare(chart.tooltipItems, [])
        compare(chart.tooltipAnchorY, -1)
    }

    // The header, its badges and the chart read one selection, which follows the controller's
    // wherever it is made.
    function test_theHeaderAndTheChartShowOneInterface() {
        const first = makeInterface("Ethernet", "203.0.113.7")
        const second = makeInterface("Wi-Fi", "198.51.100.2")
        second.gatewayServer.fakeSet("health", BVHealthStatus.Critical)
        const tab = makeTab()
        switchOn(tab, [first, second])
        compare(child(tab, "ipAddressValue").text, "203.0.113.7")
        compare(tab.selectedServer, first.internetServer)
        DiagnosticsController.selectedInterface = second
        compare(tab.selectedInterfaceIndex, 1)
        compare(tab.selectedInterfaceData, second)
        compare(child(tab, "ipAddressValue").text, "198.51.100.2")
        compare(tab.selectedServer, second.internetServer)
        verify(child(tab, "rttChart").ifSeriesExist("Internet"))
        // Back through the page's own choice: the controller follows it.
        DiagnosticsController.selectedInterface = first
        compare(tab.selectedInterfaceIndex, 0)
        compare(child(tab, "ipAddressValue").text, "203.0.113.7")
        compare(tab.selectedServer, first.internetServer)
    }
}
