import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The machine's memory on the home page: a usage bar, the amounts in use and available, the
// total and the modules' name. The amounts come from the mebibytes in use, with one decimal,
// as the RAM cleaner shows them (figures made from the rounded total and the whole percentage
// differed from that page's by half a gigabyte), and add up to the total beside them.
Item {
    id: hardwareData
    objectName: "ramInfoCard"

    // The width of the home page's hardware strip, of which the panel takes its share.
    property real stripWidth: 0

    property string hardwareName: ""
    property int hardwareTotal: 0
    property int hardwareUsage: 0
    property int hardwareUsed: 0
    property string hardwareType: ""
    property bool hideFrequency: false

    function updateDisplay() {
        const parts = Units.memoryParts(hardwareUsed, hardwareTotal)
        usedGBText.text = Units.gigabytes(parts.used)
        availableGBText.text = Units.gigabytes(parts.available)
        inUseDisplay.text = qsTr("%1%").arg(Math.round(hardwareUsage))
        availableDisplay.text = qsTr("%1%").arg(100 - hardwareUsage)
        totalDisplay.text = Units.gigabytes(parts.total)
        progressBar.value = hardwareUsage / 100
        updateProgressBar()
    }

    function updateProgressBar() {
        progressBar.contentItem.width = progressBar.width * progressBar.value
    }

    Component.onCompleted: updateDisplay()
    onHardwareTotalChanged: updateDisplay()
    onHardwareUsageChanged: updateDisplay()
    onHardwareUsedChanged: updateDisplay()
    onWidthChanged: updateProgressBar()

    Rectangle {
        id: rectangleRootCircularComponent
        objectName: "ramPanel"
        width: hardwareData.stripWidth * 0.315
        height: 200
        color: Theme.surfacePanel
        radius: 10

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 10
            spacing: 0

            ProgressBar {
                id: progressBar
                objectName: "ramProgressBar"
                height: 5
                Layout.fillWidth: true
                Layout.leftMargin: 10
                Layout.rightMargin: 10
                Layout.topMargin: 10
                value: hardwareData.hardwareUsage / 100
                background: Rectangle {
                    implicitHeight: 5
                    color: "#2D2F36"
                    radius: height / 2
                }
                contentItem: Rectangle {
                    objectName: "ramProgressFill"
                    height: parent.height
                    width: parent.width * progressBar.value
                    color: "#3A57BA"
                    radius: height / 2
                }
            }

            RowLayout {
                spacing: 0
                Layout.topMargin: 30
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter

                ColumnLayout {
                    spacing: 0
                    Layout.preferredWidth: 95
                    Layout.alignment: Qt.AlignHCenter
                    Text {
                        id: usedGBText; objectName: "usedGBText"; color: Theme.textSecondary; font.pixelSize: Theme.fontSizeCaption; font.family: Theme.fontBody
                        Layout.alignment: Qt.AlignVCenter | Qt.AlignHCenter }
                    Text {
                        id: inUseDisplay; objectName: "inUseDisplay"; color: Theme.textBright; font.pixelSize: Theme.fontSizeHeadline; font.weight: 700; font.family: Theme.fontBody
                        Layout.topMargin: 2; Layout.bottomMargin: 4; Layout.alignment: Qt.AlignVCenter | Qt.AlignHCenter }
                    Text {
                        text: qsTr("In use"); color: Theme.textSecondary; font.pixelSize: Theme.fontSizeCaption; font.weight: 600; font.family: Theme.fontBody
                        Layout.alignment: Qt.AlignVCenter | Qt.AlignHCenter }
                }
                Rectangle { color: Theme.surfaceCard; Layout.preferredWidth: 1; Layout.preferredHeight: 77; Layout.alignment: Qt.AlignVCenter }
                ColumnLayout {
                    spacing: 0
                    Layout.preferredWidth: 95
                    Layout.alignment: Qt.AlignHCenter
                    Text {
                        id: availableGBText; objectName: "availableGBText"; color: Theme.textSecondary; font.pixelSize: Theme.fontSizeCaption; font.family: Theme.fontBody
                        Layout.alignment: Qt.AlignVCenter | Qt.AlignHCenter }
                    Text {
                        id: availableDisplay; objectName: "availableDisplay"; color: Theme.textBright; font.pixelSize: Theme.fontSizeHeadline; font.weight: 700; font.family: Theme.fontBody
                        Layout.topMargin: 2; Layout.bottomMargin: 4; Layout.alignment: Qt.AlignVCenter | Qt.AlignHCenter }
                    Text {
                        text: qsTr("Available"); color: Theme.textSecondary; font.pixelSize: Theme.fontSizeCaption; font.weight: 600; font.family: Theme.fontBody
                        Layout.alignment: Qt.AlignVCenter | Qt.AlignHCenter }
                }
                Rectangle { color: Theme.surfaceCard; Layout.preferredWidth: 1; Layout.preferredHeight: 77; Layout.alignment: Qt.AlignVCenter }
                ColumnLayout {
                    spacing: 0
                    Layout.preferredWidth: 95
                    Layout.alignment: Qt.AlignHCenter
                    Text {
                        id: blankspace; text: ""; color: Theme.textSecondary; font.pixelSize: Theme.fontSizeCaption; font.family: Theme.fontBody
                        Layout.alignment: Qt.AlignVCenter | Qt.AlignHCenter }
                    Text {
                        id: totalDisplay; objectName: "totalDisplay"; color: Theme.textBright; font.pixelSize: Theme.fontSizeHeadline; font.weight: 700; font.family: Theme.fontBody
                        Layout.topMargin: 2; Layout.bottomMargin: 4; Layout.alignment: Qt.AlignVCenter | Qt.AlignHCenter }
                    Text {
                        text: qsTr("Total"); color: Theme.textSecondary; font.pixelSize: Theme.fontSizeCaption; font.weight: 600; font.family: Theme.fontBody
                        Layout.alignment: Qt.AlignVCenter | Qt.AlignHCenter }
                }
            }

            Text {
                objectName: "ramName"
                font.family: Theme.fontBody
                text: hardwareData.hardwareName
                textFormat: Text.PlainText
                color: Theme.textTertiary
                font.pixelSize: Theme.fontSizeBody
                Layout.topMargin: 11
                Layout.bottomMargin: 10
                Layout.alignment: Qt.AlignHCenter
            }
        }
    }
}
