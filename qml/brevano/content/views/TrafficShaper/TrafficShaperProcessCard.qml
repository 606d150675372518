import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import TrafficShaperModel
import brevano

// The traffic-shaper page's card of programs: the tabs "Running processes" and "My priorities",
// the search in the names and the seven sort orders over the controller's filtered list; what
// stands in for an empty list (no priorities yet, a search without results, the note that
// optimised apps come first); and the list of rows, optimised apps set apart by "Other apps".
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
        // The card shows this tab.
        property bool selected: false
        padding: 0
        background: Rectangle {
            radius: 6
            implicitHeight: 42
            implicitWidth: tabLabel.implicitWidth + 32
            color: Theme.surfaceCard
            border.color: tab.selected ? Theme.success : "transparent"
            border.width: tab.selected ? 1 : 0
        }
        // Over the background; the label sizes it.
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
        contentItem: Item {}
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }

    function showTab(tabIndex) {
        card.pageState.currentTab = tabIndex
        TrafficShaperController.model.viewMode = tabIndex === 0 ? TrafficShaperModel.ModeRunningProcesses
                                                                : TrafficShaperModel.ModeMyPriorities
        textFieldSearchProcess.text = ""
        TrafficShaperController.model.search = ""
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
                selected: card.pageState.currentTab === tabIndex
                onClicked: card.showTab(tabIndex)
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
                selected: card.pageState.currentTab === tabIndex
                onClicked: card.showTab(tabIndex)
            }
            Item {
                Layout.fillWidth: true
            }

            // It gives up room, down to a third, to a row whose labels a language writes long.
            TextField {
                id: textFieldSearchProcess
                objectName: "textFieldSearchProcess"
                Layout.fillWidth: true
                Layout.maximumWidth: 296
                Layout.minimumWidth: 100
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

                TrafficShaperSortPopup {
                    id: popupFilters
                    objectName: "popupFilters"
                    maxAvailableHeight: Math.max(144, ShellWindow.resizeAspectRatio < 1
                        ? processList.implicitHeight + 26 : contentCol.height)
                    // Under the button, ending at its right edge, and kept inside the window.
                    x: sortButton.width - width
                    y: sortButton.height + 4
                }
            }

            // The programs that bypass the limits, on a page of their own.
            TrafficShaperTextButton {
                objectName: "exceptionsButton"
                label: qsTr("Exceptions")
                labelName: "exceptionsButtonText"
                backgroundName: "exceptionsButtonBackground"
                Layout.preferredHeight: 44
                onClicked: ShellWindow.pagesLoader.navigate("views/TrafficShaper/TrafficShaperExceptionsPage.qml",
                                                            "TrafficShaperExceptions", {}, false)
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
                width: parent ? parent.width : 0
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

        TrafficShaperOptimizedNote {
            id: optimizedEmptyState
            objectName: "optimizedEmptyState"
            visible: card.pageState.currentTab === 0 && card.pageState.optimizedCount === 0
                && textFieldSearchProcess.text.length === 0
            backgroundImage: card.pageState.backgroundImage
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.preferredHeight: visible ? 64 : 0
        }

        TrafficShaperProcessList {
            id: processList
            pageState: card.pageState
            searching: textFieldSearchProcess.text !== ""
            visible: (card.pageState.currentTab === 0 || card.pageState.currentTab === 1) && !emptyStateSearchLoader.active
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 24
            Layout.topMargin: card.pageState.optimizedCount === 0 ? 10 : 0
        }
    }
}
