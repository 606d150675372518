#pragma once

#include "catalogue/scanner/Scanner.h"

#include <memory>

namespace win {
class StandInStore;
}

// The games the Steam client installed: Steam's folder from the registry, its library list
// ("config/libraryfolders.vdf") and the app manifests of every library. Keyed by Steam app id.
class SteamScanner : public SteamBaseScanner {
public:
    // `registry`: where the registry keys are read (none: the system's).
    explicit SteamScanner(std::shared_ptr<win::StandInStore> registry = nullptr);

    void scan() override;
    std::int32_t providerType() const override { return scanner_helper::SteamProvider; }
    std::optional<scanner_helper::DiscoveredApp> findDiscovered(const std::string& steamId) const override;

    // The app id Steam gives its own redistributables; never stored.
    static constexpr const char* redistributablesAppId = "228980";

private:
    void readLibrary(const std::wstring& folder);

    std::shared_ptr<win::StandInStore> registry;
};
