pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import brevano
import PingForGames

// The sort choices of the ping-for-games results, under the sort button: best or worst servers
// first, or the server regions A-Z or Z-A. A choice is announced as the results model's rule and
// closes the list; the chosen row keeps its check mark.
Popup {
    id: popupFilters
    objectName: "popupFilters"
    signal ruleChosen(int rule)
    // Grown by the rows to the widest label plus 40.
    property real finalWidth: 0
    // A press on the sort button itself is left to the button, which
    // closes the popup; closing on that press would reopen it on release.
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    padding: 0
    background: Rectangle {
        objectName: "popupFiltersRectangle"
        implicitWidth: popupFilters.finalWidth + 30
        implicitHeight: 192
        width: popupFilters.finalWidth + 30
        height: 192
        radius: 6
        color: Theme.surfaceCard
    }
    // The popup's content, over the whole background (no padding).
    ListView {
        id: listView
        objectName: "sortListView"
        // Sized as the background from the start, so that its rows are made with it.
        width: popupFilters.finalWidth + 30
        height: 192
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: CustomScrollBar { policy: ScrollBar.AsNeeded }
        model: [
            { option: qsTr("Best servers"), key: "best" },
            { option: qsTr("Worst servers"), key: "worst" },
            { option: qsTr("Server region (A-Z)"), key: "asc" },
            { option: qsTr("Server region (Z-A)"), key: "desc" }
        ]
        delegate: Rectangle {
            id: sortRow
            required property var modelData
            required property int index
            objectName: "sortRow" + index
            width: popupFilters.finalWidth + 30
            height: 48
            radius: 6
            color: nameMouseArea.containsMouse ? Theme.surfaceHover : Theme.surfaceCard

            Text {
                id: modelDataName
                font.family: Theme.fontBody
                text: sortRow.modelData.option
                color: Theme.textPrimary
                font.pixelSize: Theme.fontSizeBody
                font.weight: 500
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                Component.onCompleted: {
                    if (implicitWidth + 40 > popupFilters.finalWidth)
                        popupFilters.finalWidth = implicitWidth + 40
                }
            }
            PingGlyph {
                objectName: "sortCheckIcon" + sortRow.index
                text: "\uf00c"
                font.pixelSize: Theme.fontSizeBody
                visible: sortRow.index === listView.currentIndex
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
            }
            MouseArea {
                id: nameMouseArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    const key = sortRow.modelData.key
                    let rule = PingForGamesModel.BestPingFirst
                    if (key === "worst")
                        rule = PingForGamesModel.BestPingLast
                    else if (key === "asc")
                        rule = PingForGamesModel.ServerRegionAsc
                    else if (key === "desc")
                        rule = PingForGamesModel.ServerRegionDesc
                    popupFilters.ruleChosen(rule)
                    listView.currentIndex = sortRow.index
                    popupFilters.close()
                    TrackManager.track(TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_RESULTS_SORT_CLICKED,
                                       { sort_by: key })
                }
            }
        }
    }
}
