pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
// The attached Overlay comes from QtQuick.Controls; the controls themselves are the Basic style's.
import QtQuick.Controls
import QtQuick.Controls.Basic
import brevano
import "../../Scripts.js" as Scripts

// Where a user whose sign-in failed copies the service's error message and finds the support
// channels. The message is the service's own text: it is shown and copied as plain text. Links
// open through the application's allow-listed opener.
Dialog {
    id: dialog
    objectName: "modalSupportCenter"

    property string errorDetailsText: ""

    parent: Overlay.overlay
    anchors.centerIn: parent
    implicitWidth: 760
    height: 440
    closePolicy: Popup.CloseOnEscape

    function linkTo(address) {
        const shown = Scripts.escapeMarkup(address)
        return "<a href=\"" + shown + "\" style=\"color:#878D97;\">" + shown + "</a>"
    }

    Overlay.modal: Rectangle {
        radius: 20
        color: Theme.scrimModal
    }

    // The dialog's whole face; its parts are named inside it, so the background itself stays
    // deferred.
    component SupportFace: Rectangle {
        radius: 6
        color: Theme.surfacePanel

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Label {
                objectName: "supportIntroLabel"
                text: qsTr("You can copy error message below and contact our support team")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeSubtitle
                font.weight: 600
                wrapMode: Text.WordWrap
                Layout.margins: 14
                Layout.leftMargin: 24
                Layout.fillWidth: true
            }

            Rectangle {
                Layout.preferredHeight: 1
                Layout.fillWidth: true
                color: Theme.surfaceHover
            }

            Rectangle {
                radius: 10
                color: Theme.surfaceHover
                Layout.leftMargin: 18
                Layout.rightMargin: 18
                Layout.preferredHeight: 142
                Layout.fillWidth: true

                RowLayout {
                    id: errorRow
                    anchors.fill: parent
                    anchors.topMargin: 2

                    ColumnLayout {
                        spacing: 10
                        Layout.margins: 16
                        Layout.fillWidth: true
                        Layout.fillHeight: true

                        Label {
                            font.family: Theme.fontBody
                            text: qsTr("Error message:")
                            color: Theme.textPrimary
                            font.pixelSize: Theme.fontSizeBodyLarge
                            font.weight: 600
                            Layout.fillWidth: true
                        }
                        TextEdit {
                            id: hiddenCopy
                            objectName: "hiddenCopy"
                            font.family: Theme.fontBody
                            visible: false
                            textFormat: TextEdit.PlainText
                            text: dialog.errorDetailsText
                        }
                        Text {
                            id: errorText
                            objectName: "errorText"
                            font.family: Theme.fontBody
                            text: dialog.errorDetailsText
                            textFormat: Text.PlainText
                            color: Theme.textSecondary
                            font.pixelSize: Theme.fontSizeBody
                            wrapMode: Text.WordWrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                            Layout.preferredWidth: 250

                            BrevanoToolTip {
                                objectName: "errorTextToolTip"
                                title: dialog.errorDetailsText
                                visible: errorTextHover.hovered && errorText.truncated
                            }
                            HoverHandler {
                                id: errorTextHover
                                cursorShape: hovered ? Qt.PointingHandCursor : Qt.ArrowCursor
                            }
                        }
                    }

                    Button {
                        id: copyButton
                        objectName: "copyButton"
                        leftPadding: 14
                        rightPadding: 14
                        Layout.alignment: Qt.AlignRight
                        Layout.leftMargin: 24
                        Layout.rightMargin: 28
                        Layout.preferredHeight: 44
                        background: Rectangle {
                            radius: 6
                            color: copyButton.hovered ? Theme.surfaceCard : "transparent"
                        }
                        contentItem: RowLayout {
                            Text {
                                text: "\uf0c5"
                                color: Theme.textPrimary
                                font.pixelSize: Theme.fontSizeSubtitle
                                font.family: IconFonts.fontAwesome
                                font.weight: Font.Black
                            }
                            Text {
                                text: qsTr("Copy")
                                color: Theme.textPrimary
                                font.family: Theme.fontBody
                                font.pixelSize: Theme.fontSizeBodyLarge
                                font.weight: 600
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                opacity: copyButton.enabled ? 1 : 0.4
                            }
                        }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        // The whole message, never the elided form on screen.
                        onClicked: {
                            hiddenCopy.forceActiveFocus()
                            hiddenCopy.selectAll()
                            hiddenCopy.copy()
                        }
                    }
                }
            }

            ColumnLayout {
                spacing: 8
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.preferredHeight: 94
                Layout.fillWidth: true

                Label {
                    font.family: Theme.fontBody
                    text: qsTr("Our support channels")
                    color: Theme.textPrimary
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 600
                }
                ColumnLayout {
                    spacing: 0
                    Text {
                        id: linkChat
                        objectName: "linkChat"
                        font.family: Theme.fontBody
                        text: qsTr("Discord : %1").arg(dialog.linkTo(ServiceLinks.chatInvite))
                        textFormat: Text.RichText
                        wrapMode: Text.WrapAnywhere
                        color: Theme.textSecondary
                        font.pixelSize: Theme.fontSizeBodyLarge
                        Layout.fillWidth: true
                        onLinkActivated: link => AppController.openUrl(link)
                        HoverHandler {
                            acceptedButtons: Qt.NoButton
                            cursorShape: linkChat.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                        }
                    }
                    Label {
                        id: linkSite
                        objectName: "linkSite"
                        font.family: Theme.fontBody
                        text: qsTr("Site : %1").arg(dialog.linkTo(ServiceLinks.webSite))
                        textFormat: Text.RichText
                        color: Theme.textSecondary
                        font.pixelSize: Theme.fontSizeBodyLarge
                        onLinkActivated: link => AppController.openUrl(link)
                        HoverHandler {
                            acceptedButtons: Qt.NoButton
                            cursorShape: linkSite.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                        }
                    }
                    Label {
                        id: linkEmail
                        objectName: "linkEmail"
                        font.family: Theme.fontBody
                        text: qsTr("Email : %1").arg(ServiceLinks.supportEmail)
                        textFormat: Text.PlainText
                        color: Theme.textSecondary
                        font.pixelSize: Theme.fontSizeBodyLarge
                    }
                }
            }

            Rectangle {
                Layout.topMargin: 20
                Layout.preferredHeight: 1
                Layout.fillWidth: true
                color: Theme.surfaceHover
            }

            RowLayout {
                id: footer
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.preferredHeight: 76
                Layout.fillWidth: true

                Item { Layout.fillWidth: true }
                Button {
                    id: closeButton
                    objectName: "closeButton"
                    leftPadding: 14
                    rightPadding: 14
                    Layout.alignment: Qt.AlignVCenter
                    Layout.leftMargin: 24
                    Layout.preferredHeight: 44
                    Layout.preferredWidth: contentItem.implicitWidth + 28
                    background: Rectangle {
                        radius: 6
                        color: closeButton.hovered ? Theme.surfaceCard : "transparent"
                    }
                    contentItem: Text {
                        text: qsTr("Ok, close")
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBodyLarge
                        font.weight: 600
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        opacity: closeButton.enabled ? 1 : 0.4
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    onClicked: dialog.close()
                }
            }
        }
    }

    background: SupportFace {}
}
