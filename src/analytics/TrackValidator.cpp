/*
 * Builds a new map from the properties that a schema names and whose types match, and logs what it
 * leaves out; the caller's map is never changed.
 */
#include "analytics/TrackValidator.h"

#include "app/log/Log.h"

#include <algorithm>
#include <string>

namespace {

// Without a log the text is skipped, and the result of validate is the same.
void warnTrackProperty(const TrackEventSchema& schema, const char* what, const std::string& name, const char* after)
{
    if (Log::exists())
        Log::warning(std::string("[TrackValidator] ") + schema.eventKey + ": " + what + " '" + name + "'" + after);
}

bool schemaNames(const TrackEventSchema& schema, const QString& key)
{
    const auto named = [&key](const TrackPropertySpec& spec) { return key == QLatin1String(spec.name); };
    return std::any_of(schema.required.begin(), schema.required.end(), named)
        || std::any_of(schema.optional.begin(), schema.optional.end(), named);
}

} // namespace

// Nothing is converted: 3.5 passes for an Int entry and stays a Double, while the text "3" fails
// because its metatype is QString.
bool TrackValidator::matches(const QVariant& value, int type)
{
    const int actual = value.metaType().id();
    if (type == QMetaType::Int || type == QMetaType::UInt)
        return actual == QMetaType::Int || actual == QMetaType::UInt || actual == QMetaType::Double;
    return actual == type;
}

std::optional<QVariantMap> TrackValidator::validate(const TrackEventSchema& schema, const QVariantMap& properties)
{
    QVariantMap accepted;
    // A failure here returns at once, so neither the optional properties nor the unknown keys are
    // then reported.
    for (const TrackPropertySpec& spec : schema.required) {
        const auto found = properties.constFind(QLatin1String(spec.name));
        if (found == properties.constEnd() || !matches(*found, spec.type)) {
            warnTrackProperty(schema, "missing or wrong type for required", spec.name, "");
            return std::nullopt;
        }
        accepted.insert(found.key(), *found);
    }
    for (const TrackPropertySpec& spec : schema.optional) {
        const auto found = properties.constFind(QLatin1String(spec.name));
        if (found == properties.constEnd())
            continue;
        if (matches(*found, spec.type))
            accepted.insert(found.key(), *found);
        else
            warnTrackProperty(schema, "wrong type for optional", spec.name, ", will be ignored");
    }
    // This pass only reports. A key outside the schema was never copied, since both loops above
    // start from the schema's names and not from the caller's keys.
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        if (!schemaNames(schema, it.key()))
            warnTrackProperty(schema, "unknown prop", it.key().toStdString(), " will be ignored");
    }
    return accepted;
}
