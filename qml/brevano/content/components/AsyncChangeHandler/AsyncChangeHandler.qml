import QtQuick
import QtQuick.Controls.Basic
import brevano

// Laid over a control to change one property of an asynchronous controller: a click writes the
// inverse of the switch's state through `asyncSetProperty` (or opens `modalRef` first), and a
// write still running after 200 ms shows the load indicator until the controller hides it.
MouseArea {
    id: root
    objectName: "AsyncChangeHandler"

    property var controller: null
    property string propertyVar: ""
    property var modalRef: null
    property bool operationCompleted: false
    property alias loadIndicator: loadIndicator
    // The control it lies over; a switch when it writes.
    readonly property var control: parent

    anchors.fill: parent
    enabled: parent instanceof Switch

    function handleDialogConfirmation() {
        timerHandler.start()
        root.controller.asyncSetProperty(root.propertyVar, !root.control.checked, root.parent)
    }

    onClicked: {
        if (!(parent instanceof Switch))
            return
        loadIndicator.visible = false
        operationCompleted = false
        if (modalRef)
            modalRef.open()
        else
            handleDialogConfirmation()
    }

    Component.onCompleted: {
        if (!parent || !controller || propertyVar === "" || !(parent instanceof Switch))
            return
        control.checked = Qt.binding(function () {
            if (!root.controller || root.controller[root.propertyVar] === undefined)
                return false
            if (!root.parent.enabled) {
                root.operationCompleted = true
                return false
            }
            return root.controller[root.propertyVar]
        })
    }

    LoadComponent {
        id: loadIndicator
        objectName: "loadIndicator"
        anchors.centerIn: parent
        imageWidth: 30
        imageHeight: 30
        visible: false
    }

    Timer {
        id: timerHandler
        interval: 200
        onTriggered: if (!root.operationCompleted) loadIndicator.visible = true
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
