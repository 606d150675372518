import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// One selectable boost-mode button: a label, a green border while selected, a lighter fill while
// hovered. It holds no mode logic; the row decides what is selected and what can be clicked.
Button {
    id: root

    required property string buttonText
    property bool isSelected: false

    signal buttonClicked()

    padding: 14
    hoverEnabled: true
    implicitWidth: pfButtonText.implicitWidth + 40
    implicitHeight: 44

    background: Rectangle {
        objectName: "pfButtonBackground"
        anchors.fill: parent
        radius: 4
        color: root.hovered && root.enabled ? Theme.surfaceHover : Theme.surfaceCard
        border.width: 1
        border.color: root.isSelected ? Theme.success : "transparent"
    }

    contentItem: Item {}
    // A child of the button rather than its content item, so that the label can be named; it
    // takes the content item's place inside the padding.
    RowLayout {
        anchors.fill: parent
        anchors.margins: root.padding
        spacing: 10

        Text {
            id: pfButtonText
            objectName: "pfButtonText"
            Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            text: root.buttonText
            // A selected button keeps its light label even while it cannot be clicked again.
            color: !root.enabled && !root.isSelected ? Theme.textMuted : Theme.textPrimary
            font.family: Theme.fontBody
            font.weight: 600
            font.pixelSize: Theme.fontSizeBodyLarge
        }
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    onClicked: root.buttonClicked()
}
