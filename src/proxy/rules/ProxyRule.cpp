#include "proxy/rules/ProxyRule.h"

#include <algorithm>

std::uint8_t BridgeCounts::total() const
{
    unsigned sum = 0;
    if (presence & Tcp)
        sum += tcp;
    if (presence & Udp)
        sum += udp;
    if (presence & Icmp)
        sum += icmp;
    return static_cast<std::uint8_t>(sum);
}

bool PortRangeValue::contains(std::uint16_t port) const
{
    return from <= port && port <= to && std::find(excepted.begin(), excepted.end(), port) == excepted.end();
}

const char* ProxyRule::type_name(std::uint8_t kind)
{
    switch (kind) {
    case Default: return "default";
    case Define: return "define";
    case Proxify: return "proxify";
    case Drop: return "drop";
    case Pass: return "pass";
    case Redirect: return "redirect";
    case LogConnection: return "log_conn";
    case LogError: return "log_err";
    default: return "unknown";
    }
}

const char* ProxyRule::type_name() const
{
    return type_name(kind);
}

RuleSettings& ProxyRule::settingsForWrite()
{
    if (!settings)
        settings.emplace();
    return *settings;
}

void ProxyRule::addProblem(std::string problem)
{
    if (!problems)
        problems.emplace();
    problems->push_back(std::move(problem));
}
