/*
 * Keeps a ring of small time-stamped samples in a vector and answers queries on it. addSample()
 * passes a value through the warm-up filter and, when merging, through the half-second slot;
 * store() then recycles the oldest element or grows the ring. Readers walk it from newestIndex()
 * or ringStart under the shared lock, and valueAt() is built on such a walk, so it relies on
 * samples arriving in time order.
 */
#include "monitoring/rtt/RTT_Samples.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

RttClock::time_point RttClock::now()
{
    // Wall time read once, carried forward by the steady clock: a wall clock set back would
    // otherwise stamp new samples before the series' first one (dropped as warm-up) or before
    // older ones (breaking the ring's time order). Stamps stay wall-clock milliseconds for charts.
    static const auto offset = std::chrono::duration_cast<duration>(
        std::chrono::system_clock::now().time_since_epoch() - std::chrono::steady_clock::now().time_since_epoch());
    return time_point(
        std::chrono::duration_cast<duration>(std::chrono::steady_clock::now().time_since_epoch()) + offset);
}

RTT_Samples::RTT_Samples(QObject* parent, std::int64_t warmup, bool mergeSlots)
    : QObject(parent)
    , mergeSlots(mergeSlots)
    , warmup(warmup)
{
    static const int registered = qRegisterMetaType<RttClock::time_point>("RttClock::time_point");
    Q_UNUSED(registered);
}

void RTT_Samples::addSample(std::uint16_t value, std::optional<time_point> time)
{
    bool stored = false;
    bool overwrite = false;
    RTT_Sample sample;
    {
        std::unique_lock guard(lock);
        // Read under the lock, so concurrent writers that pass no time store their stamps in
        // order.
        const time_point t = time.value_or(RttClock::now());
        // The warm-up is in seconds, 10,000,000 ticks each. With 5, a first sample at 100 s sets
        // the end to 105 s: earlier samples are dropped, one at exactly 105 s is kept.
        if (!warmupEnd)
            warmupEnd = t + RttClock::duration(warmup * 10'000'000);
        if (t >= *warmupEnd) {
            // 12.7 s falls into slot 25, which starts at 12.5 s. When merging, values 20 and 35
            // there, then 18 in slot 26, store 35 at 12.5 s and leave 18 pending, unseen by
            // readers until a sample of another slot arrives.
            const std::int64_t slot = RttClock::ticks(t) / slotTicks;
            if (!mergeSlots) {
                sample = { t, value };
                overwrite = store(sample, t);
                stored = true;
            } else if (slot == pendingSlot) {
                pendingMaximum = std::max(pendingMaximum, value);
            } else {
                // The closed slot is stored with its start; a slot of only zeros never is.
                if (pendingMaximum != 0) {
                    sample = { time_point(RttClock::duration(pendingSlot * slotTicks)), pendingMaximum };
                    overwrite = store(sample, t);
                    stored = true;
                }
                pendingMaximum = value;
                pendingSlot = slot;
            }
        }
    }
    if (stored)
        Q_EMIT sampleAdded(sample.time, sample.value, overwrite);
}

// At most one element is recycled per call. Age is measured from the trigger, the arriving
// sample's time, not from the start of a merged slot.
bool RTT_Samples::store(const RTT_Sample& sample, time_point trigger)
{
    if (!storage.empty() && RttClock::ticks(trigger) - RttClock::ticks(storage[ringStart].time) >= keptTicks) {
        storage[ringStart] = sample;
        ringStart = (ringStart + 1) % storage.size();
        return true;
    }
    // Faster than an hour ago: the ring grows, the new sample just before the oldest.
    if (ringStart == 0) {
        storage.push_back(sample);
    } else {
        // [D, B, C] with B oldest becomes [D, E, B, C]; ringStart moves along with B, so reading
        // from it gives B, C, D, E.
        storage.insert(storage.begin() + static_cast<std::ptrdiff_t>(ringStart), sample);
        ++ringStart;
    }
    return false;
}

void RTT_Samples::clear()
{
    {
        std::unique_lock guard(lock);
        storage.clear();
        ringStart = 0;
        warmup = 0;
        warmupEnd.reset();
        pendingMaximum = 0;
        pendingSlot = 0;
    }
    Q_EMIT samplesCleared();
}

void RTT_Samples::enumerateNewestFirst(const Visitor& visit) const
{
    std::shared_lock guard(lock);
    // newestIndex() would wrap below zero on an empty ring.
    if (storage.empty())
        return;
    std::size_t index = newestIndex();
    while (visit(storage[index]) && index != ringStart)
        index = index == 0 ? storage.size() - 1 : index - 1;
}

void RTT_Samples::enumerateOldestFirst(const Visitor& visit) const
{
    std::shared_lock guard(lock);
    if (storage.empty())
        return;
    const std::size_t newest = newestIndex();
    std::size_t index = ringStart;
    while (visit(storage[index]) && index != newest)
        index = index + 1 == storage.size() ? 0 : index + 1;
}

std::vector<RTT_Sample> RTT_Samples::snapshot() const
{
    std::vector<RTT_Sample> copy;
    std::size_t start = 0;
    {
        std::shared_lock guard(lock);
        copy = storage;
        start = ringStart;
    }
    // Done after the unlock, so writers wait for the copy alone.
    std::rotate(copy.begin(), copy.begin() + static_cast<std::ptrdiff_t>(start), copy.end());
    return copy;
}

void RTT_Samples::assignSamples(std::vector<RTT_Sample> samples)
{
    std::unique_lock guard(lock);
    storage = std::move(samples);
    ringStart = 0;
}

// 10,000 ticks make a millisecond. Samples after the window are skipped, and the first one before
// it ends the walk, which needs time order. The strict comparison shuts out a sample exactly
// deltaMs away and lets the newer of two equally near ones win.
std::optional<std::uint16_t> RTT_Samples::valueAt(time_point t, std::int64_t deltaMs) const
{
    const std::int64_t at = RttClock::ticks(t);
    const std::int64_t reach = deltaMs * 10'000;
    std::int64_t best = deltaMs;
    std::optional<std::uint16_t> result;
    enumerateNewestFirst([&](const RTT_Sample& sample) {
        const std::int64_t time = RttClock::ticks(sample.time);
        if (time > at + reach)
            return true;
        if (time < at - reach)
            return false;
        const std::int64_t distance = std::llabs(time - at);
        if (distance < best * 10'000) {
            result = sample.value;
            best = distance / 10'000;
        }
        return true;
    });
    return result;
}
