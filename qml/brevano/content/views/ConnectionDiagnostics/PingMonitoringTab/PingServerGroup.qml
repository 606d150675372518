pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import brevano
import "../../../Scripts.js" as Scripts
import "../../../LocationHelper.js" as LocationHelper

// One continent of the ping-for-games results' servers column: its bar with the number of
// servers, which folds the group, and a row per server with its flag, city and alias (or, for a
// group that did not answer, why). The interfaces half draws the same group's pings beside it.
ColumnLayout {
    id: serverColumnInternal
    required property var group
    required property string region
    required property int index
    readonly property string continent: LocationHelper.codeToContinentName(region)
    readonly property bool expanded: group ? group.expanded === true : false
    readonly property var servers: group && group.servers ? group.servers : []
    readonly property bool unresponsive: group ? group.unresponsive === true : false
    // The servers column's width and the height of a server's row, as the interfaces half uses.
    property real columnWidth: 0
    property real rowHeight: 56
    objectName: "serverGroup" + index
    spacing: 0
    Layout.fillWidth: true

    Item {
        objectName: "groupBar"
        Layout.preferredHeight: 40
        Layout.fillWidth: true
        Layout.bottomMargin: serverColumnInternal.expanded ? 0 : 8

        Rectangle {
            anchors.fill: parent
            radius: 6
            color: Theme.surfaceCard
        }
        RowLayout {
            id: continentRow
            x: 16
            width: serverColumnInternal.columnWidth - 32
            height: parent.height
            spacing: 16

            Text {
                objectName: "continentName"
                font.family: Theme.fontBody
                text: serverColumnInternal.continent
                color: Theme.textSoft
                font.weight: 600
                font.pixelSize: Theme.fontSizeBody
                elide: Text.ElideRight
                Layout.alignment: Qt.AlignVCenter
                Layout.preferredWidth: implicitWidth
                Layout.maximumWidth: continentRow.width - badge.width - continentRow.spacing
            }
            Rectangle {
                id: badge
                implicitWidth: 22
                implicitHeight: 22
                radius: 6
                color: Theme.surfacePanel
                border.color: Theme.surfaceHover
                Layout.alignment: Qt.AlignVCenter
                Text {
                    objectName: "groupBadgeText"
                    font.family: Theme.fontBody
                    anchors.centerIn: parent
                    text: serverColumnInternal.servers.length
                    color: Theme.textPrimary
                    font.weight: 600
                    font.pixelSize: 10
                }
            }
            Item { Layout.fillWidth: true }
        }
        PingGlyph {
            objectName: "groupArrow"
            text: serverColumnInternal.expanded ? "\uf077" : "\uf078"
            color: Theme.textSoft
            font.pixelSize: Theme.fontSizeTitle
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
        }
        MouseArea {
            objectName: "groupBarMouseArea"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: serverColumnInternal.group.toggleExpanded()
        }
    }

    ColumnLayout {
        objectName: "regionList"
        visible: serverColumnInternal.expanded
        spacing: 0
        Layout.preferredWidth: serverColumnInternal.columnWidth
        Layout.maximumWidth: serverColumnInternal.columnWidth
        Layout.preferredHeight: implicitHeight

        Repeater {
            model: serverColumnInternal.servers

            Item {
                id: regionRow
                required property var modelData
                required property int index
                objectName: "regionRow" + index
                Layout.preferredHeight: serverColumnInternal.rowHeight
                Layout.fillWidth: true

                Image {
                    objectName: "regionFlag"
                    width: 16
                    height: 16
                    sourceSize.width: 32
                    sourceSize.height: 32
                    anchors.right: serverNameContainer.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    source: serverColumnInternal.unresponsive
                            ? "qrc:/qt/qml/brevano/content/assets/images/icons/circle-exclamation.svg"
                            : Scripts.flagSource(regionRow.modelData.country)
                }
                ColumnLayout {
                    id: serverNameContainer
                    anchors.fill: parent
                    anchors.leftMargin: 40
                    anchors.rightMargin: 16
                    anchors.topMargin: 10
                    anchors.bottomMargin: 10
                    spacing: 2

                    Text {
                        objectName: "regionCity"
                        font.family: Theme.fontBody
                        text: serverColumnInternal.unresponsive ? qsTr("Server unresponsive")
                                                                : (regionRow.modelData.city || "")
                        color: Theme.textPrimary
                        font.pixelSize: Theme.fontSizeBody
                        elide: Text.ElideRight
                        Layout.preferredHeight: 18
                        Layout.fillWidth: true
                    }
                    Text {
                        objectName: "regionAlias"
                        font.family: Theme.fontBody
                        text: serverColumnInternal.unresponsive ? qsTr("Connection failed")
                                                                : (regionRow.modelData.alias || "")
                        color: Theme.textSecondary
                        font.pixelSize: Theme.fontSizeCaption
                        elide: Text.ElideRight
                        Layout.preferredHeight: 16
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
