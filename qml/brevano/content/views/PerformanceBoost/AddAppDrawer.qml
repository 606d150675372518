pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Brevano.LayeringSystem
import brevano

// The side panel that puts programs on the RAM cleaner's allow list: tick running processes, or
// choose or drop executables; "Add to allow list" hands the paths of the source shown to
// RamOptimizer. It lives only while open (its host page makes and discards it) and keeps the
// process monitor running meanwhile, leaving out what the allow list already holds.
//
// Paths are text only: they go to RamOptimizer and to the icon provider, never to a shell. They
// are put in the platform's form: backslashes on Windows, where the allow list compares Windows'
// own paths, and the local file path elsewhere.
Popup {
    id: addAppDrawer
    objectName: "addAppDrawer"

    // The process list's scroll handle, lit under the pointer.
    component ScrollHandle: Rectangle {
        implicitWidth: 8
        radius: 20
        color: handleHover.hovered ? Theme.textSecondary : Theme.surfaceCard
        Behavior on color { ColorAnimation { duration: 150 } }
        HoverHandler {
            id: handleHover
            cursorShape: Qt.PointingHandCursor
        }
    }

    property bool isRunningProcessTab: true
    property var selectedFilePaths: []
    property ListModel selectedFilesModel: ListModel {}
    // Whether paths take the Windows form; a test may choose either.
    property bool windowsPaths: Qt.platform.os === "windows"

    function normalizePath(path) {
        return String(path).replace(/\\/g, "/")
    }
    function toBackslash(path) {
        return normalizePath(path).replace(/\//g, "\\")
    }
    function baseName(path) {
        const normalized = normalizePath(path)
        const slash = normalized.lastIndexOf("/")
        return slash >= 0 ? normalized.slice(slash + 1) : normalized
    }
    function toPlatformPath(path) {
        return windowsPaths ? toBackslash(path) : normalizePath(path)
    }
    // A file URL as a path, decoded: "file:///C:/My%20Games/run.exe" is "C:\My Games\run.exe" on
    // Windows, and "file:///home/me/run.exe" is "/home/me/run.exe" elsewhere; empty for what is no
    // local executable. The conversion is the native one every file list shares.
    function urlToPath(url) {
        const paths = AppController.localExecutablePaths([url], windowsPaths)
        return paths.length > 0 ? paths[0] : ""
    }
    function updateSelectedFilePaths() {
        const paths = []
        for (let i = 0; i < selectedFilesModel.count; ++i)
            paths.push(selectedFilesModel.get(i).filePath)
        selectedFilePaths = paths
    }
    // The local executables among URLs or paths join the list, each file once (the list's own
    // entries count: two spellings of one file are one entry).
    function addFiles(urls) {
        const known = selectedFilePaths.length
        const all = AppController.localExecutablePaths(selectedFilePaths.concat(Array.from(urls, String)), windowsPaths)
        for (let i = known; i < all.length; ++i)
            selectedFilesModel.append({ filePath: all[i] })
        updateSelectedFilePaths()
    }
    function addFilePath(path) { addFiles([path]) }
    // Here, not in the row: removing the row ends the row's own scope.
    function removeFileAt(index) {
        selectedFilesModel.remove(index)
        updateSelectedFilePaths()
    }
    function isExecutableUrl(url) {
        return AppController.localExecutablePaths([url], windowsPaths).length > 0
    }
    // The executables among dropped URLs, in the drop's order; the rest pass silently.
    function addDroppedUrls(urls) { addFiles(urls) }
    function addToAllowList() {
        const gathered = isRunningProcessTab ? ProcessPicker.getSelectedProcesses() : selectedFilePaths
        const paths = []
        for (let i = 0; i < gathered.length; ++i)
            paths.push(toPlatformPath(gathered[i]))
        if (paths.length > 0) {
            // The programs the list did not hold yet, once stored; 0 when it held them all, -1
            // when the store refused. The add is reported once the list holds the programs.
            const added = RamOptimizer.addExceptions(paths)
            if (added >= 0)
                TrackManager.track(TrackReasons.PC_BOOST_RAM_CLEANER_ALLOWLIST_APP_ADD,
                                   { app_source: isRunningProcessTab ? "running_process" : "browser_file" })
            if (added > 0)
                Snackbar.show("perf-allow-list-updated", Snackbar.success, qsTr("Allow list updated!"),
                              qsTr("%1 %2 added in allow list.").arg(added)
                                  .arg(added === 1 ? qsTr("App") : qsTr("Apps")))
            else if (added === 0)
                Snackbar.show("perf-allow-list-unchanged", Snackbar.info, qsTr("Allow list unchanged"),
                              qsTr("The allow list already holds every app you picked."))
            else
                Snackbar.show("perf-allow-list-error", Snackbar.warning, qsTr("Allow list not updated"),
                              qsTr("No app could be added to the allow list."))
        }
        close()
    }

    width: 688
    height: ShellWindow.window.height
    x: parent ? parent.width - width : 0
    y: parent ? parent.y - ShellWindow.navbarLoader.height : 0
    leftPadding: 0
    rightPadding: 0

    background: Rectangle {
        color: Theme.surfacePanel
        radius: 8
    }
    enter: Transition {
        NumberAnimation {
            properties: "x, opacity"
            from: addAppDrawer.parent ? addAppDrawer.parent.width : 0
            to: addAppDrawer.parent ? addAppDrawer.parent.width - addAppDrawer.width : 0
            duration: 100
            easing.type: Easing.InOutQuad
        }
    }
    exit: Transition {
        NumberAnimation {
            properties: "x, opacity"
            from: addAppDrawer.parent ? addAppDrawer.parent.width - addAppDrawer.width : 0
            to: addAppDrawer.parent ? addAppDrawer.parent.width : 0
            duration: 100
            easing.type: Easing.InOutQuad
        }
    }

    Component.onCompleted: {
        const ignoreList = []
        for (let i = 0; i < RamOptimizer.exceptions.length; ++i)
            ignoreList.push(RamOptimizer.exceptions[i].path)
        ProcessPicker.startMonitor(ignoreList)
    }
    Component.onDestruction: {
        ProcessPicker.stopMonitor()
        // A page change may end the drawer while it is open: the window is not left dimmed.
        if (opened && ShellWindow.overlay !== undefined)
            ShellWindow.overlay = false
    }
    onClosed: {
        if (ShellWindow.overlay !== undefined)
            ShellWindow.overlay = false
        selectedFilePaths = []
        selectedFilesModel.clear()
        searchField.text = ""
    }


    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            Layout.topMargin: 24
            Layout.bottomMargin: 24
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            spacing: 24
            Text {
                text: qsTr("Add app")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeSubtitle
                font.weight: 500
                verticalAlignment: Text.AlignVCenter
                Layout.preferredWidth: implicitWidth
            }
            Text {
                text: qsTr("Keep your essential apps untouched")
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                verticalAlignment: Text.AlignVCenter
                Layout.preferredWidth: implicitWidth
            }
            Item {}
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.minimumHeight: 42
            Layout.maximumHeight: 42
            spacing: 16
            AddAppSourceButton {
                objectName: "runningProcessButton"
                label: qsTr("Running process")
                selected: addAppDrawer.isRunningProcessTab
                onClicked: addAppDrawer.isRunningProcessTab = true
            }
            AddAppSourceButton {
                objectName: "browseFileSourceButton"
                label: qsTr("Browse file")
                selected: !addAppDrawer.isRunningProcessTab
                onClicked: addAppDrawer.isRunningProcessTab = false
            }
            Item { Layout.fillWidth: true }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 24

            StackLayout {
                objectName: "sourceStack"
                anchors.fill: parent
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                anchors.bottomMargin: 24
                currentIndex: addAppDrawer.isRunningProcessTab ? 0 : 1

                // The running programs not yet on the allow list; ticks live in the picker's model.
                ColumnLayout {
                    objectName: "runningProcessPage"
                    spacing: 24
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        radius: 8
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.surfaceHover
                        ColumnLayout {
                            anchors.fill: parent
                            anchors.margins: 24
                            spacing: 24
                            Text {
                                text: qsTr("Choose from active processes")
                                color: Theme.textPrimary
                                font.family: Theme.fontBody
                                font.pixelSize: Theme.fontSizeBodyLarge
                                font.weight: 500
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                                Layout.preferredHeight: implicitHeight
                            }
                            BVSearchTextField {
                                id: searchField
                                objectName: "searchField"
                                placeholderText: qsTr("Search")
                                Layout.fillWidth: true
                                Layout.preferredHeight: implicitHeight
                                onTextChanged: ProcessPicker.filter = text
                            }
                            ListView {
                                id: processListView
                                objectName: "processListView"
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                Layout.rightMargin: -4
                                clip: true
                                model: ProcessPicker.model
                                spacing: 16
                                ScrollBar.vertical: CustomScrollBar {
                                    policy: ScrollBar.AlwaysOn
                                    horizontalPadding: 13
                                    background: null
                                    contentItem: ScrollHandle {}
                                }
                                delegate: AddAppProcessRow {
                                    listModel: processListView.model
                                    width: processListView.width
                                }
                            }
                        }
                    }
                }

                // Executables chosen in the file dialog or dropped on the zone: the zone on top and
                // the chosen files under it. Below the last row lies the drawer's own margin, with
                // no further gap.
                Item {
                    id: browseFilePage
                    objectName: "browseFilePage"
                    readonly property int spacing: 24
                    // The chosen files need more height than the full zone leaves them: the zone
                    // gives way, its picture, words and button on one line, so the rows show.
                    readonly property bool compactZone: selectedFilesList.count > 0
                        && selectedFilesList.count * selectedFilesList.rowPitch - selectedFilesColumn.spacing
                           > height - dropZone.fullHeight - spacing
                    ColumnLayout {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        spacing: browseFilePage.spacing
                        Rectangle {
                            id: dropZone
                            objectName: "dropZone"
                            readonly property int fullHeight: 200
                            readonly property int compactHeight: 72
                            Layout.fillWidth: true
                            Layout.preferredHeight: browseFilePage.compactZone ? compactHeight : fullHeight
                            radius: 4
                            color: "transparent"
                            border.width: 1
                            border.color: Theme.surfaceSunken

                            function rest() {
                                color = "transparent"
                                border.color = Theme.surfaceSunken
                            }

                            GridLayout {
                                objectName: "dropZoneContent"
                                anchors.centerIn: parent
                                columns: browseFilePage.compactZone ? 3 : 1
                                rowSpacing: 16
                                columnSpacing: 16
                                Rectangle {
                                    Layout.preferredWidth: 40
                                    Layout.preferredHeight: 40
                                    Layout.alignment: Qt.AlignCenter
                                    radius: 20
                                    color: Theme.surfaceCard
                                    Text {
                                        anchors.centerIn: parent
                                        text: IconGlyphs.glyph("\ue494")
                                        color: Theme.textPrimary
                                        font.family: IconFonts.fontAwesome
                                        font.weight: Font.Black
                                        font.pixelSize: Theme.fontSizeBodyLarge
                                    }
                                }
                                Text {
                                    text: qsTr("Select an .exe file or drag & drop it here")
                                    color: Theme.textPrimary
                                    font.family: Theme.fontBody
                                    font.pixelSize: Theme.fontSizeBodyLarge
                                    font.weight: 500
                                    horizontalAlignment: browseFilePage.compactZone ? Text.AlignLeft : Text.AlignHCenter
                                    wrapMode: Text.WordWrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    // On the compact line, the room between the picture and the button.
                                    Layout.maximumWidth: dropZone.width - 2 * 16 - 40 - browseButton.width - 2 * 16
                                    Layout.alignment: Qt.AlignCenter
                                }
                                Button {
                                    id: browseButton
                                    objectName: "browseButton"
                                    Layout.topMargin: browseFilePage.compactZone ? 0 : 8
                                    Layout.preferredWidth: implicitContentWidth + 28
                                    Layout.preferredHeight: 40
                                    Layout.alignment: Qt.AlignCenter
                                    background: Rectangle {
                                        radius: 4
                                        border.width: 1
                                        border.color: Theme.surfaceHover
                                        color: browseButtonHoverHandler.hovered ? Theme.surfaceCard : "transparent"
                                    }
                                    contentItem: Text {
                                        text: qsTr("Browse file")
                                        color: Theme.textPrimary
                                        font.family: Theme.fontBody
                                        font.pixelSize: Theme.fontSizeBodyLarge
                                        font.weight: 500
                                        horizontalAlignment: Text.AlignHCenter
                                        verticalAlignment: Text.AlignVCenter
                                    }
                                    HoverHandler {
                                        id: browseButtonHoverHandler
                                        cursorShape: Qt.PointingHandCursor
                                    }
                                    onClicked: fileDialog.open()
                                }
                            }
                            FileDialog {
                                id: fileDialog
                                objectName: "exeFileDialog"
                                title: "Select an .exe file"
                                nameFilters: ["*.exe"]
                                onAccepted: addAppDrawer.addFiles([selectedFile])
                            }
                            DropArea {
                                objectName: "exeDropArea"
                                anchors.fill: parent
                                keys: ["text/uri-list"]
                                onEntered: (drag) => {
                                    if (!drag.hasUrls)
                                        return
                                    if (drag.urls.some(url => addAppDrawer.isExecutableUrl(url))) {
                                        drag.accept(Qt.CopyAction)
                                        dropZone.color = Theme.surfaceCard
                                        dropZone.border.color = "#22EB9C"
                                    }
                                }
                                onExited: dropZone.rest()
                                onDropped: (drop) => {
                                    dropZone.rest()
                                    if (!drop.hasUrls)
                                        return
                                    addAppDrawer.addDroppedUrls(drop.urls)
                                    drop.acceptProposedAction()
                                }
                            }
                        }
                        // Scrolls once the rows need more height than the drawer leaves them. It shows
                        // whole rows, as many as that height holds (one at least): a row cut across
                        // its border read as one more, empty row.
                        Flickable {
                            id: selectedFilesList
                            objectName: "selectedFilesList"
                            readonly property int count: addAppDrawer.selectedFilesModel.count
                            readonly property real rowPitch: count > 0
                                ? (selectedFilesColumn.implicitHeight + selectedFilesColumn.spacing) / count : 0
                            // Under the zone, less the gap between them.
                            readonly property real room: browseFilePage.height - dropZone.height - browseFilePage.spacing
                            readonly property int rowsShown: rowPitch > 0
                                ? Math.max(1, Math.min(count, Math.floor((room + selectedFilesColumn.spacing) / rowPitch))) : 0
                            visible: count > 0
                            clip: true
                            contentHeight: selectedFilesColumn.implicitHeight
                            boundsBehavior: Flickable.StopAtBounds
                            interactive: contentHeight > height
                            Layout.fillWidth: true
                            Layout.preferredHeight: Math.max(0, rowsShown * rowPitch - selectedFilesColumn.spacing)
                            ScrollBar.vertical: CustomScrollBar {
                                policy: selectedFilesList.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                            }
                            Column {
                                id: selectedFilesColumn
                                width: parent.width
                                spacing: 8
                                Repeater {
                                    model: addAppDrawer.selectedFilesModel
                                    delegate: AddAppFileRow {
                                        id: fileRow
                                        width: selectedFilesColumn.width
                                        fileName: addAppDrawer.baseName(fileRow.filePath)
                                        onRemoveRequested: addAppDrawer.removeFileAt(fileRow.index)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            color: Theme.surfaceHover
            Layout.fillWidth: true
            Layout.preferredHeight: 1
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 76
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                anchors.topMargin: 16
                anchors.bottomMargin: 16
                spacing: 16
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "drawerCancelButton"
                    Layout.preferredWidth: implicitContentWidth + 28
                    Layout.preferredHeight: 44
                    background: Rectangle {
                        radius: 4
                        color: cancelButtonHoverHandler.hovered ? Theme.surfaceCard : "transparent"
                    }
                    contentItem: Text {
                        text: qsTr("Cancel")
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBodyLarge
                        font.weight: 700
                        font.bold: true
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    HoverHandler {
                        id: cancelButtonHoverHandler
                        cursorShape: Qt.PointingHandCursor
                    }
                    onClicked: addAppDrawer.close()
                }
                Button {
                    id: addButton
                    objectName: "addToAllowListButton"
                    enabled: addAppDrawer.isRunningProcessTab ? ProcessPicker.numSelected > 0 /* Qt 6.4 qmllint has no type uint */ // qmllint disable type
                                                              : addAppDrawer.selectedFilePaths.length > 0
                    hoverEnabled: true
                    Layout.preferredWidth: implicitContentWidth + 28
                    Layout.preferredHeight: 44
                    background: Rectangle {
                        radius: 4
                        color: !addButton.enabled ? Theme.surfaceHover : addButton.hovered ? Theme.accent : Theme.brand
                    }
                    contentItem: Text {
                        text: qsTr("Add to allow list")
                        color: addButton.enabled ? Theme.textPrimary : Qt.rgba(235 / 255, 236 / 255, 237 / 255, 0.4)
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBodyLarge
                        font.weight: 700
                        font.bold: true
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    onClicked: addAppDrawer.addToAllowList()
                }
            }
        }
    }
}
