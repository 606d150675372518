import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The region selection page's column of frequent questions: one collapsible answer per mode, at
// most one open (the page's `toggleDropdown` decides), and a link to the service's online FAQ,
// opened through the application's allow-listed opener. The community entry shows only for a
// game with community servers. The scale is the window's (`ShellWindow.resizeAspectRatio`).
Rectangle {
    id: rectangleFAQ
    objectName: "rectangleFAQ"

    // The region selection page: its FAQ texts, community servers and `toggleDropdown`.
    required property var page
    // The closing line, with its one link.
    property string findOutMoreText: ""

    property alias automaticDropdown: automaticDropdown
    property alias manualDropdown: manualDropdown
    property alias communityDropdown: communityDropdown

    color: Theme.surfacePanel
    radius: 4
    implicitHeight: columnFAQ.implicitHeight + 60

    ColumnLayout {
        id: columnFAQ
        objectName: "columnFAQ"
        anchors.fill: parent
        anchors.topMargin: 24 * ShellWindow.resizeAspectRatio
        anchors.bottomMargin: 24 * ShellWindow.resizeAspectRatio
        anchors.leftMargin: 24 * ShellWindow.resizeAspectRatio
        anchors.rightMargin: 24 * ShellWindow.resizeAspectRatio
        spacing: 0

        RowLayout {
            spacing: 10
            Layout.preferredHeight: 20
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop

            Text {
                text: IconGlyphs.glyph("\uf059")
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeBody
                color: Theme.textMuted
            }
            Label {
                id: labelWhatsDifference
                text: qsTr("What's the difference?")
                color: Theme.textBright
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: 500
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
        }

        DropDownFAQ {
            id: automaticDropdown
            objectName: "automaticDropdown"
            title: qsTr("Automatic")
            primaryText: rectangleFAQ.page.faqTexts.auto.primaryText
            secondaryText: rectangleFAQ.page.faqTexts.auto.secondaryText
            Layout.topMargin: 20
            Layout.preferredWidth: 272
            Layout.alignment: Qt.AlignTop
            onOpenInfo: rectangleFAQ.page.toggleDropdown(RegionSelection.TypeSelectionEnum.Auto)
        }

        DropDownFAQ {
            id: manualDropdown
            objectName: "manualDropdown"
            title: qsTr("Manual")
            primaryText: rectangleFAQ.page.faqTexts.manual.primaryText
            secondaryText: rectangleFAQ.page.faqTexts.manual.secondaryText
            Layout.topMargin: 20
            Layout.preferredWidth: 272
            Layout.alignment: Qt.AlignTop
            onOpenInfo: rectangleFAQ.page.toggleDropdown(RegionSelection.TypeSelectionEnum.Manual)
        }

        DropDownFAQ {
            id: communityDropdown
            objectName: "communityDropdown"
            title: qsTr("Community")
            primaryText: rectangleFAQ.page.faqTexts.community.primaryText
            secondaryText: rectangleFAQ.page.faqTexts.community.secondaryText
            visible: (rectangleFAQ.page.communityServers || []).length > 0
            Layout.topMargin: 20
            Layout.preferredWidth: 272
            Layout.alignment: Qt.AlignTop
            onOpenInfo: rectangleFAQ.page.toggleDropdown(RegionSelection.TypeSelectionEnum.Community)
        }

        Label {
            id: labelFindOutMore
            objectName: "labelFindOutMore"
            text: rectangleFAQ.findOutMoreText
            color: Theme.textMuted
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: 400
            font.bold: true
            wrapMode: Text.WordWrap
            Layout.topMargin: 22
            Layout.leftMargin: 2
            Layout.preferredWidth: columnFAQ.width
            Layout.alignment: Qt.AlignTop
            onLinkActivated: link => AppController.openUrl(link)

            MouseArea {
                objectName: "findOutMoreCursor"
                anchors.fill: parent
                acceptedButtons: Qt.NoButton
                cursorShape: labelFindOutMore.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
        }
    }
}
