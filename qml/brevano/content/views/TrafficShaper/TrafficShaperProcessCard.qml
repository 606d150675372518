import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import TrafficShaperModel
import brevano

// The traffic-shaper page's card of programs: the tabs "Running processes" and "My priorities",
// the search in the names and the seven sort orders over the controller's filtered list; what
// stands in for an empty list (no priorities yet, a search without results, the note that
// optimised apps come first); and the list of rows, optimised apps set apart by "Other apps".
//
// The main window's "main" comes from its context; the tooling knows neither the filtered view
// behind the controller's `model` nor the page and its state object, which come in as `var`.
// qmllint disable unqualified
// Backgrounds and content items named for their neighbours are made at once, which is sound here.
// qmllint disable deferred-property-id
Rectangle {
    id: card
    objectName: "processCard"

    // The page's state: the tab, the counts, the picture.
    required property TrafficShaperPageState pageState
    // The priorities empty state shows (the page keeps room under it in the compact layout).
    readonly property bool emptyStateShown: emptyStateLoader.visible

    readonly property int baseHeight: ShellWindow.resizeAspectRatio < 1 ? 212 : 400

    radius: 8
    color: Theme.surfacePanel
    implicitHeight: processList.count > 0 ? Math.max(baseHeight, contentCol.implicitHeight) : baseHeight

    component CardTab: Button {
        id: tab
        property int tabIndex
        property string label
        property string labelName
        padding: 0
        background: Rectangle {
            radius: 6
            implicitHeight: 42
            implicitWidth: tabLabel.implicitWidth + 32
            color: Theme.surfaceCard
            border.color: card.pageState.currentTab === tab.tabIndex ? Theme.success : "transparent"
            border.width: card.pageState.currentTab === tab.tabIndex ? 1 : 0
            Text {
                id: tabLabel
                objectName: tab.labelName
                anchors.centerIn: parent
                text: tab.label
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: Font.Medium
            }
        }
        contentItem: Item {}
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
        onClicked: {
            card.pageState.currentTab = tabIndex
            TrafficShaperController.model.viewMode = tabIndex === 0 ? TrafficShaperModel.ModeRunningProcesses
                                                                    : TrafficShaperModel.ModeMyPriorities
            textFieldSearchProcess.text = ""
            TrafficShaperController.model.search = ""
        }
    }

    ColumnLayout {
        id: contentCol
        objectName: "contentCol"
        anchors.fill: parent
        spacing: 0

        RowLayout {
            id: tabRow
            objectName: "tabRow"
            spacing: 16
            // Pinned: a card with spare room stretched the row and lowered its tabs.
            Layout.preferredHeight: 60
            Layout.minimumHeight: 60
            Layout.maximumHeight: 60
            Layout.margins: 24
            Layout.bottomMargin: 12
            Layout.fillWidth: true

            CardTab {
                id: btnRunning
                objectName: "btnRunning"
                tabIndex: 0
                label: qsTr("Running processes")
                labelName: "runningText"
            }
            CardTab {
                id: btnPriorities
                objectName: "btnPriorities"
                tabIndex: 1
                label: card.pageState.blockedCount > 0
                    ? qsTr("My priorities (%1 blocked %2)").arg(card.pageState.blockedCount)
                        .arg(card.pageState.blockedCount === 1 ? "app" : "apps")
                    : qsTr("My priorities")
                labelName: "prioritiesText"
            }
            Item {
                Layout.fillWidth: true
            }

            TextField {
                id: textFieldSearchProcess
                objectName: "textFieldSearchProcess"
                Layout.preferredWidth: 296
                Layout.preferredHeight: 44
                hoverEnabled: true
                color: Theme.textBright
                placeholderText: qsTr("Search")
                placeholderTextColor: Theme.textMuted
                font.family: Theme.fontBody
                font.styleName: "Regular"
                font.pixelSize: Theme.fontSizeBody
                verticalAlignment: TextInput.AlignVCenter
                leftPadding: searchIconText.width * 1.5
                rightPadding: closeIconButton.width * 1.5
                background: Rectangle {
                    radius: 6
                    color: textFieldSearchProcess.hovered ? Theme.surfaceHover : Theme.surfaceCard
                    border.width: 1
                    border.color: textFieldSearchProcess.focus ? Theme.textMuted : Theme.surfaceCard
                }
                onTextChanged: TrafficShaperController.model.search = text
                onFocusChanged: {
                    if (focus)
                        TrackManager.track(TrackReasons.TRAFFIC_SHAPER_SEARCH_SUBMIT)
                }
                // A search that left nothing to show is dropped once the user turns elsewhere.
                onActiveFocusChanged: {
                    if (!activeFocus && processList.count === 0)
                        clear()
                }

                Text {
                    id: searchIconText
                    objectName: "searchIconText"
                    x: 12
                    y: 13
                    width: 24
                    height: parent.height
                    text: IconGlyphs.glyph("\uf002")
                    color: Theme.textPrimary
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeSubtitle
                }
                Text {
                    id: closeIconButton
                    objectName: "closeIconButton"
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    visible: textFieldSearchProcess.activeFocus || textFieldSearchProcess.text !== ""
                    text: IconGlyphs.glyph("\uf00d")
                    color: Theme.textPrimary
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeSubtitle
                    MouseArea {
                        objectName: "closeIconMouseArea"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            textFieldSearchProcess.clear()
                            textFieldSearchProcess.focus = false
                        }
                    }
                }
            }

            Rectangle {
                id: sortButton
                objectName: "sortButton"
                Layout.preferredWidth: 52
                Layout.preferredHeight: 44
                radius: 4
                border.color: Theme.border
                color: popupFilters.visible ? Theme.surfaceCard : (filterMouseArea.containsMouse ? Theme.border : "transparent")

                Text {
                    anchors.centerIn: parent
                    text: IconGlyphs.glyph("\uf884")
                    color: Theme.textPrimary
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: 15
                }

                MouseArea {
                    id: filterMouseArea
                    objectName: "filterMouseArea"
                    // The press that closed the open popup: its click must not open it again.
                    property bool ignoreClick: false
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onPressed: ignoreClick = popupFilters.visible
                    onClicked: {
                        if (ignoreClick) {
                            ignoreClick = false
                            return
                        }
                        textFieldSearchProcess.focus = false
                        popupFilters.open()
                    }
                }

                Popup {
                    id: popupFilters
                    objectName: "popupFilters"

                    property real finalWidth: 0
                    readonly property real maxAvailableHeight: Math.max(144, ShellWindow.resizeAspectRatio < 1
                        ? processList.implicitHeight + 26 : contentCol.height)

                    closePolicy: Popup.CloseOnEscape | Popup.CloseOnReleaseOutside
                    // Under the button, ending at its right edge, and kept inside the window.
                    x: sortButton.width - width
                    y: sortButton.height + 4
                    padding: 0
                    width: popupFiltersRectangle.width
                    height: Math.min(listView.contentHeight, maxAvailableHeight)
                    rightMargin: 8
                    bottomMargin: 8

                    background: Rectangle {
                        id: popupFiltersRectangle
                        width: popupFilters.finalWidth + 30
                        radius: 6
                        color: Theme.surfaceCard
                        border.width: 1
                        border.color: Theme.surfaceHover
                    }
                    contentItem: Rectangle {
                        id: contentClipper
                        color: "transparent"
                        clip: true
                        radius: popupFiltersRectangle.radius
                        height: Math.min(listView.contentHeight + 10, popupFilters.maxAvailableHeight)

                        ListView {
                            id: listView
                            objectName: "sortOptionsList"
                            anchors.fill: parent
                            anchors.margins: 1
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            currentIndex: 0
                            model: [
                                { option: qsTr("Priority (Default)"), role: TrafficShaperModel.Policy, asc: true },
                                { option: qsTr("Application (A-Z)"), role: TrafficShaperModel.Name, asc: true },
                                { option: qsTr("Application (Z-A)"), role: TrafficShaperModel.Name, asc: false },
                                { option: qsTr("Download (High - Low)"), role: TrafficShaperModel.DownloadSpeed, asc: false },
                                { option: qsTr("Download (Low - High)"), role: TrafficShaperModel.DownloadSpeed, asc: true },
                                { option: qsTr("Upload (High - Low)"), role: TrafficShaperModel.UploadSpeed, asc: false },
                                { option: qsTr("Upload (Low - High)"), role: TrafficShaperModel.UploadSpeed, asc: true }
                            ]
                            ScrollBar.vertical: CustomScrollBar {
                                policy: ScrollBar.AsNeeded
                            }
                            delegate: Rectangle {
                                id: optionRow
                                required property var modelData
                                required property int index
                                objectName: "sortOption" + index
                                width: popupFilters.finalWidth + 30
                                height: 48
                                radius: 6
                                color: nameMouseArea.containsMouse ? Theme.surfaceHover : Theme.surfaceCard

                                Text {
                                    id: modelDataName
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    anchors.leftMargin: 14
                                    anchors.rightMargin: 14
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: optionRow.modelData.option
                                    color: Theme.textPrimary
                                    font.family: Theme.fontBody
                                    font.pixelSize: Theme.fontSizeBody
                                    font.weight: Font.Medium
                                }
                                Text {
                                    objectName: "checkIcon"
                                    anchors.right: parent.right
                                    anchors.rightMargin: 10
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: optionRow.index === listView.currentIndex
                                    text: IconGlyphs.glyph("\uf00c")
                                    color: Theme.textPrimary
                                    font.family: IconFonts.fontAwesome
                                    font.weight: Font.Black
                                    font.pixelSize: Theme.fontSizeBody
                                }
                                MouseArea {
                                    id: nameMouseArea
                                    objectName: "nameMouseArea"
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: {
                                        listView.currentIndex = optionRow.index
                                        TrafficShaperController.model.sortRole = optionRow.modelData.role
                                        TrafficShaperController.model.sortAscending = optionRow.modelData.asc
                                        popupFilters.close()
                                        TrackManager.track(TrackReasons.TRAFFIC_SHAPER_ORDER_BY_CLICKED,
                                            { sort_by: optionRow.modelData.option })
                                    }
                                }
                                Component.onCompleted: {
                                    if (modelDataName.implicitWidth + 40 > popupFilters.finalWidth)
                                        popupFilters.finalWidth = modelDataName.implicitWidth + 40
                                }
                            }
                        }
                    }
                }
            }
        }

        Loader {
            id: emptyStateLoader
            objectName: "emptyStateLoader"
            active: card.pageState.currentTab === 1 && processList.count === 0
            visible: active
            Layout.fillWidth: true
            sourceComponent: Rectangle {
                objectName: "emptyStatePriorities"
                width: emptyStateLoader.width
                height: 200
                radius: 8
                color: Theme.surfacePanel
                EmptyStateComponent {
                    anchors.centerIn: parent
                    // A centred paragraph at a short measure: it also keeps clear of the corner
                    // where the reset's snackbar shows.
                    width: Math.min(parent.width, 340)
                    iconSource: IconGlyphs.glyph("\ue00e")
                    isCustomFont: true
                    noResultText: qsTr("No apps with changed priorities yet")
                    textNotFound: qsTr("When you change an app’s priority, the setting remains until the app is removed or set back to default.")
                    auxTextNotFound: ""
                }
            }
        }

        Loader {
            id: emptyStateSearchLoader
            objectName: "emptyStateSearchLoader"
            active: card.pageState.currentTab === 0 && textFieldSearchProcess.text.length > 0 && processList.count === 0
            visible: active
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.bottomMargin: 50
            Layout.alignment: Qt.AlignCenter
            sourceComponent: Rectangle {
                objectName: "emptyStateSearch"
                radius: 8
                color: Theme.surfacePanel
                EmptyStateComponent {
                    anchors.centerIn: parent
                    iconSource: IconGlyphs.glyph("\uf002")
                    isCustomFont: false
                    noResultText: qsTr("No results found")
                    textNotFound: qsTr("We couldn’t find any process matching your search.")
                    auxTextNotFound: qsTr("Try adjusting your search or check if the process is currently running.")
                }
            }
        }

        Rectangle {
            id: optimizedEmptyState
            objectName: "optimizedEmptyState"
            visible: card.pageState.currentTab === 0 && card.pageState.optimizedCount === 0
                && textFieldSearchProcess.text.length === 0
            radius: 6
            color: Theme.surfacePanel
            border.width: 1
            border.color: Theme.surfaceHover
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.preferredHeight: visible ? 64 : 0

            Image {
                id: emptyStateBackgroundImage
                objectName: "emptyStateBackgroundImage"
                anchors.fill: parent
                anchors.margins: 1
                source: card.pageState.backgroundImage
                fillMode: Image.PreserveAspectCrop
                layer.enabled: true
                layer.effect: OpacityMaskComponent {
                    maskSource: emptyStateMask
                }
            }
            Rectangle {
                id: emptyStateMask
                anchors.fill: emptyStateBackgroundImage
                radius: 6
                visible: false
                layer.enabled: true
                layer.smooth: true
            }
            RowLayout {
                anchors.fill: parent
                anchors.margins: 16
                spacing: 20
                Rectangle {
                    Layout.preferredWidth: 16
                    Layout.preferredHeight: 16
                    radius: width / 2
                    color: Qt.rgba(0xF5 / 255, 0x29 / 255, 0x29 / 255, 0.1)
                    Image {
                        anchors.centerIn: parent
                        width: 8
                        height: 8
                        source: "qrc:/qt/qml/brevano/content/assets/images/icons/brevano-mini.png"
                        fillMode: Image.PreserveAspectFit
                    }
                }
                Text {
                    objectName: "optimizedEmptyStateText"
                    Layout.alignment: Qt.AlignVCenter
                    text: qsTr("Apps optimized by Brevano will appear here")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    font.weight: Font.Medium
                }
                Item {
                    Layout.fillWidth: true
                }
            }
        }

        ListView {
            id: processList
            objectName: "processList"
            model: TrafficShaperController.model
            spacing: 10
            interactive: false
            clip: true
            implicitHeight: contentHeight
            visible: (card.pageState.currentTab === 0 || card.pageState.currentTab === 1) && !emptyStateSearchLoader.active
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 24
            Layout.topMargin: card.pageState.optimizedCount === 0 ? 10 : 0

            delegate: TrafficShaperProcessRow {
                width: processList.width
                pageState: card.pageState
            }

            section.property: "optimized"
            section.criteria: ViewSection.FullString
            section.delegate: Item {
                id: sectionItem
                required property string section
                width: processList.width
                height: section === "false" && otherAppsRow.visible ? 36 : 0

                RowLayout {
                    id: otherAppsRow
                    objectName: "otherAppsRow"
                    anchors.fill: parent
                    anchors.topMargin: 3
                    anchors.bottomMargin: 12
                    spacing: 16
                    visible: card.pageState.currentTab === 0 && sectionItem.section === "false"
                        && (textFieldSearchProcess.text === "" || card.pageState.optimizedCount > 0)

                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 1
                        color: Theme.surfaceHover
                    }
                    Text {
                        text: qsTr("Other apps")
                        color: Theme.textSecondary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        font.weight: Font.Medium
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 1
                        color: Theme.surfaceHover
                    }
                }
            }
            footer: Item {
                objectName: "processListFooter"
                width: processList.width
                height: ShellWindow.resizeAspectRatio < 1 ? 0 : 32
            }
        }
    }
}
