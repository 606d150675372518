import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Brevano.LayeringSystem
import brevano

// A program on the RAM cleaner's allow list: its icon and name, its path (each whole on hover
// while cut) and the bin that takes it off the list, with the outcome as a snackbar. Rows span
// the table, so the bins line up under their column.
RowLayout {
    id: entryRow
    required property var modelData
    property var itemData: modelData
    property real nameColumnWidth: 0
    property real deleteColumnWidth: 0

    objectName: "allowListRow"
    spacing: 0

    // The name column keeps its width beside a path too long for the row: the layout took the
    // overflow out of it as well, and that path started left of the others and of its title.
    RowLayout {
        spacing: 8
        Layout.preferredWidth: entryRow.nameColumnWidth
        Layout.minimumWidth: entryRow.nameColumnWidth
        Layout.maximumWidth: entryRow.nameColumnWidth
        Layout.fillHeight: true
        Image {
            source: entryRow.modelData.icon
            sourceSize.width: 20
            sourceSize.height: 20
            fillMode: Image.PreserveAspectFit
            visible: status === Image.Ready
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            Layout.alignment: Qt.AlignVCenter
        }
        Text {
            id: appName
            objectName: "allowListName"
            text: entryRow.modelData.name
            textFormat: Text.PlainText
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeCaption
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.rightMargin: 12
            HoverHandler {
                id: appNameHover
                cursorShape: appName.truncated ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
            BrevanoToolTip {
                title: appName.text
                visible: appName.truncated && appNameHover.hovered
            }
        }
    }
    Text {
        id: appPath
        objectName: "allowListPath"
        text: entryRow.modelData.path
        textFormat: Text.PlainText
        color: Theme.textPrimary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeCaption
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Layout.fillWidth: true
        Layout.fillHeight: true
        HoverHandler {
            id: appPathHover
            cursorShape: Qt.PointingHandCursor
        }
        BrevanoToolTip {
            title: appPath.text
            visible: appPath.truncated && appPathHover.hovered
        }
    }
    Item {
        id: deleteCell
        Layout.preferredWidth: entryRow.deleteColumnWidth
        Layout.fillHeight: true
        Button {
            objectName: "allowListDelete"
            anchors.centerIn: parent
            width: 30
            height: 30
            background: null
            icon.source: "qrc:/qt/qml/brevano/content/assets/images/icons/trash.svg"
            icon.width: 20
            icon.height: 20
            icon.color: deleteButtonHoverHandler.hovered ? Theme.textPrimary : Theme.textSecondary
            HoverHandler {
                id: deleteButtonHoverHandler
                cursorShape: Qt.PointingHandCursor
            }
            onClicked: {
                TrackManager.track(TrackReasons.PC_BOOST_RAM_CLEANER_ALLOWLIST_APP_REMOVE)
                // Read before the list changes, which may end this row.
                const name = entryRow.itemData.name
                if (RamOptimizer.removeExceptions([entryRow.itemData.path]))
                    Snackbar.show("ram-allow-list-updated", Snackbar.success,
                                  qsTr("Allow list updated!"),
                                  qsTr("%1 was removed.").arg(name))
                else
                    Snackbar.show("ram-allow-list-error", Snackbar.warning,
                                  qsTr("Allow list not updated"),
                                  qsTr("%1 could not be removed.").arg(name))
            }
        }
    }
}
