#pragma once

#include <QDir>
#include <QString>

#include <chrono>
#include <map>
#include <string>

class DiskStorage;

// Crash reporting: a separate handler program watches this process and writes (and, with an
// upload address, uploads) its crash reports into the "crashpad" folder of the app-data folder.
// Start-up starts it once, right after the settings store opened or failed to open, so a store
// failure is already covered.

struct CrashReportingOptions {
    // Where the handler is looked up; the program's own folder when empty.
    QString programFolder;
    // The routing library's version text, sent with every report.
    std::string libraryVersion;
    // How long the start waits for the handler to report that it runs.
    std::chrono::milliseconds startWait { 2500 };
};

// The handler executable: the program-wide handler path resolved against the program's folder
// (never the working directory, which a user or a shortcut may set to anything).
QString crashHandlerFile(const QString& programFolder = {});

// What each report carries besides the dump. The user's e-mail address is not among them: a crash
// report needs no identity, and reports leave the machine without the user's say each time.
std::map<std::string, std::string> crashAnnotations(const std::string& libraryVersion);

// Where reports are uploaded: the store's "crash_upload_url" when it is an https address (or http
// to this machine); empty otherwise (no store, no address, or one refused with a warning), and the
// reports then stay in the database folder.
std::string crashUploadAddress(DiskStorage* store);

// Starts the handler (replacing the client and database of an earlier call) and waits for it at
// most `options.startWait`. True once it reported that it runs; false when the database folder is
// unusable, the handler is missing or does not start, or it was too slow (it may still come up).
// GUI thread, during start-up; logs nothing but a refused upload address: the caller logs failures.
bool startCrashReporting(const QDir& appData, DiskStorage* store, const CrashReportingOptions& options = {});
