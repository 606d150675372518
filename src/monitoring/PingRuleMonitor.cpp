#include "monitoring/PingRuleMonitor.h"

#include "app/log/Log.h"
#include "monitoring/pingrule/PingProtocols.h"
#include "runtime/http/WsNetworkAccessManager.h"

#include <libbrevano/network_map.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cmath>
#include <limits>

namespace {

// A layer's protocol code, or nothing when its combination is refused (logged).
std::optional<int> upperCode(const PingRule& rule)
{
    if (!rule.useIcmp && !rule.useTcp && !rule.useUdp)
        return 0;
    const bool icmp = rule.useIcmp.value_or(false);
    const bool tcp = rule.useTcp.value_or(false);
    const bool udp = rule.useUdp.value_or(false);
    if (icmp && (tcp || udp)) {
        LOG(error, "Bad combination of upper layer ping protocols");
        return std::nullopt;
    }
    if (icmp)
        return 1;
    if (tcp && udp)
        return 4;
    if (tcp)
        return 2;
    return udp ? 3 : 0;
}

std::optional<int> lowerCode(const PingRule& rule)
{
    if (!rule.useIpv4 && !rule.useIpv6)
        return 0;
    const bool ipv4 = rule.useIpv4.value_or(false);
    const bool ipv6 = rule.useIpv6.value_or(false);
    if (ipv4)
        return ipv6 ? 2 : 1;
    if (ipv6) {
        LOG(error, "Bad combination of lower layer ping protocols.");
        return std::nullopt;
    }
    return 0;
}

std::optional<bool> ruleFlag(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return std::nullopt;
    return value.isBool() && value.toBool();
}

std::optional<std::int32_t> ruleNumber(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (number != std::floor(number) || number < std::numeric_limits<std::int32_t>::min()
        || number > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(number);
}

} // namespace

PingRuleMonitor::PingRuleMonitor(
    std::optional<PingRule> initialRule, QNetworkInformation* networkInformation, QObject* parent, Session session)
    : QObject(parent)
    , networkInformation(networkInformation)
    , session(std::move(session))
{
    // Without network information the rule cannot be refreshed, but the sign-in's rule still holds.
    if (!networkInformation && !this->session.metered)
        LOG(error, "Ping rules will not be updated because network information is not available");
    if (networkInformation)
        connect(networkInformation, &QNetworkInformation::reachabilityChanged, this,
            &PingRuleMonitor::onReachabilityChanged);
    if (!initialRule) {
        LOG(debug, "Initial ping rule is not defined");
        return;
    }
    if (!applyRule(*initialRule))
        LOG(error, "Cannot apply initial ping rule");
}

void PingRuleMonitor::onReachabilityChanged(QNetworkInformation::Reachability reachability)
{
    if (reachability != QNetworkInformation::Reachability::Online)
        return;
    if (!requestRule())
        LOG(error, "Cannot request new ping rule");
}

bool PingRuleMonitor::requestRule()
{
    if (!networkInformation && !session.metered) {
        LOG(error, "Network information is not available");
        return false;
    }
    const bool metered = session.metered ? session.metered() : networkInformation->isMetered();
    LOG(debug, makeFormat("Load ping rule for %1% connection...") % (metered ? "metered" : "unlimited"));
    const QString token = session.accountToken ? session.accountToken() : QString();
    if (token.isEmpty()) {
        LOG(error, "Account is not defined");
        return false;
    }
    const QJsonObject body {
        { QStringLiteral("authentication_token"), token },
        { QStringLiteral("os"), 1 },
        { QStringLiteral("is_mobile_isp"), metered },
    };
    QNetworkRequest request;
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Content-Type", "application/json");

    const std::uint64_t number = ++newestRequest;
    auto* client = new WsNetworkAccessManager("Ping rules", this);
    connect(client, &WsNetworkAccessManager::finished, this,
        [this, client, number](QNetworkReply* reply) { handleRuleReply(client, reply, number); });
    client->post(request, QLatin1String(requestPath), QJsonDocument(body).toJson(QJsonDocument::Compact));
    return true;
}

void PingRuleMonitor::handleRuleReply(WsNetworkAccessManager* client, QNetworkReply* reply, std::uint64_t request)
{
    reply->deleteLater();
    client->deleteLater();
    if (request != newestRequest) {
        LOG(debug, "Ping rule reply dropped: a newer request was sent");
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        LOG(error, "Cannot get ping rule: " + reply->errorString().toStdString());
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
    if (!document.isObject()) {
        LOG(error, "Cannot parse received ping rule from JSON");
        return;
    }
    const QJsonObject answer = document.object();
    if (!answer.contains(QLatin1String("pingRule"))) {
        LOG(debug, "Response does not contain a ping rule");
        return;
    }
    if (!applyRule(readRule(answer.value(QLatin1String("pingRule")).toObject())))
        LOG(error, "Cannot apply ping rule");
}

PingRule PingRuleMonitor::readRule(const QJsonObject& object)
{
    PingRule rule;
    rule.useIcmp = ruleFlag(object, "useIcmp");
    rule.useTcp = ruleFlag(object, "useTcp");
    rule.useUdp = ruleFlag(object, "useUdp");
    rule.useIpv4 = ruleFlag(object, "useIpv4");
    rule.useIpv6 = ruleFlag(object, "useIpv6");
    rule.pingOnlyBridgesInFsContinent = ruleFlag(object, "pingOnlyBridgesInFsContinent");
    rule.rateLimit = ruleNumber(object, "rateLimit");
    rule.threadsMin = ruleNumber(object, "threadsMin");
    rule.threadsMax = ruleNumber(object, "threadsMax");
    return rule;
}

bool PingRuleMonitor::applyRule(const PingRule& rule)
{
    const auto upper = upperCode(rule);
    if (!upper)
        return false;
    const auto lower = lowerCode(rule);
    if (!lower)
        return false;
    libbrevano::UpperPingProtocols::m_remote_protocols.store(static_cast<libbrevano::UpperPingProtocols::Code>(*upper));
    libbrevano::LowerPingProtocols::m_remote_protocols.store(static_cast<libbrevano::LowerPingProtocols::Code>(*lower));
    current = rule;
    if (current->pingOnlyBridgesInFsContinent.value_or(false))
        LOG(warning, "Flag 'Ping bridges in FS continent only' is not processed yet due to unclear requirements");

    std::string line = "Applied new ping rule: " + pingProtocolsLabel(*upper, *lower);
    if (rule.rateLimit)
        line += ", rate limit is " + std::to_string(*rule.rateLimit) + "%";
    if (rule.threadsMin && rule.threadsMax)
        line += ", threads is " + std::to_string(*rule.threadsMin) + ".." + std::to_string(*rule.threadsMax);
    if (rule.pingOnlyBridgesInFsContinent.value_or(false))
        line += ", ping bridges only in FS continent";
    LOG(debug, line);
    return true;
}
