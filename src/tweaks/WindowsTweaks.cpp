#include "tweaks/WindowsTweaks.h"

#include "app/log/Log.h"
#include "tweaks/RegistryText.h"

#include <win/RegistryKey.h>

#include <QOperatingSystemVersion>
#include <QString>
#include <QSysInfo>

#include <cstdint>
#include <cstdio>
#include <functional>

namespace {

using win::RegistryKey;

struct RegistryValue {
    int hive;
    const wchar_t* path;
    const wchar_t* name;
};

constexpr const wchar_t* gameDvrPath = L"Software\\Microsoft\\Windows\\CurrentVersion\\GameDVR";
constexpr RegistryValue gameDvrKeys[] = {
    { RegistryKey::CurrentUser, gameDvrPath, L"AppCaptureEnabled" },
    { RegistryKey::CurrentUser, gameDvrPath, L"HistoricalCaptureEnabled" },
};
constexpr const wchar_t* perflibPath = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Perflib";
constexpr const wchar_t* perfCountersValue = L"Disable Performance Counters";
constexpr RegistryValue deliveryOptimizationKeys[] = {
    { RegistryKey::LocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\DeliveryOptimization\\Settings",
        L"DownloadMode" },
    { RegistryKey::LocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\DeliveryOptimization\\Config",
        L"DODownloadMode" },
};

constexpr int controlSets = 1000;

using tweaks::narrow;

// Visits the core parking key of each control set in order until one is missing or `step`
// answers false. An exception ends the walk.
void walkControlSets(const std::function<bool(RegistryKey&)>& step)
{
    for (int i = 0; i < controlSets; ++i) {
        try {
            const std::wstring path = corePowerSettingPath(controlSetName(i));
            RegistryKey key;
            if (!key.open(RegistryKey::LocalMachine, path, true, RegistryKey::View64))
                return;
            LOG(debug, "Found Core Parking key: " + narrow(path));
            if (!step(key))
                return;
        } catch (const std::exception& e) {
            LOG(error, e.what());
            return;
        }
    }
}

// The tool's output, or nothing when it did not finish.
std::optional<std::string> runFsutil(const SystemToolRunner& run, std::vector<std::string> args)
{
    args.insert(args.begin(), { "behavior" });
    const auto result = run("fsutil.exe", args);
    if (!result)
        return std::nullopt;
    return result->output;
}

} // namespace

std::wstring corePowerSettingPath(const std::wstring& controlSet)
{
    return L"SYSTEM\\" + controlSet
        + L"\\Control\\Power\\PowerSettings\\54533251-82be-4824-96c1-47b60b740d00\\"
          L"0cc5b647-c1df-4637-891a-dec35c318583";
}

std::wstring controlSetName(int index)
{
    if (index == 0)
        return L"CurrentControlSet";
    wchar_t digits[8];
    std::swprintf(digits, 8, L"%03d", index);
    return std::wstring(L"ControlSet") + digits;
}

bool coreParkingDisabled()
{
    bool result = true;
    walkControlSets([&](RegistryKey& key) {
        std::uint32_t value = 0;
        if (key.readDword(L"ValueMax", value) && value != 0) {
            result = false;
            return false;
        }
        return true;
    });
    return result;
}

bool setCoreParkingEnabled(bool enable)
{
    LOG(info, std::string(enable ? "Enabling" : "Disabling") + " Cores Parking...");
    bool result = true;
    walkControlSets([&](RegistryKey& key) {
        result = key.writeDword(L"ValueMax", enable ? 100 : 0);
        return result;
    });
    return result;
}

bool gameBarEnabled()
{
    RegistryKey first;
    std::uint32_t value = 1;
    if (!first.open(RegistryKey::CurrentUser, gameDvrPath, false, RegistryKey::View64)
        || !first.readDword(L"AppCaptureEnabled", value) || value != 0)
        return true;
    RegistryKey second;
    value = 1;
    if (!second.open(RegistryKey::CurrentUser, gameDvrPath, false, RegistryKey::View64))
        return true;
    return !(second.readDword(L"HistoricalCaptureEnabled", value) && value == 0);
}

