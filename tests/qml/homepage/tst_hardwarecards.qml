import QtQuick
import QtTest
import brevano
import "../stubs"

// The home page's hardware cards: the ring gauge's colour bounds per kind of device, its texts,
// and the memory card's figures, all sized from the page's hardware strip.
TestCase {
    id: testCase
    name: "HardwareCards"
    when: windowShown
    visible: true
    width: 1200
    height: 500

    MainStub { id: mainStub }

    // The strip the cards size their panels from, as the home page names it.
    Item { id: flickableHardwareInfo; width: 1000; height: 400 }

    Component { id: gaugeComponent; HardwareInfoCard { width: 340; height: 400 } }
    Component { id: ramComponent; RAMInfoCard { width: 340; height: 400 } }

    function init() {
        mainStub.reset()
        flickableHardwareInfo.width = 1000
    }

    function text(item, name) { return findChild(item, name).text }

    function test_theRingsColourFollowsTheBoundsOfItsKind_data() {
        return [
            { tag: "CPU 40", type: "CPU", usage: 40, colour: "#22EBA3" },
            { tag: "CPU 41", type: "CPU", usage: 41, colour: "#FF800B" },
            { tag: "GPU 70", type: "GPU", usage: 70, colour: "#FF800B" },
            { tag: "GPU 71", type: "GPU", usage: 71, colour: "#EC4046" },
            { tag: "RAM 30", type: "RAM", usage: 30, colour: "#22EBA3" },
            { tag: "RAM 31", type: "RAM", usage: 31, colour: "#FF800B" },
            { tag: "RAM 50", type: "RAM", usage: 50, colour: "#FF800B" },
            { tag: "RAM 51", type: "RAM", usage: 51, colour: "#EC4046" },
            { tag: "lower-case cpu", type: "cpu", usage: 90, colour: "transparent" },
        ]
    }

    function test_theRingsColourFollowsTheBoundsOfItsKind(data) {
        const card = createTemporaryObject(gaugeComponent, testCase, { hardwareType: data.type })
        verify(Qt.colorEqual(card.getColorBasedOnUsageAndType(data.usage, data.type), data.colour))
        // Every change of the usage repaints with the colour of the new value.
        card.hardwareUsage = data.usage
        const canvas = findChild(card, "gaugeCanvas")
        tryVerify(() => canvas.lastArcColor !== "" && Qt.colorEqual(canvas.lastArcColor, data.colour))
        compare(text(card, "hardwarePercentage"), data.usage + "%")
    }

    function test_theTextsAroundTheRing_data() {
        return [
            { tag: "named, with its clock", name: "Ryzen 7", frequency: "3600", hide: false,
              shownName: "Ryzen 7", shownFrequency: "3600 MHz", frequencyVisible: true },
            { tag: "no name: the kind", name: "", frequency: "", hide: false,
              shownName: "GPU", shownFrequency: " MHz", frequencyVisible: true },
            { tag: "clock hidden", name: "Radeon", frequency: "1900", hide: true,
              shownName: "Radeon", shownFrequency: "1900 MHz", frequencyVisible: false },
        ]
    }

    function test_theTextsAroundTheRing(data) {
        const card = createTemporaryObject(gaugeComponent, testCase, {
            hardwareType: "GPU", hardwareName: data.name, hardwareFrequency: data.frequency,
            hideFrequency: data.hide })
        compare(text(card, "hardwareNameText"), data.shownName)
        compare(text(card, "hardwareFrequencyText"), data.shownFrequency)
        compare(findChild(card, "hardwareFrequencyText").visible, data.frequencyVisible)
        // The panel is a fixed share of the page's strip, whatever the card's own width.
        compare(findChild(card, "hardwarePanel").width, 318)
        flickableHardwareInfo.width = 500
        compare(findChild(card, "hardwarePanel").width, 159)
    }

    function test_theMemoryFiguresComeFromTheRoundedTotalAndTheLoad_data() {
        return [
            { tag: "nothing measured yet", total: 0, usage: 0, used: "0.0 GB", available: "0.0 GB",
              inUse: "0%", free: "100%", all: "0 GB" },
            { tag: "16 GB at 45", total: 16268, usage: 45, used: "7.2 GB", available: "8.8 GB",
              inUse: "45%", free: "55%", all: "16 GB" },
            { tag: "1.5 GB rounds up to 2", total: 1536, usage: 25, used: "0.5 GB", available: "1.5 GB",
              inUse: "25%", free: "75%", all: "2 GB" },
            { tag: "full", total: 8192, usage: 100, used: "8.0 GB", available: "0.0 GB",
              inUse: "100%", free: "0%", all: "8 GB" },
        ]
    }

    function test_theMemoryFiguresComeFromTheRoundedTotalAndTheLoad(data) {
        const card = createTemporaryObject(ramComponent, testCase, {
            hardwareTotal: data.total, hardwareUsage: data.usage, hardwareName: "Kingston KF432" })
        compare(text(card, "usedGBText"), data.used)
        compare(text(card, "availableGBText"), data.available)
        compare(text(card, "inUseDisplay"), data.inUse)
        compare(text(card, "availableDisplay"), data.free)
        compare(text(card, "totalDisplay"), data.all)
        compare(text(card, "ramName"), "Kingston KF432")
        const bar = findChild(card, "ramProgressBar")
        tryVerify(() => bar.width > 0)
        card.width += 1
        compare(findChild(card, "ramProgressFill").width, bar.width * data.usage / 100)
    }

    function test_aChangeOfTheUsedAmountAloneChangesNoText() {
        const card = createTemporaryObject(ramComponent, testCase, { hardwareTotal: 16268, hardwareUsage: 45 })
        card.hardwareUsed = 9000
        compare(text(card, "usedGBText"), "7.2 GB")
        compare(text(card, "totalDisplay"), "16 GB")
        compare(findChild(card, "ramPanel").width, 315)
    }
}
