import QtQuick
import QtQuick.Controls.Basic
import brevano

// An option of the RAM cleaner's routine: a round mark and a label of up to two lines.
RadioButton {
    id: radioControl
    spacing: 12
    // Two lines of the label fit the option row.
    topPadding: 0
    bottomPadding: 0
    contentItem: Text {
        text: radioControl.text
        color: radioControl.enabled ? Theme.textPrimary : Theme.textSecondary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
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
            color: radioControl.checked ? Theme.success : "transparent"
            border.width: radioControl.checked ? 0 : 1
            border.color: radioControl.checked ? "transparent" : Theme.textSecondary
        }
        Rectangle {
            width: 6
            height: 6
            radius: 3
            color: Theme.surfaceCard
            anchors.centerIn: parent
            visible: radioControl.checked
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
