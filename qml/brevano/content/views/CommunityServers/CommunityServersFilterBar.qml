pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import CommunityServersModel
import brevano

// The community servers page's filter bar: title and help, the search field, the region filter
// (its button is declared hidden, so nothing opens its popup) and the sort button with its menu.
// Everything it sets lives in the page's view `serversModel`; the pending region chip of the
// region popup is its own until "Done".
Rectangle {
    id: filterBar
    objectName: "filterBar"

    required property CommunityServersModel serversModel
    property var serverRegions: []

    // The orders of the sort menu; `name` is what the button shows.
    readonly property var sortOrders: [
        { id: "newest", name: qsTr("Newest"), role: CommunityServersModel.CreatedAt, ascending: false },
        { id: "recent", name: qsTr("Recent"), role: CommunityServersModel.CreatedAt, ascending: true },
        { id: "favorites", name: qsTr("Favorites"), role: CommunityServersModel.Favorite, ascending: false },
        { id: "a-z", name: qsTr("A-Z"), role: CommunityServersModel.Name, ascending: true },
        { id: "z-a", name: qsTr("Z-A"), role: CommunityServersModel.Name, ascending: false }
    ]

    radius: 8
    color: Theme.surfacePanel
    Layout.fillWidth: true
    Layout.preferredHeight: 92

    RowLayout {
        id: filterBarRow
        objectName: "filterBarRow"
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        Text {
            objectName: "filterBarTitle"
            text: qsTr("Explore and play")
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.weight: 600
            font.pixelSize: Theme.fontSizeSubtitle
        }

        BVHelpTooltip {
            objectName: "filterBarHelp"
            font.pixelSize: Theme.fontSizeBodyLarge
            tooltip: qsTr("Play on the best community servers with free Brevano optimization, ensuring better network performance for private games")
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        TextField {
            id: textFieldSearch
            objectName: "textFieldSearch"
            Layout.preferredWidth: 320
            Layout.preferredHeight: 44
            color: Theme.textBright
            font.family: Theme.fontBody
            font.styleName: "Regular"
            font.pixelSize: Theme.fontSizeBody
            placeholderText: qsTr("Search")
            placeholderTextColor: Theme.textMuted
            verticalAlignment: TextInput.AlignVCenter
            leftPadding: searchIconText.width * 1.5
            background: Rectangle {
                objectName: "textFieldSearchRectangle"
                radius: 6
                color: textFieldSearch.hovered ? Theme.surfaceHover : Theme.surfaceCard
                border.width: 1
                border.color: textFieldSearch.activeFocus ? Theme.textMuted : Theme.surfaceCard
            }
            Behavior on implicitWidth {
                NumberAnimation { duration: 130; easing.type: Easing.InOutQuad }
            }
            onTextChanged: filterBar.serversModel.search = text
            onFocusChanged: {
                if (focus)
                    TrackManager.track(TrackReasons.COMMUNITY_SERVERS_GAME_SEARCH_SUBMIT)
            }

            Text {
                id: searchIconText
                objectName: "searchIconText"
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.top: parent.top
                anchors.topMargin: 13
                width: 24
                height: parent.height
                text: IconGlyphs.glyph("\uf002")
                color: Theme.textPrimary
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeSubtitle
            }
        }

        Rectangle {
            objectName: "separator"
            Layout.preferredWidth: 1
            Layout.preferredHeight: 22
            color: Theme.surfaceHover
        }

        Button {
            id: filterButton
            objectName: "filterButton"
            // The region filter is kept off the page; its popup and the model's filter stay.
            visible: false
            Layout.fillHeight: true
            Layout.preferredWidth: filterButtonText.contentWidth + filterButtonIcon.contentWidth + 40
            background: Rectangle {
                radius: 4
                color: filterButton.enabled && filterButton.hovered ? Theme.surfaceHover : Theme.surfaceCard
                opacity: filterButton.enabled && filterButton.pressed ? 0.6 : 1
            }
            // Its label, over the background, out of the deferred parts: the width follows it.
            RowLayout {
                anchors.fill: parent
                // Dimmed with the background while pressed.
                opacity: filterButton.enabled && filterButton.pressed ? 0.6 : 1
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                spacing: 8
                Text {
                    id: filterButtonIcon
                    objectName: "filterButtonIcon"
                    Layout.alignment: Qt.AlignCenter
                    text: IconGlyphs.glyph("\ue17c")
                    color: Theme.textPrimary
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeBodyLarge
                }
                Text {
                    id: filterButtonText
                    objectName: "filterButtonText"
                    Layout.alignment: Qt.AlignCenter
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: qsTr("Filter")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 700
                }
            }
            contentItem: Item {}
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            onClicked: filterPopup.visible ? filterPopup.close() : filterPopup.open()

            Rectangle {
                objectName: "filterBadge"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.topMargin: -6
                anchors.rightMargin: -6
                width: 16
                height: 16
                radius: height / 2
                color: Theme.brand
                visible: filterBar.serversModel.regions.length > 0
                Text {
                    font.family: Theme.fontBody
                    anchors.centerIn: parent
                    text: filterBar.serversModel.regions.length > 0 ? "1" : ""
                    color: Theme.textPrimary
                    font.pixelSize: Theme.fontSizeBody
                }
            }
        }

        Button {
            id: sortButton
            objectName: "sortButton"
            property string selectedText: qsTr("Newest")
            Layout.fillHeight: true
            Layout.preferredWidth: sortButtonText.contentWidth + 70
            background: Rectangle {
                radius: 4
                color: sortButton.enabled && sortButton.hovered ? Theme.surfaceHover : Theme.surfaceCard
                opacity: sortButton.enabled && sortButton.pressed ? 0.6 : 1
            }
            // Its label, over the background, out of the deferred parts: the width follows it.
            RowLayout {
                anchors.fill: parent
                // Dimmed with the background while pressed.
                opacity: sortButton.enabled && sortButton.pressed ? 0.6 : 1
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                spacing: 8
                Text {
                    objectName: "sortButtonIcon"
                    Layout.alignment: Qt.AlignCenter
                    text: IconGlyphs.glyph("\uf884")
                    color: Theme.textPrimary
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeBodyLarge
                }
                Text {
                    id: sortButtonText
                    objectName: "sortButtonText"
                    Layout.alignment: Qt.AlignCenter
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: sortButton.selectedText
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 700
                }
            }
            contentItem: Item {}
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            onClicked: sortFilterPopup.visible ? sortFilterPopup.close() : sortFilterPopup.open()
        }

        Popup {
            id: filterPopup
            objectName: "filterPopup"
            x: filterButton.x
            y: filterButton.y + filterButton.height + 8
            width: 260
            height: 330
            padding: 0
            background: Rectangle {
                radius: 8
                color: Theme.surfaceCard
            }
            // A child, not the deferred content item: its buttons name ids.
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                Text {
                    font.family: Theme.fontBody
                    Layout.topMargin: 16
                    Layout.leftMargin: 24
                    Layout.bottomMargin: 16
                    text: "Filter"
                    color: Theme.textPrimary
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.bold: true
                }
                Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.surfaceCard }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 30
                    Layout.topMargin: 15
                    Layout.leftMargin: 24
                    Text {
                        font.family: Theme.fontBody
                        text: "Region"
                        color: Theme.textPrimary
                        font.pixelSize: Theme.fontSizeBody
                        font.weight: 600
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop | Qt.AlignHCenter
                    spacing: 0
                    Flow {
                        id: regionsFlow
                        objectName: "regionsFlow"
                        property string region: ""
                        Layout.preferredWidth: 220
                        Layout.preferredHeight: childrenRect.height
                        Layout.leftMargin: 24
                        spacing: 8
                        Repeater {
                            model: filterBar.serverRegions
                            delegate: ChipComponent {
                                required property string modelData
                                objectName: "regionChip"
                                text: modelData
                                multiSelect: false
                                isSelected: regionsFlow.region === modelData
                                onClicked: regionsFlow.region = modelData
                            }
                        }
                    }
                }
                Item { Layout.preferredHeight: 20 }
                Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.surfaceCard }
                RowLayout {
                    objectName: "filterActionButtons"
                    Layout.fillWidth: true
                    Layout.margins: 16
                    spacing: 16
                    Item { Layout.fillWidth: true }
                    Button {
                        id: clearButton
                        objectName: "clearButton"
                        Layout.preferredWidth: clearButton.implicitContentWidth + 40
                        Layout.preferredHeight: 44
                        background: Rectangle {
                            radius: 4
                            color: clearButton.hovered ? Theme.surfaceHover : "transparent"
                        }
                        contentItem: Text {
                            font.family: Theme.fontBody
                            text: qsTr("Clear")
                            color: Theme.textPrimary
                            font.pixelSize: Theme.fontSizeBodyLarge
                            font.weight: 600
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        onClicked: {
                            regionsFlow.region = ""
                            filterBar.serversModel.regions = []
                            filterPopup.close()
                        }
                    }
                    Button {
                        id: doneButton
                        objectName: "doneButton"
                        Layout.preferredWidth: doneButton.implicitContentWidth + 28
                        Layout.preferredHeight: 44
                        background: Rectangle {
                            radius: 4
                            color: doneButtonHover.hovered ? Theme.accent : Theme.brand
                            opacity: doneButton.enabled && doneButton.pressed ? 0.6 : 1
                        }
                        contentItem: Text {
                            text: qsTr("Done")
                            color: Theme.textPrimary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBodyLarge
                            font.weight: 600
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        HoverHandler {
                            id: doneButtonHover
                            cursorShape: Qt.PointingHandCursor
                        }
                        // No chip chosen means no region filter, not a filter on an empty region.
                        onClicked: {
                            filterBar.serversModel.regions = regionsFlow.region === "" ? [] : [regionsFlow.region]
                            filterPopup.close()
                        }
                    }
                }
            }
        }

        Popup {
            id: sortFilterPopup
            objectName: "sortFilterPopup"
            x: sortButton.x
            y: sortButton.y + sortButton.height + 8
            width: sortButton.width
            height: 240
            padding: 0
            background: null
            contentItem: Rectangle {
                radius: 4
                color: Theme.surfaceCard
                clip: true
                // All five orders at once, the popup's height: a list made when the popup first
                // opened (its content item is deferred) lost an option on reopening.
                Item {
                    objectName: "sortOptions"
                    anchors.fill: parent
                    Repeater {
                        model: filterBar.sortOrders
                        // From its file, so that the content item names no id; placed by its row,
                        // already where the popup's first frame shows it.
                        delegate: CommunityServersSortOption {
                            required property int index
                            y: index * height
                            width: parent ? parent.width : 0
                            selected: modelData.name === sortButton.selectedText
                            onChosen: {
                                sortButton.selectedText = modelData.name
                                filterBar.serversModel.sortRole = modelData.role
                                filterBar.serversModel.sort(0, modelData.ascending ? Qt.AscendingOrder
                                                                                   : Qt.DescendingOrder)
                                sortFilterPopup.close()
                            }
                        }
                    }
                }
            }
        }
    }
}
