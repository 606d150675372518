import QtQuick
import brevano

// The connections area while games are on but no connection has been captured yet. The tiles
// fall in from its top edge, and the illustration sits above the middle: the area runs on under
// the window's lower edge in a small window, and the caption stayed on that edge. While the
// service does not answer, or no route carries an enabled game, the games run directly: the
// caption says that instead.
Rectangle {
    id: root
    objectName: "connectionsWaitingConnection"

    color: Theme.surfacePanel
    radius: 4
    clip: true
    implicitWidth: parent ? parent.width : 0
    implicitHeight: parent ? parent.height : 0

    AnimationFallingIcons {
        objectName: "waitingAnimation"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -40 * ShellWindow.resizeAspectRatio
        title: !AppController.serviceAnswering ? qsTr("Brevano service unreachable")
               : AppController.directApps.length > 0 ? qsTr("Direct connection") : ""
        subtitle: !AppController.serviceAnswering
                  ? qsTr("Your games go on directly, and are optimized again once the service answers.")
                  : AppController.directApps.length > 0
                    ? qsTr("No Brevano route carries your game at the moment: it goes on directly, and is optimized again once a route does.")
                    : ""
    }
}
