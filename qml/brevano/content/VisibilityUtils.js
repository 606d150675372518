// Whether an item of the service's remote content is meant for this user: its metadata's
// targeting rules tested against what is known of the user.
.pragma library

// True for missing or non-object metadata; otherwise false at the first rule that fails. A rule
// whose value has another type than its own is not tested.
function isVisible(metadata, context) {
    if (metadata === undefined || metadata === null || typeof metadata !== "object")
        return true
    if (typeof metadata.affiliate === "boolean" && metadata.affiliate !== context.isAffiliate)
        return false
    if (Array.isArray(metadata.country) && !metadata.country.includes(context.country))
        return false
    if (typeof metadata.onboarding_done === "boolean" && metadata.onboarding_done !== context.onboardingDone)
        return false
    return true
}

// The items whose metadata passes, in their order.
function filterVisible(items, context) {
    return items.filter(item => isVisible(item.metadata, context))
}
