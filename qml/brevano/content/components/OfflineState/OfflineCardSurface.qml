import QtQuick

// A dark card for offline content: whatever is declared inside fills it.
Rectangle {
    id: root
    objectName: "offlineCardSurface"

    default property alias content: contentItem.data

    color: "#111317"
    radius: 4

    Item {
        id: contentItem
        anchors.fill: parent
    }
}
