/*
 * Parses the JSON of an update answer for C callers. The callback receives the version and package
 * URL, each as a null pointer when the member is missing or null. Bad JSON, a root that is not an
 * object or a member of another type returns BREVANO_ERROR_MALFORMED_UPDATE, and the callback does
 * not run.
 */
#include <libbrevano/update.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>
#include <string>

namespace {

// A member's text: null when missing, malformed when present but not a string.
bool memberText(const QJsonObject& object, const char* name, std::optional<std::string>& out)
{
    const auto value = object.value(QLatin1String(name));
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString())
        return false;
    out = value.toString().toStdString();
    return true;
}

} // namespace

extern "C" int brevano_parse_update_response(
    const char* body, std::size_t length, brevano_update_callback callback, void* user)
{
    if (!body && length)
        return BREVANO_ERROR_MALFORMED_UPDATE;
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(QByteArray(body ? body : "", static_cast<qsizetype>(length)), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return BREVANO_ERROR_MALFORMED_UPDATE;
    std::optional<std::string> version;
    std::optional<std::string> packageUrl;
    if (!memberText(document.object(), "version", version) || !memberText(document.object(), "packageUrl", packageUrl))
        return BREVANO_ERROR_MALFORMED_UPDATE;
    // The pointers refer to local strings and are valid during the call; a callback copies what it
    // keeps.
    if (callback)
        callback(version ? version->c_str() : nullptr, packageUrl ? packageUrl->c_str() : nullptr, user);
    return 0;
}
