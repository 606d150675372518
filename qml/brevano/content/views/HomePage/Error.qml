import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// What a home section shows in place of its content when that content could not be loaded: a red
// icon, one line of text and a "Try again" button. The host only sets `visible` and the area.
Item {
    id: errorCard
    objectName: "errorCard"

    // A host that can load its content again sets this and handles `tryAgain`; otherwise the
    // button is not shown, since it would do nothing.
    property bool retryable: false
    signal tryAgain()

    // The window's icon font and scale come through the context.
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Text {
            objectName: "errorIcon"
            Layout.alignment: Qt.AlignHCenter
            text: IconGlyphs.glyph("\ue12e")
            color: Theme.accent
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Math.max(28 * ShellWindow.resizeAspectRatio, 24)
        }

        Rectangle {
            objectName: "errorTextRow"
            color: "transparent"
            Layout.fillWidth: true
            Layout.preferredHeight: 20
            Layout.alignment: Qt.AlignHCenter

            Text {
                id: errorText
                objectName: "errorText"
                anchors.centerIn: parent
                text: qsTr("An error occured while loading")
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeTitle
                font.weight: 500
                font.styleName: "Bold"
            }
        }

        Button {
            id: tryAgainButton
            objectName: "errorTryAgainButton"
            visible: errorCard.retryable
            onClicked: errorCard.tryAgain()
            Layout.preferredWidth: 88
            Layout.preferredHeight: 36
            Layout.bottomMargin: 20
            Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            background: Rectangle {
                radius: 4
                color: Theme.surfaceCard
                border.width: 1
                border.color: "transparent"
            }
            contentItem: Text {
                objectName: "errorTryAgainText"
                text: qsTr("Try again")
                color: Theme.textTertiary
                font.family: Theme.fontBody
                font.pointSize: 10
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
