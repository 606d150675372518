import QtQuick
import QtQuick.Layouts
import QtTest
import brevano
import "../stubs"

// The mode card of the region selection page: every look (offered or not, selected or not,
// automatic or not, during the guided tour or not), the clicks it reports and the ones it
// swallows, and its place in the page's column.
TestCase {
    id: testCase
    name: "CardServerSelection"
    when: windowShown
    visible: true
    width: 700
    height: 400

    MainStub { id: mainStub }

    Component {
        id: cardComponent
        ColumnLayout {
            width: 640
            property alias card: card
            CardServerSelection {
                id: card
                cardTitle: "Automatic"
                cardAuxText: "The best server is picked for you."
            }
        }
    }
    SignalSpy { id: clickSpy; signalName: "mouseAreaClicked" }

    function init() {
        mainStub.reset()
        clickSpy.clear()
    }

    function make(props) {
        const holder = createTemporaryObject(cardComponent, testCase)
        for (const key in props)
            holder.card[key] = props[key]
        clickSpy.target = holder.card
        return holder.card
    }
    function part(card, name) { return findChild(card, name) }
    function sameColour(actual, expected, what) {
        verify(Qt.colorEqual(actual, expected), what + ": " + actual + " is not " + expected)
    }

    function test_looks_data() {
        const notOffered = "This Game does not have %1 server selection."
        return [
            { tag: "automatic offered, selected", type: "automatic", enabled: true, selected: true, tour: false,
              border: "#22EBA3", fill: "#22EBA3", ring: "transparent", dot: true,
              badge: "Recommended", badgeFill: "#132925", badgeText: "#22EBA3", title: "#EBECED", aux: "#878D97", auxText: "given" },
            { tag: "automatic offered, selected, guided tour", type: "automatic", enabled: true, selected: true, tour: true,
              border: "transparent", fill: "#22EBA3", ring: "transparent", dot: true,
              badge: "Recommended", badgeFill: "#132925", badgeText: "#22EBA3", title: "#EBECED", aux: "#878D97", auxText: "given" },
            { tag: "automatic offered, not selected", type: "automatic", enabled: true, selected: false, tour: false,
              border: "transparent", fill: "transparent", ring: "#D0D5DD", dot: false,
              badge: "Recommended", badgeFill: "#132925", badgeText: "#22EBA3", title: "#EBECED", aux: "#878D97", auxText: "given" },
            { tag: "automatic not offered", type: "automatic", enabled: false, selected: false, tour: false,
              border: "transparent", fill: "#191D24", ring: "#313741", dot: false,
              badge: "Not available", badgeFill: "#202225", badgeText: "#878D97", title: "#555C68", aux: "#313741", auxText: notOffered.arg("automatic") },
            { tag: "manual offered, not selected", type: "manual", enabled: true, selected: false, tour: false,
              border: "transparent", fill: "transparent", ring: "#D0D5DD", dot: false,
              badge: "", title: "#EBECED", aux: "#878D97", auxText: "given" },
            { tag: "community offered, selected", type: "community", enabled: true, selected: true, tour: false,
              border: "#22EBA3", fill: "#22EBA3", ring: "transparent", dot: true,
              badge: "", title: "#EBECED", aux: "#878D97", auxText: "given" },
            { tag: "manual not offered, selected", type: "manual", enabled: false, selected: true, tour: false,
              border: "#22EBA3", fill: "#22EBA3", ring: "transparent", dot: true,
              badge: "Not available", badgeFill: "#202225", badgeText: "#878D97", title: "#555C68", aux: "#313741", auxText: notOffered.arg("manual") },
            { tag: "community not offered", type: "community", enabled: false, selected: false, tour: true,
              border: "transparent", fill: "#191D24", ring: "#313741", dot: false,
              badge: "Not available", badgeFill: "#202225", badgeText: "#878D97", title: "#555C68", aux: "#313741", auxText: notOffered.arg("community") },
            // The automatic card is told by its key, whatever its title reads.
            { tag: "automatic offered, translated title", type: "automatic", enabled: true, selected: false, tour: false, cardTitle: "Automático",
              border: "transparent", fill: "transparent", ring: "#D0D5DD", dot: false,
              badge: "Recommended", badgeFill: "#132925", badgeText: "#22EBA3", title: "#EBECED", aux: "#878D97", auxText: "given" },
        ]
    }
    function test_looks(data) {
        ShellTutorial.isTutorialRunning = data.tour
        const props = { type: data.type, enabled: data.enabled, selected: data.selected }
        if (data.cardTitle)
            props.cardTitle = data.cardTitle
        const card = make(props)
        sameColour(card.border.color, data.border, "border")
        compare(card.color, Qt.color("#111317"))
        const indicator = part(card, "cardIndicator")
        sameColour(indicator.color, data.fill, "indicator fill")
        sameColour(indicator.border.color, data.ring, "indicator border")
        compare(part(card, "cardIndicatorDot").visible, data.dot)
        const badge = part(card, "cardBadge")
        compare(badge.visible, data.badge !== "")
        if (data.badge !== "") {
            const label = part(card, "recTextAuto")
            compare(label.text, data.badge)
            sameColour(label.color, data.badgeText, "badge text")
            sameColour(badge.color, data.badgeFill, "badge fill")
            // The row lays the badge out again when it polishes.
            tryCompare(badge, "width", label.width + 15)
        }
        const title = part(card, "cardTitleLabel")
        compare(title.text, props.cardTitle || "Automatic")
        sameColour(title.color, data.title, "title")
        const description = part(card, "cardDescription")
        compare(description.text, data.auxText === "given" ? "The best server is picked for you." : data.auxText)
        sameColour(description.color, data.aux, "description")
    }

    // The tour hides the selection border alone, and gives it back when it ends.
    function test_tourOnlyHidesTheBorder() {
        const card = make({ type: "manual", enabled: true, selected: true })
        sameColour(card.border.color, "#22EBA3", "before the tour")
        ShellTutorial.isTutorialRunning = true
        sameColour(card.border.color, "transparent", "during the tour")
        sameColour(part(card, "cardIndicator").color, "#22EBA3", "indicator during the tour")
        verify(part(card, "cardIndicatorDot").visible)
        ShellTutorial.isTutorialRunning = false
        sameColour(card.border.color, "#22EBA3", "after the tour")
    }

    // Every part of an offered card reports one click; a card not offered reports none and keeps
    // the arrow. The card never selects itself.
    function test_clicks_data() {
        return [
            { tag: "empty corner", part: "" },
            { tag: "title", part: "cardTitleLabel" },
            { tag: "description", part: "cardDescription" },
            { tag: "badge", part: "cardBadge" },
            { tag: "indicator", part: "cardIndicator" },
        ]
    }
    function test_clicks(data) {
        const offered = make({ type: "automatic", enabled: true })
        const target = data.part === "" ? offered : part(offered, data.part)
        const x = data.part === "" ? offered.width - 5 : target.width / 2
        const y = data.part === "" ? offered.height - 5 : target.height / 2
        mouseClick(target, x, y)
        compare(clickSpy.count, 1)
        compare(offered.selected, false)
        compare(part(offered, "cardMouseArea").cursorShape, Qt.PointingHandCursor)

        const notOffered = make({ type: "automatic", enabled: false, selected: true })
        clickSpy.clear()
        const other = data.part === "" ? notOffered : part(notOffered, data.part)
        mouseClick(other, x, y)
        compare(clickSpy.count, 0)
        compare(part(notOffered, "cardMouseArea").cursorShape, Qt.ArrowCursor)
        compare(notOffered.selected, true)
    }

    // The page stacks the cards: each is as wide as the column, 162 high in the large window and
    // 121 in the small one, where three of them stand beside the 405-high server panel.
    function test_sizeInTheColumn() {
        const card = make({ type: "manual", enabled: true })
        compare(card.width, 640)
        compare(card.height, 162)
        ShellWindow.resizeAspectRatio = 0.75
        tryCompare(card, "height", 121)
        // Its texts stay inside it.
        const description = part(card, "cardDescription")
        verify(description.mapToItem(card, 0, description.height).y <= card.height)
        compare(part(card, "cardTitleLabel").font.pixelSize, 15)
        compare(part(card, "cardDescription").font.pixelSize, 14)
        compare(part(card, "cardDescription").font.family, "Ubuntu")
    }
}
