pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import brevano

// The header row of the closed connections' table: one cell a column, in bold, wrapping between
// words within its column and cut, with its whole text in a tool tip, where it cannot.
HorizontalHeaderView {
    id: headerView

    // The headers' texts, an empty one over a column without a header.
    required property var headers
    // What each header needs beyond its column's width not to be cut, and the gap kept before
    // the next header.
    required property var headerNeeds
    required property int headerGap

    model: headerView.headers

    // The headers' common first baseline: one line of all of them stands on the tallest of their
    // faces (a Chinese header's face sets its letters lower than the Latin "Ping" beside it).
    Text {
        id: allHeaders
        visible: false
        text: headerView.headers.join(" ")
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        font.weight: 700
        font.bold: true
    }
    delegate: Text {
        id: headerCell
        required property var modelData
        required property int index
        objectName: "headerCell_" + index
        // The header view is drawn turned in a mirrored table: each header is turned back.
        transform: Scale {
            origin.x: headerCell.width / 2
            xScale: headerCell.LayoutMirroring.enabled ? -1 : 1
        }
        text: modelData
        // Between words it wraps; a word longer than the column cuts the line, but for
        // the last header, which runs on over the empty one after it.
        wrapMode: headerView.headerNeeds[index] <= width ? Text.WordWrap : Text.NoWrap
        elide: headerView.headers[index + 1] === "" ? Text.ElideNone : Text.ElideRight
        maximumLineCount: 2
        // Set, so that a header stands at its column's start in a mirrored table too,
        // over its cells; it wraps short of the next header.
        horizontalAlignment: Text.AlignLeft
        leftPadding: LayoutMirroring.enabled ? headerView.headerGap : 0
        rightPadding: LayoutMirroring.enabled ? 0 : headerView.headerGap
        // Each header's first line is let down onto the common baseline.
        topPadding: allHeaders.baselineOffset - ownFirstLine.baselineOffset
        color: Theme.textSecondary
        font: allHeaders.font

        // The header's lines as laid out, without the padding that aligns them.
        Text {
            id: ownFirstLine
            visible: false
            width: headerCell.width - headerCell.leftPadding - headerCell.rightPadding
            text: headerCell.text
            font: headerCell.font
            wrapMode: headerCell.wrapMode
            maximumLineCount: headerCell.maximumLineCount
        }

        HoverHandler {
            id: headerHover
            enabled: headerCell.truncated
        }
        BrevanoToolTip {
            title: headerCell.text
            visible: headerCell.truncated && headerHover.hovered
        }
    }
}
