import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import brevano
import AppsModel

// The signed-in view: status, proxy switch, live connections, the games with their switches.
ColumnLayout {
    id: view
    spacing: 12

    AppsModel {
        id: apps
        objectName: "gamesModel"
        sortRole: AppsModel.Enabled
    }

    RowLayout {
        objectName: "statusRow"
        spacing: 24
        Layout.fillWidth: true
        Label {
            objectName: "statusLabel"
            font.family: Theme.fontBody
            text: qsTr("Status: %1").arg(ShellStatus.appStatus)
            color: "#e8eaf6"
            font.pixelSize: Theme.fontSizeBodyLarge
        }
        Label {
            objectName: "proxyLabel"
            font.family: Theme.fontBody
            text: qsTr("Proxy")
            color: "#e8eaf6"
        }
        Switch {
            id: proxySwitch
            objectName: "proxySwitch"
            checked: AppController.proxyRunning
            onToggled: {
                if (checked)
                    AppController.startProxy()
                else
                    AppController.stopProxy()
                // The switch shows what the proxy does, not what was clicked.
                checked = Qt.binding(() => AppController.proxyRunning)
            }
        }
        Label {
            objectName: "connectionsLabel"
            font.family: Theme.fontBody
            text: qsTr("Live connections: %1").arg(ShellStatus.liveConnections)
            color: "#9fa8da"
        }
        Item { objectName: "statusSpacer"; Layout.fillWidth: true }
        Button {
            objectName: "signOutButton"
            text: qsTr("Sign out")
            onClicked: LoginController.logout(false)
        }
    }

    TextField {
        objectName: "gameSearchField"
        font.family: Theme.fontBody
        Layout.preferredWidth: 320
        placeholderText: qsTr("Search games")
        onTextChanged: apps.filter = text
    }

    ListView {
        id: gameList
        objectName: "gameList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: 2
        model: apps

        delegate: Rectangle {
            id: row
            objectName: "gameRow_" + model.id
            width: ListView.view.width
            height: 44
            radius: 4
            color: index % 2 ? "#161a2b" : "#121523"

            required property var model
            required property int index

            Label {
                objectName: "gameName"
                font.family: Theme.fontBody
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                text: row.model.name
                color: "#e8eaf6"
            }
            Switch {
                objectName: "gameSwitch"
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                checked: row.model.enabled
                onToggled: {
                    if (checked)
                        ShellStatus.useAutomaticRouteIfUnset(row.model.id)
                    row.model.enabled = checked
                    // An app that refuses (no server to route it) keeps its row as it was.
                    checked = Qt.binding(() => row.model.enabled)
                }
            }
        }

        Label {
            objectName: "noGamesLabel"
            font.family: Theme.fontBody
            anchors.centerIn: parent
            visible: gameList.count === 0
            text: qsTr("No games yet")
            color: "#9fa8da"
        }
    }
}
