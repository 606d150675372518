import QtQuick
import QtTest
import Brevano.Widgets

// The design system's switch: its size, colours and handle per state, the cursor, the text it
// never shows and the bound mode in which a click only reports itself.
TestCase {
    id: testCase
    name: "DesignToggleSwitch"
    when: windowShown
    visible: true
    width: 300
    height: 200

    property bool controllerValue: false

    Component { id: toggle; BVToggleSwitch {} }
    Component {
        id: bound
        BVToggleSwitch { checkable: false; checked: testCase.controllerValue }
    }
    Component { id: spyComponent; SignalSpy {} }

    function make(component, props) {
        return createTemporaryObject(component, testCase, Object.assign({ x: 20, y: 20 }, props || {}))
    }
    function same(actual, expected, what) {
        verify(Qt.colorEqual(actual, expected), what + ": " + actual + " is not " + expected)
    }

    function test_states_data() {
        return [
            { tag: "off", checked: false, enabled: true, track: "#20242D", handle: "#EBECED", x: 2, cursor: Qt.PointingHandCursor },
            { tag: "on", checked: true, enabled: true, track: "#122825", handle: "#22EBA3", x: 18, cursor: Qt.PointingHandCursor },
            { tag: "disabled off", checked: false, enabled: false, track: "#20242D", handle: "#555C68", x: 2, cursor: Qt.ArrowCursor },
            { tag: "disabled on", checked: true, enabled: false, track: "#20242D", handle: "#555C68", x: 18, cursor: Qt.ArrowCursor },
        ]
    }
    function test_states(data) {
        const control = make(toggle, { checked: data.checked, enabled: data.enabled })
        compare(control.width, 36)
        compare(control.height, 20)
        const track = findChild(control, "toggleSwitchTrack")
        const handle = findChild(control, "toggleSwitchHandle")
        same(track.color, data.track, "track")
        same(handle.color, data.handle, "handle")
        compare(handle.x, data.x)
        compare(handle.width, 16)
        compare(handle.y, 2)
        compare(findChild(control, "toggleSwitchHover").cursorShape, data.cursor)
    }

    function test_aClickFlipsItAndTheChangeAnimates() {
        const control = make(toggle)
        const toggled = createTemporaryObject(spyComponent, testCase, { target: control, signalName: "toggled" })
        const handle = findChild(control, "toggleSwitchHandle")
        mouseClick(control)
        verify(control.checked)
        compare(toggled.count, 1)
        same(handle.resolvedColor, "#22EBA3", "handle on")
        same(findChild(control, "toggleSwitchTrack").resolvedColor, "#122825", "track on")
        // The handle slides rather than jumps.
        verify(handle.x < 18)
        mouseClick(control)
        verify(!control.checked)
    }

    function test_boundModeOnlyReportsTheClick() {
        controllerValue = false
        const control = make(bound)
        const clicks = createTemporaryObject(spyComponent, testCase, { target: control, signalName: "clicked" })
        mouseClick(control)
        compare(clicks.count, 1)
        verify(!control.checked)
        controllerValue = true
        verify(control.checked)
        controllerValue = false
        verify(!control.checked)
    }

    function test_aTextIsNeverShown() {
        const control = make(toggle, { text: "Label" })
        compare(control.contentItem, null)
        compare(control.background, null)
        compare(control.width, 36)
    }
}
