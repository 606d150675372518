#include "win/TextConversion.h"

#include <win/RegistryKey.h>
#include <win/StandInStore.h>
#include <win/wmi.h>

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

namespace win {

namespace {

constexpr const wchar_t* adapterClass = L"Win32_NetworkAdapter";
constexpr const char* adapterKind = "wmi-network-adapters";
constexpr const wchar_t* rootDirectoryClass = L"Win32_LogicalDiskRootDirectory";
constexpr const wchar_t* advancedPropertyClass = L"MSFT_NetAdapterAdvancedPropertySettingData";
constexpr const wchar_t* adapterClassKey
    = L"SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e972-e325-11ce-bfc1-08002be10318}\\";

std::mutex rootMutex;
std::string netRoot = "/sys/class/net";

std::wstring lower(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return wchar_t(std::towlower(c)); });
    return text;
}

std::wstring trim(const std::wstring& text)
{
    const auto first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos)
        return {};
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

std::optional<std::string> readLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line))
        return std::nullopt;
    return line;
}

std::wstring text(const WmiValue& value)
{
    if (const auto* s = std::get_if<std::wstring>(&value))
        return *s;
    if (const auto* n = std::get_if<std::int32_t>(&value))
        return std::to_wstring(*n);
    if (const auto* b = std::get_if<bool>(&value))
        return *b ? L"1" : L"0";
    return {};
}

} // namespace

WmiServices::WmiServices(std::shared_ptr<StandInStore> store, bool standardCimv2)
    : store(std::move(store))
    , standardCimv2(standardCimv2)
{
}

void WmiServices::setNetRoot(std::string folder)
{
    std::lock_guard lock(rootMutex);
    netRoot = std::move(folder);
}

HResult WmiServices::connect(
    const std::wstring& nameSpace, std::unique_ptr<WmiServices>& services, std::shared_ptr<StandInStore> store)
{
    if (!store)
        store = std::make_shared<StandInStore>();
    try {
        const auto state = store->get("wmi", "service");
        if (state && state->count("running") && state->at("running") == "0")
            return RpcServerUnavailable;
        if (state && state->count("repository") && state->at("repository") != "ok")
            return WbemInitializationFailure;
    } catch (const std::exception&) {
        return WbemFailed;
    }
    const std::wstring wanted = lower(nameSpace);
    if (wanted != L"root\\cimv2" && wanted != L"root\\standardcimv2")
        return WbemInvalidNamespace;
    services.reset(new WmiServices(std::move(store), wanted == L"root\\standardcimv2"));
    return WbemOk;
}

