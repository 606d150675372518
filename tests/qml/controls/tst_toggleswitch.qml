import QtQuick
import QtTest
import brevano
import "../stubs"

// The toggle switch in plain mode, in asynchronous mode on the delayed fake controller, and with
// its confirmation dialog.
TestCase {
    id: testCase
    name: "ToggleSwitch"
    when: windowShown
    visible: true
    width: 800
    height: 600

    MainStub { id: mainStub }

    Component {
        id: toggle
        ToggleSwitch {}
    }
    Component {
        id: mirroredToggle
        ToggleSwitch { LayoutMirroring.enabled: true }
    }

    SignalSpy { id: changeSpy; signalName: "change" }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        GeneralSettingsController.fakeReset()
        changeSpy.clear()
    }

    function make(props) {
        const control = createTemporaryObject(toggle, testCase, Object.assign({ x: 20, y: 20 }, props || {}))
        changeSpy.target = control
        return control
    }
    function knob(control) { return findChild(control, "toggleKnob") }
    function track(control) { return findChild(control, "toggleTrack") }

    function test_aDefaultSwitchIsOnWithoutLabelInPlainMode() {
        const control = make()
        verify(control.checked)
        verify(!control.isAsync)
        compare(findChild(control, "toggleLabel").text, "")
        verify(!findChild(control, "AsyncChangeHandler").visible)
    }

    // The track stands at the control's start and its letters after it, clear of it, in either
    // reading direction, for labels of either script and for one that starts in Latin and ends in
    // Arabic; also when the control gets less room than it asks for (a row short of room, or one
    // that lays out late), where the label is cut short of the track instead of running under it.
    function test_theTrackLeadsItsLabel_data() {
        const rows = []
        const labels = ["Start with the system", "Brevano مفعّل", "تلقي تنبيهات عدم توفر الخادم"]
        for (const mirrored of [false, true]) {
            for (const message of labels) {
                for (const cramped of [false, true]) {
                    rows.push({ tag: (mirrored ? "right to left, " : "left to right, ") + message + (cramped ? ", short of room" : ""),
                                component: mirrored ? mirroredToggle : toggle, mirrored: mirrored, message: message, cramped: cramped })
                }
            }
        }
        return rows
    }
    function test_theTrackLeadsItsLabel(data) {
        const control = createTemporaryObject(data.component, testCase, { x: 20, y: 20, message: data.message })
        const label = findChild(control, "toggleLabel")
        const bar = track(control)
        waitForItemPolished(control)
        if (data.cramped)
            control.width = control.implicitWidth - 30
        const trackLeft = () => bar.mapToItem(control, 0, 0).x
        const lettersLeft = () => label.mapToItem(control, 0, 0).x + label.leftPadding
            + (label.effectiveHorizontalAlignment === Text.AlignRight
               ? label.width - label.leftPadding - label.rightPadding - label.contentWidth : 0)
        verify(label.contentWidth > 0)
        if (data.mirrored) {
            tryVerify(() => trackLeft() + bar.width === control.width, stepBound, "the track at the right end")
            tryVerify(() => lettersLeft() + label.contentWidth + control.spacing <= trackLeft(), stepBound,
                      "the letters left of the track: " + (lettersLeft() + label.contentWidth) + " against " + trackLeft())
            verify(lettersLeft() >= 0, "the letters inside the control")
        } else {
            compare(trackLeft(), 0)
            verify(lettersLeft() >= bar.width + control.spacing, "the letters right of the track")
            tryVerify(() => lettersLeft() + label.contentWidth <= control.width, stepBound, "the letters inside the control")
        }
        compare(label.truncated, data.cramped)
    }

    // The knob stands at the track's end when on and at its start when off, in either reading
    // direction: mirrored, "on" reads from the left.
    function test_theKnobStandsAtTheTracksEndWhenOn_data() {
        const rows = []
        for (const mirrored of [false, true])
            for (const on of [false, true])
                rows.push({ tag: (mirrored ? "right to left, " : "left to right, ") + (on ? "on" : "off"),
                            component: mirrored ? mirroredToggle : toggle, mirrored: mirrored, on: on })
        return rows
    }
    function test_theKnobStandsAtTheTracksEndWhenOn(data) {
        const control = createTemporaryObject(data.component, testCase, { x: 20, y: 20, isChecked: data.on })
        const bar = track(control)
        const ball = knob(control)
        const atRight = data.on !== data.mirrored
        tryVerify(() => atRight ? ball.x + ball.width === bar.width - 2 : ball.x === 2, stepBound,
                  "the knob at " + ball.x + " of " + bar.width)
    }

    function test_plainModeClicks_data() {
        return [
            { tag: "auto toggle", disableAutoToggle: false, checkedAfterClick: false },
            { tag: "owner decides", disableAutoToggle: true, checkedAfterClick: true },
        ]
    }
    function test_plainModeClicks(data) {
        // Confirmation texts have no effect in plain mode.
        const control = make({ disableAutoToggle: data.disableAutoToggle, confirmationMessage: "Sure?" })
        mouseClick(control)
        compare(control.checked, data.checkedAfterClick)
        compare(changeSpy.count, 1)
        compare(Array.from(changeSpy.signalArguments[0]), ["", false])
        verify(!ShellWindow.overlay)
        control.isChecked = false
        verify(!control.checked)
        control.isChecked = true
        verify(control.checked)
    }

    function test_testEmitsChangeWithoutMovingTheKnob() {
        const control = make({ disableAutoToggle: true })
        control.test()
        compare(changeSpy.count, 1)
        verify(control.checked)
    }

    function test_stateColours_data() {
        return [
            { tag: "enabled off", enabled: true, checked: false, fill: "#242933", border: "#313741", knob: "#ffffff" },
            { tag: "enabled on", enabled: true, checked: true, fill: "#22eba3", border: "#22eba3", knob: "#ffffff" },
            { tag: "disabled off", enabled: false, checked: false, fill: "#555c68", border: "#313741", knob: "#878d97" },
            { tag: "disabled on", enabled: false, checked: true, fill: "#555c68", border: "#22eba3", knob: "#878d97" },
        ]
    }
    function test_stateColours(data) {
        const control = make({ isChecked: data.checked, enabled: data.enabled })
        compare(String(track(control).color), data.fill)
        compare(String(track(control).border.color), data.border)
        compare(String(knob(control).color), data.knob)
        compare(knob(control).x, data.checked ? 18 : 2)
    }

    function test_labelSizeFollowsTheScaleWithAFloor_data() {
        return [{ tag: "full", scale: 1, size: 14 }, { tag: "compact", scale: 0.75, size: 12 }]
    }
    function test_labelSizeFollowsTheScaleWithAFloor(data) {
        ShellWindow.resizeAspectRatio = data.scale
        const control = make({ message: "Brevano ON" })
        compare(findChild(control, "toggleLabel").font.pixelSize, data.size)
    }

    function test_asyncModeWritesTheOppositeAndShowsTheRingWhenSlow() {
        GeneralSettingsController.minimizeBrevano = false
        const control = make({ controller: GeneralSettingsController, propertyAsyncHandler: "minimizeBrevano" })
        verify(control.isAsync)
        verify(!control.checked)
        const handler = findChild(control, "AsyncChangeHandler")
        handler.indicatorDelay = 20
        mouseClick(control)
        compare(GeneralSettingsController.fakeArgs("asyncSetProperty").slice(0, 2), ["minimizeBrevano", true])
        compare(changeSpy.count, 1)
        verify(!control.checked)
        tryVerify(() => handler.loadIndicator.visible)
        compare(track(control).height, 0)
        compare(knob(control).height, 0)
        GeneralSettingsController.fakeFinishWrites()
        verify(control.checked)
        verify(!handler.loadIndicator.visible)
        compare(track(control).height, 20)
    }

    function test_spaceInAsyncModeTakesTheClickPath() {
        const control = make({ controller: GeneralSettingsController, propertyAsyncHandler: "minimizeBrevano" })
        control.forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(GeneralSettingsController.fakeCallCount("asyncSetProperty"), 1)
        compare(changeSpy.count, 1)
        // Not flipped behind the controller's back.
        verify(!control.checked)
    }

    function test_aToggleOfTheSwitchItselfEmitsNothingInAsyncMode() {
        const control = make({ controller: GeneralSettingsController, propertyAsyncHandler: "minimizeBrevano" })
        control.test()
        compare(changeSpy.count, 0)
        compare(GeneralSettingsController.fakeCallCount("asyncSetProperty"), 0)
    }

    function test_aDisabledAsyncSwitchShowsOff() {
        GeneralSettingsController.minimizeBrevano = true
        const control = make({ controller: GeneralSettingsController, propertyAsyncHandler: "minimizeBrevano" })
        verify(control.checked)
        control.enabled = false
        verify(!control.checked)
    }

    function test_confirmationComesBeforeTheWriteAndCancelSendsNothing() {
        const control = make({ controller: GeneralSettingsController, propertyAsyncHandler: "minimizeBrevano",
                               confirmationMessage: "Restart needed", confirmationHeaderText: "Tweak",
                               confirmationRightButtonText: "Apply" })
        const dialog = findChild(control, "dialogConfirmation")
        mouseClick(control)
        tryVerify(() => dialog.opened)
        verify(ShellWindow.overlay)
        compare(changeSpy.count, 0)
        // Escape does not close it.
        keyClick(Qt.Key_Escape)
        verify(dialog.visible)
        mouseClick(dialog.footerRectangle.leftButton)
        tryVerify(() => !dialog.visible)
        verify(!ShellWindow.overlay)
        compare(changeSpy.count, 0)
        compare(GeneralSettingsController.fakeCallCount("asyncSetProperty"), 0)

        mouseClick(control)
        tryVerify(() => dialog.opened)
        mouseClick(dialog.footerRectangle.rightButton)
        tryVerify(() => !dialog.visible)
        compare(GeneralSettingsController.fakeCallCount("asyncSetProperty"), 1)
        compare(changeSpy.count, 1)
        GeneralSettingsController.fakeFinishWrites()
        verify(control.checked)
    }
}
