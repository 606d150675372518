#pragma once

#include "capture/winpkf/FragmentGroups.h"
#include "monitoring/connection/ConnectionTuple.h"

#include <map>
#include <optional>

// The flow of each outbound IPv4 UDP datagram in fragments, taken from its first fragment, so
// that the later ones (which carry no ports) are decided like it. Known by the same key as the
// fragment groups; an entry ends with the datagram's last fragment, after the time-out, or as
// the oldest when too many are open. Packet-thread only.
class FragmentFlows {
public:
    using Clock = FragmentGroups::Clock;

    explicit FragmentFlows(Clock::duration timeout = std::chrono::seconds(30), std::size_t maxFlows = 256);

    // The first fragment's flow, replacing an earlier one of the same key.
    void remember(const FragmentGroups::Key& key, const ConnectionTuple& flow, Clock::time_point now);
    // A later fragment's flow; `last` forgets it afterwards. Empty when the first was not seen.
    std::optional<ConnectionTuple> find(const FragmentGroups::Key& key, bool last, Clock::time_point now);
    std::size_t size() const { return flows.size(); }

private:
    struct Entry {
        ConnectionTuple flow;
        Clock::time_point lastSeen;
    };
    void expire(Clock::time_point now);

    Clock::duration timeout;
    std::size_t maxFlows;
    std::map<FragmentGroups::Key, Entry> flows;
};
