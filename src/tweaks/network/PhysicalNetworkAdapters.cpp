#include "tweaks/network/PhysicalNetworkAdapters.h"

#include "app/log/Log.h"
#include "tweaks/WmiConnection.h"

#include <stdexcept>

std::vector<PhysicalNetworkAdapter> physicalNetworkAdapters()
{
    std::vector<PhysicalNetworkAdapter> adapters;
    WmiConnection wmi = connectWmi(L"ROOT\\CIMV2");
    const auto rows
        = wmi.select(L"Win32_NetworkAdapter WHERE PhysicalAdapter=1", { L"DeviceID", L"ProductName", L"MACAddress" });
    for (const auto& row : rows) {
        // A faulty row costs only itself.
        try {
            adapters.push_back({ row.at(0), row.at(1), row.at(2) });
        } catch (const std::exception& e) {
            LOG(error, std::string("Cannot process network adapter: ") + e.what());
        }
    }
    return adapters;
}

void setNetworkAdapterEnabled(const std::wstring& deviceId, bool disable)
{
    WmiConnection wmi = connectWmi(L"ROOT\\CIMV2");
    win::WmiServices& services = wmi.services();
    const std::wstring className = L"Win32_NetworkAdapter";
    if (const auto result = services.getObject(className); result != win::WbemOk)
        throw std::runtime_error("Cannot get an object: " + formatComError(result));
    const std::wstring method = disable ? L"Disable" : L"Enable";
    if (const auto result = services.getMethod(className, method); result != win::WbemOk)
        throw std::runtime_error("Cannot get a method: " + formatComError(result));
    // The identifier goes in as it is: callers pass one the system gave them.
    const std::wstring path = className + L".DeviceID=\"" + deviceId + L"\"";
    if (const auto result = services.execMethod(path, method); result != win::WbemOk)
        throw std::runtime_error("Cannot execute method: " + formatComError(result));
}
