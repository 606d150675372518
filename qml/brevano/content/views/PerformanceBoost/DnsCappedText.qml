import QtQuick
import brevano

// A text of the DNS list that elides within its cap and then offers its whole text on hover.
Text {
    id: capped
    property real cap: 0
    color: Theme.textSecondary
    font.family: Theme.fontBody
    font.pixelSize: Theme.fontSizeBody
    textFormat: Text.PlainText
    elide: Text.ElideRight
    clip: true
    width: Math.min(implicitWidth, cap)
    HoverHandler {
        id: cappedHover
        enabled: capped.truncated
        cursorShape: Qt.PointingHandCursor
    }
    BrevanoToolTip {
        title: capped.text
        visible: capped.truncated && cappedHover.hovered
    }
}
