import QtQuick
import QtTest
import QtQuick.Controls.Basic
import brevano
import "../stubs"

// The advanced route settings popup: the option rows and their write-through, the CDN row, the
// specific game server (written only on the user's choice), the route-count section (which blocks
// show, the partner giving way and the order of the writes, a refused count shown as the app
// kept it, the reset of the boxes), the single-route warnings, and opening and closing.
TestCase {
    id: testCase
    name: "AdvancedConfigurationPopUp"
    when: windowShown
    visible: true
    width: 900
    height: 900

    MainStub { id: mainStub }

    Item {
        id: holder
        x: 400
        y: 20
        width: 100
        height: 40
    }

    Component {
        id: popupComponent
        AdvancedConfigurationPopUp {}
    }

    // A page that scrolls, as the game page does, with the popup's button low in its view.
    Flickable {
        id: pageArea
        width: 900
        height: 900
        contentHeight: 1500
        visible: false
        Item {
            id: lowButton
            x: 400
            y: 760
            width: 100
            height: 40
        }
    }

    // Every count the popup writes to the controller, in order, as "property=value".
    property var writes: []
    // A count the controller refuses: it puts back the value it kept.
    property var refusal: null
    Connections {
        target: GamePageController
        function note(property, value) {
            testCase.writes = testCase.writes.concat([property + "=" + value])
            if (testCase.refusal && testCase.refusal.property === property && testCase.refusal.value === value)
                GamePageController.fakeSet(property, testCase.refusal.kept)
        }
        function onNumTcpRoutesForTcpChanged(value) { note("numTcpRoutesForTcp", value) }
        function onNumUdpRoutesForTcpChanged(value) { note("numUdpRoutesForTcp", value) }
        function onNumTcpRoutesForUdpChanged(value) { note("numTcpRoutesForUdp", value) }
        function onNumUdpRoutesForUdpChanged(value) { note("numUdpRoutesForUdp", value) }
        function onSelectedGameServerIndexChanged(value) { testCase.writes = testCase.writes.concat(["server=" + value]) }
    }

    function setCounts(tcpForTcp, udpForTcp, tcpForUdp, udpForUdp) {
        GamePageController.fakeSet("numTcpRoutesForTcp", tcpForTcp)
        GamePageController.fakeSet("numUdpRoutesForTcp", udpForTcp)
        GamePageController.fakeSet("numTcpRoutesForUdp", tcpForUdp)
        GamePageController.fakeSet("numUdpRoutesForUdp", udpForUdp)
    }
    function makePopup() {
        const popup = createTemporaryObject(popupComponent, holder)
        popup.open()
        tryVerify(() => popup.opened)
        writes = []
        return popup
    }
    // Under a button near the window's bottom the popup is pushed up so its last row, the
    // route counts, stays on screen.
    function test_aButtonNearTheBottomKeepsThePopupInTheWindow() {
        setCounts(1, 1, 1, 1)
        holder.y = testCase.height - holder.height - 10
        const popup = makePopup()
        const bottom = popup.contentItem.mapToItem(testCase, 0, popup.contentItem.height).y
        verify(popup.height > 0 && popup.height < testCase.height)
        verify(bottom <= testCase.height, "the popup ends at " + bottom + " in a window of " + testCase.height)
        verify(findChild(popup.contentItem, "tcpRoutesForTcp").visible)
    }

    // Under a button low on a page, as the game page's in a short window, the popup shows whole:
    // the page moves up (with room made at its end where it had too little to scroll) so that the
    // last route boxes stand in the window, under the button, and nothing of the popup needs
    // scrolling (its last fields were cut at the window's edge). Closed, the popup puts the page
    // back.
    function test_aPopupLowOnAPageShowsWhole_data() {
        return [{ tag: "a page that scrolls", contentHeight: 1500 }, { tag: "a page that fits", contentHeight: 900 }]
    }
    function test_aPopupLowOnAPageShowsWhole(data) {
        setCounts(1, 1, 1, 1)
        GamePageController.fakeSet("gameServers", ["EU (Europe)", "NA (Americas)"])
        pageArea.visible = true
        pageArea.contentHeight = data.contentHeight
        pageArea.contentY = 0
        const popup = createTemporaryObject(popupComponent, lowButton)
        popup.requestedY = Qt.binding(() => lowButton.height + 5)
        popup.open()
        tryVerify(() => popup.opened)
        const flickable = findChild(popup.contentItem, "contentFlickable")
        const layout = findChild(popup.contentItem, "contentLayout")
        waitForItemPolished(layout)
        verify(!flickable.interactive, "the popup scrolls its rows")
        const buttonBottom = lowButton.mapToItem(null, 0, lowButton.height).y
        const top = popup.contentItem.mapToItem(null, 0, 0).y - popup.topPadding
        verify(top >= buttonBottom, "the popup starts at " + top + ", under its button at " + buttonBottom)
        const end = popup.contentItem.mapToItem(null, 0, popup.contentItem.height).y
        for (const name of ["tcpRoutesForUdp", "udpRoutesForUdp", "tcpRoutesForTcp", "udpRoutesForTcp"]) {
            const field = box(popup, name)
            const bottom = field.mapToItem(null, 0, field.height).y
            verify(bottom <= end && bottom <= testCase.Window.height,
                   name + " ends at " + bottom + ", the popup's rows at " + end)
        }
        verify(pageArea.contentY > 0, "the page moved up")
        // The page's content shrinking meanwhile (its diagram laid out anew), or the page taken
        // back to its top, leaves it there.
        const moved = pageArea.contentY
        pageArea.contentHeight = 900
        pageArea.returnToBounds()
        compare(pageArea.contentY, moved)
        pageArea.contentY = 0
        compare(pageArea.contentY, moved)
        popup.close()
        tryVerify(() => !popup.visible)
        compare(pageArea.contentY, 0)
        compare(pageArea.bottomMargin, 0)
        pageArea.visible = false
    }

    // The open list of game servers has a room of its own in the popup, so no field of the
    // popup peeks from under it, and it marks the server in use.
    function test_theServerListHasItsRoomAndMarksTheChoice() {
        setCounts(1, 1, 1, 1)
        GamePageController.fakeSet("gameServers", ["EU (Europe)", "NA (Americas)"])
        GamePageController.fakeSet("selectedGameServerIndex", 1)
        GamePageController.fakeSet("useSpecificGameServer", true)
        const popup = makePopup()
        const combo = box(popup, "comboboxSpecificServer")
        mouseClick(combo)
        tryVerify(() => combo.popup.opened)
        tryVerify(() => findChild(combo.popup.contentItem, "comboRow1") !== null)
        const layout = findChild(popup.contentItem, "contentLayout")
        waitForItemPolished(layout)
        const listBottom = combo.popup.contentItem.mapToItem(null, 0, combo.popup.contentItem.height).y
            + combo.popup.bottomPadding
        const next = box(popup, "udpRoutesHeading")
        const nextTop = next.mapToItem(null, 0, 0).y
        verify(nextTop >= listBottom, "the list ends at " + listBottom + ", the next row starts at " + nextTop)
        verify(findChild(findChild(combo.popup.contentItem, "comboRow1"), "comboRowCheck").visible, "the server in use")
        verify(!findChild(findChild(combo.popup.contentItem, "comboRow0"), "comboRowCheck").visible, "another server")
        combo.popup.close()
        tryVerify(() => !combo.popup.visible)
        waitForItemPolished(layout)
        verify(next.mapToItem(null, 0, 0).y < nextTop, "the room goes with the list")
    }

    // A popup opened while the page was still settling under it, which then grows (the game's
    // servers arrive), stays under its button and scrolls what the window cannot hold rather
    // than climbing over the button.
    function test_aGrowingPopupStaysUnderItsButton() {
        setCounts(1, 1, 1, 1)
        const popup = makePopup()
        popup.requestedY = Qt.binding(() => holder.height + 5)
        holder.y = 640
        GamePageController.fakeSet("gameServers", ["Frankfurt 1", "Paris 1"])
        const flickable = findChild(popup.contentItem, "contentFlickable")
        tryVerify(() => flickable.interactive, stepBound, "the rows scroll")
        const buttonBottom = holder.mapToItem(null, 0, holder.height).y
        const top = popup.contentItem.mapToItem(null, 0, 0).y - popup.topPadding
        verify(top >= buttonBottom, "the popup starts at " + top + ", under its button at " + buttonBottom)
        verify(top + popup.height <= testCase.Window.height, "the popup ends in the window")
    }

    // On a page frame whose scrolling comes and goes meanwhile (the game page's, as its diagram is
    // laid out anew), the room the popup made stays, and goes when it closes.
    Component {
        id: framePageComponent
        Brevano_Page {
            property alias button: frameButton
            width: 900
            height: 900
            content: Item {
                width: 900
                height: 1000
                Item {
                    id: frameButton
                    x: 400
                    y: 760
                    width: 100
                    height: 40
                }
            }
        }
    }
    function test_theRoomStaysWhileThePageStopsScrolling() {
        setCounts(1, 1, 1, 1)
        const page = createTemporaryObject(framePageComponent, testCase)
        waitForRendering(page)
        const popup = createTemporaryObject(popupComponent, page.button)
        popup.requestedY = Qt.binding(() => page.button.height + 5)
        popup.open()
        tryVerify(() => popup.opened)
        const moved = page.flickable.contentY
        verify(moved > 0, "the page moved up")
        page.scrollEnabled = false
        page.scrollEnabled = true
        page.scrollEnabled = false
        compare(page.flickable.contentY, moved)
        popup.close()
        tryVerify(() => !popup.visible)
        compare(page.flickable.contentY, 0)
        compare(page.flickable.bottomMargin, 0)
    }

    // On a page with a title (the game page's game), the page moves no further than keeps its
    // title in view; what does not fit then scrolls inside the popup (its game was scrolled out of
    // sight, so the picture did not tell whose settings it showed).
    Component {
        id: titledPageComponent
        Brevano_Page {
            property alias button: titledButton
            title: "Overwatch"
            headerImage: "Connections.png"
            width: 900
            height: 600
            content: Item {
                width: 900
                height: 700
                Item {
                    id: titledButton
                    x: 400
                    y: 420
                    width: 100
                    height: 40
                }
            }
        }
    }
    function test_thePageKeepsItsTitleInView() {
        setCounts(1, 1, 1, 1)
        GamePageController.fakeSet("gameServers", ["EU (Europe)", "NA (Americas)"])
        const page = createTemporaryObject(titledPageComponent, testCase)
        waitForRendering(page)
        const popup = createTemporaryObject(popupComponent, page.button)
        popup.requestedY = Qt.binding(() => page.button.height + 5)
        popup.open()
        tryVerify(() => popup.opened)
        waitForItemPolished(findChild(popup.contentItem, "contentLayout"))
        const moved = page.flickable.contentY
        verify(moved > 0, "the page moved up")
        compare(moved, page.keptInViewY)
        const title = findChild(page, "headerLoader")
        verify(title.mapToItem(page, 0, 0).y >= 0, "the title stays in view")
        verify(findChild(popup.contentItem, "contentFlickable").interactive, "the rest scrolls in the popup")
        popup.close()
        tryVerify(() => !popup.visible)
        compare(page.flickable.contentY, 0)
    }

    // The UDP and the TCP blocks read as one column: headings, boxes and warnings set in alike.
    function test_theRouteBlocksLineUp() {
        setCounts(1, 0, 0, 1)
        const popup = makePopup()
        const layout = findChild(popup.contentItem, "contentLayout")
        waitForItemPolished(layout)
        const left = name => { const part = box(popup, name); return part.mapToItem(layout, 0, 0).x }
        compare(left("tcpRoutesHeading"), left("udpRoutesHeading"))
        compare(left("tcpRoutesForTcp"), left("tcpRoutesForUdp"))
        compare(left("udpRoutesForTcp"), left("udpRoutesForUdp"))
        compare(left("rectangleWarningOneTCPRoute"), left("rectangleWarningOneUDPRoute"))
        compare(box(popup, "rectangleWarningOneTCPRoute").width, box(popup, "rectangleWarningOneUDPRoute").width)
    }

    // In a window shorter than the popup (the smaller window with every section shown) it ends
    // clear of the window's bottom and its rows scroll, down to the last route count, those below
    // its end fading into it (a warning cut at the window's edge read as running off the window).
    function test_aWindowShorterThanThePopupScrollsItsRows() {
        setCounts(1, 1, 1, 1)
        GamePageController.fakeSet("ipv6RoutesAvailable", true)
        const popup = makePopup()
        const layout = findChild(popup.contentItem, "contentLayout")
        const full = layout.height
        // It opened under a button 20 px from the window's top: the room below that is its height.
        popup.windowHeight = 300
        verify(popup.bottomMargin >= 16, "a margin under the popup: " + popup.bottomMargin)
        tryCompare(popup, "height", 300 - 20 - popup.bottomMargin)
        const bottomInWindow = popup.contentItem.mapToItem(null, 0, popup.contentItem.height).y
        verify(bottomInWindow <= 300 - 16, bottomInWindow)
        const fade = findChild(popup.contentItem, "moreBelowFade")
        verify(fade.visible, "the rows below the end fade")
        const flickable = findChild(popup.contentItem, "contentFlickable")
        verify(flickable.interactive)
        compare(flickable.contentHeight, full)
        compare(findChild(popup.contentItem, "contentScrollBar").policy, ScrollBar.AlwaysOn)
        const last = findChild(popup.contentItem, "tcpRoutesForTcp")
        flickable.contentY = flickable.contentHeight - flickable.height
        const bottom = last.mapToItem(popup.contentItem, 0, last.height).y
        verify(bottom <= popup.contentItem.height + 1, bottom)
        verify(!fade.visible, "nothing below the last row")
        // A tall window again: all of it shows at once.
        popup.windowHeight = 900
        tryCompare(popup, "height", full + 30)
        verify(!flickable.interactive)
    }

    // At the small window's scale the two route boxes of a row, the warning under them and the
    // options' texts stay inside the popup's content (clear of the scroll bar while it shows).
    function test_theRouteBoxesFitTheSmallPopup_data() {
        return [ { tag: "tall window", windowHeight: 900 }, { tag: "short window", windowHeight: 300 } ]
    }

    function test_theRouteBoxesFitTheSmallPopup(data) {
        ShellWindow.resizeAspectRatio = 0.75
        setCounts(2, 0, 0, 1)
        const popup = makePopup()
        popup.windowHeight = data.windowHeight
        const layout = findChild(popup.contentItem, "contentLayout")
        const flickable = findChild(popup.contentItem, "contentFlickable")
        tryVerify(() => layout.width > 0)
        waitForRendering(popup.contentItem)
        const room = flickable.width - (flickable.interactive ? 12 : 0)
        for (const name of ["tcpRoutesForUdp", "udpRoutesForUdp", "tcpRoutesForTcp", "udpRoutesForTcp",
                            "rectangleWarningOneUDPRoute"]) {
            const part = findChild(popup.contentItem, name)
            verify(part.visible, name)
            const field = findChild(part, "routesField") || part
            const right = field.mapToItem(layout, field.width, 0).x
            verify(right <= room + 0.5, name + " ends at " + right + ", the content at " + room)
            verify(field.width > 60, name + " is " + field.width + " wide")
        }
    }

    function box(popup, name) { return findChild(popup.contentItem, name) }
    function up(popup, name) { mouseClick(findChild(box(popup, name), "upArrow")) }
    function down(popup, name) { mouseClick(findChild(box(popup, name), "downArrow")) }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        GamePageController.fakeReset()
        holder.y = 20
        refusal = null
        for (const flag of ["routesConfigurable", "supportsTcp", "supportsUdp"])
            GamePageController.fakeSet(flag, true)
        setCounts(3, 1, 0, 2)
        writes = []
    }

    function test_optionRows() {
        const popup = makePopup()
        const local = box(popup, "sectionRow_preferLocalRoutes")
        const ipv6 = box(popup, "sectionRow_preferIPv6Routes")
        verify(local.visible)
        verify(!ipv6.visible)
        const heightWithout = popup.height
        GamePageController.fakeSet("ipv6RoutesAvailable", true)
        verify(ipv6.visible)
        tryVerify(() => popup.height > heightWithout)

        mouseClick(findChild(local, "sectionCheckBox"))
        verify(GamePageController.preferLocalRoutes)
        GamePageController.fakeSet("preferIPv6Routes", true)
        verify(findChild(ipv6, "sectionCheckBox").checked)
        verify(GamePageController.preferIPv6Routes)
        compare(findChild(local, "titleOpt").text, "Use local routes first")
        compare(findChild(ipv6, "auxOpt").text, "Brevano will give preference to IPv6 routes")
    }

    function test_cdnRow() {
        const popup = makePopup()
        const row = box(popup, "cdnRow")
        verify(!row.visible)
        GamePageController.fakeSet("downloadFromBrevanoCDNisAvailable", true)
        verify(row.visible)
        mouseClick(box(popup, "toggleCheckBoxDNS"))
        verify(GamePageController.downloadFromBrevanoCDN)
    }

    // Only the user's choice picks a server: a new list or a moved index writes nothing back.
    function test_specificServerWrittenOnlyOnChoice() {
        const popup = makePopup()
        verify(!box(popup, "specificServerRow").visible)
        verify(!box(popup, "comboboxSpecificServer").visible)
        GamePageController.fakeSet("gameServers", ["Frankfurt 1", "Frankfurt 2", "Paris 1"])
        GamePageController.fakeSet("selectedGameServerIndex", 1)
        const combo = box(popup, "comboboxSpecificServer")
        verify(combo.visible)
        verify(!combo.enabled)
        compare(combo.currentText, "Frankfurt 2")
        writes = []

        GamePageController.fakeSet("gameServers", ["Paris 1"])
        GamePageController.fakeSet("gameServers", ["Paris 1", "Paris 2", "Paris 3"])
        compare(writes, [])
        compare(GamePageController.selectedGameServerIndex, 1)

        mouseClick(box(popup, "specificServerToggle"))
        verify(GamePageController.useSpecificGameServer)
        verify(combo.enabled)
        mouseClick(combo)
        tryVerify(() => combo.popup.opened)
        tryVerify(() => findChild(combo.popup.contentItem, "comboRow2") !== null)
        mouseClick(findChild(combo.popup.contentItem, "comboRow2"))
        compare(GamePageController.selectedGameServerIndex, 2)
        compare(writes, ["server=2"])
    }

    function test_sectionsShown_data() {
        return [
            { tag: "configurable, both", configurable: true, tcp: true, udp: true, udpShown: true, tcpShown: true },
            { tag: "UDP only", configurable: true, tcp: false, udp: true, udpShown: true, tcpShown: false },
            { tag: "TCP only", configurable: true, tcp: true, udp: false, udpShown: false, tcpShown: true },
            { tag: "not configurable", configurable: false, tcp: true, udp: true, udpShown: false, tcpShown: false }
        ]
    }
    function test_sectionsShown(data) {
        GamePageController.fakeSet("routesConfigurable", data.configurable)
        GamePageController.fakeSet("supportsTcp", data.tcp)
        GamePageController.fakeSet("supportsUdp", data.udp)
        setCounts(1, 0, 0, 1)
        const popup = makePopup()
        compare(box(popup, "udpRoutesHeading").visible, data.udpShown)
        compare(box(popup, "comboboxesUDP").visible, data.udpShown)
        compare(box(popup, "rectangleWarningOneUDPRoute").visible, data.udpShown)
        compare(box(popup, "tcpRoutesHeading").visible, data.tcpShown)
        compare(box(popup, "comboboxesTCP").visible, data.tcpShown)
        compare(box(popup, "rectangleWarningOneTCPRoute").visible, data.tcpShown)
    }

    function test_singleRouteWarning() {
        setCounts(3, 1, 0, 1)
        const popup = makePopup()
        const warning = box(popup, "rectangleWarningOneUDPRoute")
        verify(warning.visible)
        compare(warning.width, box(popup, "comboboxesUDP").width)
        compare(findChild(box(popup, "tcpRoutesForUdp"), "routesField").border.color, Qt.color("#946B18"))
        compare(findChild(box(popup, "udpRoutesForUdp"), "routesField").border.color, Qt.color("#946B18"))
        verify(!box(popup, "rectangleWarningOneTCPRoute").visible)
        up(popup, "udpRoutesForUdp")
        compare(writes, ["numUdpRoutesForUdp=2"])
        verify(!warning.visible)
        compare(findChild(box(popup, "udpRoutesForUdp"), "routesField").border.color, Qt.color("transparent"))
    }

    // The partner gives way first, and its lowered count reaches the controller before the raised
    // one; a total of exactly 4 moves no partner.
    function test_partnerGivesWay_data() {
        return [
            { tag: "UDP routes of TCP over 4", counts: [3, 1, 0, 2], press: ["udpRoutesForTcp", "up"],
              writes: ["numTcpRoutesForTcp=2", "numUdpRoutesForTcp=2"], shown: [2, 2, 0, 2] },
            { tag: "TCP routes of TCP over 4", counts: [2, 2, 0, 2], press: ["tcpRoutesForTcp", "up"],
              writes: ["numUdpRoutesForTcp=1", "numTcpRoutesForTcp=3"], shown: [3, 1, 0, 2] },
            { tag: "TCP routes of UDP over 4", counts: [1, 0, 1, 3], press: ["tcpRoutesForUdp", "up"],
              writes: ["numUdpRoutesForUdp=2", "numTcpRoutesForUdp=2"], shown: [1, 0, 2, 2] },
            { tag: "exactly 4", counts: [2, 1, 0, 2], press: ["udpRoutesForTcp", "up"],
              writes: ["numUdpRoutesForTcp=2"], shown: [2, 2, 0, 2] },
            { tag: "down", counts: [2, 1, 0, 2], press: ["tcpRoutesForTcp", "down"],
              writes: ["numTcpRoutesForTcp=1"], shown: [1, 1, 0, 2] },
            { tag: "up at the bound", counts: [1, 3, 0, 2], press: ["udpRoutesForTcp", "up"], writes: [],
              shown: [1, 3, 0, 2] },
            { tag: "down at the bound", counts: [3, 1, 0, 1], press: ["udpRoutesForUdp", "down"], writes: [],
              shown: [3, 1, 0, 1] }
        ]
    }
    function test_partnerGivesWay(data) {
        setCounts(data.counts[0], data.counts[1], data.counts[2], data.counts[3])
        const popup = makePopup()
        if (data.press[1] === "up")
            up(popup, data.press[0])
        else
            down(popup, data.press[0])
        compare(writes, data.writes)
        const names = ["tcpRoutesForTcp", "udpRoutesForTcp", "tcpRoutesForUdp", "udpRoutesForUdp"]
        for (let i = 0; i < 4; ++i)
            compare(box(popup, names[i]).countRoutes, data.shown[i], names[i])
        compare(GamePageController.numTcpRoutesForTcp, data.shown[0])
        compare(GamePageController.numUdpRoutesForTcp, data.shown[1])
    }

    // A count the controller refuses comes back as the app kept it, in the box and the warning.
    function test_refusedCountShowsWhatTheAppKept() {
        setCounts(1, 1, 0, 2)
        const popup = makePopup()
        refusal = { property: "numUdpRoutesForTcp", value: 2, kept: 0 }
        up(popup, "udpRoutesForTcp")
        compare(GamePageController.numUdpRoutesForTcp, 0)
        compare(box(popup, "udpRoutesForTcp").countRoutes, 0)
        compare(box(popup, "tcpRoutesForTcp").countRoutes, 1)
        verify(box(popup, "rectangleWarningOneTCPRoute").visible)
        // The box still steps from there.
        refusal = null
        writes = []
        up(popup, "udpRoutesForTcp")
        compare(writes, ["numUdpRoutesForTcp=1"])
        compare(box(popup, "udpRoutesForTcp").countRoutes, 1)
    }

    // After a step the boxes keep their own values; the reset shows the controller's again.
    function test_resetBringsTheBoxesBack() {
        const popup = makePopup()
        down(popup, "tcpRoutesForTcp")
        compare(box(popup, "tcpRoutesForTcp").countRoutes, 2)
        GamePageController.fakeSet("numTcpRoutesForTcp", 3)
        compare(box(popup, "tcpRoutesForTcp").countRoutes, 2)
        writes = []
        popup.resetComboBoxValues()
        compare(box(popup, "tcpRoutesForTcp").countRoutes, 3)
        compare(writes, [])

        // Nothing differs: nothing is written.
        popup.resetComboBoxValues()
        compare(writes, [])
    }

    // A game page is made with its popup before the controller holds the new game's counts; the
    // controller then loads them one by one. The boxes follow and nothing is written back, even
    // where a new count and the previous game's partner add up to more than 4.
    function test_gameSwitchWritesNothing_data() {
        return [
            { tag: "TCP row overflows on the way", from: [1, 3, 3, 1], to: [3, 0, 1, 2] },
            { tag: "UDP row overflows on the way", from: [0, 2, 1, 3], to: [2, 2, 3, 0] },
            { tag: "every count drops", from: [4, 0, 0, 4], to: [1, 0, 0, 1] }
        ]
    }
    function test_gameSwitchWritesNothing(data) {
        setCounts(data.from[0], data.from[1], data.from[2], data.from[3])
        const popup = createTemporaryObject(popupComponent, holder)
        compare(box(popup, "udpRoutesForTcp").countRoutes, data.from[1])
        writes = []
        setCounts(data.to[0], data.to[1], data.to[2], data.to[3])
        // Only the controller's own changes: no write from the popup among them.
        const properties = ["numTcpRoutesForTcp", "numUdpRoutesForTcp", "numTcpRoutesForUdp", "numUdpRoutesForUdp"]
        compare(writes, properties.filter((property, i) => data.from[i] !== data.to[i])
                                  .map(property => property + "=" + data.to[properties.indexOf(property)]))
        const names = ["tcpRoutesForTcp", "udpRoutesForTcp", "tcpRoutesForUdp", "udpRoutesForUdp"]
        for (let i = 0; i < names.length; ++i)
            compare(box(popup, names[i]).countRoutes, data.to[i], names[i])

        // The user's edit still makes the partner give way.
        popup.open()
        tryVerify(() => popup.opened)
        writes = []
        setCounts(2, 2, data.to[2], data.to[3])
        writes = []
        up(popup, "tcpRoutesForTcp")
        compare(writes, ["numUdpRoutesForTcp=1", "numTcpRoutesForTcp=3"])
    }

    // Its close, whatever closed it, is what the game page arms its re-open guard on (the page's test).
    function test_openCloseInTurnAndItsClose() {
        const popup = createTemporaryObject(popupComponent, holder)
        let closes = 0
        popup.closed.connect(() => ++closes)
        verify(!popup.opened)
        popup.openClosePopUp()
        tryVerify(() => popup.opened)
        compare(popup.width, 360)
        fuzzyCompare(popup.height, findChild(popup.contentItem, "contentLayout").height + 30, 0.01)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !popup.visible)
        compare(closes, 1)
        popup.openClosePopUp()
        tryVerify(() => popup.opened)
        popup.openClosePopUp()
        tryVerify(() => !popup.visible)
    }

    function test_compactWindow() {
        ShellWindow.resizeAspectRatio = 0.75
        const popup = makePopup()
        compare(popup.width, 270)
        compare(findChild(box(popup, "sectionRow_preferLocalRoutes"), "titleOpt").font.pixelSize, 12)
        compare(findChild(box(popup, "sectionRow_preferLocalRoutes"), "titleOpt").font.weight, 450)
        // What the switch does reads whole in the narrow popup, within its row.
        const row = box(popup, "sectionRow_preferLocalRoutes")
        const explanation = findChild(row, "auxOpt")
        verify(!explanation.truncated)
        verify(explanation.lineCount > 1)
        verify(explanation.mapToItem(row, 0, explanation.height).y <= row.height)
    }
}
