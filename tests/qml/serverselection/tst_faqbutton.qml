import QtQuick
import QtTest
import brevano
import "../stubs"

// The mode button of the comparison dialog: its two looks, one report per click whatever its
// look, no self-selection, and an implicit size that follows its text.
TestCase {
    id: testCase
    name: "FAQButton"
    when: windowShown
    visible: true
    width: 400
    height: 200

    MainStub { id: mainStub }

    Component {
        id: buttonComponent
        FAQButton { buttonText: "Automatic" }
    }
    SignalSpy { id: buttonSpy; signalName: "buttonClicked" }

    function init() {
        mainStub.reset()
        buttonSpy.clear()
    }
    function make(props) {
        const button = createTemporaryObject(buttonComponent, testCase, props || {})
        buttonSpy.target = button
        return button
    }
    function part(item, name) { return findChild(item, name) }
    function sameColour(actual, expected, what) {
        verify(Qt.colorEqual(actual, expected), what + ": " + actual + " is not " + expected)
    }

    function test_looks_data() {
        return [
            { tag: "plain (not set)", props: {}, border: "transparent", text: "#878D97" },
            { tag: "plain", props: { isSelected: false }, border: "transparent", text: "#878D97" },
            { tag: "selected", props: { isSelected: true }, border: "#22EBA3", text: "#EBECED" },
        ]
    }
    function test_looks(data) {
        const button = make(data.props)
        const background = part(button, "faqButtonBackground")
        const label = part(button, "faqButtonText")
        sameColour(background.border.color, data.border, "border")
        compare(background.border.width, 1)
        compare(background.radius, 4)
        sameColour(background.color, "transparent", "fill")
        sameColour(label.color, data.text, "text")
        compare(label.text, "Automatic")
        compare(label.font.pixelSize, 16)
        compare(label.font.weight, 600)
        compare(label.font.family, "Ubuntu")
    }

    // Both parts of the look switch together when the owner changes the flag.
    function test_ownerSwitchesTheLook() {
        const button = make()
        button.isSelected = true
        sameColour(part(button, "faqButtonBackground").border.color, "#22EBA3", "border")
        sameColour(part(button, "faqButtonText").color, "#EBECED", "text")
        button.isSelected = false
        sameColour(part(button, "faqButtonBackground").border.color, "transparent", "border")
        sameColour(part(button, "faqButtonText").color, "#878D97", "text")
    }

    // A click reports once, on a plain or a selected button alike, and changes no look; the
    // button never shows a pressed state.
    function test_clicks_data() {
        return [ { tag: "plain", selected: false }, { tag: "selected", selected: true } ]
    }
    function test_clicks(data) {
        const button = make({ isSelected: data.selected })
        mouseClick(button)
        compare(buttonSpy.count, 1)
        mouseClick(button, 2, 2)
        compare(buttonSpy.count, 2)
        compare(button.isSelected, data.selected)
        mousePress(button)
        compare(button.pressed, false)
        mouseRelease(button)
        compare(buttonSpy.count, 3)
        compare(part(button, "faqButtonMouseArea").cursorShape, Qt.PointingHandCursor)
        // Any emission of `clicked` reports, whatever its source.
        button.clicked()
        compare(buttonSpy.count, 4)
    }

    // The paddings size it around the text, which stays centred both ways.
    function test_sizeFollowsText() {
        const button = make()
        const label = part(button, "faqButtonText")
        compare(button.implicitWidth, label.implicitWidth + 28)
        compare(button.implicitHeight, label.implicitHeight + 24)
        const narrow = button.implicitWidth
        const narrowText = label.implicitWidth
        button.buttonText = "Community servers"
        compare(button.implicitWidth - narrow, label.implicitWidth - narrowText)
        verify(button.implicitWidth > narrow)
        compare(label.width, button.width)
        compare(label.height, button.height)
        compare(label.horizontalAlignment, Text.AlignHCenter)
        compare(label.verticalAlignment, Text.AlignVCenter)
    }
}
