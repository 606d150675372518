import QtQuick
import brevano

// The chart's round button that returns a panned chart to its newest sample; it fades in while
// the chart shows an older stretch.
Rectangle {
    id: liveButton
    objectName: "liveButton"
    property bool shouldShow: false

    signal clicked()

    width: 28
    height: 28
    radius: 14
    border.width: 1
    border.color: Theme.borderStrong
    opacity: shouldShow ? 1 : 0
    visible: opacity > 0
    color: liveButtonMouse.containsMouse ? Theme.surfaceHover : Theme.surfaceCard
    Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.InOutQuad } }
    Behavior on color { ColorAnimation { duration: 120 } }
    Text {
        anchors.centerIn: parent
        text: "\uf054"
        font.family: IconFonts.fontAwesome
        font.weight: Font.Black
        font.pixelSize: Theme.fontSizeBody
        color: Theme.textPrimary
    }
    MouseArea {
        id: liveButtonMouse
        objectName: "liveButtonMouse"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: liveButton.clicked()
    }
}
