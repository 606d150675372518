pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// One summary card of the connection details: a glyph and title, then label-value rows. A value
// longer than its row takes a second line; one longer still is cut and shows whole in a tooltip.
Rectangle {
    id: connectionDetailsCard
    objectName: "connectionDetailsCard"

    property var cardDetails: []
    property string icon: ""
    property string iconText: ""

    radius: 8
    color: Theme.surfacePanel
    implicitHeight: column.implicitHeight

    // The values' font: whether a value takes one line or two is worked out from its width in it,
    // not from the wrapped label's height, which the row's layout would lay out again and again.
    FontMetrics {
        id: valueMetrics
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        font.weight: 600
    }

    ColumnLayout {
        id: column
        width: parent.width
        height: parent.height
        spacing: 0

        // The title row keeps its height: the cards of a row share the tallest one's height, and a
        // title row that took the rest centred the shorter cards' titles lower than the tallest's.
        RowLayout {
            spacing: 10
            Layout.margins: 24
            Layout.fillWidth: true
            Text {
                id: iconConnectionDetails
                objectName: "iconConnectionDetails"
                text: connectionDetailsCard.icon
                color: Theme.textMuted
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Math.max(Theme.fontSizeTitle * ShellWindow.resizeAspectRatio, 16)
                Layout.leftMargin: 5
                Layout.alignment: Qt.AlignLeft
            }
            Text {
                id: textConnectionDetails
                text: connectionDetailsCard.iconText
                color: Theme.textSoft
                font.family: Theme.fontBody
                font.weight: 600
                font.pixelSize: Theme.fontSizeBodyLarge
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignLeft
            }
        }

        ColumnLayout {
            spacing: 12
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 24
            Layout.topMargin: 0
            Layout.preferredWidth: column.width

            // One row per entry, kept while the figures change: the rows are made again only when
            // their number does. Rows made again at each update (the page rebuilds the list once a
            // second) left the layouts holding rows already deleted while they arranged the cards.
            Repeater {
                id: repeaterModel
                objectName: "repeaterModel"
                model: connectionDetailsCard.cardDetails.length
                // Each row a caption and its value side by side: the caption whole where it can be,
                // the value in the rest of the row, on a second line when it is longer (broken at
                // its words, or anywhere in a word longer than the line), cut at the right with the
                // whole value in a tooltip past that.
                delegate: RowLayout {
                    id: row
                    required property int index
                    readonly property var modelData: connectionDetailsCard.cardDetails[index] ?? ({})
                    // The value's room: the row beside its caption, which keeps at least half. Read
                    // from the card's width, which the card's own layout does not set: from the
                    // row's, the row's height changed while its layout placed it, and again.
                    readonly property real rowWidth: connectionDetailsCard.width - 2 * 24
                    readonly property real valueRoom: rowWidth - Math.min(Math.ceil(modelRowText.implicitWidth), rowWidth / 2) - spacing
                    readonly property bool twoLines: Math.ceil(valueMetrics.advanceWidth(modelData.auxText ?? "")) > valueRoom
                    spacing: 16
                    Layout.fillWidth: true
                    Layout.preferredHeight: twoLines ? 36 : 18
                    Layout.alignment: Qt.AlignHCenter
                    Label {
                        id: modelRowText
                        objectName: "modelRowText"
                        text: row.modelData.text
                        color: Theme.textSecondary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        elide: Text.ElideRight
                        // Whole pixels, rounded up: the layout sets whole widths, and one a fraction
                        // short of the text's own width cut a short caption. A caption gives way to
                        // its value only past half the row.
                        Layout.fillWidth: true
                        Layout.preferredWidth: Math.ceil(implicitWidth)
                        Layout.maximumWidth: Math.ceil(implicitWidth)
                        Layout.minimumWidth: Math.min(Math.ceil(implicitWidth), row.width / 2)
                        Layout.preferredHeight: 18
                        Layout.alignment: Qt.AlignTop
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignVCenter
                        HoverHandler {
                            id: captionHover
                            cursorShape: modelRowText.truncated ? Qt.PointingHandCursor : Qt.ArrowCursor
                        }
                        BrevanoToolTip {
                            objectName: "captionToolTip"
                            title: modelRowText.text
                            visible: modelRowText.truncated && captionHover.hovered
                        }
                    }
                    Label {
                        id: modelRowAuxText
                        objectName: "modelRowAuxText"
                        text: row.modelData.auxText
                        textFormat: Text.PlainText
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.weight: 600
                        font.pixelSize: Theme.fontSizeBody
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignRight
                        verticalAlignment: Text.AlignVCenter
                        lineHeightMode: Text.FixedHeight
                        lineHeight: 18
                        Layout.fillWidth: true
                        Layout.preferredHeight: row.twoLines ? 36 : 18
                        Layout.alignment: Qt.AlignTop
                        // A hover handler rather than a hover-tracking mouse area: the tooltip's own
                        // handler over the label would take the hover from an area.
                        HoverHandler {
                            id: valueHover
                            cursorShape: modelRowAuxText.truncated ? Qt.PointingHandCursor : Qt.ArrowCursor
                        }
                        BrevanoToolTip {
                            objectName: "auxTextToolTip"
                            title: modelRowAuxText.text
                            visible: modelRowAuxText.truncated && valueHover.hovered
                        }
                    }
                }
            }
        }
        // The room a shorter card has below its rows.
        Item { Layout.fillHeight: true }
    }
}
