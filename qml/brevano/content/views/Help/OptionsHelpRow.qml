import QtQuick
import QtQuick.Layouts
import brevano

// One contact option of the help centre: a tile with a glyph, a name and a subtext that lightens
// under the pointer. A click is reported first, then the service's own pages open signed in (the
// fallback address when that cannot be had) and any other option opens the community invite.
Rectangle {
    id: root
    objectName: "optionsHelpRow"

    required property string nameInEvent
    property string helperName: ""
    property string helperSubtext: ""
    property string iconSource: ""
    property string fontFamily: ""
    property string fallbackLinkTo: ""
    property bool isHovered: false

    // The client's word in the campaign tags of the addresses it opens.
    readonly property string sourceTag: "BrevanoClient5"
    readonly property string communityInvite: ServiceLinks.discordSite + "/invite/"
                                              + encodeURIComponent(ServiceLinks.discordInviteCode)
                                              + "?utm_source=" + sourceTag
                                              + "&utm_medium=General&utm_campaign=button_discord&utm_content=alwayson"

    radius: 8
    border.width: 1
    border.color: Theme.border
    color: isHovered ? Theme.surfaceCard : Theme.surfacePanel

    function activate() {
        TrackManager.track(TrackReasons.HELP_CENTER_CONTACT_OPTION_CLICKED, { button_name: nameInEvent })
        if (nameInEvent === "FAQ")
            Scripts.openAuthenticatedUrl(Scripts.getDynamicPath("knowledgebase", sourceTag, "General", "stay_in_blog_post"),
                                         fallbackLinkTo)
        else if (nameInEvent === "Chat")
            Scripts.openAuthenticatedUrl(Scripts.getDynamicPath("supporttickets", sourceTag, "General", "help_center_chat"),
                                         fallbackLinkTo)
        else
            AppController.openUrl(communityInvite)
    }

    ColumnLayout {
        width: root.width
        height: root.height
        anchors.centerIn: parent
        spacing: 0

        Item {
            Layout.topMargin: 42
            Layout.preferredWidth: 74
            Layout.preferredHeight: 74
            Layout.alignment: Qt.AlignHCenter

            Text {
                id: textIcon
                objectName: "textIcon"
                anchors.centerIn: parent
                text: IconGlyphs.glyph(root.iconSource)
                color: Theme.textSoft
                font.family: root.fontFamily
                // The solid glyphs are in the family's black face; a one-face family keeps its own.
                font.weight: Font.Black
                font.pixelSize: 40
            }
        }

        Item {
            Layout.topMargin: 24
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignBottom

            Text {
                id: optionTextName
                objectName: "optionTextName"
                font.family: Theme.fontBody
                anchors.top: parent.top
                width: parent.width
                leftPadding: 10
                rightPadding: 10
                text: root.helperName
                color: Theme.textLoading
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: 600
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
            }
            Text {
                objectName: "optionSubtext"
                font.family: Theme.fontBody
                anchors.top: optionTextName.bottom
                anchors.topMargin: 8
                width: parent.width
                leftPadding: 10
                rightPadding: 10
                text: root.helperSubtext
                color: Theme.textMuted
                font.pixelSize: Theme.fontSizeBody
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
            }
        }
    }

    MouseArea {
        objectName: "optionMouseArea"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: root.isHovered = true
        onExited: root.isHovered = false
        onClicked: root.activate()
    }
}
