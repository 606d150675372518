pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The page on which the user decides how the routes of one game are picked: automatically by
// continent, region or worldwide, manually by one of the service's servers, or by one of the
// game's community servers. The modes stand as cards in the left column; the selected mode's
// server panel stands beside them, and the frequent questions on the modes at the right (in the
// compact window a header button opens the comparison dialog instead).
//
// The page reads its state from GamePageController and writes nothing there until the user picks
// an entry in a panel: the handler then stores the choice in the controller and the window,
// tells the guided tour, and returns to the game page. A pick in one mode clears what another
// mode chose: an automatic or manual pick forgets the community server, a community pick names
// it. A card whose mode the game lacks is never the selected one.
//
// The loader makes the page with {appId, gameName, category} and sometimes gameIcon, then points
// the controller at appId; every fsInfoLoaded rebuilds the cards.
Brevano_Page {
    id: regionSelection
    objectName: "regionSelection"

    enum TypeSelectionEnum { Auto, Manual, Community }

    property int appId: -1
    property string gameName: ""
    // Accepted from the opener, not shown.
    property string gameIcon: ""
    property string category: ""

    // JSON arrays and an unsigned id, which tooling cannot see.
    property var availableFsRegions: GamePageController.availableFsRegions /* Qt 6.4 qmllint has no type QJsonArray */ // qmllint disable type
    property var communityServers: GamePageController.communityServers /* Qt 6.4 qmllint has no type QJsonArray */ // qmllint disable type
    // The fixed continent list: worldwide first.
    property var regions: [{ regionCode: "" }, { regionCode: "AF" }, { regionCode: "AS" }, { regionCode: "NA" },
        { regionCode: "SA" }, { regionCode: "EU" }, { regionCode: "OC" }]
    property var filteredFsRegions: []
    property var continentFiltered: []
    property var faqTexts: ({
        auto: {
            title: qsTr("Automatic server selection"),
            primaryText: qsTr("Brevano dynamically selects the most efficient routes for your connection, optimizing it based on the game region, either globally or continentally."),
            secondaryText: impl.whenToUse(qsTr("For reduced latency and improved stability without needing to know the game server location."))
        },
        manual: {
            title: qsTr("Manual server selection"),
            primaryText: qsTr("You select the Brevano server closest to the game server to optimize your connection and potentially reduce latency."),
            secondaryText: impl.whenToUse(qsTr("For reduced latency and improved stability, or to force a specific region by selecting a nearby server."))
        },
        community: {
            title: qsTr("Community server selection"),
            primaryText: qsTr("Brevano dynamically selects the most efficient routes for your connection, optimizing it based on the Community server region."),
            secondaryText: impl.whenToUse(qsTr("For reduced latency and improved stability when connecting to a Community server."))
        }
    })
    // The three mode cards: {type, title, auxText, selected, enabled, visible, index}. Replaced as
    // a whole on every change, so the cards and the panels follow.
    property var tabItems: []

    // Events for the guided tour: {type: "routeTypeSelected", routeType} on a card click,
    // {type: "routeSelected", serverName, serverId} on a pick.
    signal ftueEvent(var event)

    title: qsTr("Select a route for %1").arg(gameName)
    headerImage: "Connections.png"
    isSubpage: true
    scrollEnabled: ShellWindow.resizeAspectRatio < 1
    headerButtons: whatsDifferenceButton

    onBackButtonClicked: ShellWindow.pagesLoader.goBack()
    onAvailableFsRegionsChanged: formatAvailableRegions()
    Component.onCompleted: initState()

    Connections {
        target: GamePageController
        function onFsInfoLoaded() {
            regionSelection.initState()
        }
    }

    // The cards and region lists from the controller's state.
    function initState() {
        const controller = GamePageController
        const communityId = Number(controller.communityServerId) || 0 /* Qt 6.4 qmllint has no type uint */ // qmllint disable type
        const autoAvailable = controller.continentSelectionAvailable || controller.worldwideSelectionAvailable
        const autoSelected = controller.automaticFs && communityId === 0 && autoAvailable
        const servers = controller.fsSelectionController
        const manualAvailable = !!servers && !!servers.continents && servers.continents.length > 0
        const manualSelected = manualAvailable && !controller.automaticFs && communityId === 0
        const communityAvailable = impl.count(controller.communityServers) > 0
        const communitySelected = communityId > 0 || (!autoSelected && !manualSelected)
        formatAvailableRegions()
        const items = [
            { index: 0, type: "automatic", title: qsTr("Automatic server selection"),
              auxText: qsTr("Choose the region you're going to play, and we will find our closest server."),
              selected: autoSelected, enabled: autoAvailable, visible: true },
            { index: 1, type: "manual", title: qsTr("Manual server selection"),
              auxText: qsTr("Select one of our servers close to the server you're going to play."),
              selected: manualSelected, enabled: manualAvailable, visible: true },
            { index: 2, type: "community", title: qsTr("Community server selection"),
              auxText: qsTr("Select one of those listed community servers that you want to connect."),
              selected: communitySelected, enabled: communityAvailable, visible: communityAvailable },
        ]
        // A mode the game lacks is never the selected one: the first mode it offers is, or none.
        if (!items.some(item => item.selected && item.enabled && item.visible)) {
            const first = getFirstAvailableTab(items)
            for (const item of items)
                item.selected = first !== null && item.type === first
        }
        tabItems = items
        sortTabItems()
    }

    // The two lists of the automatic panel: the game's regions when it has them, else the fixed
    // continents the game offers.
    function formatAvailableRegions() {
        const controller = GamePageController
        if (controller.regionSelectionAvailable && impl.count(controller.availableFsRegions) > 0) {
            setFilteredFsRegions()
            const seen = {}
            continentFiltered = filteredFsRegions.filter(entry => {
                if (seen[entry.regionCode])
                    return false
                seen[entry.regionCode] = true
                return true
            })
            return
        }
        const worldwide = controller.worldwideSelectionAvailable
        const entries = regions.filter(record => record.regionCode !== "" || worldwide).map(record => ({
            regionCode: record.regionCode === "" ? "WD" : record.regionCode,
            id: record.regionCode === "" ? 0 : record.regionCode,
            name: "",
            isUpdatePingButton: false,
            ping: 0
        }))
        filteredFsRegions = entries
        continentFiltered = entries.filter(entry => entry.regionCode === "WD"
                                           || (controller.continentSelectionAvailable
                                               && controller.isContinentAvailable(entry.regionCode)))
    }

    function setFilteredFsRegions() {
        const source = availableFsRegions || []
        const entries = []
        for (let i = 0; i < impl.count(source); ++i) {
            const region = source[i]
            entries.push({ regionCode: region.continent, id: region.id, name: region.name,
                           isUpdatePingButton: region.isUpdatePingButton, ping: region.ping })
        }
        filteredFsRegions = entries
    }

    // Enabled cards first; otherwise the canonical order.
    function sortTabItems() {
        const items = tabItems.slice()
        items.sort((a, b) => a.enabled === b.enabled ? a.index - b.index : (a.enabled ? -1 : 1))
        tabItems = items
    }

    function setTabSelected(type, selected) {
        tabItems = tabItems.map(item => Object.assign({}, item, { selected: item.type === type ? selected : false }))
        if (selected)
            ftueEvent({ type: "routeTypeSelected", routeType: type })
    }

    function getTabByType(type) {
        for (const item of tabItems || [])
            if (item.type === type)
                return item
        return null
    }
    function isTabSelected(type) {
        const item = getTabByType(type)
        return item !== null && item.selected
    }
    function isTabVisible(type) {
        const item = getTabByType(type)
        return item !== null && item.visible
    }
    function getFirstAvailableTab(items) {
        for (const item of items || [])
            if (item.enabled && item.visible)
                return item.type
        return null
    }

    // At most one answer of the FAQ column is open; asking again for the open one closes it.
    function toggleDropdown(dropdownType) {
        const entries = [rectangleFAQ.automaticDropdown, rectangleFAQ.manualDropdown, rectangleFAQ.communityDropdown]
        for (let kind = 0; kind < entries.length; ++kind) {
            const body = entries[kind].rectTextDropdown
            body.visible = kind === dropdownType ? !body.visible : false
        }
    }

    QtObject {
        id: impl

        // The service's knowledge base, linked from the FAQ column and the comparison dialog.
        readonly property string knowledgeBaseUrl: ServiceLinks.webSite + "/knowledgebase"
        readonly property string findOutMoreText: qsTr("Find out more ") + "<font color='#EBECED'>\n<a href=\""
                                                  + knowledgeBaseUrl + "\">" + qsTr("FAQ") + "</a>.</font>"

        function whenToUse(sentence) {
            return "<font color='#EBECED'><b>" + qsTr("When to use it?") + "</b></font> " + sentence
        }
        function count(list) {
            return list ? list.length : 0
        }
        function markRouteChanged() {
            if (!ShellSession.resetRouteSettings)
                ShellSession.resetRouteSettings = true
        }
        function announce(serverName, serverId) {
            regionSelection.ftueEvent({ type: "routeSelected", serverName: serverName, serverId: serverId })
            tabSelectionView.goToGamePage()
        }

        // A pick of the automatic panel names one of the game's regions (a numeric id) only when
        // the panel lists them; otherwise it is an entry of the fixed continent list: a continent
        // code, or 0 for worldwide. That list also stands in for a game that offers region
        // selection but has no regions.
        function isRegionPick(serverId) {
            return GamePageController.regionSelectionAvailable && typeof serverId === "number"
                    && count(regionSelection.availableFsRegions) > 0
        }

        // A continent, a region or worldwide; the routes are then picked within it.
        function chooseAutomatic(serverName, serverId, stayOnCurrentView) {
            const region = isRegionPick(serverId)
            GamePageController.automaticFs = true
            GamePageController.communityServerId = 0
            if (!region)
                GamePageController.autoFsContinent = typeof serverId === "string" ? serverId : ""
            markRouteChanged()
            GamePageController.setSelectedStaticFs(-1)
            GamePageController.continentSet = true
            if (region)
                GamePageController.autoFsRegion = serverId
            if (!stayOnCurrentView)
                announce(serverName, serverId)
        }

        // One of the service's servers, pinned.
        function chooseManual(serverName, serverId, stayOnCurrentView) {
            ShellSession.finalServerId = serverId
            GamePageController.automaticFs = !regionSelection.isTabSelected("manual")
            GamePageController.communityServerId = 0
            markRouteChanged()
            GamePageController.setSelectedStaticFs(serverId)
            GamePageController.autoFsContinent = ""
            if (!stayOnCurrentView)
                announce(serverName, serverId)
        }

        // One of the game's community servers. The controller applies a community server on its
        // automatic path, so the choice is automatic; naming the server clears the continent.
        function chooseCommunity(serverName, serverId, stayOnCurrentView) {
            ShellSession.finalServerId = serverId
            GamePageController.communityServerId = serverId
            GamePageController.automaticFs = true
            markRouteChanged()
            if (!stayOnCurrentView)
                announce(serverName, serverId)
        }
    }

    content: RowLayout {
        id: containerRoot
        objectName: "containerRoot"
        width: parent ? parent.width : 0
        spacing: 24

        ColumnLayout {
            id: tabSelection
            objectName: "step3"
            spacing: ShellWindow.resizeAspectRatio < 1 ? 18 : 24
            Layout.alignment: Qt.AlignTop | Qt.AlignHCenter
            Layout.preferredWidth: 320 * ShellWindow.resizeAspectRatio

            Repeater {
                id: tabsRepeater
                objectName: "tabsRepeater"
                model: regionSelection.tabItems

                delegate: CardServerSelection {
                    id: cardDelegate
                    required property var modelData
                    objectName: "card_" + modelData.type
                    cardTitle: modelData.title
                    cardAuxText: modelData.auxText
                    enabled: modelData.enabled
                    selected: modelData.selected
                    type: modelData.type
                    visible: modelData.visible
                    width: tabSelection.width
                    Layout.fillWidth: true
                    onMouseAreaClicked: regionSelection.setTabSelected(cardDelegate.modelData.type, true)
                }
            }
        }

        RegionSelectionPanels {
            id: tabSelectionView
            page: regionSelection
            Layout.preferredWidth: 640 * ShellWindow.resizeAspectRatio
            // Its panels fill it; it keeps its own width.
            Layout.fillWidth: false
            Layout.preferredHeight: 591 * tabSelectionView.resizeAspectRatioServersDropdown
            Layout.alignment: Qt.AlignTop
            onAutomaticChosen: (serverName, serverId, stayOnCurrentView) =>
                               impl.chooseAutomatic(serverName, serverId, stayOnCurrentView)
            onManualChosen: (serverName, serverId, stayOnCurrentView) =>
                            impl.chooseManual(serverName, serverId, stayOnCurrentView)
            onCommunityChosen: (serverName, serverId, stayOnCurrentView) =>
                               impl.chooseCommunity(serverName, serverId, stayOnCurrentView)
        }

        RegionSelectionFaq {
            id: rectangleFAQ
            page: regionSelection
            findOutMoreText: impl.findOutMoreText
            visible: ShellWindow.resizeAspectRatio === 1
            Layout.preferredWidth: 320
            Layout.preferredHeight: implicitHeight
            Layout.alignment: Qt.AlignTop
        }
    }

    // The header's "What's the difference?" button of the compact window, with the dialog it opens.
    Rectangle {
        id: whatsDifferenceButton
        objectName: "whatsDifferenceButton"
        anchors.right: parent ? parent.right : undefined
        anchors.rightMargin: 4
        anchors.top: parent ? parent.top : undefined
        width: whatsDifferenceLabel.width + 70
        height: whatsDifferenceLabel.height + 20
        radius: 4
        color: mouseArea.containsMouse ? Theme.surfaceCard : "transparent"
        visible: ShellWindow.resizeAspectRatio < 1

        RowLayout {
            anchors.centerIn: parent
            spacing: 8

            Label {
                id: whatsDifferenceLabel
                text: qsTr("What's the difference?")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeSubtitle
                font.weight: 600
            }
            Text {
                text: IconGlyphs.glyph("\uf059")
                color: Theme.textPrimary
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeBody
            }
        }

        MouseArea {
            id: mouseArea
            objectName: "whatsDifferenceArea"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: whatsTheDifferenceDialog.open()
        }

        ModalWhatsTheDifference {
            id: whatsTheDifferenceDialog
            objectName: "whatsTheDifferenceDialog"
            faqTexts: regionSelection.faqTexts
            findOutMoreText: impl.findOutMoreText
            onOpenedChanged: {
                ShellWindow.overlay = opened
                if (!ShellWindow.overlay)
                    ShellToasts.isToastAutoHideVisible = false
            }
        }
    }
}
