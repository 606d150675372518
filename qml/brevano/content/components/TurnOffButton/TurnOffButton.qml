import QtQuick
import QtQuick.Controls.Basic
import brevano

// The pill that switches a feature off: "Turn off" and the power glyph. The screen that places
// it handles `clicked`.
Button {
    id: button
    objectName: "turnOffButton"

    padding: 12
    hoverEnabled: true

    contentItem: Row {
        spacing: 8
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Turn off")
            color: "#EBECED"
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: IconGlyphs.glyph("\uf011")
            color: "#EBECED"
            // The main window's icon font, reached through the context.
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: 15
        }
    }

    background: Rectangle {
        radius: height / 2
        border.width: 2
        border.color: "#3B3B3B"
        gradient: Gradient {
            GradientStop { position: 0; color: button.hovered ? "#292929" : "#242424" }
            GradientStop { position: 1; color: button.hovered ? "#393939" : "#2d2d2d" }
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        cursorShape: Qt.PointingHandCursor
    }
}
