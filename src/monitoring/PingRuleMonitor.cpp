#include "monitoring/PingRuleMonitor.h"

#include "app/log/Log.h"

#include <QNetworkInformation>

PingRuleMonitor::PingRuleMonitor(
    std::optional<PingRule> initialRule, QNetworkInformation* networkInformation, QObject* parent)
    : QObject(parent)
{
    if (networkInformation) {
        connect(networkInformation, &QNetworkInformation::reachabilityChanged, this,
            &PingRuleMonitor::onReachabilityChanged);
    } else {
        LOG(error, "Ping rules will not be updated because network information is not available");
    }
    if (!initialRule) {
        LOG(debug, "Initial ping rule is not defined");
        return;
    }
    if (!apply(*initialRule))
        LOG(error, "Cannot apply initial ping rule");
}

bool PingRuleMonitor::apply(const PingRule& rule)
{
    current = rule;
    return true;
}

void PingRuleMonitor::onReachabilityChanged()
{
    LOG(debug, "[PingRuleMonitor] Network reachability changed");
}
