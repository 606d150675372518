import QtQuick
import brevano

// The badge on a route line with the ping of one hop. The unit is added only to a measured
// number: the word shown for automatic routes, "timeout" and a text that already carries its
// unit stand alone.
Rectangle {
    id: pingComponent
    objectName: "pingComponent"

    // The hop's ping as the route list gives it: whole milliseconds without unit, or a word.
    property string ping: ""
    readonly property bool isMeasured: /^[0-9]+$/.test(ping)
    property string pingText: !GamePageController.automaticFs && isMeasured ? qsTr(" ms") : ""

    implicitWidth: 60 * ShellWindow.resizeAspectRatioDiagram
    implicitHeight: 28
    radius: 6
    color: "#111317"
    border.width: 2
    border.color: "#313741"

    Text {
        objectName: "pingValueText"
        text: pingComponent.ping + pingComponent.pingText
        color: "#C6C8CB"
        font.family: "Ubuntu"
        font.pixelSize: Math.max(12 * ShellWindow.resizeAspectRatioDiagram, 10)
        wrapMode: Text.WordWrap
        anchors.centerIn: parent
    }
}
