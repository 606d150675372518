import QtQuick
import QtTest
import brevano

// The units beside the screens' figures, in the program's catalogues: each language writes them
// as its users do, and a shown text follows a change of language.
TestCase {
    id: testCase
    name: "Units"
    when: windowShown

    Text {
        id: shown
        text: Units.ms(4) + " | " + Units.bytesPerSecond(1536)
    }

    function cleanup() {
        harness.useCatalogue("")
    }

    function test_eachLanguageWritesItsUnits_data() {
        return [
            { tag: "en_US", language: "", ms: "4 ms", under: "<1 ms", suffix: "36 ms", bytes: "12.5 KB",
              rate: "1.5 KB/s", mbps: "250 Mbps", mhz: "2596 MHz" },
            { tag: "ru_RU", language: "ru_RU", ms: "4 мс", under: "<1 мс", suffix: "36 мс", bytes: "12.5 КБ",
              rate: "1.5 КБ/с", mbps: "250 Мбит/с", mhz: "2596 МГц" },
            // A figure and its unit never part across lines of a narrow Arabic column.
            { tag: "ar_SA", language: "ar_SA", ms: "4\u00a0م.ث", under: "<1\u00a0م.ث", suffix: "36\u00a0م.ث",
              bytes: "12.5\u00a0ك.ب", rate: "1.5\u00a0ك.ب/ث", mbps: "250 ميغابت/ث", mhz: "2596 ميغاهرتز" },
            { tag: "vi_VN", language: "vi_VN", ms: "4 ms", under: "<1 ms", suffix: "36 ms", bytes: "12.5 KB",
              rate: "1.5 KB/s", mbps: "250 Mbps", mhz: "2596 MHz" },
        ]
    }
    function test_eachLanguageWritesItsUnits(data) {
        verify(harness.useCatalogue(data.language), data.tag)
        compare(Units.ms(4), data.ms)
        compare(Units.underOneMs(), data.under)
        compare("36" + Units.msSuffix(), data.suffix)
        compare(Units.bytes(12800), data.bytes)
        compare(Units.bytesPerSecond(1536), data.rate)
        compare(Units.mbps(250), data.mbps)
        compare(Units.megahertz(2596), data.mhz)
    }

    function test_bytesForPeople_data() {
        return [
            { tag: "none", count: 0, text: "0 B" },
            { tag: "not a number", count: "x", text: "0 B" },
            { tag: "bytes", count: 900, text: "900 B" },
            { tag: "two decimals at most", count: 1024 * 1024 * 13.5 + 9000, text: "13.51 MB" },
            { tag: "past the largest unit", count: Math.pow(1024, 6), text: "1024 PB" },
        ]
    }
    function test_bytesForPeople(data) {
        compare(Units.bytes(data.count), data.text)
    }

    // A text on show is written again in the new language, unit and all.
    function test_aShownTextFollowsTheLanguage() {
        compare(shown.text, "4 ms | 1.5 KB/s")
        verify(harness.useCatalogue("ru_RU"))
        tryCompare(shown, "text", "4 мс | 1.5 КБ/с")
        verify(harness.useCatalogue(""))
        tryCompare(shown, "text", "4 ms | 1.5 KB/s")
    }
}
