#pragma once

namespace services {

// The system's filter-key settings while the client runs. Made at every client start, shared;
// its destructor restores what enable() changed. Called on the GUI thread at client start and from
// the PC boost page's setter on a pool thread: implementations serialise the two.
class FastKeys {
public:
    virtual ~FastKeys() = default;

    // Applies the program's filter keys (saving the system's on first use); false on failure.
    virtual bool enable() = 0;
    // Restores the saved settings when the program's were applied; true when they are back or
    // nothing was changed. A failure keeps the state, so it can be tried again.
    virtual bool disable() = 0;
};

} // namespace services
