.pragma library

// Which translation of a remote survey question to show: the entry of the interface language,
// else the question's default entry, else the first entry that has a title. Only entries with a
// title count. Null when the question has none.
function resolveLocaleData(question, appLocale) {
    if (!question)
        return null
    const locales = question.available_locales || []
    for (let i = 0; i < locales.length; ++i) {
        const entry = locales[i]
        if (entry && entry.locale === appLocale && entry.question_title)
            return entry
    }
    const fallback = question.default_locale
    if (fallback !== null && typeof fallback === "object" && fallback.question_title)
        return fallback
    for (let i = 0; i < locales.length; ++i) {
        const entry = locales[i]
        if (entry && entry.question_title)
            return entry
    }
    return null
}
