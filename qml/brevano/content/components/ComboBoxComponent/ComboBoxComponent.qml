pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import brevano

// The plain dark drop-down selector: a field in the caller's `checkedColor` with an optional
// caption, the current entry's text and a chevron, over a list in the same fill. With `valueRole`
// set, `selectedId` receives the value of each entry the user picks, and writing `selectedId`
// selects the entry that carries that value (the first one, when several do).
ComboBox {
    id: root
    objectName: "comboBoxComponent"

    property color checkedColor: "transparent"
    property string topText: ""
    property string selectedId: ""
    // A free slot for the owner; never read here.
    property var controller

    readonly property real scale_: ShellWindow.resizeAspectRatio

    height: 42 * scale_

    function selectFromId() {
        if (valueRole !== "")
            currentIndex = indexOfValue(selectedId)
    }

    onActivated: {
        if (valueRole === "" || currentIndex < 0)
            return
        const value = valueAt(currentIndex)
        selectedId = value === undefined || value === null ? "" : String(value)
    }
    onSelectedIdChanged: selectFromId()
    Component.onCompleted: selectFromId()

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        objectName: "comboField"
        width: root.width
        implicitHeight: root.height
        radius: 5
        color: root.down ? Qt.darker(root.checkedColor, 1.2) : root.checkedColor
        layer.enabled: root.hovered || root.down

        Text {
            objectName: "comboCaption"
            text: root.topText
            visible: root.topText !== ""
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: 10
            anchors.left: parent.left
            anchors.leftMargin: 15
            anchors.top: parent.top
            anchors.topMargin: 5
        }
    }

    contentItem: Item {
        height: root.background.height

        Text {
            objectName: "comboValue"
            text: root.displayText
            // Server and interface names are outside text.
            textFormat: Text.PlainText
            color: Theme.textSoft
            font.family: Theme.fontBody
            font.pixelSize: Math.max(Theme.fontSizeBody * root.scale_, 12)
            elide: Text.ElideRight
            anchors.left: parent.left
            anchors.leftMargin: root.displayText.length < 20 ? 15 : 8
            anchors.verticalCenter: parent.verticalCenter
            anchors.top: root.topText !== "" ? parent.top : undefined
            anchors.topMargin: 20
            // Ends 8 pixels before the chevron, so a long text elides instead of running under it.
            width: Math.max(0, root.indicator.x - 8 - parent.x - anchors.leftMargin)
        }
    }

    indicator: Text {
        objectName: "comboChevron"
        text: IconGlyphs.glyph("\uf078")
        color: Theme.textSoft
        font.family: IconFonts.fontAwesome
        font.pixelSize: Theme.fontSizeTitle * root.scale_
        anchors.right: parent.right
        anchors.rightMargin: 15 * root.scale_
        anchors.verticalCenter: parent.verticalCenter
    }

    delegate: ItemDelegate {
        id: row
        required property int index
        required property var modelData
        objectName: "comboRow" + index
        // Inside the open list's outline.
        width: root.width - 2 * root.popup.padding

        background: Rectangle {
            width: row.width
            height: row.height
            color: root.checkedColor
        }

        contentItem: Text {
            objectName: "comboRowText"
            text: root.textRole !== "" && row.modelData !== null && typeof row.modelData === "object"
                  ? row.modelData[root.textRole] : row.modelData
            textFormat: Text.PlainText
            color: row.index === root.highlightedIndex ? "white" : Theme.textSoft
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontBody
            leftPadding: 15
            // Room for the check mark: its margin, its glyph and a gap.
            rightPadding: 15 * root.scale_ + Theme.fontSizeBody + 8

            // The entry in force carries a check mark.
            Text {
                objectName: "comboRowCheck"
                anchors.right: parent.right
                anchors.rightMargin: 15 * root.scale_
                anchors.verticalCenter: parent.verticalCenter
                text: IconGlyphs.glyph("\uf00c")
                color: Theme.textSoft
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeBody
                visible: row.index === root.currentIndex
            }
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }

    // The open list lies over what is under the field (a popover's other controls): an outline and
    // a dark rim under it set it apart from them.
    popup: Popup {
        objectName: "comboPopup"
        y: root.height + 2
        width: root.width
        // The outline's pixel; an empty list shows nothing.
        padding: root.count > 0 ? 1 : 0
        implicitHeight: contentItem.implicitHeight + 2 * padding

        background: Rectangle {
            objectName: "comboPopupFrame"
            radius: 5
            color: root.checkedColor
            border.width: 1
            border.color: Theme.border

            Rectangle {
                objectName: "comboPopupShade"
                z: -1
                anchors.fill: parent
                anchors.margins: -3
                anchors.topMargin: -1
                radius: 8
                color: Theme.scrimModal
            }
        }

        contentItem: ListView {
            objectName: "comboList"
            clip: true
            interactive: false
            implicitHeight: contentHeight
            currentIndex: root.highlightedIndex
            model: root.popup.visible ? root.delegateModel : null

            ScrollIndicator.vertical: ScrollIndicator {}
        }
    }
}
