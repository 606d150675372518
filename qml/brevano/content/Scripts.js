// Small helpers the screens share: category labels, flag pictures and the analytics name of the
// page on show. Imported without `.pragma library`, so a function reads the importing document's
// imports: the shell's singletons of the module `brevano` (its page loader, tutorial and toasts).

// What the game page is opened with, the same from every screen that opens it.
function gamePageData(appId, gameName, gameIcon, category) {
    return { appId: appId, gameName: gameName, gameIcon: gameIcon, category: category }
}

// Whether the ids hold `id`: a list the native side gives (AppController.directApps), which the
// linter knows without an array's methods.
function holdsId(ids, id) {
    for (let i = 0; ids && i < ids.length; ++i) {
        if (ids[i] === id)
            return true
    }
    return false
}

// `text` with the characters of markup escaped, for outside text inside a styled line or an
// attribute of one (quotes too).
function escapeMarkup(text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        .replace(/"/g, "&quot;").replace(/'/g, "&#39;")
}

// Font.Capitalize for a text whose words all begin in a script with case, else Font.MixedCase:
// capitalizing a word of a script without case (Arabic "تلقائي") changes no letter, but draws the
// first one apart from the rest, unjoined.
function capitalizationOf(text) {
    const caseless = word => {
        const first = word.charAt(0)
        return first.toUpperCase() === first.toLowerCase() && first.charCodeAt(0) > 0x2FF
    }
    return String(text).split(/\s+/).some(caseless) ? Font.MixedCase : Font.Capitalize
}

// Now, as DD/MM/YYYY - hh:mm:ss in local time. An argument, if given, is not used.
function getCurrentDateTime() {
    const two = n => (n < 10 ? "0" : "") + n
    const now = new Date()
    return two(now.getDate()) + "/" + two(now.getMonth() + 1) + "/" + now.getFullYear() + " - "
            + two(now.getHours()) + ":" + two(now.getMinutes()) + ":" + two(now.getSeconds())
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
    const page = ShellWindow.pagesLoader ? ShellWindow.pagesLoader.currentPage : ""
    return Object.prototype.hasOwnProperty.call(names, page) ? names[page] : undefined
}

// A country's flag picture; none for an empty code. The code is the service's text: it only names
// a file, never a path.
function flagSource(countryCode) {
    return countryCode ? "qrc:/qt/qml/brevano/content/assets/images/flags/" + encodeURIComponent(countryCode) + ".png" : ""
}

// A count for people: the whole part over the largest unit it reaches, with that unit's suffix
// ("4K+" for 4321); "0" below 1 and for anything that is not a number.
function formatLargeNumbers(value) {
    const n = Number(value)
    if (value === null || value === undefined || isNaN(n))
        return "0"
    const units = [[1e12, "T+"], [1e9, "B+"], [1e6, "M+"], [1000, "K+"], [1, ""]]
    for (const [unit, suffix] of units)
        if (n >= unit)
            return Math.floor(n / unit) + suffix
    return "0"
}

// Runs the action of a banner's button or of an in-app message. Names are resolved in the
// importing component's context: a Home page around it offers `showInitialTutorialModal`, a
// component that opens game pages offers `getPageParameters`.
// The pages a served action may switch to, each with the parameters it may hand over; the game
// page's come from its game (getPageParameters) when the screen can make them. (Functions, not
// top-level values: this file is imported once per document, not as a library.)
function _actionPageParameters(page) {
    switch (page) {
    case "GamePage": return ["appId"]
    case "GamesLibrary": return ["shouldOpenRequestPopup"]
    case "GeneralSettings": return ["scrollToPacketsRedirection"]
    case "PerformanceBoost": return ["currentTabIndex"]
    case "CommunityServers": case "ConnectionPage": case "Help": case "HomePage": case "MultiInternet":
    case "Profile": case "TrafficShaper":
        return []
    default:
        return null
    }
}

// A sign-in path of the portal: its single-sign-on page and a plain path of the site behind it,
// segments without an empty one ("//other.host" would name another host).
function _isAuthenticatedPath(path) {
    return /^\/auth\/sso\?path=\/?[A-Za-z0-9_\-]+(\/[A-Za-z0-9_\-]+)*\/?$/.test(path)
}

// An action the service sends with a banner or a message. Only https addresses open, only the
// pages above with their own parameters, and only the portal's sign-in paths; anything else is
// logged and left alone.
function handleUserMessagesAction(action) {
    if (!action)
        return
    if (Object.prototype.hasOwnProperty.call(action, "event"))
        TrackManager.trackServerEvent(action.event, action.event_params ? action.event_params : {})
    switch (action.type) {
    case "open_url": {
        const url = action.url ? String(action.url) : ""
        if (!/^https:\/\/[^/?#]/i.test(url)) {
            console.warn("Refused action address: " + url)
            break
        }
        if (action.authenticated_path && action.authenticated_path !== "external") {
            const authPath = String(action.authenticated_path)
            if (!_isAuthenticatedPath(authPath)) {
                console.warn("Refused authenticated path: " + authPath)
                AppController.openUrl(url)
                break
            }
            const query = url.indexOf("?")
            openAuthenticatedUrl(authPath + (query === -1 ? "" : encodeURIComponent(url.substring(query))), url)
        } else {
            AppController.openUrl(url)
        }
        break
    }
    case "start_tutorial":
        if (action.tutorial !== "main")
            break
        if (typeof showInitialTutorialModal === "function")
            showInitialTutorialModal()
        else
            ShellTutorial.startTutorial("home_banner")
        break
    case "switch_page": {
        // Pages are named by their folder and file under views/, as the page loader loads them.
        const page = String(action.page)
        const allowed = _actionPageParameters(page)
        if (allowed === null) {
            console.warn("Refused action page: " + page)
            break
        }
        const given = action.page_params !== null && typeof action.page_params === "object" ? action.page_params : {}
        let data = {}
        for (const key of allowed) {
            if (Object.prototype.hasOwnProperty.call(given, key))
                data[key] = given[key]
        }
        if (page === "GamePage" && typeof getPageParameters === "function")
            data = getPageParameters(data.appId)
        ShellWindow.pagesLoader.navigate("views/" + page + "/" + page + ".qml", page, data)
        break
    }
    case "no_action":
        break
    default:
        console.warn("Unknown action type: " + action.type)
    }
}

// The signed-in address first (with the sign-in snackbar), the plain one if that fails.
function openAuthenticatedUrl(authPath, fallbackUrl) {
    ShellToasts.showAuthSnackBar()
    AppController.openAuthenticatedUrl(authPath, fallbackUrl)
}

// The portal's sign-in path to a page of the service's web site with its campaign tags. The
// tags are the screens' own words and go in as they are.
function getDynamicPath(dynamicPath, source, medium, campaign, includePricingLoaded, promoCode) {
    let path = "/auth/sso?path=" + dynamicPath + "%3Futm_source%3D" + source + "%26utm_medium%3D" + medium
            + "%26utm_campaign%3D" + campaign
    if (promoCode)
        path += "%26promocode%3D" + encodeURIComponent(promoCode)
    if (includePricingLoaded)
        path += "%26pricing_loaded%3D1"
    return path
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

// A Unix time in seconds as the local date and time in the style of a UI language ("en_US" ...).
function formatTimestampWithLocale(timestamp, localeName, includeSeconds) {
    const date = new Date(timestamp * 1000)
    const two = n => (n < 10 ? "0" : "") + n
    let time = two(date.getHours()) + ":" + two(date.getMinutes())
    if (includeSeconds === true)
        time += ":" + two(date.getSeconds())
    const year = date.getFullYear()
    const month = date.getMonth() + 1
    const day = date.getDate()
    // The short numeric dates of the three locales that have one.
    const shortDate = {
        "pt_BR": two(day) + "/" + two(month) + "/" + year,
        "ru_RU": two(day) + "." + two(month) + "." + year,
        "en_US": month + "/" + day + "/" + year
    }
    switch (localeName) {
    case "pt_BR":
    case "ru_RU":
        return shortDate[localeName] + " - " + time
    case "es_ES":
        return two(day) + "/" + two(month) + "/" + year + " - " + time
    case "zh_CN":
        return year + " 年 " + month + " 月 " + day + " 日 - " + time
    case "zh_TW":
        return year + "年" + month + "月" + day + "日 - " + time
    case "vi_VN":
        return time + ", ngày " + two(day) + " tháng " + two(month) + " năm " + year
    default:
        return shortDate["en_US"] + " - " + time
    }
}

// The widths of a table's columns that want `nominal` widths and `needs` at least (their headings
// on one line): the nominal ones, each widened to its need, while they all fit in `available`.
// Else the columns give up the room beyond their needs, in proportion to it, so that every need is
// met; where even that is too wide, every column shrinks in proportion to its nominal width, to no
// less than `floor` (a hidden column, nominal 0, stays 0).
function fitColumns(nominal, needs, available, floor) {
    const widths = nominal.map((w, c) => Math.max(w, needs[c]))
    const total = widths.reduce((a, b) => a + b, 0)
    if (total <= available)
        return widths
    const spare = widths.map((w, c) => w - needs[c])
    const totalSpare = spare.reduce((a, b) => a + b, 0)
    const missing = total - available
    if (totalSpare >= missing)
        return widths.map((w, c) => Math.floor(w - spare[c] * missing / totalSpare))
    const nominalTotal = nominal.reduce((a, b) => a + b, 0)
    return nominal.map(w => w === 0 ? 0 : Math.max(floor, Math.floor(w * (available / nominalTotal))))
}
