import QtQuick
import QtQuick.Layouts
import brevano

// The games library's category filter: one "Programs" group of seven entries. A click chooses
// the entry's category in the library's apps model, or clears it when the entry is already
// chosen; clearing the category also clears the search text. The chosen entry is the one whose
// key the model holds: the menu keeps no state of its own. The header and the entries reach the
// menu as their view.
ListView {
    id: menuList
    objectName: "sideMenuLibrary"

    // The library page's AppsModel.
    required property var libraryModel

    signal categoryChanged()

    readonly property real scale_: ShellWindow.resizeAspectRatio

    function choose(key) {
        if (libraryModel.category === key) {
            libraryModel.category = ""
        } else {
            libraryModel.category = key
            TrackManager.track(TrackReasons.GAMES_LIBRARY_CATEGORY_CLICKED, { app_category: key === "" ? "all" : key })
            libraryModel.updateAlphabeticalIndexes()
        }
        if (libraryModel.category === "")
            libraryModel.filter = ""
        categoryChanged()
    }

    clip: true
    interactive: false
    spacing: 0
    height: contentHeight
    Layout.preferredHeight: height
    model: [
        { section: qsTr("Programs"), option: qsTr("All"), key: "" },
        { section: qsTr("Programs"), option: qsTr("Games"), key: "game" },
        { section: qsTr("Programs"), option: qsTr("Browser"), key: "browser" },
        { section: qsTr("Programs"), option: qsTr("Voice"), key: "voice" },
        { section: qsTr("Programs"), option: qsTr("Launcher"), key: "launcher" },
        { section: qsTr("Programs"), option: qsTr("Streaming"), key: "streaming" },
        { section: qsTr("Programs"), option: qsTr("Emulator"), key: "emulator" }
    ]

    // Every entry belongs to the one group "Programs": its heading is the list's header.
    header: Rectangle {
        id: section
        readonly property SideMenu menu: ListView.view as SideMenu
        objectName: "sideMenuSection"
        width: menu ? menu.width : 0
        height: 44
        color: "transparent"
        Text {
            font.family: Theme.fontBody
            anchors.verticalCenter: parent.verticalCenter
            text: section.menu ? section.menu.model[0].section : ""
            color: Theme.textPrimary
            font.bold: true
            font.pixelSize: Math.max(Theme.fontSizeBodyLarge * (section.menu ? section.menu.scale_ : 1), 12)
        }
    }

    delegate: Rectangle {
        id: recText
        required property var modelData
        readonly property SideMenu menu: ListView.view as SideMenu
        readonly property real scale_: menu ? menu.scale_ : 1
        objectName: "sideMenuEntry_" + (modelData.key === "" ? "all" : modelData.key)
        readonly property bool selected: !!menu && menu.libraryModel.category === modelData.key
        width: 145 * scale_
        height: 40 * scale_
        radius: 4 * scale_
        color: filterMouseArea.containsMouse ? Qt.rgba(85 / 255, 92 / 255, 104 / 255, 0.1) : "transparent"

        MouseArea {
            id: filterMouseArea
            objectName: "filterMouseArea"
            anchors.fill: parent
            hoverEnabled: true
            preventStealing: true
            cursorShape: Qt.PointingHandCursor
            onClicked: recText.menu.choose(recText.modelData.key)
        }

        Text {
            id: optionText
            objectName: "optionText"
            font.family: Theme.fontBody
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 10
            text: recText.modelData.option
            font.pixelSize: Math.max(Theme.fontSizeBody * recText.scale_, 12)
            // Entries at rest are as light as the page's other texts: a darker grey read as disabled.
            color: recText.selected ? Theme.accent : filterMouseArea.containsMouse ? Theme.textPrimary : Theme.textTertiary
        }
    }
}
