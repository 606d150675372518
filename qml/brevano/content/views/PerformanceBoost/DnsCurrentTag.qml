import QtQuick
import QtQuick.Layouts
import brevano

// The tag of the DNS server in use.
Item {
    height: 24
    width: tagText.implicitWidth + tagIcon.implicitWidth + 32
    Rectangle {
        anchors.fill: parent
        color: Theme.textBright
        opacity: 0.1
        radius: 4
    }
    RowLayout {
        anchors.centerIn: parent
        spacing: 8
        Text {
            id: tagIcon
            text: IconGlyphs.glyph("\uf08d")
            color: Theme.textPrimary
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Theme.fontSizeCaption
        }
        Text {
            id: tagText
            text: qsTr("Current")
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeCaption
        }
    }
}
