import QtQuick
import QtTest
import QtQuick.Layouts
import brevano
import "../stubs"

// The health card of the real-time tab and its pill: the value texts, the badges by metric
// health, the pill by server health, and a card without a server.
TestCase {
    id: testCase
    name: "HealthMonitoringPanel"
    when: windowShown
    visible: true
    width: 400
    height: 420

    MainStub { id: mainStub }

    // The faces of a monitored server the card reads.
    Component {
        id: serverComponent
        QtObject {
            property int health: 1
            property int avgPingForPeriod: 37
            property int avgJitterForPeriod: 4
            property real packetLossPercForPeriod: 0
            property int spikes: 0
            property int latencyHealth: 1
            property int packetLossHealth: 1
            property int jitterHealth: 1
            property int spikesHealth: 1
        }
    }
    Component {
        id: panelComponent
        HealthMonitoringPanel {}
    }
    Component {
        id: pillComponent
        BVHealthStatus {}
    }

    function init() {
        mainStub.reset()
    }

    function make(server) {
        const panel = createTemporaryObject(panelComponent, testCase, { serverStatistic: server })
        verify(panel)
        return panel
    }
    function row(panel, i) {
        const found = findChild(panel, "metricRow" + i)
        verify(found, "row " + i)
        return {
            label: findChild(found, "metricLabel").text,
            value: findChild(found, "metricValue").text,
            badge: findChild(found, "metricBadge")
        }
    }

    function test_valueTexts_data() {
        return [
            { tag: "answers under a millisecond", ping: 0, jitter: 0, loss: 0, spikes: 0,
              texts: ["<1 ms", "0%", "<1 ms", "0"] },
            { tag: "loss with one decimal", ping: 37, jitter: 4, loss: 1.5, spikes: 3,
              texts: ["37 ms", "1.5%", "4 ms", "3"] },
            { tag: "loss rounded to two decimals", ping: 120, jitter: 15, loss: 12.3456, spikes: 9,
              texts: ["120 ms", "12.35%", "15 ms", "9"] },
            { tag: "all lost", ping: 5, jitter: 1, loss: 100, spikes: 1,
              texts: ["5 ms", "100%", "1 ms", "1"] },
            { tag: "no samples yet", ping: -1, jitter: -1, loss: -1, spikes: 0,
              texts: ["", "", "", "0"] }
        ]
    }
    function test_valueTexts(data) {
        const server = createTemporaryObject(serverComponent, testCase, {
            avgPingForPeriod: data.ping, avgJitterForPeriod: data.jitter,
            packetLossPercForPeriod: data.loss, spikes: data.spikes })
        const panel = make(server)
        const labels = ["Latency", "Packet loss", "Jitter", "Spikes"]
        for (let i = 0; i < 4; ++i) {
            const r = row(panel, i)
            compare(r.label, labels[i])
            compare(r.value, data.texts[i], labels[i])
        }
    }

    // Two panels side by side in a row layout, as the tab's columns hold them.
    Component {
        id: panelsRowComponent
        RowLayout {
            id: panels
            property QtObject server: null
            width: 600
            HealthMonitoringPanel {
                Layout.fillWidth: true
                Layout.fillHeight: true
                serverStatistic: panels.server
            }
            HealthMonitoringPanel {
                Layout.fillWidth: true
                Layout.fillHeight: true
                serverStatistic: panels.server
            }
        }
    }

    // The statistics change every few seconds: the rows stay and show the new figures, through
    // updates that widen and narrow a value while the window changes width. (Rows made again at
    // each update crashed the layouts that arranged the panels.)
    function test_theRowsStayWhileTheFiguresChange() {
        const server = createTemporaryObject(serverComponent, testCase)
        const panels = createTemporaryObject(panelsRowComponent, testCase, { server: server })
        const first = findChild(panels, "metricRow0")
        verify(first)
        for (let i = 0; i < 200; ++i) {
            server.avgPingForPeriod = i % 2 ? 123456789 : i
            server.spikes = i
            panels.width = 300 + (i % 3) * 150
            wait(i % 3)
        }
        verify(findChild(panels, "metricRow0") === first, "the same row")
        compare(row(panels, 0).value, "123456789 ms")
        compare(row(panels, 3).value, "199")
    }

    function test_badgesFollowMetricHealth_data() {
        return [
            { tag: "good", mark: 1, color: "#22EBDF", glyph: "\uf058" },
            { tag: "bad", mark: 2, color: "#EB8322", glyph: "\uf057" },
            { tag: "unknown", mark: 0, color: "#878D97", glyph: "\uf056" },
            { tag: "out of range", mark: 7, color: "#878D97", glyph: "\uf056" }
        ]
    }
    function test_badgesFollowMetricHealth(data) {
        const server = createTemporaryObject(serverComponent, testCase)
        const panel = make(server)
        const names = ["latencyHealth", "packetLossHealth", "jitterHealth", "spikesHealth"]
        for (let i = 0; i < 4; ++i) {
            server[names[i]] = data.mark
            const badge = row(panel, i).badge
            compare(badge.color, Qt.color(data.color), names[i])
            compare(badge.icon, IconGlyphs.glyph(data.glyph), names[i])
            // The other rows keep their own health.
            if (i < 3)
                compare(row(panel, i + 1).badge.color, Qt.color("#22EBDF"))
        }
    }

    function test_pillFollowsServerHealth_data() {
        return [
            { tag: "unknown", health: 0, text: "Unknown", color: "#878D97" },
            { tag: "stable", health: 1, text: "Stable", color: "#22EBDF" },
            { tag: "unstable", health: 2, text: "Unstable", color: "#EED80E" },
            { tag: "critical", health: 3, text: "Critical", color: "#EB8322" }
        ]
    }
    function test_pillFollowsServerHealth(data) {
        const server = createTemporaryObject(serverComponent, testCase, { health: 1 })
        const panel = make(server)
        server.health = data.health
        const pill = findChild(panel, "healthPill")
        compare(pill.healthState, data.health)
        compare(findChild(pill, "healthStatusLabel").text, data.text)
        compare(findChild(pill, "healthStatusLabel").color, Qt.color(data.color))
        compare(findChild(pill, "healthStatusGlyph").color, Qt.color(data.color))
    }

    function test_pillStates() {
        const pill = createTemporaryObject(pillComponent, testCase)
        compare(pill.healthState, BVHealthStatus.Status.Unknown)
        pill.healthState = BVHealthStatus.Status.Excellent
        compare(findChild(pill, "healthStatusLabel").text, "Excellent")
        compare(findChild(pill, "healthStatusFill").color, Qt.color("#22EBA3"))
        compare(findChild(pill, "healthStatusFill").opacity, 0.1)
        compare(pill.implicitHeight, 36)
        compare(pill.implicitWidth, findChild(pill, "healthStatusLabel").implicitWidth
                + findChild(pill, "healthStatusGlyph").implicitWidth + 24)
        compare(findChild(pill, "healthStatusGlyph").text, IconGlyphs.glyph("\uf21e"))
    }

    function test_noServer_data() {
        return [{ tag: "null", server: null }, { tag: "undefined", server: undefined }]
    }
    function test_noServer(data) {
        const panel = make(data.server)
        compare(findChild(panel, "healthPill").healthState, BVHealthStatus.Status.Unknown)
        for (let i = 0; i < 4; ++i) {
            const r = row(panel, i)
            verify(r.label !== "")
            compare(r.value, "")
            compare(r.badge.color, Qt.color("#878D97"))
            compare(r.badge.icon, IconGlyphs.glyph("\uf056"))
        }
    }

    function test_switchingServerSwitchesEveryValue() {
        const first = createTemporaryObject(serverComponent, testCase, { avgPingForPeriod: 10, health: 1 })
        const second = createTemporaryObject(serverComponent, testCase, {
            avgPingForPeriod: 200, avgJitterForPeriod: 40, packetLossPercForPeriod: 2.25, spikes: 6,
            health: 3, latencyHealth: 2 })
        const panel = make(first)
        compare(row(panel, 0).value, "10 ms")
        panel.serverStatistic = second
        compare(row(panel, 0).value, "200 ms")
        compare(row(panel, 0).badge.color, Qt.color("#EB8322"))
        compare(row(panel, 1).value, "2.25%")
        compare(row(panel, 2).value, "40 ms")
        compare(row(panel, 3).value, "6")
        compare(findChild(panel, "healthPill").healthState, 3)
    }

    function test_helpLegend() {
        const panel = make(null)
        const help = findChild(panel, "healthHelp")
        compare(help.tooltip, "Connection health status")
        compare(help.customSpacingLines, 12)
        compare(help.font.pixelSize, 14)
        const lines = help.description.split("\n")
        compare(lines.length, 5)
        compare(lines[4], "")
        compare(lines[0], "1. Stable \u2013 metrics are steady and within expected ranges.")
        compare(lines[3], "4. Unknown \u2013 not enough data or internet service is down.")
        compare(panel.implicitWidth, 308)
        compare(panel.implicitHeight, 356)
    }
}
