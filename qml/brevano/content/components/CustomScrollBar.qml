import QtQuick
import QtQuick.Controls.Basic
import brevano

// The application's scroll bar: 10 pixels across, no track, a pill-shaped thumb that lightens
// while the pointer is anywhere over the bar. Users attach it to their views and set its policy.
ScrollBar {
    id: scroll
    objectName: "customScrollBar"

    property color mainColor: Theme.surfaceCard
    property color hoverColor: Theme.surfaceHover

    implicitWidth: orientation === Qt.Vertical ? 10 : 0
    implicitHeight: orientation === Qt.Horizontal ? 10 : 0

    background: Rectangle {
        objectName: "scrollTrack"
        color: "transparent"
    }

    contentItem: Rectangle {
        objectName: "scrollThumb"
        color: scroll.hovered ? scroll.hoverColor : scroll.mainColor
        radius: scroll.orientation === Qt.Vertical ? width / 2 : height / 2
        // Replacing the style's thumb drops its own rule, so the policy is honoured here.
        visible: scroll.policy === ScrollBar.AlwaysOn || (scroll.policy === ScrollBar.AsNeeded && scroll.size < 1.0)

        Behavior on color {
            ColorAnimation {
                duration: 150
                easing.type: Easing.OutQuad
            }
        }
    }
}
