#pragma once

// The system's management instrumentation as the client uses it: one namespace ("ROOT\CIMV2"),
// the class "Win32_NetworkAdapter" with its "Disable" and "Enable" methods. Its instances are this
// machine's network interfaces, read from sysfs at each query: "DeviceID" the interface index,
// "ProductName" the driver (else the interface name), "MACAddress" the hardware address in
// upper case (null when it has none), "PhysicalAdapter" whether a device backs it, "NetEnabled"
// whether it is up. A method call is kept in the stand-in store (kind "wmi-network-adapters",
// one record per DeviceID, field "enabled") and read back as "NetEnabled"; nothing of the host
// changes. The record "service" of kind "wmi" with "running" = "0" stands for a stopped
// service: connecting then fails, as it does while its field "repository" is not "ok"
// ("inconsistent": a salvage mends it; "corrupt": only a rebuild or reset does; see
// system_tools.h for "winmgmt" and "net").
//
// "Win32_LogicalDiskRootDirectory" has one object: the system drive C: and its root directory.
//
// The namespace "ROOT\StandardCimv2" holds "MSFT_NetAdapterAdvancedPropertySettingData": one
// object per advanced keyword an adapter's driver keeps, as the system keeps them, in the
// adapter's driver key of the stand-in registry
// ("SYSTEM\CurrentControlSet\Control\Class\{4d36e972-e325-11ce-bfc1-08002be10318}\" and the
// DeviceID in four digits): each value whose name begins with "*" gives "Name" (the adapter's
// name), "RegistryKeyword" (the value's name) and "RegistryValue" (its text).
//
// Results are the system's codes (HRESULT). Any thread; each object is used by one thread.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace win {

class StandInStore;

using HResult = std::int32_t;
constexpr HResult WbemOk = 0;
constexpr HResult WbemNotFound = HResult(0x80041002u);
constexpr HResult WbemInvalidNamespace = HResult(0x8004100Eu);
constexpr HResult WbemInvalidClass = HResult(0x80041010u);
constexpr HResult WbemInvalidQuery = HResult(0x80041017u);
constexpr HResult WbemMethodNotImplemented = HResult(0x80041055u);
constexpr HResult RpcServerUnavailable = HResult(0x800706BAu);
constexpr HResult WbemFailed = HResult(0x80041001u);
constexpr HResult WbemInitializationFailure = HResult(0x80041014u);

// A property's value: null, text, 32-bit number or flag.
using WmiValue = std::variant<std::monostate, std::wstring, std::int32_t, bool>;
using WmiObject = std::map<std::wstring, WmiValue>;

class WmiServices {
public:
    // Connects to `nameSpace` (letter case ignored). `store` none: the process's store.
    static HResult connect(const std::wstring& nameSpace, std::unique_ptr<WmiServices>& services,
        std::shared_ptr<StandInStore> store = nullptr);

    // "SELECT <names joined by ','> FROM <class> [WHERE <name>=<value>]": the matching objects with
    // the selected properties (every property for "*").
    HResult execQuery(const std::wstring& query, std::vector<WmiObject>& objects) const;
    HResult getObject(const std::wstring& className) const;
    // The class's own (non-system) property names, as the class definition lists them.
    HResult propertyNames(const std::wstring& className, std::vector<std::wstring>& names) const;
    HResult getMethod(const std::wstring& className, const std::wstring& method) const;
    // `objectPath`: Win32_NetworkAdapter.DeviceID="<id>".
    HResult execMethod(const std::wstring& objectPath, const std::wstring& method);

    // Where the interfaces are read (tests point it at a folder of their own).
    static void setNetRoot(std::string folder);

private:
    WmiServices(std::shared_ptr<StandInStore> store, bool standardCimv2);
    std::vector<WmiObject> adapters() const;
    std::vector<WmiObject> advancedProperties() const;
    std::vector<WmiObject> rootDirectories() const;

    std::shared_ptr<StandInStore> store;
    bool standardCimv2 = false;
};

} // namespace win
