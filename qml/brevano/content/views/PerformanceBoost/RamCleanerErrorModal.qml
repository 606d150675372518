import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// Why the RAM cleaner cannot run here and what to try. It only informs: it opens as soon as it is
// made, keeps the window dimmed while open, and the page that made it discards it on `closed`.
Dialog {
    id: errorModal
    objectName: "ramCleanerErrorModal"

    width: 581
    height: contentColumn.implicitHeight + 24
    padding: 0
    closePolicy: Popup.CloseOnEscape

    Component.onCompleted: open()
    onOpenedChanged: ShellWindow.overlay = opened
    // A page change may end it while open: the window is not left dimmed.
    Component.onDestruction: {
        if (opened)
            ShellWindow.overlay = false
    }

    component Bullet: Text {
        property string sentence
        width: parent ? parent.width : 0
        text: "\u2022 " + sentence
        color: Theme.textSecondary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        wrapMode: Text.WordWrap
    }
    component Heading: Text {
        color: Theme.textPrimary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBodyLarge
        font.weight: Font.Bold
        font.bold: true
    }

    background: Rectangle {
        radius: 8
        color: Theme.surfacePanel
    }

    // The content fills the dialog (no padding) over its background.
    Column {
        id: contentColumn
        anchors.fill: parent
        spacing: 0

        RowLayout {
            width: parent.width
            height: 56
            spacing: 10
            Heading {
                text: qsTr("Why is this feature unavailable?")
                font.pixelSize: Theme.fontSizeSubtitle
                Layout.leftMargin: 24
                Layout.alignment: Qt.AlignVCenter
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "ramCleanerErrorClose"
                text: IconGlyphs.glyph("\uf00d")
                color: Theme.textPrimary
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeSubtitle
                Layout.rightMargin: 24
                Layout.alignment: Qt.AlignVCenter
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: errorModal.close()
                }
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.surfaceSunken
        }
        Rectangle {
            width: parent.width
            height: contentLayout.implicitHeight + 40
            color: "transparent"
            Column {
                id: contentLayout
                objectName: "ramCleanerErrorBody"
                anchors.fill: parent
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                anchors.topMargin: 20
                anchors.bottomMargin: 20
                spacing: 24
                Heading {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: qsTr("Something on your system is preventing Brevano from running it.")
                }
                Column {
                    width: parent.width
                    spacing: 8
                    Heading { width: parent.width; text: qsTr("Possible causes:") }
                    Column {
                        width: parent.width
                        spacing: 4
                        Bullet { sentence: qsTr("Missing administrator privilegies") }
                        Bullet { sentence: qsTr("Recent Windows update") }
                        Bullet { sentence: qsTr("Antivirus, firewall, or other security software blocking access") }
                    }
                }
                Column {
                    width: parent.width
                    spacing: 8
                    Heading { width: parent.width; text: qsTr("What you can try:") }
                    Column {
                        width: parent.width
                        spacing: 4
                        Bullet { sentence: qsTr("Run Brevano as administrator") }
                        Bullet { sentence: qsTr("Restart your PC") }
                        Bullet { sentence: qsTr("Check your antivirus and firewall settings") }
                    }
                }
            }
        }
    }
}
