#pragma once

#include <QString>

namespace services {

// The client of the local diagnostics collector (option "diagnostics"). One per process.
// report() may be called from any thread and never waits for the network.
class Diagnostics {
public:
    virtual ~Diagnostics() = default;

    virtual bool isActive() const = 0;
    // Queues one report; the payload is text or compact JSON.
    virtual void report(const QString& type, const QString& payload) = 0;
};

} // namespace services
