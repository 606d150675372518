import QtQuick
import QtQuick.Window

// The root window. The full shell replaces this body; the window itself stays the root.
Window {
    id: root
    objectName: "main"
    width: 1280
    height: 800
    minimumWidth: 960
    minimumHeight: 600
    visible: true
    color: "#0d0f1a"
    title: "Brevano"

    Text {
        objectName: "versionLabel"
        anchors.centerIn: parent
        color: "#e8eaf6"
        font.pixelSize: 28
        text: "Brevano " + Qt.application.version
    }
}
