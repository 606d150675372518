#include "catalogue/scanner/GenericScanner.h"

#include "app/log/Log.h"
#include "catalogue/scanner/ScannerHelper.h"

#include <win/RegistryKey.h>

#include <exception>

const GenericScanner::UninstallKey GenericScanner::uninstallKeys[4] = {
    { 0, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall" },
    { 0, L"SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall" },
    { 1, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall" },
    { 1, L"SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall" },
};

GenericScanner::GenericScanner(std::shared_ptr<win::StandInStore> registry)
    : registry(std::move(registry))
{
}

bool GenericScanner::isExcludedPath(const std::wstring& path)
{
    static const wchar_t* const excluded[]
        = { L"\\windows\\", L"\\system32\\", L"\\syswow64\\", L"temp\\", L"setup.exe", L"uninstall.exe",
              L"unins000.exe", L"install.exe", L"vcredist", L"dxwebsetup", L"crashhandler", L"eac_launcher" };
    // A path of this machine has '/' where the system's has '\'.
    const std::wstring lower = scanner_helper::normalizePath(path).text();
    for (const wchar_t* text : excluded) {
        if (lower.find(text) != std::wstring::npos)
            return true;
    }
    return false;
}

std::optional<scanner_helper::DiscoveredApp> GenericScanner::findDiscovered(const std::wstring& pattern) const
{
    for (const auto& [key, app] : apps) {
        if (scanner_helper::matchSuffixPattern(key.text(), pattern))
            return app;
    }
    return std::nullopt;
}

GenericScanner::Map GenericScanner::scanUninstallKeys() const
{
    using namespace scanner_helper;
    LOG(info, "[GenericScanner] Scanning uninstaller registry keys...");
    Map found;
    for (const UninstallKey& row : uninstallKeys) {
        win::RegistryKey key(registry);
        if (!key.open(row.hive, row.subKey, false, win::RegistryKey::DefaultView))
            continue;
        const auto info = key.queryInfo();
        if (!info)
            continue;
        for (std::size_t i = 0; i < info->subKeys; ++i) {
            const auto name = key.subKeyName(i, info->longestSubKeyName + 1);
            if (!name)
                continue;
            win::RegistryKey record(registry);
            if (!record.open(row.hive, std::wstring(row.subKey) + L"\\" + *name, false, win::RegistryKey::DefaultView))
                continue;
            std::wstring displayName;
            if (!record.readString(L"DisplayName", displayName))
                continue;
            std::optional<std::wstring> executable; // as the record names it
            std::wstring icon;
            std::wstring installLocation;
            if (record.readString(L"DisplayIcon", icon)) {
                if (const auto comma = icon.rfind(L','); comma != std::wstring::npos)
                    icon.resize(comma);
                if (extensionOf(icon) == L".exe")
                    executable = icon;
            }
            if (!executable && record.readString(L"InstallLocation", installLocation)) {
                const std::wstring candidate = joinPath(installLocation, displayName + L".exe");
                if (pathExists(candidate))
                    executable = candidate;
            }
            if (!executable)
                continue;
            // Matched by its normalised form; opened by the name this machine gives the file.
            const std::wstring file = machinePath(*executable);
            DiscoveredApp app;
            app.name = toUtf8(displayName);
            app.type = GenericProvider;
            app.uri = fileUri(file);
            app.path = file;
            found.emplace(normalizePath(*executable), std::move(app));
        }
    }
    LOG(info, "[GenericScanner] Finished scanning uninstaller registry keys.");
    return found;
}

GenericScanner::Map GenericScanner::scanTelemetryKeys() const
{
    using namespace scanner_helper;
    LOG(info, "[GenericScanner] Scanning telemetry registry keys...");
    Map found;
    win::RegistryKey key(registry);
    if (!key.open(win::RegistryKey::CurrentUser, compatibilityStore, false, win::RegistryKey::DefaultView))
        return found;
    for (const std::wstring& name : key.valueNames()) {
        if (extensionOf(name) != L".exe" || !pathExists(name) || isExcludedPath(name))
            continue;
        const NormalizedPath executable = normalizePath(name);
        const std::wstring file = machinePath(name);
        DiscoveredApp app;
        app.name = toUtf8(stemOf(name));
        app.type = GenericProvider;
        app.uri = fileUri(file);
        app.path = file;
        found.emplace(executable, std::move(app));
    }
    LOG(info, "[GenericScanner] Finished scanning telemetry registry keys.");
    return found;
}

void GenericScanner::scan()
{
    Map uninstalled;
    try {
        uninstalled = scanUninstallKeys();
    } catch (const std::exception& e) {
        LOG(error, std::string("[GenericScanner] Error scanning uninstaller registry: ") + e.what());
    } catch (...) {
        LOG(error, "[GenericScanner] Unknown exception scanning uninstaller registry");
    }
    Map telemetry;
    try {
        telemetry = scanTelemetryKeys();
    } catch (const std::exception& e) {
        LOG(error, std::string("[GenericScanner] Error scanning telemetry registry: ") + e.what());
    } catch (...) {
        LOG(error, "[GenericScanner] Unknown exception scanning telemetry registry");
    }
    apps.merge(uninstalled);
    apps.merge(telemetry);
    for (const auto& entry : apps)
        LOG(info, "[GenericScanner] Found generic games - " + entry.second.toString());
    if (apps.empty())
        LOG(info, "[GenericScanner] No generic games installations found.");
}
