import QtQuick
import QtQuick.Controls.Basic

// The product's one-line text field: a rounded box showing `labelText`, greyed while disabled.
TextField {
    id: root
    objectName: "brevanoTextField"

    property alias labelText: root.text
    property color bgEnabled: "#191D24"
    property color bgDisabled: "#191D24"

    implicitHeight: 48
    leftPadding: 16
    rightPadding: 16
    color: enabled ? "#EBECED" : "#878D97"
    font.family: "Ubuntu"
    font.pixelSize: 14
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true

    background: Rectangle {
        radius: 4
        color: root.enabled ? root.bgEnabled : root.bgDisabled
        border.color: root.activeFocus ? "#313741" : "transparent"
    }
}
