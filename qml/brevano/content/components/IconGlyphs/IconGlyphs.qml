pragma Singleton
import QtQuick

// The one map of icon code points. The screens write the code points they were drawn with; those
// the shipped icon fonts lack (paid-only glyphs, custom U+E0xx ones) are mapped here, once, to a
// free glyph of the same meaning. `glyph` gives the character to draw for any code point.
QtObject {
    objectName: "iconGlyphs"

    // Keys and values as "\\uXXXX" escapes, one pair a line (the glyph test reads them).
    readonly property var substitutions: ({
        "\ue007": "\uf6cf",
        "\ue0fe": "\uf0e7",
        "\ue196": "\uf009",
        "\ue685": "\uf0ac",
        "\uf6ac": "\uf071",
        "\uf883": "\uf07d",
        "\uf8da": "\uf6ff",
        "\uf8dd": "\uf012",
        "\ue099": "\uf338",
        "\ue025": "\ue19b",
        "\uf8f6": "\uf6e2",
        "\ue027": "\uf135",
        "\ue59e": "\u002b",
        "\ue17c": "\uf0b0",
        "\ue3d6": "\uf1de",
        "\ue630": "\uf021",
        "\uf2ec": "\uf0d8",
        "\ue59b": "\uf00d",
        "\ue7ed": "\uf0e2",
        "\ue12e": "\uf057",
        "\uf4b6": "\uf086",
        "\ue18b": "\uf002",
        "\ue1e9": "\uf017",
        "\ue479": "\uf063",
        "\ue5b9": "\uf11b",
        "\uf376": "\uf0e7",
        "\uf690": "\uf1eb",
        "\uf854": "\uf065",
        "\ue36a": "\uf119"
    })

    readonly property string solidFamily: "Font Awesome 7 Free"
    readonly property string brandsFamily: "Font Awesome 7 Brands"

    function glyph(codePoint) {
        const mapped = substitutions[codePoint]
        return mapped !== undefined ? mapped : codePoint
    }
}
