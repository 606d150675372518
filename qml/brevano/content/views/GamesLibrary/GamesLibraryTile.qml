import QtQuick
import QtQuick.Controls.Basic
import brevano
import "../../Scripts.js" as Scripts

// One game of the library grid: its icon, a green badge while it is enabled, its name, and a
// three-dots menu to disable it (asking first while it has live connections) or open its page.
// A click opens the game's page, or while the first-run tutorial runs is reported to the
// tutorial instead. While the grid is flicked, tiles passing the last fully visible row move the
// alphabet index to their initial.
Rectangle {
    id: gameModelImageColumn

    required property var model
    required property int index
    // The library page, its grid and its alphabet index.
    required property Item page
    required property GridView grid
    required property ListView letterIndex

    readonly property real scale_: ShellWindow.resizeAspectRatio
    readonly property int yoff: Math.round(y - grid.contentY)
    readonly property bool isFullyVisible: yoff > grid.y + grid.height - 260 && yoff < grid.y + grid.height - 130
    property bool menuOpened: false
    readonly property string gamePageSource: "../content/views/GamePage/GamePage.qml"

    function gamePageData() {
        return Scripts.gamePageData(model.id, model.name, model.icon, Scripts.getCategories(model.category))
    }

    function tileClicked() {
        const game = gamePageData()
        console.debug("FTUE SEND: " + JSON.stringify(game))
        if (ShellTutorial.isTutorialRunning) {
            page.ftueEvent({ type: "gameSelected", game: game })
            return
        }
        if (!menuOpened)
            ShellWindow.pagesLoader.navigate(gamePageSource, "GamePage", game)
        menuOpened = false
    }

    function disableGame() {
        const row = model
        if (ShellSession.isAppActive(model.name)) {
            // The window's dialog asks; only its "Yes, turn off" switches the game off.
            const dialog = ShellWindow.modalDialogHost.modalDisconnectionWarningDialog
            dialog.active = true
            dialog.item.appName = model.name
            dialog.item.acceptCb = () => { row.enabled = false }
        } else {
            model.enabled = false
        }
        closeMenu()
    }

    function closeMenu() {
        if (menuLoader.item)
            (menuLoader.item as Menu).close()
    }

    function configureGame() {
        if (!ShellTutorial.isTutorialRunning)
            ShellWindow.pagesLoader.navigate(gamePageSource, "GamePage", gamePageData())
        closeMenu()
        menuOpened = false
    }

    objectName: "gameTile_" + model.name
    width: 130
    height: 130
    radius: 8
    color: threeDotsMousearea.containsMouse || menuOpened ? Theme.surfacePanel
         : appMouseArea.containsMouse ? Theme.surfaceHighlight : "transparent"

    onIsFullyVisibleChanged: {
        if (!grid.flicking)
            return
        const name = String(model.name)
        const letter = name.charAt(0).toUpperCase()
        if (letter !== grid.lastLoadedLetter && !model.enabled) {
            grid.lastLoadedLetter = letter
            letterIndex.updateCurrentLetterIndex(letter)
        }
    }

    Item {
        id: tileContent
        anchors.fill: parent

        AppIcon {
            id: gameImage
            objectName: "gameImage"
            iconSource: gameModelImageColumn.model.icon
            width: 53 * gameModelImageColumn.scale_
            height: width
            anchors.top: parent.top
            anchors.topMargin: 12
            anchors.horizontalCenter: parent.horizontalCenter

            Rectangle {
                objectName: "enabledBadge"
                width: 16 * gameModelImageColumn.scale_
                height: width
                radius: width / 2
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.topMargin: -5
                anchors.rightMargin: -5
                color: Theme.checkFill
                border.width: 2
                border.color: Theme.scrim
                visible: gameModelImageColumn.model.enabled === true
            }

            Text {
                id: modelNameText
                objectName: "modelNameText"
                anchors.top: parent.bottom
                anchors.topMargin: 10
                anchors.horizontalCenter: parent.horizontalCenter
                width: gameModelImageColumn.width
                text: gameModelImageColumn.model.name
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        MouseArea {
            id: appMouseArea
            objectName: "appMouseArea"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: gameModelImageColumn.tileClicked()
        }
    }

    Rectangle {
        width: 10
        height: 15
        anchors.top: parent.top
        anchors.topMargin: 15
        anchors.right: parent.right
        anchors.rightMargin: 15
        color: "transparent"

        Text {
            id: threeDotsButton
            objectName: "threeDotsButton"
            anchors.centerIn: parent
            text: IconGlyphs.glyph("\uf142")
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Math.max(Theme.fontSizeBodyLarge, 20 * gameModelImageColumn.scale_)
            color: rectThreeDotsMousearea.containsMouse ? Theme.accent : Theme.textPrimary

            MouseArea {
                id: threeDotsMousearea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
            }
        }

        MouseArea {
            id: rectThreeDotsMousearea
            objectName: "rectThreeDotsMousearea"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            enabled: !ShellTutorial.isTutorialRunning
            onClicked: {
                if (!menuLoader.item)
                    menuLoader.setSource("GamesLibraryTileMenu.qml", { tile: gameModelImageColumn })
                const menu = menuLoader.item as Menu
                menu.popup()
                gameModelImageColumn.menuOpened = true
            }
        }
    }

    // The menu is made on its first opening: one for every tile the grid holds was a popup with
    // its own list and items each.
    Loader {
        id: menuLoader
        objectName: "menuLoader"
    }
}
