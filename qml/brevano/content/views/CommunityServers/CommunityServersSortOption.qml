import QtQuick
import brevano

// One option of the community servers' sort menu: its name, a check mark while it is the chosen
// order, a hover shade; a click reports `chosen`, the filter bar applies the order.
Rectangle {
    id: option

    required property var modelData
    property bool selected: false

    signal chosen()

    objectName: "sortOption_" + modelData.id
    height: 48
    radius: 4
    color: optionMouseArea.containsMouse ? Theme.surfaceHover : Theme.surfaceCard

    Text {
        objectName: "modelDataName"
        font.family: Theme.fontBody
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        text: option.modelData.name
        color: Theme.textPrimary
        font.pixelSize: Theme.fontSizeBody
        font.weight: 600
    }
    Text {
        objectName: "checkmarkIcon"
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        visible: option.selected
        text: IconGlyphs.glyph("\uf00c")
        color: Theme.textPrimary
        font.family: IconFonts.fontAwesome
        font.weight: Font.Black
        font.pixelSize: Theme.fontSizeBodyLarge
    }
    MouseArea {
        id: optionMouseArea
        objectName: "sortButtonMouseArea"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: option.chosen()
    }
}
