import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import brevano

// A one-line search box: a magnifier, the text and a clear button while there is text. It does no
// searching: its user reacts to every change of `text`. Escape leaves the box and keeps the text.
Item {
    id: root

    property string placeholderText: ""
    property alias text: textField.text

    implicitWidth: 320
    implicitHeight: 44

    QtObject {
        id: impl
        readonly property color backgroundColorDefault: Theme.surfaceCard
        readonly property color backgroundColorFocused: Theme.surfaceCard
        readonly property color backgroundColorHovered: Theme.surfaceHover
        readonly property color borderColorFocused: Theme.textMuted
        readonly property color placeholderTextColor: Theme.textMuted
        readonly property color textColorActive: Theme.textPrimary
        readonly property bool editingActive: textField.activeFocus
        readonly property bool deleteIconVisible: root.text !== ""
    }

    Rectangle {
        id: background
        anchors.fill: parent
        radius: 4
        border.width: 1
        border.color: impl.editingActive ? impl.borderColorFocused : "transparent"
        color: impl.editingActive ? impl.backgroundColorFocused
             : bodyMs.containsMouse ? impl.backgroundColorHovered : impl.backgroundColorDefault
    }
    MouseArea {
        id: bodyMs
        anchors.fill: parent
        hoverEnabled: true
        onClicked: textField.forceActiveFocus()
    }
    RowLayout {
        anchors.fill: parent
        spacing: 0
        Item { Layout.preferredWidth: 16 }
        Item {
            id: icon
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            Layout.alignment: Qt.AlignVCenter
            Image {
                anchors.centerIn: parent
                source: "qrc:/qt/qml/brevano/content/assets/images/icons/search.svg"
            }
        }
        Item { Layout.preferredWidth: 8 }
        TextField {
            id: textField
            objectName: "searchInput"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            background: null
            leftPadding: 0
            rightPadding: 0
            leftInset: 0
            rightInset: 0
            hoverEnabled: false
            selectByMouse: false
            activeFocusOnPress: true
            placeholderText: ""
            color: impl.textColorActive
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: 400
            Keys.onEscapePressed: (event) => {
                root.forceActiveFocus()
                event.accepted = true
            }
            Text {
                objectName: "searchPlaceholder"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.placeholderText
                color: impl.placeholderTextColor
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: 400
                visible: !impl.editingActive && root.text === ""
            }
        }
        Item {
            Layout.preferredWidth: 8
            visible: impl.deleteIconVisible
        }
        Basic.Button {
            id: deleteIcon
            objectName: "searchClear"
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            visible: impl.deleteIconVisible
            background: null
            padding: 0
            hoverEnabled: false
            icon.source: "qrc:/qt/qml/brevano/content/assets/images/icons/xmark.svg"
            icon.width: 10
            icon.height: 10
            icon.color: deleteButtonHover.hovered ? impl.textColorActive : Theme.textSecondary
            onClicked: textField.clear()
            HoverHandler {
                id: deleteButtonHover
                cursorShape: Qt.PointingHandCursor
            }
        }
        Item { Layout.preferredWidth: 16 }
    }
}
