import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// A passive notice strip: an icon glyph and a wrapped message on a coloured, rounded rectangle.
// Bindings only. The creator translates the message in its own context; the label passes it
// through qsTr again only so that a catalogue entry of this context could still apply.
// Reads the main window's `resizeAspectRatio` and `IconFonts.fontAwesome` by name.
Rectangle {
    id: warningComponent
    objectName: "warningComponent"

    property string backgroundColor: "#FFCC00"
    property color borderColor: "transparent"
    property int borderRadius: 4
    property int fontSize: 14
    property int iconHeight: 20 * ShellWindow.resizeAspectRatio
    property string iconSource: ""
    property int iconWidth: 20 * ShellWindow.resizeAspectRatio
    required property string messageText
    property color textColor: Theme.textSecondary

    width: 300 * ShellWindow.resizeAspectRatio
    height: 70 * ShellWindow.resizeAspectRatio
    color: backgroundColor
    radius: borderRadius
    border.color: borderColor

    RowLayout {
        objectName: "warningRow"
        anchors.fill: parent
        spacing: 10 * ShellWindow.resizeAspectRatio

        Text {
            objectName: "warningIcon"
            text: warningComponent.iconSource
            color: warningComponent.textColor
            font.family: IconFonts.fontAwesome
            // The family's normal weight is its regular face, which lacks the solid glyphs.
            font.weight: Font.Black
            font.pixelSize: Math.max(Theme.fontSizeBody * ShellWindow.resizeAspectRatio, 10)
            Layout.alignment: Qt.AlignVCenter
            Layout.leftMargin: 15 * ShellWindow.resizeAspectRatio
            Layout.preferredWidth: warningComponent.iconWidth
            Layout.preferredHeight: warningComponent.iconHeight
        }

        Label {
            objectName: "warningMessage"
            font.family: Theme.fontBody
            text: warningComponent.messageText
            color: warningComponent.textColor
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            font.pixelSize: warningComponent.fontSize
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.rightMargin: 5 * ShellWindow.resizeAspectRatio
        }
    }
}
