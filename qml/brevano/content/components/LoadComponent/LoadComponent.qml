import QtQuick

// The turning loading ring with an optional line below it; it turns only while visible.
Column {
    id: root

    property int imageWidth: 50
    property int imageHeight: 50
    property string auxText: ""

    spacing: 8

    Image {
        id: ring
        objectName: "loadRing"
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.imageWidth
        height: root.imageHeight
        source: "../../assets/images/loading-red-circle.png"
        RotationAnimation on rotation {
            from: 0
            to: 360
            duration: 4500
            loops: Animation.Infinite
            running: root.visible
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: text !== ""
        text: root.auxText
        color: "#F5F5F6"
        font { pixelSize: 18; weight: 600 }
    }
}
