#pragma once

#include <filesystem>
#include <memory>

namespace crashpad {

// The settings of a crash-report database, kept in its folder (file "settings").
class Settings {
public:
    explicit Settings(std::filesystem::path file);

    // False when the file cannot be written; the earlier value then stays.
    bool SetUploadsEnabled(bool enabled);
    // False when the file cannot be read; a database that never had the setting reads false.
    bool GetUploadsEnabled(bool* enabled) const;

private:
    std::filesystem::path file;
};

// The folder where the crash handler keeps the reports it writes and uploads.
class CrashReportDatabase {
public:
    // Makes the folder when missing (private to the user) and opens it; null when it cannot be
    // made or written.
    static std::unique_ptr<CrashReportDatabase> Initialize(const std::filesystem::path& folder);

    // Never null for an opened database.
    Settings* GetSettings() { return &settings; }
    const std::filesystem::path& folder() const { return path; }

private:
    explicit CrashReportDatabase(std::filesystem::path folder);

    std::filesystem::path path;
    Settings settings;
};

} // namespace crashpad
