pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import "../../../LocationHelper.js" as LocationHelper

// The second step of "Ping for games": the server regions of the picked game (its continents, or
// its own custom regions), each with a check box, and "Continue", which starts the ping of the
// ticked ones and opens the progress dialog. "Change game" reopens the library, whose pick changes
// the game here in place. Everything about the regions comes from the controller when the game
// changes; every change of game starts with nothing ticked.
Brevano_Page {
    id: continentSelection
    objectName: "continentSelection"

    property int appId: 0
    property string gameName: ""
    property string gameIcon: ""
    // Accepted from the opener; the page shows no category.
    property string category: ""

    readonly property bool hasCustomRegions: GamesPingController.hasCustomRegions(appId)
    readonly property var availableContinents: hasCustomRegions ? GamesPingController.getCustomRegions(appId)
                                                                : GamesPingController.getContinents(appId)
    readonly property int availableContinentsCount: regionsModel.count
    readonly property bool isEmptyStateContinents: regionsModel.count === 0
    property bool isAnyCheckBoxChecked: false
    // Whether the last attempt to start a ping succeeded (the dialog shows a failure otherwise).
    property bool hasSucessfullyPing: true

    function buildRegionsModel() {
        regionsModel.clear()
        if (availableContinents === undefined || availableContinents === null) {
            isAnyCheckBoxChecked = false
            return
        }
        const rows = []
        for (let i = 0; i < availableContinents.length; ++i) {
            const item = availableContinents[i]
            // 0 is the service's "no particular region".
            const hasId = item.id !== undefined && item.id !== null && item.id !== 0
            // A custom region is asked for by its id; one without cannot be pinged.
            if (hasCustomRegions && !hasId)
                continue
            rows.push({
                regionId: hasId ? String(item.id) : String(item.continent || ""),
                region: hasCustomRegions ? String(item.name || "") : LocationHelper.codeToContinentName(item.continent),
                locations: item.cities ? Array.from(item.cities).join(", ") : "",
                isChecked: false
            })
        }
        rows.sort((a, b) => a.region.localeCompare(b.region))
        for (const row of rows)
            regionsModel.append(row)
        syncSelectAll()
    }

    function syncSelectAll() {
        let any = false
        let all = regionsModel.count > 0
        for (let i = 0; i < regionsModel.count; ++i) {
            if (regionsModel.get(i).isChecked)
                any = true
            else
                all = false
        }
        isAnyCheckBoxChecked = any
        selectAllCheckbox.checked = all
    }

    function toggleRegion(index, checked) {
        regionsModel.setProperty(index, "isChecked", checked)
        syncSelectAll()
        TrackManager.track(TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_REGIONS_CHANGE_CONFIG,
                           { selected_region: regionsModel.get(index).region, is_enabled: checked ? "true" : "false" })
    }

    function startPing() {
        const regions = listView.getSelectedRegions()
        pingGameModal.active = true
        const selected = regions.join(",")
        TrackManager.track(TrackReasons.OPTIMIZATION_PFG_CONTINUE_CLICKED, { selected_region: selected })
        runPing(regions)
    }

    // The dialog's "Retry ping test": the same regions again, followed by the open dialog.
    function retryPing() {
        runPing(listView.getSelectedRegions())
    }

    function runPing(regions) {
        TrackManager.trackApp(TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_START_USED, appId,
                              { selected_region: regions.join(",") })
        if (hasCustomRegions)
            hasSucessfullyPing = GamesPingController.pingCustomRegions(appId, regions.map(id => parseInt(id, 10)))
        else
            hasSucessfullyPing = GamesPingController.pingContinents(appId, regions)
    }

    title: qsTr("Where do you want to check the ping?")
    headerImage: "NetworkAnalyzer.png"
    isSubpage: true
    scrollEnabled: false

    onAvailableContinentsChanged: buildRegionsModel()
    onHasCustomRegionsChanged: buildRegionsModel()
    onBackButtonClicked: ShellWindow.pagesLoader.goBack()
    Component.onCompleted: buildRegionsModel()

    headerButtons: RowLayout {
        id: headerButtonsRowLayout
        height: 44
        anchors.fill: parent

        BVHelpTooltip {
            tooltip: qsTr("Where do you want to check the ping?")
            description: qsTr("Select which game and server to analyze. Uncheck any you don't need, or keep all selected to check all available servers.")
            Layout.leftMargin: 12
        }
        Item { Layout.fillWidth: true }
        Button {
            id: buttonContinue
            objectName: "buttonContinue"
            enabled: continentSelection.isAnyCheckBoxChecked && !continentSelection.isEmptyStateContinents
            implicitWidth: textContinue.width + 50
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignRight
            background: Rectangle {
                objectName: "rectangleContinue"
                radius: 4
                color: !buttonContinue.enabled ? Theme.surfaceHover : hoverHandler.hovered ? Theme.accent : Theme.brand
            }
            // Above the background, which the control keeps below its other children.
            Text {
                id: textContinue
                text: qsTr("Continue")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.weight: 600
                font.pixelSize: Theme.fontSizeBodyLarge
                opacity: buttonContinue.enabled ? 1 : 0.5
                anchors.left: parent.left
                anchors.leftMargin: 15
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: "\uf061"
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeSubtitle
                color: Theme.textPrimary
                opacity: textContinue.opacity
                anchors.left: textContinue.right
                anchors.leftMargin: 10
                anchors.topMargin: 3
                anchors.verticalCenter: parent.verticalCenter
            }
            contentItem: Item {}
            HoverHandler {
                id: hoverHandler
                cursorShape: Qt.PointingHandCursor
            }
            onClicked: continentSelection.startPing()
        }
    }

    content: ColumnLayout {
        width: parent ? parent.width : 0
        spacing: 24

        Rectangle {
            id: gameTitleRect
            radius: 8
            color: Theme.surfacePanel
            Layout.fillWidth: true
            Layout.preferredHeight: 92

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                spacing: 16

                AppIcon {
                    id: countryIcon
                    objectName: "continentSelectionGameIcon"
                    iconSource: continentSelection.gameIcon
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                }
                Text {
                    objectName: "continentSelectionGameName"
                    text: continentSelection.gameName
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeSubtitle
                }
                Rectangle {
                    implicitWidth: 1
                    implicitHeight: 22
                    color: Theme.surfaceHover
                }
                Text {
                    objectName: "regionsCountText"
                    text: continentSelection.availableContinentsCount === 1
                          ? qsTr("1 available server region")
                          : qsTr("%1 available server regions").arg(continentSelection.availableContinentsCount)
                    color: Theme.textSecondary
                    font.family: Theme.fontBody
                    font.weight: 500
                    font.pixelSize: Theme.fontSizeBody
                    Layout.alignment: Qt.AlignVCenter
                }
                Item { Layout.fillWidth: true }
                Button {
                    id: buttonChangeGame
                    objectName: "buttonChangeGame"
                    leftPadding: 40
                    rightPadding: 20
                    implicitWidth: textChange.width + 40
                    Layout.preferredHeight: 44
                    Layout.alignment: Qt.AlignRight
                    palette.buttonText: Theme.textPrimary
                    contentItem: Item {}
                    background: Rectangle {
                        radius: 4
                        border.width: 1
                        border.color: Theme.border
                        color: buttonChangeGameMouseArea.containsMouse ? Theme.surfaceHighlight : "transparent"
                    }
                    // Above the background, which the control keeps below its other children.
                    Text {
                        id: textChange
                        anchors.centerIn: parent
                        text: qsTr("Change game")
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.weight: 600
                        font.pixelSize: Theme.fontSizeBodyLarge
                    }
                    MouseArea {
                        id: buttonChangeGameMouseArea
                        objectName: "buttonChangeGameMouseArea"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            libraryPopup.active = true
                            TrackManager.track(TrackReasons.OPTIMIZATION_PFG_CHANGE_GAME_CLICKED)
                            TrackManager.track(TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_MODAL_LIBRARY_VIEWED)
                        }
                    }
                }
            }
        }

        Rectangle {
            id: regionsRect
            objectName: "regionsRect"
            visible: !continentSelection.isEmptyStateContinents
            radius: 8
            color: Theme.surfacePanel
            Layout.preferredWidth: parent.width
            Layout.preferredHeight: regionsModel.count < 3 ? regionsModel.count * 44 + 55 : regionsModel.count * 44 + 40
            Layout.maximumHeight: continentSelection.height - gameTitleRect.height - headerButtonsRowLayout.height - 120

            ColumnLayout {
                id: tableLayout
                anchors.fill: parent
                anchors.topMargin: 20
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 10

                Row {
                    id: tableHeader
                    spacing: 0
                    Layout.fillWidth: true
                    Layout.preferredHeight: 20

                    Rectangle {
                        color: "transparent"
                        width: tableHeader.width / 2
                        height: tableHeader.height

                        CheckBoxComponent {
                            id: selectAllCheckbox
                            objectName: "selectAllCheckbox"
                            width: 16
                            height: 16
                            indicator.width: 16
                            indicator.height: 16
                            glyphPixelSize: Theme.fontSizeMicro
                            checked: false
                            anchors.left: parent.left
                            anchors.leftMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            onClickedImpl: listView.setAllCheckBoxes(selectAllCheckbox.checked)

                            Text {
                                id: selectAllLabel
                                objectName: "selectAllLabel"
                                text: qsTr("Server region")
                                color: Theme.textSecondary
                                font.family: Theme.fontBody
                                font.weight: 500
                                font.pixelSize: Theme.fontSizeBody
                                wrapMode: Text.WordWrap
                                anchors.left: selectAllCheckbox.right
                                anchors.leftMargin: 36
                                anchors.verticalCenter: selectAllCheckbox.verticalCenter
                                MouseArea {
                                    objectName: "selectAllLabelMouseArea"
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: {
                                        selectAllCheckbox.checked = !selectAllCheckbox.checked
                                        selectAllCheckbox.clickedImpl(selectAllCheckbox.checked)
                                    }
                                }
                            }
                        }
                    }
                    Text {
                        text: qsTr("Server locations")
                        color: Theme.textSecondary
                        font.family: Theme.fontBody
                        font.weight: 500
                        font.pixelSize: Theme.fontSizeBody
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                MenuSeparatorCustom {
                    Layout.fillWidth: true
                    Layout.topMargin: 2
                }
                ListView {
                    id: listView
                    objectName: "regionsListView"
                    model: regionsModel
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: CustomScrollBar {
                        policy: listView.contentHeight > listView.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                    }

                    function getSelectedRegions() {
                        const selected = []
                        for (let i = 0; i < regionsModel.count; ++i)
                            if (regionsModel.get(i).isChecked)
                                selected.push(regionsModel.get(i).regionId)
                        return selected
                    }
                    function setAllCheckBoxes(checked) {
                        for (let i = 0; i < regionsModel.count; ++i)
                            regionsModel.setProperty(i, "isChecked", checked)
                        continentSelection.syncSelectAll()
                    }

                    delegate: Row {
                        id: regionRow
                        required property int index
                        required property string region
                        required property string locations
                        required property bool isChecked
                        objectName: "regionRow" + index
                        width: tableLayout.width
                        height: 36
                        spacing: 0

                        Rectangle {
                            color: "transparent"
                            width: regionRow.width / 2
                            height: regionRow.height

                            CheckBoxComponent {
                                id: continentCheckbox
                                objectName: "continentCheckbox"
                                width: 16
                                height: 16
                                indicator.width: 16
                                indicator.height: 16
                                glyphPixelSize: Theme.fontSizeMicro
                                anchors.left: parent.left
                                anchors.leftMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                onClickedImpl: continentSelection.toggleRegion(regionRow.index, continentCheckbox.checked)

                                Binding {
                                    target: continentCheckbox
                                    property: "checked"
                                    value: regionRow.isChecked
                                }
                                Text {
                                    objectName: "regionName"
                                    text: regionRow.region
                                    color: Theme.textTertiary
                                    font.family: Theme.fontBody
                                    font.weight: 400
                                    font.bold: true
                                    font.pixelSize: Theme.fontSizeBody
                                    wrapMode: Text.WordWrap
                                    anchors.left: continentCheckbox.right
                                    anchors.leftMargin: 36
                                    anchors.verticalCenter: continentCheckbox.verticalCenter
                                    MouseArea {
                                        objectName: "regionNameMouseArea"
                                        anchors.fill: parent
                                        cursorShape: Qt.PointingHandCursor
                                        onClicked: continentSelection.toggleRegion(regionRow.index, !regionRow.isChecked)
                                    }
                                }
                            }
                        }
                        Text {
                            id: locationText
                            objectName: "locationText"
                            text: regionRow.locations
                            width: regionRow.width / 2 * 0.95
                            elide: Text.ElideRight
                            color: Theme.textTertiary
                            font.family: Theme.fontBody
                            font.weight: 400
                            font.bold: true
                            font.pixelSize: Theme.fontSizeBody
                            anchors.verticalCenter: parent.verticalCenter
                            HoverHandler {
                                id: locationHoveHandler
                                cursorShape: Qt.ArrowCursor
                            }
                            BrevanoToolTip {
                                objectName: "locationToolTip"
                                title: locationText.text
                                visible: locationText.truncated && locationHoveHandler.hovered
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            id: root
            objectName: "continentsEmptyState"
            visible: continentSelection.isEmptyStateContinents
            radius: 4
            color: Theme.surfacePanel
            Layout.topMargin: 20
            Layout.fillWidth: true
            // A share of the page below its header: the column around it grows with its rows.
            Layout.preferredHeight: (continentSelection.height - continentSelection.reservedHeaderHeight)
                                    * (ShellWindow.resizeAspectRatio < 1 ? 0.63 : 0.74)

            EmptyStateComponent {
                anchors.centerIn: parent
                width: parent.width
                noResultText: qsTr("Ping measurement unavailable")
                textNotFound: qsTr("It could be a server issue or a temporary error. Please try again later.")
                iconSource: "\ue36a"
            }
        }
        Item { Layout.fillHeight: true }
    }

    ListModel {
        id: regionsModel
    }

    // The popups are loaded by their files: a loader cannot make a component of this bound page.
    Loader {
        id: libraryPopup
        objectName: "libraryPopup"
        readonly property LibraryPopup panel: item as LibraryPopup
        active: false
        width: continentSelection.width
        height: continentSelection.height
        visible: active
        source: "LibraryPopup.qml"
        onLoaded: {
            ShellWindow.overlay = true
            panel.open()
        }
    }
    Connections {
        target: libraryPopup.panel
        function onClosed() {
            libraryPopup.active = false
            ShellWindow.overlay = false
        }
        function onCloseRequested() { libraryPopup.active = false }
        // The picked game replaces this page's.
        function onGamePicked(game) {
            continentSelection.appId = game.appId
            continentSelection.gameName = game.gameName
            continentSelection.gameIcon = game.gameIcon
            continentSelection.category = game.category
        }
    }

    Loader {
        id: pingGameModal
        objectName: "pingGameModal"
        readonly property PingGameModal modal: item as PingGameModal
        active: false
        anchors.fill: parent
        visible: active
        source: "PingGameModal.qml"
        onLoaded: {
            modal.gameIcon = Qt.binding(() => continentSelection.gameIcon)
            modal.gameName = Qt.binding(() => continentSelection.gameName)
            modal.hasError = Qt.binding(() => !continentSelection.hasSucessfullyPing)
            ShellWindow.overlay = true
            modal.open()
        }
    }
    Connections {
        target: pingGameModal.modal
        function onRetryRequested() { continentSelection.retryPing() }
        function onLeaveRequested() { pingGameModal.active = false }
        function onClosed() {
            pingGameModal.active = false
            ShellWindow.overlay = false
        }
    }
}
