#include "catalogue/scanner/ScannerHelper.h"

// The games mapping built into the program: which catalogue app each installation is. Steam
// games by their Steam app id, Epic games and the rest by the end of their executable's path.
namespace {

constexpr const char* builtInGamesMapping = R"json([
  { "app_id": 33, "other_paths": ["overwatch\\overwatch.exe", "overwatch\\_retail_\\overwatch.exe"] },
  { "app_id": 790, "steam_id": 2357570, "other_paths": ["overwatch\\_retail_\\overwatch.exe"] },
  { "app_id": 101, "steam_id": 730 },
  { "app_id": 102, "steam_id": 570 },
  { "app_id": 103, "other_paths": ["riot games\\league of legends\\leagueclient.exe"] },
  { "app_id": 104, "other_paths": ["riot games\\valorant\\live\\valorant.exe"] },
  { "app_id": 105, "steam_id": 1172470, "other_paths": ["apex legends\\r5apex.exe"] },
  { "app_id": 106, "epic_path": "fortnitegame\\binaries\\win64\\fortniteclient-win64-shipping.exe" },
  { "app_id": 107, "steam_id": 578080 },
  { "app_id": 108, "steam_id": 252950, "epic_path": "binaries\\win64\\rocketleague.exe" },
  { "app_id": 109, "other_paths": ["call of duty\\_retail_\\cod.exe"] },
  { "app_id": 110, "steam_id": 359550, "other_paths": ["tom clancy's rainbow six siege\\rainbowsix.exe"] },
  { "app_id": 111, "steam_id": 1085660 },
  { "app_id": 112, "other_paths": ["world of warcraft\\_retail_\\wow.exe"] },
  { "app_id": 113, "steam_id": 39210, "other_paths": ["final fantasy xiv - a realm reborn\\game\\ffxiv_dx11.exe"] },
  { "app_id": 114, "steam_id": 1599340 },
  { "app_id": 115, "steam_id": 440 },
  { "app_id": 116, "steam_id": 252490 },
  { "app_id": 117, "steam_id": 381210, "epic_path": "deadbydaylight\\binaries\\win64\\deadbydaylight-egs-shipping.exe" },
  { "app_id": 118, "other_paths": ["escapefromtarkov.exe"] },
  { "app_id": 119, "other_paths": ["minecraft launcher\\minecraftlauncher.exe"] },
  { "app_id": 120, "steam_id": 271590, "epic_path": "gtav\\gta5.exe" },
  { "app_id": 121, "steam_id": 1517290 },
  { "app_id": 122, "steam_id": 1240440 },
  { "app_id": 123, "steam_id": 238960 },
  { "app_id": 124, "epic_path": "genshin impact game\\genshinimpact.exe", "other_paths": ["genshin impact game\\genshinimpact.exe"] },
  { "app_id": 125, "steam_id": 386360 },
  { "app_id": 126, "steam_id": 444090 },
  { "app_id": 127, "steam_id": 236390 },
  { "app_id": 128, "other_paths": ["world_of_tanks\\worldoftanks.exe"] },
  { "app_id": 129, "steam_id": 594650 },
  { "app_id": 130, "steam_id": 2073850 },
  { "app_id": 131, "steam_id": 1422450 },
  { "app_id": 132, "steam_id": 2767030, "epic_path": "marvel\\binaries\\win64\\marvel-win64-shipping.exe" },
  { "app_id": 150, "other_paths": ["brevano demo game\\*.exe"] }
])json";

} // namespace

std::vector<scanner_helper::GameMappingEntry> scanner_helper::loadInternalGamesMapping()
{
    return loadGamesMapping(QByteArray(builtInGamesMapping));
}
