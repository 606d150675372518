import QtQuick
import QtQuick.Controls.Basic
import brevano

// The amber strip that advises against a single route. Its owner places it, gives it its width
// and decides when it shows; it is as tall as its wrapped sentence plus 10.
Rectangle {
    objectName: "warningRoute"

    color: "#312408"
    radius: 8
    border.width: 1
    border.color: Theme.routeWarning
    implicitHeight: labelWarningText.paintedHeight + 10

    Text {
        id: iconWarning
        objectName: "iconWarning"
        text: IconGlyphs.glyph("\uf05a")
        color: "#F7B228"
        font.family: IconFonts.fontAwesome
        font.weight: Font.Black
        font.pixelSize: Math.max(Theme.fontSizeSubtitle * ShellWindow.resizeAspectRatio, 14)
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
    }

    Label {
        id: labelWarningText
        objectName: "labelWarningText"
        font.family: Theme.fontBody
        text: qsTr("We don't recommend using only one route unless you have limited bandwidth. <b> Your game experience may suffer </b>")
        color: Theme.textBright
        font.weight: 400
        font.bold: false
        font.pixelSize: Math.max(Theme.fontSizeCaption * ShellWindow.resizeAspectRatio, 11)
        wrapMode: Text.WordWrap
        width: 260
        anchors.left: iconWarning.right
        anchors.leftMargin: 5 * ShellWindow.resizeAspectRatio
        anchors.right: parent.right
        anchors.rightMargin: 8 * ShellWindow.resizeAspectRatio
        anchors.verticalCenter: parent.verticalCenter
    }
}
