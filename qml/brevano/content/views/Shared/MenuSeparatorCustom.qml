import QtQuick
import brevano

// A horizontal divider between rows; its user gives it its width, usually through the layout.
Rectangle {
    implicitHeight: 1
    color: Theme.surfaceCard
}
