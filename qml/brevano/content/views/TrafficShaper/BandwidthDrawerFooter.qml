import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The bandwidth drawer's footer: Cancel and the primary button, which starts the test, moves to
// the interface list, or ends the drawer (with a refusal of the figures shown here). The drawer
// decides what each click does; the footer shows the step it is told.
Item {
    id: footerBar
    objectName: "footerBar"

    // The drawer's step and mode, whether its last apply was refused, and whether the primary
    // button may be clicked now.
    property int currentIndex: 0
    property bool isScanerMode: false
    property bool applyFailed: false
    property bool startEnabled: false

    // The primary button's label: the footer's own rule unless set.
    property string startButtonText: currentIndex === 0 ? qsTr("Ok, start test")
        : isScanerMode ? qsTr("View results") : qsTr("Apply")
    property alias startButtonVisible: startTestBtn.visible

    signal cancelClicked()
    signal startClicked()

    width: parent ? parent.width : 0
    height: 78
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined

    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        Text {
            objectName: "applyFailedText"
            Layout.fillWidth: true
            visible: footerBar.applyFailed
            text: qsTr("These limits could not be applied. Check the figures and try again.")
            color: Theme.brand
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Item { Layout.fillWidth: true; visible: !footerBar.applyFailed }

        Button {
            id: cancelButton
            objectName: "cancelButton"
            implicitWidth: implicitContentWidth + 28
            implicitHeight: 44
            background: Rectangle {
                objectName: "cancelButtonBackground"
                radius: 8
                color: cancelButton.enabled && hhCancelBtn.hovered ? Theme.surfaceHover : "transparent"
                Behavior on opacity { NumberAnimation { duration: 100 } }
            }
            contentItem: Text {
                objectName: "cancelButtonText"
                text: qsTr("Cancel")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            HoverHandler {
                id: hhCancelBtn
                cursorShape: Qt.PointingHandCursor
            }
            onClicked: footerBar.cancelClicked()
        }

        Button {
            id: startTestBtn
            objectName: "startTestBtn"

            readonly property bool isStartBtnEnabled: footerBar.startEnabled

            enabled: isStartBtnEnabled
            implicitWidth: implicitContentWidth + 38
            Layout.preferredHeight: 44
            Behavior on opacity { NumberAnimation { duration: 100 } }
            background: Rectangle {
                objectName: "startTestBtnBackground"
                radius: 6
                height: 44
                color: !startTestBtn.enabled ? Theme.surfaceHover : hhStartTestBtn.hovered ? Theme.accent : Theme.brand
                opacity: startTestBtn.pressed ? 0.7 : 1
            }
            contentItem: Text {
                objectName: "startTestBtnText"
                text: footerBar.startButtonText
                color: Theme.textPrimary
                opacity: startTestBtn.enabled ? 1 : 0.4
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            HoverHandler {
                id: hhStartTestBtn
                cursorShape: Qt.PointingHandCursor
            }
            onClicked: footerBar.startClicked()
        }
    }
}
