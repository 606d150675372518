#pragma once

namespace services {

// Per-process bandwidth priorities, as the application object uses them (the engine is
// `TrafficShaper`, src/shaper). Made at every client start, shared; released first by the logout.
// GUI thread.
class ShaperService {
public:
    virtual ~ShaperService() = default;

    virtual bool isEnabled() const = 0;
    // Shapes only for a while after each ping spike, so the proxy watches for spikes.
    virtual bool onlyShapeOnSlowProxy() const = 0;
    // Switches shaping on or off and saves the setting; false when switching is refused.
    virtual bool setEnabled(bool enabled) = 0;
    // A bridge pool's RTT spiked: shaping may switch on for a while (its own 10-second timer).
    virtual void onPingSpike() = 0;
};

} // namespace services
