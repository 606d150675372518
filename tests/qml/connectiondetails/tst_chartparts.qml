import QtQuick
import QtTest
import RttChartController
import brevano
import "../stubs"

// The ping chart's legend, its range box and the details card on their own: states by position,
// clicks, fall-back colours, scrolling only when the row overflows, the range written to the
// chart's controller, and the card's cut values.
TestCase {
    id: testCase
    name: "ChartParts"
    when: windowShown
    visible: true
    width: 800
    height: 600

    MainStub { id: mainStub }

    // What the range box writes to: the chart's controller it is given.
    RttChartController {
        id: controller
    }

    Component {
        id: legendComponent
        CustomLegend { width: 400; height: 40 }
    }
    Component {
        id: rangeComponent
        CustomComboboxPingChart { y: 100; chartController: controller }
    }
    Component {
        id: cardComponent
        ConnectionDetailsCard { width: 300; height: 220 }
    }

    SignalSpy { id: toggles; signalName: "toggled" }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        toggles.clear()
    }

    function test_theLegendStartsOnlyTheLivePingCheckedAndReportsClicks() {
        const legend = createTemporaryObject(legendComponent, testCase, { seriesColors: ["#22EBA3"] })
        legend.addSeries("Average ping")
        legend.addSeries("Actual ping")
        legend.addSeries("")
        compare(legend.seriesStates, [false, true, false])
        compare(findChild(findChild(legend, "legendEntry1"), "legendMarker").color, "#000000", "no colour: black")
        compare(findChild(findChild(legend, "legendEntry0"), "legendMarker").color, "#22eba3")
        compare(findChild(legend, "legendEntry2").width, 34, "no name: only the dot")

        toggles.target = legend
        mouseClick(findChild(legend, "legendEntry1"))
        compare(toggles.count, 1)
        compare(toggles.signalArguments[0][0], 1)
        compare(toggles.signalArguments[0][1], "Actual ping")
        compare(toggles.signalArguments[0][2], false)
        compare(legend.seriesStates[1], false)
        mouseClick(findChild(legend, "legendEntry1"))
        compare(toggles.signalArguments[1][2], true)

        legend.removeAllSeries()
        compare(legend.seriesCount, 0)
        legend.addSeries("Route A")
        compare(legend.seriesStates, [false], "a rebuild forgets the clicks")
        compare(legend.seriesColors, ["#22EBA3"], "the colours stay")
    }

    // Past the list, the routes' entries take its colours again from `cycleFrom` on.
    function test_theLegendColoursEveryRoute() {
        const legend = createTemporaryObject(legendComponent, testCase,
                                             { seriesColors: ["#22EBA3", "#EBECED", "#89832E", "#1F35A2"], cycleFrom: 2 })
        for (let i = 0; i < 7; ++i)
            legend.addSeries("Series " + i)
        const colours = []
        for (let i = 0; i < 7; ++i)
            colours.push(String(findChild(findChild(legend, "legendEntry" + i), "legendMarker").color))
        compare(colours, ["#22eba3", "#ebeced", "#89832e", "#1f35a2", "#89832e", "#1f35a2", "#89832e"])
    }

    function test_theLegendScrollsOnlyWhenItsRowOverflows() {
        const legend = createTemporaryObject(legendComponent, testCase)
        const bar = findChild(legend, "legendScrollBar")
        verify(!bar.visible)
        for (let i = 0; i < 12; ++i)
            legend.addSeries("A rather long route name " + i)
        tryVerify(() => bar.visible)
        legend.width = 20000
        tryVerify(() => !bar.visible)
    }

    function test_theRangeBoxWritesTheMinutesToTheController() {
        controller.visibleDatapoints = 1
        const box = createTemporaryObject(rangeComponent, testCase)
        compare(box.displayText, "1 min")
        box.currentIndex = 2
        compare(controller.visibleDatapoints, 15)
        box.enabled = false
        compare(findChild(box, "rangeIndicator").color, "#878d97")
    }

    function test_theCardScalesItsGlyph() {
        const card = createTemporaryObject(cardComponent, testCase, {
            iconText: "General status",
            cardDetails: [{ text: "Duration", auxText: "00:10:00" }]
        })
        compare(findChild(card, "iconConnectionDetails").font.pixelSize, 20)
        ShellWindow.resizeAspectRatio = 0.75
        compare(findChild(card, "iconConnectionDetails").font.pixelSize, 16)
    }

    // Beside short figures every caption stays whole on its line (the layout's whole-pixel widths
    // fell a fraction short of some captions' own width and broke them in two).
    function test_captionsBesideShortValuesStayOnOneLine() {
        const captions = ["Last ping", "Average ping", "Highest ping", "Lowest ping", "Bytes sent",
                          "Bytes received", "Jitter", "Packet loss", "Duration"]
        const card = createTemporaryObject(cardComponent, testCase, {
            iconText: "Data connection",
            cardDetails: captions.map(text => ({ text: text, auxText: "503 B, 80 B/s" }))
        })
        waitForRendering(card)
        const rows = findChild(card, "repeaterModel")
        compare(rows.count, captions.length)
        for (let i = 0; i < rows.count; ++i) {
            const caption = findChild(rows.itemAt(i), "modelRowText")
            verify(!caption.truncated, caption.text + ": " + caption.width + " of " + caption.implicitWidth)
        }
    }
}
