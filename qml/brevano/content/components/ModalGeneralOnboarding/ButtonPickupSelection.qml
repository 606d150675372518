import QtQuick
import QtQuick.Templates as T
import brevano

// One answer of the first-run survey: a tile that toggles on each click and turns red under the
// pointer or while chosen. Tiles are independent; the survey reads `checked` when it is saved.
T.Button {
    id: control

    required property string buttonText

    checkable: true
    // The tile follows the pointer whatever the platform's hover setting.
    hoverEnabled: true

    background: Rectangle {
        objectName: "pickupBackground"
        color: control.hovered ? Qt.rgba(236 / 255, 64 / 255, 70 / 255, 0.1) : Theme.surfacePanel
        radius: 8 * ShellWindow.resizeAspectRatio
        border.width: 1
        border.color: control.hovered || control.checked ? Theme.accent : Theme.surfaceHover
    }

    contentItem: Text {
        objectName: "pickupText"
        anchors.fill: control
        text: control.buttonText
        color: control.hovered || control.checked ? Theme.accent : Theme.textPrimary
        font.bold: true
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio
        font.weight: 500
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        leftPadding: 15
        rightPadding: 15
        wrapMode: Text.WordWrap
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
