import QtQuick
import QtTest
import brevano
import "../stubs"

// The diagram's parts: the ping badge (its unit only after a measured number), the server node
// (cut texts revealed on hover, region cut to two letters, logo or glyph) and the route row (one or
// two bridges placed around the row's centre, badge width from the last hop and the badges' texts).
TestCase {
    id: testCase
    name: "DiagramNodes"
    when: windowShown
    visible: true
    width: 900
    height: 400

    MainStub { id: mainStub }

    Component {
        id: pingComponent
        PingComponent {}
    }
    Component {
        id: serverComponent
        ServerComponent {}
    }
    Component {
        id: routeComponent
        RouteComponent {
            width: 600
            height: 1
            y: 200
        }
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatioDiagram = 1
        GamePageController.fakeReset()
    }

    function test_badgeText_data() {
        return [
            { tag: "a measured ping", automatic: false, ping: "36", shown: "36 ms" },
            { tag: "zero", automatic: false, ping: "0", shown: "0 ms" },
            { tag: "a timeout has no unit", automatic: false, ping: "timeout", shown: "timeout" },
            { tag: "a text that carries its unit", automatic: false, ping: "136 ms", shown: "136 ms" },
            { tag: "nothing measured", automatic: false, ping: "", shown: "" },
            { tag: "a negative number is no ping", automatic: false, ping: "-5", shown: "-5" },
            // An automatic choice's hop before the game connects, and one of a route that carries it.
            { tag: "automatic, not known yet", automatic: true, ping: "-", shown: "-" },
            { tag: "automatic with a number", automatic: true, ping: "12", shown: "12 ms" }
        ]
    }
    function test_badgeText(data) {
        GamePageController.fakeSet("automaticFs", data.automatic)
        const badge = createTemporaryObject(pingComponent, testCase, { ping: data.ping })
        compare(findChild(badge, "pingValueText").text, data.shown)
    }

    function test_badgeFollowsModeAndScale() {
        GamePageController.fakeSet("automaticFs", false)
        const badge = createTemporaryObject(pingComponent, testCase, { ping: "48" })
        const text = findChild(badge, "pingValueText")
        compare(text.text, "48 ms")
        GamePageController.fakeSet("automaticFs", true)
        compare(text.text, "48 ms")
        compare(badge.implicitWidth, 60)
        compare(text.font.pixelSize, 12)
        ShellWindow.resizeAspectRatioDiagram = 0.85
        compare(badge.implicitWidth, 51)
        // 10.2, as whole pixels.
        compare(text.font.pixelSize, 10)
        compare(badge.implicitHeight, 28)
    }

    function test_serverRegionCutToTwoLetters_data() {
        return [
            { tag: "a region code", region: "NA", shown: "NA", reveals: false },
            { tag: "a longer region", region: "Europe", shown: "Eu", reveals: true },
            { tag: "one letter", region: "E", shown: "E", reveals: false },
            { tag: "none", region: "", shown: "", reveals: false }
        ]
    }
    function test_serverRegionCutToTwoLetters(data) {
        const node = createTemporaryObject(serverComponent, testCase, { bsName: "Dallas", bsRegion: data.region })
        compare(findChild(node, "bsRegionText").text, data.shown)
        compare(findChild(node, "bsRegionHoverHandler").enabled, data.reveals)
        compare(findChild(node, "bsRegionToolTip").title, data.region)
    }

    function test_serverNameRevealedOnlyWhenCut() {
        const node = createTemporaryObject(serverComponent, testCase,
                                           { bsName: "dallas", bsRoute: "IPv4 route", x: 20, y: 20 })
        const name = findChild(node, "bsNameText")
        compare(node.width, 148)
        compare(node.height, 78)
        verify(!name.truncated)
        verify(!findChild(node, "serverNameHoverHandler").enabled)

        node.bsName = "a very long bridge name that cannot fit in the card"
        tryVerify(() => name.truncated)
        verify(findChild(node, "serverNameHoverHandler").enabled)
        mouseMove(name, 10, name.height / 2)
        tryVerify(() => findChild(node, "bsNameToolTip").visible)
        compare(findChild(node, "bsNameToolTip").title, node.bsName)
    }

    // Names and labels read as the service and the translation write them, in every script:
    // capitalised, a server's name and Vietnamese "Tự động" differed from the lists and badges.
    function test_serverTextsReadAsWritten_data() {
        return [
            { tag: "Latin", text: "Frankfurt game server 1" },
            { tag: "Vietnamese", text: "Tự động" },
            { tag: "Cyrillic", text: "Маршрут IPv4" },
            { tag: "Arabic", text: "تلقائي" },
            { tag: "Chinese", text: "IPv4 路由" },
        ]
    }
    function test_serverTextsReadAsWritten(data) {
        const node = createTemporaryObject(serverComponent, testCase, { bsName: data.text, bsRoute: data.text })
        for (const name of ["bsNameText", "bsRouteText"]) {
            const shown = findChild(node, name)
            compare(shown.text, data.text, name)
            compare(shown.font.capitalization, Font.MixedCase, name)
        }
    }

    // In a right-to-left card the texts stand at its right, their start, Latin names too: the
    // name and label at the right edge, the region at the left.
    function test_aMirroredCardsTextsStartAtTheRight_data() {
        return [
            { tag: "left to right", mirrored: false, start: Text.AlignLeft, route: "IPv4 route" },
            { tag: "right to left", mirrored: true, start: Text.AlignRight, route: "\u200fمسار IPv4" },
        ]
    }
    function test_aMirroredCardsTextsStartAtTheRight(data) {
        const node = createTemporaryObject(serverComponent, testCase,
                                           { bsName: "Frankfurt #1", bsRegion: "EU", bsRoute: data.route })
        node.LayoutMirroring.childrenInherit = true
        node.LayoutMirroring.enabled = data.mirrored
        for (const name of ["bsNameText", "bsRouteText", "bsRegionText"])
            compare(findChild(node, name).effectiveHorizontalAlignment, data.start, name)
        const region = findChild(node, "bsRegionText")
        const name = findChild(node, "bsNameText")
        tryVerify(() => (region.mapToItem(node, 0, 0).x < name.mapToItem(node, 0, 0).x) === data.mirrored, stepBound,
                  "the region at the end")
    }

    // The Russian route label, longer than the English, stays whole on the strip's one line in the
    // small window's card, inside the strip (on two lines it stood on the strip's edges).
    function test_aLongerRouteLabelStaysWholeInItsStrip_data() {
        return [{ tag: "English", route: "IPv4 route" }, { tag: "Russian", route: "Маршрут IPv4" },
                { tag: "Vietnamese", route: "Tuyến IPv4" }]
    }
    function test_aLongerRouteLabelStaysWholeInItsStrip(data) {
        ShellWindow.resizeAspectRatioDiagram = 0.75
        harness.useBundledTextFace()
        const node = createTemporaryObject(serverComponent, testCase,
                                           { bsName: "Frankfurt #1", bsRoute: data.route, width: 111, height: 78 * 0.75 })
        const route = findChild(node, "bsRouteText")
        waitForRendering(node)
        tryVerify(() => route.width > 0 && route.width < 80)
        verify(!route.truncated, route.text + " in " + route.width)
        compare(route.lineCount, 1)
        verify(route.contentWidth <= route.width + 0.5, route.text + ": " + route.contentWidth + " in " + route.width)
        const strip = findChild(node, "lowerStrip")
        const top = route.mapToItem(strip, 0, (route.height - route.contentHeight) / 2).y
        verify(top >= 0 && top + route.contentHeight <= strip.height,
               "inside the strip: " + top + " + " + route.contentHeight + " of " + strip.height)
    }

    function test_serverIconIsLogoOrGlyph() {
        const node = createTemporaryObject(serverComponent, testCase, { bsName: "Dallas" })
        const logo = findChild(node, "logoLoader")
        const glyph = findChild(node, "glyphLoader")
        verify(logo.active && logo.visible)
        verify(!glyph.active && !glyph.visible)
        compare(node.border.color, Qt.color("#22EBA3"))

        node.icon = "\uf233"
        verify(!logo.active)
        verify(glyph.active && glyph.visible)
        compare(glyph.item.text, IconGlyphs.glyph("\uf233"))
        compare(glyph.item.font.weight, Font.Black)
    }

    function test_serverTextsArePlain() {
        const node = createTemporaryObject(serverComponent, testCase,
                                           { bsName: "<b>Bold</b>", bsRoute: "<i>route</i>" })
        compare(findChild(node, "bsNameText").textFormat, Text.PlainText)
        compare(findChild(node, "bsRouteText").textFormat, Text.PlainText)
    }

    // Left edges of the row's objects, relative to the row's centre, for a row 600 wide at r = 1.
    function leftOf(item, row) {
        return item.mapToItem(row, 0, 0).x - row.width / 2
    }

    // The edges follow from the badge width w: with one bridge the node is centred and the badges
    // stand 78 (0.13 of the row) from it; with two the middle badge is centred and every gap is 30.
    function test_routeRowLayout_data() {
        return [
            { tag: "one bridge", multi: false, fsPing: "12", badge: 50 },
            { tag: "two bridges", multi: true, fsPing: "12", badge: 50 },
            { tag: "a long last hop widens every badge", multi: false, fsPing: "1 234 ms", badge: 70 },
            // Seven letters keep the narrow width by length, but not by the text's width.
            { tag: "timeout widens the badges to its text", multi: true, fsPing: "timeout", badge: 0 }
        ]
    }
    function test_routeRowLayout(data) {
        const row = createTemporaryObject(routeComponent, testCase, {
            bsName: "Dallas", bsPing: "10", fsPing: data.fsPing, bs2Name: data.multi ? "Oregon" : "",
            bs2Ping: data.multi ? "4" : "", isMultiBridge: data.multi
        })
        const left = findChild(row, "pingLeftSide")
        const right = findChild(row, "pingRightSide")
        const bridge = findChild(row, "bridgeServerComponent")
        const middleLoader = findChild(row, "pingMiddleBridgeLoader")
        const secondLoader = findChild(row, "serverBridgeLoader")
        const w = data.badge || Math.ceil(findChild(right, "pingValueText").implicitWidth) + 8
        verify(data.badge || w > 50, "the text needs more than the narrow width")
        compare(left.width, w)
        compare(right.width, w)
        const edges = data.multi
            ? { left: -w / 2 - 208 - w, bridge: -w / 2 - 178, right: w / 2 + 208, middle: -w / 2, second: w / 2 + 30 }
            : { left: -74 - 78 - w, bridge: -74, right: 74 + 78 }
        fuzzyCompare(leftOf(left, row), edges.left, 0.5)
        fuzzyCompare(leftOf(bridge, row), edges.bridge, 0.5)
        fuzzyCompare(leftOf(right, row), edges.right, 0.5)
        compare(middleLoader.active, data.multi)
        compare(secondLoader.active, data.multi)
        if (data.multi) {
            compare(middleLoader.item.width, w)
            fuzzyCompare(leftOf(middleLoader.item, row), edges.middle, 0.5)
            fuzzyCompare(leftOf(secondLoader.item, row), edges.second, 0.5)
            compare(middleLoader.item.ping, "4")
            compare(secondLoader.item.bsName, "Oregon")
        }
        // Everything stands centred on the line.
        for (const item of [left, right, bridge])
            fuzzyCompare(item.mapToItem(row, 0, item.height / 2).y, 0.5, 0.5)
    }

    // A badge takes its text's width where the row's own width is too narrow for it; a short
    // figure keeps the row's width.
    function test_badgesHoldTheirTexts_data() {
        return [
            { tag: "Vietnamese automatic routes in the small window", automatic: true, scale: 0.75,
              pings: ["Tự động", "Tự động"], keepsWidth: false },
            { tag: "a long figure of the first hop", automatic: false, scale: 1, pings: ["123456", "2"],
              keepsWidth: false },
            { tag: "short figures", automatic: false, scale: 0.85, pings: ["12", "3"], keepsWidth: true }
        ]
    }
    function test_badgesHoldTheirTexts(data) {
        ShellWindow.resizeAspectRatioDiagram = data.scale
        GamePageController.fakeSet("automaticFs", data.automatic)
        const row = createTemporaryObject(routeComponent, testCase, {
            bsName: "Frankfurt #1", bsPing: data.pings[0], fsPing: data.pings[1]
        })
        const badges = [findChild(row, "pingLeftSide"), findChild(row, "pingRightSide")]
        for (const badge of badges) {
            const text = findChild(badge, "pingValueText")
            verify(text.implicitWidth + 2 * badge.border.width <= badge.width,
                   text.text + ": " + text.implicitWidth + " in " + badge.width)
            compare(badge.width, badges[0].width, "one width for the row")
        }
        if (data.keepsWidth)
            fuzzyCompare(badges[0].width, 50 * data.scale, 0.01)
    }

    function test_routeRowSwitchesLayoutLive() {
        const row = createTemporaryObject(routeComponent, testCase, { bsName: "Dallas", bsPing: "10", fsPing: "20" })
        const bridge = findChild(row, "bridgeServerComponent")
        fuzzyCompare(leftOf(bridge, row), -74, 0.5)
        row.bs2Name = "Oregon"
        row.isMultiBridge = true
        fuzzyCompare(leftOf(bridge, row), -25 - 178, 0.5)
        verify(findChild(row, "serverBridgeLoader").item !== null)
        row.isMultiBridge = false
        fuzzyCompare(leftOf(bridge, row), -74, 0.5)
        compare(findChild(row, "serverBridgeLoader").item, null)
    }
}
