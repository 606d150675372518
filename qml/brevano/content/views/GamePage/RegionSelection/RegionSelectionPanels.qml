import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import "../../../Scripts.js" as Scripts

// The server panels of the region selection page, one per mode, of which only the selected mode's
// shows; the manual panel carries a notice to pick the server closest to the game server. A pick
// in a panel is handed to the page as that mode's signal, unchanged; the page stores it and calls
// `goToGamePage`. The three panels share the game page's one final-server list, which each resets
// when it shows or hides. `main`, `pagesLoader` and `resizeAspectRatio` come from the main
// window's context.
ColumnLayout {
    id: tabSelectionView
    objectName: "tabSelectionView"

    // The region selection page: its mode flags, region lists, community servers and game.
    required property var page

    // The panels are lower in the compact window.
    readonly property real resizeAspectRatioServersDropdown: ShellWindow.resizeAspectRatio < 1 ? 0.685 : 1

    signal automaticChosen(var serverName, var serverId, var stayOnCurrentView)
    signal manualChosen(var serverName, var serverId, var stayOnCurrentView)
    signal communityChosen(var serverName, var serverId, var stayOnCurrentView)

    spacing: 10

    // Back to the game page of this game: the one the user came from, else a new one.
    function goToGamePage() {
        const stack = ShellWindow.pagesLoader.pageStack
        const below = stack.length >= 2 ? stack[stack.length - 2] : null
        if (below && below.pageName === "GamePage" && (!below.data || below.data.appId === page.appId)) {
            ShellWindow.pagesLoader.goBack()
            return
        }
        ShellWindow.pagesLoader.navigate("../content/views/GamePage/GamePage.qml", "GamePage",
                             Scripts.gamePageData(page.appId, page.gameName, "image://appicon/" + page.appId, page.category))
    }

    ServersDropdown {
        id: serversDropdownAuto
        objectName: "serversDropdownAuto"
        serverType: "auto"
        availableFsRegionsContinents: tabSelectionView.page.filteredFsRegions
        // The game's regions stand in for the continents unless they are grouped by continent.
        // The regions are a JSON array, which tooling cannot see.
        continentFiltered: GamePageController.regionSelectionAvailable
                           && (GamePageController.availableFsRegions || []).length > 0 /* Qt 6.4 qmllint has no type QJsonArray */ // qmllint disable type
                           && !GamePageController.groupRegionsByContinent
                           ? tabSelectionView.page.filteredFsRegions : tabSelectionView.page.continentFiltered
        visible: tabSelectionView.page.isTabSelected("automatic")
        Layout.preferredHeight: tabSelectionView.height
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        onServerSelectionChanged: (serverName, serverId, stayOnCurrentView) =>
                                  tabSelectionView.automaticChosen(serverName, serverId, stayOnCurrentView)
    }

    ServersDropdown {
        id: serversDropdown
        objectName: "serversDropdown"
        serverType: "manual"
        visible: tabSelectionView.page.isTabSelected("manual")
        Layout.preferredHeight: tabSelectionView.height - rectAttention.height - rectAttention.anchors.topMargin
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        onServerSelectionChanged: (serverName, serverId, stayOnCurrentView) =>
                                  tabSelectionView.manualChosen(serverName, serverId, stayOnCurrentView)

        // Under the panel, outside its height.
        Item {
            objectName: "attentionNotice"
            anchors.top: parent.bottom
            anchors.topMargin: 8
            width: parent.width
            height: warningLabel.height + 27

            Rectangle {
                id: rectAttention
                anchors.fill: parent
                color: Theme.info
                opacity: 0.1
                radius: 4
            }

            RowLayout {
                anchors.fill: parent
                spacing: 0

                Text {
                    text: IconGlyphs.glyph("\uf06a")
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeBodyLarge
                    color: warningLabel.color
                    Layout.topMargin: 16
                    Layout.leftMargin: 16
                    Layout.alignment: Qt.AlignLeft | Qt.AlignTop
                }

                Label {
                    id: warningLabel
                    objectName: "warningLabel"
                    text: qsTr("<b>Attention.</b> To guarantee stability and reduce latency when manually selecting, you must choose the Brevano server closest to the game server, otherwise the service may lose efficiency.")
                    textFormat: Text.RichText
                    wrapMode: Text.WordWrap
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: 1.25
                    rightPadding: 16
                    color: Theme.info
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    font.weight: 400
                    Layout.leftMargin: 16
                    Layout.fillWidth: true
                }
            }
        }
    }

    ServersDropdown {
        id: serversDropdownCommunity
        objectName: "serversDropdownCommunity"
        serverType: "community"
        // Lowest ping first, the servers not measured (yet) after them; the controller's list stays
        // as it is.
        continents: (tabSelectionView.page.communityServers || []).slice().sort((a, b) => {
            const measured = server => server.pinged === true || server.ping > 0
            if (measured(a) !== measured(b))
                return measured(a) ? -1 : 1
            return measured(a) ? a.ping - b.ping : 0
        })
        visible: tabSelectionView.page.isTabSelected("community")
        Layout.preferredHeight: 534
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        onServerSelectionChanged: (serverName, serverId, stayOnCurrentView) =>
                                  tabSelectionView.communityChosen(serverName, serverId, stayOnCurrentView)
        // The page is made before the controller takes its game, and every load of the game's
        // choice lists the servers afresh, unmeasured: each load has them measured again.
        Component.onCompleted: GamePageController.updateCommunityServersPing()

        Connections {
            target: GamePageController
            function onFsInfoLoaded() { GamePageController.updateCommunityServersPing() }
        }
    }
}
