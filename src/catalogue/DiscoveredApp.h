#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace scanner_helper {

// Provider numbers of the scanners that find installed games.
enum Provider : std::int32_t { GenericProvider = 0, SteamProvider = 1, EpicProvider = 2 };

// One installed game that a discovery found, tied to the catalogue app `id`.
struct DiscoveredApp {
    std::int32_t id = 0;
    std::string name;
    std::int32_t type = GenericProvider;
    std::optional<std::string> uri; // how the game is started
    std::optional<std::wstring> path; // the normalised executable path (Epic and generic)
    std::optional<std::string> steam_id;

    // "DiscoveredApp { id: ..., name: ..., ... }" for the log; absent fields read "N/A".
    std::string toString() const;
};

} // namespace scanner_helper
