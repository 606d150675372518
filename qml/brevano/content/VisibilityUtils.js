.pragma library

// The audience rules of remote content (surveys, banners): an item's `metadata` names the
// accounts it is meant for. A rule whose value has an unexpected type is ignored, so content with
// rules this program does not know still shows. The context holds the signed-in account's
// `isAffiliate`, `country` and `onboardingDone`; callers also pass `nowTimestamp` (seconds), which
// no rule reads yet.

function isVisible(metadata, context) {
    if (metadata === null || metadata === undefined || typeof metadata !== "object")
        return true
    const ctx = context || {}
    if (typeof metadata.affiliate === "boolean" && metadata.affiliate !== ctx.isAffiliate)
        return false
    if (Array.isArray(metadata.country) && metadata.country.indexOf(ctx.country) < 0)
        return false
    if (typeof metadata.onboarding_done === "boolean" && metadata.onboarding_done !== ctx.onboardingDone)
        return false
    return true
}

// The items whose metadata lets the context see them, in their order.
function filterVisible(items, context) {
    const visible = []
    for (let i = 0; i < (items || []).length; ++i) {
        if (isVisible(items[i] ? items[i].metadata : undefined, context))
            visible.push(items[i])
    }
    return visible
}
