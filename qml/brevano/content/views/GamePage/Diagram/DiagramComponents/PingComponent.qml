import QtQuick
import brevano

// The badge on a route line with the ping of one hop. The unit is added only to a measured
// number: "-" (not known before the game connects), "timeout" and a text that already carries its
// unit stand alone.
Rectangle {
    id: pingComponent
    objectName: "pingComponent"

    // The hop's ping as the route list gives it: whole milliseconds without unit, or a word.
    property string ping: ""
    readonly property bool isMeasured: /^[0-9]+$/.test(ping)
    property string pingText: isMeasured ? Units.msSuffix() : ""
    // The room its text needs inside the border: its row makes its badges at least this wide.
    readonly property real neededWidth: Math.ceil(valueText.implicitWidth) + 2 * border.width + 4

    implicitWidth: 60 * ShellWindow.resizeAspectRatioDiagram
    implicitHeight: 28
    radius: 6
    color: Theme.surfacePanel
    border.width: 2
    border.color: Theme.border

    Text {
        id: valueText
        objectName: "pingValueText"
        text: pingComponent.ping + pingComponent.pingText
        color: Theme.textTertiary
        font.family: Theme.fontBody
        font.pixelSize: Math.max(Theme.fontSizeCaption * ShellWindow.resizeAspectRatioDiagram, 10)
        wrapMode: Text.WordWrap
        anchors.centerIn: parent
    }
}
