pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import RttChartController
import brevano

// How many minutes of latency history the ping details chart shows. The choice goes straight into
// the chart's controller.
ComboBox {
    id: root
    objectName: "customComboboxPingChart"

    required property RttChartController chartController

    width: 122
    height: 36
    textRole: "label"
    valueRole: "value"

    model: ListModel {
        ListElement { value: 1; label: qsTr("1 min") }
        ListElement { value: 5; label: qsTr("5 min") }
        ListElement { value: 15; label: qsTr("15 min") }
        ListElement { value: 30; label: qsTr("30 min") }
    }

    onCurrentValueChanged: chartController.visibleDatapoints = currentValue

    background: Rectangle {
        radius: 5
        implicitWidth: 102
        implicitHeight: parent.height
        color: root.down ? Qt.darker(Theme.surfaceCard, 1.2) : Theme.surfaceCard
        layer.enabled: root.hovered | root.down
    }

    contentItem: Item {
        height: root.background.height
        Text {
            objectName: "textCombo"
            text: root.displayText
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            elide: Text.ElideRight
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    indicator: Text {
        objectName: "rangeIndicator"
        text: IconGlyphs.glyph("\uf078")
        font.family: IconFonts.fontAwesome
        font.weight: Font.Black
        font.pixelSize: Theme.fontSizeBody * ShellWindow.resizeAspectRatio
        color: root.enabled ? Theme.textPrimary : Theme.textSecondary
        rotation: root.popup.visible ? 180 : 0
        anchors.right: root.right
        anchors.rightMargin: 15 * ShellWindow.resizeAspectRatio
        anchors.verticalCenter: root.verticalCenter
    }

    delegate: ItemDelegate {
        id: rowDelegate
        required property int index
        required property var model
        objectName: "rangeRow" + index
        width: root.width
        height: 48 * ShellWindow.resizeAspectRatio
        background: Rectangle {
            width: rowDelegate.width
            height: rowDelegate.height
            color: root.highlightedIndex === rowDelegate.index ? Theme.surfaceHighlight : Theme.surfaceCard
        }
        contentItem: RowLayout {
            anchors.centerIn: rowDelegate
            anchors.margins: 14
            spacing: 10
            Text {
                text: rowDelegate.model.label
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.weight: 600
                verticalAlignment: Text.AlignVCenter
                Layout.alignment: Qt.AlignVCenter
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "rangeCheck"
                text: IconGlyphs.glyph("\uf00c")
                color: Theme.textSoft
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeTitle
                Layout.alignment: Qt.AlignVCenter
                visible: rowDelegate.model.value === root.currentValue
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    popup: Popup {
        padding: 0
        y: root.height - 1
        width: root.width
        implicitHeight: contentItem.implicitHeight
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            currentIndex: root.highlightedIndex
            model: root.popup.visible ? root.delegateModel : null
            ScrollIndicator.vertical: ScrollIndicator {}
        }
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
