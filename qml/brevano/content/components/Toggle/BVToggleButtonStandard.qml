import QtQuick

// The rectangular toggle: a light label either way, a green outline only while checked.
BVToggleButtonBase {
    id: root
    objectName: "toggleButtonStandard"

    radius: 4
    preferredPadding: 16
    implicitHeight: 44
    bgColor: "#191D24"
    hoverBgColor: "#242933"
    notSelectedTextColor: "#EBECED"

    Rectangle {
        objectName: "toggleButtonOutline"
        anchors.fill: parent
        color: "transparent"
        border.width: 1
        border.color: root.checked ? "#22EBA3" : "transparent"
        radius: root.radius
    }
}
