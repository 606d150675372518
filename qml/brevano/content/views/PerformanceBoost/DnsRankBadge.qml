import QtQuick

// The rank of a DNS server in the list, in a framed square.
Rectangle {
    property string rank
    width: 40
    height: 40
    radius: 12
    color: "transparent"
    border.width: 1
    border.color: "#242933"
    Text {
        anchors.centerIn: parent
        text: parent.rank
        color: "#EBECED"
        font.family: "Ubuntu"
        font.pixelSize: 16
        font.weight: 600
    }
}
