import QtQuick
import brevano

// A minimal screen as the feature screens are written: it finds the main window and the page
// loader by name in its context, scales with `resizeAspectRatio`, draws an icon glyph and asks a
// native singleton for work.
Rectangle {
    objectName: "probeScreen"
    width: 200 * ShellWindow.resizeAspectRatio
    height: 100
    radius: ShellWindow.radiusWindow
    color: Theme.surfacePanel

    Text {
        objectName: "probeGlyph"
        font.family: IconFonts.fontAwesome
        font.pixelSize: Math.max(22 * ShellWindow.resizeAspectRatio, 18)
        text: IconGlyphs.glyph("\uf00d")
    }

    MouseArea {
        objectName: "probeButton"
        anchors.fill: parent
        onClicked: {
            ShellWindow.pagesLoader.navigate("views/GamesLibrary/GamesLibrary.qml", "GamesLibrary", { from: ShellWindow.pagesLoader.currentPage })
            ShellWindow.tray.showMessage("Brevano", "Opening the library")
            LoginController.startLogin("probe@brevano.local", "secret", false)
        }
    }
}
