#pragma once

#include "monitoring/pingrule/PingRule.h"

#include <QNetworkInformation>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QJsonObject;
class QNetworkReply;
class WsNetworkAccessManager;

// Keeps the session's ping rule: which route-ping protocols the service wants (handed to the
// routing library's remote protocol codes), and the rate limit, thread range and continent flag
// that the network-map ping run reads when it starts. Starts from the rule the sign-in delivered
// and asks the service for a fresh one each time the network comes online, telling it whether
// the connection is metered. One per signed-in session, a child of the application object; the
// logout deletes it. GUI thread; the library's threads read the protocol codes, which are atomic.
//
// A rule is applied whole or not at all: both protocol layers are checked before anything is
// stored, so a refused rule leaves the previous one in force. Requests may overlap; only the
// reply to the newest request is applied, so an older answer that arrives late never wins. A
// failed request (the web client knows no endpoints yet, the service is unreachable) is logged
// and keeps the rule in force.
class PingRuleMonitor : public QObject {
    Q_OBJECT
public:
    // The path of the request on the web service.
    static constexpr const char* requestPath = "/v1/ping_rule";

    // What a request needs of the session, asked at each request.
    struct Session {
        // The signed-in account's token; empty while nobody is signed in.
        std::function<QString()> accountToken;
        // Whether the current connection is metered; empty: the network information says.
        std::function<bool()> metered;
    };

    // `networkInformation` is the process's. When this system has none (null, and the session
    // does not say whether the connection is metered) no request is ever made; the initial rule
    // is applied all the same. Without it reachability comes only from onReachabilityChanged.
    PingRuleMonitor(std::optional<PingRule> initialRule, QNetworkInformation* networkInformation, QObject* parent,
        Session session = {});

    // Sends a request; false (logged) when it cannot be sent.
    bool requestRule();
    // The reply of `client`'s request number `request`; releases both.
    void handleRuleReply(WsNetworkAccessManager* client, QNetworkReply* reply, std::uint64_t request);
    // False (logged) on a bad protocol combination; nothing changes then.
    bool applyRule(const PingRule& rule);

    // The rule's reading of a reply's "pingRule" object: a missing key stays absent; a boolean
    // of another JSON type reads false, a number that is not a whole signed 32-bit one reads 0.
    static PingRule readRule(const QJsonObject& object);

    // What the ping run reads: the limits and flag of the last applied rule (protocol keys are
    // those of the rule as received).
    const std::optional<PingRule>& currentRule() const { return current; }
    std::optional<std::int32_t> rateLimit() const { return current ? current->rateLimit : std::nullopt; }
    std::optional<std::int32_t> threadsMin() const { return current ? current->threadsMin : std::nullopt; }
    std::optional<std::int32_t> threadsMax() const { return current ? current->threadsMax : std::nullopt; }
    bool pingOnlyBridgesInFsContinent() const
    {
        return current && current->pingOnlyBridgesInFsContinent.value_or(false);
    }

public Q_SLOTS:
    void onReachabilityChanged(QNetworkInformation::Reachability reachability);

private:
    QNetworkInformation* networkInformation;
    Session session;
    std::optional<PingRule> current;
    std::uint64_t newestRequest = 0;
};
