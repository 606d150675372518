import QtQuick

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
    color: isSelected ? "#191D24" : chipMouseArea.containsMouse ? "#242933" : "transparent"
    border.color: isSelected ? "#22EBA3" : chipMouseArea.containsMouse ? "#242933" : "#313741"

    Text {
        id: textItem
        objectName: "textItem"
        text: chipContainer.text
        // Region names come from the service.
        textFormat: Text.PlainText
        anchors.centerIn: parent
        font.family: "Ubuntu"
        font.pixelSize: 14
        font.weight: Font.Bold
        color: chipContainer.isSelected || chipMouseArea.containsMouse ? "#FFFFFF" : "#878D97"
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
