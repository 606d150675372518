import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The turning-ring busy mark: centred in whatever room it is given, with an optional caption that
// hangs under the ring without moving it. The ring turns only while the mark is visible, and
// starts again from 0 degrees each time it is shown.
ColumnLayout {
    id: root
    objectName: "loadComponent"

    property string auxText: ""
    property int imageWidth: 50
    property int imageHeight: 50

    Item {
        Layout.fillHeight: true
    }

    Rectangle {
        objectName: "loadBand"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.alignment: Qt.AlignCenter
        color: "transparent"

        Item {
            width: parent.width
            height: parent.height

            Image {
                id: loadingLogo
                objectName: "loadingLogo"
                width: root.imageWidth
                height: root.imageHeight
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.verticalCenter
                source: "../../assets/images/loading-red-circle.png"
                smooth: true
                transformOrigin: Item.Center
                // The stacking level of covers.
                z: 40

                RotationAnimation {
                    id: rotationAnimation
                    objectName: "rotationAnimation"
                    target: loadingLogo
                    property: "rotation"
                    from: 0
                    to: 360
                    duration: 4500
                    loops: Animation.Infinite
                    running: root.visible
                }
            }

            Label {
                id: textLoading
                objectName: "textLoading"
                font.family: Theme.fontBody
                anchors.top: loadingLogo.bottom
                anchors.topMargin: 15
                anchors.horizontalCenter: loadingLogo.horizontalCenter
                text: root.auxText
                color: Theme.textLoading
                font.pixelSize: Theme.fontSizeSubtitle
                font.weight: 600
            }
        }
    }

    Item {
        Layout.fillHeight: true
        Layout.topMargin: 2
    }
}
