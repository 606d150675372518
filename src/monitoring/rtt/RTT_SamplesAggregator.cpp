/*
 * Merges what the sources already hold in the constructor, then extends the result live through
 * onSourceSampleAdded(). Both paths collect one stamp at a time in currentTime and currentMinimum
 * and close it with push(), which feeds the averaging window, so the live path carries on from the
 * stamp the merge left open. Merged history enters the outputs without signals, live values with
 * them.
 */
#include "monitoring/rtt/RTT_SamplesAggregator.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

RTT_SamplesAggregator::RTT_SamplesAggregator(const QList<RTT_SamplesGenerator*>& sources, int window, QObject* parent)
    : QObject(parent)
    , minimumOutput(nullptr)
    , averageOutput(nullptr)
    , window(window)
{
    // push() divides by the number of values left in the window, which a window of 0 would make
    // zero.
    if (window < 1)
        throw std::invalid_argument("RTT_SamplesAggregator: the window must hold at least one value");
    minimumOutput = new RTT_SamplesGenerator(this);
    averageOutput = new RTT_SamplesGenerator(this);

    // One pass over every source's chronological copy, a k-way merge by time.
    std::vector<std::vector<RTT_Sample>> snapshots;
    snapshots.reserve(static_cast<std::size_t>(sources.size()));
    std::size_t longest = 0;
    for (const auto* source : sources) {
        snapshots.push_back(source->samples.snapshot());
        longest = std::max(longest, snapshots.back().size());
    }
    std::vector<std::size_t> positions(snapshots.size(), 0);
    // Empty once all snapshots are used up, which ends the merge.
    const auto earliest = [&]() -> std::optional<RttClock::time_point> {
        std::optional<RttClock::time_point> found;
        for (std::size_t i = 0; i < snapshots.size(); ++i) {
            if (positions[i] < snapshots[i].size() && (!found || snapshots[i][positions[i]].time < *found))
                found = snapshots[i][positions[i]].time;
        }
        return found;
    };

    auto next = earliest();
    if (next) {
        std::vector<RTT_Sample> minima;
        std::vector<RTT_Sample> averages;
        minima.reserve(longest);
        averages.reserve(longest);
        while (true) {
            currentTime = *next;
            currentMinimum = none;
            for (std::size_t i = 0; i < snapshots.size(); ++i) {
                if (positions[i] < snapshots[i].size() && snapshots[i][positions[i]].time == currentTime) {
                    lower(snapshots[i][positions[i]].value);
                    ++positions[i];
                }
            }
            next = earliest();
            if (!next)
                break; // the last stamp stays pending, completed live
            minima.push_back({ currentTime, currentMinimum });
            averages.push_back({ currentTime, push() });
        }
        minimumOutput->samples.assignSamples(std::move(minima));
        averageOutput->samples.assignSamples(std::move(averages));
    }

    // Followed after the merge, when currentTime already holds the last merged stamp to compare
    // new samples with.
    for (auto* source : sources)
        addSource(source);
}

void RTT_SamplesAggregator::addSource(RTT_SamplesGenerator* source)
{
    connect(source, &RTT_SamplesGenerator::sampleAdded, this,
        [this](RttClock::time_point time, int value, bool) { onSourceSampleAdded(time, value); });
}

void RTT_SamplesAggregator::onSourceSampleAdded(RttClock::time_point time, int value)
{
    if (time < currentTime)
        return;
    if (time > currentTime) {
        // Nothing is published for a stamp without a value below 65535, nor for the first live
        // sample after an empty merge. Otherwise 40 and 25 at 1.0 s, then 30 at 1.5 s, publish 25
        // at 1.0 s and leave 30 pending.
        if (currentMinimum != none) {
            const auto published = currentMinimum;
            const auto average = push();
            minimumOutput->samples.addSample(published, currentTime);
            averageOutput->samples.addSample(average, currentTime);
        }
        currentMinimum = none;
        currentTime = time;
    }
    lower(static_cast<std::uint16_t>(value));
}

std::uint16_t RTT_SamplesAggregator::push()
{
    // With a window of 3, the values 10, 20, 30, 50 give the averages 10, 15, 20, 33: at 50 the
    // running sum reaches 110, loses the 10, and 100 / 3 is cut to 33. Until the window is full,
    // the values present are averaged.
    windowValues.push_back(currentMinimum);
    windowSum += currentMinimum;
    if (windowValues.size() > static_cast<std::size_t>(window)) {
        windowSum -= windowValues.front();
        windowValues.pop_front();
    }
    return static_cast<std::uint16_t>(windowSum / static_cast<int>(windowValues.size()));
}
