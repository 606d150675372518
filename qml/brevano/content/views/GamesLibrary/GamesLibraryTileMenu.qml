import QtQuick
import QtQuick.Controls.Basic
import brevano
import "../../Scripts.js" as Scripts

// A library tile's three-dots menu (GamesLibraryTile): disable the game while it is enabled, or
// open its page. Made on the menu's first opening only; its texts keep the tile's translation context.
Menu {
    id: menuThreeDots
    objectName: "menuThreeDots"

    // The tile it opens over.
    required property GamesLibraryTile tile

    // A row of the menu: its text on the card's colour, lit while hovered.
    component TileMenuItem: MenuItem {
        id: item
        height: 48
        visible: height > 0
        background: Rectangle {
            width: item.width
            height: item.height
            radius: 6
            color: Theme.surfaceCard
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                acceptedButtons: Qt.NoButton
                onEntered: (parent as Rectangle).color = "#2A2D35"
                onExited: (parent as Rectangle).color = Theme.surfaceCard
            }
        }
        contentItem: Text {
            font.family: Theme.fontBody
            leftPadding: 20
            verticalAlignment: Text.AlignVCenter
            text: item.text
            textFormat: Text.PlainText
            color: Theme.textSoft
            font.pixelSize: Theme.fontSizeBody
        }
    }

    onClosed: tile.menuOpened = false
    background: Rectangle {
        implicitWidth: controlDisconnect.text.length < 15 ? 170 : 9 * controlDisconnect.text.length
        color: Theme.surfaceCard
        radius: 6
    }

    TileMenuItem {
        id: controlDisconnect
        objectName: "controlDisconnect"
        width: menuThreeDots.availableWidth
        height: menuThreeDots.tile.model.enabled === true ? 48 : 0
        text: qsTranslate("GamesLibraryTile", "Disable %1")
            .arg(Scripts.getCategories(menuThreeDots.tile.model.category))
        onTriggered: menuThreeDots.tile.disableGame()
    }

    TileMenuItem {
        objectName: "configureItem"
        width: menuThreeDots.availableWidth
        text: qsTranslate("GamesLibraryTile", "Configure")
        onTriggered: menuThreeDots.tile.configureGame()
    }
}
