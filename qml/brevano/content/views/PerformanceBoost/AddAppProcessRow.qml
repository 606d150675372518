import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// A running process in the add-app drawer: its tick, icon, program name and file; a click on any
// part ticks or unticks it in the list's model.
RowLayout {
    id: processDelegate
    required property int index
    required property var model
    // The list's model, which takes the ticks.
    property var listModel: null
    readonly property string displayName: String(model.name || model.process || "")

    // Writes the inverse of the model's tick, whatever the box shows.
    function toggle() {
        const view = processDelegate.listModel
        view.setData(view.index(index, 0), !model.checkState, Qt.CheckStateRole)
    }

    objectName: "processRow"
    height: 18
    spacing: 8
    CheckBox {
        id: checkbox
        objectName: "processCheckBox"
        Layout.preferredWidth: 16
        Layout.preferredHeight: 16
        contentItem: null
        checked: !!processDelegate.model.checkState
        indicator: Rectangle {
            width: 16
            height: 16
            anchors.centerIn: parent
            radius: 4
            color: checkbox.checked ? Theme.checkFill : "transparent"
            border.width: 1
            border.color: checkbox.checked ? Theme.checkFill : Theme.textMuted
            Text {
                anchors.centerIn: parent
                text: IconGlyphs.glyph("\uf00c")
                visible: checkbox.checked
                color: Theme.scrim
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeCaption
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        onClicked: processDelegate.toggle()
    }
    Item {
        Layout.preferredWidth: 8
        Layout.preferredHeight: 1
    }
    Image {
        objectName: "processIcon"
        Layout.preferredWidth: 16
        Layout.preferredHeight: 16
        source: processDelegate.model.decoration
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: processDelegate.toggle()
        }
    }
    Text {
        objectName: "processNameText"
        text: processDelegate.displayName
        // Without the file beside it, the name takes the row's room.
        elide: Text.ElideRight
        Layout.fillWidth: !processFileText.visible
        textFormat: Text.PlainText
        color: Theme.textPrimary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        font.weight: 500
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: processDelegate.toggle()
        }
    }
    Text {
        id: processFileText
        objectName: "processFileText"
        text: "(" + processDelegate.model.process + ")"
        // A program without a name of its own is named by its file, which is not said twice.
        visible: processDelegate.displayName !== String(processDelegate.model.process || "")
        textFormat: Text.PlainText
        color: Theme.textSecondary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
        Layout.fillWidth: true
        Layout.rightMargin: 16
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: processDelegate.toggle()
        }
    }
}
