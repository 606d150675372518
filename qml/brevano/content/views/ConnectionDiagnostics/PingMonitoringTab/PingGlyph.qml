import QtQuick
import brevano

// A glyph of the icon font in its solid face: the family's default weight is its outline face,
// which lacks most glyphs.
Text {
    font.family: IconFonts.fontAwesome
    font.weight: Font.Black
    color: Theme.textPrimary
}
