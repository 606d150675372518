import QtQuick
import QtQuick.Controls.Basic

// The slim scroll bar of the lists and pages: no track, a rounded handle that lightens under the
// pointer.
ScrollBar {
    id: root

    property color mainColor: "#191D24"
    property color hoverColor: "#242933"

    implicitWidth: orientation === Qt.Vertical ? 10 : 0
    implicitHeight: orientation === Qt.Horizontal ? 10 : 0

    background: Rectangle { color: "transparent" }
    contentItem: Rectangle {
        radius: root.orientation === Qt.Vertical ? width / 2 : height / 2
        color: root.hovered ? root.hoverColor : root.mainColor
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }
    }
}
