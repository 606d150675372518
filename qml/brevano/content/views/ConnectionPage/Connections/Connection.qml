import QtQuick
import QtQuick.Layouts
import brevano

// The three states of the connections area stacked over the connections model, all made at once;
// the connection page makes only the state in force instead. The table shows while connections
// are listed, like on the page.
StackLayout {
    id: connectionsStackLayout
    objectName: "connectionsStackLayout"

    property var model: ConnectionsModel

    currentIndex: !ConnectionsModel.connectionsModelEmpty ? 2 : (AppController.hasEnabledApps ? 1 : 0)

    Component.onCompleted: {
        if (LoginController.isDevMode())
            model.loadMockedData()
    }

    ConnectionsEmptyState {
        Layout.alignment: Qt.AlignCenter
    }
    ConnectionsWaitingConnection {
        Layout.alignment: Qt.AlignCenter
    }
    ConnectionsClosed {
        Layout.alignment: Qt.AlignTop | Qt.AlignLeft
    }
}
