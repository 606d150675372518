pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// One summary card of the connection details: a glyph and title, then label-value rows. A value
// wider than its row wraps; the card grows to hold it.
Rectangle {
    id: connectionDetailsCard
    objectName: "connectionDetailsCard"

    property var cardDetails: []
    property string icon: ""
    property string iconText: ""

    radius: 8
    color: Theme.surfacePanel
    implicitHeight: column.implicitHeight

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
                // The caption takes what it needs and the value the rest of the row: a value wider
                // than that (a server's name, an address with its port) goes on to a second line.
                delegate: RowLayout {
                    id: row
                    required property int index
                    readonly property var modelData: connectionDetailsCard.cardDetails[index] ?? ({})
                    spacing: 16
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignHCenter
                    Label {
                        objectName: "modelRowText"
                        text: row.modelData.text
                        color: Theme.textSecondary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        // Gives way to a value's longest word by going on to a second line. Its
                        // room is whole pixels, rounded up: the layout sets whole widths, and one a
                        // fraction short of the text's own width broke a short caption in two.
                        wrapMode: Text.WordWrap
                        lineHeight: 18
                        lineHeightMode: Text.FixedHeight
                        Layout.fillWidth: true
                        Layout.preferredWidth: Math.ceil(implicitWidth)
                        Layout.maximumWidth: Math.ceil(implicitWidth)
                        Layout.alignment: Qt.AlignTop
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        id: modelRowAuxText
                        objectName: "modelRowAuxText"
                        text: row.modelData.auxText
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.weight: 600
                        font.pixelSize: Theme.fontSizeBody
                        // Between words only: an address (an IPv6 one is long) stays whole.
                        wrapMode: Text.WordWrap
                        lineHeight: 18
                        lineHeightMode: Text.FixedHeight
                        horizontalAlignment: Text.AlignRight
                        Layout.fillWidth: true
                        Layout.minimumWidth: Math.ceil(longestWord.advanceWidth)
                        Layout.alignment: Qt.AlignTop
                        TextMetrics {
                            id: longestWord
                            font: modelRowAuxText.font
                            text: String(row.modelData.auxText ?? "").split(/\s+/).reduce(
                                (longest, word) => word.length > longest.length ? word : longest, "")
                        }
                    }
                }
            }
        }
        // The room a shorter card has below its rows.
        Item { Layout.fillHeight: true }
    }
}
