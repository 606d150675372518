import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// One way of choosing a game's routes on the region selection page, drawn as a card: a radio-like
// indicator, a badge, the mode's title and its description. A mode the game does not offer is
// greyed out with a "Not Available" badge and a sentence naming the missing mode; the offered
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

    Layout.preferredHeight: 162
    Layout.fillWidth: true
    color: "#111317"
    radius: 4
    border.width: 1
    border.color: selected && !tutorialRunning ? "#22EBA3" : "transparent"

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
                Layout.topMargin: 24
                Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                radius: 30
                border.width: 1
                // Selection wins over availability: a selected unavailable mode still shows it.
                color: cardServerSelection.selected ? "#22EBA3" : (cardServerSelection.enabled ? "transparent" : "#191D24")
                border.color: cardServerSelection.selected ? "transparent" : (cardServerSelection.enabled ? "#D0D5DD" : "#313741")

                Rectangle {
                    objectName: "cardIndicatorDot"
                    anchors.centerIn: parent
                    width: indicator.width / 2
                    height: width
                    radius: indicator.radius / 2
                    color: "#0B0C0F"
                    visible: cardServerSelection.selected
                }
            }

            Rectangle {
                objectName: "cardBadge"
                Layout.preferredHeight: 26
                Layout.preferredWidth: recTextAuto.width + 15
                Layout.topMargin: 15
                Layout.rightMargin: 24
                Layout.alignment: Qt.AlignTop | Qt.AlignRight
                radius: 4
                visible: cardServerSelection.isAutomatic || !cardServerSelection.enabled
                color: cardServerSelection.enabled ? "#132925" : "#202225"

                Label {
                    id: recTextAuto
                    objectName: "recTextAuto"
                    anchors.centerIn: parent
                    font.pixelSize: 12
                    font.weight: 700
                    wrapMode: Text.Wrap
                    text: cardServerSelection.enabled ? qsTr("Recommended") : qsTr("Not Available")
                    color: cardServerSelection.enabled ? "#22EBA3" : "#878D97"
                }
            }
        }

        Label {
            objectName: "cardTitleLabel"
            text: cardServerSelection.cardTitle
            maximumLineCount: 1
            font.pixelSize: 15
            font.weight: 700
            color: cardServerSelection.enabled ? "#EBECED" : "#555C68"
            Layout.alignment: Qt.AlignTop
            Layout.leftMargin: 24
            Layout.topMargin: 5
        }

        Label {
            objectName: "cardDescription"
            text: cardServerSelection.enabled
                ? cardServerSelection.cardAuxText
                : qsTr("This Game does not have %1 server selection.").arg(cardServerSelection.type)
            font.family: "Ubuntu"
            font.pixelSize: 14
            font.weight: 400
            wrapMode: Text.Wrap
            color: cardServerSelection.enabled ? "#878D97" : "#313741"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: contentLayout.width * 0.87
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 20
        }
    }
}
