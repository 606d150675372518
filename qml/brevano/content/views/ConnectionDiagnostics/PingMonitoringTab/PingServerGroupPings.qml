pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import brevano

// One continent of the ping-for-games results' interfaces half: a row per server of the group,
// with the lowest ping of each interface and a dot of its grade ("-" where none came back).
// Its rows line up with the servers column's group beside it.
ColumnLayout {
    id: pingsPerRegionColumn
    required property var group
    required property string region
    required property int index
    readonly property bool expanded: group ? group.expanded === true : false
    readonly property var servers: group && group.servers ? group.servers : []
    readonly property bool unresponsive: group ? group.unresponsive === true : false
    // An interface column's width and a server row's height.
    property real columnWidth: 0
    property real rowHeight: 56
    objectName: "pingsGroup" + index
    spacing: 0
    clip: true
    Layout.topMargin: 40
    Layout.bottomMargin: expanded ? 0 : 8
    Layout.fillWidth: true
    Layout.preferredHeight: implicitHeight

    // The grade of a ping in milliseconds.
    function gradeColor(pingValue) {
        if (pingValue <= 25)
            return Theme.ratingExcellent
        if (pingValue <= 60)
            return Theme.success
        if (pingValue <= 160)
            return Theme.warning
        return Theme.error
    }

    Repeater {
        model: pingsPerRegionColumn.servers

        RowLayout {
            id: pingsRow
            required property var modelData
            required property int index
            objectName: "pingsRow" + index
            visible: pingsPerRegionColumn.expanded
            spacing: 0
            Layout.preferredHeight: pingsPerRegionColumn.rowHeight
            Layout.fillWidth: true

            Repeater {
                model: pingsRow.modelData.pingsPerInterface

                Item {
                    id: pingDelegate
                    required property var modelData
                    required property int index
                    readonly property int minPing: modelData ? modelData.minPing : 0
                    readonly property bool pingIsValid: !pingsPerRegionColumn.unresponsive
                                                        && minPing > 0
                    objectName: "pingCell" + index
                    Layout.preferredWidth: pingsPerRegionColumn.columnWidth
                    Layout.maximumWidth: pingsPerRegionColumn.columnWidth
                    Layout.fillHeight: true

                    Rectangle {
                        id: pingDot
                        objectName: "pingDot"
                        width: 8
                        height: 8
                        radius: 4
                        color: pingDelegate.pingIsValid ? pingsPerRegionColumn.gradeColor(pingDelegate.minPing)
                                                        : "transparent"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        objectName: "pingText"
                        text: pingDelegate.pingIsValid ? Units.ms(pingDelegate.minPing) : "-"
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.weight: 400
                        font.pixelSize: Theme.fontSizeBody
                        elide: Text.ElideRight
                        anchors.left: pingDot.right
                        anchors.leftMargin: 8
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
    }
}
