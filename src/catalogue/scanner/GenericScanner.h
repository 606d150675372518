#pragma once

#include "catalogue/scanner/Scanner.h"

#include <memory>

namespace win {
class StandInStore;
}

// Executables of installed programs from the registry: the uninstall records (their icon, or the
// install folder and display name) and the program-compatibility store (executables that ran
// here), keyed by the normalised executable path. An uninstall record wins over the store.
class GenericScanner : public PathBaseScanner {
public:
    explicit GenericScanner(std::shared_ptr<win::StandInStore> registry = nullptr);

    void scan() override;
    std::int32_t providerType() const override { return scanner_helper::GenericProvider; }
    std::optional<scanner_helper::DiscoveredApp> findDiscovered(const std::wstring& pattern) const override;

    Map scanUninstallKeys() const;
    Map scanTelemetryKeys() const;
    // Compatibility-store paths of the system, installers and helpers, which are no games
    // (compared in lower case, either separator).
    static bool isExcludedPath(const std::wstring& path);

    struct UninstallKey {
        int hive; // 0 HKEY_LOCAL_MACHINE, 1 HKEY_CURRENT_USER
        const wchar_t* subKey;
    };
    static const UninstallKey uninstallKeys[4];
    static constexpr const wchar_t* compatibilityStore
        = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Compatibility Assistant\\Store";

private:
    std::shared_ptr<win::StandInStore> registry;
};
