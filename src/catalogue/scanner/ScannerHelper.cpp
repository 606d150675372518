#include "catalogue/scanner/ScannerHelper.h"

#include "app/log/Log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <set>
#include <system_error>

namespace scanner_helper {
namespace {

bool isSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

std::wstring lowerCase(const std::wstring& text)
{
    std::wstring out = text;
    for (auto& c : out)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return out;
}

std::wstring collapsedSeparators(const std::wstring& text)
{
    std::wstring out;
    for (wchar_t c : text) {
        if (isSeparator(c) && !out.empty() && out.back() == L'\\')
            continue;
        out += isSeparator(c) ? L'\\' : c;
    }
    return out;
}

bool hasRootName(const std::wstring& path)
{
    return path.size() >= 2 && path[1] == L':' && std::iswalpha(static_cast<wint_t>(path[0]));
}

bool isAbsolute(const std::wstring& path)
{
    return (!path.empty() && isSeparator(path[0])) || hasRootName(path);
}

// The parent: the text before the last element and the separators in front of it.
std::wstring parentOf(const std::wstring& path)
{
    std::size_t end = path.size();
    while (end > 0 && !isSeparator(path[end - 1]))
        --end;
    if (end == 0)
        return {};
    std::size_t start = end;
    while (start > 0 && isSeparator(path[start - 1]))
        --start;
    // The root directory stays: the parent of "\x" is "\".
    return start == 0 ? path.substr(0, 1) : path.substr(0, start);
}

std::wstring lastElement(const std::wstring& path)
{
    std::size_t at = path.size();
    while (at > 0 && !isSeparator(path[at - 1]))
        --at;
    return path.substr(at);
}

// The entry of `folder` whose name equals `name` ignoring case; the exact one first.
std::optional<std::filesystem::path> findIgnoringCase(const std::filesystem::path& folder, const std::string& name)
{
    std::error_code error;
    const auto exact = folder / name;
    if (std::filesystem::exists(std::filesystem::symlink_status(exact, error)))
        return exact;
    const std::wstring wanted = lowerCase(fromUtf8(name));
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (lowerCase(fromUtf8(it->path().filename().string())) == wanted)
            return it->path();
    }
    return std::nullopt;
}

} // namespace

NormalizedPath::NormalizedPath(std::wstring text)
    : path(std::move(text))
    , key(collapsedSeparators(path))
{
}

NormalizedPath normalizePath(const std::wstring& path)
{
    std::wstring out = path;
    for (auto& c : out)
        c = c == L'/' ? L'\\' : static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return NormalizedPath(std::move(out));
}

NormalizedPath normalizePath(const std::string& utf8)
{
    return normalizePath(fromUtf8(utf8));
}

std::string toUtf8(const std::wstring& text)
{
    return QString::fromStdWString(text).toStdString();
}

std::wstring fromUtf8(const std::string& text)
{
    return QString::fromStdString(text).toStdWString();
}

std::vector<std::wstring> pathElements(const std::wstring& path)
{
    std::vector<std::wstring> elements;
    std::size_t at = 0;
    if (hasRootName(path)) {
        elements.push_back(path.substr(0, 2));
        at = 2;
    }
    if (at < path.size() && isSeparator(path[at])) {
        elements.push_back(L"\\");
        while (at < path.size() && isSeparator(path[at]))
            ++at;
    }
    while (at < path.size()) {
        std::size_t end = at;
        while (end < path.size() && !isSeparator(path[end]))
            ++end;
        elements.push_back(path.substr(at, end - at));
        if (end == path.size())
            break;
        while (end < path.size() && isSeparator(path[end]))
            ++end;
        at = end;
        if (at == path.size())
            elements.emplace_back();
    }
    return elements;
}

bool matchSuffixPattern(const std::wstring& path, const std::wstring& pattern)
{
    if (pattern.empty())
        return false;
    const auto pathParts = pathElements(path);
    const auto patternParts = pathElements(pattern);
    if (patternParts.size() > pathParts.size())
        return false;
    auto e = pathParts.rbegin();
    for (auto p = patternParts.rbegin(); p != patternParts.rend(); ++p, ++e) {
        const auto stars = std::count(p->begin(), p->end(), L'*');
        if (stars == 0) {
            if (*e != *p)
                return false;
            continue;
        }
        if (stars > 1) {
            LOG(error, "Multiple '*' characters are not supported in suffix: " + toUtf8(*p));
            return false;
        }
        const auto star = p->find(L'*');
        const std::string prefix = toUtf8(p->substr(0, star));
        const std::string suffix = toUtf8(p->substr(star + 1));
        const std::string element = toUtf8(*e);
        if (element.size() < prefix.size() + suffix.size() || element.compare(0, prefix.size(), prefix) != 0
            || element.compare(element.size() - suffix.size(), suffix.size(), suffix) != 0)
            return false;
    }
    return true;
}

