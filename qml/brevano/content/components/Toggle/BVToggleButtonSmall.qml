import QtQuick
import QtQuick.Layouts
import brevano

// The chip toggle of a legend: a coloured dot and a small label, centred; it starts checked and
// its label follows only `checked`.
BVToggleButtonBase {
    id: root
    objectName: "toggleButtonSmall"

    property bool isDotVisible: true
    property color dotColor: "transparent"

    radius: 4
    preferredPadding: 4
    implicitHeight: 20
    implicitWidth: contentItem.implicitWidth
    checked: true

    contentItem: RowLayout {
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: root.preferredPadding
            Layout.preferredHeight: parent.height
        }
        Rectangle {
            objectName: "toggleButtonSmallDot"
            Layout.preferredWidth: 6
            Layout.preferredHeight: 6
            Layout.alignment: Qt.AlignVCenter
            radius: width
            color: root.dotColor
            visible: root.isDotVisible
        }
        Item {
            objectName: "toggleButtonSmallGap"
            Layout.preferredWidth: root.isDotVisible ? 8 : 0
            Layout.preferredHeight: parent.height
        }
        Text {
            objectName: "toggleButtonSmallText"
            Layout.alignment: Qt.AlignVCenter
            Layout.fillWidth: true
            // Whole pixels: a layout that rounds a fractional width down would elide the label.
            Layout.preferredWidth: Math.ceil(implicitWidth)
            Layout.maximumWidth: Math.ceil(implicitWidth)
            text: root.labelText
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeCaption
            elide: Text.ElideRight
            color: root.checked ? Theme.textPrimary : Theme.textSecondary

            Behavior on color {
                ColorAnimation { duration: 100 }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: root.preferredPadding
            Layout.preferredHeight: parent.height
        }
    }
}
