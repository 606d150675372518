/*
 * Folds each probe result into running statistics; a lost probe changes only the loss flag and the
 * last result.
 */
#include "monitoring/pingmonitor/PingStats.h"

#include "monitoring/connection/SpikeDetector.h"

#include <cstdlib>

void PingStats::add(int rtt)
{
    if (rtt < 0) {
        lost = true;
        last = rtt;
        return;
    }
    ++samples;
    sum += rtt;
    if (!spiked) {
        const auto valueAt = [this](int k) { return history[k]; };
        if (exceedsSpikeBar(int(history.size()), valueAt, rtt))
            spiked = true;
        // The spiking value joins the history too; nothing does after it.
        history.push_back(rtt);
    }
    // Moves a sixteenth of the way to the newest difference: from jitter 0, RTTs 20 then 36 give
    // 1.0. Losses leave previous alone, so the difference spans them.
    if (previous >= 0)
        jitter_ms += (std::abs(rtt - previous) - jitter_ms) * 0.0625;
    previous = rtt;
    last = rtt;
}

int PingStats::jitter() const
{
    return static_cast<int>(jitter_ms);
}

int PingStats::average() const
{
    return samples == 0 ? 0 : static_cast<int>(double(sum) / double(samples));
}
