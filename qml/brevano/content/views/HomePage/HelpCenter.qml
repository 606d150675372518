pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The home page's way to the three help channels: the knowledge base, the support tickets and the
// community's Discord server. A click on a card's "Go to" link reports the channel, opens it in
// the browser and marks the onboarding carousel as used.
ColumnLayout {
    id: helpCenter
    objectName: "helpCenter"

    required property bool isErrorMode
    // Whether the window's sidebar is open, which leaves the row too narrow for every card.
    property bool sidebarOpen: true

    function helpCenterClicked(modelData) {
        if (modelData.key === "faq")
            TrackManager.track(TrackReasons.HOME_HELP_FAQ_CLICKED)
        else if (modelData.key === "chat")
            TrackManager.track(TrackReasons.HOME_HELP_CHAT_CLICKED)
        else if (modelData.key === "discord")
            TrackManager.track(TrackReasons.HOME_HELP_DISCORD_CLICKED)
        AppController.openUrl(modelData.linkTo)
        OnBoardingController.firstOnboardingCarouselUsage = false
    }

    Text {
        objectName: "helpCenterTitle"
        text: qsTr("Help Center")
        color: Theme.textSoft
        font.family: Theme.fontBody
        font.styleName: "Bold"
        font.weight: 600
        font.pixelSize: Theme.fontSizeHeadline
    }

    RowLayout {
        objectName: "helpCenterRow"
        visible: !helpCenter.isErrorMode
        Layout.fillWidth: true
        Layout.fillHeight: true

        ListView {
            id: listView
            objectName: "helpCenterList"
            orientation: Qt.Horizontal
            spacing: 15 * ShellWindow.resizeAspectRatio
            interactive: false
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 20 * ShellWindow.resizeAspectRatio
            Layout.alignment: Qt.AlignVCenter
            ScrollBar.horizontal: CustomScrollBar {
                objectName: "helpCenterScrollBar"
                policy: helpCenter.sidebarOpen ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            }

            model: [
                { key: "faq", title: qsTr("FAQ"),
                  subtitle: qsTr("Find answers to common questions and learn how to get the most out of Brevano."),
                  icon: IconGlyphs.glyph("\uf059"), font: IconFonts.fontAwesome,
                  linkTo: ServiceLinks.webSite + "/knowledgebase?utm_source=" + encodeURIComponent(ServiceLinks.marketingTag)
                          + "&utm_medium=General&utm_campaign=stay_in_blog_post&utm_content=alwayson" },
                { key: "chat", title: qsTr("Chat"),
                  subtitle: qsTr("Get the assistance you need from our dedicated support team."),
                  icon: IconGlyphs.glyph("\uf4b6"), font: IconFonts.fontAwesome,
                  linkTo: ServiceLinks.webSite + "/supporttickets?utm_source=Software&utm_medium=knowledgebase"
                          + "&utm_campaign=help_center_chat&utm_content=versao_5" },
                { key: "discord", title: qsTr("Discord"),
                  subtitle: qsTr("Join our Discord server for real-time support and assistance from our gaming community."),
                  icon: "\uf392", font: IconFonts.fontAwesomeBrandsRegular,
                  linkTo: ServiceLinks.discordSite + "/invite/" + encodeURIComponent(ServiceLinks.discordInviteCode)
                          + "?utm_source=" + encodeURIComponent(ServiceLinks.marketingTag)
                          + "&utm_medium=General&utm_campaign=button_discord&utm_content=alwayson" },
            ]

            delegate: Rectangle {
                id: card
                required property var modelData
                required property int index
                objectName: "helpCenterCard_" + modelData.key
                // The three share the row, to the right edge of the cards above.
                width: (listView.width - listView.spacing * (listView.count - 1)) / Math.max(1, listView.count)
                height: 220 * ShellWindow.resizeAspectRatio
                radius: 4
                color: Theme.surfacePanel

                readonly property bool linkHovered: mouseAreaHelpCenterIcon.containsMouse || mouseAreaHelpCenterText.containsMouse

                Rectangle {
                    id: content
                    color: "transparent"
                    anchors.fill: parent
                    anchors.margins: 20 * ShellWindow.resizeAspectRatio
                    anchors.leftMargin: 0
                    anchors.topMargin: 0

                    ColumnLayout {
                        id: columnroot
                        spacing: 0

                        Text {
                            objectName: "helpCenterIcon"
                            text: card.modelData.icon
                            width: 24
                            height: 24
                            color: Theme.textPrimary
                            font.family: card.modelData.font
                            // The solid icon font draws only at its black weight.
                            font.weight: card.modelData.font === IconFonts.fontAwesome ? Font.Black : Font.Normal
                            font.pixelSize: 22 * ShellWindow.resizeAspectRatio
                            Layout.leftMargin: 20 * ShellWindow.resizeAspectRatio
                            Layout.topMargin: 15 * ShellWindow.resizeAspectRatio
                        }
                        Text {
                            objectName: "helpCenterCardTitle"
                            font.family: Theme.fontBody
                            text: card.modelData.title
                            color: Theme.textLoading
                            wrapMode: Text.WordWrap
                            font.weight: 600
                            font.pixelSize: Theme.fontSizeSubtitle * ShellWindow.resizeAspectRatio
                            Layout.leftMargin: 20 * ShellWindow.resizeAspectRatio
                            Layout.topMargin: 24 * ShellWindow.resizeAspectRatio
                            Layout.preferredWidth: content.width * 0.8 * ShellWindow.resizeAspectRatio
                        }
                        Text {
                            font.family: Theme.fontBody
                            text: card.modelData.subtitle
                            color: Theme.textSecondary
                            wrapMode: Text.WordWrap
                            height: 90 * ShellWindow.resizeAspectRatio
                            font.weight: 400
                            font.pixelSize: Theme.fontSizeBody * ShellWindow.resizeAspectRatio
                            Layout.leftMargin: 20 * ShellWindow.resizeAspectRatio
                            Layout.topMargin: 8 * ShellWindow.resizeAspectRatio
                            Layout.preferredWidth: content.width * 0.97
                            Layout.preferredHeight: content.height * 0.2
                            Layout.alignment: Qt.AlignVCenter
                        }
                        Text {
                            id: link
                            objectName: "helpCenterLink"
                            font.family: Theme.fontBody
                            text: qsTr("Go to")
                            color: card.linkHovered ? Theme.accent : Theme.textLoading
                            wrapMode: Text.WordWrap
                            topPadding: 5 * ShellWindow.resizeAspectRatio
                            font.weight: 600
                            font.pixelSize: Theme.fontSizeBody * ShellWindow.resizeAspectRatio
                            Layout.leftMargin: 20 * ShellWindow.resizeAspectRatio
                            Layout.topMargin: 35 * ShellWindow.resizeAspectRatio
                            Layout.bottomMargin: 20 * ShellWindow.resizeAspectRatio

                            Text {
                                objectName: "helpCenterArrow"
                                text: IconGlyphs.glyph("\uf08e")
                                width: 16
                                height: 16
                                color: card.linkHovered ? Theme.accent : Theme.textPrimary
                                font.family: IconFonts.fontAwesome
                                font.weight: Font.Black
                                font.pixelSize: 13 * ShellWindow.resizeAspectRatio
                                anchors.left: link.right
                                anchors.leftMargin: 10 * ShellWindow.resizeAspectRatio
                                anchors.top: link.top
                                anchors.topMargin: 9 * ShellWindow.resizeAspectRatio

                                MouseArea {
                                    id: mouseAreaHelpCenterIcon
                                    objectName: "mouseAreaHelpCenterIcon"
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: helpCenter.helpCenterClicked(card.modelData)
                                }
                            }

                            MouseArea {
                                id: mouseAreaHelpCenterText
                                objectName: "mouseAreaHelpCenterText"
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                onClicked: helpCenter.helpCenterClicked(card.modelData)
                            }
                        }
                    }
                }
            }
        }
    }

    Error {
        objectName: "helpCenterError"
        visible: helpCenter.isErrorMode
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.alignment: Qt.AlignCenter
    }
}