void setGameBarEnabled(bool enable)
{
    const char* state = enable ? "Enabled" : "Disabled";
    const char* what[] = { "Game Bar", "Game DVR" };
    const char* failure[] = { "[GameDVR] Cannot enable GameBar", "[GameDVR] Cannot enable GameDVR" };
    for (int i = 0; i < 2; ++i) {
        RegistryKey key;
        if (key.create(gameDvrKeys[i].hive, gameDvrKeys[i].path) && key.writeDword(gameDvrKeys[i].name, enable ? 1 : 0))
            LOG(info, std::string("Changed status of ") + what[i] + ": " + state);
        else
            LOG(error, failure[i]);
    }
}

bool gameBarTweakSupported()
{
    return QSysInfo::productType() == QLatin1String("windows") && QSysInfo::productVersion() == QLatin1String("10");
}

bool ntfsLastAccessDisabled(const SystemToolRunner& run)
{
    const auto output = runFsutil(run, { "query", "disableLastAccess" });
    const bool disabled = output && output->find("DisableLastAccess = 1") != std::string::npos
        && output->find("DisableLastAccess = 0") == std::string::npos;
    LOG(info, std::string("NTFS Last Access Update: ") + (disabled ? "Disabled" : "Enabled"));
    return disabled;
}

bool setNtfsLastAccessDisabled(bool disable, const SystemToolRunner& run)
{
    const auto output = runFsutil(run, { "set", "disableLastAccess", disable ? "1" : "0" });
    return output && output->find(disable ? "DisableLastAccess = 1" : "DisableLastAccess = 0") != std::string::npos;
}

bool windowsPerfCountersDisabled()
{
    bool disabled = false;
    try {
        RegistryKey key;
        std::uint32_t value = 0;
        if (key.open(RegistryKey::LocalMachine, perflibPath, false, RegistryKey::View64)
            && key.readDword(perfCountersValue, value))
            disabled = value == 1;
    } catch (const std::exception&) {
        disabled = false;
    }
    LOG(info, std::string("Windows Performance Counters: ") + (disabled ? "Disabled" : "Enabled"));
    return disabled;
}

bool setWindowsPerfCountersDisabled(bool disable)
{
    try {
        RegistryKey key;
        if (!key.create(RegistryKey::LocalMachine, perflibPath)) {
            LOG(error, "Failed to open registry key to disable Windows Performance Counters");
            return false;
        }
        if (!key.writeDword(perfCountersValue, disable ? 1 : 0)) {
            LOG(error, "Failed to change registry key to disable Windows Performance Counters");
            return false;
        }
        LOG(info, std::string("Windows Performance Counters: ") + (disable ? "Disabled" : "Enabled"));
        return true;
    } catch (const std::exception& e) {
        LOG(error, std::string("Failed to disable Windows Performance Counters: ") + e.what());
        return false;
    }
}

bool isWindows10OrLater()
{
    const auto current = QOperatingSystemVersion::current();
    return current.type() == QOperatingSystemVersion::Windows && current >= QOperatingSystemVersion::Windows10;
}

bool deliveryOptimizationEnabled()
{
    bool result = false;
    for (const auto& entry : deliveryOptimizationKeys) {
        try {
            RegistryKey key;
            std::uint32_t value = 0;
            if (key.open(entry.hive, entry.path, true, RegistryKey::View64) && key.readDword(entry.name, value)
                && value != 0)
                result = true;
        } catch (const std::exception&) {
        }
    }
    LOG(info, std::string("Windows Update Delivery Optimization: ") + (result ? "Enabled" : "Disabled"));
    return result;
}

bool disableDeliveryOptimization()
{
    bool result = false;
    for (const auto& entry : deliveryOptimizationKeys) {
        try {
            RegistryKey key;
            if (!key.create(entry.hive, entry.path)) {
                LOG(error, "Failed to open registry key to disable Windows Update Delivery Optimization");
                continue;
            }
            if (key.writeDword(entry.name, 0)) {
                result = true;
                LOG(info, "Windows Update Delivery Optimization: Disabled");
            } else {
                LOG(error, "Failed to change registry key to Windows Update Delivery Optimization");
            }
        } catch (const std::exception& e) {
            LOG(error, std::string("Failed to disable Windows Update Delivery Optimization: ") + e.what());
        }
    }
    return result;
}
