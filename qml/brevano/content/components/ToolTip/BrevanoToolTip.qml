import QtQuick
import QtQuick.Controls.Basic

// The title row is named inside the deferred content item; making it immediate is harmless.
// qmllint disable deferred-property-id

// The product's tooltip: a title row (title, "New" badge, suffix), then the description's non-blank
// lines as paragraphs and the extra information as rich text. Shown while the pointer is over
// `hoverTarget`, unless a user binds `visible` itself.
ToolTip {
    id: root

    required property string title
    property string titleSuffix: ""
    property string description: ""
    property string extraInfo: ""
    property int customSpacingLines: 0
    property bool isNewFeature: false
    property bool showTooltip: true
    property Item hoverTarget: parent

    visible: impl.targetHovered && showTooltip
    width: implicitWidth
    implicitWidth: Math.max(description !== "" ? 260 : 0, titleRow.implicitWidth + 24)
    padding: 0

    QtObject {
        id: impl
        // An item over the target carries the hover handler, since the tooltip itself is no item.
        property bool targetHovered: false
        readonly property Item hoverArea: Item {
            parent: root.hoverTarget
            anchors.fill: parent
            HoverHandler {
                onHoveredChanged: impl.targetHovered = hovered
            }
        }
        readonly property var lines: root.description.split("\n").filter(line => line.trim() !== "")
    }

    background: Rectangle { radius: 8; color: "#242933" }

    contentItem: Column {
        spacing: 12
        Row {
            id: titleRow
            objectName: "tooltipTitleRow"
            x: 12
            topPadding: 12
            spacing: 12
            Text {
                objectName: "tooltipTitle"
                visible: text !== ""
                text: root.title
                color: "#EBECED"
                font { family: "Ubuntu"; pixelSize: 12; weight: 600 }
            }
            Rectangle {
                visible: root.isNewFeature
                width: 48
                height: 18
                radius: 8
                color: "#243c3e"
                Text {
                    anchors.centerIn: parent
                    text: qsTr("New")
                    color: "#22EBA3"
                    font { pixelSize: 14; bold: true }
                }
            }
            Text {
                visible: text !== ""
                text: root.titleSuffix
                color: "#878D97"
                font { family: "Ubuntu"; pixelSize: 12; weight: Font.Medium }
            }
        }
        Column {
            visible: root.description !== ""
            x: 12
            width: root.width - 24
            spacing: root.customSpacingLines
            Repeater {
                model: impl.lines
                Text {
                    required property string modelData
                    width: parent.width
                    text: modelData
                    wrapMode: Text.WordWrap
                    color: "#878D97"
                    font { family: "Ubuntu"; pixelSize: 12; weight: 400 }
                }
            }
        }
        Text {
            visible: root.extraInfo !== ""
            x: 12
            width: root.width - 24
            text: root.extraInfo
            textFormat: Text.RichText
            wrapMode: Text.WordWrap
            color: "#878D97"
            font { family: "Ubuntu"; pixelSize: 12; weight: 400 }
        }
        Item { width: 1; height: 0 }
    }
}
