#include "win/RegistryKey.h"

#include "win/StandInStore.h"
#include "win/TextConversion.h"

#include <algorithm>
#include <cwctype>
#include <exception>
#include <map>
#include <stdexcept>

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

// The low byte of each character, as the program's narrow log texts take them.
std::string narrowText(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += static_cast<char>(c & 0xff);
    return out;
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

std::optional<std::string> RegistryKey::storedValue(const std::wstring& valueName) const
{
    if (!opened)
        return std::nullopt;
    const auto stored = storedName();
    if (!stored)
        return std::nullopt;
    std::optional<StandInStore::Fields> fields;
    try {
        fields = store->get(storeKind, *stored);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!fields)
        return std::nullopt;
    const std::wstring wanted = foldedWide(valueName);
    for (const auto& [field, text] : *fields) {
        if (foldedWide(wideFromUtf8(field)) == wanted)
            return text;
    }
    return std::nullopt;
}

namespace {

constexpr char typeMark = '\x1f';
const std::string dwordMark = std::string(1, typeMark) + "dword:";
const std::string qwordMark = std::string(1, typeMark) + "qword:";
const std::string stringMark = std::string(1, typeMark) + "sz:";
const std::string multiMark = std::string(1, typeMark) + "multi_sz:";

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string storedString(const std::wstring& value)
{
    // The system's string data ends at its first NUL.
    const std::string text = utf8FromWide(value.substr(0, value.find(L'\0')));
    return !text.empty() && text.front() == typeMark ? stringMark + text : text;
}

// The value as the system keeps its bytes; nothing for a stored number that does not parse.
std::optional<std::vector<unsigned char>> valueBytes(const std::string& text)
{
    std::vector<unsigned char> bytes;
    const bool dword = startsWith(text, dwordMark);
    if (dword || startsWith(text, qwordMark)) {
        const std::string digits = text.substr((dword ? dwordMark : qwordMark).size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        std::uint64_t number = 0;
        try {
            number = std::stoull(digits);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (dword && number > 0xffffffffULL)
            return std::nullopt;
        for (int i = 0; i < (dword ? 4 : 8); ++i)
            bytes.push_back(static_cast<unsigned char>(number >> (8 * i)));
        return bytes;
    }
    if (startsWith(text, multiMark)) {
        // Each string with its NUL, then the closing NUL: a line break stands for a NUL here.
        for (wchar_t c : wideFromUtf8(text.substr(multiMark.size()) + (text.size() > multiMark.size() ? "\n" : ""))) {
            const auto unit = c == L'\n' ? 0u : static_cast<unsigned>(c);
            bytes.push_back(static_cast<unsigned char>(unit & 0xff));
            bytes.push_back(static_cast<unsigned char>(unit >> 8));
        }
        bytes.push_back(0);
        bytes.push_back(0);
        return bytes;
    }
    const std::wstring wide = wideFromUtf8(startsWith(text, stringMark) ? text.substr(stringMark.size()) : text);
    auto unit = [&](char16_t c) {
        bytes.push_back(static_cast<unsigned char>(c & 0xff));
        bytes.push_back(static_cast<unsigned char>(c >> 8));
    };
    for (wchar_t c : wide) {
        const auto code = static_cast<char32_t>(c);
        if (code >= 0x10000) {
            unit(static_cast<char16_t>(0xd800 + ((code - 0x10000) >> 10)));
            unit(static_cast<char16_t>(0xdc00 + ((code - 0x10000) & 0x3ff)));
        } else {
            unit(static_cast<char16_t>(code));
        }
    }
    unit(0);
    return bytes;
}

} // namespace

bool RegistryKey::readString(const std::wstring& valueName, std::wstring& value) const
{
    value.clear();
    const auto text = storedValue(valueName);
    if (!text || startsWith(*text, dwordMark) || startsWith(*text, qwordMark) || startsWith(*text, multiMark))
        return false;
    value = wideFromUtf8(startsWith(*text, stringMark) ? text->substr(stringMark.size()) : *text);
    value.resize(std::min(value.size(), value.find(L'\0')));
    return true;
}

template <typename Number> bool RegistryKey::readNumber(const std::wstring& valueName, Number& value) const
{
    const auto text = storedValue(valueName);
    if (!text)
        return false;
    const auto bytes = valueBytes(*text);
    if (!bytes || bytes->size() > sizeof(Number))
        return false;
    for (std::size_t i = 0; i < bytes->size(); ++i) {
        value &= ~(Number(0xff) << (8 * i));
        value |= Number((*bytes)[i]) << (8 * i);
    }
    return true;
}

bool RegistryKey::readDword(const std::wstring& valueName, std::uint32_t& value) const
{
    return readNumber(valueName, value);
}

bool RegistryKey::readQword(const std::wstring& valueName, std::uint64_t& value) const
{
    return readNumber(valueName, value);
}

bool RegistryKey::hasValue(const std::wstring& valueName) const
{
    return storedValue(valueName).has_value();
}

int RegistryKey::storeValue(const std::wstring& valueName, const std::string& text, bool remove)
{
    constexpr int accessDenied = 5;
    constexpr int registryIoFailed = 1021;
    constexpr int fileNotFound = 2;
    if (!opened || !writable)
        return accessDenied;
    try {
        const std::string recordName = storedName().value_or(name);
        auto fields = store->get(storeKind, recordName).value_or(StandInStore::Fields {});
        const std::wstring wanted = foldedWide(valueName);
        bool found = false;
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (foldedWide(wideFromUtf8(it->first)) == wanted) {
                fields.erase(it);
                found = true;
                break;
            }
        }
        if (remove && !found)
            return fileNotFound;
        if (!remove)
            fields[utf8FromWide(valueName)] = text;
        store->put(storeKind, recordName, fields);
    } catch (const std::exception&) {
        return registryIoFailed;
    }
    return 0;
}

bool RegistryKey::writeString(const std::wstring& valueName, const std::wstring& value)
{
    return storeValue(valueName, storedString(value)) == 0;
}

bool RegistryKey::writeDword(const std::wstring& valueName, std::uint32_t value)
{
    return storeValue(valueName, dwordMark + std::to_string(value)) == 0;
}

bool RegistryKey::writeQword(const std::wstring& valueName, std::uint64_t value)
{
    return storeValue(valueName, qwordMark + std::to_string(value)) == 0;
}

bool RegistryKey::writeMultiString(const std::wstring& valueName, const std::vector<std::wstring>& values)
{
    std::string text = multiMark;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i].find(L'\n') != std::wstring::npos || values[i].find(L'\0') != std::wstring::npos)
            return false;
        text += (i ? "\n" : "") + utf8FromWide(values[i]);
    }
    return storeValue(valueName, text) == 0;
}

std::optional<std::size_t> RegistryKey::valueSize(const std::wstring& valueName) const
{
    const auto text = storedValue(valueName);
    if (!text)
        return std::nullopt;
    const auto bytes = valueBytes(*text);
    return bytes ? std::optional<std::size_t>(bytes->size()) : std::nullopt;
}

bool RegistryKey::deleteValue(const std::wstring& valueName)
{
    return storeValue(valueName, {}, true) == 0;
}

void RegistryKey::setDword(const std::wstring& valueName, std::uint32_t value)
{
    if (!opened)
        throw std::logic_error("Registry key is not opened");
    if (const int error = storeValue(valueName, dwordMark + std::to_string(value)))
        throw std::runtime_error(
            "Cannot set DWORD '" + narrowText(valueName) + "' (error " + std::to_string(error) + ")");
}

void RegistryKey::setQword(const std::wstring& valueName, std::uint64_t value)
{
    if (!opened)
        throw std::logic_error("Registry key is not opened");
    if (const int error = storeValue(valueName, qwordMark + std::to_string(value)))
        throw std::runtime_error(
            "Cannot set QWORD '" + narrowText(valueName) + "' (error " + std::to_string(error) + ")");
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
