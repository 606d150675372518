import QtQuick
import QtQuick.Layouts
import brevano

// The words of a promotional picture (an in-app message, a home banner): its title and a line of
// text over a shade that fades out towards the picture's far side, so that a wordless picture
// still says what it offers. The texts come from the service: plain text. Nothing shows while
// both are empty.
Item {
    id: caption

    property string title: ""
    property string text: ""
    property int titleSize: 20
    property int textSize: 14
    property int margins: 24
    // The share of the width the words may take.
    property real widthShare: 0.6

    visible: title !== "" || text !== ""

    Rectangle {
        objectName: "captionShade"
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#E60B0C0F" }
            GradientStop { position: caption.widthShare; color: "#800B0C0F" }
            GradientStop { position: 1; color: "#000B0C0F" }
        }
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: caption.margins
        width: parent.width * caption.widthShare - caption.margins
        spacing: 6

        Text {
            objectName: "captionTitle"
            Layout.fillWidth: true
            visible: text !== ""
            text: caption.title
            textFormat: Text.PlainText
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: caption.titleSize
            font.weight: Font.Bold
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            objectName: "captionText"
            Layout.fillWidth: true
            visible: text !== ""
            text: caption.text
            textFormat: Text.PlainText
            color: "#C4C6CA"
            font.family: Theme.fontBody
            font.pixelSize: caption.textSize
            wrapMode: Text.WordWrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }
}
