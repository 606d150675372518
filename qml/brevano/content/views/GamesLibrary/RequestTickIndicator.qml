import QtQuick
import brevano

// The request sheet's mint tick box (its region block and its process rows), greyed while a
// request is being sent.
Rectangle {
    id: indicator
    required property bool ticked
    required property bool boxEnabled
    required property bool loading

    implicitWidth: 16
    implicitHeight: 16
    radius: 4
    border.width: 1
    color: loading ? (ticked ? Theme.border : "transparent") : ticked ? Theme.checkFill : "transparent"
    border.color: loading ? Theme.textMuted : ticked ? Theme.checkFill : Theme.textMuted

    Text {
        objectName: "tickMark"
        anchors.centerIn: parent
        visible: indicator.ticked
        text: IconGlyphs.glyph("\uf00c")
        font.family: IconFonts.fontAwesome
        font.weight: Font.Black
        font.pixelSize: Theme.fontSizeCaption
        color: !indicator.boxEnabled || indicator.loading ? Theme.textMuted : Theme.surfacePanel
    }
}
