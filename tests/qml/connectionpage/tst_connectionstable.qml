import QtQuick
import QtQuick.Controls
import QtTest
import brevano
import "../stubs"

// The table of live connections over the connections model: game rows and their further
// connections, the badge and the arrow, expanding and opening details, the two column sets, the
// ping text and the multi-internet icons.
TestCase {
    id: testCase
    name: "ConnectionsTable"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    MainStub { id: mainStub }

    Component {
        id: tableComponent
        ConnectionsClosed {
            width: 1300
        }
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        ConnectionsModel.clear()
    }

    function add(id, appId, extra) {
        const connection = { id: id, appId: appId, gameName: "Game " + appId, fsName: "Frankfurt", countryCode: "DE",
                             server: "Unknown\n127.0.0.1:7000", protocol: "UDP", rtt: "35" }
        for (const key in extra)
            connection[key] = extra[key]
        ConnectionsModel.fakeAddConnection(connection)
    }

    function makeTable() {
        const table = createTemporaryObject(tableComponent, testCase)
        verify(table !== null)
        waitForRendering(table)
        return table
    }

    function cell(table, row, column) {
        let found = null
        tryVerify(() => (found = findChild(table, "connectionCell_" + row + "_" + column)) !== null, stepBound,
                  "no cell " + row + "," + column)
        return found
    }

    function text(table, row, column) {
        return findChild(cell(table, row, column), "cellText").text
    }

    function test_anEmptyModelShowsTheHeaderOnly() {
        const table = makeTable()
        const tree = findChild(table, "connectionsTreeView")
        compare(tree.implicitHeight, 0)
        const header = findChild(table, "horizontalHeader")
        compare(table.implicitHeight, header.height + 1 + 50)
        compare(findChild(table, "verticalScrollBar").policy, ScrollBar.AlwaysOff)
    }

    // In a language of longer words each header keeps inside its column, whole, on the small
    // window's table too, the header gap clear before the next one (headers 8 px apart read as
    // one phrase), and headers stand at their column's start over the texts of their cells, in
    // either reading direction, all on one baseline.
    readonly property var russianHeaders: ["Приложение", "Сервер Brevano", "Игровой сервер", "Протокол", "Отправлено",
                                           "Получено", "Пинг", "Подробнее", ""]
    function test_theHeadersFitAndStandOverTheirCells_data() {
        return [
            { tag: "wide", scale: 1, width: 1300, mirrored: false, headers: russianHeaders },
            { tag: "narrow", scale: 0.75, width: 903 + 48, mirrored: false, headers: russianHeaders },
            { tag: "narrow, right to left", scale: 0.75, width: 903 + 48, mirrored: true, headers: russianHeaders },
            { tag: "narrow, Vietnamese", scale: 0.75, width: 903 + 48, mirrored: false,
              headers: ["Ứng dụng", "Máy chủ Brevano", "Máy chủ trò chơi", "Giao thức", "Đã gửi", "Đã nhận", "Ping",
                        "Chi tiết", ""] },
            { tag: "narrow, Arabic", scale: 0.75, width: 903 + 48, mirrored: true,
              headers: ["التطبيق", "خادم Brevano", "خادم اللعبة", "البروتوكول", "المُرسَل", "المُستلَم", "البينغ",
                        "التفاصيل", ""] },
            { tag: "narrow, Chinese", scale: 0.75, width: 903 + 48, mirrored: false,
              headers: ["应用", "Brevano 服务器", "游戏服务器", "协议", "已发送", "已接收", "Ping", "详情", ""] },
        ]
    }

    function test_theHeadersFitAndStandOverTheirCells(data) {
        // The program's own face: the headers' room is that of its letters.
        harness.useBundledTextFace()
        ShellWindow.resizeAspectRatio = data.scale
        add(11, 7)
        const headers = data.headers
        const table = createTemporaryObject(tableComponent, testCase, { width: data.width, headers: headers })
        table.LayoutMirroring.childrenInherit = true
        table.LayoutMirroring.enabled = data.mirrored
        // Where letters start on screen, in the reading direction. The table lays itself out again
        // as its columns widen: the cells are looked up afresh.
        const letters = text => {
            const left = text.mapToGlobal(text.leftPadding, 0).x
                + (text.effectiveHorizontalAlignment === Text.AlignRight
                   ? text.width - text.leftPadding - text.rightPadding - text.contentWidth : 0)
            return data.mirrored ? left + text.contentWidth : left
        }
        for (let column = 0; column < 7; ++column) {
            let why = ""
            tryVerify(() => {
                const header = findChild(table, "headerCell_" + column)
                const place = findChild(table, "connectionCell_0_" + column)
                const value = place ? findChild(place, "cellText") : null
                if (!header || !value || header.text !== headers[column])
                    return false
                why = header.text + " " + header.contentWidth + " in " + header.width + ", at " + letters(header)
                      + " over its cell at " + letters(value)
                // The game's name follows its icon; on the wide table glyphs and arrows lead the
                // other cells.
                const textLeads = column !== 0 && column !== 4 && column !== 5 && data.scale < 1
                return header.contentWidth <= header.width - 16 && (!textLeads || Math.abs(letters(header) - letters(value)) <= 1)
            }, stepBound, "column " + column)
            verify(why !== "", why)
        }
        // Whole headers: the Brevano server's column gives up some room, the game's name and the
        // game server's address keep theirs.
        for (let column = 0; column < 8; ++column)
            verify(!findChild(table, "headerCell_" + column).truncated, headers[column] + " whole")
        // All headers stand on one baseline, whatever face draws their letters.
        const baseline = column => {
            const header = findChild(table, "headerCell_" + column)
            return header.mapToGlobal(0, header.baselineOffset).y
        }
        for (let column = 1; column < 8; ++column)
            verify(Math.abs(baseline(column) - baseline(0)) < 0.5,
                   headers[column] + " on " + baseline(column) + ", " + headers[0] + " on " + baseline(0))
        const set = data.scale < 1 ? table.columnWidthsSmall : table.columnWidthsLarge
        for (const column of [0, 2])
            verify(cell(table, 0, column).width >= set[column], "column " + column + " keeps its room")
        verify(cell(table, 0, 1).width >= set[1] * 0.75, "the Brevano server's column keeps most of its room")
    }

    // In a right-to-left language the columns run from the right: the application rightmost, the
    // details leftmost, each header over its column; the cells read and answer the pointer as in
    // the left-to-right table.
    function test_aMirroredTableRunsItsColumnsFromTheRight_data() {
        return [
            { tag: "left to right", mirrored: false },
            { tag: "right to left", mirrored: true },
        ]
    }

    function test_aMirroredTableRunsItsColumnsFromTheRight(data) {
        add(11, 7)
        add(12, 7)
        const table = createTemporaryObject(tableComponent, testCase)
        table.LayoutMirroring.childrenInherit = true
        table.LayoutMirroring.enabled = data.mirrored
        waitForRendering(table)
        // Where a column stands on screen, in the reading direction: its start and its end.
        const span = item => {
            const left = item.mapToGlobal(0, 0).x
            const right = item.mapToGlobal(item.width, 0).x
            return data.mirrored ? { start: -Math.max(left, right), end: -Math.min(left, right) }
                                 : { start: Math.min(left, right), end: Math.max(left, right) }
        }
        // The table lays itself out again as its columns widen: the cells are looked up afresh.
        for (let column = 0; column < 8; ++column) {
            tryVerify(() => {
                const place = span(cell(table, 0, column))
                return Math.abs(span(findChild(table, "headerCell_" + column)).start - place.start) < 1
                    && (column === 0 || place.start >= span(cell(table, 0, column - 1)).end - 1)
            }, stepBound, "column " + column + " after column " + (column - 1) + ", under its header")
        }
        const application = cell(table, 0, 0)
        const details = cell(table, 0, 7)
        const tableLeft = table.mapToGlobal(0, 0).x
        const tableRight = table.mapToGlobal(table.width, 0).x
        const appLeft = Math.min(application.mapToGlobal(0, 0).x, application.mapToGlobal(application.width, 0).x)
        const appRight = Math.max(application.mapToGlobal(0, 0).x, application.mapToGlobal(application.width, 0).x)
        if (data.mirrored)
            verify(tableRight - appRight < 30 && appLeft - tableLeft > table.width / 2, "the application rightmost")
        else
            verify(appLeft - tableLeft < 30, "the application leftmost")
        // The name reads as written, not turned, and the details glyph still opens its connection.
        const name = findChild(application, "cellText")
        verify(name.mapToGlobal(name.width, 0).x > name.mapToGlobal(0, 0).x, "the name is not drawn turned")
        compare(name.text, "Game 7")
        const glyph = findChild(details, "detailsGlyph")
        mouseMove(table, 5, 5)
        mouseMove(glyph, glyph.width / 2, glyph.height / 2)
        tryCompare(details, "details", true)
        mouseClick(glyph)
        tryVerify(() => mainStub.callsTo("navigate").length === 1)
        compare(mainStub.callsTo("navigate")[0].args[2].connectionId, 11)
        compare(mainStub.callsTo("navigate")[0].args[2].wholeApp, true)
    }

    // A header of two short words ("Giao thức") stays on one line where the table has the room,
    // so the header row is as high as in other languages.
    function test_aTwoWordHeaderStaysOnOneLine() {
        ShellWindow.resizeAspectRatio = 0.75
        add(11, 7)
        const headers = ["Ứng dụng", "Máy chủ Brevano", "Máy chủ trò chơi", "Giao thức", "Đã gửi", "Đã nhận",
                         "Ping", "Chi tiết", ""]
        const table = createTemporaryObject(tableComponent, testCase, { width: 903 + 48, headers: headers })
        tryVerify(() => {
            const header = findChild(table, "headerCell_3")
            return header && header.text === headers[3] && header.lineCount === 1 && !header.truncated
        }, stepBound, "the protocol's header on one line")
        const english = createTemporaryObject(tableComponent, testCase, { width: 903 + 48 })
        tryCompare(findChild(table, "horizontalHeader"), "height", findChild(english, "horizontalHeader").height)
    }

    // A game's three connections: its row counts them and says their protocols, and expanded it
    // has a row for each, as live as its own (a grey one read as ended).
    function test_aGameWithThreeConnectionsExpandsAndItsRowsOpenDetails() {
        add(11, 7, { protocol: "UDP" })
        add(12, 7, { protocol: "TCP" })
        add(13, 7, { protocol: "UDP" })
        const table = makeTable()
        compare(text(table, 0, 0), "Game 7")
        compare(findChild(cell(table, 0, 0), "connectionsBadgeText").text, "3")
        compare(text(table, 0, 3), "TCP/UDP")
        const arrow = findChild(cell(table, 0, 8), "expandArrow")
        verify(arrow.visible)
        compare(arrow.rotation, 0)
        mouseClick(cell(table, 0, 2))
        tryCompare(arrow, "rotation", 180)
        compare(mainStub.callsTo("navigate").length, 0)
        tryVerify(() => cell(table, 3, 0) !== null)
        compare([1, 2, 3].map(row => text(table, row, 3)), ["UDP", "TCP", "UDP"])
        // A connection's row: the game's colours on a darker background, no badge or icon; a click
        // opens that connection's details.
        for (const column of [0, 1, 3])
            compare(findChild(cell(table, 2, column), "cellText").color, findChild(cell(table, 0, column), "cellText").color)
        verify(!findChild(cell(table, 1, 0), "connectionsBadge").visible)
        verify(!findChild(cell(table, 1, 0), "gameIcon").visible)
        compare(cell(table, 1, 0).background.color, Qt.color("#0B0C0F"))
        mouseClick(cell(table, 2, 3))
        tryVerify(() => mainStub.callsTo("navigate").length === 1)
        const calls = mainStub.callsTo("navigate")
        compare(calls[0].args[0], "views/ConnectionPage/Connections/ConnectionsDetails/ConnectionDetails.qml")
        compare(calls[0].args[1], "ConnectionDetails")
        compare(calls[0].args[2], { connectionId: 12, gameName: "Game 7", gameIcon: "image://appicon/7", wholeApp: false })
    }

    // The game's row stands for its connections: its details are those of them all, told through
    // its busiest one.
    function test_theDetailsGlyphOfAGameWithSeveralConnectionsOpensTheDetailsOfThemAll() {
        add(11, 7)
        add(12, 7)
        const table = makeTable()
        const glyph = findChild(cell(table, 0, 7), "detailsGlyph")
        mouseMove(table, 5, 5)
        mouseMove(glyph, glyph.width / 2, glyph.height / 2)
        tryCompare(cell(table, 0, 7), "details", true)
        mouseClick(glyph)
        tryVerify(() => mainStub.callsTo("navigate").length === 1)
        compare(mainStub.callsTo("navigate")[0].args[2].connectionId, 11)
        compare(mainStub.callsTo("navigate")[0].args[2].wholeApp, true)
    }

    // The window's page loader swaps the page for the details: the table leaves the window. That
    // comes once the click is over; within it, the click still had the tree's own tap handler to
    // reach, whose table was gone ("QObject::disconnect: Unexpected nullptr parameter", which
    // fails the test).
    function test_theDetailsOpenOnceTheClickIsOver() {
        add(21, 8)
        const table = makeTable()
        const pages = findChild(mainStub, "pagesLoader")
        const leave = () => { table.parent = null }
        pages.pageStackChanged.connect(leave)
        mouseClick(cell(table, 0, 1))
        tryCompare(table, "parent", null)
        pages.pageStackChanged.disconnect(leave)
        compare(mainStub.callsTo("navigate").length, 1)
        compare(mainStub.callsTo("navigate")[0].args[2].connectionId, 21)
    }

    function test_aGameWithOneConnectionOpensItsDetailsAnywhere() {
        add(21, 8, { rtt: "?" })
        const table = makeTable()
        verify(!findChild(cell(table, 0, 0), "connectionsBadge").visible)
        verify(!findChild(cell(table, 0, 8), "expandArrow").visible)
        compare(text(table, 0, 6), "?")
        mouseClick(cell(table, 0, 1))
        tryVerify(() => mainStub.callsTo("navigate").length === 1)
        compare(mainStub.callsTo("navigate")[0].args[2].connectionId, 21)
    }

    function test_theColumnSetFollowsTheScale_data() {
        return [
            { tag: "large", ratio: 1, widths: [211, 211, 211, 120, 140, 140, 120, 68, 24], glyphs: true, ping: "35 ms" },
            { tag: "small", ratio: 0.75, widths: [178, 134, 165, 70, 104, 104, 60, 68, 24], glyphs: false, ping: "35 ms" },
        ]
    }

    function test_theColumnSetFollowsTheScale(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        add(31, 9)
        const table = makeTable()
        // A table as wide as the set and its margins shows the set, but for a figures' column whose
        // header needs more, which takes it from the Brevano server's column; a wider one gives
        // that column first and shares the rest between the name and server columns.
        const sum = data.widths.reduce((a, b) => a + b, 0)
        const lacks = data.widths.map((width, column) => column > 2 ? Math.max(0, table.headerNeeds[column] - width) : 0)
        const lacking = lacks.reduce((a, b) => a + b, 0)
        verify(lacking < 30)
        table.width = sum + 48
        tryCompare(cell(table, 0, 8), "width", 24)
        for (let column = 0; column < 9; ++column)
            tryCompare(cell(table, 0, column), "width", data.widths[column] + lacks[column] - (column === 1 ? lacking : 0),
                       stepBound, "column " + column)
        table.width = sum + 48 + 90
        for (let column = 0; column < 9; ++column)
            tryCompare(cell(table, 0, column), "width",
                       data.widths[column] + (column < 3 ? (90 - lacking) / 3 : lacks[column]), stepBound, "column " + column)
        compare(findChild(cell(table, 0, 2), "columnGlyph").visible, data.glyphs)
        compare(findChild(cell(table, 0, 1), "flag").visible, data.glyphs)
        compare(text(table, 0, 6), data.ping)
        compare(text(table, 0, 3), "UDP")
    }

    // In the small window (a 903-wide table) the texts that matter are not cut: the game's name
    // beside its further connections' badge, the Brevano server's and the game server's label
    // and address, on up to two lines each.
    function test_theSmallWindowShowsTheWholeNamesAndAddress() {
        ShellWindow.resizeAspectRatio = 0.75
        for (const id of [51, 52])
            add(id, 12, { gameName: "Brevano Demo Game", fsName: "Frankfurt game server 1",
                          server: "DE Frankfurt\n192.168.77.17:27015", protocol: "TCP" })
        const table = makeTable()
        verify(findChild(cell(table, 0, 0), "connectionsBadge").visible)
        table.width = 903 + 48
        waitForRendering(table)
        for (const column of [0, 1, 2]) {
            const shown = findChild(cell(table, 0, column), "cellText")
            tryVerify(() => shown.width > 0)
            verify(!shown.truncated, "column " + column + ": " + shown.text)
        }
        compare(text(table, 0, 0), "Brevano Demo Game")
        compare(text(table, 0, 2), "DE Frankfurt\n192.168.77.17:27015")
    }

    // An IPv6 game server's address is longer than its column in the small window: it is cut in
    // its middle, under its whole location, keeping its beginning and its port (cut at the right
    // it lost the port), and shows whole on hover.
    function test_aLongAddressIsCutInItsMiddleAndWholeOnHover() {
        ShellWindow.resizeAspectRatio = 0.75
        const server = "DE Frankfurt\n[fd00:192:168:77::17]:27015"
        add(53, 12, { gameName: "Brevano Demo Game", fsName: "Frankfurt #1", server: server, protocol: "UDP" })
        const table = makeTable()
        table.width = 903 + 48
        waitForRendering(table)
        const shown = findChild(cell(table, 0, 2), "cellText")
        tryVerify(() => shown.width > 0)
        tryVerify(() => shown.text !== server, stepBound, "the address is whole: " + shown.text)
        const [location, address] = shown.text.split("\n")
        compare(location, "DE Frankfurt")
        verify(address.startsWith("[fd00:") && address.endsWith("]:27015") && address.includes("…"), address)
        verify(!shown.truncated, "the line holds what it shows")
        compare(shown.lineCount, 2)
        mouseMove(shown, shown.width / 2, shown.height / 2)
        const tip = findChild(cell(table, 0, 2), "cellToolTip")
        tryVerify(() => tip.visible, stepBound)
        compare(tip.title, server)
    }

    function test_theTransferIconsShowMultiInternet_data() {
        return [
            { tag: "single interface", multi: false, interfaces: 1, up: "arrow-up.svg", tooltip: "" },
            { tag: "multi-internet, one active", multi: true, interfaces: 1, up: "solid-globe-circle-arrow-up-inactive.svg",
              tooltip: "Multi internet inactive" },
            { tag: "multi-internet, two active", multi: true, interfaces: 2, up: "solid-globe-circle-arrow-up-active.svg",
              tooltip: "Multi internet enabled" },
        ]
    }

    function test_theTransferIconsShowMultiInternet(data) {
        add(41, 10)
        for (let column = 0; column < 9; ++column) {
            const index = ConnectionsModel.index(0, column)
            ConnectionsModel.setData(index, data.multi, 256 + 6)
            ConnectionsModel.setData(index, data.interfaces, 256 + 7)
        }
        const table = makeTable()
        const icon = findChild(cell(table, 0, 4), "dataIcon")
        verify(String(icon.source).endsWith("/icons/" + data.up), String(icon.source))
        verify(String(findChild(cell(table, 0, 5), "dataIcon").source).indexOf("down") !== -1)
        compare(findChild(cell(table, 0, 4), "multiInternetTooltip").title, data.tooltip || "Multi internet inactive")
        compare(text(table, 0, 4), "0 B\n0 B/s")
    }

    // The scroll bar stands at the table's end in the reading direction: left in a mirrored table.
    function test_sixRowsScrollInAFixedHeight_data() {
        return [
            { tag: "left to right", mirrored: false },
            { tag: "right to left", mirrored: true },
        ]
    }

    function test_sixRowsScrollInAFixedHeight(data) {
        for (let app = 1; app <= 6; ++app)
            add(50 + app, app)
        const table = makeTable()
        table.LayoutMirroring.childrenInherit = true
        table.LayoutMirroring.enabled = data.mirrored
        const tree = findChild(table, "connectionsTreeView")
        tryCompare(tree, "implicitHeight", 400)
        const bar = findChild(table, "verticalScrollBar")
        compare(bar.policy, ScrollBar.AlwaysOn)
        const middle = (bar.mapToGlobal(0, 0).x + bar.mapToGlobal(bar.width, 0).x) / 2
        const tableMiddle = table.mapToGlobal(table.width / 2, 0).x
        tryVerify(() => data.mirrored === (bar.mapToGlobal(bar.width / 2, 0).x < tableMiddle), stepBound,
                  "the bar at " + middle + ", the table's middle at " + tableMiddle)
    }
}
