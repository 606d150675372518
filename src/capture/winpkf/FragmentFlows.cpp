#include "capture/winpkf/FragmentFlows.h"

#include <algorithm>

FragmentFlows::FragmentFlows(Clock::duration timeout, std::size_t maxFlows)
    : timeout(timeout)
    , maxFlows(maxFlows)
{
}

void FragmentFlows::expire(Clock::time_point now)
{
    std::erase_if(flows, [&](const auto& entry) { return now - entry.second.lastSeen >= timeout; });
}

void FragmentFlows::remember(const FragmentGroups::Key& key, const ConnectionTuple& flow, Clock::time_point now)
{
    expire(now);
    if (!flows.count(key) && flows.size() >= maxFlows) {
        const auto oldest = std::min_element(flows.begin(), flows.end(),
            [](const auto& a, const auto& b) { return a.second.lastSeen < b.second.lastSeen; });
        flows.erase(oldest);
    }
    flows.insert_or_assign(key, Entry { flow, now });
}

std::optional<ConnectionTuple> FragmentFlows::find(const FragmentGroups::Key& key, bool last, Clock::time_point now)
{
    const auto it = flows.find(key);
    if (it == flows.end() || now - it->second.lastSeen >= timeout) {
        if (it != flows.end())
            flows.erase(it);
        return std::nullopt;
    }
    ConnectionTuple flow = it->second.flow;
    if (last)
        flows.erase(it);
    else
        it->second.lastSeen = now;
    return flow;
}
