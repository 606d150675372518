import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The results page's failure block: the test failed, with Retry.
ColumnLayout {
    id: failure

    signal retryClicked()

    spacing: 8

    Rectangle {
        Layout.preferredWidth: 60
        Layout.preferredHeight: 60
        Layout.alignment: Qt.AlignHCenter
        radius: 30
        color: "transparent"
        border.color: Theme.surfaceHighlight

        Text {
            objectName: "failedIcon"
            anchors.centerIn: parent
            text: IconGlyphs.glyph("\ue36a")
            color: Theme.textSecondary
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: 26
        }
    }

    Text {
        objectName: "failedTitle"
        font.family: Theme.fontBody
        text: qsTr("Test failed")
        color: Theme.textPrimary
        font.pixelSize: Theme.fontSizeSubtitle
        font.weight: Font.DemiBold
        Layout.topMargin: 16
        Layout.alignment: Qt.AlignHCenter
    }

    Text {
        objectName: "failedText"
        font.family: Theme.fontBody
        text: qsTr("It could be a network issue or a temporary error.")
        color: Theme.textTertiary
        font.pixelSize: Theme.fontSizeBody
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        Layout.bottomMargin: 16
        Layout.alignment: Qt.AlignHCenter
    }

    Button {
        id: retryButton
        objectName: "retryButton"
        implicitWidth: implicitContentWidth + 28
        implicitHeight: 40
        Layout.bottomMargin: 16
        Layout.alignment: Qt.AlignHCenter
        background: Rectangle {
            radius: 6
            border.width: 1
            border.color: Theme.border
            color: retryButton.hovered ? Theme.accent : "transparent"
        }
        contentItem: Text {
            font.family: Theme.fontBody
            text: qsTr("Retry")
            color: Theme.textPrimary
            font.pixelSize: Theme.fontSizeBody
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        onClicked: failure.retryClicked()
    }
}
