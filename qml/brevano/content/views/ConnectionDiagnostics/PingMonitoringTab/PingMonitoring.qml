import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import PingForGames
import "../../../Scripts.js" as Scripts
import "../../../LocationHelper.js" as LocationHelper

// The analyzer's "Ping for games" tab: the last stored result of a game's ping, as continent
// groups of servers against one column per network interface, searchable by city and sortable;
// or, before any result, an invitation to ping a game. Nothing here pings: "Choose a game to ping"
// opens the analyzer page's game library, from which the region choice and the run follow.
//
// The tab keeps no result of its own: it sets the controller's display model's filter and order
// and asks it to rebuild, at its start and on every search and sort change, and draws the model.
//
// "main", "resizeAspectRatio" and the page's "libraryPopup" come from the context; the restyled
// controls name parts of themselves.
// qmllint disable unqualified deferred-property-id
ColumnLayout {
    id: root
    objectName: "pingMonitoring"

    property alias interfacesTable: interfacesTable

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

        // The grade of a ping in milliseconds.
        function getPingDotColor(pingValue) {
            if (pingValue <= 25)
                return "#22EBDF"
            if (pingValue <= 60)
                return "#22EBA3"
            if (pingValue <= 160)
                return "#EED80E"
            return "#EB8322"
        }

        function openLibrary() {
            ShellWindow.overlay = true
            libraryPopup.active = true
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

    component Glyph: Text {
        font.family: IconFonts.fontAwesome
        // The solid face: the family's default weight is its outline face, which lacks most glyphs.
        font.weight: Font.Black
        color: "#EBECED"
    }

    Rectangle {
        objectName: "pingMonitoringHeader"
        radius: 8
        color: "#111317"
        Layout.preferredHeight: 92
        Layout.fillWidth: true

        RowLayout {
            anchors.fill: parent
            spacing: 0

            Text {
                id: pingMonitoringText
                objectName: "pingMonitoringText"
                text: qsTr("Run ping test for a game")
                color: "#EBECED"
                font.family: "Ubuntu"
                font.pixelSize: 18
                font.weight: 500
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
                    color: !openLibraryButton.enabled ? "#242933" : hoverHandler.hovered ? "#EC4046" : "#F52929"
                    opacity: openLibraryButton.enabled && openLibraryButton.pressed ? 0.6 : 1
                    Text {
                        id: openLibraryButtonText
                        objectName: "openLibraryButtonText"
                        anchors.centerIn: parent
                        text: qsTr("Choose a game to ping")
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: "Ubuntu"
                        font.pixelSize: 16
                        font.weight: 700
                        color: openLibraryButton.enabled ? "#EBECED" : "#313741"
                    }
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
            color: "#111317"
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
                        color: "#EBECED"
                        font.family: "Ubuntu"
                        font.pixelSize: 16
                        font.weight: 500
                    }
                    Rectangle {
                        implicitWidth: 1
                        implicitHeight: 22
                        color: "#242933"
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
                            cursorShape: gameNameText.visible ? Qt.ArrowCursor : Qt.PointingHandCursor
                        }
                        BrevanoToolTip {
                            objectName: "gameImageToolTip"
                            title: gameNameText.text
                            visible: !gameNameText.visible && gameImageHoverHandler.hovered
                        }
                    }
                    Text {
                        id: gameNameText
                        objectName: "gameNameText"
                        text: impl.model.appName
                        visible: ShellWindow.resizeAspectRatio === 1
                        color: "#EBECED"
                        font.family: "Ubuntu"
                        font.pixelSize: 16
                        font.weight: 600
                    }
                    Text {
                        objectName: "lastResultDate"
                        // The tooling knows no 64-bit integer; the seconds fit a number exactly.
                        // qmllint disable type
                        text: Scripts.formatTimestampWithLocale(impl.model.timestamp, AppController.applicationLanguage)
                        // qmllint enable type
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        color: "#878D97"
                        font.family: "Ubuntu"
                        font.pixelSize: 14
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
                            placeholderTextColor: "#555C68"
                            color: "#ffffff"
                            font.family: "Ubuntu"
                            font.styleName: "Regular"
                            font.pixelSize: 14
                            verticalAlignment: TextInput.AlignVCenter
                            leftPadding: searchIconText.width * 1.5
                            background: Rectangle {
                                id: textFieldSearchLibraryRectangle
                                objectName: "textFieldSearchLibraryRectangle"
                                radius: 6
                                color: textFieldSearchLibrary.hovered ? "#242933" : "#191D24"
                                border.width: 1
                                border.color: textFieldSearchLibrary.activeFocus ? "#555C68" : "#191D24"
                            }
                            Behavior on implicitWidth {
                                NumberAnimation { duration: 130; easing.type: Easing.InOutQuad }
                            }

                            Glyph {
                                id: searchIconText
                                text: "\uf002"
                                font.pixelSize: 18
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
                            color: popupFilters.visible ? "#191D24" : filterMouseArea.containsMouse ? "#313741" : "transparent"
                            border.color: popupFilters.visible ? "#191D24" : "#313741"

                            Glyph {
                                anchors.centerIn: parent
                                text: "\uf884"
                                font.pixelSize: 14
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

                            Popup {
                                id: popupFilters
                                objectName: "popupFilters"
                                // Grown by the rows to the widest label plus 40.
                                property real finalWidth: 0
                                // A press on the sort button itself is left to the button, which
                                // closes the popup; closing on that press would reopen it on release.
                                closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
                                x: -sortButton.x * 0.43
                                y: sortButton.y + sortButton.height + 8
                                padding: 0
                                background: Rectangle {
                                    id: popupFiltersRectangle
                                    objectName: "popupFiltersRectangle"
                                    implicitWidth: popupFilters.finalWidth + 30
                                    implicitHeight: 192
                                    width: popupFilters.finalWidth + 30
                                    height: 192
                                    radius: 6
                                    color: "#191D24"

                                    ListView {
                                        id: listView
                                        objectName: "sortListView"
                                        anchors.fill: parent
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
                                            color: nameMouseArea.containsMouse ? "#242933" : "#191D24"

                                            Text {
                                                id: modelDataName
                                                text: sortRow.modelData.option
                                                color: "#EBECED"
                                                font.pixelSize: 14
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
                                            Glyph {
                                                objectName: "sortCheckIcon" + sortRow.index
                                                text: "\uf00c"
                                                font.pixelSize: 14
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
                                                    impl.model.setSortingRule(rule)
                                                    impl.model.rebuildDisplayData()
                                                    listView.currentIndex = sortRow.index
                                                    popupFilters.close()
                                                    TrackManager.track(TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_RESULTS_SORT_CLICKED,
                                                                       { sort_by: key })
                                                }
                                            }
                                        }
                                    }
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
                                color: "#878D97"
                                font.family: "Ubuntu"
                                font.weight: 600
                                font.pixelSize: 14
                                verticalAlignment: Text.AlignVCenter
                                elide: Text.ElideRight
                            }
                        }

                        Repeater {
                            objectName: "serverGroupsRepeater"
                            model: impl.model.groupedServers

                            ColumnLayout {
                                id: serverColumnInternal
                                required property var group
                                required property string region
                                required property int index
                                readonly property string continent: LocationHelper.codeToContinentName(region)
                                readonly property bool expanded: group ? group.expanded === true : false
                                readonly property var servers: group && group.servers ? group.servers : []
                                readonly property bool unresponsive: group ? group.unresponsive === true : false
                                objectName: "serverGroup" + index
                                spacing: 0
                                Layout.fillWidth: true

                                Item {
                                    objectName: "groupBar"
                                    Layout.preferredHeight: 40
                                    Layout.fillWidth: true
                                    Layout.bottomMargin: serverColumnInternal.expanded ? 0 : 8

                                    Rectangle {
                                        anchors.fill: parent
                                        radius: 6
                                        color: "#191D24"
                                    }
                                    RowLayout {
                                        id: continentRow
                                        x: 16
                                        width: impl.serverColumnWidth - 32
                                        height: parent.height
                                        spacing: 16

                                        Text {
                                            objectName: "continentName"
                                            text: serverColumnInternal.continent
                                            color: "#E0E1E2"
                                            font.weight: 600
                                            font.pixelSize: 14
                                            elide: Text.ElideRight
                                            Layout.alignment: Qt.AlignVCenter
                                            Layout.preferredWidth: implicitWidth
                                            Layout.maximumWidth: continentRow.width - badge.width - continentRow.spacing
                                        }
                                        Rectangle {
                                            id: badge
                                            implicitWidth: 22
                                            implicitHeight: 22
                                            radius: 6
                                            color: "#111317"
                                            border.color: "#242933"
                                            Layout.alignment: Qt.AlignVCenter
                                            Text {
                                                objectName: "groupBadgeText"
                                                anchors.centerIn: parent
                                                text: serverColumnInternal.servers.length
                                                color: "#EBECED"
                                                font.weight: 600
                                                font.pixelSize: 10
                                            }
                                        }
                                        Item { Layout.fillWidth: true }
                                    }
                                    Glyph {
                                        objectName: "groupArrow"
                                        text: serverColumnInternal.expanded ? "\uf077" : "\uf078"
                                        color: "#E0E1E2"
                                        font.pixelSize: 20
                                        anchors.right: parent.right
                                        anchors.rightMargin: 24
                                        anchors.verticalCenter: parent.verticalCenter
                                    }
                                    MouseArea {
                                        objectName: "groupBarMouseArea"
                                        anchors.fill: parent
                                        cursorShape: Qt.PointingHandCursor
                                        onClicked: serverColumnInternal.group.toggleExpanded()
                                    }
                                }

                                ColumnLayout {
                                    objectName: "regionList"
                                    visible: serverColumnInternal.expanded
                                    spacing: 0
                                    Layout.preferredWidth: impl.serverColumnWidth
                                    Layout.maximumWidth: impl.serverColumnWidth
                                    Layout.preferredHeight: implicitHeight

                                    Repeater {
                                        model: serverColumnInternal.servers

                                        Item {
                                            id: regionRow
                                            required property var modelData
                                            required property int index
                                            objectName: "regionRow" + index
                                            Layout.preferredHeight: impl.serverColumnHeight
                                            Layout.fillWidth: true

                                            Image {
                                                objectName: "regionFlag"
                                                width: 16
                                                height: 16
                                                sourceSize.width: 32
                                                sourceSize.height: 32
                                                anchors.right: serverNameContainer.left
                                                anchors.rightMargin: 8
                                                anchors.verticalCenter: parent.verticalCenter
                                                source: serverColumnInternal.unresponsive
                                                        ? "qrc:/qt/qml/brevano/content/assets/images/icons/circle-exclamation.svg"
                                                        : Scripts.flagSource(regionRow.modelData.country)
                                            }
                                            ColumnLayout {
                                                id: serverNameContainer
                                                anchors.fill: parent
                                                anchors.leftMargin: 40
                                                anchors.rightMargin: 16
                                                anchors.topMargin: 10
                                                anchors.bottomMargin: 10
                                                spacing: 2

                                                Text {
                                                    objectName: "regionCity"
                                                    text: serverColumnInternal.unresponsive ? qsTr("Server unresponsive")
                                                                                            : (regionRow.modelData.city || "")
                                                    color: "#EBECED"
                                                    font.pixelSize: 14
                                                    elide: Text.ElideRight
                                                    Layout.preferredHeight: 18
                                                    Layout.fillWidth: true
                                                }
                                                Text {
                                                    objectName: "regionAlias"
                                                    text: serverColumnInternal.unresponsive ? qsTr("Connection failed")
                                                                                            : (regionRow.modelData.alias || "")
                                                    color: "#878D97"
                                                    font.pixelSize: 12
                                                    elide: Text.ElideRight
                                                    Layout.preferredHeight: 16
                                                    Layout.fillWidth: true
                                                }
                                            }
                                        }
                                    }
                                }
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
                                        Text {
                                            objectName: "interfaceHeaderText"
                                            anchors.fill: parent
                                            text: parent.modelData && parent.modelData.name ? parent.modelData.name : ""
                                            color: "#878D97"
                                            font.family: "Ubuntu"
                                            font.weight: 600
                                            font.pixelSize: 14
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

                                    ColumnLayout {
                                        id: pingsPerRegionColumn
                                        required property var group
                                        required property string region
                                        required property int index
                                        readonly property bool expanded: group ? group.expanded === true : false
                                        readonly property var servers: group && group.servers ? group.servers : []
                                        readonly property bool unresponsive: group ? group.unresponsive === true : false
                                        objectName: "pingsGroup" + index
                                        spacing: 0
                                        clip: true
                                        Layout.topMargin: 40
                                        Layout.bottomMargin: expanded ? 0 : 8
                                        Layout.fillWidth: true
                                        Layout.preferredHeight: implicitHeight

                                        Repeater {
                                            model: pingsPerRegionColumn.servers

                                            RowLayout {
                                                id: pingsRow
                                                required property var modelData
                                                required property int index
                                                objectName: "pingsRow" + index
                                                visible: pingsPerRegionColumn.expanded
                                                spacing: 0
                                                Layout.preferredHeight: impl.serverColumnHeight
                                                Layout.fillWidth: true

                                                Repeater {
                                                    model: pingsRow.modelData.pingsPerInterface

                                                    Item {
                                                        id: pingDelegate
                                                        required property var modelData
                                                        required property int index
                                                        readonly property int minPing: modelData ? modelData.minPing : 0
                                                        readonly property bool pingIsValid: !pingsPerRegionColumn.unresponsive
                                                                                            && minPing > 0
                                                        objectName: "pingCell" + index
                                                        Layout.preferredWidth: impl.interfaceColumnWidth
                                                        Layout.maximumWidth: impl.interfaceColumnWidth
                                                        Layout.fillHeight: true

                                                        Rectangle {
                                                            id: pingDot
                                                            objectName: "pingDot"
                                                            width: 8
                                                            height: 8
                                                            radius: 4
                                                            color: pingDelegate.pingIsValid ? impl.getPingDotColor(pingDelegate.minPing)
                                                                                            : "transparent"
                                                            anchors.left: parent.left
                                                            anchors.verticalCenter: parent.verticalCenter
                                                        }
                                                        Text {
                                                            objectName: "pingText"
                                                            text: pingDelegate.pingIsValid ? qsTr("%1 ms").arg(pingDelegate.minPing) : "-"
                                                            color: "#EBECED"
                                                            font.family: "Ubuntu"
                                                            font.weight: 400
                                                            font.pixelSize: 14
                                                            elide: Text.ElideRight
                                                            anchors.left: pingDot.right
                                                            anchors.leftMargin: 8
                                                            anchors.right: parent.right
                                                            anchors.rightMargin: 16
                                                            anchors.verticalCenter: parent.verticalCenter
                                                        }
                                                    }
                                                }
                                            }
                                        }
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
        color: "#111317"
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
