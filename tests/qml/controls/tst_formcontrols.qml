import QtQuick
import QtTest
import brevano
import "../stubs"

// The form text field's validation (pattern before "required", the debounce, the error line), the
// hover look of the text field and the text area, the inline note's colours and line limit, the
// tool button's sizes and disabled look, and the loading panel's subtitle.
TestCase {
    id: testCase
    name: "FormControls"
    when: windowShown
    visible: true
    width: 800
    height: 600

    MainStub { id: mainStub }
    PageProbe { id: probe }

    Component { id: fieldComponent; BrevanoTextField { labelText: "Host"; debounceMs: 30 } }
    Component { id: areaComponent; BVTextArea { labelText: "Comment"; width: 300 } }
    Component { id: noteComponent; InlineMessage { width: 300 } }
    Component { id: buttonComponent; BVToolButton { iconButton: "\uf013" } }
    Component { id: loadingComponent; Item { width: 300; height: 200; BVLoadingState { titleText: "Running" } } }
    SignalSpy { id: validationSpy; signalName: "validationChanged" }

    function init() {
        mainStub.reset()
    }

    function test_fieldValidation_data() {
        return [
            { tag: "required, blanks", required: true, text: "   ", valid: false, error: true },
            { tag: "required, text with blanks", required: true, text: "  a  ", valid: true, error: false },
            { tag: "pattern takes the empty text", required: true, regex: /^\d*$/, text: "", valid: true, error: false },
            { tag: "pattern needs a digit", required: false, regex: /^\d+$/, text: "", valid: false, error: true },
            { tag: "trimmed before the pattern", required: false, regex: /^\d+$/, text: " 12 ", valid: true, error: false },
            { tag: "neither", required: false, text: "", valid: true, error: false },
        ]
    }

    function test_fieldValidation(data) {
        const field = createTemporaryObject(fieldComponent, testCase,
                                            { required: data.required, validatorRegex: data.regex || null })
        validationSpy.target = field
        validationSpy.clear()
        field.text = data.text
        field.validateNow()
        compare(field.valid, data.valid)
        compare(field.error, data.error)
        compare(validationSpy.count, 1)
        compare(probe.find(field, "errorText").visible, data.error)
    }

    function test_fieldDebounce() {
        const field = createTemporaryObject(fieldComponent, testCase, { required: true, errorMessage: "Please enter a valid host." })
        validationSpy.target = field
        validationSpy.clear()
        field.text = "a"
        field.text = ""
        compare(validationSpy.count, 0)
        tryCompare(validationSpy, "count", 1)
        verify(field.error)
        compare(String(field.background.border.color), "#eb8322")
        compare(probe.find(field, "errorText").text, "Please enter a valid host.")
    }

    function test_fieldUnit() {
        const field = createTemporaryObject(fieldComponent, testCase)
        compare(field.rightPadding, 12)
        field.unity = "ms"
        compare(field.rightPadding, probe.find(field, "unityLabel").width + 24)
    }

    // The face lightens while the pointer is over it, unless the box has the focus.
    function test_theFaceFollowsThePointer_data() {
        return [
            { tag: "text field", component: fieldComponent, face: "brevanoTextFieldBackground" },
            { tag: "text area", component: areaComponent, face: "textAreaBox" },
        ]
    }

    function test_theFaceFollowsThePointer(data) {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
        const box = createTemporaryObject(data.component, testCase, { x: 20, y: 20 })
        const face = probe.find(box, data.face)
        compare(face.color, Theme.surfaceCard)
        mouseMove(face, face.width / 2, face.height / 2)
        tryCompare(face, "color", Theme.surfaceHover)
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
        tryCompare(face, "color", Theme.surfaceCard)
    }

    function test_noteSchemes_data() {
        return [
            { tag: "success", type: InlineMessage.Type.Success, color: "#22eba3", icon: "circle-check.svg" },
            { tag: "info", type: InlineMessage.Type.Info, color: "#4083ff", icon: "circle-info.svg" },
            { tag: "alert", type: InlineMessage.Type.Alert, color: "#eed80e", icon: "circle-exclamation.svg" },
            { tag: "error", type: InlineMessage.Type.Error, color: "#eb8322", icon: "circle-xmark.svg" },
        ]
    }

    function test_noteSchemes(data) {
        const note = createTemporaryObject(noteComponent, testCase, { messageType: data.type, text: "Note" })
        compare(String(probe.find(note, "inlineMessageText").color), data.color)
        verify(String(probe.find(note, "inlineMessageIcon").source).endsWith(data.icon))
        tryCompare(probe.find(note, "inlineMessageIcon"), "visible", true)
    }

    // Also reports the type on the console (a critical message, which Qt Quick Test cannot expect).
    function test_noteUnknownType() {
        const note = createTemporaryObject(noteComponent, testCase, { messageType: 7, text: "Note" })
        compare(String(probe.find(note, "inlineMessageText").color), "#ff0000")
        verify(!probe.find(note, "inlineMessageIcon").visible)
    }

    function test_noteLineLimit() {
        const note = createTemporaryObject(noteComponent, testCase, { text: "One line" })
        compare(note.implicitHeight, 50)
        const text = probe.find(note, "inlineMessageText")
        verify(text.maximumLineCount > 1000, "no limit while the text fits")
        note.height = 56
        note.text = "A long note that wraps over several lines of the narrow box, far more than one line can hold."
        note.height = 57
        compare(text.maximumLineCount, 1)
        note.height = 92
        compare(text.maximumLineCount, 3)
    }

    // A text that no longer fits the box it was given is limited at once, without a change of height.
    function test_noteLineLimitFollowsTheText() {
        const note = createTemporaryObject(noteComponent, testCase, { text: "One line", height: 57 })
        const text = probe.find(note, "inlineMessageText")
        verify(text.maximumLineCount > 1000, "no limit while the text fits")
        note.text = "A long note that wraps over several lines of the narrow box, far more than one line can hold."
        compare(text.maximumLineCount, 1)
        verify(text.truncated)
    }

    function test_toolButton() {
        const button = createTemporaryObject(buttonComponent, testCase)
        compare(button.width, 44)
        compare(button.height, 44)
        button.iconSize = 24
        compare(button.width, 52)
        button.enabled = false
        compare(String(probe.find(button, "bvToolButtonGlyph").color), "#313741")
        compare(String(button.background.color), "#00000000")
    }

    function test_loadingSubtitle() {
        const holder = createTemporaryObject(loadingComponent, testCase)
        const panel = probe.find(holder, "loadingState")
        compare(panel.width, 300)
        verify(!probe.find(holder, "loadingStateSubtitle").visible)
        panel.subtitleText = "Analyzing network hops..."
        verify(probe.find(holder, "loadingStateSubtitle").visible)
    }
}
