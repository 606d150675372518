pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import PingForGames
import "../../../Scripts.js" as Scripts

// The analyzer's "Ping for games" tab: the last stored result of a game's ping, as continent
// groups of servers against one column per network interface, searchable by city and sortable;
// or, before any result, an invitation to ping a game. Nothing here pings: "Choose a game to ping"
// opens the analyzer page's game library, from which the region choice and the run follow.
//
// The tab keeps no result of its own: it sets the controller's display model's filter and order
// and asks it to rebuild, at its start and on every search and sort change, and draws the model.
//
ColumnLayout {
    id: root
    objectName: "pingMonitoring"

    property alias interfacesTable: interfacesTable

    // The game library: the analyzer page opens it.
    signal libraryRequested()

    spacing: 0

    QtObject {
        id: impl
        objectName: "pingMonitoringImpl"

        readonly property PingForGamesModel model: GamesPingController.pingForGamesModel
        readonly property bool isEmptyState: !model || model.interfaces.length === 0

        readonly property int collapserColumnWidth: 44
        readonly property int headersRowHeight: 48
        readonly property int interfaceColumnMinWidth: 137
        readonly property int interfaceColumnPreferredWidth: 220
        readonly property int interfaceColumnWidth: interfacesRepeater.count > 4 ? interfaceColumnMinWidth
                                                                                  : interfaceColumnPreferredWidth
        readonly property int interfaceTableWidth: interfacesRepeater.count * interfaceColumnWidth + collapserColumnWidth
        readonly property int serverColumnHeight: 56
        readonly property int serverColumnMinWidth: ShellWindow.resizeAspectRatio === 1 ? 238 : 197
        readonly property int serverColumnWidth: Math.max(serverColumnMinWidth, tableContent.width - interfaceTableWidth)

        function openLibrary() {
            ShellWindow.overlay = true
            root.libraryRequested()
        }

        // The model outlives the tab: each tab starts it from an empty search and the best pings.
        Component.onCompleted: {
            model.setCitySearchFilter("")
            model.setSortingRule(PingForGamesModel.BestPingFirst)
            model.rebuildDisplayData()
        }
    }

    TapHandler {
        onTapped: textFieldSearchLibrary.focus = false
    }

    onVisibleChanged: {
        if (visible)
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_TAB_VIEWED)
    }

    Rectangle {
        objectName: "pingMonitoringHeader"
        radius: 8
        color: Theme.surfacePanel
        Layout.preferredHeight: 92
        Layout.fillWidth: true

        RowLayout {
            anchors.fill: parent
            spacing: 0

            Text {
                id: pingMonitoringText
                objectName: "pingMonitoringText"
                text: qsTr("Run ping test for a game")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeSubtitle
                font.weight: 600
                Layout.leftMargin: 24
            }
            Item { Layout.fillWidth: true }
            Button {
                id: openLibraryButton
                objectName: "openLibraryButton"
                contentItem: null
                Layout.preferredWidth: openLibraryButtonText.contentWidth + 28
                Layout.preferredHeight: 44
                Layout.rightMargin: 24
                background: Rectangle {
                    radius: 4
                    color: !openLibraryButton.enabled ? Theme.surfaceHover : hoverHandler.hovered ? Theme.accent : Theme.brand
                    opacity: openLibraryButton.enabled && openLibraryButton.pressed ? 0.6 : 1
                }
                // Above the background, which the control keeps below its other children; dimmed with it while pressed.
                Text {
                    id: openLibraryButtonText
                    objectName: "openLibraryButtonText"
                    anchors.centerIn: parent
                    text: qsTr("Choose a game to ping")
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 700
                    color: openLibraryButton.enabled ? Theme.textPrimary : Theme.border
                    opacity: openLibraryButton.enabled && openLibraryButton.pressed ? 0.6 : 1
                }
                HoverHandler {
                    id: hoverHandler
                    cursorShape: Qt.PointingHandCursor
                }
                onClicked: {
                    TrackManager.track(TrackReasons.OPTIMIZATION_PFG_CHOOSE_GAME_CLICKED)
                    TrackManager.track(TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_MODAL_LIBRARY_VIEWED)
                    impl.openLibrary()
                }
            }
        }
    }

    Item { Layout.preferredHeight: 24 }

    RowLayout {
        objectName: "pingMonitoringResults"
        visible: !impl.isEmptyState
        spacing: 24
        Layout.fillWidth: true
        Layout.fillHeight: true

        Rectangle {
            id: lastResultTreeView
            objectName: "lastResultTreeView"
            radius: 8
            color: Theme.surfacePanel
            clip: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: childrenRect.height

            ColumnLayout {
                width: parent.width
                spacing: 0

                RowLayout {
                    objectName: "lastResultHeader"
                    spacing: 10
                    Layout.topMargin: 15
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    Layout.preferredHeight: 44
                    Layout.fillWidth: true

                    Text {
                        text: qsTr("Last average ping result")
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBodyLarge
                        font.weight: 500
                    }
                    Rectangle {
                        implicitWidth: 1
                        implicitHeight: 22
                        color: Theme.surfaceHover
                        Layout.leftMargin: 6
                        Layout.rightMargin: 6
                    }
                    AppIcon {
                        id: gameImage
                        objectName: "pingMonitoringGameImage"
                        iconSource: "image://appicon/" + impl.model.appId
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24

                        HoverHandler {
                            id: gameImageHoverHandler
                            objectName: "gameImageHoverHandler"
                            cursorShape: gameNameText.truncated ? Qt.PointingHandCursor : Qt.ArrowCursor
                        }
                        BrevanoToolTip {
                            objectName: "gameImageToolTip"
                            title: gameNameText.text
                            visible: gameNameText.truncated && gameImageHoverHandler.hovered
                        }
                    }
                    // The game measured, at both scales: its picture alone did not say which it was.
                    Text {
                        id: gameNameText
                        objectName: "gameNameText"
                        text: impl.model.appName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBodyLarge
                        font.weight: 600
                        Layout.maximumWidth: 200
                    }
                    Text {
                        objectName: "lastResultDate"
                        // The tooling knows no 64-bit integer; the seconds fit a number exactly.
                        text: Scripts.formatTimestampWithLocale(impl.model.timestamp, AppController.applicationLanguage) /* Qt 6.4 qmllint has no type qlonglong */ // qmllint disable type
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        color: Theme.textSecondary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        font.weight: 400
                        Layout.maximumWidth: 240
                        Layout.fillWidth: true
                    }
                    Item { Layout.fillWidth: true }
                    RowLayout {
                        spacing: 16

                        TextField {
                            id: textFieldSearchLibrary
                            objectName: "textFieldSearchLibrary"
                            Layout.preferredWidth: 296
                            Layout.preferredHeight: 44
                            placeholderText: qsTr("Search")
                            placeholderTextColor: Theme.textMuted
                            color: Theme.textBright
                            font.family: Theme.fontBody
                            font.styleName: "Regular"
                            font.pixelSize: Theme.fontSizeBody
                            verticalAlignment: TextInput.AlignVCenter
                            leftPadding: searchIconText.width * 1.5
                            background: Rectangle {
                                objectName: "textFieldSearchLibraryRectangle"
                                radius: 6
                                color: textFieldSearchLibrary.hovered ? Theme.surfaceHover : Theme.surfaceCard
                                border.width: 1
                                border.color: textFieldSearchLibrary.activeFocus ? Theme.textMuted : Theme.surfaceCard
                            }
                            Behavior on implicitWidth {
                                NumberAnimation { duration: 130; easing.type: Easing.InOutQuad }
                            }

                            PingGlyph {
                                id: searchIconText
                                text: "\uf002"
                                font.pixelSize: Theme.fontSizeSubtitle
                                width: 24
                                height: textFieldSearchLibrary.height
                                anchors.left: parent.left
                                anchors.leftMargin: 10
                                anchors.top: parent.top
                                anchors.topMargin: 13
                            }
                            Timer {
                                id: resultsSearchDebounce
                                objectName: "resultsSearchDebounce"
                                interval: 400
                                repeat: false
                                onTriggered: TrackManager.track(TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_RESULTS_SEARCH_SUBMIT)
                            }

                            // The filter follows every keystroke; only the report waits for a pause.
                            onTextChanged: {
                                if (text.length > 50) {
                                    text = text.substring(0, 50)
                                    return
                                }
                                impl.model.setCitySearchFilter(text)
                                impl.model.rebuildDisplayData()
                                if (text.length > 0)
                                    resultsSearchDebounce.restart()
                                else
                                    resultsSearchDebounce.stop()
                            }
                        }

                        Rectangle {
                            id: sortButton
                            objectName: "sortButton"
                            Layout.preferredWidth: 52
                            Layout.preferredHeight: 44
                            radius: 4
                            color: popupFilters.visible ? Theme.surfaceCard : filterMouseArea.containsMouse ? Theme.border : "transparent"
                            border.color: popupFilters.visible ? Theme.surfaceCard : Theme.border

                            PingGlyph {
                                anchors.centerIn: parent
                                text: "\uf884"
                                font.pixelSize: Theme.fontSizeBody
                            }
                            MouseArea {
                                id: filterMouseArea
                                objectName: "filterMouseArea"
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                onClicked: {
                                    if (popupFilters.visible) {
                                        popupFilters.close()
                                    } else {
                                        textFieldSearchLibrary.focus = false
                                        popupFilters.open()
                                    }
                                }
                            }

                            PingResultsSortPopup {
                                id: popupFilters
                                x: -sortButton.x * 0.43
                                y: sortButton.y + sortButton.height + 8
                                onRuleChosen: rule => {
                                    impl.model.setSortingRule(rule)
                                    impl.model.rebuildDisplayData()
                                }
                            }
                        }
                    }
                }

                // The results table: the servers column on the left, drawn above the interfaces
                // table on the right so that its continent bars run across the whole width. Both
                // halves are built from the same groups with the same heights, so their rows line up.
                Item {
                    id: tableContent
                    objectName: "tableContent"
                    height: serversColumn.implicitHeight
                    Layout.fillWidth: true
                    Layout.preferredHeight: height
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    Layout.topMargin: 24

                    ColumnLayout {
                        id: serversColumn
                        objectName: "serversColumn"
                        z: 1
                        width: tableContent.width
                        spacing: 0

                        Item {
                            Layout.minimumWidth: impl.serverColumnWidth
                            Layout.maximumWidth: impl.serverColumnWidth
                            Layout.preferredHeight: impl.headersRowHeight
                            Text {
                                anchors.fill: parent
                                anchors.leftMargin: 16
                                text: qsTr("Servers")
                                color: Theme.textSecondary
                                font.family: Theme.fontBody
                                font.weight: 600
                                font.pixelSize: Theme.fontSizeBody
                                verticalAlignment: Text.AlignVCenter
                                elide: Text.ElideRight
                            }
                        }

                        Repeater {
                            objectName: "serverGroupsRepeater"
                            model: impl.model.groupedServers

                            PingServerGroup {
                                columnWidth: impl.serverColumnWidth
                                rowHeight: impl.serverColumnHeight
                            }
                        }
                    }

                    Flickable {
                        id: interfacesTable
                        objectName: "interfacesTable"
                        anchors.right: tableContent.right
                        anchors.top: tableContent.top
                        width: tableContent.width - impl.serverColumnWidth
                        height: interfacesTableContent.implicitHeight
                        contentWidth: interfacesTableContent.width
                        flickableDirection: Flickable.HorizontalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true

                        WheelHandler {
                            objectName: "interfacesWheelHandler"
                            acceptedModifiers: Qt.ShiftModifier
                            onWheel: event => interfacesTable.flick(event.angleDelta.y * 8, 0)
                        }

                        ColumnLayout {
                            id: interfacesTableContent
                            width: interfacesTopRow.implicitWidth
                            spacing: 0

                            RowLayout {
                                id: interfacesTopRow
                                spacing: 0
                                Layout.preferredHeight: impl.headersRowHeight

                                Repeater {
                                    id: interfacesRepeater
                                    objectName: "interfacesRepeater"
                                    model: impl.model.interfaces

                                    Item {
                                        required property var modelData
                                        required property int index
                                        objectName: "interfaceHeader" + index
                                        Layout.preferredWidth: impl.interfaceColumnWidth
                                        Layout.preferredHeight: impl.headersRowHeight
                                        // What the column holds and over which interface: the
                                        // adapter's name alone read as a heading of its own.
                                        Text {
                                            objectName: "interfaceHeaderText"
                                            anchors.fill: parent
                                            text: parent.modelData && parent.modelData.name
                                                  ? qsTr("Ping over %1").arg(parent.modelData.name) : ""
                                            color: Theme.textSecondary
                                            font.family: Theme.fontBody
                                            font.weight: 600
                                            font.pixelSize: Theme.fontSizeBody
                                            verticalAlignment: Text.AlignVCenter
                                            elide: Text.ElideRight
                                        }
                                    }
                                }
                            }

                            ColumnLayout {
                                spacing: 0
                                Layout.fillWidth: true
                                Layout.preferredHeight: implicitHeight

                                Repeater {
                                    model: impl.model.groupedServers

                                    PingServerGroupPings {
                                        columnWidth: impl.interfaceColumnWidth
                                        rowHeight: impl.serverColumnHeight
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: emptyState
        objectName: "pingMonitoringEmptyState"
        visible: impl.isEmptyState
        radius: 8
        color: Theme.surfacePanel
        Layout.fillWidth: true
        Layout.preferredHeight: ShellWindow.resizeAspectRatio < 1 ? 431 * 0.66 : 431

        EmptyStateComponent {
            id: emptyStatePingMonitoring
            objectName: "emptyStatePingMonitoring"
            anchors.centerIn: parent
            width: parent.width
            iconSource: "\uf8da"
            noResultText: qsTr("No ping checked yet")
            textNotFound: qsTr("Verify the game's latency without Brevano. Data will appear here.")
            auxTextNotFound: qsTr("Want to test performance? <a href=\"#\">Choose a game to ping</a>")
            onLinkActivatedAction: {
                impl.openLibrary()
                TrackManager.track(TrackReasons.OPTIMIZATION_PFG_GAME_TABLE_CLICKED, { screen_name: Scripts.getCurrentPage() })
                TrackManager.track(TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_MODAL_LIBRARY_VIEWED)
            }
        }
    }

    Item { Layout.preferredHeight: 24 }
}
