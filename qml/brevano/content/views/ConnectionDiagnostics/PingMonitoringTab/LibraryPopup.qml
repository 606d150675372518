import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The side panel of "Ping for games" in which the user picks the game to ping: the game picker
// grid, sliding in from the right edge, as tall as the window. Each opening builds it afresh, so
// nothing typed or scrolled survives it. Its hosting loader opens it and unloads it when it
// closes or asks to be closed; the host also takes the game picked.
Popup {
    id: libraryPopupRoot
    objectName: "libraryPopupPanel"

    // { appId, gameName, gameIcon, category }, from the grid.
    signal gamePicked(var game)
    // After a pick or the close control: the host unloads the panel at once.
    signal closeRequested()

    width: 609
    height: ShellWindow.window.height
    x: parent ? parent.width - width : 0
    y: parent ? parent.y - ShellWindow.navbarLoader.height : 0

    background: Rectangle {
        color: Theme.surfacePanel
        radius: 20 * ShellWindow.resizeAspectRatio
    }

    enter: Transition {
        NumberAnimation {
            properties: "x, opacity"
            from: libraryPopupRoot.parent ? libraryPopupRoot.parent.width : 0
            to: libraryPopupRoot.parent ? libraryPopupRoot.parent.width - libraryPopupRoot.width : 0
            duration: 100
            easing.type: Easing.InOutQuad
        }
    }
    exit: Transition {
        NumberAnimation {
            properties: "x, opacity"
            from: libraryPopupRoot.parent ? libraryPopupRoot.parent.width - libraryPopupRoot.width : 0
            to: libraryPopupRoot.parent ? libraryPopupRoot.parent.width : 0
            duration: 100
            easing.type: Easing.InOutQuad
        }
    }

    onClosed: ShellWindow.overlay = false

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 4
        spacing: 13

        GamesRepeaterComponent {
            id: gamesRepeaterComponentInstance
            objectName: "gamesRepeaterComponentInstance"
            Layout.fillWidth: true
            Layout.fillHeight: true
            onGamePicked: game => libraryPopupRoot.gamePicked(game)
            onCloseRequested: libraryPopupRoot.closeRequested()
        }
    }
}
