#include "tweaks/processes/DesktopEntries.h"

#include <win/TextConversion.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr auto desktopEntriesLifetime = std::chrono::minutes(1);

std::vector<std::string> splitList(const char* value, const char* fallback)
{
    std::vector<std::string> parts;
    std::stringstream list(value && *value ? value : fallback);
    for (std::string part; std::getline(list, part, ':');)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// The program an Exec line starts: its first word, unquoted, looked up in PATH when it is no path.
std::string execProgram(const std::string& exec)
{
    std::string program;
    std::size_t i = exec.find_first_not_of(' ');
    if (i == std::string::npos)
        return {};
    if (exec[i] == '"') {
        const std::size_t end = exec.find('"', i + 1);
        program = exec.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
    } else {
        program = exec.substr(i, exec.find(' ', i) - i);
    }
    if (program.empty() || program.find('/') != std::string::npos)
        return program;
    for (const auto& folder : splitList(std::getenv("PATH"), "/usr/local/bin:/usr/bin:/bin")) {
        const fs::path candidate = fs::path(folder) / program;
        std::error_code error;
        if (fs::is_regular_file(candidate, error))
            return candidate.string();
    }
    return {};
}

struct DesktopEntry {
    std::string name;
    std::string icon;
};

// Resolved program path -> the entry, from the [Desktop Entry] group of every entry file.
std::map<std::string, DesktopEntry> readDesktopEntries()
{
    std::vector<std::string> roots;
    const char* home = std::getenv("HOME");
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome)
        roots.push_back(dataHome);
    else if (home && *home)
        roots.push_back(std::string(home) + "/.local/share");
    for (auto& folder : splitList(std::getenv("XDG_DATA_DIRS"), "/usr/local/share:/usr/share"))
        roots.push_back(folder);

    std::map<std::string, DesktopEntry> entries;
    for (const auto& root : roots) {
        std::error_code error;
        fs::recursive_directory_iterator it(fs::path(root) / "applications", error), end;
        for (; !error && it != end; it.increment(error)) {
            if (it->path().extension() != ".desktop")
                continue;
            std::ifstream file(it->path());
            std::string line, name, exec, icon;
            bool inEntry = false;
            while (std::getline(file, line)) {
                if (!line.empty() && line.front() == '[')
                    inEntry = line == "[Desktop Entry]";
                else if (inEntry && name.empty() && line.rfind("Name=", 0) == 0)
                    name = line.substr(5);
                else if (inEntry && exec.empty() && line.rfind("Exec=", 0) == 0)
                    exec = line.substr(5);
                else if (inEntry && icon.empty() && line.rfind("Icon=", 0) == 0)
                    icon = line.substr(5);
            }
            const std::string program = execProgram(exec);
            if (name.empty() || program.empty())
                continue;
            std::error_code resolveError;
            const fs::path resolved = fs::canonical(program, resolveError);
            // The first entry found for a program wins, as the user's own come first.
            entries.emplace(resolveError ? program : resolved.string(), DesktopEntry { name, icon });
        }
    }
    return entries;
}

// The entry that starts the program at `path`; empty fields when none.
DesktopEntry desktopEntryOf(const std::wstring& path)
{
    static std::mutex mutex;
    static std::map<std::string, DesktopEntry> entries;
    static std::chrono::steady_clock::time_point readAt;
    static std::string readFrom;
    static bool read = false;

    // Where the entries were read from: other folders are read afresh.
    std::string folders;
    for (const char* variable : { "XDG_DATA_HOME", "XDG_DATA_DIRS", "HOME", "PATH" }) {
        const char* value = std::getenv(variable);
        folders += std::string(value ? value : "") + '\n';
    }
    std::lock_guard lock(mutex);
    const auto now = std::chrono::steady_clock::now();
    if (!read || now - readAt > desktopEntriesLifetime || folders != readFrom) {
        entries = readDesktopEntries();
        readAt = now;
        readFrom = folders;
        read = true;
    }
    const auto it = entries.find(win::utf8FromWide(path));
    return it == entries.end() ? DesktopEntry() : it->second;
}

} // namespace

std::wstring fileProductName(const std::wstring& path)
{
    return win::wideFromUtf8(desktopEntryOf(path).name);
}

std::wstring fileIconName(const std::wstring& path)
{
    return win::wideFromUtf8(desktopEntryOf(path).icon);
}
