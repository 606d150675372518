import QtQuick
import QtQuick.Controls.Basic

// An option of the RAM cleaner's routine: a round mark and a label of up to two lines.
RadioButton {
    id: radioControl
    spacing: 12
    // Two lines of the label fit the option row.
    topPadding: 0
    bottomPadding: 0
    contentItem: Text {
        text: radioControl.text
        color: radioControl.enabled ? "#EBECED" : "#878D97"
        font.family: "Ubuntu"
        font.pixelSize: 14
        font.weight: 500
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        leftPadding: 16 + radioControl.spacing
    }
    indicator: Item {
        width: 16
        height: 16
        x: 0
        anchors.verticalCenter: radioControl.verticalCenter
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: radioControl.checked ? "#22EBA3" : "transparent"
            border.width: radioControl.checked ? 0 : 1
            border.color: radioControl.checked ? "transparent" : "#878D97"
        }
        Rectangle {
            width: 6
            height: 6
            radius: 3
            color: "#191D24"
            anchors.centerIn: parent
            visible: radioControl.checked
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
