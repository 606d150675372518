import QtQuick
import brevano

// The signed-in start page: for now the games list with the proxy switch and live connections.
Item {
    objectName: "homePage"

    GamesView {
        objectName: "gamesView"
        anchors { fill: parent; margins: 24 }
    }
}
