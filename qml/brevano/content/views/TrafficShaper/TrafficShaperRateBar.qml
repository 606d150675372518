import QtQuick
import brevano

// A traffic-shaper row's bar of one direction: the row's rate as a share of the measured
// bandwidth.
Rectangle {
    id: bgTotal
    objectName: "bgTotal"

    required property TrafficShaperSpeedGroup group
    readonly property bool isDownload: group.isDownload
    readonly property real total: isDownload ? TrafficShaperController.downloadBandwidth /* Qt 6.4 qmllint has no type qulonglong */ // qmllint disable type
                                             : TrafficShaperController.uploadBandwidth
    readonly property real rate: group.speed

    width: 120
    height: 16
    radius: 4
    color: Theme.borderStrong
    clip: true
    Rectangle {
        objectName: "usedBandwidth"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        height: bgTotal.height
        radius: 4
        width: bgTotal.total > 0 ? bgTotal.width * Math.min(bgTotal.rate / bgTotal.total, 1) : 0
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: bgTotal.isDownload ? Theme.downloadGradientStart : Theme.uploadGradientStart }
            GradientStop { position: 1; color: bgTotal.isDownload ? Theme.downloadGradientEnd : "#D81B60" }
        }
        Behavior on width { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }
    }
}
