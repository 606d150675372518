import QtQuick
import brevano

// A small round status badge: one icon glyph in a colour over a faint disc of the same colour.
Item {
    id: root
    objectName: "bvBadgeIcon"

    property color color: Theme.textSecondary
    property string icon: IconGlyphs.glyph("\uf056")
    property alias fontFamily: _icon.font.family

    implicitWidth: 24
    implicitHeight: 24

    Rectangle {
        objectName: "badgeDisc"
        anchors.fill: parent
        anchors.margins: 2
        color: root.color
        opacity: 0.1
        radius: width / 2
    }

    Text {
        id: _icon
        objectName: "badgeGlyph"
        anchors.centerIn: parent
        text: root.icon
        color: root.color
        font.pixelSize: 13
        // The solid glyphs live in the family's heaviest face.
        font.weight: Font.Black
        font.family: IconFonts.fontAwesome
    }
}
