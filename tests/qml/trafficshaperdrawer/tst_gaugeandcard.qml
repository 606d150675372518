import QtQuick
import QtTest
import brevano
import "../stubs"

// The gauge's figure and needle over its fixed scale, and the interface card's texts,
// its clickable look and its priority drop-down.
TestCase {
    id: testCase
    name: "GaugeAndInterfaceCard"
    when: windowShown
    visible: true
    width: 900
    height: 700

    MainStub { id: mainStub }

    Component {
        id: gaugeComponent
        GaugeChart {}
    }

    Component {
        id: listComponent
        ListView {
            id: list
            property var options: []
            property var records: []
            width: 700
            height: 600
            model: records
            delegate: NetworkInterfaceCard {
                required property var modelData
                width: list.width - 24
                interfaceData: modelData
                priorityComboBoxOptions: list.options
                isPriotityComboBoxVisible: list.options.length > 0
            }
        }
    }

    function init() {
        mainStub.reset()
    }

    function test_gauge_data() {
        return [
            { tag: "nothing yet", value: 0, finished: false, text: "- Mbps", angle: 150, end: "800" },
            { tag: "a finished zero", value: 0, finished: true, text: "0 Mbps", angle: 150, end: "800" },
            { tag: "a slow line", value: 5, finished: true, text: "5 Mbps", angle: 150 + 240 * 5 / 800, end: "800" },
            { tag: "a middling line", value: 400, finished: false, text: "400 Mbps", angle: 270, end: "800" },
            { tag: "the scale's end", value: 800, finished: true, text: "800 Mbps", angle: 390, end: "800" },
            // Past the scale: its end says the figure is beyond it, the scale itself stays.
            { tag: "a gigabit line", value: 950, finished: true, text: "950 Mbps", angle: 390, end: "800+" },
            { tag: "a multi-gigabit line", value: 18042, finished: true, text: "18042 Mbps", angle: 390, end: "800+" },
        ]
    }

    function test_gauge(data) {
        const gauge = createTemporaryObject(gaugeComponent, testCase,
            { currentValue: data.value, isTestFinished: data.finished, gaugeText: "Download" })
        compare(gauge.valueText, data.text)
        compare(gauge.gaugeMax, 800)
        fuzzyCompare(gauge.needleAngle, data.angle, 1e-9)
        compare(findChild(gauge, "gaugeCaptionText").text, "Download")
        compare(findChild(gauge, "gaugeScaleMin").text, "0")
        compare(findChild(gauge, "gaugeScaleMax").text, data.end)
    }

    // The printed ends sit under the arc's ends, clear of the figure and inside the gauge.
    // The scale's ends keep clear of the figure, on the drawer's dial and on the smaller one of
    // the results cards, and stay on the dial.
    function test_scaleEndsStandBesideTheFigure_data() {
        return [
            { tag: "drawer", size: 230, value: 18042 },
            { tag: "results card", size: 215, value: 4016 },
            { tag: "results card, five digits", size: 215, value: 18042 },
        ]
    }

    function test_scaleEndsStandBesideTheFigure(data) {
        const gauge = createTemporaryObject(gaugeComponent, testCase,
            { currentValue: data.value, isTestFinished: true, gaugeText: "Download", width: data.size, height: data.size })
        const figure = findChild(gauge, "gaugeValueText")
        const figureLeft = figure.mapToItem(gauge, 0, 0).x
        const low = findChild(gauge, "gaugeScaleMin")
        const high = findChild(gauge, "gaugeScaleMax")
        const gap = 8
        verify(low.x >= 0 && low.x + low.width + gap <= figureLeft, "0 clear left of the figure")
        verify(high.x >= figureLeft + figure.width + gap,
               "the end clear right of the figure: " + high.text + " at " + high.x + ", figure to " + (figureLeft + figure.width))
        verify(high.x + high.width <= gauge.width, "the end on the dial")
        verify(high.y + high.height <= gauge.height)
    }

    // The arc's colour at a point of the dial (the left end of its middle at the given size).
    function arcColour(gauge, size) {
        const image = grabImage(gauge)
        return image.pixel(20, size / 2)
    }

    // New colours and a new size repaint the arc, not only a new value.
    function test_gaugeRepaintsOnEveryInput() {
        const gauge = createTemporaryObject(gaugeComponent, testCase,
            { currentValue: 800, gradStartColor: "#ff0000", gradEndColor: "#ff0000" })
        tryVerify(() => { const c = arcColour(gauge, 230); return c.r > 0.8 && c.b < 0.2 }, stepBound, "red arc")
        gauge.gradStartColor = "#0000ff"
        gauge.gradEndColor = "#0000ff"
        tryVerify(() => { const c = arcColour(gauge, 230); return c.b > 0.8 && c.r < 0.2 }, stepBound, "blue arc")
        gauge.width = 300
        gauge.height = 300
        tryVerify(() => { const c = arcColour(gauge, 300); return c.b > 0.8 && c.r < 0.2 }, stepBound, "resized arc")
    }

    // The point of the dial's arc at an angle (degrees, clockwise from 3 o'clock) in the middle of
    // its stroke.
    function arcPixel(image, gauge, angle) {
        const radius = Math.min(gauge.width, gauge.height) / 2 - 20
        const radians = angle * Math.PI / 180
        return image.pixel(gauge.width / 2 + radius * Math.cos(radians), gauge.height / 2 + radius * Math.sin(radians))
    }

    // What the dial shows: its figure, the needle as drawn (its rotation now, not where it is
    // heading), the arc as painted and the printed scale all tell one value, while a test runs and
    // once it has ended, on the one scale set before the test: figures rising past its end and
    // falling back move the needle, never the scale; the dial beside it, still waiting, reads on
    // the same scale.
    function test_needleArcAndFigureAgree() {
        const download = createTemporaryObject(gaugeComponent, testCase,
            { gaugeText: "Download", gradStartColor: "#ff0000", gradEndColor: "#ff0000" })
        const upload = createTemporaryObject(gaugeComponent, testCase, { x: 240, gaugeText: "Upload" })
        const needle = findChild(download, "gaugeNeedle")
        const steps = [
            { value: 300, finished: false, text: "300 Mbps" },
            { value: 4921, finished: false, text: "4921 Mbps" },
            { value: 620, finished: false, text: "620 Mbps" },
            { value: 6445, finished: true, text: "6445 Mbps" },
            { value: 344, finished: true, text: "344 Mbps" },
        ]
        for (const step of steps) {
            download.currentValue = step.value
            download.isTestFinished = step.finished
            const angle = 150 + 240 * Math.min(step.value / 800, 1)
            const where = " at " + step.value + (step.finished ? ", finished" : "")
            compare(download.valueText, step.text, where)
            compare(download.gaugeMax, 800, where)
            compare(findChild(download, "gaugeScaleMax").text, step.value > 800 ? "800+" : "800", where)
            fuzzyCompare(needle.transform[0].angle, angle, 1e-9, "the needle" + where)
            // The round cap reaches 10 px (about 6 degrees) past the arc's end; past the track's
            // end lies the window.
            tryVerify(() => {
                const image = grabImage(download)
                const behind = arcPixel(image, download, angle - 12)
                const ahead = arcPixel(image, download, angle + 12)
                const red = c => c.r > 0.9 && c.g < 0.05 && c.b < 0.05
                return red(behind) && !red(ahead)
            }, stepBound, "the arc ends at the needle" + where)
            compare(upload.gaugeMax, 800, "the waiting dial's scale" + where)
            compare(upload.valueText, "- Mbps")
        }
    }

    function card(list, index) {
        let found = null
        tryVerify(() => (found = list.itemAtIndex(index)) !== null)
        return found
    }

    function test_cardTextsAndMissingAddresses() {
        const list = createTemporaryObject(listComponent, testCase, {
            records: [{}, { name: "Ethernet", device: "Intel", isp: "FiberCo", ipv4: "10.0.0.1", publicIPv4: "",
                            publicIPv6: "" }]
        })
        const empty = card(list, 0)
        compare(findChild(empty, "interfaceNameText").text, "")
        for (const name of ["providerText", "ipv4Text", "publicIpText", "publicIpv6Text"]) {
            compare(findChild(empty, name).text, "-")
            verify(findChild(empty, name).font.italic)
            compare(findChild(empty, name).color, Qt.color("#555C68"))
        }
        const known = card(list, 1)
        compare(findChild(known, "providerText").text, "FiberCo")
        compare(findChild(known, "ipv4Text").text, "10.0.0.1")
        compare(findChild(known, "ipv4Text").color, Qt.color("#EBECED"))
        compare(findChild(known, "publicIpText").text, "-")
        verify(!findChild(known, "cardHoverHandler").enabled)
    }

    function test_theClickableCard() {
        const list = createTemporaryObject(listComponent, testCase, { records: [{ name: "Wi-Fi" }] })
        const item = card(list, 0)
        const clicks = createTemporaryObject(signalSpyComponent, testCase, { target: item, signalName: "clicked" })
        mouseClick(item)
        compare(clicks.count, 0)
        verify(!findChild(item, "clickCue").visible, "a plain card offers nothing")
        item.isClickable = true
        verify(findChild(item, "clickCue").visible, "a card that is a button says what a click does")
        compare(findChild(item, "clickCueText").text, "Start test")
        mouseMove(item, 30, 30)
        tryVerify(() => Qt.colorEqual(item.border.color, "#22EBA3"))
        mouseClick(item)
        compare(clicks.count, 1)
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }

    function test_thePriorityDropDown() {
        const options = [{ label: "1st", value: 1 }, { label: "2nd", value: 2 }, { label: "3rd", value: 3 }]
        const list = createTemporaryObject(listComponent, testCase, {
            options: options, records: [{ name: "A", priority: 2 }, { name: "B", priority: "3" }]
        })
        const first = card(list, 0)
        const second = card(list, 1)
        const combo = findChild(first, "priorityComboBox")
        compare(combo.currentIndex, 1)
        // A digit text is no priority.
        compare(findChild(second, "priorityComboBox").currentIndex, -1)
        const choices = createTemporaryObject(signalSpyComponent, testCase,
            { target: second, signalName: "interfacePriorityChanged" })
        findChild(second, "priorityComboBox").currentIndex = 2
        compare(choices.count, 1)
        compare(Array.from(choices.signalArguments[0]), [1, 3])
        first.resetPriority()
        compare(combo.currentIndex, -1)
        compare(choices.count, 1)
    }
}
