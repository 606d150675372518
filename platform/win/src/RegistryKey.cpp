#include "win/RegistryKey.h"

#include "TextConversion.h"
#include "win/StandInStore.h"

#include <algorithm>
#include <cwctype>
#include <exception>
#include <map>

namespace win {
namespace {

constexpr const char* hiveNames[] = { "HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER" };

// Key and value names compare as the system compares them: ignoring letter case.
std::wstring foldedWide(const std::wstring& text)
{
    std::wstring out = text;
    for (auto& c : out)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return out;
}

std::string folded(const std::string& utf8)
{
    return utf8FromWide(foldedWide(wideFromUtf8(utf8)));
}

// The subkey path without leading, trailing or doubled separators.
std::wstring tidyPath(const std::wstring& subKey)
{
    std::wstring out;
    for (wchar_t c : subKey) {
        if (c == L'\\' && (out.empty() || out.back() == L'\\'))
            continue;
        out += c;
    }
    while (!out.empty() && out.back() == L'\\')
        out.pop_back();
    return out;
}

std::vector<std::string> storedNames(const StandInStore& store)
{
    try {
        return store.names(RegistryKey::storeKind);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

RegistryKey::RegistryKey(std::shared_ptr<StandInStore> store)
    : store(store ? std::move(store) : std::make_shared<StandInStore>())
{
}

RegistryKey::~RegistryKey() = default;

std::string RegistryKey::recordName(int hive, const std::wstring& subKey)
{
    if (hive != LocalMachine && hive != CurrentUser)
        return {};
    const std::wstring path = tidyPath(subKey);
    std::string name = hiveNames[hive];
    if (!path.empty())
        name += "\\" + utf8FromWide(path);
    return name;
}

bool RegistryKey::open(int hive, const std::wstring& subKey, bool asWritable, int)
{
    close();
    const std::string wanted = recordName(hive, subKey);
    if (wanted.empty())
        return false;
    const std::string key = folded(wanted);
    const std::string below = key + "\\";
    for (const auto& stored : storedNames(*store)) {
        const std::string f = folded(stored);
        if (f == key || f.compare(0, below.size(), below) == 0) {
            name = wanted;
            opened = true;
            writable = asWritable;
            return true;
        }
    }
    // A hive's root always exists.
    if (wanted == hiveNames[hive]) {
        name = wanted;
        opened = true;
        writable = asWritable;
    }
    return opened;
}

bool RegistryKey::create(int hive, const std::wstring& subKey)
{
    if (open(hive, subKey, true, DefaultView))
        return true;
    const std::string wanted = recordName(hive, subKey);
    if (wanted.empty())
        return false;
    try {
        store->put(storeKind, wanted, {});
    } catch (const std::exception&) {
        return false;
    }
    name = wanted;
    opened = true;
    writable = true;
    return true;
}

void RegistryKey::close()
{
    opened = false;
    writable = false;
    name.clear();
}

std::optional<std::string> RegistryKey::storedName() const
{
    const std::string key = folded(name);
    for (const auto& stored : storedNames(*store)) {
        if (folded(stored) == key)
            return stored;
    }
    return std::nullopt;
}

bool RegistryKey::readString(const std::wstring& valueName, std::wstring& value) const
{
    value.clear();
    if (!opened)
        return false;
    const auto stored = storedName();
    if (!stored)
        return false;
    std::optional<StandInStore::Fields> fields;
    try {
        fields = store->get(storeKind, *stored);
    } catch (const std::exception&) {
        return false;
    }
    if (!fields)
        return false;
    const std::wstring wanted = foldedWide(valueName);
    for (const auto& [field, text] : *fields) {
        if (foldedWide(wideFromUtf8(field)) == wanted) {
            value = wideFromUtf8(text);
            // The system's string data ends at its first NUL.
            value.resize(std::min(value.size(), value.find(L'\0')));
            return true;
        }
    }
    return false;
}

bool RegistryKey::writeString(const std::wstring& valueName, const std::wstring& value)
{
    if (!opened || !writable)
        return false;
    try {
        const std::string recordName = storedName().value_or(name);
        auto fields = store->get(storeKind, recordName).value_or(StandInStore::Fields {});
        const std::wstring wanted = foldedWide(valueName);
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (foldedWide(wideFromUtf8(it->first)) == wanted) {
                fields.erase(it);
                break;
            }
        }
        fields[utf8FromWide(valueName)] = utf8FromWide(value);
        store->put(storeKind, recordName, fields);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::vector<std::string> RegistryKey::namesBelow() const
{
    const std::string below = folded(name) + "\\";
    std::map<std::string, std::string> children; // folded -> as first stored
    for (const auto& stored : storedNames(*store)) {
        if (folded(stored).compare(0, below.size(), below) != 0)
            continue;
        // Folding maps each character to one character, so the stored path has the key's length.
        std::wstring rest = wideFromUtf8(stored).substr(wideFromUtf8(name).size() + 1);
        rest = rest.substr(0, rest.find(L'\\'));
        if (!rest.empty())
            children.emplace(utf8FromWide(foldedWide(rest)), utf8FromWide(rest));
    }
    std::vector<std::string> out;
    for (auto& entry : children)
        out.push_back(std::move(entry.second));
    return out;
}

std::optional<RegistryKey::Info> RegistryKey::queryInfo() const
{
    if (!opened)
        return std::nullopt;
    Info info;
    for (const auto& child : namesBelow()) {
        ++info.subKeys;
        info.longestSubKeyName = std::max(info.longestSubKeyName, wideFromUtf8(child).size());
    }
    return info;
}

std::optional<std::wstring> RegistryKey::subKeyName(std::size_t index, std::size_t maxNameLength) const
{
    if (!opened)
        return std::nullopt;
    const auto children = namesBelow();
    if (index >= children.size())
        return std::nullopt;
    std::wstring child = wideFromUtf8(children[index]);
    if (child.size() > maxNameLength)
        return std::nullopt;
    return child;
}

std::vector<std::wstring> RegistryKey::valueNames() const
{
    std::vector<std::wstring> out;
    if (!opened)
        return out;
    const auto stored = storedName();
    if (!stored)
        return out;
    try {
        if (const auto fields = store->get(storeKind, *stored)) {
            for (const auto& entry : *fields)
                out.push_back(wideFromUtf8(entry.first));
        }
    } catch (const std::exception&) {
    }
    return out;
}

} // namespace win
