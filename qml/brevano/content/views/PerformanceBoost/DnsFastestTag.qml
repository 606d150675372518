import QtQuick
import QtQuick.Layouts
import brevano

// The tag of the fastest DNS server; its text shows whole on hover while cut.
// The main window's name "main" comes from the context.
// qmllint disable unqualified
Item {
    height: 24
    width: fastestText.implicitWidth + fastestIcon.implicitWidth + 32
    Rectangle {
        anchors.fill: parent
        color: "#22EBA3"
        opacity: 0.1
        radius: 4
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 8
        Text {
            id: fastestIcon
            text: IconGlyphs.glyph("\uf0e7")
            color: "#22EBA3"
            font.family: main.fontAwesome
            font.weight: Font.Black
            font.pixelSize: 12
        }
        Text {
            id: fastestText
            text: qsTr("Fastest")
            color: "#22EBA3"
            font.family: "Ubuntu"
            font.pixelSize: 12
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
    }
    HoverHandler {
        id: fastestHover
        enabled: fastestText.truncated
        cursorShape: Qt.PointingHandCursor
    }
    BrevanoToolTip {
        title: fastestText.text
        visible: fastestHover.hovered && fastestText.truncated
    }
}
