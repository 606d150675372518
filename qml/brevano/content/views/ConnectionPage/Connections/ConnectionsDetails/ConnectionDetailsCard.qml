pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// One summary card of the connection details: a glyph and title, then label-value rows, each on
// one line; a value longer than its row is cut and shows whole in a tooltip.
Rectangle {
    id: connectionDetailsCard
    objectName: "connectionDetailsCard"

    property var cardDetails: []
    property string icon: ""
    property string iconText: ""

    // The width that shows its title and every row whole on one line.
    readonly property real neededWidth: {
        let widest = titleMetrics.advanceWidth(iconText) + 10 + 5 + iconConnectionDetails.implicitWidth
        for (const row of cardDetails)
            widest = Math.max(widest, Math.ceil(captionMetrics.advanceWidth(row.text ?? "")) + 16
                                      + Math.ceil(valueMetrics.advanceWidth(row.auxText ?? "")))
        return Math.ceil(widest) + 2 * 24 + 1
    }

    radius: 8
    color: Theme.surfacePanel
    implicitHeight: column.implicitHeight

    FontMetrics {
        id: captionMetrics
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
    }
    FontMetrics {
        id: valueMetrics
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        font.weight: 600
    }
    FontMetrics {
        id: titleMetrics
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBodyLarge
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
                // Each row on one line: the caption whole where it can be, the value in the rest of
                // the row, cut at the right with the whole value in a tooltip when it is longer.
                delegate: RowLayout {
                    id: row
                    required property int index
                    readonly property var modelData: connectionDetailsCard.cardDetails[index] ?? ({})
                    spacing: 16
                    Layout.fillWidth: true
                    Layout.preferredHeight: 18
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
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignRight
                        verticalAlignment: Text.AlignVCenter
                        Layout.fillWidth: true
                        Layout.preferredHeight: 18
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
