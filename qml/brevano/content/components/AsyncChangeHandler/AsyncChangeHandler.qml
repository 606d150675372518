import QtQuick
import QtQuick.Templates as T
import brevano

// Ties a control to one property of a controller whose writes run on the thread pool
// (`asyncSetProperty`). Over a switch it takes the clicks, so the switch never flips by itself: a
// click (after the optional `modalRef` dialog) asks for the opposite of what the switch shows, and
// `checked` follows the controller's property, moving only once the value is stored. A write not
// seen within `indicatorDelay` shows the busy ring until the controller's completion hides it.
// Over a combo box it sends the chosen entry's text and keeps the selection on the controller's
// value. Over anything else it takes no clicks and only carries the ring.
//
// The controller finds this handler by its object name, which must not change.
MouseArea {
    id: asyncHandler
    objectName: "AsyncChangeHandler"
    // Any switch or combo box, whatever its style.
    enabled: parent instanceof T.Switch

    property var controller
    property string propertyVar: ""
    property var modalRef
    property bool operationCompleted: false
    // How long a write may take before the ring shows.
    property int indicatorDelay: 200
    property alias loadIndicator: loadIndicator

    function handleDialogConfirmation() {
        timerHandler.start()
        // The host is a switch here: only a switch takes clicks.
        const host = parent as T.Switch
        controller.asyncSetProperty(propertyVar, !(host && host.checked), parent)
    }

    // A click, or the key that activates the switch: the one path to a write.
    function activate() {
        loadIndicator.visible = false
        operationCompleted = false
        if (modalRef)
            modalRef.open()
        else
            handleDialogConfirmation()
    }

    onClicked: activate()

    Timer {
        id: timerHandler
        objectName: "timerHandler"
        interval: asyncHandler.indicatorDelay
        repeat: false
        onTriggered: {
            if (!asyncHandler.operationCompleted)
                loadIndicator.visible = true
        }
    }

    LoadComponent {
        id: loadIndicator
        objectName: "loadIndicator"
        visible: false
        imageWidth: 30
        imageHeight: 30
        anchors.centerIn: parent
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    Component.onCompleted: {
        if (!parent || controller === null || controller === undefined || propertyVar === "")
            return
        const handler = asyncHandler
        const control = parent
        if (control instanceof T.Switch) {
            control.checked = Qt.binding(function() {
                // No value to mirror shows as off.
                if (handler.controller === null || handler.controller[handler.propertyVar] === undefined)
                    return false
                handler.operationCompleted = true
                if (!control.enabled)
                    return false
                return handler.controller[handler.propertyVar]
            })
        }
        if (control instanceof T.ComboBox) {
            // Only an entry's text the controller does not hold yet is sent: echoing the
            // controller's own value back would make two writes in flight answer each other
            // without end, and a value no entry carries (no current entry) must not be replaced
            // by an empty text.
            control.currentTextChanged.connect(function() {
                if (control.currentIndex >= 0
                        && control.currentText !== String(handler.controller[handler.propertyVar]))
                    handler.controller.asyncSetProperty(handler.propertyVar, control.currentText, control)
            })
            control.currentIndex = Qt.binding(function() {
                const model = control.model
                if (!model || typeof model.indexOf !== "function")
                    return -1
                return model.indexOf(handler.controller[handler.propertyVar])
            })
        }
    }
}
