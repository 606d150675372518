#include "analytics/RemoteBanners.h"

#include "account/Account.h"
#include "app/language/Languages.h"
#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "runtime/http/JsonInspector.h"

#include <QJsonArray>
#include <QNetworkReply>

namespace {

QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

// The texts of a locale entry, as the carousel reads them: the button's label and the picture's
// address, and the banner's own words ("title", "text") when it has them.
QJsonObject entryTexts(const QJsonObject& entry)
{
    QJsonObject texts { { "primary_action_text", text(entry, "primary_action_text") },
        { "body_image_url", text(entry, "body_image_url") } };
    for (const char* key : { "title", "text" })
        if (const QString words = text(entry, key); !words.isEmpty())
            texts.insert(QLatin1String(key), words);
    return texts;
}

QJsonObject convertAction(const QJsonObject& action)
{
    const QJsonObject params = action.value(QLatin1String("event_params")).toObject();
    if (text(action, "type") == QLatin1String("start_tutorial"))
        return QJsonObject { { "type", "start_tutorial" }, { "tutorial", text(action, "target") },
            { "event", text(action, "event_name") }, { "event_params", params } };
    return QJsonObject { { "type", "open_url" }, { "url", text(action, "fallback_url") },
        { "authenticated_path", text(action, "target") }, { "event", text(action, "event_name") },
        { "event_params", params } };
}

bool reportErrors(const JsonInspector& json)
{
    if (Log::exists())
        for (const QString& error : json.errors())
            LOG(error, makeFormat("[RemoteBanners] Invalid banner config: %1%") % error.toStdString());
    return json.errors().isEmpty();
}

const QStringList dataResults { QStringLiteral("data"), QStringLiteral("results") };

} // namespace

RemoteBanners::RemoteBanners(QObject* parent, Hooks hooks)
    : SimpleWsClient<services::RemoteBanners>(parent)
    , hooks(std::move(hooks))
{
    if (validateStoredBanners(storedCopy()))
        return;
    LOG(error, "[RemoteBanners] Invalid cached banners config, ignoring cache");
    if (DiskStorage* store = this->hooks.storage ? this->hooks.storage() : nullptr;
        store && store->state.remoteBanners.isAttached())
        // Kept, the invalid copy is ignored again at each read: nothing wrong is shown.
        static_cast<void>(store->state.remoteBanners.write(QVariant()));
}

QString RemoteBanners::pathFor(const QString& language)
{
    return QString::fromLatin1(pathPattern).arg(QLatin1String(firstPathValue), QLatin1String(secondPathValue))
        + language;
}

WsRequest RemoteBanners::buildRequest()
{
    WsRequest request;
    request.request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // The banners' endpoint takes the bare token, without a scheme word; without an account the
    // header is left out and the service refuses the request like any other unauthorised one.
    if (const auto account = hooks.account ? hooks.account() : nullptr)
        request.request.setRawHeader("Authorization", account->token.toUtf8());
    request.path = pathFor(language());
    return request;
}

bool RemoteBanners::handleReply(QNetworkReply* reply)
{
    if (reply->error() != QNetworkReply::NoError) {
        LOG(error, "[RemoteBanners] Fetch failed: " + reply->errorString().toStdString());
        resolved = storedCopy();
        return false;
    }
    LOG(debug, "[RemoteBanners] Banners received");
    const QByteArray body = reply->readAll();
    if (!validateBannersReply(body)) {
        LOG(error, "[RemoteConfig] Stop parsing banners config due to invalid Json structure");
        resolved = storedCopy();
        return false;
    }
    resolved = QString::fromUtf8(parseBannersReply(body, language()).toJson(QJsonDocument::Indented));
    if (DiskStorage* store = hooks.storage ? hooks.storage() : nullptr;
        store && store->state.remoteBanners.isAttached())
        // The copy is only a fallback for a start without the service; the banners shown now are
        // the fetched ones either way.
        static_cast<void>(store->state.remoteBanners.write(resolved));
    return true;
}

bool RemoteBanners::isValidBannerConfig(const std::string& text)
{
    return validateStoredBanners(QString::fromStdString(text));
}

