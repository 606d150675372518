import QtQuick
import QtTest
import brevano
import "../stubs"

// The validating text field: the rules of required and patterned fields, the debounce and the
// immediate run at the end of editing, the floating label, the unit's room and the error line's
// tooltip when the message is cut.
TestCase {
    id: testCase
    name: "BrevanoTextField"
    when: windowShown
    visible: true
    width: 600
    height: 300

    MainStub { id: mainStub }

    Component {
        id: fieldComponent
        BrevanoTextField {
            x: 20
            y: 20
            width: 240
            labelText: "Official name *"
            debounceMs: 100
        }
    }

    function make(properties) {
        const field = createTemporaryObject(fieldComponent, testCase, properties || {})
        verify(field !== null)
        return field
    }

    SignalSpy { id: validations; signalName: "validationChanged" }

    function test_theRules_data() {
        return [
            { tag: "required blanks", required: true, text: "   ", valid: false, error: true },
            { tag: "required trimmed word", required: true, text: "  word ", valid: true, error: false },
            { tag: "optional empty", required: false, text: "", valid: true, error: false },
            { tag: "pattern accepts empty though required", required: true, pattern: /^[0-9]*$/, text: "",
              valid: true, error: false },
            { tag: "pattern needs a digit though optional", required: false, pattern: /^[0-9]+$/, text: "",
              valid: false, error: true },
            { tag: "pattern on trimmed text", required: false, pattern: /^[0-9]+$/, text: " 42 ", valid: true,
              error: false },
        ]
    }

    function test_theRules(data) {
        const field = make({ required: data.required, validatorRegex: data.pattern || null, text: data.text })
        compare(field.valid, false, "nothing validated before the first run")
        compare(field.error, false)
        field.validateNow()
        compare(field.valid, data.valid)
        compare(field.error, data.error)
        compare(field.text, data.text, "the text itself is not trimmed")
    }

    function test_validationRunsOnceAfterTheLastEditAndAtOnceOnReturn() {
        const field = make({ required: true })
        validations.target = field
        validations.clear()
        field.forceActiveFocus()
        for (const ch of "abcd")
            keyClick(ch)
        compare(validations.count, 0)
        tryCompare(validations, "count", 1)
        verify(field.valid)
        wait(150)
        compare(validations.count, 1)

        // Return runs at once and ends the pending debounce: one verdict for one value.
        keyClick("e")
        verify(findChild(field, "validateTimer").running)
        keyClick(Qt.Key_Return)
        compare(validations.count, 2)
        compare(validations.signalArguments[1][0], true)
        verify(!findChild(field, "validateTimer").running)

        // Clearing by code starts the timer like typing.
        field.text = ""
        tryCompare(field, "error", true)
    }

    function test_theLabelFloatsWithFocusOrTextAndTheUnitTakesRoom() {
        const field = make({ height: 44 })
        const label = findChild(field, "brevanoTextFieldLabel")
        compare(label.anchors.topMargin, 15)
        compare(field.topPadding, 0)
        compare(field.rightPadding, 12)
        field.text = "x"
        compare(field.topPadding, 16)
        tryVerify(() => label.font.pixelSize === 10)
        field.unity = "ms"
        const unit = findChild(field, "unityLabel")
        verify(unit.visible)
        compare(field.rightPadding, unit.width + 24)
    }

    // The text starts where its label does, at the field's start in the reading direction, in
    // whatever script it is typed: "example.com" stood at the left of a right-to-left field.
    function test_theTextStartsWithItsLabel_data() {
        return [
            { tag: "left to right, Latin", mirrored: false, text: "example.com" },
            { tag: "right to left, Latin", mirrored: true, text: "example.com" },
            { tag: "right to left, Arabic", mirrored: true, text: "مثال" },
        ]
    }
    function test_theTextStartsWithItsLabel(data) {
        const field = make({ text: data.text })
        // As the window mirrors it: its label, a part of its face, too.
        field.LayoutMirroring.childrenInherit = true
        field.LayoutMirroring.enabled = data.mirrored
        waitForRendering(field)
        const label = findChild(field, "brevanoTextFieldLabel")
        compare(field.effectiveHorizontalAlignment, data.mirrored ? TextInput.AlignRight : TextInput.AlignLeft)
        const labelCentre = label.mapToItem(field, label.width / 2, 0).x
        verify(data.mirrored ? labelCentre > field.width / 2 : labelCentre < field.width / 2, "the label with it")
    }

    function test_aCutErrorMessageShowsItsWholeTextOnHover() {
        const field = make({ required: true, errorTextWidth: 60,
                             errorMessage: "Please enter the complete URL, including http:// or https://" })
        field.validateNow()
        const line = findChild(field, "errorText")
        verify(line.visible)
        verify(line.truncated)
        const tip = findChild(field, "errorToolTip")
        mouseMove(line, 5, 5)
        tryVerify(() => tip.visible)
        compare(tip.title, field.errorMessage)

        field.errorTextWidth = 600
        mouseMove(line, 6, 5)
        tryVerify(() => !tip.visible)
    }

    function test_aDisabledFieldInErrorKeepsItsBorder() {
        const field = make({ required: true })
        field.validateNow()
        field.enabled = false
        compare(field.background.border.width, 1)
        compare(field.background.border.color, "#eb8322")
        compare(field.background.color, "#313741")
    }
}
