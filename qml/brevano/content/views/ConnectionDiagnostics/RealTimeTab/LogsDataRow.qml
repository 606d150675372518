import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// A key and value row of the logs panel's statistics tables; the value shows its whole text on
// hover while elided.
RowLayout {
    id: row
    // The panel's scale (1, or 0.75 on a small screen).
    property real scale_: 1
    property alias key: keyLabel.text
    property alias value: valueLabel.text
    width: parent ? parent.width : 0
    height: 36 * row.scale_
    spacing: 8
    Label {
        id: keyLabel
        objectName: "keyLabel"
        color: Theme.textSecondary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        elide: Text.ElideRight
        Layout.maximumHeight: 150 * row.scale_
    }
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
    }
    Label {
        id: valueLabel
        objectName: "valueLabel"
        color: Theme.textPrimary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignRight
        Layout.fillWidth: true
        HoverHandler { id: valueHover }
        BrevanoToolTip {
            title: valueLabel.text
            visible: valueHover.hovered && valueLabel.truncated
        }
    }
}
