#include "account/PingForGamesData.h"

#include "app/log/Log.h"

#include <libbrevano/web_service.h>

#include <boost/lexical_cast.hpp>

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <fmt/format.h>

#include <utility>

namespace {

std::int32_t integerOr0(const QJsonValue& value)
{
    return static_cast<std::int32_t>(value.toInteger(0));
}

} // namespace

std::optional<BREVANO_CONTINENT> continentFromName(const QString& name)
{
    static const std::pair<const char*, BREVANO_CONTINENT> names[] = {
        { "CONTINENT_NORTH_AMERICA", BREVANO_CONTINENT_NORTH_AMERICA },
        { "CONTINENT_SOUTH_AMERICA", BREVANO_CONTINENT_SOUTH_AMERICA },
        { "CONTINENT_EUROPE", BREVANO_CONTINENT_EUROPE },
        { "CONTINENT_ASIA", BREVANO_CONTINENT_ASIA },
        { "CONTINENT_AFRICA", BREVANO_CONTINENT_AFRICA },
        { "CONTINENT_OCEANIA", BREVANO_CONTINENT_OCEANIA },
    };
    for (const auto& [text, continent] : names)
        if (name == QLatin1String(text))
            return continent;
    return std::nullopt;
}

libbrevano::Error addPingForGamesRegions(const std::string& body, InitialData& data)
{
    LOG(debug, fmt::format("Received {} bytes of data for ping for games feature", body.size()));
    QJsonParseError parseError;
    const auto document = QJsonDocument::fromJson(QByteArray::fromStdString(body), &parseError);
    if (!document.isObject())
        return libbrevano::Error(fmt::format("{} (on parsing response)", parseError.errorString().toStdString()));
    const QJsonObject byApp = document.object().value(QLatin1String("regionsByAppId")).toObject();
    for (auto it = byApp.begin(); it != byApp.end(); ++it) {
        const std::string key = it.key().toStdString();
        const auto appId = boost::lexical_cast<std::int32_t>(key);
        auto app
            = std::find_if(data.apps.begin(), data.apps.end(), [&](const AppDescriptor& a) { return a.id == appId; });
        if (app == data.apps.end())
            continue;
        const QJsonArray regions = it.value().toObject().value(QLatin1String("regions")).toArray();
        for (const QJsonValue& element : regions) {
            if (!element.isObject())
                return libbrevano::Error(
                    fmt::format("[App #{}] Cannot parse ping-for-game data: Region is not a JSON-object", key));
            const QJsonObject object = element.toObject();
            PingForGamesRegion region;
            region.id = integerOr0(object.value(QLatin1String("id")));
            region.name = object.value(QLatin1String("name")).toString();
            const auto continent = continentFromName(object.value(QLatin1String("continent")).toString());
            if (!continent)
                return libbrevano::Error(
                    fmt::format("[App #{}] Cannot parse ping-for-game data: Unknow Continent", key));
            region.continent = *continent;
            const QJsonArray ids = object.value(QLatin1String("datacenterIds")).toArray();
            region.datacenterIds.reserve(static_cast<std::size_t>(ids.size()));
            for (const QJsonValue& id : ids)
                region.datacenterIds.push_back(integerOr0(id));
            app->pingForGamesRegions.push_back(std::move(region));
        }
        LOG(debug, makeFormat("[App #%1%] Added %2% regions for ping") % app->id % app->pingForGamesRegions.size());
    }
    return libbrevano::Error();
}

boost::asio::awaitable<libbrevano::Error> requestPingForGamesFeatureData(
    std::shared_ptr<libbrevano::API> api, QSharedPointer<InitialData> data)
{
    auto request = std::make_shared<libbrevano::HttpRequest>();
    request->method = libbrevano::HTTP_GET;
    request->target = pingForGamesPath;
    request->headers[libbrevano::HTTP_FIELD_AUTHORIZATION] = fmt::format("Bearer {}", api->get_access_token());
    request->headers[libbrevano::HTTP_FIELD_ACCEPT] = "application/json";
    request->headers[libbrevano::HTTP_FIELD_ACCEPT_ENCODING] = "identity";
    BREVANO_HTTP_CODE status = 0;
    std::string body;
    auto error = co_await api->web_service->send_http_request(request, status, body, api->get_stop_flag(), false);
    if (error)
        co_return error;
    if (status != 200)
        co_return libbrevano::Error(fmt::format("Received HTTP {}: {}", status, body));
    co_return addPingForGamesRegions(body, *data);
}
