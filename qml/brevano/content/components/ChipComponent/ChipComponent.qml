import QtQuick
import brevano

// A pill-shaped, selectable filter label. A click reports the chip's text through `clicked`; in the
// default single-selection use the owner keeps the selection and binds `isSelected`, with
// `multiSelect` a click first flips the chip's own `isSelected`.
Rectangle {
    id: chipContainer
    objectName: "chipComponent"

    property string text: "Default"
    property bool isSelected: false
    property bool multiSelect: false

    signal clicked(string text)

    height: 36
    width: textItem.contentWidth + 32
    radius: height / 2
    border.width: 1
    color: isSelected ? Theme.surfaceCard : chipMouseArea.containsMouse ? Theme.surfaceHover : "transparent"
    border.color: isSelected ? Theme.success : chipMouseArea.containsMouse ? Theme.surfaceHover : Theme.border

    Text {
        id: textItem
        objectName: "textItem"
        text: chipContainer.text
        // Region names come from the service.
        textFormat: Text.PlainText
        anchors.centerIn: parent
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        font.weight: Font.Bold
        color: chipContainer.isSelected || chipMouseArea.containsMouse ? Theme.textBright : Theme.textSecondary
    }

    MouseArea {
        id: chipMouseArea
        objectName: "chipMouseArea"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            if (chipContainer.multiSelect)
                chipContainer.isSelected = !chipContainer.isSelected
            chipContainer.clicked(chipContainer.text)
        }
    }
}
