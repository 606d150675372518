#pragma once

#include "monitoring/rtt/RTT_SamplesGenerator.h"

#include <QList>
#include <QObject>

#include <cstdint>
#include <deque>

// Turns several RTT series into two: the lowest source value at each time stamp, and a moving
// average of that lowest value over the last `window` stamps. What the sources hold is merged at
// construction; afterwards their new samples are followed. A stamp's minimum is published when
// the first sample of a later stamp arrives, so the newest stamp is always pending; samples
// older than the stamp being collected are dropped.
//
// Runs in the thread of its sources (the GUI thread); the sources are not owned.
class RTT_SamplesAggregator : public QObject {
    Q_OBJECT
public:
    // `window` below 1 is refused with std::invalid_argument: there would be nothing to average.
    RTT_SamplesAggregator(const QList<RTT_SamplesGenerator*>& sources, int window, QObject* parent = nullptr);

    // Children of the aggregator, valid for its lifetime.
    RTT_SamplesGenerator* minSeries() const { return minimumOutput; }
    RTT_SamplesGenerator* smaSeries() const { return averageOutput; }

    // Follows one more source; what it already holds is not merged.
    void addSource(RTT_SamplesGenerator* source);

    void onSourceSampleAdded(RttClock::time_point time, int value);

private:
    static constexpr std::uint16_t none = 65535;

    void lower(std::uint16_t value)
    {
        if (value < currentMinimum)
            currentMinimum = value;
    }
    // Pushes the current minimum into the window and returns the window's average.
    std::uint16_t push();

    RTT_SamplesGenerator* minimumOutput;
    RTT_SamplesGenerator* averageOutput;
    const int window;
    RttClock::time_point currentTime {};
    std::uint16_t currentMinimum = none;
    std::deque<std::uint16_t> windowValues;
    int windowSum = 0;
};
