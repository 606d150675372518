import QtQuick
import QtQuick.Controls.Basic
import brevano

// The program's on/off switch: a 36 x 20 track with a sliding knob and an optional label. It never
// owns what it shows. Plain mode mirrors the owner's `isChecked` and reports a wish to change it
// through `change`. With a controller that offers `asyncSetProperty` it is tied to the controller's
// property `propertyAsyncHandler`: a click (or Space), after the optional confirmation dialog, asks
// for the opposite of what is shown, and the busy ring takes the track's place while the write is
// slow. `change` carries nothing: receivers read `checked` or `isChecked`.
Switch {
    id: control
    objectName: "toggleSwitch"

    property bool isChecked: true
    property bool disableAutoToggle: false
    property string message: ""
    property var controller
    property string propertyAsyncHandler: ""
    property bool isAsync: !!controller && typeof controller.asyncSetProperty === "function"
    property string confirmationMessage: ""
    property string confirmationHeaderText: ""
    property string confirmationSubMessage: ""
    property string confirmationRightButtonText: ""

    signal change(string action, bool value)

    // Runs the plain mode's toggle handling without moving the switch.
    function test() {
        toggled()
    }

    readonly property bool busy: asyncHandlerToggle.loadIndicator.visible

    checked: isChecked
    // The window's scale, from ShellWindow.
    font.pixelSize: Math.max(Theme.fontSizeBody * ShellWindow.resizeAspectRatio, 12)
    font.weight: 600

    onToggled: {
        if (isAsync)
            return
        if (disableAutoToggle)
            checked = isChecked
        change("", false)
    }
    onIsCheckedChanged: {
        if (disableAutoToggle)
            checked = isChecked
    }

    // In asynchronous mode the key that activates the switch takes the mouse's path, so it never
    // flips the switch behind the controller's back.
    Keys.onPressed: event => {
        if (!isAsync || (event.key !== Qt.Key_Space && event.key !== Qt.Key_Select))
            return
        event.accepted = true
        if (event.isAutoRepeat)
            return
        asyncHandlerToggle.activate()
        impl.requested()
    }
    Keys.onReleased: event => {
        if (isAsync && (event.key === Qt.Key_Space || event.key === Qt.Key_Select))
            event.accepted = true
    }

    QtObject {
        id: impl
        // After a click in asynchronous mode: a write without a dialog has been asked for.
        function requested() {
            if (control.confirmationMessage === "")
                control.change("", false)
        }
    }

    indicator: Rectangle {
        objectName: "toggleTrack"
        implicitWidth: 36
        implicitHeight: 20
        width: 36
        height: control.busy ? 0 : 20
        // At the control's start: its right edge when the layout reads right to left.
        x: control.mirrored ? control.width - width : 0
        y: (control.height - height) / 2
        radius: 13
        border.width: 1
        color: !control.enabled ? Theme.textMuted : control.checked ? Theme.success : Theme.surfaceHover
        border.color: control.checked ? Theme.success : Theme.border

        Rectangle {
            objectName: "toggleKnob"
            width: 16
            height: control.busy ? 0 : 16
            radius: height
            anchors.verticalCenter: parent.verticalCenter
            // On at the track's end, off at its start: the right end when the layout reads right
            // to left, where the track's own x does not mirror.
            x: control.checked !== control.mirrored ? parent.width - width - 2 : 2
            color: !control.enabled ? Theme.textSecondary : control.down ? "#cccccc" : Theme.textBright

            Behavior on x {
                NumberAnimation {
                    duration: 50
                }
            }
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }

    contentItem: Text {
        objectName: "toggleLabel"
        text: control.message
        font: control.font
        color: Theme.textBright
        verticalAlignment: Text.AlignVCenter
        // Given less room than it asks for, the label is cut short of the track, never drawn under it.
        elide: Text.ElideRight
        leftPadding: control.mirrored ? 0 : control.indicator.width + control.spacing
        rightPadding: control.mirrored ? control.indicator.width + control.spacing : 0
    }

    AsyncChangeHandler {
        id: asyncHandlerToggle
        objectName: "AsyncChangeHandler"
        anchors.fill: parent
        visible: control.isAsync
        controller: control.controller
        propertyVar: control.propertyAsyncHandler
        modalRef: control.confirmationMessage !== "" ? dialogConfirmation : null
        onClicked: impl.requested()
    }

    ModalComponent {
        id: dialogConfirmation
        objectName: "dialogConfirmation"
        width: 500
        focus: true
        isLeftButtonFocused: false
        closePolicy: Popup.NoAutoClose
        headerText: control.confirmationHeaderText
        bodyText: control.confirmationMessage
        subBodyText: control.confirmationSubMessage
        buttonLeftText: qsTr("Cancel")
        buttonRightText: control.confirmationRightButtonText

        // The window is dimmed and takes no pointer input while the dialog is up.
        onOpened: ShellWindow.overlay = true
        onClosed: ShellWindow.overlay = false
        onLeftButtonClicked: close()
        onRightButtonClicked: {
            asyncHandlerToggle.handleDialogConfirmation()
            control.change("", false)
            close()
        }
    }
}
