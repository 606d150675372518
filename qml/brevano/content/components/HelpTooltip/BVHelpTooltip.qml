import QtQuick
import brevano

// The help icon beside a heading or a setting: a question mark that lights up under the pointer
// and shows the help text in the product's tooltip while hovered. Clicking does nothing.
Text {
    id: root

    property string tooltip: ""
    // At rest, and under the pointer; a mark on a coloured banner needs a lighter rest.
    property color restColor: Theme.border
    property color hoverColor: Theme.textPrimary
    property alias description: tooltipItem.description
    property alias extraInfo: tooltipItem.extraInfo
    property alias customSpacingLines: tooltipItem.customSpacingLines

    text: IconGlyphs.glyph("\uf059")
    font.family: IconFonts.fontAwesome
    font.pixelSize: Theme.fontSizeSubtitle
    color: hoverHandler.hovered ? hoverColor : restColor

    BrevanoToolTip {
        id: tooltipItem
        objectName: "helpTooltip"
        // The catalogue's help texts break lines with "<br>"; the card shows its title as plain
        // text, so the break becomes a newline here, once for every help icon.
        title: root.tooltip.split("<br>").join("\n")
        visible: hoverHandler.hovered
    }
    HoverHandler {
        id: hoverHandler
        objectName: "helpHoverHandler"
        cursorShape: Qt.PointingHandCursor
    }
}
