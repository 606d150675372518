import QtQuick
import brevano
import Brevano.LayeringSystem
import Pinger

// The state of the Tools tab and its behaviour: which tool is chosen, the host and count rules,
// starting, stopping and following the Ping/TCPing run and the MTR run through ScannerController,
// the interface bar's names, the snackbars, and the view model that turns each Ping or TCPing
// delivery into what its view shows (status record, statistics rows, transcript, chart points).
// The tab makes one and hands it its picker card (`picker`: `host`, `mtrServer`, `pingCount`).
QtObject {
    id: impl

    required property var picker


    property int currentToolIndex: ToolsTab.TestType.MTR
    property bool isRunning: false
    // The tool whose ping or TCPing run is on (Ping or TCPing), whichever tab is shown: Stop ends
    // that run by its own kind.
    property int runningPingTool: -1
    property bool pingStopRequested: false
    property bool tcpStopRequested: false
    property bool mtrIsRunning: false
    // The run was stopped because the tab went out of sight: its end is not reported.
    property bool leaveStopRequested: false
    // A run ended without a result and without a stop: the error, if one comes, follows the
    // end at once; when none comes the end is reported as a failure all the same.
    property bool endedWithoutResult: false
    // The same for the MTR run.
    property bool mtrEndedWithoutResult: false
    property bool mtrStopRequested: false
    property var mtrHops: []
    property var selectedInterface: null
    // The MTR run's own interface: a ping and an MTR may run at once on different ones.
    property var mtrInterface: null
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
        const shown = currentToolIndex === ToolsTab.TestType.MTR && mtrInterface ? mtrInterface : selectedInterface
        if (shown && shown.priority !== undefined && shown.priority !== null)
            return shown.priority === 1 ? qsTr("Primary network") : qsTr("Secondary network")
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

    // The probe protocols and the scanner's tests the tools run.
    readonly property int protoIcmp: Pinger.Icmp
    readonly property int protoTcp: Pinger.Tcp
    readonly property int testPing: ScannerController.Ping
    readonly property int testMtr: ScannerController.Mtr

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
        const text = currentToolIndex === ToolsTab.TestType.MTR ? picker.mtrServer : picker.host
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
        const text = picker.pingCount ? String(picker.pingCount).trim() : ""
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
        const count = parseInt(String(picker.pingCount).trim(), 10)
        const host = String(picker.host).trim()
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
        runningPingTool = toolIndex
        TrackManager.track(isTcp ? TrackReasons.NETWORK_ANALYZER_TOOLS_TCPING_START_USED
                                 : TrackReasons.NETWORK_ANALYZER_TOOLS_PING_START_USED,
                           { "is_continuous": continuous })
    }

    function stopPingTest() {
        if (!isRunning)
            return
        const isTcp = runningPingTool === ToolsTab.TestType.TCPing
        if (isTcp)
            tcpStopRequested = true
        else
            pingStopRequested = true
        // The ping only: an MTR running beside it goes on.
        ScannerController.stopTest()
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
        mtrEndedWithoutResult = false
        mtrHops = []
        mtrInterface = selectedInterface
        mtrIsRunning = true
        if (!ScannerController.startMtrTest(String(picker.mtrServer).trim())) {
            mtrIsRunning = false
            showTestErrorToast()
            return
        }
        TrackManager.track(TrackReasons.NETWORK_ANALYZER_TOOLS_MTR_START_USED)
    }

    function onErrorOccurred(test, error) {
        const text = String(error === undefined || error === null ? "" : error)
        if (test === testMtr) {
            const ignoredMtr = mtrStopRequested || (!mtrIsRunning && !mtrEndedWithoutResult)
            mtrIsRunning = false
            mtrStopRequested = false
            mtrEndedWithoutResult = false
            if (ignoredMtr)
                return
            if (isUnreachableFamily(text))
                showUnreachableFamilyToast(text)
            else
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
        const hostWords = ["host", "lookup failed", "not found", "dns", "invalid", "route"]
        if (isUnreachableFamily(text))
            showUnreachableFamilyToast(text)
        else if (hostWords.some(word => text.toLowerCase().indexOf(word) >= 0))
            showInvalidHostToast()
        else
            showTestErrorToast()
    }

    // The tools' text for a name with addresses of the other family only ("… (IPv6)"): the host
    // is right, the chosen interface cannot reach it.
    function isUnreachableFamily(text) {
        return /\((IPv4|IPv6)\)$/.test(text)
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
                Qt.callLater(reportEndWithoutResult)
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
        updateInterfaceInfo(payload, true)
        mtrHops = hops ? hops : []
    }

    function onMtrTestFinished() {
        if (!mtrIsRunning)
            return
        const stopped = mtrStopRequested
        mtrStopRequested = false
        mtrIsRunning = false
        if (!stopped && (!mtrHops || mtrHops.length === 0)) {
            // An error that says why follows the end at once.
            mtrEndedWithoutResult = true
            Qt.callLater(reportMtrEndWithoutResult)
        }
    }

    function reportMtrEndWithoutResult() {
        if (!mtrEndedWithoutResult)
            return
        mtrEndedWithoutResult = false
        showTestErrorToast()
    }

    // Each run writes its own bar: the MTR's is what the MTR tab shows, the ping's the others'.
    function updateInterfaceInfo(payload, forMtr) {
        const known = forMtr ? mtrInterface : selectedInterface
        const iface = payload && payload.networkInterface ? payload.networkInterface : known
        const name = iface ? (iface.name ? String(iface.name) : iface.device ? String(iface.device) : "") : ""
        const provider = payload && payload.isp ? String(payload.isp) : iface && iface.isp ? String(iface.isp) : ""
        if (forMtr) {
            if (iface)
                mtrInterface = iface
            if (name !== "")
                mtrInterfaceName = name
            if (provider !== "")
                mtrProviderName = provider
            return
        }
        if (iface)
            selectedInterface = iface
        if (provider !== "")
            currentProviderName = provider
    }

    function showInvalidHostToast() {
        Snackbar.show("tools-test-invalid-host", Snackbar.warning, qsTr("Something went wrong!"),
                      qsTr("The host is incorrect. Please check and try again."))
    }

    function showUnreachableFamilyToast(reason) {
        Snackbar.show("tools-test-unreachable-family", Snackbar.warning, qsTr("Host not reachable here"),
                      reason + " " + qsTr("Pick another network interface or host."))
    }

    // The settings dialog's values the store refused: each keeps its stored value.
    function sayNotSaved(title) {
        Snackbar.show("tools-settings-error", Snackbar.warning, title,
                      qsTr("Some settings could not be saved, so they keep their earlier values. Please try again."))
    }

    function showTestErrorToast() {
        Snackbar.show("tools-test-error", Snackbar.warning, qsTr("Something went wrong!"),
                      qsTr("Please try again."))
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
        const ms = v => received === 0 ? "-" : Units.ms(v)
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
        const latency = received === 0 ? "-" : Units.ms(avg)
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
