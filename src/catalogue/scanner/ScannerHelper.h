#pragma once

#include "catalogue/DiscoveredApp.h"

#include <QByteArray>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the scanners of installed games share: path keys, the two ways a pattern of the games
// mapping finds an executable, text conversions and the mapping itself.
//
// Paths are wide texts in the system's form ("c:\games\x.exe"); a path of this machine
// ("/home/u/games/x.exe") works too: normalised it reads "\home\u\games\x.exe", and the file-system
// tests turn it back and match its elements ignoring case, as the system's file system does.
namespace scanner_helper {

// A path in normalised form (see normalizePath). Equal when their elements are: a run of
// separators is one separator.
class NormalizedPath {
public:
    NormalizedPath() = default;
    explicit NormalizedPath(std::wstring text);
    const std::wstring& text() const { return path; }
    bool operator==(const NormalizedPath& other) const { return key == other.key; }
    std::size_t hash() const { return std::hash<std::wstring>()(key); }

private:
    std::wstring path;
    std::wstring key; // separator runs collapsed
};

struct NormalizedPathHash {
    std::size_t operator()(const NormalizedPath& path) const { return path.hash(); }
};

// '/' becomes '\', every other character its lower case; nothing else changes.
NormalizedPath normalizePath(const std::wstring& path);
// The same for a UTF-8 text.
NormalizedPath normalizePath(const std::string& utf8);

// The pattern's elements match the path's last elements, one '*' per element standing for any run
// of characters within it. An empty pattern, or one with more elements than the path, matches
// nothing; an element with several '*' matches nothing (logged).
bool matchSuffixPattern(const std::wstring& path, const std::wstring& pattern);
// The path's folder matches the pattern's folder and the file the pattern names exists there.
bool matchSiblingFile(const std::wstring& path, const std::wstring& pattern);

// The file as this machine names it: the file found on disk whatever the case of its names, else
// the path with '/' for '\'.
std::wstring machinePath(const std::wstring& path);
// The file address of a path of this machine, percent-encoded, so that it opens the very file.
std::string fileUri(const std::wstring& machinePath);

std::string toUtf8(const std::wstring& text);
std::wstring fromUtf8(const std::string& text);

// The path's elements: root name ("c:"), root directory ("\"), then each name; a trailing
// separator gives a last empty element. Both separators count.
std::vector<std::wstring> pathElements(const std::wstring& path);
// The last element's extension with its dot ("" for none; a name that only starts with a dot has
// none), and the last element without it.
std::wstring extensionOf(const std::wstring& path);
std::wstring stemOf(const std::wstring& path);
// The path joined with a relative one; an absolute `relative` replaces it.
std::wstring joinPath(const std::wstring& folder, const std::wstring& relative);

// Whether an entry of any type exists at the path on this machine: the system's form is turned
// into this machine's, and names match ignoring case. A failing test counts as no entry.
bool pathExists(const std::wstring& path);
// The entry that test finds, in this machine's form.
std::optional<std::filesystem::path> existingPath(const std::wstring& path);
// This machine's form of a path in the system's form.
std::string nativePath(const std::wstring& path);

// One element of the games mapping.
struct GameMappingEntry {
    std::int32_t app_id = -1;
    std::optional<std::string> steam_id;
    std::optional<std::wstring> epic_path; // normalised
    std::vector<std::wstring> other_paths; // normalised
};

// The mapping of this JSON text, in its order; empty (logged) when the text is not a non-empty
// array. Elements without an "app_id" are skipped, repeated ones keep the first.
std::vector<GameMappingEntry> loadGamesMapping(const QByteArray& json);
// The mapping built into the program.
std::vector<GameMappingEntry> loadInternalGamesMapping();

} // namespace scanner_helper