std::vector<WmiObject> WmiServices::adapters() const
{
    std::string root;
    {
        std::lock_guard lock(rootMutex);
        root = netRoot;
    }
    std::vector<std::pair<int, WmiObject>> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
        const auto index = readLine(entry.path() / "ifindex");
        if (!index)
            continue;
        WmiObject adapter;
        const std::string name = entry.path().filename().string();
        adapter[L"DeviceID"] = wideFromUtf8(*index);
        adapter[L"Name"] = wideFromUtf8(name);
        std::error_code ignored;
        const auto driver = std::filesystem::read_symlink(entry.path() / "device" / "driver", ignored);
        adapter[L"ProductName"] = wideFromUtf8(driver.empty() ? name : driver.filename().string());
        const auto mac = readLine(entry.path() / "address");
        if (mac && !mac->empty() && *mac != "00:00:00:00:00:00") {
            std::string upper = *mac;
            std::transform(
                upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
            adapter[L"MACAddress"] = wideFromUtf8(upper);
        } else {
            adapter[L"MACAddress"] = std::monostate {};
        }
        adapter[L"PhysicalAdapter"] = std::filesystem::exists(entry.path() / "device", ignored);
        bool enabled = readLine(entry.path() / "operstate").value_or("down") != "down";
        try {
            if (const auto stored = store->get(adapterKind, *index); stored && stored->count("enabled"))
                enabled = stored->at("enabled") == "1";
        } catch (const std::exception&) {
            // An unreadable store: the machine's own state.
        }
        adapter[L"NetEnabled"] = enabled;
        int number = 0;
        try {
            number = std::stoi(*index);
        } catch (const std::exception&) {
            continue;
        }
        found.emplace_back(number, std::move(adapter));
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<WmiObject> objects;
    for (auto& [index, adapter] : found)
        objects.push_back(std::move(adapter));
    return objects;
}

HResult WmiServices::execQuery(const std::wstring& query, std::vector<WmiObject>& objects) const
{
    objects.clear();
    const std::wstring lowered = lower(query);
    if (lowered.rfind(L"select ", 0) != 0)
        return WbemInvalidQuery;
    const auto from = lowered.find(L" from ");
    if (from == std::wstring::npos)
        return WbemInvalidQuery;
    std::vector<std::wstring> names;
    const std::wstring list = query.substr(7, from - 7);
    for (std::size_t start = 0; start <= list.size();) {
        const auto comma = std::min(list.find(L',', start), list.size());
        const std::wstring name = trim(list.substr(start, comma - start));
        if (name.empty())
            return WbemInvalidQuery;
        names.push_back(name);
        start = comma + 1;
    }
    std::wstring rest = trim(query.substr(from + 6));
    std::wstring className = rest, whereName, whereValue;
    const auto where = lower(rest).find(L" where ");
    if (where != std::wstring::npos) {
        className = trim(rest.substr(0, where));
        const std::wstring condition = rest.substr(where + 7);
        const auto equals = condition.find(L'=');
        if (equals == std::wstring::npos)
            return WbemInvalidQuery;
        whereName = trim(condition.substr(0, equals));
        whereValue = trim(condition.substr(equals + 1));
        if (whereValue.size() >= 2 && (whereValue.front() == L'"' || whereValue.front() == L'\''))
            whereValue = whereValue.substr(1, whereValue.size() - 2);
    }
    std::vector<WmiObject> instances;
    if (standardCimv2 && lower(className) == lower(advancedPropertyClass))
        instances = advancedProperties();
    else if (!standardCimv2 && lower(className) == lower(adapterClass))
        instances = adapters();
    else if (!standardCimv2 && lower(className) == lower(rootDirectoryClass))
        instances = rootDirectories();
    else
        return WbemInvalidClass;
    for (auto& adapter : instances) {
        if (!whereName.empty()) {
            const auto value = adapter.find(whereName);
            if (value == adapter.end())
                return WbemInvalidQuery;
            const std::wstring have = text(value->second);
            const bool flag = std::holds_alternative<bool>(value->second);
            const std::wstring want = flag && lower(whereValue) == L"true" ? L"1"
                : flag && lower(whereValue) == L"false"                    ? L"0"
                                                                           : whereValue;
            if (have != want)
                continue;
        }
        if (names.size() == 1 && names.front() == L"*") {
            objects.push_back(std::move(adapter));
            continue;
        }
        WmiObject selected;
        for (const auto& name : names) {
            const auto value = adapter.find(name);
            if (value == adapter.end())
                return WbemInvalidQuery;
            selected[name] = value->second;
        }
        objects.push_back(std::move(selected));
    }
    return WbemOk;
}

std::vector<WmiObject> WmiServices::rootDirectories() const
{
    // The one disk of this machine as the system names its system drive.
    return { { { L"GroupComponent", std::wstring(L"\\\\.\\root\\cimv2:Win32_LogicalDisk.DeviceID=\"C:\"") },
        { L"PartComponent", std::wstring(L"\\\\.\\root\\cimv2:Win32_Directory.Name=\"C:\\\\\"") } } };
}

std::vector<WmiObject> WmiServices::advancedProperties() const
{
    std::vector<WmiObject> objects;
    for (const auto& adapter : adapters()) {
        const auto id = adapter.find(L"DeviceID");
        if (id == adapter.end())
            continue;
        int number = 0;
        try {
            number = std::stoi(text(id->second));
        } catch (const std::exception&) {
            continue;
        }
        wchar_t subKey[16];
        std::swprintf(subKey, 16, L"%04d", number);
        RegistryKey key(store);
        if (!key.open(RegistryKey::LocalMachine, adapterClassKey + std::wstring(subKey), false, RegistryKey::View64))
            continue;
        for (const auto& name : key.valueNames()) {
            if (name.empty() || name.front() != L'*')
                continue;
            std::wstring value;
            key.readString(name, value);
            objects.push_back(
                { { L"Name", adapter.at(L"Name") }, { L"RegistryKeyword", name }, { L"RegistryValue", value } });
        }
    }
    return objects;
}

HResult WmiServices::getObject(const std::wstring& className) const
{
    return lower(className) == lower(standardCimv2 ? advancedPropertyClass : adapterClass) ? WbemOk : WbemNotFound;
}

HResult WmiServices::propertyNames(const std::wstring& className, std::vector<std::wstring>& names) const
{
    names.clear();
    if (standardCimv2) {
        if (lower(className) != lower(advancedPropertyClass))
            return WbemNotFound;
        names = { L"Name", L"RegistryKeyword", L"RegistryValue" };
        return WbemOk;
    }
    if (lower(className) != lower(adapterClass))
        return WbemNotFound;
    names = { L"DeviceID", L"MACAddress", L"Name", L"NetEnabled", L"PhysicalAdapter", L"ProductName" };
    return WbemOk;
}

HResult WmiServices::getMethod(const std::wstring& className, const std::wstring& method) const
{
    if (standardCimv2 || lower(className) != lower(adapterClass))
        return WbemNotFound;
    return method == L"Disable" || method == L"Enable" ? WbemOk : WbemNotFound;
}

HResult WmiServices::execMethod(const std::wstring& objectPath, const std::wstring& method)
{
    if (standardCimv2)
        return WbemInvalidClass;
    const std::wstring prefix = std::wstring(adapterClass) + L".DeviceID=\"";
    if (objectPath.rfind(prefix, 0) != 0 || objectPath.size() < prefix.size() + 1 || objectPath.back() != L'"')
        return WbemInvalidQuery;
    if (method != L"Disable" && method != L"Enable")
        return WbemMethodNotImplemented;
    const std::wstring id = objectPath.substr(prefix.size(), objectPath.size() - prefix.size() - 1);
    const auto all = adapters();
    const bool known = std::any_of(
        all.begin(), all.end(), [&](const WmiObject& adapter) { return text(adapter.at(L"DeviceID")) == id; });
    if (!known)
        return WbemNotFound;
    try {
        store->put(adapterKind, utf8FromWide(id), { { "enabled", method == L"Enable" ? "1" : "0" } });
    } catch (const std::exception&) {
        return WbemFailed;
    }
    return WbemOk;
}

} // namespace win
