import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The help centre: the support channels as cards over the page's picture and, while the client
// has no internet connection, a QR code a second device can scan to get help.
//
// The main window's names ("main", "resizeAspectRatio") come from its context.
Image {
    id: mainImg
    objectName: "helpCenter"
    source: "qrc:/qt/qml/brevano/content/assets/images/pageHeros/HelpCenter.png"

    readonly property bool reduced: ShellWindow.resizeAspectRatio < 1
    readonly property bool offline: !AppController.hasInternetConnection
    // The service's public web site; its pages carry the client's campaign tags.
    readonly property string knowledgeBaseFallback: ServiceLinks.webSite + "/knowledgebase?utm_source=BrevanoClient5"
                                                    + "&utm_medium=General&utm_campaign=stay_in_blog_post&utm_content=alwayson"
    readonly property string supportTicketsFallback: ServiceLinks.webSite + "/supporttickets?utm_source=Software"
                                                     + "&utm_medium=knowledgebase&utm_campaign=help_center_chat&utm_content=versao_5"

    Flickable {
        id: flickable
        objectName: "helpFlickable"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: contentColumn.implicitHeight
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        ScrollBar.vertical: CustomScrollBar {
            policy: flickable.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        ColumnLayout {
            id: contentColumn
            objectName: "helpContentColumn"
            width: flickable.width
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16

            Item {
                objectName: "helpHeader"
                Layout.preferredWidth: contentColumn.width
                Layout.preferredHeight: 150
                Layout.topMargin: mainImg.reduced ? 8 : 44
                Layout.bottomMargin: 16
                Layout.alignment: Qt.AlignCenter

                Text {
                    id: centralText
                    font.family: Theme.fontBody
                    width: parent.width
                    text: qsTr("Help Center")
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.textBright
                    font.pixelSize: Theme.fontSizeHeadline
                    font.weight: 600
                    topPadding: 50
                    bottomPadding: 16
                }
                Text {
                    font.family: Theme.fontBody
                    anchors.top: centralText.bottom
                    width: parent.width
                    text: qsTr("Need help? Get support through the channels below.")
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.textSecondary
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 400
                }
            }

            RowLayout {
                id: optionsHelpRow
                objectName: "optionsHelpRow"
                spacing: 24
                Layout.alignment: Qt.AlignCenter

                OptionsHelpRow {
                    objectName: "faqOption"
                    nameInEvent: "FAQ"
                    helperName: qsTr("FAQ")
                    helperSubtext: qsTr("Common questions")
                    iconSource: "?"
                    fontFamily: IconFonts.fontAwesome
                    fallbackLinkTo: mainImg.knowledgeBaseFallback
                    Layout.preferredWidth: 200
                    Layout.preferredHeight: 220
                }
                OptionsHelpRow {
                    objectName: "chatOption"
                    nameInEvent: "Chat"
                    helperName: qsTr("Chat")
                    helperSubtext: qsTr("Talk to support")
                    iconSource: "\uf4b6"
                    fontFamily: IconFonts.fontAwesome
                    fallbackLinkTo: mainImg.supportTicketsFallback
                    Layout.preferredWidth: 200
                    Layout.preferredHeight: 220
                }
                OptionsHelpRow {
                    objectName: "discordOption"
                    nameInEvent: "Discord"
                    helperName: qsTr("Discord")
                    helperSubtext: qsTr("Join the community")
                    iconSource: "\uf392"
                    fontFamily: IconFonts.fontAwesomeBrandsRegular
                    Layout.preferredWidth: 200
                    Layout.preferredHeight: 220
                }
            }

            RowLayout {
                id: noInternetRow
                objectName: "noInternetRow"
                visible: mainImg.offline
                spacing: 16
                Layout.fillWidth: true
                Layout.rightMargin: 36
                Layout.topMargin: mainImg.reduced ? 24 : 44
                Layout.alignment: Qt.AlignRight | Qt.AlignBottom

                ColumnLayout {
                    spacing: 8
                    Layout.fillWidth: true
                    Text {
                        font.family: Theme.fontBody
                        text: qsTr("Disconnected?")
                        horizontalAlignment: Text.AlignRight
                        Layout.alignment: Qt.AlignRight
                        color: Theme.textBright
                        font.pixelSize: Theme.fontSizeBody
                        font.weight: 600
                    }
                    Text {
                        font.family: Theme.fontBody
                        text: qsTr("Scan with another device to get help.")
                        horizontalAlignment: Text.AlignRight
                        Layout.alignment: Qt.AlignRight
                        color: Theme.textSecondary
                        font.pixelSize: Theme.fontSizeCaption
                    }
                }
                Image {
                    id: qrCodeHelp
                    objectName: "qrCodeHelp"
                    source: "qrc:/qt/qml/brevano/content/assets/images/qrcode-helpcenter.png"
                    width: 120 * ShellWindow.resizeAspectRatio
                    height: width
                    Layout.preferredWidth: width
                    Layout.preferredHeight: height
                    fillMode: Image.PreserveAspectFit
                    z: 10
                    Layout.alignment: Qt.AlignRight
                    visible: mainImg.offline
                }
            }

            Item {
                objectName: "helpBottomSpacer"
                Layout.preferredHeight: 16
                visible: mainImg.offline && mainImg.reduced
            }
        }
    }
}
