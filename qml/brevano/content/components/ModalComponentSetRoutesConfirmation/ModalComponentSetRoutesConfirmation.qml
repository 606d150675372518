import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts

// Asks before leaving a page whose route settings were changed and not applied: stay (left) or
// leave without them (right). It opens itself; its loader goes inactive when it closes.
// qmllint disable unqualified
Dialog {
    id: dialog

    signal leftButtonClicked()
    signal rightButtonSetRoutesClicked()

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnEscape
    padding: 24
    width: 500 * resizeAspectRatio
    background: Rectangle {
        color: "#111317"
        radius: 6
    }

    contentItem: ColumnLayout {
        spacing: 16

        Label {
            text: qsTr("Unsaved route settings")
            color: "#EBECED"
            font.family: "Ubuntu"
            font.pixelSize: 18
            font.weight: 600
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
        }
        Label {
            text: qsTr("Your route settings are not applied yet. Leave the page without them?")
            color: "#878D97"
            font.family: "Ubuntu"
            font.pixelSize: 14
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 12
            Button {
                objectName: "setRoutesStayButton"
                text: qsTr("Stay")
                onClicked: dialog.leftButtonClicked()
            }
            Button {
                objectName: "setRoutesLeaveButton"
                text: qsTr("Leave without applying")
                onClicked: dialog.rightButtonSetRoutesClicked()
            }
        }
    }

    Component.onCompleted: open()
}
