import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The bandwidth drawer's first page: what the test is for on the screen that opened the drawer,
// and three notes about the test. No controls: the footer moves on from it.
Rectangle {
    id: introCard
    objectName: "page0"

    readonly property BandwidthDrawerPageHost host: parent as BandwidthDrawerPageHost

    readonly property var notes: [
        qsTr("During the test, your internet may experience temporary instability."),
        qsTr("For more accurate results, pause downloads and avoid using other devices on the network."),
        qsTr("This test helps us define the best bandwidth to optimize your connection.")
    ]

    width: parent ? parent.width : 0
    implicitHeight: introductionColumn.implicitHeight + 48
    radius: 8
    color: "transparent"
    border.width: 1
    border.color: Theme.surfaceHover

    ColumnLayout {
        id: introductionColumn
        objectName: "introductionColumn"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 24
        spacing: 8

        Label {
            objectName: "introTitle"
            font.family: Theme.fontBody
            Layout.fillWidth: true
            text: qsTr("Get ready to test your connection")
            color: Theme.textPrimary
            font.pixelSize: Theme.fontSizeBodyLarge
            font.bold: true
            wrapMode: Text.NoWrap
        }

        Label {
            objectName: "introSecondLine"
            font.family: Theme.fontBody
            Layout.fillWidth: true
            text: introCard.host ? introCard.host.introSecondLineText : ""
            wrapMode: Text.WordWrap
            color: Theme.textPrimary
            font.pixelSize: Theme.fontSizeBody
        }

        Repeater {
            model: introCard.notes

            Label {
                font.family: Theme.fontBody
                required property int index
                required property string modelData
                objectName: "introNote" + index
                Layout.fillWidth: true
                Layout.leftMargin: 8
                text: "\u2022 " + modelData
                wrapMode: Text.WordWrap
                color: Theme.textSecondary
                font.pixelSize: Theme.fontSizeBody
            }
        }
    }
}
