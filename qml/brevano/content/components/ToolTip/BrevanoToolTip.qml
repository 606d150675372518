import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The product's hover tooltip: a dark card with a title row (title, optional "New" badge, grey
// suffix), an optional description of one or more paragraphs and an optional rich-text block.
// It is as wide as its title row plus 24, and at least 260 while it has a description; the
// description and the extra block wrap inside that width. Without a `visible` of the screen's own
// it shows while `hoverTarget` is hovered and `showTooltip` holds.
ToolTip {
    id: root
    objectName: "brevanoToolTip"

    required property string title
    property string titleSuffix: ""
    property bool isNewFeature: false
    property string description: ""
    property int customSpacingLines: 0
    property string extraInfo: ""
    property Item hoverTarget: parent
    property bool showTooltip: true

    // One paragraph per line of the description; blank lines make none.
    readonly property var paragraphs: description.split("\n").filter(line => line.trim() !== "")

    leftPadding: 0
    rightPadding: 0
    topPadding: 0
    bottomPadding: 0
    width: implicitWidth
    implicitWidth: Math.max(description.length > 0 ? 260 : 0, impl.titleRowWidth + 24)
    implicitHeight: contentItem.implicitHeight
    visible: _hoverHandler.hovered && showTooltip

    QtObject {
        id: impl
        // The title row's own width, which the card's follows; the row, inside the content,
        // reports it.
        property real titleRowWidth: 0
        // An area of no size: the card's mask.
        readonly property Item nowhere: Item {}
    }

    // The card only shows. A popup takes every press and hover inside its box, even disabled (the
    // overlay keeps what falls in a popup's box from the items below), so the control under the
    // card, such as the sidebar's icon above the hovered one, would lose its clicks while the card
    // stays. With a mask that holds no point the pointer goes through it to that control.
    Binding {
        target: root.contentItem ? root.contentItem.parent : null
        property: "containmentMask"
        value: impl.nowhere
    }

    // An item laid over the target carries the handler: a handler moved into another item is
    // destroyed twice when that item goes first (a crash at teardown), an item is not. It lies
    // under the target's own children: above them it took the hover of the target's mouse area,
    // so a tooltip that a screen shows by that area's `containsMouse` never showed.
    Item {
        parent: root.hoverTarget
        anchors.fill: parent
        z: -1
        HoverHandler {
            id: _hoverHandler
            objectName: "tooltipHoverHandler"
        }
    }

    background: Rectangle {
        objectName: "tooltipBackground"
        color: Theme.surfaceHover
        radius: 8
    }

    contentItem: ColumnLayout {
        objectName: "tooltipContent"
        spacing: 12

        RowLayout {
            objectName: "rowTitle"
            spacing: 12
            onImplicitWidthChanged: impl.titleRowWidth = implicitWidth
            Component.onCompleted: impl.titleRowWidth = implicitWidth
            Layout.topMargin: 12
            Layout.leftMargin: 12
            Layout.rightMargin: 12

            Text {
                objectName: "tooltipTitle"
                visible: root.title !== ""
                text: root.title
                // Titles often carry outside names (servers, apps): shown as they are.
                textFormat: Text.PlainText
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeCaption
                font.weight: 600
                Layout.preferredWidth: implicitWidth
            }
            Loader {
                objectName: "newBadge"
                active: root.isNewFeature
                visible: active
                Layout.preferredWidth: active ? 48 : 0
                sourceComponent: Rectangle {
                    implicitHeight: 18
                    radius: 8
                    color: Theme.surfaceBadge

                    Text {
                        font.family: Theme.fontBody
                        anchors.centerIn: parent
                        text: qsTr("New")
                        color: Theme.success
                        font.pixelSize: Theme.fontSizeBody
                        font.bold: true
                    }
                }
            }
            Text {
                objectName: "tooltipSuffix"
                visible: root.titleSuffix !== ""
                text: root.titleSuffix
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeCaption
                font.weight: Font.Medium
                Layout.preferredWidth: implicitWidth
            }
        }

        ColumnLayout {
            objectName: "descriptionBlock"
            visible: root.description !== ""
            spacing: root.customSpacingLines
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.fillWidth: true

            Repeater {
                model: root.paragraphs

                Text {
                    required property string modelData
                    objectName: "tooltipParagraph"
                    text: modelData
                    wrapMode: Text.WordWrap
                    color: Theme.textSecondary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeCaption
                    font.weight: 400
                    Layout.fillWidth: true
                }
            }
        }

        Text {
            objectName: "tooltipExtraInfo"
            visible: root.extraInfo !== ""
            text: root.extraInfo
            textFormat: Text.RichText
            wrapMode: Text.WordWrap
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeCaption
            font.weight: 400
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.fillWidth: true
        }

        Item {
            objectName: "tooltipSpacer"
            implicitHeight: 0
            Layout.fillWidth: true
        }
    }
}
