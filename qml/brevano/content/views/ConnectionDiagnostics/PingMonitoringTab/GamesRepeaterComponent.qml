pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import AppsModel
import "../../../Scripts.js" as Scripts

// The game picker of "Ping for games", the content of the library side panel: the games whose
// servers can be pinged as a grid of tiles, searchable by name or tag and filterable by category.
// A pick hands the game up (`gamePicked`): the analyzer page opens the region choice with it, the
// region choice page changes its game in place. The pick and the close control close the panel. The grid keeps its own view of the apps, so its search,
// category and scroll position last exactly as long as the panel.
Rectangle {
    id: gamesRepeaterComponent
    objectName: "gamesRepeaterComponent"

    property bool searchNotFound: false
    // The games the view shows, followed as the catalogue changes (games may arrive while the
    // panel is open).
    property int gameCount: appsModelGames.rowCount()
    // No game at all, not one that a search or a category hides.
    readonly property bool noPingGamesAvailable: gameCount === 0 && appsModelGames.filter === ""
        && appsModelGames.category === ""

    function searchStatus() {
        gameCount = appsModelGames.rowCount()
        searchNotFound = gameCount === 0 && textFieldSearchLibrary.text !== ""
    }

    // { appId, gameName, gameIcon, category }.
    signal gamePicked(var game)
    // The hosting loader unloads the panel.
    signal closeRequested()

    function close() {
        closeRequested()
        ShellWindow.overlay = false
    }

    function pick(appId, name, icon, category) {
        TrackManager.trackApp(TrackReasons.OPTIMIZATION_PFG_SELECTED_GAME_CLICKED, appId,
                              { screen_name: Scripts.getCurrentPage() })
        TrackManager.trackApp(TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_GAME_SELECT_CONFIG, appId)
        gamePicked({ appId: appId, gameName: name, gameIcon: icon, category: Scripts.getCategories(category) })
        close()
    }

    color: Theme.surfacePanel
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    implicitWidth: width
    implicitHeight: height

    AppsModel {
        id: appsModelGames
        gamePingOnly: true
        sortRole: AppsModel.Enabled
    }

    Connections {
        target: appsModelGames
        function onCategoryChanged(val) {
            if (val === "")
                textFieldSearchLibrary.text = ""
            gamesRepeaterComponent.searchStatus()
        }
        function onFilterChanged(val) {
            gamesRepeaterComponent.searchStatus()
        }
        function onRowsInserted() {
            gamesRepeaterComponent.searchStatus()
        }
        function onRowsRemoved() {
            gamesRepeaterComponent.searchStatus()
        }
        function onModelReset() {
            gamesRepeaterComponent.searchStatus()
        }
        function onLayoutChanged() {
            gamesRepeaterComponent.searchStatus()
        }
    }

    component Glyph: Text {
        font.family: IconFonts.fontAwesome
        // The solid face: the family's default weight is its outline face, which lacks most glyphs.
        font.weight: Font.Black
        color: Theme.textPrimary
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 17

        RowLayout {
            id: headerLibraryRowLayout

            Text {
                font.family: Theme.fontBody
                text: qsTr("Library")
                color: Theme.textPrimary
                font.weight: 600
                font.pixelSize: Theme.fontSizeSubtitle
            }
            Label {
                id: titlesNumber
                objectName: "titlesNumber"
                font.family: Theme.fontBody
                readonly property int numTitles: gamesRepeaterComponent.gameCount
                text: qsTr("%1 results").arg(numTitles)
                visible: !gamesRepeaterComponent.searchNotFound
                leftPadding: 16
                color: Theme.textSecondary
                font.weight: 600
                font.pixelSize: Theme.fontSizeBody
            }
            Item { Layout.fillWidth: true }
            Glyph {
                id: closeIconButton
                objectName: "closeIconButton"
                text: "\uf00d"
                width: 40
                height: 40
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                Layout.topMargin: 10
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Theme.fontSizeTitle
                MouseArea {
                    objectName: "closeIconMouseArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        TrackManager.track(TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_LIBRARY_DISMISS_CLICKED)
                        gamesRepeaterComponent.close()
                    }
                }
            }
        }

        RowLayout {
            id: searchLibraryRowLayout
            spacing: 16

            TextField {
                id: textFieldSearchLibrary
                objectName: "textFieldSearchLibrary"
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                color: Theme.textBright
                placeholderText: qsTr("Search for a game")
                placeholderTextColor: Theme.textMuted
                font.family: Theme.fontBody
                font.styleName: "Regular"
                font.pixelSize: Theme.fontSizeBody
                verticalAlignment: TextInput.AlignVCenter
                leftPadding: searchIconText.width * 1.5
                enabled: !gamesRepeaterComponent.noPingGamesAvailable
                background: Rectangle {
                    radius: 6
                    color: Theme.surfaceCard
                    border.color: Theme.surfaceCard
                }
                Behavior on implicitWidth {
                    NumberAnimation { duration: 130; easing.type: Easing.InOutQuad }
                }

                Timer {
                    id: librarySearchDebounce
                    objectName: "librarySearchDebounce"
                    interval: 400
                    repeat: false
                    onTriggered: TrackManager.track(TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_LIBRARY_SEARCH_SUBMIT)
                }
                Glyph {
                    id: searchIconText
                    text: "\uf002"
                    width: 24
                    height: textFieldSearchLibrary.height
                    font.pixelSize: Theme.fontSizeSubtitle
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.top: parent.top
                    anchors.topMargin: 13
                }

                // The grid follows every keystroke; only the report waits for a pause.
                onTextChanged: {
                    if (text.length > 50) {
                        text = text.substring(0, 50)
                        return
                    }
                    appsModelGames.filter = text
                    appsModelGames.filterSearchTags = true
                    if (text.length > 0)
                        librarySearchDebounce.restart()
                    else
                        librarySearchDebounce.stop()
                }
            }
            Rectangle {
                id: divider
                implicitWidth: 1
                implicitHeight: 22
                color: Theme.surfaceHover
            }
            Rectangle {
                id: sortButton
                objectName: "categoryButton"
                implicitWidth: 52
                implicitHeight: 44
                radius: 4
                border.color: Theme.border
                color: popupFilters.visible ? Theme.border : filterMouseArea.containsMouse ? Theme.surfaceCard : "transparent"
                Glyph {
                    anchors.centerIn: parent
                    text: "\uf0dc"
                    font.pixelSize: Theme.fontSizeBody
                }
                MouseArea {
                    id: filterMouseArea
                    objectName: "categoryMouseArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    enabled: !gamesRepeaterComponent.noPingGamesAvailable
                    onClicked: popupFilters.open()
                }
            }
        }

        Rectangle {
            objectName: "gamesGridFrame"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 7
            Layout.bottomMargin: 12
            radius: 6
            color: "transparent"
            border.width: 1
            border.color: Theme.surfaceHover

            GridView {
                id: gamesRepeater
                objectName: "gamesRepeater"
                anchors.fill: parent
                anchors.margins: 20
                clip: true
                cellWidth: 130
                cellHeight: 130
                model: appsModelGames
                ScrollBar.vertical: CustomScrollBar { policy: ScrollBar.AsNeeded }

                delegate: Item {
                    id: tile
                    required property var model
                    required property int index
                    objectName: "gameTile" + index
                    width: 130
                    height: 130

                    Rectangle {
                        id: gameModelImageColumn
                        width: 121
                        height: 118
                        radius: 6
                        color: appMouseArea.containsMouse ? Theme.surfaceHighlight : "transparent"

                        AppIcon {
                            id: gameImage
                            iconSource: tile.model.icon
                            width: 54
                            height: 54
                            anchors.horizontalCenter: parent.horizontalCenter
                            anchors.top: parent.top
                            anchors.topMargin: 8
                        }
                        Text {
                            id: modelNameText
                            objectName: "gameTileName"
                            text: tile.model.name
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.leftMargin: 4
                            anchors.rightMargin: 4
                            anchors.top: gameImage.bottom
                            anchors.topMargin: 12
                            // As tall as the (at most two) lines a long name breaks into.
                            maximumLineCount: 2
                            wrapMode: Text.WordWrap
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignTop
                            color: Theme.textSecondary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBody
                            font.weight: 500

                            BrevanoToolTip {
                                objectName: "gameTileToolTip"
                                title: modelNameText.text
                                visible: modelNameText.truncated && appMouseArea.containsMouse
                            }
                        }
                        MouseArea {
                            id: appMouseArea
                            objectName: "gameTileMouseArea"
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: gamesRepeaterComponent.pick(tile.model.id, tile.model.name, tile.model.icon,
                                                                   tile.model.category)
                        }
                    }
                }
            }

            Rectangle {
                objectName: "gamesEmptyStateHolder"
                width: parent.width
                height: ShellWindow.resizeAspectRatio < 1 ? 200 : 220
                color: "transparent"
                anchors.centerIn: parent

                EmptyStateComponent {
                    objectName: "searchEmptyState"
                    width: parent.width
                    height: parent.height * 0.6
                    anchors.centerIn: parent
                    visible: gamesRepeaterComponent.searchNotFound
                    iconSource: "\uf002"
                    noResultText: qsTr("No results")
                    textNotFound: qsTr("We could not find \"%1\". The game may not be available for ping measurement right now.")
                                  .arg(Scripts.escapeMarkup(textFieldSearchLibrary.text))
                }
                EmptyStateComponent {
                    objectName: "unavailableEmptyState"
                    width: parent.width
                    height: parent.height * 0.6
                    anchors.centerIn: parent
                    visible: gamesRepeaterComponent.noPingGamesAvailable
                    iconSource: "\ue36a"
                    noResultText: qsTr("Ping measurement unavailable")
                    textNotFound: qsTr("It could be a server issue or a temporary error. Please try again later.")
                }
            }
        }
    }

    Rectangle {
        id: popupAnchor
        width: 1
        height: 1
        visible: false
        x: sortButton.x + sortButton.width - (popupFilters.finalWidth + 30)
    }

    Popup {
        id: popupFilters
        objectName: "categoryPopup"
        // Grown by the rows to the widest label plus 40.
        property real finalWidth: 0
        x: popupAnchor.x
        y: sortButton.y + 125
        padding: 0
        background: Rectangle {
            objectName: "categoryPopupRectangle"
            implicitWidth: popupFilters.finalWidth + 30
            implicitHeight: 336
            width: popupFilters.finalWidth + 30
            height: 336
            radius: 6
            color: Theme.surfaceCard
        }

        // The popup's content, over the whole background (no padding).
        ListView {
            id: listView
            objectName: "categoryListView"
            // Sized as the background from the start, so that its rows are made with it.
            width: popupFilters.finalWidth + 30
            height: 336
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: CustomScrollBar { policy: ScrollBar.AsNeeded }
            model: [
                { option: qsTr("All programs"), key: "" },
                { option: qsTr("Games"), key: "game" },
                { option: qsTr("Browser"), key: "browser" },
                { option: qsTr("Voice"), key: "voice" },
                { option: qsTr("Launcher"), key: "launcher" },
                { option: qsTr("Streaming"), key: "streaming" },
                { option: qsTr("Emulator"), key: "emulator" }
            ]
            delegate: Rectangle {
                id: optionRow
                required property var modelData
                required property int index
                objectName: "categoryRow" + index
                width: popupFilters.finalWidth + 30
                height: 48
                radius: 6
                color: nameMouseArea.containsMouse ? Theme.surfaceHover : Theme.surfaceCard

                Text {
                    id: modelDataName
                    font.family: Theme.fontBody
                    text: optionRow.modelData.option
                    color: Theme.textPrimary
                    font.weight: 500
                    font.pixelSize: Theme.fontSizeBody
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
                    objectName: "categoryCheckIcon" + optionRow.index
                    text: "\uf00c"
                    font.pixelSize: Theme.fontSizeBody
                    visible: optionRow.index === listView.currentIndex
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
                        listView.currentIndex = optionRow.index
                        appsModelGames.category = optionRow.modelData.key
                        if (appsModelGames.category === "")
                            appsModelGames.filter = ""
                    }
                }
            }
        }
    }
}
