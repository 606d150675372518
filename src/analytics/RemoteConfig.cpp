#include "analytics/RemoteConfig.h"

#include "app/log/Log.h"
#include "runtime/http/JsonInspector.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>

#include <algorithm>

namespace {

// The JSON document inside a value's text; a value that is not a string, or a text that does not
// parse, gives an empty document.
QJsonDocument embeddedDocument(const QJsonValue& value)
{
    return QJsonDocument::fromJson(value.toString().toUtf8());
}

std::vector<int> positiveApps(const QJsonArray& apps)
{
    std::vector<int> kept;
    for (const auto& app : apps)
        if (const int id = JsonInspector::wholeNumber(app); id > 0)
            kept.push_back(id);
    return kept;
}

void readRedirectLogin(RemoteConfigValues& values, const QJsonValue& value)
{
    values.redirectLoginApps.clear();
    for (const auto& element : embeddedDocument(value).object().value(QLatin1String("country_config")).toArray()) {
        const auto entry = element.toObject();
        const QString country = entry.value(QLatin1String("country")).toString();
        auto apps = positiveApps(entry.value(QLatin1String("apps")).toArray());
        if (country.isEmpty() || apps.empty())
            continue;
        LOG(debug, makeFormat("[RemoteConfig] Redirect login %1% -> %2% apps") % country.toStdString() % apps.size());
        values.redirectLoginApps.insert(country, std::move(apps));
    }
}

void readOverlay(RemoteConfigValues& values, const QJsonValue& value)
{
    values.overlayApps.clear();
    for (const auto& element : embeddedDocument(value).object().value(QLatin1String("overlay_config")).toArray())
        for (const int id : positiveApps(element.toObject().value(QLatin1String("apps")).toArray()))
            values.overlayApps.push_back(id);
}

void readUdpBridgeReuse(RemoteConfigValues& values, const QJsonValue& value)
{
    values.udpBridgeReuse.clear();
    for (const auto& element : embeddedDocument(value).array()) {
        const auto entry = element.toObject();
        const int app = JsonInspector::wholeNumber(entry.value(QLatin1String("appid")));
        const auto ports = entry.value(QLatin1String("remote_ports")).toArray();
        if (app <= 0 || ports.isEmpty())
            continue;
        UdpBridgeReuseRule rule;
        rule.appId = app;
        const int timeout = JsonInspector::wholeNumber(entry.value(QLatin1String("timeout")));
        rule.timeoutSeconds = timeout > 0 ? timeout : 10;
        for (const auto& port : ports)
            if (const int number = JsonInspector::wholeNumber(port); number >= 1 && number <= 65535)
                rule.remotePorts.push_back(number);
        LOG(debug, makeFormat("[RemoteConfig] Enable UDP bridges reuse on %1% for %2% ports") % app % ports.size());
        values.udpBridgeReuse[app] = std::move(rule);
    }
}

void readDnsOverride(RemoteConfigValues& values, const QJsonValue& value)
{
    for (const auto& element : embeddedDocument(value).array()) {
        const auto entry = element.toObject();
        const QString country = entry.value(QLatin1String("country")).toString();
        const QString server = entry.value(QLatin1String("dns_server")).toString();
        if (country.isEmpty() || server.isEmpty())
            continue;
        // DNS is redirected to this address: only a plain IPv4 address of a host is taken.
        const QHostAddress address(server);
        if (address.protocol() != QAbstractSocket::IPv4Protocol || address.toString() != server
            || address == QHostAddress(QHostAddress::AnyIPv4) || address == QHostAddress(QHostAddress::Broadcast)) {
            LOG(warning,
                makeFormat("[RemoteConfig] DnsOverride for country %1% ignored: not an IPv4 address: %2%")
                    % country.toStdString() % server.toStdString());
            continue;
        }
        LOG(debug,
            makeFormat("[RemoteConfig] DnsOverride for country %1%: %2%") % country.toStdString()
                % server.toStdString());
        values.dnsOverrides[country] = server;
    }
}

} // namespace

bool RemoteConfigValues::isOverlayApp(libbrevano::AppID app) const
{
    return std::find(overlayApps.begin(), overlayApps.end(), static_cast<int>(app)) != overlayApps.end();
}

bool RemoteConfigValues::isRedirectLoginApp(const QString& country, libbrevano::AppID app) const
{
    const auto it = redirectLoginApps.constFind(country);
    return it != redirectLoginApps.cend() && std::find(it->begin(), it->end(), static_cast<int>(app)) != it->end();
}

