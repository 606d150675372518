import QtQuick
import brevano

// The pill toggle: semicircular ends at any height, an outline that turns green when checked.
BVToggleButtonBase {
    id: root
    objectName: "toggleButtonRound"

    // Far above half of any height: the rectangle clamps it, so the ends stay semicircles.
    radius: 999999
    preferredPadding: 16
    implicitHeight: 34
    bgColor: checked ? Theme.surfaceCard : Theme.background

    Rectangle {
        objectName: "toggleButtonOutline"
        anchors.fill: parent
        color: "transparent"
        border.width: 1
        border.color: root.checked ? Theme.success : Theme.surfaceCard
        radius: root.radius
    }
}
