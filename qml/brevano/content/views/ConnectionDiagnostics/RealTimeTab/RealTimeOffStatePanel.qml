import QtQuick
import QtQuick.Layouts
import brevano

// The real-time tab while monitoring is off: the power button and what monitoring gives.
Rectangle {
    id: panel

    signal powerClicked()

    color: Theme.surfacePanel
    radius: 8

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 16

        BVPowerRoundButton {
            objectName: "powerButton"
            Layout.alignment: Qt.AlignHCenter
            onClicked: panel.powerClicked()
        }
        Text {
            objectName: "offStateTitle"
            text: qsTr("Click to turn on Real-time Monitoring")
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBodyLarge
            font.weight: 600
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
        }
        Text {
            objectName: "offStateText"
            text: qsTr("See your connection quality live and detect issues instantly.")
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: 400
            Layout.alignment: Qt.AlignHCenter
        }
    }
}
