import QtQuick
import brevano

// The large round switch-on button: a dark disc with the power glyph, which turns into the busy
// spinner while the user of the button reports work in progress (`loading`). It has no on/off
// state of its own and only reports clicks, none while loading or disabled.
Rectangle {
    id: root
    objectName: "bvPowerRoundButton"

    property bool loading: false

    signal clicked

    implicitWidth: 104
    implicitHeight: 104
    width: implicitWidth
    height: implicitHeight
    radius: width / 2
    border.color: enabled ? Theme.powerButtonRim : Theme.surfaceCard

    gradient: Gradient {
        orientation: Gradient.Vertical
        GradientStop {
            position: 0
            color: root.enabled ? (mouseArea.containsMouse ? Theme.powerButtonTopHover : Theme.powerButtonTop) : Theme.surfaceCard
        }
        GradientStop {
            position: 1
            color: root.enabled ? (mouseArea.containsMouse ? Theme.powerButtonBottomHover : Theme.powerButtonBottom) : Theme.surfaceCard
        }
    }

    Text {
        objectName: "powerGlyph"
        text: IconGlyphs.glyph("\uf011")
        font.family: IconFonts.fontAwesome
        // The family's normal weight is its regular face, which lacks the solid glyphs.
        font.weight: Font.Black
        font.pixelSize: 28
        anchors.centerIn: parent
        color: enabled ? Theme.textPrimary : Theme.border
        visible: !spinner.visible
    }

    BVSpinner {
        id: spinner
        objectName: "spinner"
        width: 50
        height: 50
        anchors.centerIn: parent
        visible: root.loading
        running: visible
    }

    MouseArea {
        id: mouseArea
        objectName: "mouseArea"
        anchors.fill: parent
        hoverEnabled: true
        enabled: root.enabled && !root.loading
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.clicked()
    }
}
