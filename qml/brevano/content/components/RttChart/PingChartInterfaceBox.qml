pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import ConnectionDetailsModel
import brevano

// The ping details chart's chooser of the network interface whose routes are charted ("All"
// first). With one interface it is shown disabled with that interface's name.
ComboBox {
    id: box

    // The connection's details, whose routes say which interface is charted.
    required property ConnectionDetailsModel detailsModel
    property var entries: []
    readonly property real d: ShellWindow.resizeAspectRatioDiagram

    model: entries
    enabled: count > 2 && box.detailsModel.usesMultiInternet
    Layout.preferredHeight: 44
    Layout.preferredWidth: Math.max(154, Math.min(textMeasurer.width + indicator.width + 50, 284))
    Behavior on Layout.preferredWidth { NumberAnimation { duration: 100 } }

    // The routes model's choice, followed whenever it moves (a choice here moves it too).
    readonly property int chosenIndex: box.detailsModel.routes ? box.detailsModel.routes.networkInterfaceListIndex : 0
    onChosenIndexChanged: currentIndex = chosenIndex
    Component.onCompleted: currentIndex = chosenIndex
    onActivated: index => {
        if (box.detailsModel.routes)
            box.detailsModel.routes.networkInterfaceListIndex = index
    }

    background: Rectangle {
        width: box.width
        height: box.height
        radius: 4
        color: box.enabled ? Theme.surfaceCard : Theme.surfaceHover
    }

    contentItem: Item {
        Text {
            objectName: "currentSelectionText"
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.right: parent.right
            anchors.rightMargin: 52
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.textPrimary
            opacity: box.enabled ? 1 : 0.4
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            elide: Text.ElideRight
            text: box.enabled ? box.currentText : (box.entries && box.entries.length > 1 ? box.entries[1] : "")
        }
    }

    indicator: Text {
        text: IconGlyphs.glyph("\uf078")
        font.family: IconFonts.fontAwesome
        font.weight: Font.Black
        font.pixelSize: Theme.fontSizeBody
        color: box.enabled ? Theme.textPrimary : Qt.rgba(235 / 255, 236 / 255, 237 / 255, 0.4)
        anchors.right: box.right
        anchors.rightMargin: 15 * box.d
        anchors.verticalCenter: box.verticalCenter
    }

    delegate: ItemDelegate {
        id: entry
        required property int index
        required property var modelData
        width: box.width
        height: 48 * box.d
        background: Rectangle {
            width: entry.width
            height: entry.height
            radius: 4
            color: entry.index === box.currentIndex ? Theme.surfaceHover : Theme.surfaceCard
            RowLayout {
                anchors.fill: parent
                Text {
                    text: entry.modelData
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    Layout.leftMargin: 16
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                }
                Text {
                    text: IconGlyphs.glyph("\uf00c")
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeCaption
                    color: Theme.textPrimary
                    Layout.rightMargin: 14
                    visible: entry.index === box.currentIndex
                }
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    popup: Popup {
        padding: 0
        y: box.height + 8
        width: box.width
        height: 48 * box.delegateModel.count * box.d
        background: Rectangle { radius: 4; color: Theme.surfaceCard }
        contentItem: ListView {
            clip: true
            interactive: false
            model: box.delegateModel
            currentIndex: box.highlightedIndex
        }
    }

    Text {
        id: textMeasurer
        visible: false
        text: box.currentText
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
