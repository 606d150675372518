import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// Why multi-internet cannot run here: the likely causes, what to try, and a way to the help
// centre. It opens as soon as it is made and keeps the window dimmed while open; the page that
// made it discards it on `closed`.
Dialog {
    id: errorModal
    objectName: "multiInternetErrorModal"

    width: 581
    height: contentColumn.implicitHeight + 24
    padding: 0
    closePolicy: Popup.CloseOnEscape

    Component.onCompleted: open()
    onOpenedChanged: ShellWindow.overlay = opened

    component Bullet: Text {
        property string sentence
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
                objectName: "errorModalClose"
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
                anchors.fill: parent
                anchors.margins: 24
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
                        Bullet { width: parent.width; sentence: qsTr("Missing administrator privilege during installation") }
                        Bullet { width: parent.width; sentence: qsTr("Bad driver installation, needs reinstall") }
                        Bullet { width: parent.width; sentence: qsTr("Recent Windows update") }
                        Bullet { width: parent.width; sentence: qsTr("Driver not supported") }
                    }
                }
                Column {
                    width: parent.width
                    spacing: 8
                    Heading { width: parent.width; text: qsTr("What you can try:") }
                    Column {
                        width: parent.width
                        spacing: 4
                        Bullet { width: parent.width; sentence: qsTr("Run Brevano as administrator and try again") }
                        Bullet { width: parent.width; sentence: qsTr("Restart your PC and try again") }
                        Bullet { width: parent.width; sentence: qsTr("Uninstall and do a clean Brevano installation") }
                        // Wraps in the column: the link moves to the next line, and each
                        // text wraps itself, when a translation is longer than the line.
                        Flow {
                            objectName: "supportRow"
                            width: parent.width
                            spacing: 4
                            Bullet {
                                objectName: "supportSentence"
                                width: Math.min(implicitWidth, parent.width)
                                sentence: qsTr("If the error persists, please")
                            }
                            Text {
                                id: supportLink
                                objectName: "supportLink"
                                width: Math.min(implicitWidth, parent.width)
                                text: qsTr("contact our support")
                                font.family: Theme.fontBody
                                font.pixelSize: Theme.fontSizeBody
                                font.underline: true
                                wrapMode: Text.WordWrap
                                color: linkArea.containsMouse ? Theme.accent : Theme.textBright
                                MouseArea {
                                    id: linkArea
                                    objectName: "supportLinkArea"
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: {
                                        ShellWindow.pagesLoader.navigate("../content/views/Help/Help.qml", "Help")
                                        ShellWindow.overlay = false
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
