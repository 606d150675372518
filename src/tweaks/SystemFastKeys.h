#pragma once

#include "app/services/FastKeys.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace win {
class StandInStore;
}

// The user's keyboard filter keys, replaced by a short repeat delay and rate while the quick-keys
// option is on. This machine's client does not change the desktop's keyboard settings: the
// filter keys in force are the stand-in store's record "current" of kind "filter-keys" (fields
// "cbSize", "dwFlags", "iWaitMSec", "iDelayMSec", "iRepeatMSec", "iBounceMSec"; no record: the
// system's defaults). The user's keys are read once per object, before the first change, and
// written back by `disable` and the destructor.
//
// Threads: any; calls are serialised by the object's own lock. Log lines carry "[FastKeys]".
class SystemFastKeys final : public services::FastKeys {
public:
    struct FilterKeys {
        std::uint32_t cbSize = 24;
        std::uint32_t dwFlags = 0;
        std::uint32_t iWaitMSec = 0;
        std::uint32_t iDelayMSec = 0;
        std::uint32_t iRepeatMSec = 0;
        std::uint32_t iBounceMSec = 0;
        bool operator==(const FilterKeys&) const = default;
    };
    // In force while enabled: on, no wait, 170 ms to the first repetition, then every 1 ms.
    static constexpr FilterKeys custom { 24, 3, 0, 170, 1, 0 };
    // What the system has before anyone changes it.
    static constexpr FilterKeys systemDefault { 24, 126, 1000, 1000, 500, 0 };
    static constexpr const char* storeKind = "filter-keys";

    // `store` none: the store in its default folder.
    explicit SystemFastKeys(std::shared_ptr<win::StandInStore> store = nullptr);
    ~SystemFastKeys() override;

    bool enable() override;
    bool disable() override;

    // The filter keys in force; nothing (logged) when they cannot be read.
    static std::optional<FilterKeys> current(win::StandInStore& store);

private:
    bool disableLocked();

    std::mutex mutex;
    std::shared_ptr<win::StandInStore> store;
    FilterKeys savedFilterKeys;
    bool saved = false;
    bool applied = false;
};
