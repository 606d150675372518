import QtQuick
import brevano

// The signed-in start page: for now the games list with the proxy switch and live connections.
Item {
    objectName: "homePage"

    GamesView {
        objectName: "gamesView"
        // Below the window's own buttons in the top-right corner.
        anchors { fill: parent; margins: 24; topMargin: 56 }
    }
}
