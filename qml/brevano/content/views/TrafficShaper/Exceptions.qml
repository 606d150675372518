pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Qt.labs.platform as Platform
import Qt.labs.qmlmodels
import Brevano.LayeringSystem
import brevano

// The applications that bypass the traffic shaper's speed limits: a header with Clear and
// "Add App.exe", the table of exceptions (or an empty state) and the confirmation that clears them.
// The list is the controller's: the panel adds through a file dialog, removes one row or all of
// them, and shows whatever the controller then publishes. A change the controller refuses leaves
// the list as stored and is said as a refusal; a change it takes shows in the list itself.
Rectangle {
    id: root
    objectName: "exceptions"

    // The text after the last "/" or "\" of a path or URL.
    function getFileName(path) {
        const text = String(path)
        return text.substring(Math.max(text.lastIndexOf("/"), text.lastIndexOf("\\")) + 1)
    }

    // A stored path as a person reads it (lists stored before paths were local may hold file
    // URLs): a file URL becomes its local path (a drive letter loses the URL's leading "/"),
    // decoded; a path that names a drive is written with the backslashes of its system.
    function displayPath(path) {
        let text = String(path ?? "")
        if (/^file:\/\//i.test(text)) {
            text = text.substring(7)
            if (/^\/[A-Za-z]:\//.test(text))
                text = text.substring(1)
            try {
                text = decodeURIComponent(text)
            } catch (error) {
                // An undecodable one stays as written.
            }
        }
        return /^[A-Za-z]:[\\/]/.test(text) ? text.replace(/\//g, "\\") : text
    }

    readonly property bool hasExceptions: (TrafficShaperController.exceptions || []).length > 0

    // A picked file as the allow lists take one: decoded, a local executable (the native
    // conversion every file list shares); anything else adds nothing.
    function addFromUrl(url) {
        const paths = AppController.localExecutablePaths([url], Qt.platform.os === "windows")
        if (paths.length === 0)
            return
        TrackManager.track(TrackReasons.TRAFFIC_SHAPER_EXE_FILE_ADD)
        if (!TrafficShaperController.addException({ name: getFileName(paths[0]), type: "Application", path: paths[0] }))
            Snackbar.show("traffic-exception-add-error", Snackbar.warning, qsTr("Something went wrong!"),
                qsTr("The program could not be added to the exceptions. It may be listed already."))
    }

    function removeAt(row) {
        if (!TrafficShaperController.removeExceptionAt(row))
            Snackbar.show("traffic-exception-remove-error", Snackbar.warning, qsTr("Something went wrong!"),
                qsTr("The exception could not be removed. Try again or contact support."))
    }

    // The controller's list as script records, each with the remove column's `dummy`: read once,
    // it no longer follows the controller.
    function exceptionRecords() {
        return Array.from(TrafficShaperController.exceptions || [], record => ({
            name: record.name, type: record.type, path: record.path, dummy: record.dummy ?? ""
        }))
    }

    function clearAll() {
        const cleared = TrafficShaperController.clearExceptions()
        clearDialog.close()
        if (!cleared)
            Snackbar.show("traffic-exceptions-clear-error", Snackbar.warning, qsTr("Something went wrong!"),
                qsTr("The exceptions could not be cleared. Try again or contact support."))
    }

    readonly property real scale_: ShellWindow.resizeAspectRatio

    // A page change may end the panel with the clear dialog open: the window is not left dimmed.
    Component.onDestruction: {
        if (clearDialog.opened)
            ShellWindow.overlay = false
    }

    color: Theme.surfacePanel
    radius: 6
    implicitHeight: 390 * scale_

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 0

        RowLayout {
            objectName: "exceptionsHeader"
            spacing: 0
            Layout.fillWidth: true
            Layout.maximumHeight: 44

            Label {
                objectName: "exceptionsTitle"
                text: qsTr("Add exception")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: Font.DemiBold
                Layout.alignment: Qt.AlignVCenter
            }

            Rectangle {
                color: Theme.surfaceHover
                Layout.preferredWidth: 1
                Layout.preferredHeight: 22
                Layout.leftMargin: 16
                Layout.alignment: Qt.AlignVCenter
            }

            Label {
                id: subtitle
                objectName: "exceptionsSubtitle"
                text: qsTr("Choose apps to bypass speed limits")
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Layout.leftMargin: 16
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter

                HoverHandler {
                    id: labelHoverHandler
                    objectName: "labelHoverHandler"
                    enabled: subtitle.truncated
                    cursorShape: Qt.PointingHandCursor
                }
                BrevanoToolTip {
                    objectName: "subtitleToolTip"
                    title: subtitle.text
                    visible: labelHoverHandler.hovered && subtitle.truncated
                }
            }

            Button {
                id: buttonClearConfigs
                objectName: "buttonClearConfigs"
                Layout.preferredWidth: implicitContentWidth + 28
                Layout.leftMargin: 16
                Layout.fillHeight: true
                // Nothing to clear, nothing to ask.
                enabled: root.hasExceptions
                background: Rectangle {
                    objectName: "rectangleClearConfigs"
                    radius: 4
                    border.width: 1
                    border.color: Theme.surfaceHighlight
                    color: buttonClearConfigsMouseArea.hovered ? Theme.surfaceCard : "transparent"
                }
                contentItem: Text {
                    text: qsTr("Clear")
                    color: buttonClearConfigs.enabled ? Theme.textPrimary : Theme.textMuted
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                HoverHandler {
                    id: buttonClearConfigsMouseArea
                    cursorShape: Qt.PointingHandCursor
                }
                onClicked: clearDialog.open()
            }

            Button {
                id: addExceptionButton
                objectName: "addExceptionButton"
                Layout.preferredWidth: icon.width + text.width + 40
                Layout.leftMargin: 16
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignVCenter
                background: Rectangle {
                    objectName: "addExceptionButtonBackground"
                    radius: 4
                    color: addExceptionButtonMouseArea.hovered ? Theme.surfaceHighlight : Theme.surfaceCard
                }
                // The label is a child of the button, not of its content item, so that it can be
                // named; the content item keeps its size.
                contentItem: Item {
                    implicitWidth: addRow.implicitWidth
                    implicitHeight: addRow.implicitHeight
                }
                RowLayout {
                    id: addRow
                    anchors.centerIn: parent
                    spacing: 8

                    Text {
                        id: icon
                        objectName: "addExceptionIcon"
                        text: IconGlyphs.glyph("\uf067")
                        font.family: IconFonts.fontAwesome
                        font.weight: Font.Black
                        font.pixelSize: Theme.fontSizeSubtitle
                        color: Theme.textPrimary
                        Layout.alignment: Qt.AlignVCenter
                    }
                    Text {
                        id: text
                        objectName: "addExceptionText"
                        text: qsTr("Add App.exe")
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBodyLarge
                        font.weight: Font.DemiBold
                        Layout.alignment: Qt.AlignVCenter
                    }
                }
                HoverHandler {
                    id: addExceptionButtonMouseArea
                    cursorShape: Qt.PointingHandCursor
                }
                onClicked: fileDialog.open()
            }
        }

        ColumnLayout {
            spacing: 0
            Layout.fillWidth: true
            Layout.fillHeight: true

            FileDialog {
                id: fileDialog
                objectName: "fileDialog"
                onAccepted: root.addFromUrl(selectedFile)
                // The desktop when the platform names one; else the dialog's own start folder.
                Component.onCompleted: {
                    const desktops = Platform.StandardPaths.standardLocations(Platform.StandardPaths.DesktopLocation)
                    if (desktops.length > 0)
                        currentFolder = desktops[0]
                }
            }

            Rectangle {
                id: exceptionsRectangle
                objectName: "exceptionsRectangle"
                color: Theme.surfacePanel
                radius: 4
                Layout.preferredHeight: 250 * root.scale_
                Layout.fillWidth: true

                EmptyStateComponent {
                    objectName: "exceptionsEmptyState"
                    // A list glyph: an empty list is the normal start, not a warning.
                    iconSource: "\uf03a"
                    noResultText: qsTr("No exceptions added")
                    textNotFound: qsTr("Add apps to bypass speed restricionts. Data will appear.")
                    auxTextNotFound: qsTr("Unrestricted downloads? <a href=\"#\"> Add App </a>")
                    width: exceptionsRectangle.width
                    height: exceptionsRectangle.height * 0.6
                    anchors.top: exceptionsRectangle.top
                    anchors.topMargin: exceptionsRectangle.height / 5 * root.scale_
                    visible: tableView.model.rows.length === 0
                    onLinkActivatedAction: fileDialog.open()
                }

                ColumnLayout {
                    id: listColumn
                    objectName: "exceptionsListColumn"
                    anchors.fill: parent
                    anchors.topMargin: 20
                    anchors.leftMargin: 20
                    anchors.rightMargin: 20
                    visible: tableView.model.rows.length > 0

                    HorizontalHeaderView {
                        id: control
                        objectName: "exceptionsHeaderView"
                        syncView: tableView
                        model: [qsTr("Application"), qsTr("Type"), qsTr("Local"), ""]
                        boundsBehavior: Flickable.StopAtBounds
                        visible: tableView.model.rows.length > 0
                        Layout.preferredHeight: 30
                        Layout.fillWidth: !!syncView && syncView.width > 0

                        delegate: Rectangle {
                            id: headerCell
                            required property var modelData
                            readonly property real cellPadding: 8
                            color: "transparent"
                            implicitWidth: headerLabel.implicitWidth + 2 * cellPadding
                            implicitHeight: Math.max(control.height, headerLabel.implicitHeight + 2 * cellPadding)

                            Rectangle {
                                objectName: "borderBottom"
                                width: parent.width
                                height: 1
                                color: Theme.surfaceHover
                                anchors.bottom: parent.bottom
                            }
                            Label {
                                id: headerLabel
                                objectName: "headerText"
                                property string headerText: String(headerCell.modelData)
                                text: headerText
                                width: parent.width
                                height: parent.height
                                anchors.left: parent.left
                                anchors.leftMargin: 13
                                wrapMode: Text.WordWrap
                                color: Theme.textMuted
                                font.family: Theme.fontBody
                                font.pixelSize: Theme.fontSizeBody
                                font.bold: true
                            }
                        }
                    }

                    TableView {
                        id: tableView
                        objectName: "exceptionsTableView"
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        pointerNavigationEnabled: false
                        Layout.preferredWidth: listColumn.width
                        Layout.fillHeight: true
                        Layout.leftMargin: 0
                        // The path, the long one of a row, takes half of what the remove
                        // column leaves; the name and the type share the rest.
                        columnWidthProvider: column => column === 3 ? 48
                            : (listColumn.width - 48 - listColumn.spacing) * [0.3, 0.2, 0.5][column]
                        onWidthChanged: forceLayout()

                        model: TableModel {
                            rows: root.exceptionRecords()
                            TableModelColumn { display: "name" }
                            TableModelColumn { display: "type" }
                            TableModelColumn { display: "path" }
                            TableModelColumn { display: "dummy" }
                        }

                        ScrollBar.vertical: CustomScrollBar {
                            id: verticalScrollBar
                            objectName: "exceptionsScrollBar"
                            policy: tableView.contentHeight > tableView.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                        }

                        delegate: DelegateChooser {
                            DelegateChoice {
                                id: chooser
                                column: 3

                                Rectangle {
                                    id: removeCell
                                    required property int row
                                    objectName: "removeCell" + row
                                    color: "transparent"
                                    width: parent ? parent.width : 0
                                    height: parent ? parent.height : 0

                                    Text {
                                        objectName: "removeException" + removeCell.row
                                        text: IconGlyphs.glyph("\uf1f8")
                                        color: Theme.textPrimary
                                        font.family: IconFonts.fontAwesome
                                        font.weight: Font.Black
                                        font.pixelSize: Theme.fontSizeTitle * ShellWindow.resizeAspectRatio
                                        anchors.top: parent.top
                                        anchors.topMargin: 10

                                        MouseArea {
                                            anchors.fill: parent
                                            hoverEnabled: true
                                            cursorShape: Qt.PointingHandCursor
                                            onClicked: root.removeAt(removeCell.row)
                                        }
                                    }
                                }
                            }
                            DelegateChoice {
                                ItemDelegate {
                                    id: itemDelegateTableView
                                    required property int row
                                    required property int column
                                    // Not `display`: the button has one of its own.
                                    required property var model
                                    // Its text is cut: hovering shows it whole.
                                    readonly property bool cut: (contentItem as Text).truncated
                                    objectName: "exceptionCell_" + row + "_" + column
                                    implicitWidth: parent ? parent.width : 0
                                    // Shown, never pressed or highlighted; enabled only so that a
                                    // cut path can be hovered for its whole text.
                                    hoverEnabled: false
                                    background: Item { implicitHeight: 40 }
                                    contentItem: Text {
                                        text: itemDelegateTableView.model.display === undefined ? ""
                                            : itemDelegateTableView.column === 2
                                            ? root.displayPath(itemDelegateTableView.model.display)
                                            : String(itemDelegateTableView.model.display)
                                        // Names and paths of the user's files, shown as they are.
                                        textFormat: Text.PlainText
                                        // A path keeps both ends, the drive and the program.
                                        elide: itemDelegateTableView.column === 2 ? Text.ElideMiddle : Text.ElideRight
                                        color: Theme.textTertiary
                                        font.family: Theme.fontBody
                                        font.pixelSize: Theme.fontSizeCaption
                                        verticalAlignment: Text.AlignVCenter
                                    }

                                    HoverHandler {
                                        id: cellHover
                                        enabled: itemDelegateTableView.cut
                                        cursorShape: Qt.PointingHandCursor
                                    }
                                    BrevanoToolTip {
                                        objectName: "exceptionCellToolTip"
                                        title: (itemDelegateTableView.contentItem as Text).text
                                        visible: cellHover.hovered && itemDelegateTableView.cut
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    ModalComponent {
        id: clearDialog
        objectName: "clearDialog"
        headerText: qsTr("Clear Exceptions")
        bodyText: qsTr("Are you sure you want to clear all exceptions?")
        buttonLeftText: qsTr("Cancel")
        buttonRightText: qsTr("Confirm")
        onOpenedChanged: ShellWindow.overlay = opened
        onLeftButtonClicked: close()
        onRightButtonClicked: root.clearAll()
    }
}
