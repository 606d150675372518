import QtQuick
import QtQuick.Layouts

// A titled card of the settings page: its rows go in a column 24 pixels inside the card, and the
// card is as high as they are.
Rectangle {
    id: card

    property string title: ""
    property bool wrapTitle: false
    default property alias rows: column.data

    radius: 8
    color: "#111317"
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
            color: "#EBECED"
            font.family: "Ubuntu"
            font.pixelSize: 18
            font.weight: 600
            horizontalAlignment: Text.AlignLeft
            wrapMode: card.wrapTitle ? Text.WordWrap : Text.NoWrap
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
