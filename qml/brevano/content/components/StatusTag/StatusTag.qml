import QtQuick
import QtQuick.Layouts
import brevano

// A small pill with one word telling a server's state: "optimized", "available", and anything
// else reads as unavailable. The word, its colour and the fill (the colour at alpha 0.1) follow
// `status` at once; the pill hugs the word with 12 pixels on each side.
Rectangle {
    id: statusTag
    objectName: "statusTag"

    required property string status

    readonly property var look: status === "optimized"
        ? { text: qsTr("Optimized"), color: Theme.success, fill: Qt.rgba(34 / 255, 235 / 255, 163 / 255, 0.1) }
        : status === "available"
          ? { text: qsTr("Available"), color: Theme.info, fill: Qt.rgba(64 / 255, 131 / 255, 255 / 255, 0.1) }
          : { text: qsTr("Unavailable"), color: Theme.textSecondary, fill: Qt.rgba(135 / 255, 141 / 255, 151 / 255, 0.1) }

    height: 22
    width: textItem.contentWidth + 24
    radius: 4
    color: look.fill

    RowLayout {
        anchors.centerIn: parent

        Text {
            id: textItem
            objectName: "textItem"
            text: statusTag.look.text
            color: statusTag.look.color
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeCaption
        }
    }
}
