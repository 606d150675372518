import QtQuick
import brevano

// The body of a tutorial card: one entry per content block, in order, 8 px apart. A block's
// `type` picks its style; its own `color`, `fontFamily`, `pixelSize`, `fontWeight` and
// `lineHeight` replace the style's only when truthy (0, "" and null keep the default). Unknown or
// missing types draw as a paragraph. Inline titles are rich text and not escaped: the blocks are
// the program's own texts.
Column {
    id: root
    objectName: "ftueTextRenderer"

    property var blocks: []
    property int defaultWidth: 290

    width: parent ? parent.width : defaultWidth
    spacing: 8

    function componentFor(block) {
        if (!block || !block.type)
            return paragraphComponent
        switch (block.type) {
        case "inlineTitleParagraph": return inlineTitleParagraphComponent
        case "title": return titleComponent
        case "paragraph": return paragraphComponent
        case "paragraphEmphasis": return paragraphEmphasisComponent
        case "small": return smallComponent
        case "spacer": return spacerComponent
        default: return paragraphComponent
        }
    }

    Repeater {
        objectName: "ftueTextBlocks"
        model: root.blocks ? root.blocks : []

        // Placed in the column, whose choice of entry it loads.
        FTUETextBlockHost {
            required property var modelData
            readonly property FTUETextRenderer renderer: parent as FTUETextRenderer
            block: modelData
            width: renderer ? renderer.width : 0
            sourceComponent: renderer ? renderer.componentFor(block) : null
        }
    }

    Component {
        id: titleComponent
        Text {
            objectName: "ftueTitleBlock"
            readonly property FTUETextBlockHost host: parent as FTUETextBlockHost
            readonly property var block: host ? host.block : null
            width: parent ? parent.width : 0
            wrapMode: Text.WordWrap
            lineHeightMode: Text.ProportionalHeight
            text: block && block.text ? block.text : ""
            color: block && block.color ? block.color : Theme.textPrimary
            font.family: block && block.fontFamily ? block.fontFamily : Theme.fontBody
            font.pixelSize: block && block.pixelSize ? block.pixelSize : Theme.fontSizeBody
            font.weight: block && block.fontWeight ? block.fontWeight : Font.DemiBold
            lineHeight: block && block.lineHeight ? block.lineHeight : 1.2
        }
    }

    Component {
        id: paragraphComponent
        Text {
            objectName: "ftueParagraphBlock"
            readonly property FTUETextBlockHost host: parent as FTUETextBlockHost
            readonly property var block: host ? host.block : null
            width: parent ? parent.width : 0
            wrapMode: Text.WordWrap
            lineHeightMode: Text.ProportionalHeight
            text: block && block.text ? block.text : ""
            color: block && block.color ? block.color : Theme.textPrimary
            font.family: block && block.fontFamily ? block.fontFamily : Theme.fontBody
            font.pixelSize: block && block.pixelSize ? block.pixelSize : Theme.fontSizeBody
            font.weight: block && block.fontWeight ? block.fontWeight : Font.Normal
            lineHeight: block && block.lineHeight ? block.lineHeight : 1.25
        }
    }

    Component {
        id: paragraphEmphasisComponent
        Text {
            objectName: "ftueParagraphEmphasisBlock"
            readonly property FTUETextBlockHost host: parent as FTUETextBlockHost
            readonly property var block: host ? host.block : null
            width: parent ? parent.width : 0
            wrapMode: Text.WordWrap
            lineHeightMode: Text.ProportionalHeight
            text: block && block.text ? block.text : ""
            color: Theme.textPrimary
            font.family: block && block.fontFamily ? block.fontFamily : Theme.fontBody
            font.pixelSize: block && block.pixelSize ? block.pixelSize : Theme.fontSizeBody
            font.weight: Font.Normal
            lineHeight: block && block.lineHeight ? block.lineHeight : 1.25
        }
    }

    Component {
        id: smallComponent
        Text {
            objectName: "ftueSmallBlock"
            readonly property FTUETextBlockHost host: parent as FTUETextBlockHost
            readonly property var block: host ? host.block : null
            width: parent ? parent.width : 0
            wrapMode: Text.WordWrap
            lineHeightMode: Text.ProportionalHeight
            text: block && block.text ? block.text : ""
            color: block && block.color ? block.color : "#6E7683"
            font.family: block && block.fontFamily ? block.fontFamily : Theme.fontBody
            font.pixelSize: block && block.pixelSize ? block.pixelSize : Theme.fontSizeCaption
            font.weight: block && block.fontWeight ? block.fontWeight : Font.Normal
            lineHeight: block && block.lineHeight ? block.lineHeight : 1.2
        }
    }

    Component {
        id: inlineTitleParagraphComponent
        Text {
            objectName: "ftueInlineTitleParagraphBlock"
            readonly property FTUETextBlockHost host: parent as FTUETextBlockHost
            readonly property var block: host ? host.block : null
            width: parent ? parent.width : 0
            wrapMode: Text.WordWrap
            lineHeightMode: Text.ProportionalHeight
            textFormat: Text.RichText
            text: "<span style='color:#EBECED;'>" + (block && block.title ? block.title : "") + "</span> "
                  + "<span style='color:#878D97;'>" + (block && block.text ? block.text : "") + "</span>"
            font.family: block && block.fontFamily ? block.fontFamily : Theme.fontBody
            font.pixelSize: block && block.pixelSize ? block.pixelSize : Theme.fontSizeBody
            lineHeight: block && block.lineHeight ? block.lineHeight : 1.25
        }
    }

    Component {
        id: spacerComponent
        Item {
            objectName: "ftueSpacerBlock"
            readonly property FTUETextBlockHost host: parent as FTUETextBlockHost
            readonly property var block: host ? host.block : null
            width: parent ? parent.width : 0
            height: block && block.height ? block.height : 8
        }
    }
}
