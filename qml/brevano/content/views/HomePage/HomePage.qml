import QtQuick
import brevano

// The signed-in start page: for now the games list with the proxy switch and live connections.
// It offers the first-time tutorial (`showInitialTutorialModal`, reached by name from the
// actions of its banners through Scripts.handleUserMessagesAction).
// qmllint disable unqualified
Item {
    id: homePage
    objectName: "homePage"

    // Asks first with the start modal, unless a tutorial run is already under way.
    function showInitialTutorialModal() {
        if (!main.isTutorialStarted)
            ftueStartModal.active = true
        else
            main.startTutorial()
    }

    GamesView {
        objectName: "gamesView"
        // Below the window's own buttons in the top-right corner.
        anchors { fill: parent; margins: 24; topMargin: 56 }
    }

    // The tutorial's start modal, made afresh for every offer.
    Loader {
        id: ftueStartModal
        objectName: "ftueStartModal"
        active: false
        sourceComponent: FTUEStartModal {}
    }
}
// qmllint enable unqualified
