import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Brevano.LayeringSystem
import brevano

// The profile page: the signed-in user's e-mail, internet provider and country, the affiliate
// link (copied with one click, or an invitation to join the programme), the account's client
// area and the logout behind a confirmation. Every value comes from `ProfileController`; the
// page keeps no state of its own.
Brevano_Page {
    id: profileScreen
    objectName: "profileScreen"

    property string affiliateId: ProfileController.affiliateId
    // Any id but "0" is an affiliate's, even an empty one.
    // Only a positive whole number is an affiliate id: "0", an empty or a malformed one is none.
    property bool isAffiliateLinkActive: /^[1-9][0-9]*$/.test(String(ProfileController.affiliateId))
    // An address longer than this is likely cut by the column: its whole text goes in a tooltip.
    readonly property int emailTooltipLength: 30

    title: qsTr("Profile")
    headerImage: "Profile.png"
    scrollEnabled: false

    headerButtons: RowLayout {
        objectName: "profileHeaderButtons"
        spacing: 16
        anchors.right: parent ? parent.right : undefined

        Button {
            id: moreDetailsButton
            objectName: "moreDetailsButton"
            Layout.preferredWidth: moreDetailsButtonText.contentWidth + moreDetailsButtonIcon.contentWidth + 40
                                   + moreDetailsButton.spacing
            Layout.preferredHeight: 44
            background: Rectangle {
                objectName: "moreDetailsBackground"
                radius: 4
                color: moreDetailsButton.hovered ? Theme.surfaceCard : "transparent"
                opacity: moreDetailsButton.pressed ? 0.6 : 1
            }
            // Over the background rather than in it, so that its parts can be named.
            RowLayout {
                opacity: moreDetailsButton.pressed ? 0.6 : 1
                anchors.fill: parent
                spacing: 8

                Text {
                    id: moreDetailsButtonText
                    objectName: "moreDetailsButtonText"
                    text: qsTr("More details")
                    // A link, not a hint: light at rest, underlined under the pointer.
                    color: buttonMoreDetailsMouseArea.containsMouse ? Theme.textPrimary : Theme.textTertiary
                    font.underline: buttonMoreDetailsMouseArea.containsMouse
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 600
                    Layout.leftMargin: 14
                    Layout.rightMargin: 8
                    Layout.alignment: Qt.AlignCenter
                }
                Text {
                    id: moreDetailsButtonIcon
                    objectName: "moreDetailsButtonIcon"
                    text: "\uf08e"
                    color: buttonMoreDetailsMouseArea.containsMouse ? Theme.textPrimary : Theme.textTertiary
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeSubtitle
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    Layout.rightMargin: 14
                    Layout.alignment: Qt.AlignCenter
                }
            }
            MouseArea {
                id: buttonMoreDetailsMouseArea
                objectName: "buttonMoreDetailsMouseArea"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: Scripts.openAuthenticatedUrl("/auth/sso?path=clientarea", ServiceLinks.webSite + "/clientarea")
            }
        }

        Button {
            id: logoutButton
            objectName: "logoutButton"
            Layout.preferredWidth: logoutButtonText.contentWidth + logoutButtonIcon.contentWidth + 40 + logoutButton.spacing
            Layout.fillHeight: true
            Layout.rightMargin: 5
            background: Rectangle {
                objectName: "logoutBackground"
                radius: 4
                border.color: Theme.border
                color: logoutButton.hovered ? Theme.surfaceCard : "transparent"
                opacity: logoutButton.pressed ? 0.6 : 1
            }
            // Over the background rather than in it, so that its parts can be named.
            RowLayout {
                opacity: logoutButton.pressed ? 0.6 : 1
                anchors.fill: parent
                spacing: 8

                Text {
                    id: logoutButtonText
                    objectName: "logoutButtonText"
                    text: qsTr("Log Out")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 600
                    Layout.leftMargin: 14
                    Layout.rightMargin: 8
                    Layout.alignment: Qt.AlignCenter
                }
                Text {
                    id: logoutButtonIcon
                    objectName: "logoutButtonIcon"
                    text: "\uf08b"
                    color: Theme.textPrimary
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeSubtitle
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    Layout.rightMargin: 14
                    Layout.alignment: Qt.AlignCenter
                }
            }
            MouseArea {
                id: buttonLogOutMouseArea
                objectName: "buttonLogOutMouseArea"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: dialog.open()
            }
        }
    }

    // Logging out always forgets the saved credentials: no path from here keeps them.
    ModalComponent {
        id: dialog
        objectName: "logoutDialog"
        headerText: qsTr("Log out")
        // Says what Confirm does: the saved sign-in goes with the session.
        bodyText: qsTr("Are you sure you want to log out? Your saved sign-in is removed from this computer, so you will need to sign in again.")
        buttonLeftText: qsTr("Cancel")
        buttonRightText: qsTr("Confirm")
        controller: LoginController

        onLeftButtonClicked: close()
        onRightButtonClicked: {
            close()
            LoginController.logout(true)
        }
        onOpenedChanged: ShellWindow.overlay = opened
    }

    content: RowLayout {
        id: mainRow
        objectName: "mainRow"
        width: parent ? parent.width : 0
        spacing: 24

        Rectangle {
            objectName: "myDataCard"
            radius: 10
            color: Theme.surfacePanel
            Layout.preferredHeight: 254
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop

            Text {
                id: myDataText
                text: qsTr("My data")
                color: Theme.textBright
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeSubtitle
                font.weight: 600
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.margins: 24
                anchors.topMargin: 28
            }

            RowLayout {
                id: myDataRow
                objectName: "myDataRow"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: myDataText.bottom
                anchors.margins: 24

                // Both columns start at the row's top and each label sits over its value as its
                // neighbours do: the e-mail block, centred in a column that the affiliate button
                // made taller, stood 8 px lower than the country beside it.
                ColumnLayout {
                    objectName: "myDataLeftColumn"
                    spacing: 24
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop

                    ColumnLayout {
                        objectName: "emailBlock"
                        spacing: 6
                        Layout.preferredHeight: 56
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop

                        Text {
                            text: qsTr("Email")
                            color: Theme.textSecondary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBody
                            font.weight: 400
                            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                        }
                        Text {
                            id: emailText
                            objectName: "emailText"
                            text: ProfileController.email
                            color: Theme.textPrimary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBody
                            font.weight: 600
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop | Qt.AlignLeft

                            BrevanoToolTip {
                                objectName: "emailToolTip"
                                title: emailText.text
                                visible: emailTextMouseArea.containsMouse
                                         && emailText.text.length > profileScreen.emailTooltipLength
                            }
                            // Above the tooltip's own hover item, which would take the pointer.
                            MouseArea {
                                id: emailTextMouseArea
                                objectName: "emailTextMouseArea"
                                anchors.fill: parent
                                z: 1
                                hoverEnabled: true
                                enabled: true
                                cursorShape: emailText.text.length > profileScreen.emailTooltipLength
                                             ? Qt.PointingHandCursor : Qt.ArrowCursor
                            }
                        }
                    }

                    ColumnLayout {
                        id: providerBlock
                        spacing: 6
                        Layout.preferredHeight: 56
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop

                        Text {
                            text: qsTr("Internet Provider")
                            color: Theme.textSecondary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBody
                            font.weight: 400
                            wrapMode: Text.WordWrap
                            Layout.preferredWidth: providerBlock.width * 0.8
                            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                        }
                        Text {
                            objectName: "providerText"
                            text: ProfileController.internetProvider
                            color: Theme.textPrimary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBody
                            font.weight: 600
                            wrapMode: Text.WordWrap
                            Layout.preferredWidth: myDataRow.width * 0.5
                            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                        }
                    }
                }

                ColumnLayout {
                    objectName: "myDataRightColumn"
                    spacing: 24
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop

                    ColumnLayout {
                        objectName: "countryBlock"
                        spacing: 6
                        Layout.preferredHeight: 56
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop

                        Text {
                            text: qsTr("Country")
                            color: Theme.textSecondary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBody
                            font.weight: 400
                            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                        }
                        Text {
                            id: countryText
                            objectName: "countryText"
                            text: ProfileController.countryName
                            color: Theme.textPrimary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBody
                            font.weight: 600
                            Layout.leftMargin: 22
                            Layout.alignment: Qt.AlignTop | Qt.AlignLeft

                            Image {
                                id: countryImage
                                objectName: "countryImage"
                                width: 17
                                height: 17
                                source: Scripts.flagSource(ProfileController.country)
                                anchors.right: parent.left
                                anchors.rightMargin: 5
                            }
                        }
                    }

                    // The affiliate link: the link to copy while the account has an affiliate id,
                    // else the way to join the programme.
                    ColumnLayout {
                        spacing: 6
                        Layout.preferredHeight: 72
                        Layout.fillWidth: true

                        Row {
                            spacing: 8
                            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                            Text {
                                id: referralText
                                text: qsTr("My affiliate link")
                                color: Theme.textSecondary
                                font.family: Theme.fontBody
                                font.pixelSize: Theme.fontSizeBody
                                font.weight: 400
                            }
                        }

                        Button {
                            id: activateButton
                            objectName: "activateButton"
                            visible: !profileScreen.isAffiliateLinkActive
                            Layout.topMargin: 5
                            Layout.preferredWidth: 244 * ShellWindow.resizeAspectRatio
                            Layout.preferredHeight: 44
                            font.pixelSize: Theme.fontSizeBody
                            background: Rectangle {
                                objectName: "activateBackground"
                                radius: 5
                                color: Theme.brand
                                border.color: "transparent"

                                RowLayout {
                                    anchors.centerIn: parent
                                    spacing: 8
                                    Text {
                                        font.family: Theme.fontBody
                                        text: qsTr("Activate")
                                        color: Theme.textBright
                                        font.pixelSize: Theme.fontSizeBody
                                        font.weight: 600
                                        Layout.alignment: Qt.AlignVCenter
                                    }
                                    Text {
                                        text: "\uf35d"
                                        color: Theme.textBright
                                        font.family: IconFonts.fontAwesome
                                        font.weight: Font.Black
                                        font.pixelSize: Theme.fontSizeBody
                                        Layout.topMargin: 2
                                        Layout.alignment: Qt.AlignVCenter
                                    }
                                }
                            }
                            MouseArea {
                                objectName: "activateMouseArea"
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: Scripts.openAuthenticatedUrl("/auth/sso?path=affiliates",
                                                                        ServiceLinks.webSite + "/affiliates")
                            }
                        }

                        Rectangle {
                            id: referralLinkButton
                            objectName: "referralLinkButton"
                            visible: profileScreen.isAffiliateLinkActive
                            radius: 4
                            color: referralLinkButtonHover.containsMouse ? Theme.surfaceHighlight : Theme.surfaceCard
                            Layout.preferredWidth: 220
                            Layout.preferredHeight: 40

                            TextEdit {
                                id: copyTextMemberGetMember
                                objectName: "copyTextMemberGetMember"
                                font.family: Theme.fontBody
                                visible: false
                                text: referralLinkText.text
                            }
                            RowLayout {
                                anchors.fill: parent

                                Text {
                                    id: referralLinkText
                                    objectName: "referralLinkText"
                                    text: ServiceLinks.webSite + "/aff.php?aff=" + profileScreen.affiliateId
                                    leftPadding: 10
                                    elide: Text.ElideRight
                                    color: Theme.textTertiary
                                    font.family: Theme.fontBody
                                    font.pixelSize: Theme.fontSizeBody
                                    font.bold: true
                                    Layout.fillWidth: true
                                    Layout.alignment: Qt.AlignVCenter

                                    BrevanoToolTip {
                                        objectName: "referralToolTip"
                                        title: referralLinkText.text
                                        visible: referralLinkButtonHover.containsMouse
                                    }
                                }
                                Rectangle {
                                    id: lineSeparator
                                    color: Theme.surfacePanel
                                    Layout.preferredWidth: 1
                                    Layout.preferredHeight: parent.height
                                    Layout.alignment: Qt.AlignVCenter
                                }
                                Text {
                                    id: copyIcon
                                    objectName: "copyIcon"
                                    text: "\uf0c5 "
                                    color: Theme.textPrimary
                                    horizontalAlignment: Text.AlignHCenter
                                    font.family: IconFonts.fontAwesome
                                    font.weight: Font.Black
                                    font.pixelSize: Theme.fontSizeBodyLarge
                                    Layout.preferredWidth: 40
                                    Layout.alignment: Qt.AlignVCenter
                                }
                            }
                            // Topmost, so the pointer over the link's text still counts as over the button.
                            MouseArea {
                                id: referralLinkButtonHover
                                objectName: "referralLinkButtonHover"
                                anchors.fill: parent
                                z: 1
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                // The whole link goes on the clipboard, never the elided text.
                                onClicked: {
                                    copyTextMemberGetMember.text = referralLinkText.text
                                    copyTextMemberGetMember.selectAll()
                                    copyTextMemberGetMember.copy()
                                    Snackbar.show("referral-link-copied", Snackbar.success,
                                                  qsTr("Link copied to clipboard"), "")
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
