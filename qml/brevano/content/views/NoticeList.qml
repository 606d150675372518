import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The dialogs of the application's channel (ErrorInterface), each waiting for its buttons; the
// newest is on top. Notifications, toasts and snackbars go to the main window's own channels.
ColumnLayout {
    id: noticeList
    spacing: 8

    ListModel { id: notices; objectName: "noticeModel" }

    function add(kind, title, message, severity, left, right) {
        notices.insert(0, { kind: kind, title: title, message: message, severity: severity,
                            leftText: left || "", rightText: right || "" })
    }

    // Closes the notice at `index`; a dialog answers the channel first with the button pressed
    // ("left", "right" or none). Only one dialog is on screen at a time: the channel queues the
    // next until this one goes.
    // ErrorInterface is a context property of the engine, which tooling cannot see.
    // qmllint disable unqualified
    function close(index, button) {
        if (notices.get(index).kind === "dialog") {
            if (button === "left")
                ErrorInterface.leftButtonClicked()
            else if (button === "right")
                ErrorInterface.rightButtonClicked()
            ErrorInterface.dismissed()
        }
        notices.remove(index)
    }

    Connections {
        objectName: "dialogChannel"
        target: ErrorInterface
        function onDisplayDialog(title, message, severity, left, right) { noticeList.add("dialog", title, message, severity, left, right) }
    }
    // qmllint enable unqualified

    Repeater {
        objectName: "noticeRepeater"
        model: notices
        delegate: Rectangle {
            id: card
            objectName: "notice_" + index
            Layout.fillWidth: true
            implicitHeight: content.implicitHeight + 20
            radius: 6
            color: severity === "error" ? "#4a1c24" : severity === "warning" ? "#4a3a1c" : "#1c2a4a"

            required property int index
            required property string kind
            required property string title
            required property string message
            required property string severity
            required property string leftText
            required property string rightText

            // The list's id from inside its delegate is sound here; this qmllint cannot tell.
            function close(button) { noticeList.close(card.index, button) } // qmllint disable unqualified

            ColumnLayout {
                id: content
                objectName: "noticeContent"
                anchors { fill: parent; margins: 10 }
                Label {
                    objectName: "noticeTitle"
                    Layout.fillWidth: true
                    text: card.title
                    visible: text !== ""
                    color: "#ffffff"
                    font.bold: true
                    wrapMode: Text.Wrap
                }
                Label {
                    objectName: "noticeMessage"
                    Layout.fillWidth: true
                    text: card.message
                    color: "#e8eaf6"
                    wrapMode: Text.Wrap
                }
                RowLayout {
                    objectName: "noticeButtons"
                    Button {
                        objectName: "noticeLeftButton"
                        visible: card.kind === "dialog" && card.leftText !== ""
                        text: card.leftText
                        onClicked: card.close("left")
                    }
                    Button {
                        objectName: "noticeRightButton"
                        visible: card.kind === "dialog" && card.rightText !== ""
                        text: card.rightText
                        onClicked: card.close("right")
                    }
                    Button {
                        objectName: "noticeCloseButton"
                        text: qsTr("Close")
                        onClicked: card.close("")
                    }
                }
            }
        }
    }
    Item { objectName: "noticeFill"; Layout.fillHeight: true }
}
