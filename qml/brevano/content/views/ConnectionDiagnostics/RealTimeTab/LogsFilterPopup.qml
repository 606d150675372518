import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import brevano

// The logs panel's filter: packet loss only and a range of minutes. "Done" writes the four parts
// into the server, which then offers its log filtered; "Clear all" empties the form only.
Popup {
    id: filterPopup
    objectName: "filterPopup"

    property var server: null
    // The minutes of the log: { time, fromTime, toTime }.
    property var dateTimeModel: []
    property real scale_: 1
    property int selectedFromTimestamp: 0
    property int selectedToTimestamp: 0
    readonly property bool rangeIsValid: selectedFromTimestamp === 0 || selectedToTimestamp === 0
                                         || selectedFromTimestamp <= selectedToTimestamp

width: 360
height: filterLayout.implicitHeight
padding: 0
modal: false
closePolicy: Popup.NoAutoClose
x: (parent ? parent.width : 0) - 24 * filterPopup.scale_ - 464
y: Math.min(24 * filterPopup.scale_, (parent ? parent.height : 0) - 8 - height)

function clear() {
    _packetLossToggle.isSelected = false
    _pingToggle.isSelected = false
    _timeFrom.displayText = ""
    _timeTo.displayText = ""
    filterPopup.selectedFromTimestamp = 0
    filterPopup.selectedToTimestamp = 0
}

background: Rectangle {
    radius: 8
    color: Theme.surfaceCard
}

    // The form is the popup's content, which the padding of 0 lays over the whole background.
    ColumnLayout {
        id: filterLayout
        width: parent.width
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            Text {
                x: 24
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Filter by")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeSubtitle
                font.weight: 600
            }
        }
        Rectangle {
            color: Theme.surfaceHover
            Layout.preferredHeight: 1
            Layout.fillWidth: true
        }
        ColumnLayout {
            spacing: 16
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 20
            Layout.bottomMargin: 20

            Text {
                text: qsTr("And/or")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: 500
            }
            RowLayout {
                spacing: 8
                ChipComponent {
                    id: _packetLossToggle
                    objectName: "packetLossToggle"
                    text: qsTr("Packet loss")
                    Layout.preferredHeight: 34
                    isSelected: filterPopup.server ? filterPopup.server.onlyPacketLoss : false
                    onClicked: isSelected = !isSelected
                }
                ChipComponent {
                    id: _pingToggle
                    objectName: "pingToggle"
                    text: qsTr("Ping successful")
                    visible: false
                    Layout.preferredHeight: 34
                    isSelected: filterPopup.server ? filterPopup.server.onlyPingSuccessful : false
                    onClicked: isSelected = !isSelected
                }
            }
            Text {
                text: qsTr("Date/time")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: 500
            }
            RowLayout {
                spacing: 16
                Layout.fillWidth: true
                BVComboBoxWide {
                    id: _timeFrom
                    objectName: "timeFrom"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 48
                    backgroundColor: Theme.surfaceHover
                    topTextColor: Theme.textSecondary
                    topTextMargin: -16
                    topText: qsTr("From")
                    textRole: "time"
                    model: filterPopup.dateTimeModel
                    indicateCurrentIndex: false
                    currentIndex: 0
                    displayText: ""
                    popup.height: Math.min(100, popup.implicitHeight)
                    onActivated: index => {
                        displayText = currentText
                        const entry = filterPopup.dateTimeModel[index]
                        filterPopup.selectedFromTimestamp = entry && entry.fromTime !== undefined ? entry.fromTime : 0
                    }
                }
                BVComboBoxWide {
                    id: _timeTo
                    objectName: "timeTo"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 48
                    backgroundColor: Theme.surfaceHover
                    topTextColor: Theme.textSecondary
                    topTextMargin: -16
                    topText: qsTr("To")
                    textRole: "time"
                    model: filterPopup.dateTimeModel
                    indicateCurrentIndex: false
                    currentIndex: filterPopup.dateTimeModel.length - 1
                    displayText: ""
                    popup.height: Math.min(100, popup.implicitHeight)
                    onActivated: index => {
                        displayText = currentText
                        const entry = filterPopup.dateTimeModel[index]
                        filterPopup.selectedToTimestamp = entry && entry.toTime !== undefined ? entry.toTime : 0
                    }
                }
            }
            InlineMessage {
                objectName: "rangeError"
                text: qsTr("\"To\" must be after \"from\".")
                messageType: InlineMessage.Type.Error
                spacing: 8
                visible: !filterPopup.rangeIsValid
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
            }
        }
        Rectangle {
            color: Theme.surfaceHover
            Layout.preferredHeight: 1
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: 16
            Layout.fillWidth: true
            Layout.preferredHeight: 72
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Item { Layout.fillWidth: true }
            Basic.Button {
                id: clearButton
                objectName: "clearButton"
                text: qsTr("Clear all")
                topPadding: 10
                bottomPadding: 10
                leftPadding: 15
                rightPadding: 15
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: Font.DemiBold
                palette.buttonText: Theme.textPrimary
                background: Rectangle {
                    radius: 4
                    color: clearButtonHover.hovered ? Theme.surfaceHover : "transparent"
                }
                HoverHandler {
                    id: clearButtonHover
                    cursorShape: Qt.PointingHandCursor
                }
                onClicked: filterPopup.clear()
            }
            Basic.Button {
                id: doneButton
                objectName: "doneButton"
                enabled: filterPopup.rangeIsValid
                topPadding: 10
                bottomPadding: 10
                leftPadding: 15
                rightPadding: 15
                background: Rectangle {
                    radius: 4
                    color: !doneButton.enabled ? Theme.surfaceHover : (doneButtonHover.hovered ? Theme.accent : Theme.brand)
                }
                contentItem: Text {
                    font.family: Theme.fontBody
                    text: qsTr("Done")
                    color: doneButton.enabled ? Theme.textPrimary : Theme.textMuted
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                HoverHandler {
                    id: doneButtonHover
                    cursorShape: doneButton.enabled ? Qt.PointingHandCursor : Qt.ForbiddenCursor
                }
                onClicked: {
                    const server = filterPopup.server
                    if (!server)
                        return
                    server.logFromTimestamp = filterPopup.selectedFromTimestamp
                    server.logToTimestamp = filterPopup.selectedToTimestamp
                    server.onlyPacketLoss = _packetLossToggle.isSelected
                    server.onlyPingSuccessful = _pingToggle.isSelected
                    TrackManager.track(TrackReasons.NETWORK_ANALYZER_REAL_TIME_MONITORING_FILTER_LOGS_CLICKED)
                    filterPopup.close()
                }
            }
        }
    }
}
