pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import brevano

// The ping details chart's legend: one clickable entry per series, name and coloured dot, in a row
// that scrolls sideways when it does not fit. It holds names, states and colours by position and
// only reports clicks; showing and hiding the series is the chart's.
Rectangle {
    id: legend
    objectName: "customLegend"

    property var seriesColors: []
    // Entries from this index on take the colours from it on over again past the list's end; -1:
    // an entry past the list has no colour (black).
    property int cycleFrom: -1
    property var seriesNames: []
    property var seriesStates: []
    property int seriesCount: 0

    signal toggled(int seriesIndex, string seriesName, bool checked)

    function colorAt(index) {
        const colors = seriesColors
        if (index < colors.length)
            return colors[index]
        if (cycleFrom < 0 || cycleFrom >= colors.length)
            return Theme.scrim
        return colors[cycleFrom + (index - cycleFrom) % (colors.length - cycleFrom)]
    }

    function addSeries(seriesName) {
        const names = seriesNames
        names[seriesCount] = seriesName
        seriesNames = names
        const states = seriesStates
        // Only the live ping starts shown, as the chart makes it.
        states[seriesCount] = seriesName === qsTr("Actual ping")
        seriesStates = states
        seriesCount += 1
    }

    function removeAllSeries() {
        seriesNames = []
        seriesStates = []
        seriesCount = 0
    }

    color: "transparent"

    Flickable {
        id: horizontalScroll
        objectName: "legendScroll"
        readonly property bool needsHorizontalScroll: contentWidth > width
        anchors.fill: parent
        clip: true
        flickableDirection: Flickable.HorizontalFlick
        contentWidth: Math.max(legendRow.implicitWidth, width)
        ScrollBar.horizontal: CustomScrollBar {
            objectName: "legendScrollBar"
            policy: ScrollBar.AsNeeded
            visible: horizontalScroll.needsHorizontalScroll
        }

        Item {
            id: legendContent
            width: horizontalScroll.contentWidth
            height: parent.height

            Row {
                id: legendRow
                objectName: "legendRow"
                spacing: 10
                height: parent.height
                anchors.horizontalCenter: parent.horizontalCenter

                Repeater {
                    id: legendRepeater
                    model: legend.seriesCount
                    // The entries read the legend's arrays by its id.
                    delegate: Rectangle {
                        id: rect
                        required property int index
                        objectName: "legendEntry" + index
                        property bool checked: !!legend.seriesStates[rect.index]
                        property color markerColor: legend.colorAt(rect.index)
                        property string name: legend.seriesNames[rect.index] || ""

                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                        radius: 4
                        border.width: 1
                        implicitWidth: label.implicitWidth + marker.implicitWidth + 34
                        implicitHeight: label.implicitHeight + marker.implicitHeight + 10
                        width: implicitWidth
                        height: implicitHeight
                        color: rect.checked ? Theme.surfaceCard : rectMousearea.containsMouse ? "#101215" : "transparent"
                        border.color: rect.checked ? Theme.surfaceCard : rectMousearea.containsMouse ? "#3A3F46" : "transparent"

                        Text {
                            id: label
                            font.family: Theme.fontBody
                            text: rect.name
                            font.pixelSize: Theme.fontSizeBody
                            font.weight: 600
                            anchors.left: parent.left
                            anchors.leftMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            color: rect.checked ? Theme.textPrimary : Theme.textSecondary
                        }
                        Rectangle {
                            id: marker
                            objectName: "legendMarker"
                            width: 8
                            height: 8
                            radius: 50
                            color: rect.markerColor
                            anchors.left: label.right
                            anchors.leftMargin: 10
                            anchors.verticalCenter: label.verticalCenter
                        }
                        MouseArea {
                            id: rectMousearea
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                rect.checked = !rect.checked
                                legend.seriesStates[rect.index] = rect.checked
                                legend.toggled(rect.index, label.text, rect.checked)
                            }
                        }
                    }
                }
            }
        }
    }
}
