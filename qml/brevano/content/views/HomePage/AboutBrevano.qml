pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import brevano
import "../../Scripts.js" as Scripts

// The home page's "About Brevano" row: four figures of the service (apps added last month, apps
// supported, connections this week, servers). Any card reports which it was and opens the
// games library.
Item {
    id: aboutBrevano
    objectName: "aboutBrevano"

    property var aboutData: AppController.brevanoStatsJson !== "" ? JSON.parse(AppController.brevanoStatsJson) : null
    property var aboutModel: [
        { key: "games_added_last_month", title: qsTr("Apps added in the Last Month"),
          value: figure("applicationCountOfAddedInLastMonth") },
        { key: "total_games_supported", title: qsTr("Total apps Supported"), value: figure("totalNumberOfApplications") },
        { key: "total_connections_this_week", title: qsTr("Total Connections This Week"),
          value: figure("connectionCountLastSevenDays") },
        { key: "number_of_servers", title: qsTr("Number of Servers"), value: figure("totalNumberOfServices") },
    ]
    property bool isErrorMode: false

    function figure(member) {
        if (aboutData === null || aboutData === undefined)
            return ""
        return Scripts.formatLargeNumbers(aboutData[member])
    }

    function cardClicked(model) {
        TrackManager.track(TrackReasons.HOME_CARD_ABOUT_BREVANO_CLICKED, { clicked_item: model.key })
        ShellWindow.pagesLoader.navigate("../content/views/GamesLibrary/GamesLibrary.qml", "GamesLibrary", null, true)
    }

    ColumnLayout {
        id: column
        anchors.fill: parent

        RowLayout {
            Text {
                objectName: "aboutTitle"
                text: qsTr("About Brevano")
                color: Theme.textSoft
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeHeadline
                font.weight: 600
                font.styleName: "Bold"
            }
            Item { Layout.fillWidth: true }
        }

        RowLayout {
            id: cardsRow
            objectName: "aboutCardsRow"
            visible: !aboutBrevano.isErrorMode
            Layout.preferredWidth: column.width
            Layout.preferredHeight: column.height
            Layout.alignment: Qt.AlignVCenter

            Rectangle {
                color: "transparent"
                Layout.preferredWidth: cardsRow.width
                Layout.preferredHeight: cardsRow.height
                Layout.alignment: Qt.AlignVCenter

                ListView {
                    id: listView
                    objectName: "aboutList"
                    anchors.fill: parent
                    anchors.topMargin: 20 * ShellWindow.resizeAspectRatio
                    orientation: ListView.Horizontal
                    interactive: false
                    model: aboutBrevano.aboutModel
                    spacing: 14 * ShellWindow.resizeAspectRatio

                    delegate: Rectangle {
                        id: card
                        required property var modelData
                        required property int index
                        objectName: "aboutCard_" + modelData.key
                        // The cards share the row, to the right edge of the rows above and below.
                        width: (listView.width - listView.spacing * (listView.count - 1)) / Math.max(1, listView.count)
                        height: 193
                        radius: 16
                        color: Theme.surfacePanel

                        Rectangle {
                            id: content
                            color: "transparent"
                            anchors.fill: parent
                            anchors.margins: 24

                            ColumnLayout {
                                id: columnroot
                                Text {
                                    objectName: "aboutCardTitle"
                                    font.family: Theme.fontBody
                                    text: card.modelData.title
                                    color: Theme.textSecondary
                                    font.pixelSize: Theme.fontSizeSubtitle
                                    font.weight: 400
                                    wrapMode: Text.WordWrap
                                    Layout.preferredWidth: 0.9 * content.width
                                    Layout.preferredHeight: content.height / 2
                                }
                                Text {
                                    objectName: "aboutCardValue"
                                    font.family: Theme.fontBody
                                    text: card.modelData.value
                                    color: Theme.textBright
                                    font.pixelSize: 60
                                    font.weight: 700
                                    wrapMode: Text.WordWrap
                                    height: 90 * ShellWindow.resizeAspectRatio
                                    Layout.alignment: Qt.AlignVCenter
                                }
                            }
                        }

                        MouseArea {
                            objectName: "aboutCardArea"
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: aboutBrevano.cardClicked(card.modelData)
                        }
                    }
                }
            }
        }

        Error {
            objectName: "aboutError"
            visible: aboutBrevano.isErrorMode
            Layout.preferredWidth: column.width
            Layout.preferredHeight: column.height
            Layout.alignment: Qt.AlignCenter
        }
    }
}
