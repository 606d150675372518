import QtQuick
import QtTest
import brevano
import "../stubs"

// The route diagram: one row per route with the lines of the inner rows only, the frame from two
// routes on, the geometry of rows and frame, the fields a one-bridge entry lacks, and the
// destination's name and glyph.
TestCase {
    id: testCase
    name: "Diagram"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    MainStub { id: mainStub }

    Component {
        id: diagramComponent
        Diagram {
            x: 200
            y: 50
            width: 600
            height: 150 + 70 * (model ? model.length : 0)
        }
    }

    function entry(name, second) {
        const e = { bsName: name, bsRegion: "NA", bsRoute: "IPv4 route", bsPing: "10", fsPing: "20" }
        if (second) {
            e.bs2Name = second
            e.bs2Region = "EU"
            e.bs2Route = "IPv6 route"
            e.bs2Ping = "7"
        }
        return e
    }
    function rows(diagram) {
        const column = findChild(diagram, "routesColumn")
        const found = []
        for (let i = 0; i < column.children.length; ++i)
            if (column.children[i].objectName === "routeComponent")
                found.push(column.children[i])
        return found
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatioDiagram = 1
        GamePageController.fakeReset()
        GamePageController.fakeSet("automaticFs", false)
    }

    function test_rowsLinesAndFrame_data() {
        return [
            { tag: "no route", n: 0, colours: [], frame: false, frameHeight: 0 },
            { tag: "one route", n: 1, colours: ["transparent"], frame: false, frameHeight: 110 * 1 * 0.43 },
            { tag: "two routes", n: 2, colours: ["transparent", "transparent"], frame: true, frameHeight: 118.8 },
            { tag: "three routes", n: 3, colours: ["transparent", "#313741", "transparent"], frame: true,
              frameHeight: 214.5 },
            { tag: "four routes", n: 4, colours: ["transparent", "#313741", "#313741", "transparent"], frame: true,
              frameHeight: 334.4 }
        ]
    }
    function test_rowsLinesAndFrame(data) {
        const model = []
        for (let i = 0; i < data.n; ++i)
            model.push(entry("Bridge" + i))
        const diagram = createTemporaryObject(diagramComponent, testCase, { model: model })
        const found = rows(diagram)
        compare(found.length, data.n)
        for (let i = 0; i < data.n; ++i)
            compare(found[i].color, Qt.color(data.colours[i]), "row " + i)
        const frame = findChild(diagram, "borderRect")
        compare(frame.visible, data.frame)
        if (data.n > 0)
            fuzzyCompare(frame.height, data.frameHeight, 0.05)
        compare(findChild(diagram, "routesColumn").height, data.n * 110)
        // Row i lies at H / 2 + (i - (n - 1) / 2) * 110.
        for (let i = 0; i < data.n; ++i)
            fuzzyCompare(found[i].mapToItem(diagram, 0, 0).y, diagram.height / 2 + (i - (data.n - 1) / 2) * 110, 1)
    }

    function test_lastRowLosesItsLineWhenRoutesGo() {
        const diagram = createTemporaryObject(diagramComponent, testCase,
                                              { model: [entry("A"), entry("B"), entry("C")] })
        compare(rows(diagram)[1].color, Qt.color("#313741"))
        diagram.model = [entry("A"), entry("B")]
        compare(rows(diagram).length, 2)
        compare(rows(diagram)[1].color, Qt.color("transparent"))
    }

    // The controller hands a new list at each measurement, and the number of routes changes
    // with the choice (and the tutorial's sample): the rows follow the last list, in their bands,
    // through changes that come while the diagram is resized. (Rows laid out by a layout were
    // arranged after they were deleted: a crash.)
    function test_rowsFollowEveryNewListWhileTheDiagramResizes() {
        const diagram = createTemporaryObject(diagramComponent, testCase, { model: [entry("A")] })
        for (let i = 0; i < 300; ++i) {
            const model = []
            for (let k = 0; k < 1 + i % 3; ++k)
                model.push(entry("Bridge" + k + "-" + i))
            diagram.model = model
            diagram.width = 500 + (i % 4) * 60
            ShellWindow.resizeAspectRatioDiagram = i % 2 ? 1 : 0.8
            wait(i % 3)
        }
        ShellWindow.resizeAspectRatioDiagram = 1
        tryVerify(() => rows(diagram).length === 3)
        const found = rows(diagram)
        for (let i = 0; i < 3; ++i) {
            compare(found[i].bsName, "Bridge" + i + "-299")
            fuzzyCompare(found[i].mapToItem(diagram, 0, 0).y, diagram.height / 2 + (i - 1) * 110, 1)
        }
    }

    function test_entriesWithAndWithoutSecondBridge() {
        const diagram = createTemporaryObject(diagramComponent, testCase, {
            model: [entry("Dallas", "Oregon"), { bsName: "Ashburn", bsRoute: "IPv4 route", bsPing: "5", fsPing: "9" }]
        })
        const found = rows(diagram)
        verify(found[0].isMultiBridge)
        compare(found[0].bs2Name, "Oregon")
        compare(found[0].bs2Region, "EU")
        compare(found[0].bs2Route, "IPv6 route")
        compare(found[0].bs2Ping, "7")
        verify(!found[1].isMultiBridge)
        for (const field of ["bsRegion", "bs2Name", "bs2Region", "bs2Route", "bs2Ping"])
            compare(found[1][field], "", field)
        compare(found[1].bsName, "Ashburn")
        compare(found[1].fsPing, "9")
    }

    // Only the route that carries the game is framed green and tagged "In use", both its bridges;
    // the others are framed as the line (both boxes were green alike, so nothing told which of
    // the two routes the connection's bridge was).
    function test_theRouteThatCarriesTheGameIsMarked() {
        const carried = entry("Frankfurt #1", "Frankfurt #2")
        carried.carries = true
        const diagram = createTemporaryObject(diagramComponent, testCase,
                                              { model: [entry("Frankfurt #1"), carried] })
        const found = rows(diagram)
        compare(found.length, 2)
        verify(!found[0].carries)
        verify(found[1].carries)
        compare(findChild(found[0], "bridgeServerComponent").border.color, Qt.color("#313741"))
        verify(!findChild(found[0], "carriesTag").visible)
        const green = findChild(found[1], "bridgeServerComponent").border.color
        verify(green !== Qt.color("#313741") && green.g > green.r, "the carrying route framed green: " + green)
        compare(findChild(found[1], "secondBridgeServerComponent").border.color, green)
        const tag = findChild(found[1], "carriesTag")
        verify(tag.visible)
        compare(findChild(tag, "carriesText").text, "In use")
        // On the box's top edge, clear of its name, inside its row's band.
        const box = findChild(found[1], "bridgeServerComponent")
        const name = findChild(box, "bsNameText")
        verify(tag.mapToItem(box, 0, 0).y < 0 && tag.mapToItem(box, 0, tag.height).y > 0, "on the edge")
        verify(tag.mapToItem(box, 0, tag.height).y + 2 <= name.mapToItem(box, 0, (name.height - name.contentHeight) / 2).y,
               "clear of the name")
        verify(tag.mapToItem(diagram, 0, 0).y >= findChild(diagram, "routesColumn").mapToItem(diagram, 0, 0).y + 110,
               "the tag stays in its row's band")
    }

    function test_destinationName_data() {
        return [
            { tag: "the route's name", routeText: "Frankfurt #3", automatic: false, name: "Frankfurt #3" },
            { tag: "the route's name while automatic", routeText: "Europe", automatic: true, name: "Europe" },
            { tag: "automatic without a name", routeText: "", automatic: true, name: "Auto" },
            { tag: "nothing chosen", routeText: "", automatic: false, name: "" }
        ]
    }
    function test_destinationName(data) {
        GamePageController.fakeSet("routeText", data.routeText)
        GamePageController.fakeSet("automaticFs", data.automatic)
        GamePageController.fakeSet("routeRegion", "EU")
        const diagram = createTemporaryObject(diagramComponent, testCase, { model: [] })
        const destination = findChild(diagram, "destinationNode")
        compare(destination.bsName, data.name)
        compare(destination.bsRegion, "EU")
        compare(destination.bsRoute, "Destination")
    }

    // A long server name widens the destination's card into the room its page leaves, and takes a
    // second line in a card grown taller for it, rather than being cut; a short one keeps the
    // card's own size, and without room a name too long still cuts, its tooltip on hover.
    function test_destinationCardHoldsALongName_data() {
        return [
            { tag: "the tour's small window", scale: 0.75, name: "Frankfurt game server 1", room: 160, cut: false },
            { tag: "a short name", scale: 0.75, name: "Frankfurt", room: 160, cut: false, width: 108, height: 58.5 },
            // The Arabic face spaces its lines wider: two still fit the card's upper half.
            { tag: "the Arabic face", scale: 0.75, name: "Frankfurt game server 1", room: 160, cut: false,
              language: "ar_SA" },
            { tag: "no room", scale: 1, name: "Frankfurt game server 1 of the western region", room: 144, cut: true,
              width: 144 }
        ]
    }
    function test_destinationCardHoldsALongName(data) {
        ShellWindow.resizeAspectRatioDiagram = data.scale
        if (data.language) {
            harness.useBundledTextFace()
            harness.useLanguage(data.language)
        }
        GamePageController.fakeSet("routeText", data.name)
        const diagram = createTemporaryObject(diagramComponent, testCase,
                                              { model: [entry("Frankfurt #1")], destinationMaxWidth: data.room })
        const destination = findChild(diagram, "destinationNode")
        const name = findChild(destination, "bsNameText")
        compare(name.truncated, data.cut)
        verify(name.lineCount <= 2)
        verify(destination.width <= Math.max(data.room, 144 * data.scale))
        if (data.width)
            fuzzyCompare(destination.width, data.width, 0.01)
        if (data.height)
            fuzzyCompare(destination.height, data.height, 0.01)
        // The name's lines stand clear of the card's border above and of its strip below, the
        // tile after the card.
        const strip = findChild(destination, "lowerStrip")
        const top = name.mapToItem(destination, 0, (name.height - name.contentHeight) / 2).y
        verify(top >= destination.border.width + 3, "the name's top at " + top)
        const gap = strip.mapToItem(destination, 0, 0).y - (top + name.contentHeight)
        verify(gap >= 3, "the name ends " + gap + " px above the strip")
        const tile = findChild(diagram, "gameTile")
        verify(tile.mapToItem(diagram, 0, 0).x > destination.mapToItem(diagram, destination.width, 0).x)
        harness.useLanguage("")
    }

    // The game's server is drawn with the server glyph, not the product's logo that marks the
    // service's relays.
    function test_destinationIsAServerNotARelay() {
        const diagram = createTemporaryObject(diagramComponent, testCase, { model: [entry("Dallas")] })
        const destination = findChild(diagram, "destinationNode")
        verify(findChild(destination, "glyphLoader").active)
        verify(!findChild(destination, "logoLoader").active)
        compare(destination.border.color, Qt.color("#191D24"))
        verify(findChild(rows(diagram)[0], "logoLoader").active)
        // It starts at the diagram's right edge and is centred on it.
        compare(destination.mapToItem(diagram, 0, 0).x, diagram.width)
        fuzzyCompare(destination.mapToItem(diagram, 0, destination.height / 2).y, diagram.height / 2, 0.5)
    }

    function test_userColumnAndScale() {
        GamePageController.fakeSet("userLocation", "lisbon - PT")
        const diagram = createTemporaryObject(diagramComponent, testCase, { model: [] })
        const label = findChild(diagram, "userLocationLabel")
        compare(label.text, "lisbon - PT")
        compare(label.textFormat, Text.PlainText)
        compare(label.font.pixelSize, 14)
        // On one line, centred under the avatar.
        GamePageController.fakeSet("userLocation", "Hesse - DE")
        compare(label.lineCount, 1)
        verify(!label.truncated)
        const avatar = findChild(diagram, "userAvatar")
        fuzzyCompare(label.mapToItem(diagram, label.width / 2, 0).x, avatar.mapToItem(diagram, avatar.width / 2, 0).x, 1)
        const column = findChild(diagram, "userColumn")
        compare(column.mapToItem(diagram, column.width, 0).x, -10)
        ShellWindow.resizeAspectRatioDiagram = 0.85
        compare(label.font.pixelSize, 12)
        fuzzyCompare(findChild(diagram, "destinationNode").width, 122.4, 0.01)
        fuzzyCompare(findChild(diagram, "gameTile").width, 59.5, 0.01)
    }
}
