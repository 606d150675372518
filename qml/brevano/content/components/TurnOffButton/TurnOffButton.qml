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
            font.family: Theme.fontBody
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Turn off")
            color: Theme.textPrimary
            font.pixelSize: Theme.fontSizeCaption
            font.weight: Font.DemiBold
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: IconGlyphs.glyph("\uf011")
            color: Theme.textPrimary
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: 15
        }
    }

    background: Rectangle {
        radius: height / 2
        border.width: 2
        border.color: Theme.powerButtonRim
        gradient: Gradient {
            GradientStop { position: 0; color: button.hovered ? Theme.powerButtonBottomHover : Theme.powerButtonBottom }
            GradientStop { position: 1; color: button.hovered ? Theme.powerButtonTopHover : Theme.powerButtonTop }
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        cursorShape: Qt.PointingHandCursor
    }
}
