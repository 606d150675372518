import QtQuick
import QtTest
import brevano
import "../stubs"

// The window buttons (the window's operation first, then the click's event; glyph sizes with
// their floors) and the help icon (colour and tooltip on hover only).
TestCase {
    id: testCase
    name: "WindowButtonsAndHelpIcon"
    when: windowShown
    visible: true
    width: 400
    height: 300

    MainStub { id: mainStub }

    Component {
        id: buttonsComponent
        WindowButtons { x: 200; y: 100 }
    }
    Component {
        id: helpComponent
        BVHelpTooltip { x: 200; y: 150 }
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        TrackManager.fakeReset()
    }

    function test_theGlyphsFollowTheScaleDownToTheirFloors_data() {
        return [
            { tag: "full", scale: 1, minimize: 20, close: 30 },
            { tag: "reduced", scale: 0.75, minimize: 16, close: 24 },
            { tag: "between", scale: 0.9, minimize: 18, close: 27 },
        ]
    }

    function test_theGlyphsFollowTheScaleDownToTheirFloors(data) {
        ShellWindow.resizeAspectRatio = data.scale
        const buttons = createTemporaryObject(buttonsComponent, testCase)
        compare(findChild(buttons, "minimizeIcon").font.pixelSize, data.minimize)
        compare(findChild(buttons, "closeIcon").font.pixelSize, data.close)
        compare(buttons.spacing, 25)
    }

    function test_aClickDoesTheWindowsOperationThenRecordsIt_data() {
        return [
            { tag: "minimise", glyph: "minimizeIcon", call: "showMinimized", event: TrackReasons.TOPBAR_MINIMIZE_CLICKED },
            { tag: "close", glyph: "closeIcon", call: "close", event: TrackReasons.TOPBAR_CLOSE_CLICKED },
        ]
    }

    function test_aClickDoesTheWindowsOperationThenRecordsIt(data) {
        const buttons = createTemporaryObject(buttonsComponent, testCase)
        mouseClick(findChild(buttons, data.glyph))
        compare(mainStub.calls.map(call => call.name), [data.call])
        compare(TrackManager.fakeCallCount("track"), 1)
        compare(TrackManager.fakeArgs("track")[0], data.event)
        // Every click counts; nothing guards against repeats.
        mouseClick(findChild(buttons, data.glyph))
        compare(mainStub.callsTo(data.call).length, 2)
    }

    function test_theGapTakesNoClick() {
        const buttons = createTemporaryObject(buttonsComponent, testCase)
        const minimize = findChild(buttons, "minimizeIcon")
        mouseClick(buttons, minimize.width + 12, 5)
        compare(mainStub.calls.length, 0)
        // Pressed on one glyph and released on the other: no click.
        const close = findChild(buttons, "closeIcon")
        mousePress(minimize, 2, 2)
        mouseMove(close, 2, 2)
        mouseRelease(close, 2, 2)
        compare(mainStub.calls.length, 0)
        compare(TrackManager.fakeCallCount("track"), 0)
    }

    function test_theHelpIconLightsAndTellsOnHover() {
        const help = createTemporaryObject(helpComponent, testCase,
                                           { tooltip: "", hoverColor: "#555C68", description: "One\n  \nTwo\n" })
        const tip = findChild(help, "helpTooltip")
        verify(!tip.visible)
        verify(Qt.colorEqual(help.color, "#313741"))
        compare(help.font.pixelSize, 18)
        mouseMove(help, help.width / 2, help.height / 2)
        tryCompare(tip, "visible", true)
        verify(Qt.colorEqual(help.color, "#555C68"))
        // An empty help text still opens the tooltip; blank lines give no paragraph.
        compare(tip.title, "")
        compare(tip.description, "One\n  \nTwo\n")
        mouseClick(help)
        compare(mainStub.calls.length, 0)
        mouseMove(testCase, 5, 5)
        tryCompare(tip, "visible", false)
        verify(Qt.colorEqual(help.color, "#313741"))
    }

    // The help texts' line breaks reach the plain-text card as newlines, never as markup.
    function test_aHelpTextBreaksLinesAsText() {
        const help = createTemporaryObject(helpComponent, testCase,
                                           { tooltip: "Regional block?<br>Check this.<br>Add more below." })
        compare(findChild(help, "helpTooltip").title, "Regional block?\nCheck this.\nAdd more below.")
    }
}
