#pragma once

#include <QMetaType>
#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ratio>
#include <shared_mutex>
#include <vector>

// The wall clock of RTT series: 100-nanosecond ticks since 1970-01-01 00:00 UTC, so that time
// stamps survive being stored and compared with QML's milliseconds. `now` is the system clock
// as read at its first use, advanced by the steady clock since: it never runs backwards.
struct RttClock {
    using rep = std::int64_t;
    using period = std::ratio<1, 10'000'000>;
    using duration = std::chrono::duration<rep, period>;
    using time_point = std::chrono::time_point<RttClock>;
    static constexpr bool is_steady = false;

    static time_point now();
    static time_point fromMilliseconds(std::int64_t msSinceEpoch)
    {
        return time_point(duration(msSinceEpoch * 10'000));
    }
    static std::int64_t ticks(time_point t) { return t.time_since_epoch().count(); }
};

struct RTT_Sample {
    RttClock::time_point time;
    std::uint16_t value = 0; // for RTT series the round trip in ms; 0 marks a lost probe where writers use it so
    // The real-time latency series marks a lost probe so instead, apart from a 0 ms answer
    // (loopback and the gateway answer in under a millisecond); charts draw it at 0.
    static constexpr std::uint16_t lostMark = 0xFFFF;
};

// One time-stamped series of small values kept for about the last hour, used as a ring: read
// from `ringStart` to the end and then from 0, the samples are in time order. With `mergeSlots`
// bursts become one value per half second (their maximum, stamped with the slot's start); with a
// warm-up the first seconds after the first sample are dropped.
//
// Threads: a reader/writer lock guards the series, so readers may be on any thread; the signals
// are emitted after the lock is released, so their receivers may read the series. Visitors run
// under the shared lock and must not write to the same series.
class RTT_Samples : public QObject {
    Q_OBJECT
public:
    using time_point = RttClock::time_point;
    using Visitor = std::function<bool(const RTT_Sample&)>;

    // The span kept before the oldest sample is recycled, and the merge slot.
    static constexpr std::int64_t keptTicks = 36'000'000'000; // 3600 s
    static constexpr std::int64_t slotTicks = 5'000'000; // 0.5 s

    explicit RTT_Samples(QObject* parent = nullptr, std::int64_t warmup = 0, bool mergeSlots = false);

    // Stores at most one sample (now when `time` is empty) and announces it with sampleAdded.
    // The value is kept as its low 16 bits.
    void addSample(std::uint16_t value, std::optional<time_point> time = std::nullopt);
    // Empties the series and its merge and warm-up state; the next sample is accepted at once.
    void clear();

    // Call `visit` for each sample in that order until it returns false.
    void enumerateNewestFirst(const Visitor& visit) const;
    void enumerateOldestFirst(const Visitor& visit) const;
    // Every sample, oldest first.
    std::vector<RTT_Sample> snapshot() const;
    // Takes over a chronological array as the whole content; no signal.
    void assignSamples(std::vector<RTT_Sample> samples);
    // The value of the newest sample nearest to `t` and less than `deltaMs` away, if any.
    std::optional<std::uint16_t> valueAt(time_point t, std::int64_t deltaMs) const;

Q_SIGNALS:
    void sampleAdded(RttClock::time_point time, int value, bool is_overwrite);
    void samplesCleared();

private:
    // Under the exclusive lock; true when the oldest sample was overwritten.
    bool store(const RTT_Sample& sample, time_point trigger);
    std::size_t newestIndex() const { return (ringStart == 0 ? storage.size() : ringStart) - 1; }

    const bool mergeSlots;
    std::int64_t warmup;
    std::uint16_t pendingMaximum = 0;
    std::int64_t pendingSlot = 0;
    std::optional<time_point> warmupEnd;
    mutable std::shared_mutex lock;
    std::vector<RTT_Sample> storage;
    std::size_t ringStart = 0;
};

Q_DECLARE_METATYPE(RttClock::time_point)
