#include "catalogue/scanner/EpicGamesScanner.h"

#include "app/log/Log.h"

#include <win/RegistryKey.h>

#include <QJsonDocument>

#include <fstream>
#include <iterator>
#include <system_error>

EpicGamesScanner::EpicGamesScanner(std::shared_ptr<win::StandInStore> registry)
    : registry(std::move(registry))
{
}

std::optional<QJsonObject> EpicGamesScanner::parseEpicManifest(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        LOG(debug, "Failed to parse Epic Games manifest file " + error.errorString().toStdString());
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    for (const char* key : { "DisplayName", "InstallLocation", "LaunchExecutable", "AppName" }) {
        if (!object.contains(QLatin1String(key))) {
            LOG(debug, "Invalid Epic Games manifest, missing required fields");
            return std::nullopt;
        }
    }
    return object;
}

std::optional<scanner_helper::DiscoveredApp> EpicGamesScanner::findDiscovered(const std::wstring& pattern) const
{
    for (const auto& [key, app] : apps) {
        if (scanner_helper::matchSuffixPattern(key.text(), pattern)
            || scanner_helper::matchSiblingFile(key.text(), pattern))
            return app;
    }
    return std::nullopt;
}

void EpicGamesScanner::scan()
{
    using namespace scanner_helper;
    LOG(info, "[EpicGamesScanner] Scanning for Epic Games installations...");
    win::RegistryKey key(registry);
    if (!key.open(win::RegistryKey::CurrentUser, L"Software\\Epic Games\\EOS", false, win::RegistryKey::DefaultView))
        return;
    std::wstring metadataFolder;
    if (!key.readString(L"ModSdkMetadataDir", metadataFolder))
        return;
    const auto folder = existingPath(metadataFolder);
    if (!folder)
        return;

    for (std::filesystem::directory_iterator it(*folder), end; it != end; ++it) {
        if (it->path().extension() != ".item")
            continue;
        std::ifstream file(it->path(), std::ios::binary);
        if (!file.is_open()) {
            LOG(debug, "Could not open file for reading: " + it->path().string());
            continue;
        }
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto manifest = parseEpicManifest(QByteArray::fromStdString(bytes));
        if (!manifest) {
            LOG(debug, "Failed to parse manifest file: " + it->path().string());
            continue;
        }
        const auto text = [&](const char* name) { return manifest->value(QLatin1String(name)).toString(); };
        const NormalizedPath executable
            = normalizePath(joinPath(text("InstallLocation").toStdWString(), text("LaunchExecutable").toStdWString()));
        DiscoveredApp app;
        app.name = text("DisplayName").toStdString();
        app.type = EpicProvider;
        app.uri = "com.epicgames.launcher://apps/" + text("AppName").toStdString() + "?action=launch";
        app.path = executable.text();
        apps.emplace(executable, std::move(app));
    }

    for (const auto& entry : apps)
        LOG(info, "[EpicGamesScanner] Found epic games - " + entry.second.toString());
    if (apps.empty())
        LOG(info, "[EpicGamesScanner] No Epic Games installations found.");
}
