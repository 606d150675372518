import QtQuick

// A horizontal divider between rows; its user gives it its width, usually through the layout.
Rectangle {
    implicitHeight: 1
    color: "#191D24"
}
