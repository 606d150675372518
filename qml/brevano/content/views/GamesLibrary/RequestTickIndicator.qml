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
    color: loading ? (ticked ? "#313741" : "transparent") : ticked ? "#4EEFB5" : "transparent"
    border.color: loading ? "#555C68" : ticked ? "#4EEFB5" : "#555c68"

    Text {
        objectName: "tickMark"
        anchors.centerIn: parent
        visible: indicator.ticked
        text: IconGlyphs.glyph("\uf00c")
        font.family: IconFonts.fontAwesome
        font.weight: Font.Black
        font.pixelSize: 12
        color: !indicator.boxEnabled || indicator.loading ? "#555C68" : "#111317"
    }
}
