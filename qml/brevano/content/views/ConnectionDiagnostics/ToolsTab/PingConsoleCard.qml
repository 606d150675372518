import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import brevano

// The Ping and TCPing result's console: the run's raw output as selectable plain text; a click
// anywhere asks for a copy, which the action in the top right corner offers on hover.
Rectangle {
    id: rawCard
    property string text: ""
    signal copyRequested()

    // The whole output to the clipboard, leaving no selection behind.
    function copyText() {
        rawText.selectAll()
        rawText.copy()
        rawText.deselect()
    }
    objectName: "rawCard"
    property bool hovered: false
    radius: 8
    clip: true
    color: hovered ? Theme.surfaceHover : Theme.surfacePanel
    Behavior on color { ColorAnimation { duration: 120 } }

    HoverHandler {
        id: hoverHandler
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: rawCard.hovered = hovered
    }
    ScrollView {
        id: rawScrollView
        objectName: "rawScrollView"
        anchors.fill: parent
        anchors.margins: 24
        // The copy action keeps the top right corner to itself.
        anchors.rightMargin: copyLabel.width + 40
        clip: true
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
        ScrollBar.vertical.policy: ScrollBar.AsNeeded
        TextEdit {
            id: rawText
            objectName: "rawText"
            width: rawScrollView.width
            text: rawCard.text
            readOnly: true
            selectByMouse: true
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            wrapMode: TextEdit.WordWrap
            textFormat: TextEdit.PlainText
        }
    }
    MouseArea {
        objectName: "rawCardMouse"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        cursorShape: Qt.PointingHandCursor
        hoverEnabled: false
        propagateComposedEvents: true
        onClicked: rawCard.copyRequested()
    }
    Row {
        id: copyLabel
        objectName: "copyLabel"
        spacing: 10
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.top: parent.top
        anchors.topMargin: 24
        opacity: rawCard.hovered ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 120 } }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "\uf0c5"
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Theme.fontSizeBodyLarge
            color: Theme.textPrimary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Copy")
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: 500
            color: Theme.textPrimary
        }
    }
}
