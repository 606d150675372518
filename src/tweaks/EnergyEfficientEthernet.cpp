#include "tweaks/EnergyEfficientEthernet.h"

#include "app/log/Log.h"
#include "tweaks/RegistryText.h"
#include "tweaks/WmiConnection.h"
#include "tweaks/network/PhysicalNetworkAdapters.h"

#include <win/RegistryKey.h>

#include <cstdio>
#include <stdexcept>
#include <thread>

namespace {

constexpr const wchar_t* eeeKeyword = L"*EEE";
constexpr const char* virtualNames[] = { "Virtual", "VPN", "Hyper-V", "Loopback", "Tunnel", "Bluetooth", "TAP" };

using tweaks::narrow;

// Decimal, an optional sign, nothing else; throws std::invalid_argument otherwise.
int deviceNumber(const std::wstring& deviceId)
{
    std::size_t used = 0;
    int number = 0;
    try {
        number = std::stoi(deviceId, &used, 10);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != deviceId.size() || deviceId.front() == L' ')
        throw std::invalid_argument("DeviceID \"" + narrow(deviceId) + "\" is not a number");
    return number;
}

} // namespace

bool isVirtualAdapter(const std::string& macAddress, const std::string& productName)
{
    if (macAddress.empty())
        return true;
    for (const char* name : virtualNames) {
        if (productName.find(name) != std::string::npos)
            return true;
    }
    return false;
}

bool openAdapterClassKey(int index, bool write, win::RegistryKey& key)
{
    wchar_t subKey[24];
    std::swprintf(subKey, 24, L"%04d", index);
    const std::wstring path
        = L"SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e972-e325-11ce-bfc1-08002be10318}\\" + std::wstring(subKey);
    return key.open(win::RegistryKey::LocalMachine, path, write, win::RegistryKey::View64);
}

bool isEeeEnabled()
{
    for (const auto& adapter : physicalNetworkAdapters()) {
        try {
            const std::string id = narrow(adapter.deviceId);
            const std::string product = narrow(adapter.productName);
            if (isVirtualAdapter(narrow(adapter.macAddress), product))
                continue;
            LOG(debug, "[EEE] Found physical network adapter: DeviceID: " + id + " | ProductName: " + product);
            const int index = deviceNumber(adapter.deviceId);
            win::RegistryKey key;
            if (!openAdapterClassKey(index, false, key))
                throw std::runtime_error("Cannot open registry branch for device " + id);
            std::wstring value;
            // Without the keyword the adapter has no EEE to be on.
            if (!key.readString(eeeKeyword, value) || (!value.empty() && value.front() == L'0'))
                continue;
            LOG(debug, "[EEE] Enabled at least for \"" + product + "\"");
            return true;
        } catch (const std::exception& e) {
            LOG(error, std::string("[EEE] Cannot process network adapter: ") + e.what());
        }
    }
    return false;
}

bool isEeeSupported()
{
    WmiConnection wmi = connectWmi(L"ROOT\\StandardCimv2");
    const std::wstring name = wmi.queryString(
        std::string("SELECT Name FROM MSFT_NetAdapterAdvancedPropertySettingData WHERE RegistryKeyword = \"*EEE\""),
        L"Name");
    if (name.empty()) {
        LOG(debug, "[EEE] Not supported by any adapter");
        return false;
    }
    LOG(debug, makeFormat("[EEE] Supported at least by %1%") % narrow(name));
    return true;
}

bool setEeeEnabled(bool enable, const std::function<void(std::wstring deviceId)>& startRestart)
{
    const auto adapters = physicalNetworkAdapters();
    if (adapters.empty())
        return false;
    int switched = 0;
    bool failed = false;
    for (const auto& adapter : adapters) {
        try {
            const std::string id = narrow(adapter.deviceId);
            win::RegistryKey key;
            if (!openAdapterClassKey(deviceNumber(adapter.deviceId), true, key))
                throw std::runtime_error("Cannot open registry branch for device " + id);
            // An adapter whose driver does not offer the keyword is left alone.
            std::wstring current;
            if (!key.readString(eeeKeyword, current))
                continue;
            if (!key.writeString(eeeKeyword, enable ? L"1" : L"0"))
                throw std::runtime_error("Cannot set registry key for device " + id);
            ++switched;
            LOG(debug, "[EEE] Restart network adapter " + id + "...");
            if (startRestart)
                startRestart(adapter.deviceId);
            else
                std::thread([deviceId = adapter.deviceId] { restartNetworkAdapter(deviceId); }).detach();
        } catch (const std::exception& e) {
            failed = true;
            LOG(error, std::string("[EEE] Cannot process network adapter: ") + e.what());
        }
    }
    return switched > 0 && !failed;
}

void restartNetworkAdapter(std::wstring deviceId, const AdapterSwitch& setDisabled, const RestartRetries& retries)
{
    try {
        setDisabled(deviceId, true);
    } catch (const std::exception& e) {
        LOG(error, std::string("[EEE] Cannot restart network adapter: ") + e.what());
        return;
    }
    // Switched off, the adapter must come back: the enable is tried again before giving up.
    for (int attempt = 1;; ++attempt) {
        try {
            setDisabled(deviceId, false);
            LOG(debug, "[EEE] Restarted network adapter " + narrow(deviceId));
            return;
        } catch (const std::exception& e) {
            LOG(error, std::string("[EEE] Cannot restart network adapter: ") + e.what());
            if (attempt >= retries.enableAttempts)
                return;
        }
        std::this_thread::sleep_for(retries.pause);
    }
}
