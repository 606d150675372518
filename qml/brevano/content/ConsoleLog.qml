import QtQuick
import QtQuick.Window

// The log window of the debug-banner mode. Only its frame for now: what it lists comes with the
// log view.
Window {
    objectName: "console"
    title: "Log Window"
    width: 800
    height: 600
    color: "#1e1e1e"
    visible: true
}
