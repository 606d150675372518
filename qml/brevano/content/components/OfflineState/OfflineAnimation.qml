import QtQuick
import brevano

// The offline notice: an animated picture, a title and the promise of an automatic reconnection,
// as one block centred in its parent. The title overlaps the picture's lowest 40 pixels.
Item {
    id: root
    objectName: "offlineAnimation"

    property real imageHeight: 170
    property real imageWidth: 180
    property real subtitleSpacing: 4
    property real textWidth: 260
    property string titleText: qsTr("Oops! You're offline")
    property string subtitleText: qsTr("We’ll reconnect automatically as soon as your internet is back.")

    anchors.fill: parent

    Item {
        id: centerBlock
        objectName: "centerBlock"
        anchors.centerIn: parent
        width: root.textWidth
        height: root.imageHeight + title.implicitHeight + subtitle.implicitHeight + root.subtitleSpacing

        Item {
            id: imageContainer
            width: root.imageWidth
            height: root.imageHeight
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            Image {
                anchors.fill: parent
                source: "qrc:/qt/qml/brevano/content/assets/images/offline-bg-animation.png"
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
            AnimatedImage {
                anchors.fill: parent
                source: "qrc:/qt/qml/brevano/content/assets/images/animations/offline.gif"
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
        }
        Text {
            id: title
            objectName: "offlineTitle"
            font.family: Theme.fontBody
            text: root.titleText
            width: centerBlock.width
            horizontalAlignment: Text.AlignHCenter
            color: Theme.textPrimary
            font.pixelSize: Theme.fontSizeBodyLarge
            font.weight: 600
            anchors.top: imageContainer.bottom
            anchors.topMargin: -40
        }
        Text {
            id: subtitle
            objectName: "offlineSubtitle"
            font.family: Theme.fontBody
            text: root.subtitleText
            width: centerBlock.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: Theme.textSecondary
            font.pixelSize: Theme.fontSizeBody
            anchors.top: title.bottom
            anchors.topMargin: root.subtitleSpacing
        }
    }
}
