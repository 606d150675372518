import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import Brevano.LayeringSystem

// The page of the running optimisations: the bar of the user's games and below it one state of the
// connections area: the empty state while no game is on and nothing is listed, the waiting state
// while games are on but nothing is captured yet, and the table while connections are listed (also
// after every game was switched off: those connections are still carried until they close). It also
// ends the first-time tutorial: the shell's flag shows the completion modal once.
Brevano_Page {
    id: connectionPageItem
    objectName: "connectionPageItem"

    title: qsTr("Connections")
    headerImage: "Connections.png"
    scrollEnabled: containerRoot.height + 100 > (parent ? parent.height : 0)

    headerButtons: Item {
        objectName: "connectionPageHeaderButtons"
        anchors.fill: parent

        Button {
            id: startGuidedTourButton
            objectName: "startGuidedTourButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            implicitHeight: 44
            implicitWidth: guidedTourRow.implicitWidth + 34
            visible: !ShellTutorial.isTutorialRunning
            onClicked: ShellTutorial.openGuidedTourModal()

            background: Rectangle {
                radius: 6
                border.width: 1
                border.color: Theme.borderMuted
                // A face of its own over the header's art: transparent, the art's line and a
                // glowing node ran through its label.
                color: startGuidedTourButton.hovered ? Theme.surfaceCard : Theme.surfacePanel
            }
            // The row sits on the button itself, so that it can be named; the paddings are even,
            // so the button's centre is its content's.
            contentItem: Item {}
            Row {
                id: guidedTourRow
                anchors.centerIn: parent
                spacing: 8
                Text {
                    objectName: "guidedTourLabel"
                    text: qsTr("Tutorial")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    font.weight: 600
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }
    }

    function consumeFtueCompletionModalFlag() {
        if (!ShellTutorial.shouldShowFtueCompletionModal)
            return
        ftueCompletionModalLoader.active = true
        ShellTutorial.shouldShowFtueCompletionModal = false
    }

    Component.onCompleted: consumeFtueCompletionModalFlag()

    Connections {
        target: ShellTutorial
        function onShouldShowFtueCompletionModalChanged() {
            connectionPageItem.consumeFtueCompletionModalFlag()
        }
    }

    content: ColumnLayout {
        id: containerRoot
        objectName: "containerRoot"
        width: parent ? parent.width : 0
        spacing: 20

        readonly property bool connectionsListed: !ConnectionsModel.connectionsModelEmpty

        // The height of the empty and the waiting state: less room when the bar holds cards.
        function calculatePreferredHeight() {
            // The recent list is a JSON array, which tooling cannot see.
            const n = RecentAppsController.recentApps.length /* Qt 6.4 qmllint has no type QJsonArray */ // qmllint disable type
            let height = 487
            if (n !== 0)
                height -= 10
            if (n >= 4)
                height -= 114
            return height * ShellWindow.resizeAspectRatio
        }

        ConnectionBar {
            id: connectionBar
            objectName: "connectionBar"
            isHomePage: false
            Layout.preferredWidth: containerRoot.width
            Layout.alignment: Qt.AlignTop
        }

        Loader {
            id: connectionsEmptyState
            objectName: "connectionsEmptyStateLoader"
            active: !AppController.hasEnabledApps && !containerRoot.connectionsListed
            visible: active
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: containerRoot.calculatePreferredHeight()
            sourceComponent: ConnectionsEmptyState {}
        }

        Loader {
            id: connectionsWaitingConnection
            objectName: "connectionsWaitingConnectionLoader"
            active: AppController.hasEnabledApps && !containerRoot.connectionsListed
            visible: active
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: containerRoot.calculatePreferredHeight()
            sourceComponent: ConnectionsWaitingConnection {}
        }

        Loader {
            id: connectionsClosed
            objectName: "connectionsClosedLoader"
            active: containerRoot.connectionsListed
            visible: active
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignHCenter
            sourceComponent: ConnectionsClosed {}
        }
    }

    // The completion modal of the first-time tutorial, made only while it shows.
    Loader {
        id: ftueCompletionModalLoader
        objectName: "ftueCompletionModalLoader"
        active: false
        visible: active
        sourceComponent: ModalGuidedTour {
            headerPrimaryText: qsTr("ALL SET,")
            headerSecondaryText: qsTr("ENJOY!")
            titleText: qsTr("You configured your first application!")
            descriptionText: qsTr("Now, all you need is to open the game and enjoy the full experience of Brevano.")
            primaryButtonText: qsTr("Add another game")
            secondaryButtonText: qsTr("Enjoy now")
            isFinishVariant: true
            showAnimation: false
            startTutorialOnSecondaryAction: false

            Component.onCompleted: open()
            onPrimaryAction: {
                ShellTutorial.shouldShowFtueCompletionModal = false
                ShellWindow.pagesLoader.navigate("views/GamesLibrary/GamesLibrary.qml", "GamesLibrary")
            }
            onSecondaryAction: ShellTutorial.shouldShowFtueCompletionModal = false
        }
    }
    Connections {
        target: ftueCompletionModalLoader.item as ModalGuidedTour
        function onClosed() {
            ftueCompletionModalLoader.active = false
            Snackbar.show("connection-routes-applied", Snackbar.success, qsTr("Routes applied successfully!"),
                          qsTr("Start the game and enjoy a stable connection."))
        }
    }
}
