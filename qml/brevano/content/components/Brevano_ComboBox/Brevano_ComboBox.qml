pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The settings' combo box: a rounded box with an optional icon, the current entry's text (or its
// value, with `showValueInButton`) and a turning chevron, over a list that shows every entry at
// once with a check mark on the current one. `selectedId` and `currentIndex` follow each other
// through `valueRole`: a choice emits `idActivated` with the entry's value and leaves `selectedId`
// (and the user's binding of it) alone, and a new `selectedId` makes its first entry current (none
// when no entry has it). A new model is matched against `selectedId` again, so the box never shows
// an entry other than the value in force.
ComboBox {
    id: root

    property color backgroundColor: Theme.surfaceCard
    // The face follows the fill a screen gives, unless it asks for its own.
    property color checkedColor: backgroundColor
    property color selectedColor: Theme.surfaceHover
    property color textColor: Theme.textSoft
    property string iconText: ""
    property bool showIcon: iconText !== ""
    property int customSpacing: 8
    property bool showValueInButton: false
    property bool showCheckmark: true
    property string selectedId: ""
    property string topText: ""

    // The face follows the pointer whatever the platform's hover setting.
    hoverEnabled: true

    // The user's pick; the box shows it once `selectedId` (bound to the value in force) follows.
    signal idActivated(string id)

    // What the face keeps beside its text: the padding, the icon and the chevron's room.
    readonly property real faceChrome: (showIcon ? 16 + 24 + customSpacing : 20) + 36
    // The width that shows its widest entry whole on its face: a screen gives the box at least
    // this where a language's words are longer.
    readonly property real fittingWidth: {
        void model
        let widest = 0
        for (let index = 0; index < count; ++index)
            widest = Math.max(widest, faceMetrics.advanceWidth(showValueInButton ? String(valueAt(index)) : textAt(index)))
        return count > 0 ? Math.ceil(widest) + 1 + faceChrome : 0
    }
    // The face's text font.
    FontMetrics {
        id: faceMetrics
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        font.weight: 600
    }

    onActivated: index => {
        if (valueRole === "")
            return
        idActivated(String(valueAt(index)))
        // A pick that was not taken leaves the box on the value in force.
        impl.followSelectedId()
    }
    onSelectedIdChanged: impl.followSelectedId()
    // After the list has taken the new entries in.
    onModelChanged: modelFollow.restart()
    Component.onCompleted: impl.followSelectedId()
    // A box torn down right after a model change must not follow it any more.
    Component.onDestruction: modelFollow.stop()

    QtObject {
        id: impl

        function followSelectedId() {
            if (root.valueRole !== "" && root.selectedId !== "")
                root.currentIndex = root.indexOfValue(root.selectedId)
        }

        readonly property string shownText: {
            if (root.showValueInButton && root.valueRole !== "")
                return root.currentIndex >= 0 ? String(root.currentValue) : ""
            return root.displayText
        }
    }

    Timer {
        id: modelFollow
        interval: 0
        onTriggered: impl.followSelectedId()
    }

    HoverHandler {
        enabled: root.enabled
        cursorShape: Qt.PointingHandCursor
    }

    // The box fills it whatever its size; its own height is the settings rows' box, never the
    // box's (a layout that sizes the box from it looped through the two).
    background: Rectangle {
        objectName: "comboFace"
        width: root.width
        implicitHeight: 44
        radius: 5
        color: !root.enabled ? root.checkedColor
             : root.hovered ? Theme.surfaceHover
             : root.down ? Qt.darker(root.checkedColor, 1.2)
             : root.checkedColor
    }

    contentItem: Row {
        objectName: "contentRow"
        anchors.fill: root
        // The room before the icon or text lies at the row's start: its right in a mirrored
        // layout, where the row begins at its right edge (the text touched the box's edge).
        readonly property real startPadding: root.showIcon ? 16 : 20
        leftPadding: effectiveLayoutDirection === Qt.RightToLeft ? 0 : startPadding
        rightPadding: effectiveLayoutDirection === Qt.RightToLeft ? startPadding : 0
        spacing: root.customSpacing

        Text {
            objectName: "comboIcon"
            width: 24
            height: 24
            anchors.verticalCenter: parent.verticalCenter
            visible: root.showIcon
            text: IconGlyphs.glyph(root.iconText)
            color: root.textColor
            verticalAlignment: Text.AlignVCenter
            font.family: IconFonts.fontAwesome
            // The solid glyphs live in the family's heaviest face.
            font.weight: Font.Black
            font.pixelSize: Theme.fontSizeBodyLarge
        }
        Text {
            objectName: "displayText"
            width: parent.width - root.faceChrome
            anchors.verticalCenter: parent.verticalCenter
            text: impl.shownText
            color: root.textColor
            elide: Text.ElideRight
            // At the row's start, whichever way its words run: set, it mirrors with the layout
            // (a Latin value in a mirrored box sat by the chevron).
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: 600

            HoverHandler {
                objectName: "displayTextHoverHandler"
                enabled: (parent as Text).truncated
                cursorShape: Qt.PointingHandCursor
            }
            // Shown while the text it is made on is hovered and cut short.
            BrevanoToolTip {
                objectName: "displayTextToolTip"
                y: -implicitHeight - 20
                title: impl.shownText
                showTooltip: (parent as Text).truncated
            }
        }
    }

    indicator: Text {
        objectName: "chevron"
        anchors.right: root.right
        anchors.rightMargin: 15
        anchors.verticalCenter: root.verticalCenter
        text: IconGlyphs.glyph("\uf078")
        color: root.textColor
        font.family: IconFonts.fontAwesome
        // The solid glyphs live in the family's heaviest face.
        font.weight: Font.Black
        font.pixelSize: Theme.fontSizeBodyLarge
        transformOrigin: Item.Center
        rotation: root.popup.visible ? 180 : 0
        Behavior on rotation { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
    }

    // The list opens under the box, or over it where the window has more room above (a taller
    // face, Arabic's, made the language list too long for the room under the settings' box, and
    // the window then pushed it up over the box itself); where neither side holds it, it takes
    // the larger and scrolls.
    readonly property real listGap: 8
    property bool listOpensAbove: false
    property real listRoom: 100000
    function placeList() {
        const window = root.Window.window
        if (!window) {
            listOpensAbove = false
            listRoom = 100000
            return
        }
        const margin = 8
        const top = root.mapToItem(null, 0, 0).y
        const below = window.height - (top + root.height) - listGap - margin
        const above = top - listGap - margin
        const wanted = (root.popup.contentItem as ListView).contentHeight
        listOpensAbove = wanted > below && above > below
        listRoom = Math.max(0, listOpensAbove ? above : below)
    }

    popup: Popup {
        objectName: "comboPopup"
        readonly property real openY: root.listOpensAbove ? -height - root.listGap : root.height + root.listGap
        y: openY
        width: root.width
        implicitHeight: Math.min(contentItem.implicitHeight, root.listRoom)
        padding: 0
        transformOrigin: root.listOpensAbove ? Item.Bottom : Item.Top
        onAboutToShow: root.placeList()

        enter: Transition {
            ParallelAnimation {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 }
                NumberAnimation { property: "scale"; from: 0.95; to: 1; duration: 120 }
            }
        }
        exit: Transition {
            ParallelAnimation {
                NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 80; easing.type: Easing.InCubic }
                NumberAnimation { property: "scale"; from: 1; to: 0.98; duration: 80; easing.type: Easing.InCubic }
            }
        }

        background: Rectangle {
            radius: 5
            color: root.backgroundColor
            clip: true
        }

        contentItem: ListView {
            objectName: "comboList"
            clip: true
            interactive: contentHeight > height + 1
            implicitHeight: contentHeight
            // Its entries come once it shows: only then is its height known.
            onContentHeightChanged: {
                if (root.popup.visible)
                    root.placeList()
            }
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
            ScrollIndicator.vertical: ScrollIndicator {}
        }
    }

    delegate: ItemDelegate {
        id: entry
        objectName: "comboEntry_" + index
        required property int index
        required property var modelData
        width: root.width
        // One height in every language: a taller face's rows (Arabic's) made the language list
        // too long for the room under the settings' box, and it opened scrolled past English.
        implicitHeight: 40

        background: Rectangle {
            objectName: "entryFace"
            width: entry.width
            height: entry.height
            color: root.highlightedIndex === entry.index ? root.selectedColor : root.backgroundColor
        }
        contentItem: Item {
            // The row's.
            implicitHeight: children[0].implicitHeight
            RowLayout {
                anchors.centerIn: parent
                width: parent.width
                spacing: 10
                Text {
                    objectName: "entryLabel"
                    Layout.alignment: Qt.AlignVCenter
                    text: root.textRole !== "" ? entry.modelData[root.textRole] : entry.modelData
                    color: root.textColor
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    font.weight: 600
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "entryCheck"
                    Layout.alignment: Qt.AlignVCenter
                    text: IconGlyphs.glyph("\uf00c")
                    color: root.textColor
                    font.family: IconFonts.fontAwesome
                    // The solid glyphs live in the family's heaviest face.
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeBody
                    visible: root.showCheckmark && root.currentIndex === entry.index
                }
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
}
