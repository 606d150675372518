import QtQuick
import brevano

// The multi-internet page's switch-on panel while multi-internet is off or the interfaces are
// being discovered (InitialStatePanel.qml, made only then), or while no card can show.
Rectangle {
    id: state

    // The page (MultiInternet.qml): its switch and its states.
    required property var page

    radius: 8
    color: Theme.surfacePanel

    Loader {
        id: powerButtonLoader
        objectName: "powerButtonLoader"
        anchors.centerIn: parent
        active: !state.page.multiInternetEnabled || state.page.isLoadingConnections
        Component.onCompleted: setSource(Qt.resolvedUrl("InitialStatePanel.qml"), { page: state.page })
    }
}
