#pragma once

#include "monitoring/PingRule.h"

#include <QObject>

#include <optional>

class QNetworkInformation;

// Keeps the session's ping rule: starts from the rule the sign-in delivered and follows the
// network's reachability to refresh it. One per signed-in session, a child of the application
// object; the logout deletes it. GUI thread.
class PingRuleMonitor : public QObject {
    Q_OBJECT
public:
    // `networkInformation` is the process's (null when this system has none: the rule then
    // stays as it is).
    PingRuleMonitor(std::optional<PingRule> initialRule, QNetworkInformation* networkInformation, QObject* parent);

    // The rule in force; none until one was applied.
    const std::optional<PingRule>& currentRule() const { return current; }

    // Makes the rule the one in force; false when it cannot be applied.
    bool apply(const PingRule& rule);

private:
    void onReachabilityChanged();

    std::optional<PingRule> current;
};
