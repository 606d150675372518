import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import Brevano.LayeringSystem

// The analyzer's Tools tab: MTR, Ping and TCPing against a host the user types. The picker card
// chooses the tool and holds its fields and Start/Stop button; the interface bar names the network
// interface and provider of the last run; below it the MTR view or one of the two Ping/TCPing
// views. Tests run in ScannerController; the state object `impl` starts, stops and follows them
// and turns each Ping or TCPing delivery into what its view shows. One Ping-or-TCPing run and one
// MTR run may go at once. Starting asks the host page for an interface (`requestInterfacesPopup`),
// which answers with `startTest`.
//
// The main window's names ("main", "resizeAspectRatio") come from its context; the views are
// known to the linter only through their loaders.
// The start button's named content is made at once, which is sound: it always shows.
// qmllint disable unqualified deferred-property-id
Item {
    id: root
    objectName: "toolsTab"

    enum TestType { MTR, Ping, TCPing, Total }

    readonly property int currentToolIndex: impl.currentToolIndex
    property alias selectedInterface: impl.selectedInterface
    // The state object and the settings dialog, for tests and the tour.
    readonly property alias impl: impl
    readonly property alias settingsDialog: settingsPopup

    signal requestInterfacesPopup()

    implicitHeight: layout.implicitHeight

    function requestTestStart() {
        if (impl.currentToolIndex === ToolsTab.TestType.MTR && impl.mtrIsRunning) {
            startTest()
            return
        }
        if (impl.currentToolIndex !== ToolsTab.TestType.MTR && impl.isRunning) {
            impl.stopPingTest()
            return
        }
        if (!impl.canStartCurrentTest())
            return
        impl.selectedInterface = null
        ScannerController.selectedInterfaceMac = ""
        requestInterfacesPopup()
    }

    function startTest() {
        if (impl.currentToolIndex === ToolsTab.TestType.MTR)
            impl.startStopMtrTest()
        else
            impl.startPingTest(impl.currentToolIndex)
    }

    // Only the tab's own runs: the scanner's other tests (a speed test of the scanner tab) go on.
    function stopOnLeave() {
        if (!impl.isRunning && !impl.mtrIsRunning)
            return
        if (impl.mtrIsRunning)
            impl.mtrStopRequested = true
        if (impl.isRunning)
            impl.leaveStopRequested = true
        ScannerController.stop()
    }

    onVisibleChanged: {
        if (visible)
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_CONTENT_VIEWED)
        else
            stopOnLeave()
    }
    Component.onCompleted: if (visible) TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_CONTENT_VIEWED)
    // A dialog that goes with the tab no longer reports its close: the window's cover goes too.
    Component.onDestruction: {
        stopOnLeave()
        if (settingsPopup.opened)
            main.overlay = false
    }

    QtObject {
        id: impl

        property int currentToolIndex: ToolsTab.TestType.MTR
        property bool isRunning: false
        property bool pingStopRequested: false
        property bool tcpStopRequested: false
        property bool mtrIsRunning: false
        // The run was stopped because the tab went out of sight: its end is not reported.
        property bool leaveStopRequested: false
        // A run ended without a result and without a stop: the error, if one comes, follows the
        // end at once; when none comes the end is reported as a failure all the same.
        property bool endedWithoutResult: false
        property bool mtrStopRequested: false
        property var mtrHops: []
        property var selectedInterface: null
        property string mtrInterfaceName: ""
        property string mtrProviderName: ""
        property string currentProviderName: ""
        readonly property string activeInterfaceName: {
            if (currentToolIndex === ToolsTab.TestType.MTR && mtrInterfaceName !== "")
                return mtrInterfaceName
            if (selectedInterface && selectedInterface.name)
                return String(selectedInterface.name)
            if (selectedInterface && selectedInterface.device)
                return String(selectedInterface.device)
            return "-"
        }
        readonly property string activeBadgeText: {
            if (selectedInterface && selectedInterface.priority !== undefined && selectedInterface.priority !== null)
                return selectedInterface.priority === 1 ? qsTr("Primary network") : qsTr("Secondary network")
            return qsTr("Primary network")
        }
        readonly property string activeProviderName: {
            if (currentToolIndex === ToolsTab.TestType.MTR && mtrProviderName !== "")
                return mtrProviderName
            if (currentProviderName !== "")
                return currentProviderName
            if (selectedInterface && selectedInterface.isp)
                return String(selectedInterface.isp)
            return "-"
        }
        readonly property int continuousChartWindowMs: 60 * 1000
        readonly property int maxContinuousChartPoints: 3600
        readonly property int maxContinuousRawLines: 1000

        // The view state of the Ping and TCPing views.
        property string pingBannerText: ""
        property string pingFooterText: ""
        property var pingConnectionStatus: undefined
        property var pingStatsModel: []
        property string pingLatencyText: "--"
        property string pingRawOutput: ""
        property bool pingHasResult: false
        property int pingSamplesProcessed: 0
        property var pingChartData: []
        property bool pingChartHasStats: false
        property int pingChartAvgMs: 0
        property int pingChartMinMs: 0
        property int pingChartMaxMs: 0
        property int pingChartIntervalMs: 1000
        property int pingChartExpectedPointCount: 4
        property real pingChartWindowMs: 60 * 1000
        property int pingViewMode: 0

        property string tcpBannerText: ""
        property string tcpFooterText: ""
        property var tcpConnectionStatus: undefined
        property var tcpStatsModel: []
        property string tcpLatencyText: "--"
        property string tcpRawOutput: ""
        property bool tcpHasResult: false
        property int tcpSamplesProcessed: 0
        property var tcpChartData: []
        property bool tcpChartHasStats: false
        property int tcpChartAvgMs: 0
        property int tcpChartMinMs: 0
        property int tcpChartMaxMs: 0
        property int tcpChartIntervalMs: 1000
        property int tcpChartExpectedPointCount: 4
        property real tcpChartWindowMs: 60 * 1000
        property int tcpViewMode: 0

        // The Pinger protocols and ScannerController tests, as numbers.
        readonly property int protoIcmp: 0
        readonly property int protoTcp: 1
        readonly property int testPing: 2
        readonly property int testMtr: 4

        function getTabName(toolIndex) {
            if (toolIndex === ToolsTab.TestType.MTR)
                return qsTr("MTR")
            if (toolIndex === ToolsTab.TestType.Ping)
                return qsTr("Ping")
            if (toolIndex === ToolsTab.TestType.TCPing)
                return qsTr("TCPing")
            console.warn("Unknown tool index:", toolIndex)
            return ""
        }

        function currentHostInput() {
            const text = currentToolIndex === ToolsTab.TestType.MTR ? testPicker.mtrServer : testPicker.host
            return text ? String(text).trim() : ""
        }

        function isValidIpv4(host) {
            return /^(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)(\.(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)){3}$/.test(host)
        }

        function isValidIpv6(host) {
            return host.indexOf(":") >= 0 && /^[0-9A-Fa-f:]+$/.test(host)
        }

        function isValidDomain(host) {
            return /^(?=.{1,253}$)(?:[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?\.)+[A-Za-z]{2,63}$/.test(host)
        }

        function isCurrentHostInputValid() {
            const host = currentHostInput()
            if (host === "")
                return false
            return host.toLowerCase() === "localhost" || isValidIpv4(host) || isValidIpv6(host) || isValidDomain(host)
        }

        function isCurrentPingCountValid() {
            if (currentToolIndex === ToolsTab.TestType.MTR)
                return true
            const text = testPicker.pingCount ? String(testPicker.pingCount).trim() : ""
            if (text === "" || !/^\d+$/.test(text))
                return false
            const count = parseInt(text, 10)
            return count === 0 || count >= 4
        }

        function canStartCurrentTest() {
            if (currentToolIndex === ToolsTab.TestType.MTR)
                return !mtrIsRunning && isCurrentHostInputValid()
            return !isRunning && isCurrentHostInputValid() && isCurrentPingCountValid()
        }

        function startPingTest(toolIndex) {
            if (isRunning || (toolIndex !== ToolsTab.TestType.Ping && toolIndex !== ToolsTab.TestType.TCPing))
                return
            const isTcp = toolIndex === ToolsTab.TestType.TCPing
            resetPingViewState(isTcp)
            const proto = isTcp ? protoTcp : protoIcmp
            const count = parseInt(String(testPicker.pingCount).trim(), 10)
            const host = String(testPicker.host).trim()
            if (!isFinite(count) || (count !== 0 && count < 4))
                return
            const continuous = count === 0
            const interval = isTcp ? ScannerController.tcpPingIntervalMs : ScannerController.pingIntervalMs
            const windowMs = continuous ? continuousChartWindowMs : Math.max(interval, Math.max(0, count - 1) * interval)
            leaveStopRequested = false
            endedWithoutResult = false
            if (isTcp) {
                tcpStopRequested = false
                tcpChartIntervalMs = interval
                tcpChartExpectedPointCount = count
                tcpChartWindowMs = windowMs
            } else {
                pingStopRequested = false
                pingChartIntervalMs = interval
                pingChartExpectedPointCount = count
                pingChartWindowMs = windowMs
            }
            const port = isTcp ? ScannerController.tcpPort : 0
            if (!ScannerController.startPingTest(proto, host, count, port)) {
                showTestErrorToast()
                return
            }
            isRunning = true
            TrackManager.track(isTcp ? TrackReasons.NETWORK_ANALYZER_TOOLS_TCPING_START_USED
                                     : TrackReasons.NETWORK_ANALYZER_TOOLS_PING_START_USED,
                               { "is_continuous": continuous })
        }

        function stopPingTest() {
            if (!isRunning || currentToolIndex === ToolsTab.TestType.MTR)
                return
            const isTcp = currentToolIndex === ToolsTab.TestType.TCPing
            if (isTcp)
                tcpStopRequested = true
            else
                pingStopRequested = true
            ScannerController.stop()
            TrackManager.track(isTcp ? TrackReasons.NETWORK_ANALYZER_TOOLS_TCPING_STOP_USED
                                     : TrackReasons.NETWORK_ANALYZER_TOOLS_PING_STOP_USED)
        }

        function startStopMtrTest() {
            if (mtrIsRunning) {
                TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_MTR_STOP_USED)
                mtrStopRequested = true
                ScannerController.stopMtr()
                mtrIsRunning = false
                return
            }
            mtrStopRequested = false
            mtrHops = []
            mtrIsRunning = true
            if (!ScannerController.startMtrTest(String(testPicker.mtrServer).trim())) {
                mtrIsRunning = false
                showTestErrorToast()
                return
            }
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_MTR_START_USED)
        }

        function onErrorOccurred(test, error) {
            if (test === testMtr) {
                const ignoredMtr = mtrStopRequested || !mtrIsRunning
                mtrIsRunning = false
                mtrStopRequested = false
                if (!ignoredMtr)
                    showTestErrorToast()
                return
            }
            const ignored = (!isRunning && !endedWithoutResult) || pingStopRequested || tcpStopRequested
                            || leaveStopRequested
            endedWithoutResult = false
            isRunning = false
            pingStopRequested = false
            tcpStopRequested = false
            if (ignored)
                return
            const text = String(error === undefined || error === null ? "" : error).toLowerCase()
            const hostWords = ["host", "lookup failed", "not found", "dns", "invalid", "route"]
            if (hostWords.some(word => text.indexOf(word) >= 0))
                showInvalidHostToast()
            else
                showTestErrorToast()
        }

        function onPingTestUpdated(payload) {
            const result = payload ? payload.result : undefined
            if (!result || (result.protocol !== protoTcp && result.protocol !== protoIcmp))
                return
            updateInterfaceInfo(payload)
            applyPingViewUpdate(result, payload, result.protocol === protoTcp, false)
        }

        function onPingTestFinished(payload) {
            const result = payload && payload.result ? payload.result : {}
            if (result.protocol !== protoIcmp && result.protocol !== protoTcp) {
                if (isRunning && !pingStopRequested && !tcpStopRequested && !leaveStopRequested) {
                    endedWithoutResult = true
                    Qt.callLater(reportEndWithoutResult) // qmllint disable type
                }
                isRunning = false
                return
            }
            const isTcp = result.protocol === protoTcp
            const stopped = isTcp ? tcpStopRequested : pingStopRequested
            updateInterfaceInfo(payload)
            applyPingViewUpdate(result, payload, isTcp, true)
            if (!stopped) {
                if (!(result.received > 0))
                    showTestErrorToast()
                else
                    Snackbar.show("tools-test-completed", Snackbar.success, qsTr("Test completed!"), "")
            }
            if (isTcp)
                TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_TCPING_COMPLETE_USED)
            if (isTcp)
                tcpStopRequested = false
            else
                pingStopRequested = false
            isRunning = false
        }

        function reportEndWithoutResult() {
            if (!endedWithoutResult)
                return
            endedWithoutResult = false
            showTestErrorToast()
        }

        function onMtrTestUpdated(payload) {
            const hops = payload && payload.result ? payload.result.hops : undefined
            mtrHops = hops ? hops : []
        }

        function onMtrTestFinished() {
            if (!mtrIsRunning)
                return
            const stopped = mtrStopRequested
            mtrStopRequested = false
            mtrIsRunning = false
            if (!stopped && (!mtrHops || mtrHops.length === 0))
                showTestErrorToast()
        }

        function updateInterfaceInfo(payload) {
            const iface = payload && payload.networkInterface ? payload.networkInterface : selectedInterface
            if (iface)
                selectedInterface = iface
            const name = iface ? (iface.name ? String(iface.name) : iface.device ? String(iface.device) : "") : ""
            const provider = payload && payload.isp ? String(payload.isp) : iface && iface.isp ? String(iface.isp) : ""
            if (name !== "")
                mtrInterfaceName = name
            if (provider !== "") {
                mtrProviderName = provider
                currentProviderName = provider
            }
        }

        function showInvalidHostToast() {
            Snackbar.show("tools-test-invalid-host", Snackbar.warning, qsTr("Something went wrong!"),
                          qsTr("The host is incorrect. Please check and try again."))
        }

        function showTestErrorToast() {
            Snackbar.show("tools-test-error", Snackbar.warning, qsTr("Something went wrong!"), qsTr("Please try again."))
        }

        // The result view model of Ping and TCPing.

        function num(value) {
            return value === undefined || value === null ? 0 : Number(value)
        }

        function portOf(result) {
            return result.port === undefined || result.port === null ? 443 : result.port
        }

        function addressOf(result) {
            return result.serverIpAddress === undefined || result.serverIpAddress === null ? "" : result.serverIpAddress
        }

        function resetPingViewState(isTcp) {
            if (isTcp)
                tcpSamplesProcessed = 0
            else
                pingSamplesProcessed = 0
        }

        function pingLiveState(result, isTcp) {
            const received = num(result.received)
            const loss = num(result.packetLossPerc)
            const continuous = (isTcp ? tcpChartExpectedPointCount : pingChartExpectedPointCount) === 0
            const state = received > 0 ? (loss === 0 ? "ok" : "unstable") : ""
            let banner = isTcp ? qsTr("Probing port %1 on %2\u2026").arg(portOf(result)).arg(addressOf(result))
                               : qsTr("Pinging %1\u2026").arg(addressOf(result))
            if (continuous)
                banner += qsTr(" (continuous)")
            return { state: state, banner: banner, description: continuous ? qsTr("Press Stop to end the test.") : "" }
        }

        function pingFinalState(result, isTcp) {
            const sent = num(result.sent)
            const received = num(result.received)
            const loss = num(result.packetLossPerc)
            const stopped = isTcp ? tcpStopRequested : pingStopRequested
            if (stopped && received === 0)
                return { state: "", banner: isTcp ? qsTr("TCPing stopped") : qsTr("Ping stopped"),
                         description: qsTr("Test was stopped before receiving any reply.") }
            if (received === 0)
                return { state: "closed",
                         banner: isTcp ? qsTr("Port %1 is unreachable!").arg(portOf(result))
                                       : qsTr("Host %1 is unreachable!").arg(addressOf(result)),
                         description: qsTr("All sent packets were lost!") }
            const banner = isTcp ? qsTr("Port %1 is open!").arg(portOf(result)) : qsTr("Host %1 is reachable").arg(addressOf(result))
            if (received === sent && loss === 0)
                return { state: "ok", banner: banner, description: qsTr("All sent packets were received and there was no loss.") }
            return { state: "unstable", banner: banner,
                     description: isTcp ? qsTr("The port is open, but there was some packet loss during the test.")
                                        : qsTr("The host is reachable, but there was some packet loss during the test.") }
        }

        function pingHeaderText(result, isTcp) {
            return isTcp ? qsTr("Pinging %1:\n").arg(result.serverIpAddress)
                         : qsTr("Pinging %1 with %2 bytes of data:\n").arg(result.serverIpAddress).arg(result.pingSize)
        }

        function sampleAnswered(sample) {
            return !!sample && sample.rtt !== undefined && sample.rtt !== null && Number(sample.rtt) >= 0
        }

        function pingSampleLine(result, sample, isTcp) {
            if (!sampleAnswered(sample))
                return qsTr("Request timed out.\n")
            if (isTcp)
                return qsTr("Reply from %1:%2 time=%3ms\n").arg(result.serverIpAddress).arg(portOf(result)).arg(sample.rtt)
            return qsTr("Reply from %1 bytes=%2 time=%3ms TTL=%4\n").arg(result.serverIpAddress).arg(result.pingSize)
                .arg(sample.rtt).arg(sample.ttl)
        }

        function pingFooterBlock(result) {
            return qsTr("\nPing statistics for %1:\n").arg(result.serverIpAddress)
                + qsTr("    Packets: Sent = %1, Received = %2, Lost = %3 (%4% loss),\n").arg(result.sent)
                    .arg(result.received).arg(result.sent - result.received).arg(result.packetLossPerc)
                + qsTr("Approximate round trip times in milliseconds:\n")
                + qsTr("    Minimum = %1ms, Maximum = %2ms, Average = %3ms").arg(result.minRtt).arg(result.maxRtt)
                    .arg(result.avgRtt)
        }

        function chartPointFromSample(sample) {
            const answered = sampleAnswered(sample)
            const stamp = sample ? Number(sample.timestamp) : NaN
            const t = isFinite(stamp) && stamp > 0 ? (stamp > 9999999999 ? stamp : stamp * 1000) : Date.now()
            const ttl = answered && sample.ttl !== undefined && sample.ttl !== null && Number(sample.ttl) >= 0 ? sample.ttl : "-"
            return {
                t: t,
                latencyMs: answered ? Number(sample.rtt) : null,
                uptime: answered ? 1 : 0,
                packetLoss: answered ? 0 : 1,
                xLabel: Qt.formatTime(new Date(t), "hh:mm:ss"),
                ttl: ttl
            }
        }

        function statsRows(sent, received, loss, avg, min, max) {
            const ms = v => received === 0 ? "-" : qsTr("%1 ms").arg(v)
            return [
                { label: qsTr("Packets sent / received"), value: sent + "/" + received },
                { label: qsTr("Packets lost"), value: String(Math.max(0, sent - received)) },
                { label: qsTr("Failure"), value: qsTr("%1%").arg(loss) },
                { label: qsTr("Average ping"), value: ms(avg) },
                { label: qsTr("Lowest ping"), value: ms(min) },
                { label: qsTr("Highest ping"), value: ms(max) }
            ]
        }

        function applyPingViewUpdate(result, payload, isTcp, isFinal) {
            if (!result)
                return
            const sent = num(result.sent)
            const received = num(result.received)
            const loss = num(result.packetLossPerc)
            const avg = num(result.avgRtt)
            const min = num(result.minRtt)
            const max = num(result.maxRtt)
            const samples = Array.isArray(result.samples) ? result.samples : []
            const state = isFinal ? pingFinalState(result, isTcp) : pingLiveState(result, isTcp)
            const processed = isTcp ? tcpSamplesProcessed : pingSamplesProcessed
            const newResult = processed === 0 && samples.length > 0
            const continuous = (isTcp ? tcpChartExpectedPointCount : pingChartExpectedPointCount) === 0
            const points = newResult ? [] : (isTcp ? tcpChartData : pingChartData).slice()
            let output = newResult ? pingHeaderText(result, isTcp) : (isTcp ? tcpRawOutput : pingRawOutput)
            for (let i = processed; i < samples.length; ++i) {
                points.push(chartPointFromSample(samples[i]))
                output += pingSampleLine(result, samples[i], isTcp)
            }
            let chartPoints = points
            if (continuous) {
                if (chartPoints.length > maxContinuousChartPoints)
                    chartPoints = chartPoints.slice(chartPoints.length - maxContinuousChartPoints)
                const pieces = output.split("\n")
                if (pieces.length > maxContinuousRawLines)
                    output = pieces.slice(pieces.length - maxContinuousRawLines).join("\n")
            }
            if (isFinal && samples.length > 0)
                output += pingFooterBlock(result)
            const status = { state: state.state, latency_ms: received === 0 ? null : avg, loss_percent: loss,
                             port: isTcp ? portOf(result) : null }
            const rows = statsRows(sent, received, loss, avg, min, max)
            const latency = received === 0 ? "-" : qsTr("%1 ms").arg(avg)
            const hasStats = received > 0
            if (isTcp) {
                tcpConnectionStatus = status
                tcpChartData = chartPoints
                tcpChartHasStats = hasStats
                tcpChartAvgMs = hasStats ? avg : 0
                tcpChartMinMs = hasStats ? min : 0
                tcpChartMaxMs = hasStats ? max : 0
                tcpLatencyText = latency
                tcpBannerText = state.banner
                tcpStatsModel = rows
                tcpFooterText = state.description
                tcpRawOutput = output
                tcpHasResult = true
                tcpSamplesProcessed = samples.length
            } else {
                pingConnectionStatus = status
                pingChartData = chartPoints
                pingChartHasStats = hasStats
                pingChartAvgMs = hasStats ? avg : 0
                pingChartMinMs = hasStats ? min : 0
                pingChartMaxMs = hasStats ? max : 0
                pingLatencyText = latency
                pingBannerText = state.banner
                pingStatsModel = rows
                pingFooterText = state.description
                pingRawOutput = output
                pingHasResult = true
                pingSamplesProcessed = samples.length
            }
        }
    }

    Connections {
        target: ScannerController
        function onErrorOccurred(test, error) { impl.onErrorOccurred(test, error) }
        function onUpdated(test, payload) {
            if (test === impl.testMtr)
                impl.onMtrTestUpdated(payload)
            else if (test === impl.testPing)
                impl.onPingTestUpdated(payload)
        }
        function onFinished(test, payload) {
            if (test === impl.testPing)
                impl.onPingTestFinished(payload)
            else if (test === impl.testMtr)
                impl.onMtrTestFinished()
        }
    }

    SettingsPopup {
        id: settingsPopup
        onOpenedChanged: {
            main.overlay = opened
            if (!opened)
                return
            isMtr = impl.currentToolIndex === ToolsTab.TestType.MTR
            isTcp = impl.currentToolIndex === ToolsTab.TestType.TCPing
            showPingSize = isMtr
            showTcpPort = isTcp
            const interval = isMtr ? ScannerController.mtrIntervalMs
                           : isTcp ? ScannerController.tcpPingIntervalMs : ScannerController.pingIntervalMs
            loadValues(interval, ScannerController.mtrPingSize, ScannerController.tcpPort)
        }
        onRightButtonClicked: {
            if (validationMessage !== "")
                return
            const interval = parseInt(intervalMs, 10)
            const pingSize = parseInt(pingSizeBytes, 10)
            if (impl.currentToolIndex === ToolsTab.TestType.MTR) {
                ScannerController.mtrPingSize = pingSize
                ScannerController.mtrIntervalMs = interval
                TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_MTR_SETTINGS_SAVED_SUBMIT)
            } else if (impl.currentToolIndex === ToolsTab.TestType.TCPing) {
                ScannerController.tcpPingIntervalMs = interval
                let port = 0
                if (portMode === "custom") {
                    const text = String(tcpPort ? tcpPort : "").trim()
                    const n = parseInt(text, 10)
                    port = text !== "" && isFinite(n) ? n : 0
                }
                ScannerController.tcpPort = port
                TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_TCPING_SETTINGS_SAVED_SUBMIT)
            } else {
                ScannerController.pingIntervalMs = interval
            }
            close()
        }
        onLeftButtonClicked: {
            ScannerController.resetPingIntervalMs()
            ScannerController.resetTcpPingIntervalMs()
            ScannerController.resetMtrIntervalMs()
            ScannerController.resetMtrPingSize()
            ScannerController.resetTcpPort()
            close()
        }
    }

    readonly property string hostPattern: "^(?:localhost|(?:(?:25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)(?:\\.(?:25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)){3})|(?=.{1,253}$)(?:[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?\\.)+[A-Za-z]{2,63}|(?:[0-9A-Fa-f]*:[0-9A-Fa-f:]+))$"

    ColumnLayout {
        id: layout
        objectName: "toolsLayout"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 24

        // The test picker card.
        Rectangle {
            id: testPicker
            objectName: "testPicker"
            property alias host: hostField.text
            property alias mtrServer: serverIpDomainField.text
            property alias pingCount: pingCountField.text
            readonly property bool compact: resizeAspectRatio < 1
            Layout.fillWidth: true
            Layout.preferredHeight: 92
            radius: 8
            color: "#111317"

            RowLayout {
                anchors.fill: parent
                anchors.margins: 24
                spacing: testPicker.compact ? 8 : 16

                Text {
                    id: chooseTestTitle
                    objectName: "chooseTestTitle"
                    Layout.alignment: Qt.AlignVCenter
                    Layout.rightMargin: 8
                    Layout.maximumWidth: testPicker.compact ? 140 : 300
                    text: qsTr("Choose your test")
                    color: "#EBECED"
                    font.family: "Ubuntu"
                    font.pixelSize: 18
                    font.weight: 600
                    elide: Text.ElideRight
                    HoverHandler { id: chooseTestTitleHover }
                    BrevanoToolTip {
                        title: chooseTestTitle.text
                        visible: chooseTestTitleHover.hovered && chooseTestTitle.truncated
                    }
                }
                Repeater {
                    model: ToolsTab.TestType.Total
                    Rectangle {
                        id: tabDelegateRoot
                        required property int index
                        objectName: "toolTab" + index
                        Layout.alignment: Qt.AlignVCenter
                        implicitHeight: 44
                        implicitWidth: textLabel.implicitWidth + 32
                        radius: 4
                        color: "#191D24"
                        border.width: 1
                        border.color: index === impl.currentToolIndex ? "#22EBA3" : "transparent"
                        Text {
                            id: textLabel
                            objectName: "toolTabLabel" + tabDelegateRoot.index
                            anchors.centerIn: parent
                            text: impl.getTabName(tabDelegateRoot.index)
                            color: "#EBECED"
                            font.family: "Ubuntu"
                            font.pixelSize: 16
                            font.weight: 600
                        }
                        MouseArea {
                            objectName: "toolTabMouse" + tabDelegateRoot.index
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOL_TAB_CLICKED,
                                                   { "tool_name": textLabel.text })
                                impl.currentToolIndex = tabDelegateRoot.index
                            }
                        }
                    }
                }
                Item { Layout.fillWidth: true }
                RowLayout {
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 12

                    RowLayout {
                        id: mtrParamsRow
                        objectName: "mtrParamsRow"
                        spacing: 12
                        visible: impl.currentToolIndex === ToolsTab.TestType.MTR
                        BrevanoTextField {
                            id: serverIpDomainField
                            objectName: "serverIpDomainField"
                            Layout.preferredWidth: 200
                            Layout.preferredHeight: 44
                            labelText: qsTr("Server IP or domain")
                            text: "example.com"
                            required: true
                            errorMessage: qsTr("Please enter a valid host.")
                            errorTextWidth: testPicker.compact ? 220 : 300
                            validatorRegex: new RegExp(root.hostPattern)
                            enabled: !impl.mtrIsRunning
                        }
                        Rectangle { Layout.alignment: Qt.AlignVCenter; implicitWidth: 1; implicitHeight: 22; color: "#242933" }
                        BVToolButton {
                            id: settingsBtn
                            objectName: "settingsBtn"
                            iconButton: "\uf013"
                            enabled: !impl.mtrIsRunning
                            onClicked: {
                                TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_MTR_PANEL_SETTINGS_VIEWED)
                                settingsPopup.open()
                            }
                        }
                        BVToolButton {
                            id: refreshBtn
                            objectName: "refreshBtn"
                            iconButton: "\uf021"
                            enabled: !impl.mtrIsRunning
                            onClicked: {
                                if (impl.mtrIsRunning)
                                    return
                                TrackManager.track(TrackReasons.NETWORK_ANALYZER_MTR_REFRESH_CLICKED)
                                impl.startStopMtrTest()
                            }
                        }
                    }
                    RowLayout {
                        id: pingsParamsRow
                        objectName: "pingsParamsRow"
                        spacing: 12
                        visible: impl.currentToolIndex !== ToolsTab.TestType.MTR
                        BrevanoTextField {
                            id: hostField
                            objectName: "hostField"
                            Layout.preferredWidth: 200
                            Layout.preferredHeight: 44
                            labelText: qsTr("Host")
                            text: "8.8.8.8"
                            required: true
                            errorMessage: qsTr("Please enter a valid host.")
                            errorTextWidth: testPicker.compact ? 220 : 300
                            validatorRegex: new RegExp(root.hostPattern)
                            enabled: !impl.isRunning
                        }
                        BrevanoTextField {
                            id: pingCountField
                            objectName: "pingCountField"
                            Layout.preferredWidth: 75
                            Layout.preferredHeight: 44
                            labelText: qsTr("Ping count")
                            text: "4"
                            required: true
                            errorMessage: qsTr("Use 0 (continuous) or at least 4")
                            validatorRegex: /^(?:0|[4-9]|\d{2,})$/
                            enabled: !impl.isRunning
                            onEditingFinished: if (text.trim() === "") text = "4"
                        }
                        Rectangle { Layout.alignment: Qt.AlignVCenter; implicitWidth: 1; implicitHeight: 22; color: "#242933" }
                        BVToolButton {
                            id: pingSettingsBtn
                            objectName: "pingSettingsBtn"
                            iconButton: "\uf013"
                            enabled: !impl.isRunning
                            onClicked: settingsPopup.open()
                        }
                    }

                    Button {
                        id: startButton
                        objectName: "startButton"
                        readonly property bool isMtr: impl.currentToolIndex === ToolsTab.TestType.MTR
                        readonly property bool isPingOrTcp: impl.currentToolIndex === ToolsTab.TestType.Ping
                                                            || impl.currentToolIndex === ToolsTab.TestType.TCPing
                        property bool mtrRunning: testContent.mtrTool ? testContent.mtrTool.isRunning : false
                        readonly property bool showStop: (isMtr && mtrRunning) || (isPingOrTcp && impl.isRunning)
                        Layout.preferredHeight: 44
                        leftPadding: 14
                        rightPadding: 14
                        topPadding: 0
                        bottomPadding: 0
                        implicitWidth: contentRow.implicitWidth + leftPadding + rightPadding + 8
                        enabled: showStop || impl.canStartCurrentTest()
                        background: Rectangle {
                            radius: 4
                            implicitHeight: 44
                            color: !startButton.enabled ? "#242933" : hhStartButton.hovered ? "#EC4046" : "#F52929"
                            opacity: startButton.pressed ? 0.7 : 1
                            Behavior on color { ColorAnimation { duration: 120 } }
                            Behavior on opacity { NumberAnimation { duration: 100 } }
                        }
                        contentItem: Item {
                            RowLayout {
                                id: contentRow
                                anchors.centerIn: parent
                                spacing: 12
                                Text {
                                    objectName: "startButtonLabel"
                                    text: startButton.showStop ? qsTr("Stop") : qsTr("Start")
                                    font.family: "Ubuntu"
                                    font.pixelSize: 16
                                    font.weight: 600
                                    font.bold: true
                                    color: "#EBECED"
                                    opacity: startButton.enabled ? 1 : 0.4
                                }
                                Text {
                                    id: playIcon
                                    objectName: "playIcon"
                                    visible: !startButton.showStop
                                    text: "\uf04b"
                                    font.family: main.fontAwesome
                                    font.weight: Font.Black
                                    font.pixelSize: 14
                                    color: "#EBECED"
                                    opacity: startButton.enabled ? 1 : 0.4
                                }
                                Rectangle {
                                    objectName: "stopMark"
                                    visible: startButton.showStop
                                    implicitWidth: 16
                                    implicitHeight: 16
                                    radius: 8
                                    color: "#EBECED"
                                    Text {
                                        anchors.centerIn: parent
                                        text: "\uf04d"
                                        font.family: main.fontAwesome
                                        font.weight: Font.Black
                                        font.pixelSize: 8
                                        color: "#F52929"
                                    }
                                }
                            }
                        }
                        HoverHandler {
                            id: hhStartButton
                            cursorShape: startButton.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                        }
                        onClicked: root.requestTestStart()
                    }
                }
            }
        }

        // The interface bar.
        Rectangle {
            id: interfaceBar
            objectName: "interfaceBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 70
            radius: 8
            color: "#111317"
            visible: (impl.currentToolIndex === ToolsTab.TestType.Ping && impl.pingHasResult)
                     || (impl.currentToolIndex === ToolsTab.TestType.TCPing && impl.tcpHasResult)
                     || (impl.currentToolIndex === ToolsTab.TestType.MTR && testContent.mtrTool !== null
                         && testContent.mtrTool.hasRows)

            RowLayout {
                anchors.fill: parent
                anchors.margins: 24
                spacing: 8
                Text {
                    objectName: "activeInterfaceName"
                    Layout.alignment: Qt.AlignVCenter
                    Layout.rightMargin: 8
                    text: impl.activeInterfaceName
                    color: "#EBECED"
                    font.family: "Ubuntu"
                    font.pixelSize: 16
                    font.weight: 600
                    elide: Text.ElideRight
                }
                Rectangle {
                    id: interfaceBadge
                    objectName: "interfaceBadge"
                    Layout.alignment: Qt.AlignVCenter
                    Layout.rightMargin: 16
                    implicitHeight: 22
                    implicitWidth: badgeText.implicitWidth + 16
                    color: "transparent"
                    border.width: 1
                    border.color: "#313741"
                    radius: 4
                    Text {
                        id: badgeText
                        objectName: "badgeText"
                        anchors.centerIn: parent
                        text: impl.activeBadgeText
                        color: "#878D97"
                        font.family: "Ubuntu"
                        font.pixelSize: 12
                        font.weight: 500
                    }
                }
                Text {
                    Layout.alignment: Qt.AlignVCenter
                    text: qsTr("Provider:")
                    color: "#8B9099"
                    font.family: "Ubuntu"
                    font.pixelSize: 14
                }
                Text {
                    objectName: "activeProviderName"
                    Layout.alignment: Qt.AlignVCenter
                    text: impl.activeProviderName
                    color: "#EBECED"
                    font.family: "Ubuntu"
                    font.pixelSize: 14
                    font.weight: 500
                    elide: Text.ElideRight
                }
                Item { Layout.fillWidth: true }
            }
        }

        // The content area.
        Rectangle {
            id: testContent
            objectName: "testContent"
            readonly property var mtrTool: mtrLoader.item
            Layout.fillWidth: true
            Layout.bottomMargin: 36
            Layout.preferredHeight: {
                const base = 424 * resizeAspectRatio
                if (impl.currentToolIndex === ToolsTab.TestType.MTR && mtrTool && mtrTool.hasRows)
                    return Math.max(base, mtrTool.implicitHeight)
                if (resizeAspectRatio < 1 && ((impl.currentToolIndex === ToolsTab.TestType.Ping && impl.pingHasResult)
                                              || (impl.currentToolIndex === ToolsTab.TestType.TCPing && impl.tcpHasResult)))
                    return 424
                return base
            }
            color: "transparent"

            Loader {
                id: mtrLoader
                objectName: "mtrLoader"
                anchors.fill: parent
                visible: impl.currentToolIndex === ToolsTab.TestType.MTR
                active: visible
                sourceComponent: MTRTool {
                    canStart: impl.canStartCurrentTest()
                    interfaceName: impl.activeInterfaceName
                    providerName: impl.activeProviderName
                    isRunning: impl.mtrIsRunning
                    model: impl.mtrHops
                    onStartRequested: root.requestTestStart()
                }
            }
            Loader {
                id: pingLoader
                objectName: "pingLoader"
                anchors.fill: parent
                visible: impl.currentToolIndex === ToolsTab.TestType.Ping
                active: true
                sourceComponent: PingTcpingTool {
                    objectName: "pingTool"
                    toolIndex: ToolsTab.TestType.Ping
                    statusTitle: qsTr("Ping status")
                    resultsTitle: qsTr("Results")
                    emptyTitle: qsTr("No Ping test run yet")
                    emptyDescription: qsTr("This tool verifies host reachability by sending packets and measures latency, packet loss, and jitter.")
                    emptyActionText: qsTr("Ready to start? <a href='start'>Start test</a>")
                    chartAutoscroll: true
                    chartVisibleMinutes: 1
                    canStart: impl.canStartCurrentTest()
                    bannerText: impl.pingBannerText
                    latencyText: impl.pingLatencyText
                    footerText: impl.pingFooterText
                    rawResultsText: impl.pingRawOutput
                    statsModel: impl.pingStatsModel
                    connectionStatus: impl.pingConnectionStatus
                    hasResult: impl.pingHasResult
                    chartData: impl.pingChartData
                    chartHasStats: impl.pingChartHasStats
                    chartAvgMs: impl.pingChartAvgMs
                    chartMinMs: impl.pingChartMinMs
                    chartMaxMs: impl.pingChartMaxMs
                    chartIntervalMs: impl.pingChartIntervalMs
                    chartExpectedPointCount: impl.pingChartExpectedPointCount
                    chartWindowMs: impl.pingChartWindowMs
                    viewMode: impl.pingViewMode
                    onStartRequested: root.requestTestStart()
                    onViewModeRequested: mode => {
                        TrackManager.track(TrackReasons.NETWORK_ANALYZER_PING_VIEW_TOGGLE_CLICKED,
                                           { "view_mode": mode === 0 ? "list" : "chart" })
                        impl.pingViewMode = mode
                    }
                }
            }
            Loader {
                id: tcpingLoader
                objectName: "tcpingLoader"
                anchors.fill: parent
                visible: impl.currentToolIndex === ToolsTab.TestType.TCPing
                active: true
                sourceComponent: PingTcpingTool {
                    objectName: "tcpingTool"
                    toolIndex: ToolsTab.TestType.TCPing
                    statusTitle: qsTr("TCPing status")
                    resultsTitle: qsTr("Results")
                    emptyTitle: qsTr("No TCPing test run yet")
                    emptyDescription: qsTr("This tool checks the availability of an address by verifying if a specific TCP port is open and accessible.")
                    emptyActionText: qsTr("Ready to start? <a href='start'>Start test</a>")
                    chartAutoscroll: true
                    chartVisibleMinutes: 1
                    canStart: impl.canStartCurrentTest()
                    bannerText: impl.tcpBannerText
                    latencyText: impl.tcpLatencyText
                    footerText: impl.tcpFooterText
                    rawResultsText: impl.tcpRawOutput
                    statsModel: impl.tcpStatsModel
                    connectionStatus: impl.tcpConnectionStatus
                    hasResult: impl.tcpHasResult
                    chartData: impl.tcpChartData
                    chartHasStats: impl.tcpChartHasStats
                    chartAvgMs: impl.tcpChartAvgMs
                    chartMinMs: impl.tcpChartMinMs
                    chartMaxMs: impl.tcpChartMaxMs
                    chartIntervalMs: impl.tcpChartIntervalMs
                    chartExpectedPointCount: impl.tcpChartExpectedPointCount
                    chartWindowMs: impl.tcpChartWindowMs
                    viewMode: impl.tcpViewMode
                    onStartRequested: root.requestTestStart()
                    onViewModeRequested: mode => {
                        TrackManager.track(TrackReasons.NETWORK_ANALYZER_TCPING_VIEW_TOGGLE_CLICKED,
                                           { "view_mode": mode === 0 ? "list" : "chart" })
                        impl.tcpViewMode = mode
                    }
                }
            }
        }
    }
}
