#pragma once

#include "catalogue/DiscoveredApp.h"
#include "catalogue/scanner/ScannerHelper.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

// One source of installed games, used for one discovery run on one thread.
class IScanner {
public:
    virtual ~IScanner() = default;
    // Examines the machine and fills the scanner's map; may throw (the run logs it).
    virtual void scan() = 0;
    virtual std::int32_t providerType() const = 0;
};

// A scanner with its map of found apps; the first app stored under a key stays.
template <typename Key, typename Hash = std::hash<Key>, typename Pattern = Key> class BaseScanner : public IScanner {
public:
    using Map = std::unordered_map<Key, scanner_helper::DiscoveredApp, Hash>;

    virtual std::optional<scanner_helper::DiscoveredApp> findDiscovered(const Pattern& key) const = 0;
    const Map& discovered() const { return apps; }

protected:
    Map apps;
};

using SteamBaseScanner = BaseScanner<std::string>;
using PathBaseScanner = BaseScanner<scanner_helper::NormalizedPath, scanner_helper::NormalizedPathHash, std::wstring>;