bool RemoteConfigValues::udpBridgeReuseTimeout(libbrevano::AppID app, int remotePort, int& timeoutSeconds) const
{
    const auto it = udpBridgeReuse.find(static_cast<int>(app));
    if (it == udpBridgeReuse.end())
        return false;
    const auto& ports = it->second.remotePorts;
    if (std::find(ports.begin(), ports.end(), remotePort) == ports.end())
        return false;
    timeoutSeconds = it->second.timeoutSeconds;
    return true;
}

std::optional<QString> RemoteConfigValues::dnsOverrideForCountry(const QString& country) const
{
    const auto it = dnsOverrides.find(country);
    return it == dnsOverrides.end() ? std::nullopt : std::optional<QString>(it->second);
}

RemoteConfigValues RemoteConfigValues::fromReply(const QByteArray& body, QJsonObject& report)
{
    RemoteConfigValues values;
    const auto entries = QJsonDocument::fromJson(body).object().value(QLatin1String("data")).toArray();
    for (const auto& element : entries) {
        const auto entry = element.toObject();
        const QJsonValue key = entry.value(QLatin1String("key"));
        QJsonValue value = entry.value(QLatin1String("value"));
        if (key == QJsonValue(QLatin1String("win_default_method")))
            values.defaultMethod = value.toString();
        else if (key == QJsonValue(QLatin1String("win_homepage_newsblog")))
            values.homepageNewsblog = value.toString();
        else if (key == QJsonValue(QLatin1String("win_redirect_login")))
            readRedirectLogin(values, value);
        else if (key == QJsonValue(QLatin1String("win_overlay")))
            readOverlay(values, value);
        else if (key == QJsonValue(QLatin1String("win_reuse_udp_bridges")))
            readUdpBridgeReuse(values, value);
        else if (key == QJsonValue(QLatin1String("win_dns_override")))
            readDnsOverride(values, value);
        else if (key == QJsonValue(QLatin1String("win_portal_api_requests_via_wscdn")))
            values.portalApiViaWsCdn
                = embeddedDocument(value).object().value(QLatin1String("flag")).toString() != QLatin1String("off");
        else if (key == QJsonValue(QLatin1String("win_recaptcha_site_key")))
            values.recaptchaSiteKey = value.toString();
        if (key == QJsonValue(QLatin1String("win_homepage_newsblog")))
            value = QStringLiteral("...");
        report.insert(key.toString(), value);
    }
    values.received = true;
    return values;
}

RemoteConfig::RemoteConfig(QObject* parent, Hooks hooks)
    : SimpleWsClient<services::RemoteConfig>(parent)
    , hooks(std::move(hooks))
{
    // The sign-in's network map waits for it; the service's calls made with it take others.
    onConnectionAhead = true;
}

std::vector<std::int32_t> RemoteConfig::redirectLoginApps() const
{
    const auto country = hooks.userCountry ? hooks.userCountry() : std::nullopt;
    if (!country)
        return {};
    const auto values = this->values();
    const auto it = values->redirectLoginApps.constFind(*country);
    if (it == values->redirectLoginApps.cend())
        return {};
    return { it->begin(), it->end() };
}

std::optional<QString> RemoteConfig::dnsOverrideForCountry() const
{
    const auto country = hooks.userCountry ? hooks.userCountry() : std::nullopt;
    return country ? values()->dnsOverrideForCountry(*country) : std::nullopt;
}

WsRequest RemoteConfig::buildRequest()
{
    WsRequest request;
    request.request.setRawHeader(clientHeader, clientHeaderValue);
    request.request.setRawHeader(systemHeader, systemHeaderValue);
    request.path = QString::fromLatin1(path);
    return request;
}

bool RemoteConfig::handleReply(QNetworkReply* reply)
{
    if (reply->error() != QNetworkReply::NoError) {
        LOG(error, "[RemoteConfig] Fetch failed: " + reply->errorString().toStdString());
        if (hooks.fetchFailed)
            hooks.fetchFailed();
        return false;
    }
    LOG(debug, "[RemoteConfig] Configuration received");
    report = {};
    current.store(std::make_shared<const RemoteConfigValues>(RemoteConfigValues::fromReply(reply->readAll(), report)));
    return true;
}
