import QtQuick
import QtQuick.Layouts
import brevano

// One "label: value" pair of a scan result's summary; the value takes the rest of the row and
// is cut at its end when it does not fit.
RowLayout {
    id: root

    required property string title
    required property string value

    // The main window's scale.
    readonly property real scale_: ShellWindow.resizeAspectRatio

    spacing: 8 * scale_

    Text {
        objectName: "lastResultInfosTitle"
        text: root.title + ":"
        color: Theme.textSecondary
        font.family: Theme.fontBody
        font.weight: 400
        font.pixelSize: Math.max(Theme.fontSizeBody * root.scale_, 12)
    }
    Text {
        objectName: "lastResultInfosValue"
        text: root.value
        color: Theme.textPrimary
        font.family: Theme.fontBody
        font.weight: 500
        font.pixelSize: Math.max(Theme.fontSizeBody * root.scale_, 12)
        elide: Text.ElideRight
        clip: true
        Layout.fillWidth: true
    }
}
