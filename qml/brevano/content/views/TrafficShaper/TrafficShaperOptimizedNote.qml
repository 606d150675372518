pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import brevano

// The traffic-shaper card's note over the list while no optimised app runs: where the apps the
// client optimises will appear, on the optimised rows' picture.
Rectangle {
    id: note

    property url backgroundImage

    radius: 6
    color: Theme.surfacePanel
    border.width: 1
    border.color: Theme.surfaceHover

    Image {
        id: emptyStateBackgroundImage
        objectName: "emptyStateBackgroundImage"
        anchors.fill: parent
        anchors.margins: 1
        source: note.backgroundImage
        fillMode: Image.PreserveAspectCrop
        layer.enabled: true
        layer.effect: OpacityMaskComponent {
            maskSource: emptyStateMask
        }
    }
    Rectangle {
        id: emptyStateMask
        anchors.fill: emptyStateBackgroundImage
        radius: 6
        visible: false
        layer.enabled: true
        layer.smooth: true
    }
    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 20
        Rectangle {
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            radius: width / 2
            color: Qt.rgba(0xF5 / 255, 0x29 / 255, 0x29 / 255, 0.1)
            Image {
                anchors.centerIn: parent
                width: 8
                height: 8
                source: "qrc:/qt/qml/brevano/content/assets/images/icons/brevano-mini.png"
                fillMode: Image.PreserveAspectFit
            }
        }
        Text {
            objectName: "optimizedEmptyStateText"
            Layout.alignment: Qt.AlignVCenter
            text: qsTr("Apps optimized by Brevano will appear here")
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: Font.Medium
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
