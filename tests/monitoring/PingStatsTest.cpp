// The ping monitor's statistics of a connection: spikes by the connection's own rule, averages
// and jitter over the successes.
#include "monitoring/connection/SpikeDetector.h"
#include "monitoring/pingmonitor/PingMonitor.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PingStats, spikesOnceAboveTheBarAndFreezesTheHistory)
{
    struct Case {
        const char* name;
        std::vector<int> rtts;
        bool spiked;
    };
    const Case cases[] = {
        { "a flat series: the bar is 23", { 20, 20, 20, 24 }, true },
        { "a flat series at the bar", { 20, 20, 20, 23 }, false },
        { "10, 20, 30: the bar is 47.49", { 10, 20, 30, 48 }, true },
        { "just under that bar", { 10, 20, 30, 47 }, false },
        { "fewer than three held", { 20, 90 }, false },
        { "losses are not in the history", { 20, -1, 20, -1, 24 }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PingStats stats;
        for (int rtt : c.rtts)
            stats.add(rtt);
        EXPECT_EQ(stats.spiked, c.spiked);
    }

    PingStats stats;
    for (int rtt : { 20, 20, 20, 24 })
        stats.add(rtt);
    const std::vector<int> frozen(stats.history.begin(), stats.history.end());
    stats.add(20);
    stats.add(500);
    EXPECT_TRUE(stats.spiked);
    EXPECT_EQ(std::vector<int>(stats.history.begin(), stats.history.end()), frozen);
    EXPECT_EQ(stats.samples, 6u);
}

TEST(PingStats, theSpikeRuleIsTheConnectionsOwn)
{
    // The same series through the connection's detector and the statistics: the same verdicts.
    const int series[] = { 30, 31, 29, 30, 32, 30, 31, 29, 30, 31, 30, 29, 45, 30 };
    SpikeDetector detector;
    detector.check(0); // arms it
    PingStats stats;
    for (int rtt : series) {
        const bool before = stats.spiked;
        stats.add(rtt);
        const bool detected = detector.check(rtt);
        if (!before)
            EXPECT_EQ(stats.spiked, detected) << rtt;
    }
    EXPECT_TRUE(stats.spiked);
}

TEST(PingStats, averagesAndJitterOverTheSuccessesOnly)
{
    PingStats stats;
    stats.add(20);
    stats.add(30);
    EXPECT_DOUBLE_EQ(stats.jitter_ms, 0.625);
    stats.add(-1);
    EXPECT_TRUE(stats.lost);
    EXPECT_EQ(stats.last, -1);
    EXPECT_EQ(stats.previous, 30);
    stats.add(25);
    EXPECT_EQ(stats.samples, 3u);
    EXPECT_EQ(stats.average(), 25);
    EXPECT_TRUE(stats.lost) << "never cleared";
    EXPECT_EQ(stats.last, 25);
    EXPECT_DOUBLE_EQ(stats.jitter_ms, 0.8984375);
    EXPECT_EQ(stats.jitter(), 0);

    PingStats firstLost;
    firstLost.add(-1);
    firstLost.add(40);
    EXPECT_EQ(firstLost.jitter_ms, 0) << "no previous success to differ from";
    EXPECT_EQ(firstLost.previous, 40);
    EXPECT_EQ(PingStats().average(), 0);
}
