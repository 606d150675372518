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
// the empty text included, reads "Unknown". The translation context is named: a library script
// has no document of its own to take it from.
function codeToContinentName(code) {
    switch (code) {
    case "WD": return qsTranslate("LocationHelper", "All Regions")
    case "NA": return qsTranslate("LocationHelper", "North America")
    case "SA": return qsTranslate("LocationHelper", "South America")
    case "EU": return qsTranslate("LocationHelper", "Europe")
    case "AS": return qsTranslate("LocationHelper", "Asia")
    case "AF": return qsTranslate("LocationHelper", "Africa")
    case "OC": return qsTranslate("LocationHelper", "Oceania")
    case "AN": return qsTranslate("LocationHelper", "Antarctica")
    default: return qsTranslate("LocationHelper", "Unknown")
    }
}
