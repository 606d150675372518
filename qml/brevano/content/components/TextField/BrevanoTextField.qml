import QtQuick
import QtQuick.Controls.Basic
import brevano

// The forms' single-line input: a floating label, an optional unit on the right and validation
// that runs a moment after the last edit (and at once when editing ends or a screen asks). The
// error line hangs below the field, outside its height: the screen leaves room for it.
TextField {
    id: root
    objectName: "brevanoTextField"

    required property string labelText
    property string errorMessage: ""
    property bool required: false
    // A pattern object; when set it alone decides, `required` is not consulted.
    property var validatorRegex: null
    property bool valid: false
    property bool error: false
    // Outlined as wrong by a check of the form around the field, which shows its own message.
    property bool invalid: false
    property int debounceMs: 400
    property string unity: ""
    property real errorTextWidth: width
    property color bgDefault: Theme.surfaceCard
    property color bgHover: Theme.surfaceHover
    property color bgDisabled: Theme.border

    readonly property bool labelFloated: activeFocus || text.length > 0

    signal validationChanged(bool valid)

    function validateNow() {
        const trimmed = text.trim()
        if (validatorRegex !== null && validatorRegex !== undefined) {
            // A global or sticky pattern keeps its position between tests: start each run afresh.
            validatorRegex.lastIndex = 0
            valid = validatorRegex.test(trimmed)
            error = !valid
        } else {
            valid = !required || trimmed.length > 0
            error = required && !valid
        }
        validationChanged(valid)
    }

    implicitWidth: 200
    implicitHeight: 48
    font.family: Theme.fontBody
    font.pixelSize: Theme.fontSizeBody
    color: enabled ? Theme.textPrimary : Theme.textInactive
    verticalAlignment: TextInput.AlignVCenter
    // Set, so that a right-to-left layout starts the text at the field's right like its label,
    // whatever the script of what is typed ("example.com" stood at the left of an Arabic field).
    horizontalAlignment: TextInput.AlignLeft
    topPadding: labelFloated ? 16 : 0
    // The unit sits at the line's end, which a right-to-left layout mirrors.
    rightPadding: !LayoutMirroring.enabled && unityLabel.visible ? unityLabel.width + 24 : 12
    Binding on leftPadding {
        when: root.LayoutMirroring.enabled && unityLabel.visible
        value: unityLabel.width + 24
    }

    onTextChanged: validateTimer.restart()
    // The end of editing decides at once; a pending debounce would only say the same again.
    onEditingFinished: {
        validateTimer.stop()
        validateNow()
    }

    background: Rectangle {
        objectName: "brevanoTextFieldBackground"
        radius: 6
        color: !root.enabled ? root.bgDisabled
             : root.activeFocus ? root.bgDefault
             : hoverHandler.hovered ? root.bgHover : root.bgDefault
        border.width: root.error || root.invalid || root.activeFocus ? 1 : 0
        border.color: root.error || root.invalid ? Theme.error : root.activeFocus ? Theme.textMuted : "transparent"

        Text {
            objectName: "brevanoTextFieldLabel"
            text: root.labelText
            font.family: Theme.fontBody
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.top: parent.top
            anchors.topMargin: root.labelFloated ? 6 : Math.max(0, (root.height - 14) / 2)
            font.pixelSize: root.labelFloated ? 10 : 14
            color: !root.enabled ? Theme.textMuted
                 : root.activeFocus ? Theme.textFieldLabel
                 : root.text.length > 0 ? Theme.textMuted : Theme.textInactive
            Behavior on anchors.topMargin { NumberAnimation { duration: 120 } }
            Behavior on font.pixelSize { NumberAnimation { duration: 120 } }
            Behavior on color { ColorAnimation { duration: 120 } }
        }
    }

    // Over the face, outside it: the paddings read its width, and a background holds no id.
    Text {
        id: unityLabel
        objectName: "unityLabel"
        visible: root.unity !== ""
        text: root.unity
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeCaption
        color: root.enabled ? Theme.textFieldLabel : Theme.textInactive
    }

    // The face's hover; outside the background, which holds no id.
    HoverHandler {
        id: hoverHandler
        cursorShape: root.enabled ? Qt.IBeamCursor : Qt.ArrowCursor
    }

    Timer {
        id: validateTimer
        objectName: "validateTimer"
        interval: root.debounceMs
        repeat: false
        onTriggered: root.validateNow()
    }

    Text {
        id: errorText
        objectName: "errorText"
        font.family: Theme.fontBody
        anchors.top: parent.bottom
        anchors.topMargin: 4
        anchors.left: parent.left
        leftPadding: 0
        width: root.errorTextWidth
        text: root.errorMessage
        color: Theme.error
        font.pixelSize: Theme.fontSizeCaption
        elide: Text.ElideRight
        visible: root.error

        HoverHandler { id: errorHover }

        BrevanoToolTip {
            objectName: "errorToolTip"
            title: errorText.text
            visible: errorHover.hovered && errorText.truncated
        }
    }
}
