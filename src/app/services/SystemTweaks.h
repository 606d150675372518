#pragma once

#include <QString>

namespace services {

// The operating-system probes and changes the application object reports or makes. One per
// process. GUI thread; each call may block briefly.
class SystemTweaks {
public:
    virtual ~SystemTweaks() = default;

    virtual bool windowsPerfCountersDisabled() = 0;
    virtual bool ntfsLastAccessDisabled() = 0;
    // True while peer-to-peer update delivery is in use.
    virtual bool deliveryOptimizationDisabled() = 0;
    // Turns peer-to-peer update delivery off; may throw a std::exception.
    virtual bool disableDeliveryOptimization() = 0;
    virtual bool isWindows10OrLater() = 0;
    virtual void rebootComputer() = 0;
    // Runs a program through the system's shell, elevated when asked; true when it started.
    virtual bool shellExecute(const QString& file, const QString& parameters, bool elevated) = 0;
};

} // namespace services
