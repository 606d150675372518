#pragma once

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>

// One play session of an app, handed to the last-session summary when the session ends: its time
// and its ping statistics. The ping accumulator counts round trips of the app's main connection,
// the jitter one statistics refreshes; both are empty when no ping was measured. The ping periods
// are those the round trips were counted over, answered or not: what is left unanswered is the
// session's loss.
struct SessionStats {
    struct Accumulator {
        std::uint64_t count = 0;
        std::uint64_t sum = 0;
    };

    std::uint32_t app_id = 0;
    QString connection_id; // the uuid of the main connection last measured
    QString community_server_name; // empty when the session used none
    std::int32_t min_ping = 0; // 0 while none
    std::int32_t max_ping = 0;
    std::int64_t duration = 0; // whole seconds, set when the session ends
    Accumulator avg_ping; // round trips (ms)
    Accumulator jitter;
    std::uint64_t ping_periods = 0; // 0: the loss was not measured
};

// The share of `periods` ping periods that no route answered, `answered` of them having been, in
// whole per cent; -1 when no period was counted (the loss was not measured). A session's loss and
// a connection's are this one figure.
inline std::int32_t unansweredPercent(std::uint64_t periods, std::uint64_t answered)
{
    if (periods == 0)
        return -1;
    const auto unanswered = periods - std::min(answered, periods);
    return static_cast<std::int32_t>(
        std::lround(static_cast<double>(unanswered) * 100.0 / static_cast<double>(periods)));
}
