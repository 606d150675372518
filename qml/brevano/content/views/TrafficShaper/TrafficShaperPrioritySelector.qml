pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// A program's bandwidth priority in its row: Primary, Secondary (everyone's default), Custom (a
// limit of its own) or Blocked. It follows the row's policy; only a choice of the user that
// differs from it is reported (`policyChosen`), never a move that follows the policy. When the
// choice is not taken, the box goes back to the policy.
ComboBox {
    id: priorityBox

    // The row's policy, a ShapingPolicyQml value.
    property var policy
    // Index changes before completion are the first binding's, not a choice.
    property bool initialized: false

    signal policyChosen(int newValue)

    function indexForValue(val) {
        for (let i = 0; i < options.count; ++i) {
            if (options.get(i).value === val)
                return i
        }
        return -1
    }

    readonly property var current: currentIndex >= 0 ? options.get(currentIndex) : null

    // The values are those of TrafficShaperModel's ShapingPolicyQml (a list element takes no
    // expression): PrimaryPrio 1, SecondaryPrio 0, CustomLimit 2, Block 3.
    model: ListModel {
        id: options
        ListElement { value: 1; label: qsTr("Primary"); icon: "\uf0e7"; customIcon: false; color: "#22EBDF" }
        ListElement { value: 0; label: qsTr("Secondary"); icon: "\ue012"; customIcon: true; color: "#CEF953" }
        ListElement { value: 2; label: qsTr("Custom"); icon: "\ue00e"; customIcon: true; color: "#4083FF" }
        ListElement { value: 3; label: qsTr("Blocked"); icon: "\uf05e"; customIcon: false; color: "#EB8322" }
    }
    textRole: "label"
    valueRole: "value"
    indicator: null
    // As wide as its widest choice needs, whichever it shows, so that every row's box (and the
    // optimized mark, which takes a box's width) is as wide and the rows' columns line up: boxes
    // as wide as their own choice stood apart in Russian. The 82 are the shown choice's margins,
    // disc and gaps.
    FontMetrics {
        id: labelMetrics
        font: contentText.font
    }
    readonly property real widestLabel: {
        let widest = 0
        for (let i = 0; i < options.count; ++i)
            widest = Math.max(widest, labelMetrics.advanceWidth(options.get(i).label))
        return Math.ceil(widest)
    }
    implicitWidth: Math.max(180, widestLabel + chevron.implicitWidth + 82)

    // The box shows the row's policy; set rather than bound, since a choice moves it too.
    function showPolicy() {
        currentIndex = indexForValue(policy)
    }

    onPolicyChanged: showPolicy()
    Component.onCompleted: {
        showPolicy()
        initialized = true
    }
    onCurrentIndexChanged: {
        if (!initialized || currentIndex < 0)
            return
        const newValue = options.get(currentIndex).value
        if (newValue === policy)
            return
        policyChosen(newValue)
        if (policy !== newValue)
            showPolicy()
    }

    HoverHandler {
        id: contentItemHover
        enabled: priorityBox.enabled
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: 5
        implicitWidth: 102
        implicitHeight: priorityBox.height
        color: priorityBox.popup.opened || contentItemHover.hovered ? Theme.surfaceCard : "transparent"
    }

    // The shown choice is a child of the box, not its content item, so that its parts can be named.
    contentItem: Item {}
    RowLayout {
        spacing: 10
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 5
        anchors.bottomMargin: 5

        Item {
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            Layout.alignment: Qt.AlignVCenter
            Rectangle {
                objectName: "iconCircleOutside"
                anchors.fill: parent
                radius: width / 2
                opacity: 0.1
                color: priorityBox.current ? priorityBox.current.color : "transparent"
            }
            Text {
                id: contentIcon
                objectName: "contentIcon"
                anchors.centerIn: parent
                visible: priorityBox.currentIndex >= 0
                text: priorityBox.current ? IconGlyphs.glyph(priorityBox.current.icon) : ""
                color: priorityBox.current ? priorityBox.current.color : Theme.textPrimary
                font.pixelSize: 10
                font.family: priorityBox.current && priorityBox.current.customIcon ? IconFonts.fontAwesomeCustomBrevano
                                                                                    : IconFonts.fontAwesome
                font.weight: Font.Black
            }
        }
        Text {
            id: contentText
            objectName: "contentText"
            text: priorityBox.displayText
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: Font.Medium
            Layout.alignment: Qt.AlignVCenter
            Layout.fillWidth: true
            Layout.rightMargin: 10
        }
        Text {
            id: chevron
            objectName: "chevron"
            text: IconGlyphs.glyph("\uf078")
            color: Theme.textSoft
            font.pixelSize: Theme.fontSizeCaption
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            Layout.leftMargin: 12
            Layout.alignment: Qt.AlignVCenter
            rotation: priorityBox.popup.opened ? 180 : 0
        }
    }

    delegate: ItemDelegate {
        id: option
        required property int index
        required property var model
        objectName: "priorityOption" + index
        width: priorityBox.width
        height: 48
        background: Rectangle {
            radius: 4
            color: priorityBox.highlightedIndex === option.index ? Theme.surfaceHover : Theme.surfaceCard
        }
        contentItem: RowLayout {
            spacing: 10
            anchors.fill: parent
            anchors.margins: 14
            BVBadgeIcon {
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                Layout.alignment: Qt.AlignVCenter
                icon: IconGlyphs.glyph(option.model.icon)
                fontFamily: option.model.customIcon ? IconFonts.fontAwesomeCustomBrevano : IconFonts.fontAwesome
                color: option.model.color
            }
            Text {
                text: option.model.label
                color: Theme.textSoft
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                font.weight: Font.Medium
                Layout.alignment: Qt.AlignVCenter
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                objectName: "optionCheck"
                visible: option.model.value === priorityBox.currentValue
                text: IconGlyphs.glyph("\uf00c")
                color: Theme.textSoft
                font.pixelSize: Theme.fontSizeBodyLarge
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                Layout.alignment: Qt.AlignVCenter
            }
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }

    popup: Popup {
        y: priorityBox.height + 8
        width: priorityBox.implicitWidth
        implicitHeight: contentItem.implicitHeight
        padding: 0
        background: Rectangle {
            radius: 5
            color: Theme.surfaceCard
            clip: true
        }
        contentItem: ListView {
            clip: true
            interactive: true
            implicitHeight: contentHeight
            currentIndex: priorityBox.highlightedIndex
            model: priorityBox.popup.visible ? priorityBox.delegateModel : null
            ScrollIndicator.vertical: ScrollIndicator {}
        }
    }
}
