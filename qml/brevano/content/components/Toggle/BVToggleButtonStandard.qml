import QtQuick
import brevano

// The rectangular toggle: a light label either way, a green outline only while checked.
BVToggleButtonBase {
    id: root
    objectName: "toggleButtonStandard"

    radius: 4
    preferredPadding: 16
    implicitHeight: 44
    bgColor: Theme.surfaceCard
    hoverBgColor: Theme.surfaceHover
    notSelectedTextColor: Theme.textPrimary

    Rectangle {
        objectName: "toggleButtonOutline"
        anchors.fill: parent
        color: "transparent"
        border.width: 1
        border.color: root.checked ? Theme.success : "transparent"
        radius: root.radius
    }
}
