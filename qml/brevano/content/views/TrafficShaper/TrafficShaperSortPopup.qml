pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import TrafficShaperModel
import brevano

// The traffic-shaper card's sort orders: seven orders over the controller's filtered list, the
// chosen one checked; a choice sets the list's order, is counted and closes the popup. As wide as
// the widest option.
Popup {
    id: popupFilters

    // The widest option's width, as the options are made.
    property real finalWidth: 0
    // The most the list may take.
    property real maxAvailableHeight: 144
    readonly property int cornerRadius: 6

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnReleaseOutside
    padding: 0
    width: finalWidth + 30
    height: Math.min(listView.contentHeight, maxAvailableHeight)
    rightMargin: 8
    bottomMargin: 8

    background: Rectangle {
        width: popupFilters.finalWidth + 30
        radius: popupFilters.cornerRadius
        color: Theme.surfaceCard
        border.width: 1
        border.color: Theme.surfaceHover
    }
    // The list's clip, a child of the content item rather than the content item itself, so that
    // the list can be named outside it.
    Rectangle {
        width: parent ? parent.width : 0
        color: "transparent"
        clip: true
        radius: popupFilters.cornerRadius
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
