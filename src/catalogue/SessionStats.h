#pragma once

#include <QString>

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
