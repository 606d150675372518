import QtQuick
import brevano

// The connections area while no game is on and nothing is listed: what to do next, and a link that
// starts the first-time tutorial.
Rectangle {
    id: root
    objectName: "connectionsEmptyState"

    color: Theme.surfacePanel
    radius: 4
    implicitWidth: parent ? parent.width : 0
    implicitHeight: parent ? parent.height : 0

    EmptyStateComponent {
        objectName: "connectionsEmptyStateContent"
        anchors.centerIn: parent
        iconSource: "\ue099"
        noResultText: qsTr("No apps configured")
        textNotFound: qsTr("Add an app to configure an optimized route, improving stability and ping.")
        auxTextNotFound: qsTr("Need help? Run <a href=\"#\"> Quick Setup </a>")
        onLinkActivatedAction: ShellTutorial.startTutorial("connections_empty_state")
    }
}
