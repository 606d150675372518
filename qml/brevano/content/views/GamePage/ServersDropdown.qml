pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import "../../Scripts.js" as Scripts

// The panel in which the user picks where one game's routes go, in one of three modes chosen by
// `serverType`: "auto" (a continent, a region or a custom region; the routes are then chosen
// within it), "manual" (a continent, then one final server) or "community" (a community server).
// It holds a search field, a header (back chevron and title, or "RESULTS" while searching), an
// empty state for a search without results and a stack of three pages: the first list (continents,
// custom regions or community servers), the controller's servers and the regions of one continent.
//
// A choice is reported once per click through `serverSelectionChanged`; a choice that does not ask
// to stay (`stayOnCurrentView` false) ends the click, since the owner leaves the page on it.
//
// The three panels of the page share one `FsSelectionController`: whichever is shown writes its
// `selectedContinent` and `serversFilter`, and every change of visibility of any of them resets
// both.
Item {
    id: root
    objectName: "serversDropdown"

    // "auto" only: every region of the game, each with `name` and `regionCode`; a region belongs
    // to a continent when its code contains the continent's.
    property var availableFsRegionsContinents
    // "auto" only: the first page's entries (continents, or the game's regions).
    property var continentFiltered
    // The first page's list; the owner sets it in "community" mode, the search reassigns it.
    property var continents: availableFsRegionsContinents
        ? continentFiltered
        : (controller && controller.continents ? controller.continents : [])
    property var controller: GamePageController.fsSelectionController
    // The controller's list (none: empty), read here for the bindings below.
    property var customRegions: GamePageController && GamePageController.availableFsRegions /* Qt 6.4 qmllint has no type QJsonArray */ // qmllint disable type
        ? GamePageController.availableFsRegions : []
    property var customRegionsFiltered: customRegions
    // The last search found nothing.
    property bool isEmptyState: false
    // A non-empty search text is in force.
    property bool isSearchingMode: false
    // The third page's regions: one continent's, or the search's.
    property var modelFilterRegions
    property string serverType: ""
    // The pictures' column is kept only where a server of the list has a picture: the names line
    // up either way, and a list without pictures has no blank gap before them. Worked out once
    // for the list, not by each row.
    readonly property bool hasProviderImages: (continents || []).some(server => !!server.providerImage)
    readonly property bool showCustomRegions: serverType === "auto" && GamePageController.regionSelectionAvailable
        && root.customRegions.length > 0
        && !GamePageController.groupRegionsByContinent

    readonly property int maxSearchLength: 50
    readonly property real ratio: ShellWindow.resizeAspectRatio
    readonly property string searchGlyph: "\uf002"

    // The user chose an entry: its name, its identifier, and whether the owner should stay on the
    // page (a ping update) instead of leaving it.
    signal serverSelectionChanged(var serverName, var serverId, var stayOnCurrentView)

    implicitWidth: childrenRect.width

    onVisibleChanged: resetSearchForAServer()
    onAvailableFsRegionsContinentsChanged: refreshRegions()

    // The display name of an entry: the continent's name when the entry has none or regions are
    // grouped by continent.
    function getRegionName(name, regionCode) {
        const shown = !name || GamePageController.groupRegionsByContinent
            ? LocationHelper.codeToContinentName(regionCode) : name
        return shown ? shown : ""
    }

    // The game's own regions are regions to the user, who set none of them: "custom" named the
    // list after how the service defines it.
    function getRegionText() {
        if (serverType == "auto")
            return qsTr("REGIONS")
        return qsTr("SERVERS")
    }

    function goToContinents() {
        if (controller === null || controller === undefined)
            return
        controller.selectedContinent = ""
        stack.currentIndex = 0
    }

    function resetSearchForAServer() {
        if (!controller) {
            isSearchingMode = false
            isEmptyState = false
            return
        }
        controller.serversFilter = ""
        stack.currentIndex = 0
        controller.selectedContinent = ""
        isSearchingMode = false
        isEmptyState = false
        customRegionsFiltered = customRegions
    }

    // --- Search ---

    function matches(field, input) {
        return String(field === undefined || field === null ? "" : field).toLowerCase().indexOf(input) !== -1
    }
    function listOf(value) {
        const copy = []
        for (let i = 0; value && i < value.length; ++i)
            copy.push(value[i])
        return copy
    }

    function search(text) {
        const input = text.toLowerCase()
        if (text.length > maxSearchLength) {
            // The assignment runs the search again, with the cut text.
            textFieldSearchRoutes.text = text.substring(0, maxSearchLength)
            return
        }
        if (text === "")
            resetToDefault()
        else
            handleSearch(text, input)
    }

    // The regions whose name holds the input, on the region page.
    function searchGroupedRegions(input) {
        const found = listOf(availableFsRegionsContinents).filter(region => matches(region.name, input))
        modelFilterRegions = found
        // Set from the result itself: the page's row count may not change (an empty page
        // searched without a match), and then would not tell.
        isEmptyState = found.length === 0
    }

    function handleSearch(text, input) {
        isSearchingMode = true
        if (serverType === "community") {
            const found = listOf(GamePageController.communityServers).filter(server => matches(server.name, input))
            continents = found
            isEmptyState = found.length === 0
        } else if (serverType === "auto" && showCustomRegions) {
            const found = listOf(customRegions).filter(region => matches(region.name, input))
            customRegionsFiltered = found
            isEmptyState = found.length === 0
        } else if (serverType === "auto" && GamePageController.groupRegionsByContinent) {
            searchGroupedRegions(input)
            stack.currentIndex = 2
        } else if (serverType === "auto") {
            const found = listOf(continentFiltered).filter(entry => matches(getRegionName("", entry.regionCode), input))
            continents = found
            isEmptyState = found.length === 0
        } else if (serverType === "manual") {
            if (!controller)
                return
            controller.serversFilter = text
            stack.currentIndex = 1
            modelFilterRegions = []
            isEmptyState = serversListView.count === 0
        }
    }

    function resetToDefault() {
        if (serverType === "community") {
            continents = listOf(GamePageController.communityServers) /* Qt 6.4 qmllint has no type QJsonArray */ // qmllint disable type
            resetSearchForAServer()
        } else if (serverType === "auto" && showCustomRegions) {
            customRegionsFiltered = customRegions
            isEmptyState = false
            isSearchingMode = false
            stack.currentIndex = 0
            if (controller)
                controller.selectedContinent = ""
        } else if (serverType === "auto") {
            continents = continentFiltered
            resetSearchForAServer()
        } else {
            resetSearchForAServer()
        }
    }

    // The regions of a continent code ("" for every region).
    function regionsOf(code) {
        return listOf(availableFsRegionsContinents).filter(region => String(region.regionCode).indexOf(code) !== -1)
    }

    // New regions (a ping update) refresh the region page: a grouped search in force keeps its
    // results, with the new pings; otherwise the chosen continent's regions show.
    function refreshRegions() {
        if (!(availableFsRegionsContinents && serverType == "auto" && controller))
            return
        if (isSearchingMode && GamePageController.groupRegionsByContinent)
            searchGroupedRegions(textFieldSearchRoutes.text.toLowerCase())
        else
            modelFilterRegions = regionsOf(controller.selectedContinent)
    }

    // Reads the controller's list itself: this runs on the same change signal as the bindings
    // of `customRegions` and `showCustomRegions`, perhaps before them.
    function refreshCustomRegions() {
        const regions = GamePageController.availableFsRegions /* Qt 6.4 qmllint has no type QJsonArray */ // qmllint disable type
        if (!(serverType === "auto" && GamePageController.regionSelectionAvailable && regions && regions.length > 0
              && !GamePageController.groupRegionsByContinent))
            return
        const input = textFieldSearchRoutes.text.toLowerCase()
        customRegionsFiltered = listOf(regions).filter(region => matches(region.name, input))
    }

    // The searched text inside the empty state's styled line, shown as typed: escaped, and the
    // line always read as styled text so that the escapes show as the characters they stand for.
    function searchedTextLine(text) {
        return "<span>" + qsTr("We could not find \"%1\".").arg(Scripts.escapeMarkup(text)) + "</span>"
    }

    // --- Rows ---

    // A click on a row of the first list (continents, regions or community servers); e is its
    // entry.
    function continentClicked(e) {
        if (serverType == "community") {
            GamePageController.communityServerId = e.id
            serverSelectionChanged(e.name, e.id, false)
            return
        }
        GamePageController.communityServerId = 0
        const regionId = e.id === "WD" ? "" : e.id
        const continentCode = e.regionCode === "WD" ? "" : e.regionCode
        if (serverType == "auto") {
            // One selection per click: an entry without a name is chosen as its continent, and a
            // choice that leaves the page ends the click.
            if (!e.name) {
                serverSelectionChanged("", regionId, false)
                return
            }
            if (!GamePageController.groupRegionsByContinent && availableFsRegionsContinents) {
                serverSelectionChanged(e.name, regionId, e.isUpdatePingButton)
                if (!e.isUpdatePingButton)
                    return
            }
        }
        if (!controller) {
            console.warn("ServersDropdown: controller is null, cannot navigate")
            return
        }
        controller.selectedContinent = continentCode
        if (availableFsRegionsContinents && serverType == "auto") {
            // The worldwide entry lists every region.
            modelFilterRegions = regionsOf(continentCode)
            stack.currentIndex = 2
        } else {
            stack.currentIndex = 1
        }
    }

    function customRegionClicked(e) {
        GamePageController.communityServerId = 0
        serverSelectionChanged(e.name, e.id, e.isUpdatePingButton)
    }

    function serverClicked(name, id, isUpdatePingButton) {
        serverSelectionChanged(name, id, isUpdatePingButton)
    }

    function regionClicked(e) {
        serverSelectionChanged(e.name, e.id, e.isUpdatePingButton)
    }

    // The ping column of custom region, server and region rows.
    function pingText(isUpdatePingButton, ping, emptyCountsAsNone) {
        if (isUpdatePingButton)
            return qsTr("Update ping")
        const measured = emptyCountsAsNone ? (!!ping && ping !== "-") : ping !== "-"
        return measured ? Units.ms(ping) : "-"
    }
    // A country's flag picture; none for an empty code.
    function flagSource(countryCode) {
        return Scripts.flagSource(countryCode)
    }
    function recommendedText() {
        return qsTr("(Recommended)")
    }

    function updateEmptyState(count) {
        isEmptyState = isSearchingMode && count === 0
    }

    Rectangle {
        id: serversRectangleRoot
        objectName: "step4"
        color: Theme.surfacePanel
        radius: 6
        height: parent.height
        width: ShellTutorial.isTutorialRunning ? (root.ratio < 1 ? 620 : 605) : parent.width

        ColumnLayout {
            anchors.fill: parent

            TextField {
                id: textFieldSearchRoutes
                objectName: "textFieldSearchRoutes"
                Layout.fillWidth: true
                Layout.margins: 12
                implicitHeight: 44
                text: ""
                color: Theme.textBright
                placeholderText: root.serverType !== "auto" ? qsTr("Search for a server") : qsTr("Search for a region")
                placeholderTextColor: Theme.textMuted
                // The search icon sits at the line's start, which a right-to-left layout mirrors.
                leftPadding: LayoutMirroring.enabled ? 12 : searchIconButton.width
                Binding on rightPadding {
                    when: textFieldSearchRoutes.LayoutMirroring.enabled
                    value: searchIconButton.width
                }
                verticalAlignment: TextInput.AlignVCenter
                font.family: Theme.fontBody
                font.styleName: "Regular"
                font.pixelSize: Theme.fontSizeBody

                Behavior on implicitWidth {
                    NumberAnimation {
                        duration: 130
                        easing.type: Easing.InOutQuad
                    }
                }

                background: Rectangle {
                    objectName: "textFieldSearchRoutesRectangle"
                    color: Theme.surfaceCard
                    radius: 6
                    border.color: Theme.surfaceCard
                }

                Text {
                    id: searchIconButton
                    objectName: "searchIconButton"
                    text: root.searchGlyph
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeBodyLarge
                    color: Theme.textPrimary
                    width: 40
                    height: 40
                    anchors.left: parent.left
                    anchors.leftMargin: 10 * root.ratio
                    anchors.top: parent.top
                    anchors.topMargin: 12
                }

                Connections {
                    target: GamePageController
                    function onAvailableFsRegionsChanged() { root.refreshCustomRegions() }
                }

                onTextChanged: root.search(text)
            }

            Item {
                objectName: "serversDropdownHeader"
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                Layout.bottomMargin: -10

                RowLayout {
                    width: parent.width
                    height: parent.height
                    spacing: 0

                    Text {
                        id: chevronTextIcon
                        objectName: "chevronTextIcon"
                        text: LayoutMirroring.enabled ? "\uf054" : "\uf053"
                        font.family: IconFonts.fontAwesome
                        font.weight: Font.Black
                        font.pixelSize: Math.max(Theme.fontSizeSubtitle * root.ratio, 14)
                        color: Theme.textPrimary
                        Layout.leftMargin: 20
                        visible: stack.currentIndex > 0 && !root.isSearchingMode

                        MouseArea {
                            objectName: "chevronMouseArea"
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.goToContinents()
                        }
                    }

                    Label {
                        objectName: "serversDropdownTitle"
                        font.family: Theme.fontBody
                        // Past the first page, the chosen continent; an empty one there is the
                        // worldwide list.
                        text: stack.currentIndex > 0
                            ? LocationHelper.codeToContinentName(root.controller
                                ? (root.controller.selectedContinent || "WD") : undefined)
                            : root.getRegionText()
                        color: Theme.textSecondary
                        font.pixelSize: Theme.fontSizeMicro
                        font.capitalization: Font.AllUppercase
                        verticalAlignment: Text.AlignVCenter
                        Layout.leftMargin: 16
                        Layout.bottomMargin: 5
                        Layout.preferredWidth: parent.width - (chevronTextIcon.width + 10)
                        visible: !root.isSearchingMode
                    }

                    Label {
                        objectName: "serversDropdownResultsTitle"
                        font.family: Theme.fontBody
                        text: qsTr("RESULTS")
                        color: Theme.textSecondary
                        font.pixelSize: Theme.fontSizeMicro
                        font.capitalization: Font.AllUppercase
                        verticalAlignment: Text.AlignVCenter
                        Layout.leftMargin: 20
                        Layout.bottomMargin: 5
                        Layout.preferredWidth: parent.width - (chevronTextIcon.width + 10)
                        visible: root.isSearchingMode
                    }
                }

                // Above the row: the whole header leads back to the first page.
                MouseArea {
                    objectName: "headerMouseArea"
                    anchors.fill: parent
                    onClicked: root.goToContinents()

                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                }
            }

            EmptyStateComponent {
                objectName: "serversEmptyState"
                iconSource: root.searchGlyph
                noResultText: qsTr("No results")
                textNotFound: root.searchedTextLine(textFieldSearchRoutes.text)
                auxTextNotFound: qsTr("Not what you hoped for? <a href=\"#\"> Help Center </a>")
                visible: root.isEmptyState && root.isSearchingMode
                Layout.preferredWidth: parent.width
                Layout.preferredHeight: 125
                Layout.alignment: Qt.AlignCenter
                onLinkActivatedAction: ShellWindow.pagesLoader.navigate("views/Help/Help.qml", "Help")
            }

            StackLayout {
                id: stack
                objectName: "stack"
                Layout.fillWidth: true
                Layout.fillHeight: true

                Item {
                    id: regionsRootContainer
                    objectName: "regionsRootContainer"
                    clip: true
                    width: parent.width / 2
                    height: parent.height

                    ListView {
                        id: continentsListView
                        objectName: "continentsListView"
                        anchors.fill: parent
                        clip: true
                        visible: !root.showCustomRegions
                        model: root.continents
                        ScrollBar.vertical: CustomScrollBar {
                            policy: continentsListView.contentHeight > continentsListView.height
                                ? Qt.ScrollBarAlwaysOn : Qt.ScrollBarAsNeeded
                        }
                        delegate: ServersDropdownContinentRow {
                            panel: root
                            rowWidth: serversRectangleRoot.width
                        }
                    }

                    ListView {
                        id: customRegionsRootListView
                        objectName: "customRegionsRootListView"
                        anchors.fill: parent
                        clip: true
                        visible: root.showCustomRegions
                        model: root.customRegionsFiltered
                        ScrollBar.vertical: CustomScrollBar {
                            policy: customRegionsRootListView.contentHeight > customRegionsRootListView.height
                                ? Qt.ScrollBarAlwaysOn : Qt.ScrollBarAsNeeded
                        }
                        delegate: ServersDropdownCustomRegionRow {
                            panel: root
                            rowWidth: serversRectangleRoot.width
                        }
                    }
                }

                ListView {
                    id: serversListView
                    objectName: "serversListView"
                    model: root.controller && root.controller.servers ? root.controller.servers : []
                    width: parent.width / 2
                    height: parent.height
                    clip: true
                    ScrollBar.vertical: CustomScrollBar {
                        id: verticalScrollBar
                        objectName: "verticalScrollBar"
                        policy: serversListView.count > 5 ? Qt.ScrollBarAlwaysOn : Qt.ScrollBarAsNeeded
                    }
                    onCountChanged: root.updateEmptyState(count)
                    delegate: ServersDropdownServerRow {
                        panel: root
                        rowWidth: serversRectangleRoot.width
                        listWidth: serversListView.width
                    }
                }

                ListView {
                    id: availableFsRegionsContinentsListView
                    objectName: "availableFsRegionsContinentsListView"
                    model: root.modelFilterRegions
                    width: parent.width / 2
                    height: parent.height
                    clip: true
                    ScrollBar.vertical: CustomScrollBar {
                        policy: availableFsRegionsContinentsListView.count > 5
                            ? Qt.ScrollBarAlwaysOn : Qt.ScrollBarAsNeeded
                    }
                    onCountChanged: root.updateEmptyState(count)
                    delegate: ServersDropdownRegionRow {
                        panel: root
                        rowWidth: serversRectangleRoot.width
                        listWidth: availableFsRegionsContinentsListView.width
                    }
                }
            }
        }
    }
}
