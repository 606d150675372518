.pragma library
.import "VisibilityUtils.js" as VisibilityUtils

// A served value that is to be shown as text: itself when it is a text, else "". A list given to a
// text would be taken apart into letters (with a warning for each element that is no letter).
function textOf(value) {
    return typeof value === "string" ? value : ""
}

function hasTitle(entry) {
    return !!entry && typeof entry === "object" && textOf(entry.question_title) !== ""
}

// Which translation of a remote survey question to show: the entry of the interface language,
// else the question's default entry, else the first entry that has a title. Only entries whose
// title is a text that is not empty count. Null when the question has none.
function resolveLocaleData(question, appLocale) {
    if (!question)
        return null
    const locales = question.available_locales || []
    for (let i = 0; i < locales.length; ++i) {
        const entry = locales[i]
        if (hasTitle(entry) && entry.locale === appLocale)
            return entry
    }
    const fallback = question.default_locale
    if (hasTitle(fallback))
        return fallback
    for (let i = 0; i < locales.length; ++i) {
        if (hasTitle(locales[i]))
            return locales[i]
    }
    return null
}

// The first "csat" survey of the remote survey list (its JSON text) that the audience rules let
// through; null when there is none or the list cannot be read.
function findCsatSurvey(text, context) {
    if (!text)
        return null
    let data = null
    try {
        data = JSON.parse(text)
    } catch (e) {
        console.warn("[CSAT] the survey list is not valid JSON; no survey shown")
        return null
    }
    const candidates = data && data.data && Array.isArray(data.data.results) ? data.data.results : []
    const visible = VisibilityUtils.filterVisible(candidates, context)
    for (const survey of visible)
        if (survey && survey.slug_type === "csat")
            return survey
    return null
}

// The survey's first "scale_labels" setting: its trigger scores (which require a comment) and its
// answer labels in the language, else in its first locale, by ascending score (null when it has
// none; a label that is no text is ""). Null when the survey has no such setting.
function csatScale(survey, language) {
    const settings = survey && Array.isArray(survey.settings) ? survey.settings : []
    for (const setting of settings) {
        if (!setting || setting.data_type !== "scale_labels")
            continue
        const locales = Array.isArray(setting.locales) ? setting.locales : []
        const matching = locales.find(entry => entry && entry.locale === language)
        let values = matching && matching.values ? matching.values : null
        if (!values && locales.length > 0 && locales[0])
            values = locales[0].values || null
        return {
            trigger: Array.isArray(setting.trigger) ? setting.trigger : [],
            labels: values ? values.slice().sort((a, b) => a.score - b.score).map(value => textOf(value.label)) : null
        }
    }
    return null
}

// Whether the survey has something to ask: a first question with a title and a scale with labels.
// A card without them would offer only its close glyph.
function csatSurveyAsks(survey, language) {
    const question = survey && Array.isArray(survey.questions) ? survey.questions[0] : null
    if (!question || !resolveLocaleData(question, language))
        return false
    const scale = csatScale(survey, language)
    return !!scale && !!scale.labels && scale.labels.length > 0
}
