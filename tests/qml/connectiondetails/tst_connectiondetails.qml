import QtQuick
import QtTest
import QtCharts
import QtQuick.Layouts
import Qt.labs.qmlmodels
import brevano
import "../stubs"
import "qrc:/qt/qml/brevano/content/views/ConnectionPage/Connections/ConnectionsDetails/ConnectionDetailsRows.js" as Rows

// The connection details page: its card rows from the details object's values, its two tabs, the
// ping chart's series and legend over the real chart controller, and the routes' column widths.
TestCase {
    id: testCase
    name: "ConnectionDetails"
    when: windowShown
    visible: true
    width: 1200
    height: 900

    MainStub { id: mainStub }

    Component {
        id: pageComponent
        ConnectionDetails { anchors.fill: undefined; width: 1100; height: 860 }
    }

    function texts(rows) {
        return rows.map(row => row.auxText)
    }

    readonly property var blank: ({ brevanoServer: "", gameServer: "", duration: "", protocol: "", port: 0,
                                     lastPing: 0, avgPing: 0, maxPing: 0, minPing: 0, bytesSent: 0,
                                     bytesSentPerSecond: 0, bytesReceived: 0, bytesReceivedPerSecond: 0,
                                     jitter: 0, packetLoss: 0, ended: false })

    function details(changes) {
        return Object.assign({}, blank, changes)
    }

    function test_theCardRows_data() {
        return [
            { tag: "nothing known", d: details({}),
              general: ["", "", "-", "-"], ping: ["-", "-", "-", "-"], data: ["-", "-", "0 ms", "0 %"] },
            { tag: "loss not measured", d: details({ packetLoss: -1 }),
              general: ["", "", "-", "-"], ping: ["-", "-", "-", "-"], data: ["-", "-", "0 ms", "-"] },
            { tag: "protocol without port", d: details({ protocol: "TCP", port: 0, duration: "00:01:05" }),
              general: ["", "", "00:01:05", "-"], ping: ["-", "-", "-", "-"], data: ["-", "-", "0 ms", "0 %"] },
            { tag: "a live connection",
              d: details({ brevanoServer: "Frankfurt #3", gameServer: "Berlin (192.0.2.7)", protocol: "UDP",
                           port: 27015, lastPing: 1, avgPing: 12, maxPing: 30, minPing: 9, bytesSent: 1536,
                           bytesReceived: 5242880, bytesReceivedPerSecond: 2048, jitter: 3, packetLoss: 2 }),
              general: ["Frankfurt #3", "Berlin (192.0.2.7)", "-", "UDP / 27015"],
              ping: ["1 ms", "12 ms", "30 ms", "9 ms"],
              data: ["1.5 KB, 0 B/s", "5 MB, 2 KB/s", "3 ms", "2 %"] },
            { tag: "an ended connection", d: details({ duration: "00:05:12", ended: true, protocol: "UDP", port: 27015 }),
              general: ["", "", "00:05:12 (ended)", "UDP / 27015"], ping: ["-", "-", "-", "-"],
              data: ["-", "-", "0 ms", "0 %"] },
            { tag: "a rate without bytes", d: details({ bytesSentPerSecond: 100 }),
              general: ["", "", "-", "-"], ping: ["-", "-", "-", "-"], data: ["-", "-", "0 ms", "0 %"] },
        ]
    }

    function test_theCardRows(data) {
        compare(texts(Rows.general(data.d)), data.general)
        compare(texts(Rows.ping(data.d)), data.ping)
        compare(texts(Rows.data(data.d)), data.data)
    }

    function findChildren(item, name) {
        const found = []
        function walk(node) {
            for (let i = 0; i < node.children.length; ++i) {
                if (node.children[i].objectName === name)
                    found.push(node.children[i])
                walk(node.children[i])
            }
        }
        walk(item)
        return found
    }

    Component {
        id: cardComponent
        ConnectionDetailsCard {}
    }

    // Each row is a caption and its value side by side as in one table: the small window's card is
    // about 300 wide, where an IPv4 game server with its place takes a second line whole, and an
    // IPv6 one, longer than two lines, is cut at the right and shows whole in a tooltip under the
    // pointer; a wide card shows every value whole on one line. Captions stay whole on their
    // value's first line.
    function test_aLongValueTakesASecondLine_data() {
        return [
            { tag: "small window's card, IPv4", width: 300, server: "DE Frankfurt (192.168.77.17)", lines: [1, 2, 1, 1], cut: [] },
            { tag: "small window's card, IPv6", width: 300, server: "DE Frankfurt (2001:db8:85a3::8a2e:370:7334)",
              lines: [1, 2, 1, 1], cut: [1] },
            { tag: "wide card", width: 700, server: "DE Frankfurt (2001:db8:85a3::8a2e:370:7334)", lines: [1, 1, 1, 1], cut: [] },
        ]
    }
    function test_aLongValueTakesASecondLine(data) {
        const d = details({ brevanoServer: "Frankfurt #1", gameServer: data.server,
                            duration: "00:00:07", protocol: "TCP", port: 27015 })
        const card = createTemporaryObject(cardComponent, testCase, { width: data.width, cardDetails: Rows.general(d) })
        waitForRendering(card)
        const captions = findChildren(card, "modelRowText")
        const values = findChildren(card, "modelRowAuxText")
        compare(values.length, 4)
        let bottom = 0
        for (let i = 0; i < values.length; ++i) {
            const caption = captions[i]
            const value = values[i]
            verify(!caption.truncated, caption.text + " is cut")
            compare(caption.lineCount, 1, caption.text)
            compare(value.lineCount, data.lines[i], value.text)
            compare(value.truncated, data.cut.includes(i), value.text)
            const top = value.mapToItem(card, 0, 0).y
            compare(caption.mapToItem(card, 0, 0).y, top, caption.text + " stands on its value's first line")
            verify(top >= bottom, value.text + " lies on the row above")
            verify(caption.mapToItem(card, caption.width, 0).x < value.mapToItem(card, value.width - value.contentWidth, 0).x,
                   value.text + " runs into its caption")
            bottom = top + value.height
            // The whole value under the pointer, only for one that is cut.
            const tip = findChild(value, "auxTextToolTip")
            mouseMove(value, value.width - 4, value.height / 2)
            tryCompare(tip, "visible", value.truncated, stepBound, value.text)
            if (value.truncated)
                compare(tip.title, value.text)
            mouseMove(card, 1, 1)
            tryCompare(tip, "visible", false)
        }
        verify(bottom <= card.height, "the last row ends inside the card")
    }

    // On the small window's page the three cards share the row equally, and the general card's
    // IPv4 game server and its place read whole on two lines ("DE Frankfurt (192.16…" was cut,
    // then the cards took 335, 268 and 300 px to keep it on one).
    function test_theCardsShareTheRowAndShowAnIpv4GameServerWhole() {
        const page = createTemporaryObject(pageComponent, testCase, { width: 1000 })
        const d = details({ brevanoServer: "Frankfurt #1", gameServer: "DE Frankfurt (192.168.77.17)",
                            duration: "00:00:06", protocol: "TCP", port: 27015, lastPing: 2, avgPing: 2, maxPing: 2,
                            minPing: 2, bytesSent: 503, bytesSentPerSecond: 80, bytesReceived: 503,
                            bytesReceivedPerSecond: 80 })
        const cards = ["firstStatisticsCard", "secondStatisticsCard", "thirdStatisticsCard"].map(name => findChild(page, name))
        cards[0].cardDetails = Rows.general(d)
        cards[1].cardDetails = Rows.ping(d)
        cards[2].cardDetails = Rows.data(d)
        waitForRendering(page)
        fuzzyCompare(cards[1].width, cards[0].width, 0.5)
        fuzzyCompare(cards[2].width, cards[0].width, 0.5)
        for (const card of cards) {
            for (const value of findChildren(card, "modelRowAuxText")) {
                waitForItemPolished(value.parent)
                verify(!value.truncated, value.text + " is cut in a card " + card.width + " wide")
            }
            for (const caption of findChildren(card, "modelRowText"))
                verify(!caption.truncated, caption.text + " is cut")
        }
    }

    // The page's three cards, their rows from a details object that changes as the live one does.
    Component {
        id: cardRowComponent
        RowLayout {
            id: cardRow
            property var d: testCase.details({})
            width: 1000
            spacing: 24
            ConnectionDetailsCard {
                Layout.fillWidth: true
                Layout.fillHeight: true
                cardDetails: Rows.general(cardRow.d)
            }
            ConnectionDetailsCard {
                Layout.fillWidth: true
                Layout.fillHeight: true
                cardDetails: Rows.ping(cardRow.d)
            }
            ConnectionDetailsCard {
                Layout.fillWidth: true
                Layout.fillHeight: true
                cardDetails: Rows.data(cardRow.d)
            }
        }
    }

    // Each update of the figures gives the cards new lists: their rows stay and show the new
    // values, through updates that cut a value and show it whole while the window changes width.
    // (Rows made again at each update crashed the layouts that arranged the cards.)
    function test_theCardsKeepTheirRowsWhileTheFiguresChange() {
        const cards = createTemporaryObject(cardRowComponent, testCase)
        waitForRendering(cards)
        const rows = findChildren(cards, "modelRowAuxText")
        compare(rows.length, 12)
        for (let i = 0; i < 200; ++i) {
            const wide = i % 2 === 1
            cards.d = details({ gameServer: wide ? "A game server with a long name (203.0.113.250:27015)" : "Berlin",
                                duration: "00:00:0" + i % 10, ended: wide, lastPing: i + 1 })
            cards.width = 700 + (i % 3) * 150
            wait(i % 3)
        }
        const after = findChildren(cards, "modelRowAuxText")
        compare(after.length, 12)
        for (let i = 0; i < rows.length; ++i)
            verify(after[i] === rows[i], "row " + i + " is the same row")
        compare(after[1].text, "A game server with a long name (203.0.113.250:27015)")
        compare(after[2].text, "00:00:09 (ended)")
        compare(after[4].text, "200 ms")
    }

    // The three cards share the tallest one's height; their titles stay on one line at the top
    // (the shorter cards' titles sat 6 px lower, centred in the room left over).
    function test_theCardTitlesLineUp() {
        const cards = createTemporaryObject(cardRowComponent, testCase, {
            width: 700, d: details({ gameServer: "A game server with a long name (203.0.113.250:27015)" }) })
        waitForRendering(cards)
        const icons = findChildren(cards, "iconConnectionDetails")
        compare(icons.length, 3)
        const tops = icons.map(icon => icon.mapToItem(cards, 0, 0).y)
        compare(tops[1], tops[0])
        compare(tops[2], tops[0])
    }

    function test_thePageOpensOnTheChartAndSwitchesTabs() {
        const page = createTemporaryObject(pageComponent, testCase,
                                           { connectionId: 42, gameName: "Mythic Quest", gameIcon: "" })
        verify(page !== null)
        compare(page.title, "Mythic Quest connection details")
        compare(findChild(page, "detailsModel").wholeApp, false)
        // From a game's row, the native details stand for all the game's connections.
        page.wholeApp = true
        compare(findChild(page, "detailsModel").wholeApp, true)
        const loader = findChild(page, "detailsViewLoader")
        tryVerify(() => loader.item && loader.item.objectName === "pingChart")
        const chart = loader.item
        compare(findChild(page, "pingChartButton").background.border.color, "#22eba3")
        compare(findChild(page, "routeDetailsButton").background.border.color, "#00000000")

        // The interface chooser follows the routes model's choice after its start too.
        const routes = findChild(page, "detailsModel").routes
        const chooser = findChild(chart, "comboBoxNetworkInterface")
        if (routes && chooser) {
            chooser.entries = ["All", "eth0", "wlan0"]
            routes.networkInterfaceListIndex = 2
            compare(chooser.currentIndex, 2)
            routes.networkInterfaceListIndex = 0
            compare(chooser.currentIndex, 0)
        } else {
            fail("no routes model or interface chooser")
        }

        // Without a connection the chart holds its two lines and the legend their entries.
        compare(chart.chart.count, 2)
        compare(chart.chart.series(0).name, "Actual ping")
        verify(chart.chart.series(0).visible)
        verify(!chart.chart.series(1).visible)
        compare(chart.legend.seriesCount, 2)
        compare(chart.legend.seriesStates, [true, false])
        mouseClick(findChild(chart.legend, "legendEntry1"))
        verify(chart.chart.series(1).visible)

        mouseClick(findChild(page, "routeDetailsButton"))
        tryVerify(() => loader.item && loader.item.objectName === "routeDetails")
        compare(findChild(page, "routeDetailsButton").background.border.color, "#22eba3")
        compare(loader.item.columnRatios[0], 0.16)
        compare(loader.item.columnRatios[3], 0)

        mouseClick(findChild(page, "pingChartButton"))
        tryVerify(() => loader.item && loader.item.objectName === "pingChart")
        compare(loader.item.legend.seriesStates, [true, false], "a new chart starts afresh")
    }

    // Routes as the chart reads them from the routes model: a name and ten minutes of samples
    // each, every one charted.
    QtObject {
        id: madeRoutes
        property int count: 0
        readonly property var chartRoutesIndexes: Array.from({ length: count }, (_, i) => i)
        property var pingSeries: null
        property var smaPingSeries: null
        property var samples: []
        signal modelReset()
        signal rowsInserted(var parent, int first, int last)
        signal rowsRemoved()
        function rowCount() { return count }
        function getRouteName(pos) { return "Route " + (pos + 1) }
        function getRouteSeries(pos) { return probe.makeRttSamples(testCase, samples) }
    }
    function chartOf(page) {
        const loader = findChild(page, "detailsViewLoader")
        tryVerify(() => loader.item && loader.item.objectName === "pingChart")
        return loader.item
    }
    function tenMinutesOfSamples(newest) {
        const samples = []
        for (let i = 60; i >= 0; --i)
            samples.push([newest - i * 10000, 20 + i % 7])
        return samples
    }

    // Every charted route is drawn in a colour, the legend's dot beside its name in the same one:
    // past the palette's end the 17th route takes the 1st route's colour again.
    function test_everyRouteIsDrawnInTheColourOfItsLegendDot() {
        const page = createTemporaryObject(pageComponent, testCase, { connectionId: 42, gameName: "Mythic Quest" })
        const chart = chartOf(page)
        madeRoutes.samples = tenMinutesOfSamples(Math.floor(Date.now() / 1000) * 1000)
        madeRoutes.count = 17
        chart.routesModel = madeRoutes
        chart.reloadRoutes()
        compare(chart.chart.count, 2 + 17)
        compare(chart.legend.seriesCount, 2 + 17)
        const drawn = i => String(chart.chart.series(i).color)
        const dot = i => String(findChild(findChild(chart.legend, "legendEntry" + i), "legendMarker").color)
        for (let i = 2; i < 19; ++i) {
            compare(chart.chart.series(i).name, "Route " + (i - 1))
            compare(dot(i), drawn(i), "the legend's dot of route " + (i - 1))
        }
        compare(drawn(18), drawn(2), "the 17th route takes the 1st route's colour")
        verify(drawn(17) !== drawn(2), "the 16 before it differ")
        verify(drawn(18) !== String(Qt.color("black")))
    }

    // A drag moves the lines as far as the pointer: a fifth of the plot's width looks back a
    // fifth of the window, whatever the margins of the view around the plot.
    function test_aDragMovesTheLinesWithThePointer() {
        const page = createTemporaryObject(pageComponent, testCase, { connectionId: 42, gameName: "Mythic Quest" })
        const chart = chartOf(page)
        chart.removeAllSeries()
        const newest = Math.floor(Date.now() / 1000) * 1000
        chart.createSeries(ChartView.SeriesTypeLine, "Actual ping", probe.makeRttSamples(chart, tenMinutesOfSamples(newest)))
        const view = findChild(chart, "pingChartView")
        tryVerify(() => view.plotArea.width > 0)
        verify(view.plotArea.width < view.width - 20, "the plot is narrower than the view")
        const axis = view.axisX(chart.chart.series(0))
        tryVerify(() => axis.max.getTime() === newest)
        const windowLength = axis.max.getTime() - axis.min.getTime()
        const area = findChild(chart, "chartMouseArea")
        const plot = view.plotArea
        const y = plot.y + plot.height / 2
        const distance = Math.round(plot.width / 5)
        mousePress(area, plot.x + plot.width / 2, y)
        mouseMove(area, plot.x + plot.width / 2 + distance / 2, y)
        mouseMove(area, plot.x + plot.width / 2 + distance, y)
        mouseRelease(area, plot.x + plot.width / 2 + distance, y)
        const moved = newest - axis.max.getTime()
        const expected = distance * windowLength / plot.width
        verify(Math.abs(moved - expected) <= 2 * windowLength / plot.width, moved + " ms for " + expected)
        compare(axis.max.getTime() - axis.min.getTime(), windowLength)
    }

    // The latency axis agrees with the pings the cards show: before any sample the chart says it
    // waits for them on a 0-10 axis, and a 2 ms ping is drawn inside the axis, not above a 0-1 one.
    function test_theLatencyAxisHoldsThePingsDrawn_data() {
        return [
            { tag: "no samples yet", pings: [], top: 10, waiting: true },
            { tag: "a 2 ms ping", pings: [2, 2, 3], top: 10, waiting: false },
            { tag: "a 40 ms ping", pings: [35, 40], top: 41, waiting: false },
        ]
    }
    function test_theLatencyAxisHoldsThePingsDrawn(data) {
        const page = createTemporaryObject(pageComponent, testCase, { connectionId: 42, gameName: "Mythic Quest" })
        const loader = findChild(page, "detailsViewLoader")
        tryVerify(() => loader.item && loader.item.objectName === "pingChart")
        const chart = loader.item
        chart.removeAllSeries()
        const now = Math.floor(Date.now() / 1000) * 1000
        const samples = data.pings.map((ping, i) => [now - (data.pings.length - i) * 1000, ping])
        const series = chart.createSeries(ChartView.SeriesTypeLine, "Actual ping", probe.makeRttSamples(chart, samples))
        compare(series.count, data.pings.length)
        compare(chart.actualPingPoints, data.pings.length)
        compare(findChild(chart, "pingChartWaiting").visible, data.waiting)
        compare(chart.yAxis.min, 0)
        compare(chart.yAxis.max, data.top)
        for (let i = 0; i < series.count; ++i)
            verify(series.at(i).y < chart.yAxis.max, "point " + i)
    }

    // The route table's headings read as one set, each on one line (some wrapped to two lines
    // beside others on one), whole in the small window's page too, where the server's column gives
    // them room ("Averag…", "Highes…" beside it); only a page too narrow for them cuts a heading,
    // which shows whole under the pointer. The figures stay whole as their columns give way.
    function test_theRouteHeadingsTakeOneLine_data() {
        return [{ tag: "small window's page", width: 1000, cut: false }, { tag: "wide page", width: 1300, cut: false },
                { tag: "narrower than the headings", width: 760, cut: true }]
    }
    // One route of the table, in its thirteen columns.
    TableModel {
        id: oneRoute
        TableModelColumn { display: "server" }
        TableModelColumn { display: "state" }
        TableModelColumn { display: "protocol" }
        TableModelColumn { display: "interface" }
        TableModelColumn { display: "duration" }
        TableModelColumn { display: "sent" }
        TableModelColumn { display: "received" }
        TableModelColumn { display: "jitter" }
        TableModelColumn { display: "average" }
        TableModelColumn { display: "lowest" }
        TableModelColumn { display: "highest" }
        TableModelColumn { display: "last" }
        TableModelColumn { display: "loss" }
        rows: [{ server: "Frankfurt #1", state: "", protocol: "TCP", interface: "", duration: "00:00:06", sent: "503",
                 received: "503", jitter: "0", average: "2", lowest: "2", highest: "2", last: "2", loss: "?" }]
    }
    function test_theRouteHeadingsTakeOneLine(data) {
        // The program's own face: the headings' room is that of its letters.
        harness.useBundledTextFace()
        const page = createTemporaryObject(pageComponent, testCase, { isPingChartSelected: false, width: data.width })
        const loader = findChild(page, "detailsViewLoader")
        tryVerify(() => loader.item && loader.item.objectName === "routeDetails")
        findChild(loader.item, "routesTable").model = oneRoute
        const header = findChild(loader.item, "routeHeaderView")
        waitForRendering(page)
        let cut = 0
        for (const column of [0, 4, 5, 6, 7, 8, 9, 10, 11, 12]) {
            let label = null
            tryVerify(() => (label = findChild(header, "headerLabel" + column)) !== null, stepBound, "heading " + column)
            compare(label.lineCount, 1, label.text)
            if (!label.truncated)
                continue
            ++cut
            mouseMove(label, label.width / 2, label.height / 2)
            const tip = findChild(label, "headerToolTip")
            tryCompare(tip, "visible", true, stepBound, label.text)
            compare(tip.title, label.text)
            mouseMove(page, 1, 1)
            tryCompare(tip, "visible", false)
        }
        compare(cut > 0, data.cut, "headings cut")
        if (data.cut)
            return
        const table = findChild(loader.item, "routesTable")
        for (const column of [4, 5, 6, 7, 8, 9, 10, 11, 12]) {
            let label = null
            tryVerify(() => table.itemAtCell(Qt.point(column, 0))
                      && (label = findChild(table.itemAtCell(Qt.point(column, 0)), "tableItemLabel")) !== null, stepBound,
                      "cell " + column)
            verify(!label.truncated, label.text + " cut")
        }
    }

    function test_multiInternetNarrowsTheColumnsForTheInterface() {
        const page = createTemporaryObject(pageComponent, testCase, { isPingChartSelected: false })
        const loader = findChild(page, "detailsViewLoader")
        tryVerify(() => loader.item && loader.item.objectName === "routeDetails")
        const table = loader.item
        table.enableMultiInternet = true
        const ratios = table.columnRatios
        fuzzyCompare(ratios[0], 0.15, 1e-9)
        compare(ratios[3], 0.1)
        compare(ratios[1], 0)
        fuzzyCompare(ratios[12], 0.08, 1e-9)
        const visible = ratios.reduce((a, b) => a + b, 0)
        fuzzyCompare(visible, 0.98, 1e-9)
        compare(table.cellText(5, 1536, 0), "1.5 KB")
        compare(table.cellText(7, 12, 0), "12 ms")
        compare(table.cellText(12, "0.5 %", 0), "0.5 %")
        // An unknown figure reads "-", as in the cards.
        compare(table.cellText(12, "?", 0), "-")
    }
}
