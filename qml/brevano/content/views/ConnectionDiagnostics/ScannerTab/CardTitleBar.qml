import QtQuick
import QtQuick.Layouts
import brevano

// The title row of a scanner result card: the bold title, its help icon right after it and,
// hidden for now, the category tag at the right edge. A long title is cut, never the icon.
Item {
    id: root

    required property string cardTitle
    required property string cardCategory
    required property string tooltipTitle
    required property string tooltipInfoText
    property string tooltipExtraText: ""

    // The main window's scale.
    readonly property real scale_: ShellWindow.resizeAspectRatio

    Layout.fillWidth: true
    Layout.preferredHeight: 20 * scale_

    RowLayout {
        id: row
        anchors.fill: parent

        Text {
            id: titleText
            objectName: "cardTitleText"
            text: root.cardTitle
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.weight: 700
            font.pixelSize: Math.max(Theme.fontSizeBodyLarge * root.scale_, 14)
            elide: Text.ElideRight
            Layout.minimumWidth: 1
            Layout.maximumWidth: row.width - categoryRect.width - cardInfoText.width - 32 * root.scale_
        }
        BVHelpTooltip {
            id: cardInfoText
            objectName: "cardInfoText"
            tooltip: root.tooltipTitle
            description: root.tooltipInfoText
            extraInfo: root.tooltipExtraText
            font.pixelSize: Math.max(Theme.fontSizeSubtitle * root.scale_, 16)
            Layout.leftMargin: 8
        }
        Item {
            Layout.fillWidth: true
        }
        Rectangle {
            id: categoryRect
            objectName: "categoryRect"
            visible: false
            color: "transparent"
            border.width: 1
            border.color: Theme.border
            radius: height / 2
            Layout.preferredWidth: categoryText.width + 32 * root.scale_
            Layout.preferredHeight: 24 * root.scale_

            Text {
                id: categoryText
                objectName: "categoryText"
                anchors.centerIn: parent
                text: root.cardCategory
                color: Theme.textMuted
                font.family: Theme.fontBody
                font.weight: 500
                font.pixelSize: Math.max(Theme.fontSizeBody * root.scale_, 12)
            }
        }
    }
}
