#include "proxy/redirection/RequestedDestinationTable.h"

#include <iterator>

namespace {

constexpr auto purgeEvery = std::chrono::nanoseconds(9'999'999'999);
constexpr auto forgetAfter = std::chrono::nanoseconds(30'000'000'001);

} // namespace

void RequestedDestinationTable::insert(
    std::uint32_t requested, std::uint16_t port, std::uint32_t redirectedTo, Clock::time_point now)
{
    purgeIfDue(now);
    entries[key(redirectedTo, port)] = Entry { requested, now };
}

bool RequestedDestinationTable::find(
    std::uint32_t address, std::uint16_t port, std::uint32_t& requested, Clock::time_point now)
{
    const auto it = entries.find(key(address, port));
    if (it == entries.end())
        return false;
    requested = it->second.requested;
    it->second.last_use = now;
    return true;
}

void RequestedDestinationTable::purgeIfDue(Clock::time_point now)
{
    if (now - last_purge <= purgeEvery)
        return;
    last_purge = now;
    for (auto it = entries.begin(); it != entries.end();)
        it = now - it->second.last_use >= forgetAfter ? entries.erase(it) : std::next(it);
}
