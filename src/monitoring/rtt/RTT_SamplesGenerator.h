#pragma once

#include "monitoring/rtt/RTT_Samples.h"

#include <QObject>

#include <cstdint>

// The object through which an RTT series is owned, handed around and drawn: it holds one
// `RTT_Samples`, forwards its signals, and answers counts and statistics of the last seconds.
// Writers and chart code use `samples` directly. Lives on the GUI thread in this program.
class RTT_SamplesGenerator : public QObject {
    Q_OBJECT
public:
    // Statistics of a window; -1 and a count of 0 when it holds no counted sample.
    struct WindowStats {
        double average = -1.0;
        double minimum = -1.0;
        double maximum = -1.0;
        int count = 0;
    };

    explicit RTT_SamplesGenerator(QObject* parent = nullptr, std::int64_t warmup = 0, bool mergeSlots = false);

    // Samples stamped at or after now − `seconds` (later ones included), zeros too.
    int countForLastSeconds(int seconds) const { return countForLastSeconds(seconds, RttClock::now()); }
    int countForLastSeconds(int seconds, RttClock::time_point now) const;
    // Over the same window; `skipLost` leaves out the samples that are `RTT_Sample::lostMark`.
    WindowStats statsForLastSeconds(int seconds, bool skipLost) const
    {
        return statsForLastSeconds(seconds, skipLost, RttClock::now());
    }
    WindowStats statsForLastSeconds(int seconds, bool skipLost, RttClock::time_point now) const;
    // The value stored less than `delta` ms from `timestampMs` (ms since 1970), else -1.
    Q_INVOKABLE int valueAt(qlonglong timestampMs, int delta = 1) const;

    RTT_Samples samples;

Q_SIGNALS:
    void sampleAdded(RttClock::time_point time, int value, bool is_overwrite);
    void samplesCleared();

private:
    // Newest first down to the window's start; stops when `visitor` returns false.
    void enumerateWindow(int seconds, RttClock::time_point now, const RTT_Samples::Visitor& visitor) const;
};
