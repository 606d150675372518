pragma Singleton
import QtQml

// The units the screens write beside a figure, each worded once, in this context of the
// catalogues: how a language writes milliseconds, bytes and rates is the catalogue's choice, not
// each screen's. A figure is given as it should read (a number, or a text such as "-"); the unit
// follows it as the language places it.
QtObject {
    // A time in milliseconds: "36 ms".
    function ms(value) {
        return qsTr("%1 ms").arg(value)
    }
    // A time under a millisecond.
    function underOneMs() {
        return qsTr("<1 ms")
    }
    // The unit alone, after a figure that stands apart from it (the route diagram's badge, whose
    // figure may be a word): " ms", its blank included.
    function msSuffix() {
        return qsTr(" ms")
    }
    // The unit alone, as a field or a chart's value names it.
    function msUnit() {
        return qsTr("ms")
    }

    // A count of bytes for people: "12.5 KB" (1024 to the next unit, two decimals at most).
    function bytes(count) {
        const n = Number(count)
        const units = [qsTr("B"), qsTr("KB"), qsTr("MB"), qsTr("GB"), qsTr("TB"), qsTr("PB")]
        // The figure and its unit as the language joins them (a space that never breaks, where
        // the unit would otherwise fall to the next line of a narrow column).
        if (!(n > 0))
            return qsTr("%1 %2").arg(0).arg(units[0])
        const i = Math.min(Math.floor(Math.log(n) / Math.log(1024)), 5)
        return qsTr("%1 %2").arg(Number((n / Math.pow(1024, i)).toFixed(2))).arg(units[i])
    }
    // A count of bytes a second: "1.2 KB/s".
    function bytesPerSecond(count) {
        return qsTr("%1/s").arg(bytes(count))
    }
    // A count of bytes with, when given, its rate after it on a second line (or after ", ").
    function bytesAndRate(count, perSecond, singleLine) {
        const total = bytes(count)
        return perSecond === undefined ? total : total + (singleLine ? ", " : "\n") + bytesPerSecond(perSecond)
    }
    // The byte alone, as a field names it.
    function byteUnit() {
        return qsTr("B")
    }
    function megabytes(value) {
        return qsTr("%1 MB").arg(value)
    }
    function gigabytes(value) {
        return qsTr("%1 GB").arg(value)
    }
    // A memory's parts in gigabytes of 1024 MiB, one decimal with a point in every language,
    // reckoned in tenths so that the amounts in use and available add up to the total shown (a
    // total rounded apart read "24 GB" over 5.2 + 18.3): { used, available, total }.
    function memoryParts(usedMebibytes, totalMebibytes) {
        const total = Math.max(Number(totalMebibytes) || 0, 0)
        const totalTenths = Math.round(total * 10 / 1024)
        const usedTenths = Math.min(Math.round(Math.min(Math.max(Number(usedMebibytes) || 0, 0), total) * 10 / 1024),
                                    totalTenths)
        return { used: (usedTenths / 10).toFixed(1), available: ((totalTenths - usedTenths) / 10).toFixed(1),
                 total: (totalTenths / 10).toFixed(1) }
    }

    // Bandwidths: "250 Mbps", "1 Gbps".
    function mbps(value) {
        return qsTr("%1 Mbps").arg(value)
    }
    function gbps(value) {
        return qsTr("%1 Gbps").arg(value)
    }
    function mbpsUnit() {
        return qsTr("Mbps")
    }

    // A processor's clock: "2596 MHz".
    function megahertz(value) {
        return qsTr("%1 MHz").arg(value)
    }
}
