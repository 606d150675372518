import QtQuick
import brevano

// The connections area while games are on but no connection has been captured yet.
Rectangle {
    id: root
    objectName: "connectionsWaitingConnection"

    color: Theme.surfacePanel
    radius: 4
    implicitWidth: parent ? parent.width : 0
    implicitHeight: parent ? parent.height : 0

    AnimationFallingIcons {
        objectName: "waitingAnimation"
        anchors.centerIn: parent
    }
}
