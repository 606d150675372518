#pragma once

namespace services {

// The system's filter-key settings while the client runs. Made at every client start, shared;
// its destructor restores what enable() changed. GUI thread.
class FastKeys {
public:
    virtual ~FastKeys() = default;

    // Applies the program's filter keys (saving the system's on first use); false on failure.
    virtual bool enable() = 0;
    // Restores the saved settings when the program's were applied.
    virtual void disable() = 0;
};

} // namespace services
