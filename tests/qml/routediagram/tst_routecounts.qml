import QtQuick
import QtTest
import brevano
import "../stubs"

// The route-count stepper and the single-route warning strip on their own: stepping within the
// bounds (and out of a value beyond them), the help texts, the sizes at both window scales, and
// the strip's height that follows its wrapped sentence.
TestCase {
    id: testCase
    name: "RouteCounts"
    when: windowShown
    visible: true
    width: 800
    height: 600

    MainStub { id: mainStub }

    Component {
        id: boxComponent
        ComboboxRoutes {
            x: 50
            y: 50
            minRoutes: 1
            maxRoutes: 4
        }
    }
    Component {
        id: warningComponent
        WarningRoute {
            x: 20
            y: 300
            width: 330
        }
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
    }

    function test_steps_data() {
        return [
            { tag: "up inside", min: 1, max: 4, count: 2, press: "upArrow", after: 3 },
            { tag: "down inside", min: 1, max: 4, count: 2, press: "downArrow", after: 1 },
            { tag: "up at the top", min: 1, max: 4, count: 4, press: "upArrow", after: 4 },
            { tag: "down at the bottom", min: 1, max: 4, count: 1, press: "downArrow", after: 1 },
            { tag: "a single value", min: 2, max: 2, count: 2, press: "upArrow", after: 2 },
            { tag: "above the top goes down", min: 0, max: 3, count: 5, press: "downArrow", after: 4 },
            { tag: "above the top stays up", min: 0, max: 3, count: 5, press: "upArrow", after: 5 },
            { tag: "below the bottom goes up", min: 1, max: 4, count: 0, press: "upArrow", after: 1 },
            { tag: "below the bottom stays down", min: 1, max: 4, count: 0, press: "downArrow", after: 0 },
            { tag: "crossed bounds hold a middle value", min: 3, max: 1, count: 2, press: "upArrow", after: 2 }
        ]
    }
    function test_steps(data) {
        const box = createTemporaryObject(boxComponent, testCase,
                                          { minRoutes: data.min, maxRoutes: data.max, countRoutes: data.count })
        let changes = 0
        box.countRoutesChanged.connect(() => ++changes)
        mouseClick(findChild(box, data.press))
        compare(box.countRoutes, data.after)
        compare(changes, data.after === data.count ? 0 : 1)
        compare(findChild(box, "valueText").text, String(data.after))
    }

    function test_onlyLeftClicksOnTheTrianglesStep() {
        const box = createTemporaryObject(boxComponent, testCase, { countRoutes: 2 })
        mouseClick(findChild(box, "upArrow"), 2, 2, Qt.RightButton)
        mouseClick(findChild(box, "valueText"))
        mouseClick(findChild(box, "routesLabel"))
        compare(box.countRoutes, 2)
    }

    // A step ends the binding: later changes of the source no longer reach the box.
    function test_stepEndsTheBinding() {
        const source = Qt.createQmlObject("import QtQml; QtObject { property int count: 2 }", testCase)
        const box = createTemporaryObject(boxComponent, testCase)
        box.countRoutes = Qt.binding(() => source.count)
        source.count = 3
        compare(box.countRoutes, 3)
        mouseClick(findChild(box, "upArrow"))
        compare(box.countRoutes, 4)
        source.count = 1
        compare(box.countRoutes, 4)
        source.destroy()
    }

    function test_helpTexts_data() {
        return [
            { tag: "TCP", tcp: true, title: "TCP Protocol",
              body: "The connection-oriented protocol provides reliable communication with many features." },
            { tag: "UDP", tcp: false, title: "UDP Protocol",
              body: "Connectionless real-time transport protocol offers faster communication process but poor reliability." }
        ]
    }
    function test_helpTexts(data) {
        const box = createTemporaryObject(boxComponent, testCase, { isTCP: data.tcp, routeTypeName: "TCP routes" })
        const help = findChild(box, "routesHelp")
        compare(help.tooltip, data.title)
        compare(help.description, data.body)
        compare(findChild(box, "routesLabel").text, "TCP routes")
    }

    function test_boxScale_data() {
        return [
            { tag: "full", ratio: 1, caption: 14, help: 14, field: [155, 45], up: 14, down: 14 },
            { tag: "compact", ratio: 0.75, caption: 11, help: 12, field: [116.25, 33.75], up: 12, down: 12 }
        ]
    }
    // Font sizes come out in whole pixels (10.5 as 11).
    function test_boxScale(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        const box = createTemporaryObject(boxComponent, testCase, { countRoutes: 1, borderColor: "#946B18" })
        fuzzyCompare(findChild(box, "routesLabel").font.pixelSize, data.caption, 0.01)
        fuzzyCompare(findChild(box, "routesHelp").font.pixelSize, data.help, 0.01)
        const field = findChild(box, "routesField")
        // The row it lies in lays it out in whole pixels.
        fuzzyCompare(field.width, data.field[0], 0.5)
        fuzzyCompare(field.height, data.field[1], 0.01)
        compare(field.border.color, Qt.color("#946B18"))
        fuzzyCompare(findChild(box, "upArrow").font.pixelSize, data.up, 0.01)
        fuzzyCompare(findChild(box, "downArrow").font.pixelSize, data.down, 0.01)
        compare(findChild(box, "valueText").font.pixelSize, 14)
        // Both triangles inside the field, and their click areas meet without overlapping.
        const up = findChild(box, "upArrowMouseArea")
        const down = findChild(box, "downArrowMouseArea")
        const upBox = up.mapToItem(field, 0, 0, up.width, up.height)
        const downBox = down.mapToItem(field, 0, 0, down.width, down.height)
        for (const arrow of [findChild(box, "upArrow"), findChild(box, "downArrow")]) {
            const r = arrow.mapToItem(field, 0, 0, arrow.width, arrow.height)
            verify(r.y >= 0 && r.y + r.height <= field.height && r.x + r.width <= field.width, arrow.objectName)
        }
        fuzzyCompare(upBox.y + upBox.height, downBox.y, 0.5)
    }

    function test_warningSizes_data() {
        return [
            { tag: "full", ratio: 1, glyph: 18, text: 12, gap: 5, right: 8 },
            { tag: "compact", ratio: 0.75, glyph: 14, text: 11, gap: 3.75, right: 6 }
        ]
    }
    function test_warningSizes(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        const warning = createTemporaryObject(warningComponent, testCase)
        const glyph = findChild(warning, "iconWarning")
        const label = findChild(warning, "labelWarningText")
        compare(glyph.font.pixelSize, data.glyph)
        compare(label.font.pixelSize, data.text)
        fuzzyCompare(label.x - (glyph.x + glyph.width), data.gap, 0.01)
        fuzzyCompare(warning.width - (label.x + label.width), data.right, 0.01)
        compare(glyph.x, 8)
        compare(warning.implicitHeight, label.paintedHeight + 10)
    }

    function test_warningGrowsWhenNarrow() {
        const warning = createTemporaryObject(warningComponent, testCase, { width: 500 })
        const label = findChild(warning, "labelWarningText")
        const wide = warning.implicitHeight
        warning.width = 200
        tryVerify(() => warning.implicitHeight > wide)
        compare(warning.implicitHeight, label.paintedHeight + 10)
        // The width comes from the anchors, not the fixed 260.
        warning.width = 700
        verify(label.width > 260)
        verify(label.text.indexOf("<b>") > 0)
    }
}
