import QtQuick
import QtQuick.Controls.Basic
import brevano

// The small square check box: mint green while checked, outlined grey while not, with an optional
// glyph inside (`sectionType`). It decides clicks itself: by default a click flips `checked` and
// then reports the new value through `clickedImpl`; with `autoToggle` false a click only reports
// the requested value and leaves `checked` to the owner. Space on the focused box takes the same
// path as the mouse.
CheckBox {
    id: checkbox
    objectName: "checkBoxComponent"

    property bool autoToggle: true
    property real rectWidth: 16
    property real rectHeight: 16
    property bool sectionType: false
    property string textColor: ""
    // The glyph's size; the main window's scale by default.
    property real glyphPixelSize: 15 * ShellWindow.resizeAspectRatio

    // The requested new state of a click.
    signal clickedImpl(bool value)
    // Every change of the check state: action "checkState", the new `checked`, and an empty key.
    signal change(string action, bool value, string key)

    implicitWidth: rectWidth
    implicitHeight: rectHeight

    onCheckStateChanged: change("checkState", checked, "")

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Space && event.key !== Qt.Key_Select)
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            impl.handleClick()
    }
    Keys.onReleased: event => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Select)
            event.accepted = true
    }

    QtObject {
        id: impl
        function handleClick() {
            const value = !checkbox.checked
            if (checkbox.autoToggle)
                checkbox.checked = value
            checkbox.clickedImpl(value)
        }
    }

    indicator: Rectangle {
        objectName: "bgCheck"
        implicitWidth: checkbox.rectWidth
        implicitHeight: checkbox.rectHeight
        radius: 3
        border.width: 1
        color: checkbox.checked ? Theme.checkFill : "transparent"
        border.color: checkbox.checked ? Theme.scrim : Theme.textMuted

        Text {
            objectName: "indicatorText"
            anchors.centerIn: parent
            color: Theme.scrim
            font.family: IconFonts.fontAwesome
            font.pixelSize: checkbox.glyphPixelSize
            text: checkbox.checked ? IconGlyphs.glyph("\uf068") : IconGlyphs.glyph("\uf00c")
            visible: checkbox.sectionType
        }
    }

    contentItem: Label {
        objectName: "checkBoxLabel"
        text: checkbox.text
        font: checkbox.font
        color: checkbox.textColor
        rightPadding: 12
    }

    MouseArea {
        objectName: "checkBoxMouseArea"
        x: 0
        y: 0
        width: checkbox.width
        height: checkbox.height
        cursorShape: Qt.PointingHandCursor
        onClicked: impl.handleClick()
    }
}
