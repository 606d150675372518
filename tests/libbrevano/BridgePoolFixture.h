#pragma once
// The bridge pool tests' fixture: a relay world of three bridges and two game servers on
// loopback, pinged so that the routes are known, and what the tests read from the pools' journal.
#include "RelayHarness.h"

#include <libbrevano/relay.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace bridgepooltest {

using relaytest::Harness;
using relaytest::Journal;
using relaytest::PoolJournal;

inline constexpr auto TCP = libbrevano::CONNECTION_PROTOCOL_TCP;
inline constexpr auto UDP = libbrevano::CONNECTION_PROTOCOL_UDP;

inline bool has(const PoolJournal& j, const std::string& name)
{
    return j.count(name) > 0;
}

inline std::ptrdiff_t at(const PoolJournal& j, const std::string& name)
{
    return std::find(j.order.begin(), j.order.end(), name) - j.order.begin();
}

// The order every pool keeps: sockets first; nothing but socket closes between close initiated
// and closed; closed once and last.
inline void expectLifecycle(const PoolJournal& j, int sockets)
{
    ASSERT_FALSE(j.order.empty());
    EXPECT_EQ(j.count("socket_created"), sockets);
    for (int i = 0; i < sockets; ++i)
        EXPECT_EQ(j.order[static_cast<std::size_t>(i)], "socket_created");
    EXPECT_EQ(j.count("close_initiated"), 1);
    EXPECT_EQ(j.count("socket_closed"), sockets);
    EXPECT_EQ(j.count("closed"), 1);
    EXPECT_EQ(j.order.back(), "closed");
    for (auto i = static_cast<std::size_t>(at(j, "close_initiated")) + 1; i + 1 < j.order.size(); ++i)
        EXPECT_EQ(j.order[i], "socket_closed") << "after close initiated: " << j.order[i];
}

// The bridge the pool's first route enters at, by the name its messages give it. Which of the
// routes to a final server is the best is measured when the fixture starts, and a loaded machine's
// noise can rank another first: a test of what a bridge does names the bridge its route took.
inline libbrevano::BridgeServerID entryBridge(const std::shared_ptr<libbrevano::BridgePool>& pool)
{
    const auto sockets = pool->get_sockets();
    return sockets.empty() ? 0 : sockets.front()->bridges[0];
}

inline std::string bridgeName(libbrevano::BridgeServerID bridge)
{
    return "BS #" + std::to_string(bridge);
}

inline std::uint64_t sent(const std::shared_ptr<libbrevano::BridgePool>& pool)
{
    std::uint64_t total = 0;
    for (const auto& s : pool->get_sockets())
        total += s->bytes_sent.load();
    return total;
}

inline std::uint64_t received(const std::shared_ptr<libbrevano::BridgePool>& pool)
{
    std::uint64_t total = 0;
    for (const auto& s : pool->get_sockets())
        total += s->bytes_received.load();
    return total;
}

class BridgePoolTest : public testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<Harness>(relaytest::relayWorld(50));
        // Bridge 1 adds 50 ms: after measuring, FS 101 is best reached through bridge 2 and then
        // bridge 1 (two bridges); FS 102 through bridge 3 alone.
        harness->pingEverything();
    }

    // Sends `count` chunks of 70 KiB, each of its own letter with one '#' at its own place (so a
    // lost, doubled or reordered stretch shows), after `accepted`, which grows by what was taken.
    void sendMarkedChunks(const std::shared_ptr<libbrevano::BridgePool>& pool, int count, std::string& accepted)
    {
        for (int i = 0; i < count; ++i) {
            std::string chunk(70 * 1024, static_cast<char>('a' + i));
            chunk[static_cast<std::size_t>(i) * 997] = '#';
            ASSERT_EQ(harness->send(pool, chunk), 0);
            accepted += chunk;
        }
    }

    std::unique_ptr<Harness> harness;
};

} // namespace bridgepooltest
