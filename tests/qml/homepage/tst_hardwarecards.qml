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

    // The strip the cards size their panels from, as the home page gives its width.
    Item { id: flickableHardwareInfo; width: 1000; height: 400 }

    Component { id: gaugeComponent; HardwareInfoCard { width: 340; height: 400; stripWidth: flickableHardwareInfo.width } }
    Component { id: ramComponent; RAMInfoCard { width: 340; height: 400; stripWidth: flickableHardwareInfo.width } }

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
        const card = createTemporaryObject(gaugeComponent, testCase, { hardwareType: data.type, hardwareName: "Device" })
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
            // No adapter read: the card says so, with no clock and no load of zero.
            { tag: "no adapter read", name: "", frequency: "0", hide: false,
              shownName: "No graphics adapter read", shownFrequency: "0 MHz", frequencyVisible: false, load: "-" },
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
        compare(text(card, "hardwarePercentage"), data.load || "0%")
        // The panel is a fixed share of the page's strip, whatever the card's own width.
        compare(findChild(card, "hardwarePanel").width, 318)
        flickableHardwareInfo.width = 500
        compare(findChild(card, "hardwarePanel").width, 159)
    }

    Component { id: ramStatusComponent; RamStatusCard { width: 900; height: 188 } }

    // The home card and the RAM cleaner's card show the same reading with the same figures: the
    // amounts in use and free from the mebibytes and the total, one decimal each, adding up.
    function test_theMemoryFiguresAgreeWithTheRamCleaners_data() {
        return [
            { tag: "nothing measured yet", total: 0, used: 0, usage: 0, usedText: "0.0 GB", available: "0.0 GB",
              inUse: "0%", free: "100%", all: "0.0 GB" },
            // 31.7 GB at 27 %: the old figures from the rounded total and the load read 23.4 GB free.
            { tag: "32 GB machine", total: 32456, used: 8983, usage: 27, usedText: "8.8 GB", available: "22.9 GB",
              inUse: "27%", free: "73%", all: "31.7 GB" },
            // The tour's machine: 5.2 + 18.3 read under "24 GB".
            { tag: "23.5 GB machine", total: 24064, used: 5325, usage: 22, usedText: "5.2 GB", available: "18.3 GB",
              inUse: "22%", free: "78%", all: "23.5 GB" },
            { tag: "1.5 GB", total: 1536, used: 384, usage: 25, usedText: "0.4 GB", available: "1.1 GB",
              inUse: "25%", free: "75%", all: "1.5 GB" },
            // Each part rounded apart read 0.3 + 0.8 under 1.0.
            { tag: "both parts halfway", total: 1024, used: 256, usage: 25, usedText: "0.3 GB", available: "0.7 GB",
              inUse: "25%", free: "75%", all: "1.0 GB" },
            { tag: "full", total: 8192, used: 8192, usage: 100, usedText: "8.0 GB", available: "0.0 GB",
              inUse: "100%", free: "0%", all: "8.0 GB" },
        ]
    }

    function test_theMemoryFiguresAgreeWithTheRamCleaners(data) {
        const card = createTemporaryObject(ramComponent, testCase, {
            hardwareTotal: data.total, hardwareUsage: data.usage, hardwareUsed: data.used, hardwareName: "Kingston KF432" })
        compare(text(card, "usedGBText"), data.usedText)
        compare(text(card, "availableGBText"), data.available)
        compare(text(card, "inUseDisplay"), data.inUse)
        compare(text(card, "availableDisplay"), data.free)
        compare(text(card, "totalDisplay"), data.all)
        compare(text(card, "ramName"), "Kingston KF432")
        const bar = findChild(card, "ramProgressBar")
        tryVerify(() => bar.width > 0)
        card.width += 1
        compare(findChild(card, "ramProgressFill").width, bar.width * data.usage / 100)

        RamOptimizer.fakeReset()
        RamOptimizer.fakeSet("ramUsed", data.used)
        RamOptimizer.fakeSet("ramTotal", data.total)
        const cleaner = createTemporaryObject(ramStatusComponent, testCase)
        compare(text(cleaner, "usedFigure"), text(card, "usedGBText"))
        compare(text(cleaner, "freeFigure"), text(card, "availableGBText"))
        compare(text(cleaner, "totalFigure"), text(card, "totalDisplay") + " total")
    }

    function test_aNewReadingOfTheUsedAmountChangesTheFigures() {
        const card = createTemporaryObject(ramComponent, testCase, { hardwareTotal: 16268, hardwareUsage: 45, hardwareUsed: 7320 })
        compare(text(card, "usedGBText"), "7.1 GB")
        card.hardwareUsed = 9000
        compare(text(card, "usedGBText"), "8.8 GB")
        compare(text(card, "availableGBText"), "7.1 GB")
        compare(text(card, "totalDisplay"), "15.9 GB")
        compare(findChild(card, "ramPanel").width, 315)
    }
}