bool RemoteBanners::validateStoredBanners(const QString& stored)
{
    if (stored.isEmpty())
        return false;
    JsonInspector json(stored.toUtf8());
    json.requireType({}, QJsonValue::Array)
        .requireType({ QStringLiteral("id") }, QJsonValue::Double)
        .requireType({ QStringLiteral("slug") }, QJsonValue::String)
        .requireType({ QStringLiteral("available_locales") }, QJsonValue::Object)
        .requireType({ QStringLiteral("default_locale") }, QJsonValue::Object)
        .requireType({ QStringLiteral("metadata") }, QJsonValue::Object)
        .requireType({ QStringLiteral("primary_button_action") }, QJsonValue::Object)
        .requireType({ QStringLiteral("primary_button_action"), QStringLiteral("type") }, QJsonValue::String);
    return reportErrors(json);
}

bool RemoteBanners::validateBannersReply(const QByteArray& body)
{
    if (body.isEmpty())
        return false;
    const QStringList action { QStringLiteral("primary_action") };
    const auto inAction = [&action](const char* key) { return action + QStringList { QLatin1String(key) }; };
    JsonInspector json(body);
    json.requireType({}, QJsonValue::Object)
        .requireType({ QStringLiteral("data") }, QJsonValue::Object)
        .requireType(dataResults, QJsonValue::Array)
        .requirePath(dataResults)
        .requireType({ QStringLiteral("available_locales") }, QJsonValue::Array)
        .requireType({ QStringLiteral("default_locale") }, QJsonValue::Object)
        .requireType({ QStringLiteral("metadata") }, QJsonValue::Object)
        .requireType(action, QJsonValue::Object)
        .requireType(inAction("type"), QJsonValue::String)
        .requireType(inAction("fallback_url"), QJsonValue::String)
        .requireType(inAction("target"), QJsonValue::String)
        .requireType(inAction("event_name"), QJsonValue::String)
        .requireType(inAction("event_params"), QJsonValue::Object);
    return reportErrors(json);
}

QJsonDocument RemoteBanners::parseBannersReply(const QByteArray& body, const QString& language)
{
    const QJsonArray results = QJsonDocument::fromJson(body)
                                   .object()
                                   .value(QLatin1String("data"))
                                   .toObject()
                                   .value(QLatin1String("results"))
                                   .toArray();
    QJsonArray kept;
    for (const QJsonValue& element : results)
        if (QJsonObject banner = resolveBanner(element, language); !banner.isEmpty())
            kept.append(banner);
    return QJsonDocument(kept);
}

QJsonObject RemoteBanners::resolveBanner(const QJsonValue& value, const QString& language)
{
    if (!value.isObject())
        return {};
    const QJsonObject banner = value.toObject();
    const int id = JsonInspector::wholeNumber(banner.value(QLatin1String("id")));
    QJsonObject chosen;
    bool matched = false;
    QJsonObject locales;
    for (const QJsonValue& entryValue : banner.value(QLatin1String("available_locales")).toArray()) {
        const QJsonObject entry = entryValue.toObject();
        const QString locale = text(entry, "locale");
        if (locale == language) {
            chosen = entry;
            matched = true;
        }
        locales.insert(locale, entryTexts(entry));
    }
    const QJsonObject defaultLocale = banner.value(QLatin1String("default_locale")).toObject();
    if (!matched) {
        LOG(warning,
            makeFormat("[RemoteConfig] No banner for locale %1% in banner id %2%, fallback to default locale.")
                % language.toStdString() % id);
        chosen = defaultLocale;
        if (chosen.isEmpty()) {
            LOG(error, makeFormat("[RemoteConfig] Invalid banner config for banner id %1%: no default locale") % id);
            return {};
        }
    }
    if (!chosen.contains(QLatin1String("body_image_url")) || !chosen.contains(QLatin1String("primary_action_text"))) {
        LOG(error, makeFormat("[RemoteConfig] Invalid banner config for banner id %1%: missing required fields") % id);
        return {};
    }
    return QJsonObject {
        { "id", id },
        { "slug", text(banner, "slug") },
        { "available_locales", locales },
        { "default_locale", entryTexts(defaultLocale) },
        { "primary_button_action", convertAction(banner.value(QLatin1String("primary_action")).toObject()) },
        { "metadata", banner.value(QLatin1String("metadata")).toObject() },
    };
}

QString RemoteBanners::language() const
{
    DiskStorage* store = hooks.storage ? hooks.storage() : nullptr;
    return store && store->user.language.isAttached() ? store->language().code : defaultLanguage()->code;
}

QString RemoteBanners::storedCopy() const
{
    DiskStorage* store = hooks.storage ? hooks.storage() : nullptr;
    if (!store || !store->state.remoteBanners.isAttached())
        return {};
    return store->state.remoteBanners.read().toString();
}
