import QtQuick
import QtTest
import brevano
import "../stubs"

// The boost-mode buttons and their row: the look of one button in each of its states, which
// buttons the row selects and lets click per mode, and the title's tooltip.
TestCase {
    id: testCase
    name: "BoostModes"
    when: windowShown
    visible: true
    width: 1000
    height: 200

    MainStub { id: mainStub }

    Component {
        id: buttonComponent
        PerformanceBoostButton { buttonText: "High performance" }
    }
    Component {
        id: rowComponent
        PerformanceBoostButtonsRow { width: testCase.width; height: 92 }
    }
    SignalSpy { id: clickSpy; signalName: "buttonClicked" }
    SignalSpy { id: defaultSpy; signalName: "defaultRequested" }
    SignalSpy { id: highSpy; signalName: "highPerformanceRequested" }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        AppController.applicationLanguage = "en_US"
        clickSpy.clear()
        defaultSpy.clear()
        highSpy.clear()
    }

    function part(item, name) { return findChild(item, name) }
    function hoverAway() { mouseMove(testCase, testCase.width - 2, testCase.height - 2) }

    function makeRow(mode) {
        const row = createTemporaryObject(rowComponent, testCase, { activeMode: mode })
        defaultSpy.target = row
        highSpy.target = row
        waitForRendering(row)
        return row
    }

    function test_buttonLook_data() {
        return [
            { tag: "plain", selected: false, enabled: true, hover: false,
              fill: "#191D24", border: "transparent", label: "#EBECED", clicks: 1 },
            { tag: "plain hovered", selected: false, enabled: true, hover: true,
              fill: "#242933", border: "transparent", label: "#EBECED", clicks: 1 },
            { tag: "selected enabled", selected: true, enabled: true, hover: true,
              fill: "#242933", border: "#22EBA3", label: "#EBECED", clicks: 1 },
            { tag: "selected disabled", selected: true, enabled: false, hover: true,
              fill: "#191D24", border: "#22EBA3", label: "#EBECED", clicks: 0 },
            { tag: "disabled", selected: false, enabled: false, hover: true,
              fill: "#191D24", border: "transparent", label: "#555C68", clicks: 0 },
        ]
    }
    function test_buttonLook(data) {
        const button = createTemporaryObject(buttonComponent, testCase,
                                             { isSelected: data.selected, enabled: data.enabled })
        clickSpy.target = button
        waitForRendering(button)
        if (data.hover)
            mouseMove(button, button.width / 2, button.height / 2)
        else
            hoverAway()
        const background = part(button, "pfButtonBackground")
        const label = part(button, "pfButtonText")
        tryCompare(background, "color", Qt.color(data.fill))
        compare(background.border.width, 1)
        compare(background.border.color, Qt.color(data.border))
        compare(label.color, Qt.color(data.label))
        mouseClick(button)
        compare(clickSpy.count, data.clicks)
    }

    function test_buttonWidthFollowsLabel() {
        const button = createTemporaryObject(buttonComponent, testCase)
        const label = part(button, "pfButtonText")
        compare(button.implicitWidth, label.implicitWidth + 40)
        const shortWidth = button.implicitWidth
        button.buttonText = "A much longer boost mode label"
        compare(button.implicitWidth, label.implicitWidth + 40)
        verify(button.implicitWidth > shortWidth)
        compare(button.implicitHeight, 44)
    }

    // Per mode: [selected, enabled] of Default, High performance and Custom.
    function test_rowStates_data() {
        return [
            { tag: "default", mode: "default", states: [[true, false], [false, true], [false, false]] },
            { tag: "highPerformance", mode: "highPerformance",
              states: [[false, true], [true, false], [false, false]] },
            { tag: "custom", mode: "custom", states: [[false, true], [false, true], [true, true]] },
            { tag: "unknown", mode: "turbo", states: [[false, true], [false, true], [false, false]] },
        ]
    }
    function test_rowStates(data) {
        const row = makeRow(data.mode)
        const names = ["defaultButton", "highPerformanceButton", "customButton"]
        for (let i = 0; i < names.length; ++i) {
            const button = part(row, names[i])
            compare(button.isSelected, data.states[i][0], names[i] + " selected")
            compare(button.enabled, data.states[i][1], names[i] + " enabled")
        }
    }

    function test_rowRequests_data() {
        return [
            { tag: "default mode", mode: "default", defaults: 0, highs: 1, customs: 0 },
            { tag: "high mode", mode: "highPerformance", defaults: 1, highs: 0, customs: 0 },
            { tag: "custom mode", mode: "custom", defaults: 1, highs: 1, customs: 0 },
        ]
    }
    function test_rowRequests(data) {
        const row = makeRow(data.mode)
        mouseClick(part(row, "defaultButton"))
        mouseClick(part(row, "highPerformanceButton"))
        const custom = part(row, "customButton")
        clickSpy.target = custom
        mouseClick(custom)
        compare(defaultSpy.count, data.defaults)
        compare(highSpy.count, data.highs)
        // Custom can be clicked while it is in force, yet it asks for nothing.
        compare(clickSpy.count, data.mode === "custom" ? 1 : 0)
    }

    function test_titleTooltip_data() {
        return [
            { tag: "ru narrow", scale: 0.75, language: "ru_RU", width: 240, tip: true },
            { tag: "ru full scale", scale: 1, language: "ru_RU", width: 400, tip: false },
            { tag: "en narrow", scale: 0.75, language: "en_US", width: 400, tip: false },
        ]
    }
    function test_titleTooltip(data) {
        ShellWindow.resizeAspectRatio = data.scale
        AppController.applicationLanguage = data.language
        const row = makeRow("default")
        const title = part(row, "systemPerformanceTitle")
        const tip = part(row, "systemPerformanceToolTip")
        tryCompare(title, "width", data.width)
        mouseMove(title, 20, title.height / 2)
        tryCompare(tip, "visible", data.tip)
        compare(tip.title, "System performance enhancements")
        hoverAway()
        tryCompare(tip, "visible", false)
    }
}
