#pragma once

#include "catalogue/scanner/Scanner.h"

#include <QByteArray>
#include <QJsonObject>

#include <memory>

namespace win {
class StandInStore;
}

// The games the Epic Games launcher installed: the launcher's manifest folder from the registry
// and every ".item" manifest in it. Keyed by the normalised launch executable.
class EpicGamesScanner : public PathBaseScanner {
public:
    explicit EpicGamesScanner(std::shared_ptr<win::StandInStore> registry = nullptr);

    void scan() override;
    std::int32_t providerType() const override { return scanner_helper::EpicProvider; }
    // The first stored app whose executable the pattern names, by its end or as a file beside it.
    std::optional<scanner_helper::DiscoveredApp> findDiscovered(const std::wstring& pattern) const override;

    // The manifest's object when it parses and has "DisplayName", "InstallLocation",
    // "LaunchExecutable" and "AppName".
    static std::optional<QJsonObject> parseEpicManifest(const QByteArray& bytes);

private:
    std::shared_ptr<win::StandInStore> registry;
};
