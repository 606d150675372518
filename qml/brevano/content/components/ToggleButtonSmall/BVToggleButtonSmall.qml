import QtQuick
import QtQuick.Controls.Basic

// A small checkable legend toggle: a coloured dot and a label. Its user decides `checked`.
// qmllint disable deferred-property-id
Button {
    id: root
    objectName: "toggleButtonSmall"

    required property string labelText
    property color dotColor: "transparent"

    checkable: true
    checked: true
    implicitHeight: 20
    implicitWidth: row.implicitWidth + 16
    padding: 0
    hoverEnabled: true

    background: Rectangle {
        radius: 4
        color: root.checked ? "#242933" : (root.hovered ? "#191D24" : "transparent")
        border.color: "#313741"
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 6
                height: 6
                radius: 3
                color: root.dotColor
                opacity: root.checked ? 1 : 0.4
            }
            Text {
                objectName: "toggleButtonSmallText"
                anchors.verticalCenter: parent.verticalCenter
                text: root.labelText
                font.family: "Ubuntu"
                font.pixelSize: 12
                color: root.checked ? "#EBECED" : "#878D97"
            }
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
