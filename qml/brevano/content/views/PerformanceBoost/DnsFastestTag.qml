import QtQuick
import QtQuick.Layouts
import brevano

// The tag of the fastest DNS server; its text shows whole on hover while cut.
Item {
    height: 24
    width: fastestText.implicitWidth + fastestIcon.implicitWidth + 32
    Rectangle {
        anchors.fill: parent
        color: Theme.success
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
            color: Theme.success
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Theme.fontSizeCaption
        }
        Text {
            id: fastestText
            text: qsTr("Fastest")
            color: Theme.success
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeCaption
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
