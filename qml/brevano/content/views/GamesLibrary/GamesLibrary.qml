pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import AppsModel
import "../../Scripts.js" as Scripts

// The games library: every app the service can optimise, with a category menu, a search over
// names and tags, a grid of tiles (installed games first, then enabled ones, then by name) and an
// alphabet index that follows the flicking and jumps to a letter. A tile opens its game's page;
// the header's "Request game" opens the request popup. Nothing outlives the page: each visit
// starts with an empty search, no category, "#" current and the grid at its top.
Brevano_Page {
    id: gamesLibraryScreen
    objectName: "gamesLibraryScreen"

    property bool searchNotFound: false
    property bool shouldOpenRequestPopup: false
    property alias requestGamePopup: requestGamePopup
    readonly property real scale_: ShellWindow.resizeAspectRatio
    readonly property int maxSearchLength: 50

    signal ftueEvent(var payload)

    function searchStatus() {
        searchNotFound = appsModel.rowCount() === 0 && textFieldSearchLibrary.text !== ""
    }

    // Puts the row the model recorded for the letter at the top of the grid.
    function jumpToLetter(letter) {
        gamesRepeater.positionViewAtIndex(appsModel.getAlphabeticalIndex(letter), GridView.Beginning)
    }

    title: qsTr("Library")
    headerImage: "Library.png"
    scrollEnabled: false

    Component.onCompleted: {
        if (shouldOpenRequestPopup) {
            shouldOpenRequestPopup = false
            requestGamePopup.active = true
        }
        AppController.discoverInstalledApps()
    }

    AppsModel {
        id: appsModel
        sortRole: AppsModel.Enabled
    }

    Connections {
        target: appsModel
        function onCategoryChanged(val) {
            if (val === "")
                textFieldSearchLibrary.text = ""
            gamesLibraryScreen.searchStatus()
        }
        function onFilterChanged(val) { gamesLibraryScreen.searchStatus() }
    }

    Connections {
        target: AppController
        function onInstalledGamesDiscovered() { appsModel.updateAlphabeticalIndexes() }
    }

    headerButtons: Button {
        id: buttonRequest
        objectName: "buttonRequest"
        anchors.right: parent ? parent.right : undefined
        height: 44
        width: implicitContentWidth + 28
        background: Rectangle {
            radius: 4
            border.width: 1
            border.color: "transparent"
            color: requestGameButtonHoverHandler.hovered ? Theme.surfaceHover : Theme.surfaceCard
        }
        contentItem: Text {
            text: qsTr("Request game")
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBodyLarge
            font.weight: 600
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        HoverHandler {
            id: requestGameButtonHoverHandler
            cursorShape: Qt.PointingHandCursor
        }
        onClicked: {
            TrackManager.track(TrackReasons.GAMES_LIBRARY_GAME_REQUEST_CLICKED, {})
            requestGamePopup.active = true
        }
    }

    content: ColumnLayout {
        id: gamesLibraryContent
        objectName: "gamesLibraryContent"
        width: gamesLibraryScreen.width - 72
        height: gamesLibraryScreen.height - gamesLibraryScreen.reservedHeaderHeight - 36
        spacing: 0

        RowLayout {
            id: rootLibraryContainerRow
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 32 * gamesLibraryScreen.scale_

            ColumnLayout {
                Layout.preferredWidth: 170 * gamesLibraryScreen.scale_
                Layout.minimumWidth: 170 * gamesLibraryScreen.scale_
                Layout.maximumWidth: 170 * gamesLibraryScreen.scale_
                Layout.fillHeight: true
                spacing: 40 * gamesLibraryScreen.scale_

                SideMenu {
                    id: sideMenuLibrary
                    libraryModel: appsModel
                    Layout.fillWidth: true
                    onCategoryChanged: {
                        if (alphabeticalIndexListView.currentIndex >= 0)
                            gamesLibraryScreen.jumpToLetter(alphabeticalIndexListView.model[alphabeticalIndexListView.currentIndex])
                    }
                }
                Item {
                    Layout.fillHeight: true
                }
            }

            ColumnLayout {
                objectName: "step1"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignTop
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 14

                    TextField {
                        id: textFieldSearchLibrary
                        objectName: "textFieldSearchLibrary"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 44
                        color: Theme.textBright
                        placeholderText: qsTr("Search")
                        placeholderTextColor: Theme.textMuted
                        font.family: Theme.fontBody
                        font.styleName: "Regular"
                        font.pixelSize: Theme.fontSizeBody
                        verticalAlignment: TextInput.AlignVCenter
                        // The magnifier stands at the field's start, at the right in a mirrored
                        // window as the navigation bar's does.
                        leftPadding: LayoutMirroring.enabled ? 12 : 36
                        rightPadding: LayoutMirroring.enabled ? 36 : 12
                        Behavior on implicitWidth {
                            NumberAnimation { duration: 130; easing.type: Easing.InOutQuad }
                        }
                        background: Rectangle {
                            radius: 6
                            color: Theme.surfaceCard
                            border.color: Theme.surfaceCard
                        }
                        onTextChanged: {
                            if (text.length > gamesLibraryScreen.maxSearchLength) {
                                text = text.substring(0, gamesLibraryScreen.maxSearchLength)
                                return
                            }
                            appsModel.filter = text
                            appsModel.filterSearchTags = true
                            appsModel.updateAlphabeticalIndexes()
                        }

                        Text {
                            id: searchIconText
                            objectName: "searchIconText"
                            width: 24
                            height: parent.height
                            anchors.left: parent.left
                            anchors.leftMargin: 10 * gamesLibraryScreen.scale_
                            y: 13
                            text: IconGlyphs.glyph("\uf002")
                            font.family: IconFonts.fontAwesome
                            font.weight: Font.Black
                            font.pixelSize: Theme.fontSizeSubtitle
                            color: Theme.textPrimary
                        }
                    }
                }

                Rectangle {
                    objectName: "emptyStateBox"
                    Layout.preferredWidth: textFieldSearchLibrary.width
                    Layout.preferredHeight: gamesLibraryScreen.scale_ < 1 ? 200 : 220
                    Layout.topMargin: 16 * gamesLibraryScreen.scale_
                    radius: 10
                    color: Theme.surfacePanel
                    visible: gamesLibraryScreen.searchNotFound

                    EmptyStateComponent {
                        objectName: "libraryEmptyState"
                        anchors.centerIn: parent
                        width: parent.width
                        height: parent.height * 0.6
                        iconSource: "\uf002"
                        noResultText: qsTr("No results")
                        textNotFound: qsTr("We could not find \"%1\".").arg(Scripts.escapeMarkup(textFieldSearchLibrary.text))
                        auxTextNotFound: qsTr("Did not find what you wanted? <a href=\"#\"> Request Game </a>")
                        onLinkActivatedAction: {
                            if (!ShellTutorial.isTutorialRunning)
                                requestGamePopup.active = true
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.topMargin: 16 * gamesLibraryScreen.scale_
                    spacing: 0

                    GridView {
                        id: gamesRepeater
                        objectName: "gamesRepeater"
                        property string lastLoadedLetter: ""
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        cellWidth: 130
                        cellHeight: 130
                        clip: true
                        // Tiles are made as they come into view, none ahead between frames: the
                        // search changes the rows at any keystroke, and a tile still in the making
                        // when its row went stayed the grid's request, cancelled by that row when
                        // the page went.
                        cacheBuffer: 0
                        model: appsModel
                        ScrollBar.vertical: CustomScrollBar {
                            policy: ScrollBar.AsNeeded
                        }
                        delegate: GamesLibraryTile {
                            page: gamesLibraryScreen
                            grid: gamesRepeater
                            letterIndex: alphabeticalIndexListView
                        }
                        Component.onCompleted: appsModel.updateAlphabeticalIndexes()
                    }

                    ColumnLayout {
                        Layout.preferredWidth: 12
                        Layout.fillHeight: true
                        spacing: 0

                        Item { Layout.fillHeight: true }

                        ListView {
                            id: alphabeticalIndexListView
                            objectName: "alphabeticalIndexListView"
                            Layout.preferredWidth: 20
                            Layout.preferredHeight: contentHeight
                            Layout.minimumHeight: contentHeight
                            Layout.maximumHeight: contentHeight
                            Layout.alignment: Qt.AlignHCenter
                            spacing: 2 * gamesLibraryScreen.scale_
                            cacheBuffer: 0
                            interactive: false
                            visible: !gamesLibraryScreen.searchNotFound
                            model: ["#", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
                                "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"]
                            highlight: Qt.createComponent("GamesLibraryLetterHighlight.qml")

                            function updateCurrentLetterIndex(letter) {
                                currentIndex = letter < "A" ? 0 : model.indexOf(letter)
                            }

                            delegate: Text {
                                id: letterEntry
                                font.family: Theme.fontBody
                                required property int index
                                required property string modelData
                                readonly property bool isCurrent: index === alphabeticalIndexListView.currentIndex
                                objectName: "letter_" + modelData
                                width: ListView.view.width
                                font.pixelSize: isCurrent ? 18 * gamesLibraryScreen.scale_
                                                          : Math.max(14 * gamesLibraryScreen.scale_, 12)
                                height: (font.pixelSize + 4) * gamesLibraryScreen.scale_
                                text: modelData
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                color: indexMouseArea.containsMouse ? Theme.accent : (isCurrent ? Theme.textPrimary : Theme.textMuted)

                                MouseArea {
                                    id: indexMouseArea
                                    objectName: "indexMouseArea"
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: {
                                        alphabeticalIndexListView.currentIndex = letterEntry.index
                                        gamesLibraryScreen.jumpToLetter(letterEntry.modelData)
                                    }
                                }
                            }
                        }

                        Item { Layout.fillHeight: true }
                    }
                }
            }
        }
    }

    // The request popup, made afresh at each opening so every form starts empty.
    Loader {
        id: requestGamePopup
        objectName: "requestGamePopup"
        parent: gamesLibraryScreen
        width: gamesLibraryScreen.width
        height: gamesLibraryScreen.height
        active: false
        visible: active
        // Named by its file: its documents are read only when it is first asked for.
        source: "RequestGamePopup.qml"
        onLoaded: {
            const popup = item as RequestGamePopup
            ShellWindow.overlay = true
            popup.open()
        }
    }
    Connections {
        target: requestGamePopup.item as RequestGamePopup
        function onOpened() {
            GameRequestController.startMonitor()
        }
        function onClosed() {
            requestGamePopup.active = false
            ShellWindow.overlay = false
            GameRequestController.stopMonitor()
        }
    }
}
