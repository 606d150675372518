import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import brevano

// Shown while the user signs in with an outside provider in the web browser. It names the
// provider, asks the user to go on in the browser and offers "Cancel", which abandons the browser
// sign-in before it closes the dialog. Neither Escape nor a press outside closes it: the host
// closes it when the sign-in starts or fails. It dims nothing itself; the host's veil does.
Dialog {
    id: loadingDialog
    objectName: "loadingSSOModal"

    property string serviceName: ""

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 511
    height: 248
    focus: true
    closePolicy: Popup.NoAutoClose

    background: Rectangle {
        radius: 6
        color: Theme.surfacePanel
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width
        spacing: 8

        BVSpinner {
            id: spinner
            objectName: "ssoSpinner"
            running: visible
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            Layout.topMargin: 10
            Layout.bottomMargin: 20
        }
        Label {
            objectName: "ssoTitle"
            font.family: Theme.fontBody
            // Translated first, so each language places the provider where its grammar needs it.
            text: qsTr("Connecting your %1 account...").arg(loadingDialog.serviceName)
            color: Theme.textPrimary
            font.pixelSize: Theme.fontSizeSubtitle
            font.weight: 600
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Label {
            objectName: "ssoHint"
            font.family: Theme.fontBody
            text: qsTr("Please continue on your browser to login.")
            color: Theme.textSecondary
            font.pixelSize: Theme.fontSizeBodyLarge
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        RowLayout {
            Layout.topMargin: 16
            Layout.alignment: Qt.AlignHCenter

            Label {
                objectName: "ssoQuestion"
                font.family: Theme.fontBody
                text: qsTr("Didn’t open?")
                color: Theme.textSecondary
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                id: labelCancel
                objectName: "labelCancel"
                text: qsTr("Cancel")
                color: mouseAreaCancel.containsMouse ? Theme.accent : Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeCaption
                font.weight: 600
                font.underline: true

                MouseArea {
                    id: mouseAreaCancel
                    objectName: "mouseAreaCancel"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        LoginController.stopOAuth2Flow()
                        loadingDialog.close()
                    }
                }
            }
        }
    }
}
