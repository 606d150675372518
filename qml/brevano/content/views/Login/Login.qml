import QtQuick
import QtQuick.Controls
import brevano

// The start page: the program's name and version above the sign-in form.
Item {
    id: page
    objectName: "loginPage"

    // Handed over by the page loader after a logout.
    property bool isLoading: false

    Label {
        id: versionLabel
        objectName: "versionLabel"
        anchors { top: parent.top; horizontalCenter: parent.horizontalCenter; topMargin: 48 }
        color: "#e8eaf6"
        font.pixelSize: 28
        text: "Brevano " + Qt.application.version
    }

    LoginFormRect {
        objectName: "signInView"
        anchors { top: versionLabel.bottom; horizontalCenter: parent.horizontalCenter; topMargin: 48 }
        width: implicitWidth
        height: implicitHeight
    }
}
