import QtQuick
import QtQuick.Window

// The in-game overlay's window: the application records its handle with the main window's. Empty
// and hidden until the overlay screens come; it sets its own flags, position and width.
Window {
    visible: false
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.WindowTransparentForInput
    color: "#00000000"
    width: 1
    height: 35
}
