/*
 * Keeps what a run must remember between timer ticks and queued signals: the latency search's
 * position, a transfer phase's counts and samples, and the bufferbloat readings.
 */
#pragma once

// The run's private records, shared by the files of `Speedtest`.
#include "diagnostics/speedtest/Speedtest.h"
#include "diagnostics/speedtest/SpeedtestWorkers.h"

#include <chrono>
#include <optional>
#include <vector>

struct Speedtest::LatencySearch {
    std::size_t nextServer = 0;
    int passReplies = 0;
    int passes = 0;
    int totalReplies = 0;
    struct Asked {
        CustomHttpRequest* request;
        std::size_t server;
        std::chrono::steady_clock::time_point sentAt;
    };
    std::vector<Asked> inFlight;
};

// Replaced by a fresh object for each pre-test and each main test, so no count or sample carries
// over into the next phase.
struct Speedtest::Transfer {
    int streams = 0;
    int seconds = 0;
    float totalBytes = 0;
    // Bytes since the last sample; `takeSample` zeroes it while `totalBytes` runs on.
    float intervalBytes = 0;
    std::vector<SpeedtestStreamWorker*> activeRequests; // the streams under way
    // Still empty when a phase ends means no data moved, which fails the test.
    std::optional<std::chrono::steady_clock::time_point> firstByteTime;
    // Set for main tests only; `takeSample` does nothing without it.
    std::optional<std::chrono::steady_clock::time_point> lastSampleTime;
    std::vector<float> samples;
};

struct Speedtest::BufferbloatProbe {
    bool active = false;
    TcpPinger* pinger = nullptr;
    QTimer* reprobeTimer = nullptr;
    QTimer* baselineTimer = nullptr;
    std::vector<int> rtts;
    std::vector<float> jitters;
    int noloadRtt = 0, downloadRtt = 0, uploadRtt = 0;
    float noloadJitter = 0, downloadJitter = 0, uploadJitter = 0;
};

// Whole milliseconds since `since` on the steady clock, truncated.
inline qint64 msSince(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count();
}