bool matchSiblingFile(const std::wstring& path, const std::wstring& pattern)
{
    const std::wstring folder = normalizePath(parentOf(path)).text();
    const std::wstring patternFolder = normalizePath(parentOf(pattern)).text();
    if (!matchSuffixPattern(folder, patternFolder))
        return false;
    return pathExists(joinPath(folder, lastElement(pattern)));
}

std::wstring machinePath(const std::wstring& path)
{
    if (const auto found = existingPath(path))
        return fromUtf8(found->string());
    return fromUtf8(nativePath(path));
}

std::string fileUri(const std::wstring& machinePath)
{
    return QUrl::fromLocalFile(QString::fromStdWString(machinePath)).toString(QUrl::FullyEncoded).toStdString();
}

std::wstring extensionOf(const std::wstring& path)
{
    const std::wstring name = lastElement(path);
    if (name == L"." || name == L"..")
        return {};
    const auto dot = name.rfind(L'.');
    if (dot == std::wstring::npos || dot == 0)
        return {};
    return name.substr(dot);
}

std::wstring stemOf(const std::wstring& path)
{
    const std::wstring name = lastElement(path);
    return name.substr(0, name.size() - extensionOf(path).size());
}

std::wstring joinPath(const std::wstring& folder, const std::wstring& relative)
{
    if (isAbsolute(relative) || folder.empty())
        return relative;
    if (isSeparator(folder.back()))
        return folder + relative;
    return folder + L"\\" + relative;
}

std::string nativePath(const std::wstring& path)
{
    std::wstring out = path;
    for (auto& c : out) {
        if (c == L'\\')
            c = L'/';
    }
    return toUtf8(out);
}

std::optional<std::filesystem::path> existingPath(const std::wstring& path)
{
    if (path.empty())
        return std::nullopt;
    std::error_code error;
    const std::filesystem::path native(nativePath(path));
    if (std::filesystem::exists(std::filesystem::symlink_status(native, error)))
        return native;
    if (!native.is_absolute())
        return std::nullopt;
    std::filesystem::path found = native.root_path();
    for (const auto& part : native.relative_path()) {
        if (part.empty())
            continue;
        auto next = findIgnoringCase(found, part.string());
        if (!next)
            return std::nullopt;
        found = *next;
    }
    return found;
}

bool pathExists(const std::wstring& path)
{
    return existingPath(path).has_value();
}

std::vector<GameMappingEntry> loadGamesMapping(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        LOG(error, "Failed to parse internal games_mapping: " + parseError.errorString().toStdString());
        return {};
    }
    if (!document.isArray() || document.array().isEmpty()) {
        LOG(error, "games_mapping has invalid format: expected an array");
        return {};
    }
    std::vector<GameMappingEntry> mapping;
    std::set<std::int32_t> seen;
    for (const QJsonValue& element : document.array()) {
        const QJsonObject object = element.toObject();
        GameMappingEntry entry;
        const QJsonValue id = object.value(QStringLiteral("app_id"));
        entry.app_id = id.isDouble() ? id.toInt(-1) : -1;
        if (entry.app_id == -1)
            continue;
        if (!seen.insert(entry.app_id).second) {
            LOG(warning,
                "Duplicate app_id " + std::to_string(entry.app_id)
                    + " found in games_mapping, skipping duplicate entry");
            continue;
        }
        const QJsonValue steam = object.value(QStringLiteral("steam_id"));
        if (!steam.isUndefined() && !steam.isNull())
            entry.steam_id = steam.isDouble() ? std::to_string(steam.toInteger()) : steam.toString().toStdString();
        const QJsonValue epic = object.value(QStringLiteral("epic_path"));
        if (!epic.isUndefined() && !epic.isNull())
            entry.epic_path = normalizePath(epic.toString().toStdWString()).text();
        const QJsonValue others = object.value(QStringLiteral("other_paths"));
        if (others.isArray()) {
            for (const QJsonValue& other : others.toArray()) {
                if (other.isString())
                    entry.other_paths.push_back(normalizePath(other.toString().toStdWString()).text());
            }
        }
        mapping.push_back(std::move(entry));
    }
    return mapping;
}

} // namespace scanner_helper

namespace {

std::string orNotAvailable(const std::optional<std::string>& text)
{
    return text ? *text : std::string("N/A");
}

} // namespace

std::string scanner_helper::DiscoveredApp::toString() const
{
    return "DiscoveredApp { id: " + std::to_string(id) + ", name: " + name + ", type: " + std::to_string(type)
        + ", uri: " + orNotAvailable(uri) + ", path: " + (path ? toUtf8(*path) : std::string("N/A"))
        + ", steam_id: " + orNotAvailable(steam_id) + "}";
}
