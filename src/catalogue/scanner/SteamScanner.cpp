#include "catalogue/scanner/SteamScanner.h"

#include "app/log/Log.h"
#include "catalogue/scanner/KeyValues.h"

#include <win/RegistryKey.h>

#include <fstream>
#include <system_error>
#include <vector>

SteamScanner::SteamScanner(std::shared_ptr<win::StandInStore> registry)
    : registry(std::move(registry))
{
}

std::optional<scanner_helper::DiscoveredApp> SteamScanner::findDiscovered(const std::string& steamId) const
{
    const auto found = apps.find(steamId);
    if (found == apps.end())
        return std::nullopt;
    return found->second;
}

void SteamScanner::scan()
{
    using namespace scanner_helper;
    LOG(info, "[SteamScanner] Scanning for Steam games...");
    win::RegistryKey key(registry);
    if (!key.open(win::RegistryKey::CurrentUser, L"Software\\Valve\\Steam", false, win::RegistryKey::DefaultView))
        return;
    std::wstring steamPath;
    if (!key.readString(L"SteamPath", steamPath) || steamPath.empty())
        return;

    const std::wstring libraryList = joinPath(steamPath, L"config\\libraryfolders.vdf");
    const auto listFile = existingPath(libraryList);
    std::ifstream list;
    if (listFile)
        list.open(*listFile, std::ios::binary);
    if (!list.is_open()) {
        LOG(debug, "Steam library file missing: " + toUtf8(libraryList));
        return;
    }
    keyvalues::ReadError error;
    const keyvalues::Object libraries = keyvalues::read(list, error);
    if (error) {
        LOG(error, "[SteamScanner] Failed to parse Steam library VDF: " + error.message);
        return;
    }
    std::vector<std::wstring> folders;
    for (const auto& [name, library] : libraries.childs) {
        const auto path = library->attribs.find("path");
        if (path != library->attribs.end() && !path->second.empty())
            folders.push_back(fromUtf8(path->second) + L"\\steamapps");
    }
    for (const auto& folder : folders)
        readLibrary(folder);

    for (const auto& entry : apps)
        LOG(info, "[SteamScanner] Found steam games - " + entry.second.toString());
    if (apps.empty())
        LOG(info, "[SteamScanner] No steam games installations found.");
}

void SteamScanner::readLibrary(const std::wstring& folder)
{
    using namespace scanner_helper;
    const auto native = existingPath(folder);
    if (!native)
        return;
    std::error_code error;
    std::filesystem::directory_iterator it(*native, error);
    // One library that cannot be listed does not hide the others.
    for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.find("appmanifest_") == std::string::npos || it->path().extension() != ".acf")
            continue;
        std::ifstream file(it->path(), std::ios::binary);
        keyvalues::ReadError malformed;
        const keyvalues::Object manifest = keyvalues::read(file, malformed);
        if (malformed || !file.is_open()) {
            // One broken manifest does not hide the games after it.
            LOG(warning,
                "[SteamScanner] Skipping app manifest " + it->path().string() + ": "
                    + (file.is_open() ? malformed.message : std::string("cannot be opened")));
            continue;
        }
        const auto appName = manifest.attribs.find("name");
        const auto appId = manifest.attribs.find("appid");
        if (appName == manifest.attribs.end() || appId == manifest.attribs.end())
            continue;
        if (appId->second == redistributablesAppId)
            continue;
        DiscoveredApp app;
        app.name = appName->second;
        app.type = SteamProvider;
        app.uri = "steam://rungameid/" + appId->second;
        app.steam_id = appId->second;
        apps.emplace(appId->second, std::move(app));
    }
    if (error)
        LOG(warning, "[SteamScanner] Cannot list the library " + native->string() + ": " + error.message());
}
