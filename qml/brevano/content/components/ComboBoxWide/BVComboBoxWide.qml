pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import brevano

// The wide combo box of the analyzer's screens: a rounded box with an optional caption above it
// (or, with a negative `topTextMargin`, small inside its top), an optional icon, the shown text
// and a chevron, over a list that opens 8 pixels below the box. Each entry shows the field named
// by `textRole` of its element (the element itself without one). The user sets `popup.width` and
// `popup.height` where the list should differ from the box.
ComboBox {
    id: root

    property color backgroundColor: Theme.surfaceCard
    property color textColor: Theme.textPrimary
    property string topText: ""
    property color topTextColor: textColor
    property int topTextMargin: 8
    property bool indicateCurrentIndex: true
    property bool showIcon: false
    property string iconCode: ""

    implicitHeight: 44
    hoverEnabled: true

    QtObject {
        id: impl
        function entryText(element) {
            if (element === undefined || element === null)
                return ""
            if (root.textRole === "")
                return String(element)
            const text = element[root.textRole]
            return text === undefined || text === null ? "" : String(text)
        }
    }

    HoverHandler {
        enabled: root.enabled
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        objectName: "comboWideFace"
        implicitHeight: root.implicitHeight
        radius: 4
        color: root.hovered && root.enabled ? Theme.surfaceHover : root.backgroundColor

        Text {
            objectName: "comboWideTopText"
            visible: root.topText !== ""
            text: root.topText
            color: root.topTextColor
            font.family: Theme.fontBody
            font.pixelSize: root.topTextMargin > 0 ? 14 : 10
            x: root.topTextMargin > 0 ? 0 : 10
            y: -root.topTextMargin - height
        }
    }

    contentItem: Row {
        leftPadding: root.showIcon ? 16 : 10
        rightPadding: 36
        spacing: 8
        Text {
            objectName: "comboWideIcon"
            visible: root.showIcon && root.iconCode !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: IconGlyphs.glyph(root.iconCode)
            color: root.enabled ? root.textColor : Theme.border
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Theme.fontSizeBodyLarge
        }
        Text {
            objectName: "comboWideText"
            visible: root.displayText !== ""
            width: root.width - (root.showIcon ? 16 + 24 + 8 : 10) - 36
            anchors.verticalCenter: parent.verticalCenter
            // A caption inside the box pushes the text towards the bottom.
            anchors.verticalCenterOffset: root.topText !== "" && root.topTextMargin < 0 ? 7 : 0
            text: root.displayText
            color: root.enabled ? root.textColor : Theme.border
            elide: Text.ElideRight
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: 500
        }
    }

    indicator: Text {
        objectName: "comboWideChevron"
        x: root.width - width - 14
        y: (root.height - height) / 2
        text: IconGlyphs.glyph("\uf078")
        color: root.enabled ? root.textColor : Theme.border
        font.family: IconFonts.fontAwesome
        font.weight: Font.Black
        font.pixelSize: Theme.fontSizeBody
        rotation: root.popup.visible ? 180 : 0
    }

    popup: Popup {
        objectName: "comboWidePopup"
        y: root.height + 8
        width: root.width
        implicitHeight: Math.min(contentItem.implicitHeight + 8, 320)
        padding: 4
        background: Rectangle {
            radius: 4
            color: Theme.surfaceCard
            border.color: Theme.surfaceHover
        }
        contentItem: ListView {
            objectName: "comboWideList"
            clip: true
            implicitHeight: contentHeight
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
            ScrollIndicator.vertical: ScrollIndicator {}
        }
    }

    delegate: ItemDelegate {
        id: entry
        required property int index
        required property var modelData
        objectName: "comboWideEntry" + index
        width: root.popup.width - 8
        padding: 10
        background: Rectangle {
            radius: 4
            color: root.highlightedIndex === entry.index ? Theme.surfaceHover : "transparent"
        }
        contentItem: Text {
            text: impl.entryText(entry.modelData)
            color: root.indicateCurrentIndex && root.currentIndex === entry.index ? Theme.success : root.textColor
            elide: Text.ElideRight
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            verticalAlignment: Text.AlignVCenter
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
}
