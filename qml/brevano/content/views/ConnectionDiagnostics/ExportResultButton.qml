import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The analyzer page's floating "Export result" button over the scanner's results; the page
// exports on `clicked`.
Button {
    id: root
    objectName: "saveResultToFileButton"
    implicitWidth: saveContent.implicitWidth + 32
    implicitHeight: 44
    background: Rectangle {
        radius: 4
        color: saveResultToFileButtonMouseArea.containsMouse ? Theme.accent : Theme.brand
    }
    contentItem: Item {}
    // Centred on the button as on its content, whose paddings are even.
    RowLayout {
        id: saveContent
        anchors.centerIn: parent
        spacing: 8
        Text {
            text: IconGlyphs.glyph("\uf56e")
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Theme.fontSizeBodyLarge
            color: Theme.textPrimary
        }
        Text {
            text: qsTr("Export result")
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBodyLarge
            font.weight: 600
            color: Theme.textPrimary
        }
    }
    MouseArea {
        id: saveResultToFileButtonMouseArea
        objectName: "saveResultToFileButtonMouseArea"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
