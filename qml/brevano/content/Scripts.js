// Helpers shared by the pages. Imported without `.pragma library`, so a function reads the
// importing document's context (the main window's `pagesLoader`).
// qmllint disable unqualified

// The label of a catalogue category key. The catalogue may deliver a key the interface has no
// label for; its own name is shown then rather than nothing.
function getCategories(category) {
    switch (category) {
    case "Game":
        return qsTr("Game")
    case "Browser":
        return qsTr("Browser")
    case "Voice":
        return qsTr("Voice")
    case "Launcher":
        return qsTr("Launcher")
    case "Streaming":
        return qsTr("Streaming")
    case "Emulator":
        return qsTr("Emulator")
    default:
        return category === undefined || category === null ? "" : String(category)
    }
}

// The current page's short key, as the sidebar names its entries ("library" for the games
// library); the page name itself for a page the sidebar does not list.
function getCurrentPage() {
    const page = typeof pagesLoader !== "undefined" && pagesLoader ? pagesLoader.currentPage : ""
    const keys = {
        "HomePage": "home", "ConnectionPage": "connections", "GamesLibrary": "library",
        "CommunityServers": "community_servers", "Diagnostics": "diagnostics",
        "PerformanceBoost": "performance_boost", "MultiInternet": "multi_internet",
        "TrafficShaper": "traffic_shaper", "GeneralSettings": "settings", "Help": "help", "Profile": "profile"
    }
    return keys[page] !== undefined ? keys[page] : page
}
