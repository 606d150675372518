pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import Brevano.LayeringSystem
import "../../Scripts.js" as Scripts

// The user's recent games as a wrapping row of cards, then a tile that opens the games library; or,
// while the list is empty, the optimize button instead. The bar decides what a card's switch and
// close glyph do: it turns games on and off through RecentAppsController, asks before stopping a
// game with live connections, opens the game page when a game has no server to turn on with, says
// a switch the store refused (the game stays as stored), and removes a game once its card has
// played its exit animation. The home page derives from it with
// `isHomePage`, which adds the header row.
ColumnLayout {
    id: connectionColumnLayout
    objectName: "connectionColumnLayout"

    property bool isHomePage: false

    signal configureRoutesClicked(int appId)
    signal optimizeClicked()

    spacing: 0

    // The main window's confirmation before a game with live connections is switched off.
    function disconnectionDialog() {
        return ShellWindow.modalDialogHost ? ShellWindow.modalDialogHost.modalDisconnectionWarningDialog : null
    }

    // A switch the store refused, at once or after the network map: said where the user clicked,
    // and the card shows the game as stored.
    Connections {
        target: RecentAppsController
        function onSwitchNotStored(appId) {
            repeaterBar.setCardToggle(repeaterBar.findDelegateById(appId), RecentAppsController.getAppEnabled(appId))
            Snackbar.show("connection-bar-setting-not-stored", Snackbar.warning, qsTr("Setting not saved"),
                          qsTr("The change could not be saved, so the game keeps its earlier setting. Please try again."))
        }
    }

    RowLayout {
        objectName: "connectionBarHeader"
        visible: connectionColumnLayout.isHomePage
        Layout.fillWidth: true
        Layout.bottomMargin: 24

        Label {
            text: qsTr("Connections")
            color: Theme.textSoft
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeHeadline
            font.weight: 600
        }
        Item {
            Layout.fillWidth: true
        }
        Button {
            id: goToConnectionsButton
            objectName: "goToConnectionsButton"
            Layout.preferredHeight: 44
            Layout.alignment: Qt.AlignVCenter
            background: Rectangle {
                radius: 6
                color: goToConnectionsButton.hovered ? Theme.surfaceCard : "transparent"
            }
            contentItem: RowLayout {
                spacing: 8
                Text {
                    text: qsTr("Go to Connections")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 600
                    Layout.leftMargin: 6
                    Layout.alignment: Qt.AlignLeft
                }
                Text {
                    objectName: "goToConnectionsChevron"
                    text: IconGlyphs.glyph("\uf054")
                    color: Theme.textPrimary
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Math.max(Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio, 12)
                    Layout.topMargin: 3
                    Layout.rightMargin: 6
                    Layout.alignment: Qt.AlignRight
                }
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
            onClicked: ShellWindow.pagesLoader.navigate("views/ConnectionPage/ConnectionPage.qml", "ConnectionPage", null, true)
        }
    }

    OptimizeButtonComponent {
        id: optmizeButton
        objectName: "optmizeButton"
        // The recent list is a JSON array, which tooling cannot see.
        visible: RecentAppsController.recentApps.length === 0 /* Qt 6.4 qmllint has no type QJsonArray */ // qmllint disable type
        isHomePage: connectionColumnLayout.isHomePage
        Layout.preferredHeight: 80
        Layout.fillWidth: true
        onOptimizeClicked: connectionColumnLayout.optimizeClicked()
    }

    Flow {
        id: flowList
        objectName: "flowList"
        visible: !optmizeButton.visible
        spacing: 24
        Layout.fillWidth: true

        Repeater {
            id: repeaterBar
            objectName: "repeaterBar"
            model: RecentAppsController.recentApps.slice(0, ShellWindow.resizeAspectRatio === 1 ? 7 : 5) /* Qt 6.4 qmllint has no type QJsonArray */ // qmllint disable type

            function findDelegateById(appId) {
                for (let i = 0; i < count; ++i) {
                    const card = itemAt(i)
                    if (card && card.appId === appId)
                        return card
                }
                return null
            }

            function openGamePage(appId, name, icon, category) {
                ShellWindow.pagesLoader.navigate("views/GamePage/GamePage.qml", "GamePage",
                                     Scripts.gamePageData(appId, name, icon, Scripts.getCategories(category)))
            }

            function setCardToggle(card, checked) {
                if (card)
                    card.toggleSwitchChecked = checked
            }

            function toggleAppCard(appId, name, icon, category) {
                function toggleApp(id, isToggleChecked) {
                    // A refusal of the store is said by the controller's signal.
                    if (RecentAppsController.setAppEnabled(id, isToggleChecked) || RecentAppsController.storeRefused)
                        return
                    setCardToggle(findDelegateById(id), false)
                    openGamePage(id, name, icon, category)
                }
                const makeAppEnabled = !RecentAppsController.getAppEnabled(appId)
                const dialog = connectionColumnLayout.disconnectionDialog()
                if (ShellSession.isAppActive(name) && !makeAppEnabled && dialog) {
                    dialog.active = true
                    dialog.item.appName = name
                    dialog.item.acceptCb = () => {
                        try {
                            toggleApp(appId, false)
                        } catch (error) {
                            console.error("acceptCb error:", error)
                        }
                    }
                    dialog.item.rejectCb = () => {
                        try {
                            setCardToggle(findDelegateById(appId), true)
                        } catch (error) {
                            console.error("rejectCb error:", error)
                        }
                    }
                    return
                }
                toggleApp(appId, makeAppEnabled)
            }

            function removeAppCard(appId, name) {
                // False when the store keeps the game on: it stays in the bar, and the refusal is
                // said by the controller's signal.
                function removePreAction(id) {
                    if (RecentAppsController.setAppEnabled(id, false))
                        return true
                    if (RecentAppsController.storeRefused)
                        return false
                    setCardToggle(findDelegateById(id), false)
                    return true
                }
                function confirmCallback(id) {
                    try {
                        if (!removePreAction(id))
                            return
                        const card = findDelegateById(id)
                        if (card)
                            card.runExitAnimation()
                        else
                            removePostAction(id)
                    } catch (error) {
                        console.error("confirmCallback error:", error)
                    }
                }
                const dialog = connectionColumnLayout.disconnectionDialog()
                if (ShellSession.isAppActive(name) && dialog) {
                    dialog.active = true
                    dialog.item.appName = name
                    dialog.item.acceptCb = () => confirmCallback(appId)
                    dialog.item.rejectCb = null
                    return
                }
                confirmCallback(appId)
            }

            function removePostAction(appId) {
                TrackManager.trackApp(TrackReasons.HOME_CONNECTION_BAR_DELETE_CLICKED, appId)
                RecentAppsController.removeApp(appId)
            }

            delegate: CardsConnectionDelegate {
                id: card
                width: 301
                height: 90

                onToggleClicked: repeaterBar.toggleAppCard(modelData.id, modelData.name, modelData.icon, modelData.category)
                onNeedOpenGamePage: repeaterBar.openGamePage(modelData.id, modelData.name, modelData.icon, modelData.category)
                onCloseButtonClicked: repeaterBar.removeAppCard(modelData.id, modelData.name)
                onExitAnimationFinished: repeaterBar.removePostAction(card.appId)
                Component.onCompleted: card.configureRoutesClicked.connect(connectionColumnLayout.configureRoutesClicked)
            }
        }

        Rectangle {
            objectName: "addAppTile"
            width: 301
            height: 90
            radius: 6
            border.width: 1
            color: addButtonMousearea.containsMouse ? Theme.surfacePanel : "transparent"
            border.color: addButtonMousearea.containsMouse ? "transparent" : Theme.surfaceHover

            // The tile says what it does at rest too: a bare "+" read as an empty card.
            RowLayout {
                objectName: "addAppIdle"
                visible: !addButtonMousearea.containsMouse
                anchors.centerIn: parent
                spacing: 12
                Rectangle {
                    objectName: "addAppCircle"
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    radius: 20
                    color: Theme.surfaceCard
                    Text {
                        anchors.centerIn: parent
                        text: IconGlyphs.glyph("\ue59e")
                        font.family: IconFonts.fontAwesome
                        font.weight: Font.Black
                        font.pixelSize: Theme.fontSizeBodyLarge
                        color: Theme.textPrimary
                    }
                }
                Text {
                    objectName: "addAppLabel"
                    text: qsTr("Add")
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 600
                    color: Theme.textSecondary
                }
            }
            RowLayout {
                objectName: "addAppHovered"
                visible: addButtonMousearea.containsMouse
                anchors.centerIn: parent
                spacing: 8
                Text {
                    text: IconGlyphs.glyph("\ue59e")
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeBodyLarge
                    color: Theme.textPrimary
                }
                Text {
                    text: qsTr("Add")
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 600
                    color: Theme.textPrimary
                }
            }
            MouseArea {
                id: addButtonMousearea
                objectName: "addButtonMousearea"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: ShellWindow.pagesLoader.navigate("../content/views/GamesLibrary/GamesLibrary.qml", "GamesLibrary")
            }
        }
    }
}
