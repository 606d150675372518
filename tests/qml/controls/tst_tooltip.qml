import QtQuick
import QtTest
import brevano
import "../stubs"

// The product's tooltip: its width rule, its paragraphs and its built-in show rule.
TestCase {
    id: testCase
    name: "BrevanoToolTip"
    when: windowShown
    visible: true
    width: 800
    height: 600

    MainStub { id: mainStub }

    Rectangle {
        id: target
        x: 300
        y: 300
        width: 80
        height: 30
        color: "grey"
    }

    // A control right above the target, where a tooltip above the target lies (the sidebar's
    // next icon): a tooltip over it must leave it its clicks and its hover.
    Rectangle {
        id: above
        x: 300
        y: 240
        width: 80
        height: 56
        color: "blue"
        property int clicks: 0
        MouseArea {
            id: aboveMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: above.clicks++
        }
    }
    Component {
        id: hoverTip
        BrevanoToolTip {
            title: "Connections"
            description: "Every connection Brevano carries, with its route."
        }
    }

    Component {
        id: tip
        BrevanoToolTip {
            title: "Frankfurt"
        }
    }
    TextMetrics { id: titleMetrics; font.family: "Ubuntu"; font.pixelSize: 12; font.weight: 600 }
    TextMetrics { id: suffixMetrics; font.family: "Ubuntu"; font.pixelSize: 12; font.weight: Font.Medium }

    function init() {
        mainStub.reset()
        mouseMove(testCase, 1, 1)
    }

    // Shown as a screen shows it (its own `visible`), so that its layout is done.
    function make(props) {
        const tooltip = createTemporaryObject(tip, target, Object.assign({ visible: true }, props))
        tryVerify(() => tooltip.opened)
        return tooltip
    }
    function paragraphs(tooltip) {
        return findChildren(tooltip.contentItem, "tooltipParagraph")
    }
    function findChildren(item, name) {
        let found = []
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.objectName === name)
                found.push(child)
            found = found.concat(findChildren(child, name))
        }
        return found
    }
    function titleRowWidth(title, badge, suffix) {
        const parts = []
        if (title !== "") { titleMetrics.text = title; parts.push(Math.ceil(titleMetrics.advanceWidth)) }
        if (badge) parts.push(48)
        if (suffix !== "") { suffixMetrics.text = suffix; parts.push(Math.ceil(suffixMetrics.advanceWidth)) }
        return parts.length === 0 ? 0 : parts.reduce((a, b) => a + b, 0) + 12 * (parts.length - 1)
    }

    function test_width_data() {
        const longTitle = "Frankfurt am Main, Hessen, Germany - datacenter two"
        return [
            { tag: "title alone", title: "Frankfurt", badge: false, suffix: "", description: "", floor: 0 },
            { tag: "short title with a description", title: "Frankfurt", badge: false, suffix: "", description: "Low ping.", floor: 260 },
            { tag: "long title with a description", title: longTitle, badge: false, suffix: "", description: "Low ping.", floor: 260 },
            { tag: "empty row", title: "", badge: false, suffix: "", description: "", floor: 0 },
            { tag: "empty row with a description", title: "", badge: false, suffix: "", description: "Low ping.", floor: 260 },
            { tag: "title, badge and suffix", title: "Multi-internet", badge: true, suffix: "(beta)", description: "", floor: 0 },
        ]
    }
    function test_width(data) {
        const tooltip = make({ title: data.title, isNewFeature: data.badge, titleSuffix: data.suffix, description: data.description })
        const expected = Math.max(data.floor, titleRowWidth(data.title, data.badge, data.suffix) + 24)
        verify(Math.abs(tooltip.width - expected) <= 2, "width " + tooltip.width + ", expected " + expected)
        if (data.title === "" && !data.badge && data.suffix === "")
            compare(tooltip.width, data.description === "" ? 24 : 260)
    }

    function test_theBadgeWidensTheRowBySixty() {
        const tooltip = make({ title: "Boost" })
        const narrow = tooltip.width
        tooltip.isNewFeature = true
        tryCompare(tooltip, "width", narrow + 60)
        tooltip.isNewFeature = false
        tryCompare(tooltip, "width", narrow)
    }

    function test_extraInfoNeverWidensAndIsRichText() {
        const tooltip = make({ title: "DNS", extraInfo: "<b>" + "very long extra information ".repeat(10) + "</b>" })
        compare(tooltip.width, titleRowWidth("DNS", false, "") + 24)
        const extra = findChild(tooltip.contentItem, "tooltipExtraInfo")
        compare(extra.textFormat, Text.RichText)
        // Rich text reports one line however it wraps: its height tells.
        tryVerify(() => extra.height > 3 * extra.font.pixelSize)
    }

    function test_aTitleIsShownAsPlainText() {
        const tooltip = make({ title: "<b>server</b>" })
        compare(findChild(tooltip.contentItem, "tooltipTitle").textFormat, Text.PlainText)
    }

    function test_paragraphs_data() {
        return [
            { tag: "blank lines make none", description: "First line\n\n   \nLast line", spacing: 0, texts: ["First line", "Last line"] },
            { tag: "spacing between paragraphs", description: "First line\n\n   \nLast line", spacing: 6, texts: ["First line", "Last line"] },
            { tag: "kept untrimmed", description: "  indented\nplain", spacing: 0, texts: ["  indented", "plain"] },
            { tag: "one line", description: "Only one", spacing: 0, texts: ["Only one"] },
        ]
    }
    function test_paragraphs(data) {
        const tooltip = make({ description: data.description, customSpacingLines: data.spacing })
        tryVerify(() => paragraphs(tooltip).length === data.texts.length)
        const found = paragraphs(tooltip).sort((a, b) => a.y - b.y)
        compare(found.map(p => p.text), data.texts)
        if (found.length === 2)
            compare(found[1].y - (found[0].y + found[0].height), data.spacing)
    }

    function test_aSetWidthWins_andParagraphsWrapInside() {
        const tooltip = make({ width: 320, description: "word ".repeat(100) })
        compare(tooltip.width, 320)
        tryVerify(() => paragraphs(tooltip).length === 1)
        tryCompare(paragraphs(tooltip)[0], "width", 296)
        verify(paragraphs(tooltip)[0].lineCount > 1)
    }

    function test_heightEndsTwelveUnderTheLastText() {
        const tooltip = make({})
        const title = findChild(tooltip.contentItem, "tooltipTitle")
        tryCompare(tooltip, "implicitHeight", 12 + title.height + 12)
    }

    function test_theBuiltInShowRuleFollowsHoverAndShowTooltip() {
        const tooltip = createTemporaryObject(tip, target)
        verify(!tooltip.visible)
        mouseMove(target, 10, 10)
        tryVerify(() => tooltip.visible)
        tooltip.showTooltip = false
        verify(!tooltip.visible)
        tooltip.showTooltip = true
        tryVerify(() => tooltip.visible)
        mouseMove(testCase, 1, 1)
        tryVerify(() => !tooltip.visible)
    }

    // Shown by its screen's own rule (one that still holds, as the sidebar's did while the pointer
    // went up to the next icon) and lying over that icon.
    function test_aTooltipOverAControlLeavesItTheClickAndTheHover() {
        const tooltip = createTemporaryObject(hoverTip, target, { visible: true })
        tryVerify(() => tooltip.opened)
        const point = above.mapFromItem(tooltip.contentItem, tooltip.contentItem.width / 2, tooltip.contentItem.height / 2)
        verify(point.x > 0 && point.x < above.width && point.y > 0 && point.y < above.height,
               "the tooltip lies over the control above: " + point)
        mouseMove(above, point.x, point.y)
        tryVerify(() => aboveMouse.containsMouse)
        mouseClick(above, point.x, point.y)
        compare(above.clicks, 1)
    }
}
