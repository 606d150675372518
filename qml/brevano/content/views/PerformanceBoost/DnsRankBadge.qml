import QtQuick
import brevano

// The rank of a DNS server in the list, in a framed square.
Rectangle {
    property string rank
    width: 40
    height: 40
    radius: 12
    color: "transparent"
    border.width: 1
    border.color: Theme.surfaceHover
    Text {
        anchors.centerIn: parent
        text: parent.rank
        color: Theme.textPrimary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBodyLarge
        font.weight: 600
    }
}
