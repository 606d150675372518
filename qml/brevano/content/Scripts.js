// Small helpers the screens share: byte counts for people, category labels, flag pictures and the
// analytics name of the page on show. Imported without `.pragma library`, so a function reads the importing
// document's context (the main window's `pagesLoader`).
// qmllint disable unqualified

// "12.5 KB" for a count of bytes; with a rate, the rate follows on a second line (or after ", ").
function formatBytesWithSpeed(totalBytes, bytesPerSecond, singleLine) {
    const total = Number(totalBytes)
    let text = _valueAndUnit(isNaN(total) ? 0 : total)
    if (bytesPerSecond !== undefined) {
        const rate = Number(bytesPerSecond)
        text += (singleLine ? ", " : "\n") + _valueAndUnit(isNaN(rate) ? 0 : rate) + "/s"
    }
    return text
}

function _valueAndUnit(n) {
    const units = [qsTr("B"), qsTr("KB"), qsTr("MB"), qsTr("GB"), qsTr("TB"), qsTr("PB")]
    if (n === 0)
        return "0 " + units[0]
    const i = Math.min(Math.floor(Math.log(n) / Math.log(1024)), 5)
    return Number((n / Math.pow(1024, i)).toFixed(2)) + " " + units[i]
}

// The label of a catalogue category key. The catalogue may deliver a key the interface has no
// label for; its own name is shown then rather than nothing.
function getCategories(category) {
    switch (category) {
    case "Game": return qsTr("Game")
    case "Browser": return qsTr("Browser")
    case "Voice": return qsTr("Voice")
    case "Launcher": return qsTr("Launcher")
    case "Streaming": return qsTr("Streaming")
    case "Emulator": return qsTr("Emulator")
    default: return category === undefined || category === null ? "" : String(category)
    }
}

// The analytics name of the page the page loader shows ("library" for the games library);
// undefined for a page without one.
function getCurrentPage() {
    const names = {
        HomePage: "home", ConnectionPage: "connections", GamesLibrary: "library", Diagnostics: "diagnostics",
        GamePage: "game_page", FPSBoost: "fps_boost", MultiInternet: "multi_internet",
        TrafficShaper: "traffic_shaper", GeneralSettings: "settings", RegionSelection: "region_selection",
        Help: "help", CommunityServers: "CommunityServers", Profile: "profile"
    }
    const page = typeof pagesLoader !== "undefined" && pagesLoader ? pagesLoader.currentPage : ""
    return Object.prototype.hasOwnProperty.call(names, page) ? names[page] : undefined
}

// A country's flag picture; none for an empty code. The code is the service's text: it only names
// a file, never a path.
function flagSource(countryCode) {
    return countryCode ? "qrc:/qt/qml/brevano/content/assets/images/flags/" + encodeURIComponent(countryCode) + ".png" : ""
}

// "1st", "2nd", "11th", "21st" for a rank; empty for 0 or no rank. English suffixes: the catalogues
// carry no ordinal forms yet.
function getLocalizedOrdinalLabel(rank) {
    const n = Math.floor(Number(rank))
    if (!(n > 0))
        return ""
    const lastTwo = n % 100
    if (lastTwo >= 11 && lastTwo <= 13)
        return n + "th"
    switch (n % 10) {
    case 1: return n + "st"
    case 2: return n + "nd"
    case 3: return n + "rd"
    default: return n + "th"
    }
}
