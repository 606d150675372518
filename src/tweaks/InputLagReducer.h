#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

namespace win {
class StandInStore;
}

// The timer-resolution tweak ("input lag reduction"): while on, the program asks for a 0.52 ms
// system timer resolution. This machine's client does not change the system timer: the
// resolution the system reports is the stand-in store's record "system" of kind
// "timer-resolution" (field "current", in 100 ns units; no record: 156250, 15.625 ms), and the
// program's request is its record "brevano" (field "requested").
//
// Switching off withdraws the program's request (its record goes) instead of asking for the
// earlier resolution anew: a new request would keep holding the system at that resolution after
// the program no longer needs it, and the system's own choice may have changed meanwhile.
//
// Threads: any; calls are serialised by the object's own lock. Log lines carry
// "[InputLagReducer]".
class InputLagReducer {
public:
    static constexpr std::uint32_t requestedResolution = 5200; // 0.52 ms
    static constexpr std::uint32_t systemDefaultResolution = 156250;
    static constexpr const char* storeKind = "timer-resolution";

    // `store` none: the store in its default folder.
    explicit InputLagReducer(std::shared_ptr<win::StandInStore> store = nullptr);

    // The resolution calls exist here whenever the store does.
    bool isAvailable() const { return true; }
    bool isEnabled() const;
    // True when the requested state is in force; a failure keeps the state as it was.
    bool setEnabled(bool enable);

    // The resolution saved when the tweak was switched on (100 ns units); 0 before.
    std::uint32_t savedResolution() const;

private:
    mutable std::mutex mutex;
    std::shared_ptr<win::StandInStore> store;
    bool enabled = false;
    std::uint32_t saved = 0;
};
