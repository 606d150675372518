import QtQuick
import QtTest
import brevano
import "../stubs"

// The logs panel over a scripted server: the statistics tables, the event list and its minutes,
// the filter panel's range check, "Done" writing the filter, and closing giving the server back
// unfiltered.
TestCase {
    id: testCase
    name: "LogsPopup"
    when: windowShown
    visible: true
    width: 1280
    height: 900

    MainStub { id: mainStub }

    // A monitored server as the panel sees it: a log it filters itself, as the real one does.
    Component {
        id: serverComponent
        QtObject {
            id: server
            property int pingProtocol: 1
            property int maxPing: 40
            property int minPing: 0
            property int avgPing: 21
            property var lines: []
            property var logFromTimestamp: 0
            property var logToTimestamp: 0
            property bool onlyPacketLoss: false
            property bool onlyPingSuccessful: false
            readonly property int filterNumber: (logToTimestamp > 0) + (logFromTimestamp > 0) + onlyPingSuccessful + onlyPacketLoss
            readonly property var log: lines.filter(line =>
                (logFromTimestamp === 0 || line.time >= logFromTimestamp)
                && (logToTimestamp === 0 || line.time <= logToTimestamp)
                && (!(onlyPacketLoss || onlyPingSuccessful) || (line.kind === 1 && onlyPacketLoss)
                    || (line.kind === 2 && onlyPingSuccessful)))
            signal messageLogged(var line)
            function append(time, message, kind) {
                const line = { time: time, message: message, kind: kind }
                lines = lines.concat([line])
                messageLogged(line)
            }
        }
    }
    QtObject {
        id: interfaceData
        property string name: "Ethernet"
        property string publicIpAddress: "203.0.113.7"
        property var sessionTimestamp: 1766130000
    }
    Component {
        id: popupComponent
        LogsPopup {}
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        TrackManager.fakeReset()
    }
    function makePopup(server) {
        const popup = createTemporaryObject(popupComponent, mainStub,
                                            { diagnosticsSever: server, interfaceData: interfaceData, serverName: "Gateway" })
        verify(popup)
        popup.open()
        tryCompare(popup, "opened", true)
        return popup
    }
    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }
    function messages(popup) {
        const list = child(popup, "statisticsListView")
        return list.model.map(record => record.message)
    }
    // Seconds at the start of a local minute.
    function minute(n) {
        return Math.floor(1766130000 / 60) * 60 + n * 60
    }

    function test_frameAndTables() {
        const server = createTemporaryObject(serverComponent, testCase)
        const popup = makePopup(server)
        compare(popup.width, 688)
        compare(popup.height, mainStub.height)
        compare(child(popup, "sessionServerLabel").text, "Gateway")
        compare(child(popup, "sessionStartedLabel").text,
                enUsTime(1766130000))
        const values = findChildren(popup, "valueLabel").map(label => label.text)
        // An answer under a millisecond reads as the tab writes it, never as "0 ms".
        compare(values, ["Ethernet", "TCP", "203.0.113.7", "40 ms", "<1 ms", "21 ms"], "pings keep their unit")
        server.pingProtocol = 2
        server.minPing = 7
        compare(findChildren(popup, "valueLabel").map(label => label.text), ["Ethernet", "UDP", "203.0.113.7", "40 ms", "7 ms", "21 ms"])
        // An interface whose public address is not known says so.
        interfaceData.publicIpAddress = ""
        compare(findChildren(popup, "valueLabel")[2].text, "Unavailable")
        interfaceData.publicIpAddress = "203.0.113.7"
    }
    function enUsTime(t) {
        const date = new Date(t * 1000)
        const two = n => (n < 10 ? "0" : "") + n
        return (date.getMonth() + 1) + "/" + date.getDate() + "/" + date.getFullYear() + " - "
                + two(date.getHours()) + ":" + two(date.getMinutes()) + ":" + two(date.getSeconds())
    }
    function findChildren(item, name) {
        const found = []
        const walk = node => {
            if (!node)
                return
            if (node.objectName === name)
                found.push(node)
            const kids = node.children
            for (let i = 0; kids && i < kids.length; ++i)
                walk(kids[i])
        }
        walk(item.contentItem)
        return found
    }

    function test_eventListAndMinutes() {
        const server = createTemporaryObject(serverComponent, testCase)
        const popup = makePopup(server)
        compare(messages(popup), [])
        compare(child(popup, "timeFrom").count, 0)
        server.append(minute(0) + 5, "Monitoring started", 0)
        server.append(minute(0) + 40, "Packets: Sent = 10, Received = 9, Lost = 1 (10% loss)", 1)
        server.append(minute(2) + 1, "Packet loss stopped", 2)
        compare(messages(popup), ["Monitoring started", "Packets: Sent = 10, Received = 9, Lost = 1 (10% loss)",
                                  "Packet loss stopped"])
        // Two lines within one minute give one entry.
        compare(child(popup, "timeFrom").count, 2)
        compare(child(popup, "timeTo").currentIndex, 1)
        compare(child(popup, "timeFrom").displayText, "")
    }

    function test_doneWritesTheFilter() {
        const server = createTemporaryObject(serverComponent, testCase)
        server.append(minute(0) + 5, "Monitoring started", 0)
        server.append(minute(0) + 40, "Packets lost", 1)
        server.append(minute(2) + 1, "Packet loss stopped", 2)
        const popup = makePopup(server)
        verify(!child(popup, "filterCountBadge").visible)
        mouseClick(child(popup, "filterButton"))
        tryCompare(child(popup, "filterPopup"), "opened", true)
        // A start after the end cannot be applied.
        child(popup, "timeFrom").currentIndex = 1
        child(popup, "timeFrom").activated(1)
        child(popup, "timeTo").currentIndex = 0
        child(popup, "timeTo").activated(0)
        verify(child(popup, "rangeError").visible)
        verify(!child(popup, "doneButton").enabled)
        // The same minute on both sides keeps that minute's lines.
        child(popup, "timeFrom").currentIndex = 0
        child(popup, "timeFrom").activated(0)
        verify(!child(popup, "rangeError").visible)
        mouseClick(child(popup, "packetLossToggle"))
        mouseClick(child(popup, "doneButton"))
        compare(server.logFromTimestamp, minute(0))
        compare(server.logToTimestamp, minute(0) + 59)
        compare(server.onlyPacketLoss, true)
        compare(server.onlyPingSuccessful, false)
        compare(messages(popup), ["Packets lost"])
        verify(child(popup, "filterCountBadge").visible)
        compare(child(popup, "filterCountText").text, "3")
        compare(TrackManager.fakeArgs("track"), [TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_FILTER_LOGS_CLICKED, {}])
        tryCompare(child(popup, "filterPopup"), "visible", false)
        // "Clear all" alone changes nothing on the server.
        mouseClick(child(popup, "filterButton"))
        tryCompare(child(popup, "filterPopup"), "opened", true)
        mouseClick(child(popup, "clearButton"))
        compare(server.filterNumber, 3)
        compare(child(popup, "timeFrom").displayText, "")
        // Closing gives the server back unfiltered.
        popup.close()
        tryCompare(popup, "visible", false)
        compare(server.filterNumber, 0)
        compare(server.onlyPacketLoss, false)
        compare(ShellWindow.overlay, false)
    }

    // A popup destroyed while open (its page unloaded) gives the server back unfiltered too.
    function test_destructionResetsTheFilter() {
        const server = createTemporaryObject(serverComponent, testCase)
        const popup = popupComponent.createObject(mainStub, { diagnosticsSever: server, interfaceData: interfaceData,
                                                             serverName: "Gateway" })
        popup.open()
        tryCompare(popup, "opened", true)
        server.logFromTimestamp = minute(0)
        server.onlyPacketLoss = true
        verify(server.filterNumber > 0)
        popup.destroy()
        tryVerify(() => server.filterNumber === 0)
        compare(server.logFromTimestamp, 0)
        compare(server.onlyPacketLoss, false)
    }

    function test_protocolNames() {
        const server = createTemporaryObject(serverComponent, testCase)
        const popup = makePopup(server)
        const names = [0, 1, 2, 3].map(value => {
            server.pingProtocol = value
            return findChildren(popup, "valueLabel")[1].text
        })
        compare(names, ["ICMP", "TCP", "UDP", ""])
    }

    function test_withoutServer() {
        const popup = createTemporaryObject(popupComponent, mainStub, { interfaceData: interfaceData })
        popup.open()
        tryCompare(popup, "opened", true)
        ShellWindow.overlay = true
        child(popup, "doneButton").clicked()
        compare(TrackManager.fakeCallCount("track"), 0)
        popup.close()
        tryCompare(popup, "visible", false)
        compare(ShellWindow.overlay, false)
    }
}
