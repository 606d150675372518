import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// A chosen executable in the add-app drawer: its icon, name and path (whole on hover while cut)
// and the bin that takes it off the list.
Rectangle {
    id: fileRow
    required property int index
    required property string filePath
    // The file's own name, shown above its path.
    property string fileName: ""
    signal removeRequested(int index)
    objectName: "selectedFileRow"
    height: 80
    radius: 6
    color: "transparent"
    border.width: 1
    border.color: Theme.surfaceSunken
    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16
        Image {
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            fillMode: Image.PreserveAspectFit
            source: fileRow.filePath !== ""
                ? "image://icon/" + encodeURIComponent(fileRow.filePath) : ""
        }
        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            Label {
                objectName: "selectedFileName"
                text: fileRow.fileName
                textFormat: Text.PlainText
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: 500
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Label {
                id: filePathText
                objectName: "selectedFilePath"
                text: fileRow.filePath
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                elide: Text.ElideRight
                Layout.fillWidth: true
                HoverHandler {
                    id: filePathHoverHandler
                    cursorShape: Qt.PointingHandCursor
                }
                BrevanoToolTip {
                    title: fileRow.filePath
                    visible: filePathHoverHandler.hovered && filePathText.truncated
                }
            }
        }
        Rectangle {
            width: 24
            height: 24
            color: "transparent"
            Text {
                anchors.centerIn: parent
                text: IconGlyphs.glyph("\uf1f8")
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeBodyLarge
                color: removeButtonMouseArea.containsMouse ? Theme.textPrimary : Theme.textSecondary
            }
            MouseArea {
                id: removeButtonMouseArea
                objectName: "removeFileButton"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: fileRow.removeRequested(fileRow.index)
            }
        }
    }
}
