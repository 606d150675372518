import QtQuick
import QtQuick.Layouts
import brevano

// The DNS optimizer tab's panel while the resolvers are measured.
Rectangle {
    radius: 8
    color: Theme.surfacePanel
    ColumnLayout {
        anchors.centerIn: parent
        spacing: 16
        BVSpinner {
            running: visible
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 24
        }
        Text {
            text: qsTr("Testing DNS servers")
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBodyLarge
            font.weight: 600
            horizontalAlignment: Text.AlignHCenter
            Layout.alignment: Qt.AlignHCenter
        }
        Text {
            text: qsTr("This will only take a few seconds...")
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            horizontalAlignment: Text.AlignHCenter
            Layout.alignment: Qt.AlignHCenter
        }
    }
}
