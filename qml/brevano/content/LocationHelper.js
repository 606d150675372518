.pragma library

// The interface languages the program ships a catalogue for, in the order the choosers list them.
// Each name is written in its own language and never translated. A new array each call, so a
// caller may change its copy.
function getLanguages() {
    return [
        { acronym: "en_US", description: "English (EN-US)", countryCode: "US" },
        { acronym: "pt_BR", description: "Português (PT-BR)", countryCode: "BR" },
        { acronym: "es_ES", description: "Español (ES-ES)", countryCode: "ES" },
        { acronym: "ru_RU", description: "Русский (RU-RU)", countryCode: "RU" },
        { acronym: "zh_CN", description: "中文 - 简体 (ZH-CN)", countryCode: "CN" },
        { acronym: "zh_TW", description: "中文 - 繁體 (ZH-TW)", countryCode: "TW" },
        { acronym: "vi_VN", description: "Tiếng Việt (VI-VN)", countryCode: "VN" },
        { acronym: "ar_SA", description: "العربية (AR-SA)", countryCode: "SA" }
    ]
}

// The display name of a continent code ("WD" is the whole world); any other value, undefined and
// the empty text included, reads "Unknown".
function codeToContinentName(code) {
    switch (code) {
    case "WD": return qsTr("All Regions")
    case "NA": return qsTr("North America")
    case "SA": return qsTr("South America")
    case "EU": return qsTr("Europe")
    case "AS": return qsTr("Asia")
    case "AF": return qsTr("Africa")
    case "OC": return qsTr("Oceania")
    case "AN": return qsTr("Antarctica")
    default: return qsTr("Unknown")
    }
}
