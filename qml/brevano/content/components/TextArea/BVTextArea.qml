pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import brevano

// The multi-line free-text field: a rounded box that grows line by line from `baseLines` to
// `maxLines` and then scrolls, a hard limit on the length that cuts whatever is typed or pasted
// beyond it, an optional counter, and a validation (required, or `validatorRegex`) run
// `debounceMs` after the last change, whose failure shows `errorMessage` under the box. With a
// `blurSource` the box is frosted glass over the blurred part of that item behind it.
Item {
    id: root
    objectName: "bvTextArea"

    property int baseLines: 3
    property Item blurSource: null
    property string charCountSuffix: qsTr("characters")
    property int debounceMs: 400
    property bool error: false
    property string errorMessage: ""
    required property string labelText
    property int maxCharsAllowed: 2000
    property int maxLines: 14
    property bool required: false
    property bool showCharCount: false
    property alias text: textArea.text
    property bool valid: false
    property var validatorRegex: null

    signal validationChanged(bool valid)

    implicitWidth: 200
    implicitHeight: scrollView.height + (error ? errorText.implicitHeight + 4
                                               : showCharCount ? charCountText.implicitHeight + 4 : 0)


    // The first `limit` code points of `text`: how many there are and how many UTF-16 units
    // they take.
    function codePoints(text, limit) {
        let count = 0
        let units = 0
        while (units < text.length && count < limit) {
            const unit = text.charCodeAt(units)
            const pair = unit >= 0xD800 && unit <= 0xDBFF && units + 1 < text.length
                && text.charCodeAt(units + 1) >= 0xDC00 && text.charCodeAt(units + 1) <= 0xDFFF
            units += pair ? 2 : 1
            ++count
        }
        return { count: count, units: units }
    }
    function validateNow() {
        const trimmed = textArea.text.trim()
        if (validatorRegex) {
            valid = validatorRegex.test(trimmed)
            error = !valid
        } else {
            valid = required ? trimmed.length > 0 : true
            error = required && !valid
        }
        validationChanged(valid)
    }

    QtObject {
        id: impl
        readonly property color bgDefault: Theme.surfaceCard
        readonly property color bgDisabled: Theme.border
        readonly property color bgHover: Theme.surfaceHover
    }

    Timer {
        id: validateTimer
        objectName: "validateTimer"
        interval: root.debounceMs
        repeat: false
        onTriggered: root.validateNow()
    }

    FontMetrics {
        id: metrics
        font: textArea.font
    }

    Item {
        id: blurWrapper
        objectName: "textAreaGlass"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: scrollView.height
        clip: true
        visible: root.blurSource !== null

        ShaderEffectSource {
            id: textAreaBlurSource
            anchors.fill: parent
            sourceItem: root.blurSource
            // The part of the backdrop right behind the box.
            sourceRect: {
                if (!root.blurSource)
                    return Qt.rect(0, 0, 0, 0)
                void blurWrapper.width
                void blurWrapper.height
                const p = blurWrapper.mapToItem(root.blurSource, 0, 0)
                return Qt.rect(p.x, p.y, blurWrapper.width, blurWrapper.height)
            }
            visible: false
        }
        CompatBlur {
            anchors.fill: parent
            source: textAreaBlurSource
            blur: 1
            blurMax: 90
            // Edges clamp: the glass stays opaque up to its border, not faded into the page.
            transparentBorder: false
            visible: root.blurSource !== null
            layer.enabled: true
            layer.effect: OpacityMaskComponent {
                maskSource: textAreaBlurMask
            }
            Rectangle {
                id: textAreaBlurMask
                anchors.fill: parent
                radius: 6
                visible: false
                layer.enabled: true
                layer.smooth: true
            }
        }
        Rectangle {
            anchors.fill: parent
            color: "#1A191D24"
            border.width: 1
            border.color: Theme.surfaceHover
            radius: 6
        }
    }

    // The box's hover, under the box as its face; outside the face, which holds no id.
    Item {
        anchors.fill: scrollView
        HoverHandler {
            id: hoverHandler
            cursorShape: Qt.IBeamCursor
        }
    }

    ScrollView {
        id: scrollView
        objectName: "textAreaScroll"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        readonly property real lineHeight: metrics.height
        height: (textArea.lineCount <= root.baseLines ? lineHeight * root.baseLines
                 : textArea.lineCount <= root.maxLines ? lineHeight * textArea.lineCount
                 : lineHeight * root.maxLines) + 24
        clip: true
        ScrollBar.vertical.policy: textArea.lineCount > root.maxLines ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff

        background: Rectangle {
            objectName: "textAreaBox"
            radius: 6
            readonly property bool glass: root.blurSource !== null
            color: glass ? "transparent"
                         : !textArea.enabled ? impl.bgDisabled
                         : textArea.activeFocus ? impl.bgDefault
                         : hoverHandler.hovered ? impl.bgHover : impl.bgDefault
            border.color: glass ? "transparent" : root.error ? Theme.error : textArea.activeFocus ? Theme.textMuted : "transparent"
            border.width: glass ? 0 : (root.error || textArea.activeFocus) ? 1 : 0
        }

        TextArea {
            id: textArea
            objectName: "textArea"
            width: scrollView.availableWidth
            background: null
            leftPadding: 12
            rightPadding: 12
            topPadding: 12
            bottomPadding: 12
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            color: enabled ? Theme.textPrimary : Theme.textInactive
            placeholderText: root.labelText
            placeholderTextColor: Theme.textInactive
            textFormat: TextEdit.PlainText
            wrapMode: TextArea.Wrap
            selectByMouse: true
            // Characters are code points: a cut never splits a pair of UTF-16 units (an emoji).
            readonly property int characters: root.codePoints(text, text.length).count
            onTextChanged: {
                if (text.length > root.maxCharsAllowed) {
                    const kept = root.codePoints(text, root.maxCharsAllowed).units
                    if (kept < text.length) {
                        const cursor = cursorPosition
                        text = text.slice(0, kept)
                        cursorPosition = Math.min(cursor, text.length)
                    }
                }
                validateTimer.restart()
            }
        }
    }

    Text {
        id: errorText
        objectName: "textAreaError"
        font.family: Theme.fontBody
        anchors { top: scrollView.bottom; topMargin: 4 }
        width: root.width
        leftPadding: 4
        wrapMode: Text.Wrap
        color: Theme.error
        font.pixelSize: Theme.fontSizeCaption
        text: root.errorMessage
        visible: root.error
    }

    Text {
        id: charCountText
        objectName: "textAreaCharCount"
        anchors { left: parent.left; top: scrollView.bottom; topMargin: 4 }
        leftPadding: 4
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeCaption
        text: "%1/%2 %3".arg(textArea.characters).arg(root.maxCharsAllowed).arg(root.charCountSuffix)
        color: textArea.characters >= root.maxCharsAllowed ? Theme.error : Theme.textSecondary
        visible: root.showCharCount && !root.error
    }
}
