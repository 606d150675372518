pragma Singleton
import QtQuick

// The one map of icon code points. The screens write the code points they were drawn with; those
// the shipped icon fonts lack (paid-only glyphs, custom U+E0xx ones) are mapped here, once, to a
// free glyph of the same meaning. `glyph` gives the character to draw for any code point.
QtObject {
    objectName: "iconGlyphs"

    // Keys and values as "\\uXXXX" escapes, one pair a line (the glyph test reads them).
    readonly property var substitutions: ({
        "\ue17c": "\uf0b0",
        "\ue027": "\uf0e7",
        "\ue3d6": "\uf1de",
    })

    readonly property string solidFamily: "Font Awesome 7 Free"
    readonly property string brandsFamily: "Font Awesome 7 Brands"

    function glyph(codePoint) {
        const mapped = substitutions[codePoint]
        return mapped !== undefined ? mapped : codePoint
    }
}
