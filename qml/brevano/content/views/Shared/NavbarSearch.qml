pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import "../../Scripts.js" as Scripts

// The navbar's game search: typing opens a list of the matching apps under the field; choosing
// one opens its game page (through the unsaved-routes question while route settings are not
// applied), and with no match it offers to request the app. The search is transient: whenever
// the list closes, the text is cleared and the field gives up the focus. The state it shows
// (`searchedText`, `gameIsNotFound`) lives on the navbar.
ColumnLayout {
    id: columnPopupSearch
    objectName: "columnPopupSearch"

    // The navbar, which holds the search's state.
    required property var navbar
    required property var searchModel

    readonly property real scale_: ShellWindow.resizeAspectRatio
    readonly property int maxSearchLength: 50
    readonly property string gamePageSource: "../content/views/GamePage/GamePage.qml"
    readonly property string libraryPageSource: "../content/views/GamesLibrary/GamesLibrary.qml"

    // The app a chosen row stood for, copied when it was chosen: the rows change as soon as the
    // search clears, and the question must still act on that app.
    property var pendingGame: null
    // How many apps the last text change left in the list.
    property int resultCount: 0

    function gamePageData(game) {
        return Scripts.gamePageData(game.appId, game.gameName, game.gameIcon, Scripts.getCategories(game.gameCategory))
    }

    function openGamePage(game) {
        ShellWindow.pagesLoader.navigate(gamePageSource, "GamePage", gamePageData(game))
    }

    function chooseGame(game) {
        if (ShellSession.resetRouteSettings) {
            pendingGame = game
            dialogConfirmation.open()
        } else {
            openGamePage(game)
        }
        popupSearchGame.close()
    }

    function requestApplication() {
        if (Scripts.getCurrentPage() === "library" && ShellWindow.pagesLoader.item && ShellWindow.pagesLoader.item.requestGamePopup)
            ShellWindow.pagesLoader.item.requestGamePopup.active = true
        else
            ShellWindow.pagesLoader.navigate(libraryPageSource, "GamesLibrary", { shouldOpenRequestPopup: true })
        popupSearchGame.close()
    }

    function applyText(text) {
        if (text.length > maxSearchLength) {
            textFieldSearchNavbar.text = text.substring(0, maxSearchLength)
            return
        }
        navbar.searchedText = text
        searchModel.filter = navbar.searchedText
        resultCount = searchModel.rowCount()
        navbar.gameIsNotFound = resultCount === 0
        if (text.trim() === "") {
            if (popupSearchGame.opened || popupSearchGame.visible)
                popupSearchGame.close()
            closeIconButton.visible = false
        } else {
            if (!popupSearchGame.visible)
                popupSearchGame.open()
            popupSearchGame.y = textFieldSearchNavbar.height + 10
            closeIconButton.visible = true
        }
    }

    spacing: 0

    TextField {
        id: textFieldSearchNavbar
        objectName: "textFieldSearchNavbar"
        Layout.preferredWidth: 300 * columnPopupSearch.scale_
        Layout.preferredHeight: 40 * columnPopupSearch.scale_
        Layout.alignment: Qt.AlignVCenter
        Behavior on Layout.preferredWidth {
            NumberAnimation { duration: 500; easing.type: Easing.InOutQuad }
        }
        placeholderText: qsTr("Search")
        placeholderTextColor: Theme.textMuted
        color: Theme.textPrimary
        font.family: Theme.fontBody
        font.styleName: "Regular"
        font.pixelSize: Theme.fontSizeBody
        verticalAlignment: TextInput.AlignVCenter
        // The icons swap sides in a right-to-left layout, and the text's room with them.
        leftPadding: LayoutMirroring.enabled ? closeIconButton.width + 10 : searchIconButton.width + 5
        rightPadding: LayoutMirroring.enabled ? searchIconButton.width + 5 : closeIconButton.width + 10

        background: Rectangle {
            objectName: "textFieldSearchNavbarRectangle"
            color: Theme.surfaceCard
            radius: 6
            border.color: Theme.surfaceCard
        }

        onTextChanged: columnPopupSearch.applyText(text)
        onActiveFocusChanged: {
            if (!activeFocus) {
                closeIconButton.visible = false
                text = ""
            }
        }
        Keys.onReturnPressed: TrackManager.track(TrackReasons.TOPBAR_SEARCH_SUBMIT)
        Keys.onEnterPressed: TrackManager.track(TrackReasons.TOPBAR_SEARCH_SUBMIT)

        Text {
            id: searchIconButton
            objectName: "searchIconButton"
            width: 40
            height: 40
            // At the field's start, where its text leaves it room; the alignment, set, mirrors with it.
            x: LayoutMirroring.enabled ? parent.width - width - 10 * columnPopupSearch.scale_ : 10 * columnPopupSearch.scale_
            horizontalAlignment: Text.AlignLeft
            y: 10 * columnPopupSearch.scale_
            text: IconGlyphs.glyph("\uf002")
            color: Theme.textSecondary
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Math.max(Theme.fontSizeTitle * columnPopupSearch.scale_, 16)
            MouseArea {
                id: iconSearchMouseArea
                objectName: "iconSearchMouseArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    closeIconButton.visible = true
                    textFieldSearchNavbar.forceActiveFocus()
                }
            }
        }

        Text {
            id: closeIconButton
            objectName: "closeIconButton"
            anchors.right: parent.right
            anchors.rightMargin: 10 * columnPopupSearch.scale_
            y: 10 * columnPopupSearch.scale_
            visible: textFieldSearchNavbar.activeFocus || columnPopupSearch.navbar.searchedText !== ""
            text: IconGlyphs.glyph("\uf00d")
            color: Theme.textSecondary
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Math.max(Theme.fontSizeTitle * columnPopupSearch.scale_, 16)
            MouseArea {
                id: closeIconBtnMouseArea
                objectName: "closeIconBtnMouseArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                function clearSearch() {
                    closeIconButton.visible = false
                    textFieldSearchNavbar.text = ""
                    textFieldSearchNavbar.focus = false
                }
                onClicked: clearSearch()
            }
        }
    }

    Popup {
        id: popupSearchGame
        objectName: "popupSearchGame"
        width: columnPopupSearch.width
        height: 250
        padding: 0
        closePolicy: Popup.CloseOnPressOutsideParent
        background: Rectangle {
            color: Theme.surfacePanel
            radius: 6
            border.color: Theme.surfaceHighlight
        }
        onClosed: closeIconBtnMouseArea.clearSearch()

        // Its content rather than its content item, so that the parts can be named.
        Rectangle {
            objectName: "rectanglePopup"
            anchors.fill: parent
            color: "transparent"
            radius: 6

            ListView {
                objectName: "navbarSearchList"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: parent.height - (columnPopupSearch.navbar.gameIsNotFound ? 36 * columnPopupSearch.scale_ : 0)
                clip: true
                model: columnPopupSearch.searchModel
                onCountChanged: if (count > 0) positionViewAtBeginning()

                ScrollBar.vertical: CustomScrollBar {
                    objectName: "verticalScrollBar"
                    policy: columnPopupSearch.resultCount > 4 * columnPopupSearch.scale_ ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                    snapMode: ScrollBar.SnapAlways
                }

                delegate: Rectangle {
                    id: resultRow
                    required property var model
                    readonly property int appId: model.id
                    readonly property string name: model.name
                    readonly property string icon: model.icon
                    readonly property string category: model.category === undefined ? "" : model.category
                    objectName: "navbarSearchRow_" + name
                    width: ListView.view.width
                    height: 48
                    color: navGameSearchMouseArea.containsMouse ? Theme.surfaceHighlight : "transparent"

                    MouseArea {
                        id: navGameSearchMouseArea
                        objectName: "navGameSearchMouseArea"
                        property int appId: resultRow.appId
                        property string gameName: resultRow.name
                        property string gameIcon: resultRow.icon
                        property string gameCategory: resultRow.category
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: columnPopupSearch.chooseGame({ appId: appId, gameName: gameName,
                                                                  gameIcon: gameIcon, gameCategory: gameCategory })
                    }

                    AppIcon {
                        id: appGameIcon
                        objectName: "appGameIcon"
                        iconSource: resultRow.icon
                        width: 20
                        height: 20
                        x: 14
                        y: 14
                        visible: !columnPopupSearch.navbar.gameIsNotFound
                    }

                    Text {
                        objectName: "listViewText"
                        anchors.left: appGameIcon.right
                        anchors.leftMargin: 8
                        anchors.verticalCenter: appGameIcon.verticalCenter
                        width: (columnPopupSearch.scale_ < 1 ? 0.75 : 1) * resultRow.width - x
                        text: resultRow.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        visible: !columnPopupSearch.navbar.gameIsNotFound
                    }
                }
            }

            ColumnLayout {
                objectName: "noResultsColumn"
                anchors.centerIn: parent
                width: parent.width
                spacing: 4
                visible: columnPopupSearch.navbar.gameIsNotFound
                z: 1

                Rectangle {
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    Layout.alignment: Qt.AlignHCenter
                    radius: 20
                    color: "transparent"
                    border.color: Theme.border
                    Text {
                        font.family: Theme.fontBody
                        anchors.centerIn: parent
                        text: "✕"
                        color: Theme.textPrimary
                        font.pixelSize: Theme.fontSizeBodyLarge
                    }
                }
                Item { Layout.preferredHeight: 8 }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("No results")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 600
                }
                Text {
                    objectName: "noResultsMessage"
                    Layout.preferredWidth: parent.width * 0.85
                    Layout.alignment: Qt.AlignHCenter
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WrapAnywhere
                    textFormat: Text.PlainText
                    text: qsTr("We could not find \"%1\".").arg(columnPopupSearch.navbar.searchedText)
                    color: Theme.textSecondary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                }
                Item { Layout.preferredHeight: 20 }
                Text {
                    Layout.preferredWidth: parent.width * 0.85
                    Layout.alignment: Qt.AlignHCenter
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr("Didn't find what you were looking for?")
                    color: Theme.textSecondary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                }
                Item { Layout.preferredHeight: 9 }
                Rectangle {
                    objectName: "requestGameButton"
                    Layout.preferredHeight: 44
                    Layout.preferredWidth: requestApplicationText.implicitWidth + 24
                    Layout.alignment: Qt.AlignHCenter
                    radius: 6
                    border.color: Theme.border
                    color: requestApplicationMouseArea.containsMouse ? Theme.border : "transparent"
                    Text {
                        id: requestApplicationText
                        anchors.centerIn: parent
                        text: qsTr("Request application")
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                    }
                    MouseArea {
                        id: requestApplicationMouseArea
                        objectName: "requestApplicationMouseArea"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: columnPopupSearch.requestApplication()
                    }
                }
            }
        }
    }

    // One question for the whole search, acting on the copy of the chosen app.
    ModalComponentSetRoutesConfirmation {
        id: dialogConfirmation
        objectName: "navbarDialogConfirmation"
        onLeftButtonClicked: close()
        onRightButtonSetRoutesClicked: {
            ShellSession.resetRouteSettings = false
            GamePageController.continentSet = false
            close()
            if (columnPopupSearch.pendingGame)
                columnPopupSearch.openGamePage(columnPopupSearch.pendingGame)
            columnPopupSearch.pendingGame = null
        }
    }
}
