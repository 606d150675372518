import QtQuick
import brevano

// The connections area while games are on but no connection has been captured yet. The tiles
// fall in from its top edge, and the illustration sits in the area's upper part: the area runs on
// under the window's lower edge in a small window, and a toast in the window's corner covered the
// end of a caption lower down. While the service does not answer, or no route carries an enabled
// game, the games run directly: a still picture of that and a caption that says so take the
// illustration's place, whose game pictograms told of games to launch.
Rectangle {
    id: root
    objectName: "connectionsWaitingConnection"

    readonly property bool serviceAway: !AppController.serviceAnswering
    readonly property bool goingDirectly: serviceAway || AppController.directApps.length > 0
    readonly property real captionOffset: -120 * ShellWindow.resizeAspectRatio

    color: Theme.surfacePanel
    radius: 4
    clip: true
    implicitWidth: parent ? parent.width : 0
    implicitHeight: parent ? parent.height : 0

    Loader {
        objectName: "waitingAnimationHost"
        active: !root.goingDirectly
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: root.captionOffset
        sourceComponent: AnimationFallingIcons {
            objectName: "waitingAnimation"
        }
    }

    EmptyStateComponent {
        objectName: "directConnectionState"
        visible: root.goingDirectly
        width: parent.width
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: root.captionOffset
        // A plug pulled for the service, a broken link for a route that carries nothing.
        iconSource: root.serviceAway ? "\ue560" : "\uf127"
        noResultText: root.serviceAway ? qsTr("Brevano service unreachable") : qsTr("Direct connection")
        textNotFound: root.serviceAway
                      ? qsTr("Your games go on directly, and are optimized again once the service answers.")
                      : qsTr("No Brevano route carries your game at the moment: it goes on directly, and is optimized again once a route does.")
    }
}
