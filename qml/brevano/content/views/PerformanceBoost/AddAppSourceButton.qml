import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// One of the add-app drawer's two sources ("Running process", "Browse file"), outlined while chosen.
Button {
    id: sourceButton
    property bool selected: false
    property string label
    Layout.fillHeight: true
    Layout.preferredWidth: implicitContentWidth + 32
    background: Rectangle {
        color: Theme.surfaceCard
        radius: 4
        border.color: "#22EB9C"
        border.width: sourceButton.selected ? 1 : 0
    }
    contentItem: Text {
        text: sourceButton.label
        color: Theme.textPrimary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBodyLarge
        font.weight: 500
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
