import QtQuick
import brevano

// The frameless main window's own minimise and close controls. Each click does the window's
// operation first and then records the click; closing goes through the window's close sequence,
// which decides between the tray and quitting.
Row {
    id: actionButtons
    spacing: 25

    Text {
        id: minimizeIcon
        objectName: "minimizeIcon"
        text: IconGlyphs.glyph("\uf2d1")
        color: Theme.textPrimary
        font.family: IconFonts.fontAwesome
        // The family's normal weight is its regular face, which lacks the solid glyphs.
        font.weight: Font.Black
        font.pixelSize: Math.max(Theme.fontSizeTitle * ShellWindow.resizeAspectRatio, 16)
        MouseArea {
            objectName: "minimizeArea"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                ShellWindow.window.showMinimized()
                TrackManager.track(TrackReasons.TOPBAR_MINIMIZE_CLICKED)
            }
        }
    }
    Text {
        id: closeIcon
        objectName: "closeIcon"
        text: IconGlyphs.glyph("\uf00d")
        color: Theme.textPrimary
        font.family: IconFonts.fontAwesome
        font.weight: Font.Black
        font.pixelSize: Math.max(30 * ShellWindow.resizeAspectRatio, 24)
        MouseArea {
            objectName: "closeArea"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                ShellWindow.window.close()
                TrackManager.track(TrackReasons.TOPBAR_CLOSE_CLICKED)
            }
        }
    }
}
