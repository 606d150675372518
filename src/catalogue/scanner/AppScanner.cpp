/*
 * Finds installed games by running the Steam, Epic and generic scanners one after another and
 * matching their finds against a mapping of known games. After each successful scan, run
 * reconciles the mapping with all three scanners and hands the list to the callback. The callback
 * can therefore be called up to three times, and a later list repeats earlier finds instead of
 * holding only the new ones.
 */
#include "catalogue/scanner/AppScanner.h"

#include "app/log/Log.h"
#include "catalogue/scanner/EpicGamesScanner.h"
#include "catalogue/scanner/GenericScanner.h"
#include "catalogue/scanner/SteamScanner.h"

#include <exception>

AppScanner::AppScanner(MappingSource mapping, std::shared_ptr<win::StandInStore> registry)
    : mapping(mapping ? std::move(mapping) : MappingSource(&scanner_helper::loadInternalGamesMapping))
    , registry(std::move(registry))
{
}

std::vector<scanner_helper::DiscoveredApp> AppScanner::reconcile(
    const std::vector<scanner_helper::GameMappingEntry>& mapping, const SteamScanner& steam,
    const EpicGamesScanner& epic, const GenericScanner& generic)
{
    std::vector<scanner_helper::DiscoveredApp> found;
    for (const auto& entry : mapping) {
        // The first source that knows the game wins, in the order Steam, Epic, other paths, so an
        // entry yields at most one app even when it is installed twice. The result keeps the order
        // of the mapping.
        std::optional<scanner_helper::DiscoveredApp> app;
        if (entry.steam_id)
            app = steam.findDiscovered(*entry.steam_id);
        if (!app && entry.epic_path)
            app = epic.findDiscovered(*entry.epic_path);
        for (auto pattern = entry.other_paths.begin(); !app && pattern != entry.other_paths.end(); ++pattern)
            app = generic.findDiscovered(*pattern);
        if (!app)
            continue;
        app->id = entry.app_id;
        found.push_back(std::move(*app));
    }
    for (const auto& app : found)
        LOG(info, "[AppScanner] Refined app - " + app.toString());
    if (found.empty())
        LOG(info, "[AppScanner] No installed games discovered after reconciliation.");
    return found;
}

void AppScanner::run(const Callback& callback)
{
    const auto entries = mapping();
    if (entries.empty())
        return;
    SteamScanner steam(registry);
    EpicGamesScanner epic(registry);
    GenericScanner generic(registry);
    for (IScanner* scanner :
        { static_cast<IScanner*>(&steam), static_cast<IScanner*>(&epic), static_cast<IScanner*>(&generic) }) {
        // The try block sits inside the loop so that a scanner that throws loses only its own
        // callback and the next one still runs. Exceptions from the callback itself are caught
        // here too and logged under the current scanner.
        try {
            scanner->scan();
            callback(reconcile(entries, steam, epic, generic));
        } catch (const std::exception& e) {
            LOG(error,
                makeFormat("[AppScanner] Error during scanning with ID #%1%: %2%") % scanner->providerType()
                    % e.what());
        } catch (...) {
            LOG(error,
                makeFormat("[AppScanner] Unknown exception during scanning with ID #%1%") % scanner->providerType());
        }
    }
}
