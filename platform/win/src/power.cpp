#include "win/TextConversion.h"

#include <win/StandInStore.h>
#include <win/power.h>

#include <cctype>
#include <cstdio>
#include <exception>
#include <random>
#include <vector>

namespace win {

namespace power {
namespace {

constexpr const char* schemesKind = "power-schemes";
constexpr const char* powerKind = "power";

struct BuiltIn {
    const char* guid;
    const char* name;
};
constexpr BuiltIn builtIns[] = {
    { balancedScheme, "Balanced" },
    { "{8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c}", "High performance" },
    { "{a1841308-3541-4fab-bc81-f71556f20b4a}", "Power saver" },
    { ultimatePerformanceScheme, "Ultimate Performance" },
};

std::shared_ptr<StandInStore> storeOr(std::shared_ptr<StandInStore> store)
{
    return store ? std::move(store) : std::make_shared<StandInStore>();
}

bool available(StandInStore& store)
{
    const auto service = store.get(powerKind, "service");
    return !(service && service->count("available") && service->at("available") == "0");
}

// Every scheme in the system's order: the built-in ones, then the copies.
std::vector<std::string> schemeNames(StandInStore& store)
{
    std::vector<std::string> names;
    for (const auto& builtIn : builtIns)
        names.push_back(builtIn.guid);
    for (const auto& stored : store.names(schemesKind)) {
        bool isBuiltIn = false;
        for (const auto& builtIn : builtIns)
            isBuiltIn = isBuiltIn || stored == builtIn.guid;
        if (!isBuiltIn)
            names.push_back(stored);
    }
    return names;
}

std::optional<StandInStore::Fields> scheme(StandInStore& store, const Guid& guid)
{
    const std::string name = guid.text();
    if (auto stored = store.get(schemesKind, name))
        return stored;
    for (const auto& builtIn : builtIns) {
        if (name == builtIn.guid)
            return StandInStore::Fields { { "name", builtIn.name } };
    }
    return std::nullopt;
}

// Runs `body` against the store unless power management is missing; a store failure is the
// system's "cannot read" answer.
template <typename Body> int guarded(std::shared_ptr<StandInStore> store, Body body)
{
    try {
        auto held = storeOr(std::move(store));
        if (!available(*held))
            return powerUnavailable;
        return body(*held);
    } catch (const std::exception&) {
        return fileNotFound;
    }
}

} // namespace

int getActiveScheme(Guid& guid, std::shared_ptr<StandInStore> store)
{
    return guarded(std::move(store), [&](StandInStore& held) {
        const auto active = held.get(powerKind, "active");
        const auto parsed
            = Guid::parse(active && active->count("scheme") ? active->at("scheme") : std::string(balancedScheme));
        if (!parsed)
            return fileNotFound;
        guid = *parsed;
        return errorSuccess;
    });
}

int readFriendlyName(const Guid& guid, std::size_t bufferBytes, std::wstring& name, std::shared_ptr<StandInStore> store)
{
    return guarded(std::move(store), [&](StandInStore& held) {
        const auto fields = scheme(held, guid);
        if (!fields)
            return fileNotFound;
        const std::wstring stored = wideFromUtf8(fields->count("name") ? fields->at("name") : std::string());
        if ((stored.size() + 1) * 2 > bufferBytes)
            return moreData;
        name = stored;
        return errorSuccess;
    });
}

int writeFriendlyName(const Guid& guid, const std::wstring& name, std::shared_ptr<StandInStore> store)
{
    return guarded(std::move(store), [&](StandInStore& held) {
        auto fields = scheme(held, guid);
        if (!fields)
            return fileNotFound;
        (*fields)["name"] = utf8FromWide(name.substr(0, name.find(L'\0')));
        held.put(schemesKind, guid.text(), *fields);
        return errorSuccess;
    });
}

int enumerateSchemes(std::size_t index, Guid& guid, std::shared_ptr<StandInStore> store)
{
    return guarded(std::move(store), [&](StandInStore& held) {
        const auto names = schemeNames(held);
        if (index >= names.size())
            return noMoreItems;
        const auto parsed = Guid::parse(names[index]);
        if (!parsed)
            return fileNotFound;
        guid = *parsed;
        return errorSuccess;
    });
}

int duplicateScheme(const Guid& source, Guid& copy, std::shared_ptr<StandInStore> store)
{
    return guarded(std::move(store), [&](StandInStore& held) {
        const auto fields = scheme(held, source);
        if (!fields)
            return fileNotFound;
        std::random_device random;
        Guid made;
        for (auto& byte : made.bytes)
            byte = static_cast<std::uint8_t>(random());
        made.bytes[6] = static_cast<std::uint8_t>((made.bytes[6] & 0x0f) | 0x40);
        made.bytes[8] = static_cast<std::uint8_t>((made.bytes[8] & 0x3f) | 0x80);
        held.put(schemesKind, made.text(), *fields);
        copy = made;
        return errorSuccess;
    });
}

int setActiveScheme(const Guid& guid, std::shared_ptr<StandInStore> store)
{
    return guarded(std::move(store), [&](StandInStore& held) {
        if (!scheme(held, guid))
            return fileNotFound;
        held.put(powerKind, "active", { { "scheme", guid.text() } });
        return errorSuccess;
    });
}

int writeValueIndex(bool ac, const Guid& guid, const Guid& subgroup, const Guid& setting, std::uint32_t value,
    std::shared_ptr<StandInStore> store)
{
    return guarded(std::move(store), [&](StandInStore& held) {
        auto fields = scheme(held, guid);
        if (!fields)
            return fileNotFound;
        (*fields)[std::string(ac ? "ac:" : "dc:") + subgroup.text() + ":" + setting.text()] = std::to_string(value);
        held.put(schemesKind, guid.text(), *fields);
        return errorSuccess;
    });
}

} // namespace power
} // namespace win
