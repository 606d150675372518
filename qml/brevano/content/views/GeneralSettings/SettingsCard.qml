import QtQuick
import QtQuick.Layouts
import brevano

// A titled card of the settings page: its rows go in a column 24 pixels inside the card, and the
// card is as high as they are.
Rectangle {
    id: card

    property string title: ""
    property bool wrapTitle: false
    default property alias rows: column.data

    radius: 8
    color: Theme.surfacePanel
    Layout.fillWidth: true
    Layout.preferredHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        Text {
            objectName: "cardTitle"
            text: card.title
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeSubtitle
            font.weight: 600
            horizontalAlignment: Text.AlignLeft
            wrapMode: card.wrapTitle ? Text.WordWrap : Text.NoWrap
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
