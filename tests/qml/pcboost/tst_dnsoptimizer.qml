import QtQuick
import QtTest
import brevano
import Brevano.LayeringSystem
import "../stubs"

// The DNS optimizer tab over the fake DnsOptimizer: when a test starts and is stopped, which
// region each state shows, the outcome snackbars, the header's buttons, and the block of the
// server in use and the ranked list with their texts and choices.
TestCase {
    id: testCase
    name: "DnsOptimizerTab"
    when: windowShown
    visible: true
    width: 1300
    height: 1200

    MainStub { id: mainStub }
    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
        z: 10
    }

    Component {
        id: tabComponent
        DNSOptimizerTab { width: testCase.width; height: implicitHeight }
    }

    SnackbarCloser { id: snackbarCloser; testCase: testCase; layer: snackbarLayer }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        DnsOptimizer.fakeReset()
        TrackManager.fakeReset()
        AppController.fakeReset()
        AppController.fakeSet("applicationLanguage", "en_US")
    }
    function cleanup() {
        wait(30)
        snackbarCloser.closeAll()
    }
    function snackbarNames() {
        const manager = findChild(snackbarLayer, "snackbarManager")
        const names = []
        for (let i = 0; i < manager.children.length; ++i)
            if (manager.children[i].entry)
                names.push(manager.children[i].entry.name)
        return names
    }
    // Lists from the native side as plain arrays, so they compare as the literals do.
    function plain(value) {
        if (value !== null && typeof value === "object" && typeof value.length === "number")
            return Array.prototype.slice.call(value).map(plain)
        if (value !== null && typeof value === "object") {
            const copy = {}
            for (const key in value)
                copy[key] = plain(value[key])
            return copy
        }
        return value
    }
    // The layer shows a snackbar a moment after it is asked for.
    function expectSnackbars(names) {
        if (names.length === 0)
            wait(30)
        tryVerify(() => JSON.stringify(snackbarNames()) === JSON.stringify(names), stepBound,
                  JSON.stringify(snackbarNames()))
    }
    function part(item, name) {
        const found = findChild(item, name)
        verify(found !== null, "no element " + name)
        return found
    }
    function server(index, fields) {
        return Object.assign({ name: "Server " + index, primaryIp: "192.0.2." + index, secondaryIp: "198.51.100." + index,
                               index: index, rank: index, responseTimeMs: 10 * index, status: DnsOptimizer.Status.Good,
                               isFastest: false },
                             fields || {})
    }
    // A tab that is shown after its making, as the page's stack shows it.
    function shownTab() {
        const tab = createTemporaryObject(tabComponent, testCase, { visible: false })
        verify(tab !== null)
        tab.visible = true
        return tab
    }
    function finishTest(success) {
        DnsOptimizer.fakeEmit("testFinished", [success])
    }

    function test_showingStartsATest() {
        const tab = shownTab()
        compare(DnsOptimizer.fakeCallCount("recheckAvailability"), 1)
        compare(DnsOptimizer.fakeCallCount("startTest"), 1)
        verify(tab.isTestingDns)
        verify(part(tab, "dnsTestingPanel").visible)
        verify(part(tab, "dnsHeader").visible)
        verify(!part(tab, "dnsListContainer").visible)
        verify(!part(tab, "refreshButton").enabled)
        compare(tab.implicitHeight, 430 + 92)
        finishTest(true)
        verify(!tab.isTestingDns)
        verify(tab.dnsAvailable)
        verify(part(tab, "dnsListContainer").visible)
        expectSnackbars([])
    }

    // Hidden during a test: the test stops silently and the next showing decides anew.
    function test_hidingStopsTheTest() {
        const tab = shownTab()
        DnsOptimizer.fakeAnswer("stopTest", undefined)
        tab.visible = false
        compare(DnsOptimizer.fakeCallCount("stopTest"), 1)
        verify(!tab.isTestingDns)
        verify(tab.wasCancelled)
        // The service's announcement of the stop is taken as ours.
        finishTest(false)
        verify(!tab.wasCancelled)
        verify(tab.dnsAvailable)
        expectSnackbars([])
        tab.visible = true
        compare(DnsOptimizer.fakeCallCount("recheckAvailability"), 2)
        compare(DnsOptimizer.fakeCallCount("startTest"), 2)
    }

    function test_destroyedDuringATest() {
        const tab = shownTab()
        tab.destroy()
        tryVerify(() => DnsOptimizer.fakeCallCount("stopTest") === 1)
    }

    function test_failedTestAndRetry() {
        const tab = shownTab()
        finishTest(false)
        verify(!tab.dnsAvailable)
        verify(part(tab, "dnsEmptyState").visible)
        verify(part(tab, "runAgainText").visible)
        verify(!part(tab, "resetButton").visible)
        expectSnackbars(["dns-error"])
        // "Try again" starts a test without re-checking and without a snackbar.
        part(tab, "dnsTryAgain").linkActivatedAction()
        compare(DnsOptimizer.fakeCallCount("startTest"), 2)
        compare(DnsOptimizer.fakeCallCount("recheckAvailability"), 1)
        verify(tab.isTestingDns)
    }

    function test_unsupportedNetwork() {
        DnsOptimizer.fakeSet("available", false)
        const tab = shownTab()
        compare(DnsOptimizer.fakeCallCount("startTest"), 0)
        verify(!tab.dnsAvailable)
        verify(part(tab, "dnsIpv6OnlyState").visible)
        verify(!part(tab, "dnsHeader").visible)
        verify(!part(tab, "dnsEmptyState").visible)
        expectSnackbars([])
    }

    function test_refreshAndReset() {
        DnsOptimizer.fakeSet("optimizedServerInUse", true)
        const tab = shownTab()
        finishTest(true)
        verify(part(tab, "resetButton").enabled)
        mouseClick(part(tab, "resetButton"))
        compare(DnsOptimizer.fakeCallCount("resetWindowsDefault"), 1)
        // The reset's outcome is shown once known: a change to the system's own entry, or an error.
        expectSnackbars([])
        DnsOptimizer.fakeSet("optimizedServerInUse", false)
        DnsOptimizer.fakeEmit("serverChanged", ["Windows", false])
        expectSnackbars(["dns-default-applied"])
        Snackbar.close("dns-default-applied")
        DnsOptimizer.fakeEmit("serverChangeError", ["Windows"])
        expectSnackbars(["dns-error"])
        Snackbar.close("dns-error")
        expectSnackbars([])
        DnsOptimizer.fakeSet("optimizedServerInUse", false)
        verify(!part(tab, "resetButton").enabled)
        mouseClick(part(tab, "refreshButton"))
        expectSnackbars(["dns-refreshing"])
        compare(DnsOptimizer.fakeCallCount("startTest"), 2)
        verify(tab.isTestingDns)
    }

    function test_serverChangedToasts_data() {
        return [
            { tag: "fastest", inUse: true, fastest: true, name: "dns-fastest-applied" },
            { tag: "other", inUse: true, fastest: false, name: "dns-applied" },
            { tag: "default back", inUse: false, fastest: true, name: "dns-default-applied" },
        ]
    }
    function test_serverChangedToasts(data) {
        const tab = shownTab()
        DnsOptimizer.fakeSet("optimizedServerInUse", data.inUse)
        DnsOptimizer.fakeEmit("serverChanged", ["Quad9", data.fastest])
        expectSnackbars([data.name])
    }

    // Every outcome of a switch is shown: unchanged and refused ones too.
    function test_otherSwitchOutcomes_data() {
        return [
            { tag: "fastest already in use", signal: "serverUnchanged", args: ["Quad9", true],
              name: "dns-already-fastest" },
            { tag: "other already in use", signal: "serverUnchanged", args: ["Quad9", false], name: "dns-applied" },
            { tag: "refused", signal: "serverChangeError", args: ["Quad9"], name: "dns-error" },
        ]
    }
    function test_otherSwitchOutcomes(data) {
        const tab = shownTab()
        DnsOptimizer.fakeSet("optimizedServerInUse", true)
        DnsOptimizer.fakeEmit(data.signal, data.args)
        expectSnackbars([data.name])
    }

    function test_toastTable() {
        const tab = createTemporaryObject(tabComponent, testCase)
        tab.showDnsToast("nothing")
        tab.showDnsToast(undefined)
        expectSnackbars([])
        tab.showDnsToast("alreadyFastest")
        tab.showDnsToast("alreadyFastest")
        expectSnackbars(["dns-already-fastest"])
    }

    function test_statusVocabulary() {
        const tab = createTemporaryObject(tabComponent, testCase)
        compare(tab.statusToString(DnsOptimizer.Status.Good), "good")
        compare(tab.statusToString(DnsOptimizer.Status.Fair), "fair")
        compare(tab.statusToString(DnsOptimizer.Status.Poor), "poor")
        compare(tab.statusToString(DnsOptimizer.Status.Unresponsive), "unresponsive")
        compare(tab.statusToString(DnsOptimizer.Status.NotMeasured), "notMeasured")
        compare(tab.statusToString(undefined), "unresponsive")
        verify(!tab.isNotMeasured(undefined))
        compare(tab.statusMap.notMeasured.color, Qt.color("#555C68"))
        compare(tab.dnsTooltipLine("Good", "x"),
                "<b style='color:#878D97;'>Good:</b> <span style='color:#878D97;'>x</span><br>")
    }

    // The rank is the server's among those that answered: one without (silent, or not asked)
    // reads "-", whatever its place in the list; the system's own servers, once timed, have one.
    function test_texts_data() {
        return [
            { tag: "measured", fields: {}, time: "30 ms", rank: "3", ip: "192.0.2.3 / 198.51.100.3" },
            { tag: "zero", fields: { responseTimeMs: 0 }, time: "0 ms", rank: "3", ip: "192.0.2.3 / 198.51.100.3" },
            { tag: "not measured", fields: { status: DnsOptimizer.Status.NotMeasured, responseTimeMs: -1, rank: 0 },
              time: "Not measured", rank: "-", ip: "192.0.2.3 / 198.51.100.3" },
            { tag: "unresponsive, negative", fields: { status: DnsOptimizer.Status.Unresponsive, responseTimeMs: -1, rank: 0 },
              time: "-", rank: "-", ip: "192.0.2.3 / 198.51.100.3" },
            { tag: "unresponsive", fields: { status: DnsOptimizer.Status.Unresponsive, responseTimeMs: 201, rank: 0 },
              time: "Unresponsive", rank: "-", ip: "192.0.2.3 / 198.51.100.3" },
            { tag: "windows, not measured", fields: { name: "Windows", secondaryIp: "", status: DnsOptimizer.Status.NotMeasured,
              responseTimeMs: -1, rank: 0 }, time: "Not measured", rank: "-", ip: "192.0.2.3" },
            { tag: "windows, timed", fields: { name: "Windows", rank: 2 }, time: "30 ms", rank: "2",
              ip: "192.0.2.3 / 198.51.100.3" },
        ]
    }
    function test_texts(data) {
        const tab = createTemporaryObject(tabComponent, testCase)
        const srv = tab.record(server(3, data.fields))
        compare(tab.responseText(srv), data.time)
        compare(tab.rankText(srv), data.rank)
        compare(tab.addressText(srv), data.ip)
    }

    function test_addressCap_data() {
        return [
            { tag: "fastest", fastest: true, scale: 1, cap: 130 },
            { tag: "fastest small", fastest: true, scale: 0.75, cap: 130 },
            { tag: "large", fastest: false, scale: 1, cap: 207 },
            { tag: "small", fastest: false, scale: 0.75, cap: 180 },
        ]
    }
    function test_addressCap(data) {
        ShellWindow.resizeAspectRatio = data.scale
        const tab = createTemporaryObject(tabComponent, testCase)
        compare(tab.addressCap(tab.record(server(1, { isFastest: data.fastest }))), data.cap)
    }

    function test_listAndChoose() {
        DnsOptimizer.fakeSet("fakeCurrentServer", server(1, { isFastest: true }))
        DnsOptimizer.fakeSet("fakeServers", [server(2, { isFastest: false }),
                                         server(3, { status: DnsOptimizer.Status.Unresponsive, responseTimeMs: 201, rank: 0 }),
                                         server(4, { status: DnsOptimizer.Status.NotMeasured, name: "Windows", rank: 0 })])
        const tab = shownTab()
        finishTest(true)
        waitForRendering(tab)
        const block = part(tab, "currentDnsBlock")
        verify(part(block, "currentFastestTag").visible)
        verify(!part(block, "currentTag").visible)
        compare(part(block, "currentRank").rank, "1")
        const view = part(tab, "dnsListView")
        tryCompare(view, "count", 3)
        compare(view.contentHeight, 76 * 3 + 8 * 2)
        compare(part(tab, "dnsListPanel").height, view.contentHeight + 12)
        // The container holds the current block, the spacing and the whole panel: no row clipped.
        const container = part(tab, "dnsListContainer")
        const panel = part(tab, "dnsListPanel")
        compare(container.height, panel.y + panel.height)
        compare(container.height, block.height + 24 + panel.height)
        const rows = []
        for (let i = 0; i < 3; ++i)
            rows.push(view.itemAtIndex(i))
        compare(rows.map(row => part(row, "rowDivider").visible), [true, true, false])
        compare(rows.map(row => part(row, "chooseButton").enabled), [true, false, false])
        compare(rows.map(row => part(row, "rowRank").rank), ["2", "-", "-"])
        mouseClick(part(rows[1], "chooseButton"))
        compare(DnsOptimizer.fakeCallCount("setServer"), 0)
        DnsOptimizer.fakeAnswer("setServer", false)
        mouseClick(part(rows[0], "chooseButton"))
        compare(plain(DnsOptimizer.fakeArgs("setServer")), [2])
        expectSnackbars(["dns-error"])
        // A row that is nevertheless the server in use shows as current, without its button.
        DnsOptimizer.fakeSet("fakeCurrentServer", server(2))
        verify(part(rows[0], "rowCurrentTag").visible)
        verify(!part(rows[0], "chooseButton").visible)
        verify(part(block, "currentTag").visible)
    }

    function test_lastTestLabel() {
        const tab = createTemporaryObject(tabComponent, testCase)
        compare(part(tab, "lastTestLabel").text, "-")
        DnsOptimizer.fakeSet("testTimestamp", 1700000000)
        compare(part(tab, "lastTestLabel").text,
                "Updated at " + Scripts.formatTimestampWithLocale(1700000000, "en_US"))
    }
}
