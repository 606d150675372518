import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// One way of choosing a game's routes on the region selection page, drawn as a card: a radio-like
// indicator, a badge, the mode's title and its description. A mode the game does not offer is
// greyed out with a "Not available" badge and a sentence naming the missing mode; the offered
// automatic mode is marked "Recommended". The card keeps no state: the page writes the five
// properties and answers `mouseAreaClicked`, which only an offered card emits, by selecting it.
Rectangle {
    id: cardServerSelection
    objectName: "cardServerSelection"

    property string cardTitle: ""
    property string cardAuxText: ""
    // Whether the game offers this mode. It takes the item's own `enabled` over on purpose: only
    // the click area follows it, the card stays an ordinary item for input.
    property bool enabled: false
    property bool selected: false
    // The mode's key: "automatic", "manual" or "community".
    property string type: ""

    signal mouseAreaClicked

    // The key, never its translation, tells the automatic card.
    readonly property bool isAutomatic: type === "automatic"
    // The main window (context), which tooling cannot see.
    readonly property bool tutorialRunning: ShellTutorial.isTutorialRunning

    // In the smaller window the three cards, with their margins scaled, fit beside the server
    // panel (405 high there), so the third is never cut by the window's bottom edge; a longer
    // text still gets its lines.
    readonly property real scale_: ShellWindow.resizeAspectRatio < 1 ? ShellWindow.resizeAspectRatio : 1
    Layout.preferredHeight: scale_ < 1 ? Math.max(121, contentLayout.implicitHeight) : 162
    Layout.fillWidth: true
    color: Theme.surfacePanel
    radius: 4
    border.width: 1
    border.color: selected && !tutorialRunning ? Theme.success : "transparent"

    // Beneath the content, none of which takes the pointer: a click anywhere reaches it.
    MouseArea {
        id: cardMouseArea
        objectName: "cardMouseArea"
        anchors.fill: parent
        enabled: cardServerSelection.enabled
        hoverEnabled: false
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: cardServerSelection.mouseAreaClicked()
    }

    ColumnLayout {
        id: contentLayout
        objectName: "contentLayout"
        anchors.fill: parent

        RowLayout {
            spacing: 0
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: contentLayout.width

            Rectangle {
                id: indicator
                objectName: "cardIndicator"
                Layout.preferredWidth: 15
                Layout.preferredHeight: 15
                Layout.leftMargin: 24
                Layout.topMargin: 24 * cardServerSelection.scale_
                Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                radius: 30
                border.width: 1
                // Selection wins over availability: a selected unavailable mode still shows it.
                color: cardServerSelection.selected ? Theme.success : (cardServerSelection.enabled ? "transparent" : Theme.surfaceCard)
                border.color: cardServerSelection.selected ? "transparent" : (cardServerSelection.enabled ? "#D0D5DD" : Theme.border)

                Rectangle {
                    objectName: "cardIndicatorDot"
                    anchors.centerIn: parent
                    width: indicator.width / 2
                    height: width
                    radius: indicator.radius / 2
                    color: Theme.background
                    visible: cardServerSelection.selected
                }
            }

            Rectangle {
                objectName: "cardBadge"
                Layout.preferredHeight: 26
                Layout.preferredWidth: recTextAuto.width + 15
                Layout.topMargin: 15 * cardServerSelection.scale_
                Layout.rightMargin: 24
                Layout.alignment: Qt.AlignTop | Qt.AlignRight
                radius: 4
                visible: cardServerSelection.isAutomatic || !cardServerSelection.enabled
                color: cardServerSelection.enabled ? "#132925" : "#202225"

                Label {
                    id: recTextAuto
                    objectName: "recTextAuto"
                    font.family: Theme.fontBody
                    anchors.centerIn: parent
                    font.pixelSize: Theme.fontSizeCaption
                    font.weight: 700
                    wrapMode: Text.Wrap
                    text: cardServerSelection.enabled ? qsTr("Recommended") : qsTr("Not available")
                    color: cardServerSelection.enabled ? Theme.success : Theme.textSecondary
                }
            }
        }

        Label {
            objectName: "cardTitleLabel"
            font.family: Theme.fontBody
            text: cardServerSelection.cardTitle
            maximumLineCount: 1
            font.pixelSize: 15
            font.weight: 700
            color: cardServerSelection.enabled ? Theme.textPrimary : Theme.textMuted
            Layout.alignment: Qt.AlignTop
            Layout.leftMargin: 24
            Layout.topMargin: 5
        }

        Label {
            objectName: "cardDescription"
            text: cardServerSelection.enabled
                ? cardServerSelection.cardAuxText
                : qsTr("This Game does not have %1 server selection.").arg(cardServerSelection.type)
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: 400
            wrapMode: Text.Wrap
            color: cardServerSelection.enabled ? Theme.textSecondary : Theme.border
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: contentLayout.width * 0.87
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 20 * cardServerSelection.scale_
        }
    }
}
