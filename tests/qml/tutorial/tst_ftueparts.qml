import QtQuick
import QtTest
import brevano
import "../stubs"

// The tutorial's parts: the step text renderer (styles by block type, overrides, spacing), the
// spotlight (its four bands around the target and the clicks they swallow) and the warning banner.
TestCase {
    id: testCase
    name: "TutorialParts"
    when: windowShown
    visible: true
    width: 800
    height: 600

    MainStub { id: mainStub }

    Component {
        id: rendererComponent
        Item {
            width: 300
            property alias renderer: renderer
            FTUETextRenderer {
                id: renderer
            }
        }
    }

    Component {
        id: orphanRenderer
        FTUETextRenderer {}
    }

    // A page with a button under the whole overlay, and the overlay around a target.
    Component {
        id: spotlightComponent
        Item {
            width: 400
            height: 300
            property alias effect: effect
            property alias target: target
            property var presses: []
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                onPressed: mouse => presses = presses.concat([[mouse.x, mouse.y, mouse.button]])
            }
            Item {
                id: target
                x: 100
                y: 80
                width: 120
                height: 60
            }
            FTUEEffect {
                id: effect
                targetItem: target
            }
        }
    }

    // The tutorial's frame around a target of a page.
    Component {
        id: frameComponent
        Item {
            width: 400
            height: 300
            property alias frame: frame
            property alias target: target
            Item {
                id: target
                x: 100
                y: 80
                width: 120
                height: 60
            }
            FTUEFrame {
                id: frame
                page: parent
            }
        }
    }

    Component {
        id: warningComponent
        Warning {
            messageText: "Check your routes."
        }
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
    }

    function entries(renderer) {
        const repeater = findChild(renderer, "ftueTextBlocks")
        const items = []
        for (let i = 0; i < repeater.count; ++i)
            items.push(repeater.itemAt(i).item)
        return items
    }

    function test_eachBlockTypeHasItsStyle_data() {
        return [
            { tag: "title", block: { type: "title", text: "T" }, name: "ftueTitleBlock", color: "#ebeced", size: 14, weight: Font.DemiBold, line: 1.2 },
            { tag: "paragraph", block: { type: "paragraph", text: "P" }, name: "ftueParagraphBlock", color: "#ebeced", size: 14, weight: Font.Normal, line: 1.25 },
            { tag: "emphasis", block: { type: "paragraphEmphasis", text: "E" }, name: "ftueParagraphEmphasisBlock", color: "#ebeced", size: 14, weight: Font.Normal, line: 1.25 },
            { tag: "small", block: { type: "small", text: "S" }, name: "ftueSmallBlock", color: "#6e7683", size: 12, weight: Font.Normal, line: 1.2 },
            { tag: "overrides", block: { type: "paragraph", text: "P", color: "#112233", pixelSize: 18, fontWeight: Font.DemiBold, lineHeight: 2, fontFamily: "Exo 2" },
              name: "ftueParagraphBlock", color: "#112233", size: 18, weight: Font.DemiBold, line: 2, family: "Exo 2" },
            { tag: "zero overrides keep the defaults", block: { type: "small", text: "S", pixelSize: 0, lineHeight: 0, color: "" },
              name: "ftueSmallBlock", color: "#6e7683", size: 12, weight: Font.Normal, line: 1.2 },
            { tag: "emphasis ignores colour and weight", block: { type: "paragraphEmphasis", text: "E", color: "#112233", fontWeight: Font.Bold },
              name: "ftueParagraphEmphasisBlock", color: "#ebeced", size: 14, weight: Font.Normal, line: 1.25 },
            { tag: "unknown type", block: { type: "Paragraph", text: "P" }, name: "ftueParagraphBlock", color: "#ebeced", size: 14, weight: Font.Normal, line: 1.25 },
            { tag: "type not a string", block: { type: 3, text: "P" }, name: "ftueParagraphBlock", color: "#ebeced", size: 14, weight: Font.Normal, line: 1.25 },
            { tag: "no type", block: { text: "P" }, name: "ftueParagraphBlock", color: "#ebeced", size: 14, weight: Font.Normal, line: 1.25 },
            { tag: "null block", block: null, name: "ftueParagraphBlock", color: "#ebeced", size: 14, weight: Font.Normal, line: 1.25, text: "" },
        ]
    }

    function test_eachBlockTypeHasItsStyle(data) {
        const host = createTemporaryObject(rendererComponent, testCase)
        host.renderer.blocks = [data.block]
        const item = entries(host.renderer)[0]
        compare(item.objectName, data.name)
        compare(item.color, Qt.color(data.color))
        compare(item.font.pixelSize, data.size)
        compare(item.font.weight, data.weight)
        compare(item.lineHeight, data.line)
        compare(item.font.family, data.family || "Ubuntu")
        compare(item.wrapMode, Text.WordWrap)
        compare(item.width, 300)
        compare(item.text, data.text !== undefined ? data.text : data.block.text)
    }

    function test_anInlineTitleRunsInFrontOfItsText_data() {
        return [
            { tag: "both", block: { type: "inlineTitleParagraph", title: "Manual:", text: " lets you choose." },
              text: "<span style='color:#EBECED;'>Manual:</span> <span style='color:#878D97;'> lets you choose.</span>" },
            { tag: "no title", block: { type: "inlineTitleParagraph", text: "grey only" },
              text: "<span style='color:#EBECED;'></span> <span style='color:#878D97;'>grey only</span>" },
        ]
    }

    function test_anInlineTitleRunsInFrontOfItsText(data) {
        const host = createTemporaryObject(rendererComponent, testCase)
        host.renderer.blocks = [data.block]
        const item = entries(host.renderer)[0]
        compare(item.objectName, "ftueInlineTitleParagraphBlock")
        compare(item.textFormat, Text.RichText)
        compare(item.text, data.text)
    }

    function test_blocksStandEightPixelsApartAndSpacersAddTheirHeight_data() {
        return [
            { tag: "six", height: 6, spacer: 6 },
            { tag: "none given", spacer: 8 },
            { tag: "zero", height: 0, spacer: 8 },
        ]
    }

    function test_blocksStandEightPixelsApartAndSpacersAddTheirHeight(data) {
        const host = createTemporaryObject(rendererComponent, testCase)
        const spacer = { type: "spacer" }
        if (data.height !== undefined)
            spacer.height = data.height
        host.renderer.blocks = [{ type: "paragraph", text: "One" }, spacer, { type: "paragraph", text: "Two" }]
        host.renderer.forceLayout()
        const items = entries(host.renderer)
        compare(items[1].height, data.spacer)
        const first = items[0].mapToItem(host.renderer, 0, 0)
        const second = items[2].mapToItem(host.renderer, 0, 0)
        compare(second.y - (first.y + items[0].height), 8 + data.spacer + 8)
        compare(host.renderer.height, items[0].height + data.spacer + items[2].height + 16)
    }

    function test_noBlocksDrawNothing_data() {
        return [{ tag: "empty", blocks: [] }, { tag: "null", blocks: null }, { tag: "undefined", blocks: undefined }]
    }

    function test_noBlocksDrawNothing(data) {
        const host = createTemporaryObject(rendererComponent, testCase)
        host.renderer.blocks = data.blocks
        compare(findChild(host.renderer, "ftueTextBlocks").count, 0)
        compare(host.renderer.height, 0)
    }

    function test_withoutAParentTheRendererTakesItsDefaultWidth() {
        const renderer = createTemporaryObject(orphanRenderer, null)
        compare(renderer.width, 290)
    }

    function band(spot, name) {
        const found = findChild(spot.effect, name)
        return Qt.rect(found.x, found.y, found.width, found.height)
    }

    function test_theBandsTileTheOverlayAroundTheTarget_data() {
        return [
            { tag: "inside", target: Qt.rect(100, 80, 120, 60),
              top: Qt.rect(0, 0, 400, 80), bottom: Qt.rect(0, 140, 400, 160), left: Qt.rect(0, 80, 100, 60),
              right: Qt.rect(220, 80, 180, 60) },
            { tag: "top-left corner", target: Qt.rect(0, 0, 50, 40),
              top: Qt.rect(0, 0, 400, 0), bottom: Qt.rect(0, 40, 400, 260), left: Qt.rect(0, 0, 0, 40),
              right: Qt.rect(50, 0, 350, 40) },
            { tag: "touching right and bottom", target: Qt.rect(300, 200, 100, 100),
              top: Qt.rect(0, 0, 400, 200), bottom: Qt.rect(0, 300, 400, 0), left: Qt.rect(0, 200, 300, 100),
              right: Qt.rect(400, 200, 0, 100) },
            { tag: "past the right edge", target: Qt.rect(350, 100, 100, 50),
              top: Qt.rect(0, 0, 400, 100), bottom: Qt.rect(0, 150, 400, 150), left: Qt.rect(0, 100, 350, 50),
              right: Qt.rect(450, 100, -50, 50) },
            { tag: "no target", target: null,
              top: Qt.rect(0, 0, 400, 0), bottom: Qt.rect(0, 0, 400, 0), left: Qt.rect(0, 0, 0, 0),
              right: Qt.rect(0, 0, 0, 0) },
        ]
    }

    function test_theBandsTileTheOverlayAroundTheTarget(data) {
        const spot = createTemporaryObject(spotlightComponent, testCase)
        if (data.target) {
            spot.target.x = data.target.x
            spot.target.y = data.target.y
            spot.target.width = data.target.width
            spot.target.height = data.target.height
        } else {
            spot.effect.targetItem = null
        }
        compare(band(spot, "topBlur"), data.top)
        compare(band(spot, "bottomBlur"), data.bottom)
        compare(band(spot, "leftBlur"), data.left)
        compare(band(spot, "rightBlur"), data.right)
        const dim = findChild(spot.effect, "ftueDim")
        compare(dim.visible, data.target !== null)
        compare(dim.hole, data.target ? data.target : Qt.rect(0, 0, 0, 0))
        compare(dim.strength, 0.85)
        compare(dim.color, Qt.color("#0B0C0F"))
    }

    function test_onlyTheTargetTakesClicks_data() {
        return [
            { tag: "hole, left", x: 150, y: 100, button: Qt.LeftButton, reaches: true },
            { tag: "hole, right", x: 150, y: 100, button: Qt.RightButton, reaches: true },
            { tag: "top band", x: 150, y: 20, button: Qt.LeftButton, reaches: false },
            { tag: "left band, right button", x: 50, y: 100, button: Qt.RightButton, reaches: false },
            { tag: "right band, middle button", x: 300, y: 100, button: Qt.MiddleButton, reaches: false },
            { tag: "bottom band", x: 150, y: 250, button: Qt.LeftButton, reaches: false },
        ]
    }

    function test_onlyTheTargetTakesClicks(data) {
        const spot = createTemporaryObject(spotlightComponent, testCase)
        mouseClick(spot, data.x, data.y, data.button)
        compare(spot.presses.length, data.reaches ? 1 : 0)
    }

    function test_theHoleFollowsTheTarget() {
        const spot = createTemporaryObject(spotlightComponent, testCase)
        spot.target.x = 10
        spot.target.width = 50
        compare(band(spot, "leftBlur"), Qt.rect(0, 80, 10, 60))
        compare(band(spot, "rightBlur"), Qt.rect(60, 80, 340, 60))
        mouseClick(spot, 30, 100)
        compare(spot.presses.length, 1)
    }

    // The frame goes around its target and follows it, and logs nothing as it does: it reframes
    // at every step and resize.
    function test_theFrameFollowsItsTargetQuietly() {
        const holder = createTemporaryObject(frameComponent, testCase)
        const from = harness.loggedCount()
        holder.frame.target = holder.target
        tryCompare(holder.frame, "x", 95)
        compare(Qt.rect(holder.frame.x, holder.frame.y, holder.frame.width, holder.frame.height), Qt.rect(95, 75, 130, 70))
        holder.target.x = 200
        holder.target.width = 40
        tryCompare(holder.frame, "x", 195)
        compare(holder.frame.width, 50)
        compare(harness.loggedSince(from), [])
    }

    function part(warning, name) {
        return findChild(warning, name)
    }

    function test_theWarningBannerDefaults() {
        const warning = createTemporaryObject(warningComponent, testCase)
        compare(warning.width, 300)
        compare(warning.height, 70)
        compare(warning.color, Qt.color("#FFCC00"))
        compare(warning.radius, 4)
        compare(warning.border.color, Qt.color("transparent"))
        const message = part(warning, "warningMessage")
        compare(message.text, "Check your routes.")
        compare(message.color, Qt.color("#878D97"))
        compare(message.font.pixelSize, 14)
        compare(message.wrapMode, Text.WordWrap)
        const icon = part(warning, "warningIcon")
        compare(icon.width, 20)
        compare(icon.height, 20)
        // An empty icon keeps its cell: the message starts after margin, cell and spacing.
        compare(icon.x, 15)
        compare(message.x, 15 + 20 + 10)
        compare(message.width, 300 - 45 - 5)
    }

    function test_theWarningScalesExceptRadiusAndFontSize_data() {
        return [
            { tag: "half", ratio: 0.5, glyph: 10 },
            { tag: "double", ratio: 2, glyph: 28 },
        ]
    }

    function test_theWarningScalesExceptRadiusAndFontSize(data) {
        ShellWindow.resizeAspectRatio = data.ratio
        const warning = createTemporaryObject(warningComponent, testCase)
        compare(warning.width, 300 * data.ratio)
        compare(warning.height, 70 * data.ratio)
        compare(warning.radius, 4)
        compare(part(warning, "warningIcon").font.pixelSize, data.glyph)
        compare(part(warning, "warningMessage").font.pixelSize, 14)
        compare(part(warning, "warningIcon").x, 15 * data.ratio)
    }

    function test_theWarningsColoursAndSizes() {
        const warning = createTemporaryObject(warningComponent, testCase)
        warning.fontSize = 20
        warning.textColor = "#EC4046"
        compare(part(warning, "warningMessage").font.pixelSize, 20)
        compare(part(warning, "warningIcon").font.pixelSize, 14)
        compare(part(warning, "warningMessage").color, Qt.color("#EC4046"))
        compare(part(warning, "warningIcon").color, Qt.color("#EC4046"))
        // A long message wraps inside the banner, whose height stays.
        warning.messageText = "A long notice ".repeat(30)
        verify(part(warning, "warningMessage").lineCount > 1)
        compare(warning.height, 70)
    }

    function test_aWarningNeedsItsMessage() {
        let error = ""
        try {
            Qt.createQmlObject("import brevano\nWarning {}", testCase, "withoutMessage")
        } catch (e) {
            error = e.qmlErrors.map(qmlError => qmlError.message).join("\n")
        }
        verify(/Required property messageText was not initialized/.test(error), error)
    }
}
