#pragma once

#include <chrono>
#include <cstdint>
#include <unordered_map>

// For flows the packet filter sends elsewhere than the application asked (DNS queries to the
// override server, connections to a redirector's target), the destination that was asked for,
// so that the answers' source can be put back. Keyed by the address the flow went to and the
// application's own port, both in network order as in the packets. Entries unused for 30 s are
// purged, at most every 10 s and only when something is inserted; `find` refreshes an entry and
// never removes one. No lock: the owner serialises its use.
class RequestedDestinationTable {
public:
    using Clock = std::chrono::steady_clock;

    explicit RequestedDestinationTable(Clock::time_point now = Clock::now())
        : last_purge(now)
    {
    }

    void insert(std::uint32_t requested, std::uint16_t port, std::uint32_t redirectedTo, Clock::time_point now);
    void insert(std::uint32_t requested, std::uint16_t port, std::uint32_t redirectedTo)
    {
        insert(requested, port, redirectedTo, Clock::now());
    }
    bool find(std::uint32_t address, std::uint16_t port, std::uint32_t& requested, Clock::time_point now);
    bool find(std::uint32_t address, std::uint16_t port, std::uint32_t& requested)
    {
        return find(address, port, requested, Clock::now());
    }
    void purgeIfDue(Clock::time_point now);
    std::size_t size() const { return entries.size(); }

private:
    struct Entry {
        std::uint32_t requested = 0;
        Clock::time_point last_use;
    };
    static std::uint64_t key(std::uint32_t address, std::uint16_t port)
    {
        return (std::uint64_t(address) << 16) | port;
    }

    std::unordered_map<std::uint64_t, Entry> entries;
    Clock::time_point last_purge;
};
