#pragma once

#include "catalogue/DiscoveredApp.h"
#include "catalogue/scanner/ScannerHelper.h"

#include <functional>
#include <memory>
#include <vector>

class EpicGamesScanner;
class GenericScanner;
class SteamScanner;

namespace win {
class StandInStore;
}

// One discovery run: the Steam, Epic and generic scanners one after another, and after each the
// games found so far tied to catalogue apps through the games mapping. Runs on the calling
// thread (a thread-pool thread); nothing is shared between runs.
class AppScanner {
public:
    using Callback = std::function<void(std::vector<scanner_helper::DiscoveredApp>&&)>;
    using MappingSource = std::function<std::vector<scanner_helper::GameMappingEntry>()>;

    // `mapping`: the games mapping (none: the built-in one); `registry`: where the registry keys
    // are read (none: the system's).
    explicit AppScanner(MappingSource mapping = {}, std::shared_ptr<win::StandInStore> registry = nullptr);

    // Calls `callback` after each scanner's pass with everything matched so far; nothing at all
    // when the mapping is empty. A scanner or callback that throws is logged and the run goes on.
    void run(const Callback& callback);

    // Per mapping entry, in its order: Steam by id, else Epic by pattern, else the first generic
    // pattern that finds an app; the app found takes the entry's app id.
    static std::vector<scanner_helper::DiscoveredApp> reconcile(
        const std::vector<scanner_helper::GameMappingEntry>& mapping, const SteamScanner& steam,
        const EpicGamesScanner& epic, const GenericScanner& generic);

private:
    MappingSource mapping;
    std::shared_ptr<win::StandInStore> registry;
};
