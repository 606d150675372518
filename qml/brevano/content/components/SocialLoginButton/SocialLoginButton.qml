import QtQuick
import brevano

// The round sign-in button of an outside identity provider: the provider's logo in a circle with
// its name underneath. Only the circle's square takes the pointer; the caption hangs below it.
// The scale is ShellWindow's.
Rectangle {
    id: root
    objectName: "socialLoginButton"

    property url backgroundHover: "qrc:/qt/qml/brevano/content/assets/images/login/button-bg-hover.png"
    property alias iconSource: icon.source
    property bool isDiscordAuth: false
    property alias text: label.text
    // The caption is wider than the circle: a row of these buttons spaces them by it.
    readonly property real captionWidth: label.implicitWidth

    signal clicked()

    width: 44 * ShellWindow.resizeAspectRatio
    height: 44 * ShellWindow.resizeAspectRatio
    radius: width / 2
    color: isDiscordAuth ? (buttonMouseArea.containsMouse ? "#717CF4" : "#5865F2") : Theme.textBright

    Image {
        id: backgroundHoverOverlay
        objectName: "backgroundHoverOverlay"
        width: root.width
        height: root.width
        anchors.centerIn: root
        source: root.backgroundHover
        fillMode: Image.PreserveAspectFit
        smooth: true
        visible: !root.isDiscordAuth && buttonMouseArea.containsMouse
    }

    Image {
        id: icon
        objectName: "icon"
        anchors.centerIn: root
        sourceSize.width: 24 * ShellWindow.resizeAspectRatio
        sourceSize.height: 24 * ShellWindow.resizeAspectRatio
    }

    Text {
        id: label
        objectName: "label"
        anchors.top: root.bottom
        anchors.topMargin: 4
        anchors.horizontalCenter: root.horizontalCenter
        // The product's text face: the wider default face lets two neighbours' names touch.
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBodyLarge
        font.weight: 600
        color: buttonMouseArea.containsMouse ? Theme.textPrimary : Theme.textSecondary
    }

    MouseArea {
        id: buttonMouseArea
        objectName: "buttonMouseArea"
        anchors.fill: root
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
