import QtQuick
import brevano

// A dark card for offline content: whatever is declared inside fills it.
Rectangle {
    id: root
    objectName: "offlineCardSurface"

    default property alias content: contentItem.data

    color: Theme.surfacePanel
    radius: 4

    Item {
        id: contentItem
        anchors.fill: parent
    }
}
