/*
 * Keeps a crash-report folder and, inside it, a text file with the upload setting. Initialize
 * checks the folder before constructing the database; its settings object then goes to the file on
 * each call and caches nothing.
 */
#include "crashpad/CrashReportDatabase.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace crashpad {

Settings::Settings(std::filesystem::path file)
    : file(std::move(file))
{
}

bool Settings::SetUploadsEnabled(bool enabled)
{
    const std::filesystem::path aside = file.string() + ".new";
    {
        std::ofstream out(aside, std::ios::trunc);
        out << "uploads_enabled=" << (enabled ? 1 : 0) << '\n';
        // Flushing first makes a failed write, such as a full disk, visible to the check; the end
        // of the scope then closes the file before the rename puts it in place.
        out.flush();
        if (!out)
            return false;
    }
    std::error_code error;
    std::filesystem::rename(aside, file, error);
    return !error;
}

bool Settings::GetUploadsEnabled(bool* enabled) const
{
    std::ifstream in(file);
    if (!in) {
        std::error_code error;
        // A file that exists but cannot be opened, or whose lookup fails, yields false and leaves
        // *enabled untouched.
        const bool missing = !std::filesystem::exists(file, error) && !error;
        if (missing)
            *enabled = false;
        return missing;
    }
    std::string line;
    *enabled = false;
    while (std::getline(in, line)) {
        if (line == "uploads_enabled=1")
            *enabled = true;
    }
    return true;
}

// settings takes its path from the member, so path must stay declared before it.
CrashReportDatabase::CrashReportDatabase(std::filesystem::path folder)
    : path(std::move(folder))
    , settings(path / "settings")
{
}

std::unique_ptr<CrashReportDatabase> CrashReportDatabase::Initialize(const std::filesystem::path& folder)
{
    if (folder.empty())
        return nullptr;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return nullptr;
    struct stat info { };
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || ::access(folder.c_str(), W_OK | X_OK) != 0)
        return nullptr;
    return std::unique_ptr<CrashReportDatabase>(new CrashReportDatabase(folder));
}

} // namespace crashpad
