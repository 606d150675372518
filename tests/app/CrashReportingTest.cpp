// Crash reporting start: the handler of the program's folder (whatever the working folder), the
// arguments and annotations it is started with, and every way the start can fail.
#include "app/crash/CrashReporting.h"
#include "app/core/Version.h"
#include "app/storage/DiskStorage.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSysInfo>

#include <csignal>
#include <memory>

#include <unistd.h>

using testsupport::TempDir;

namespace {

// A program folder holding the test handler as the handler executable.
QString programFolderWithHandler(const TempDir& dir)
{
    const QString folder = dir.file("program");
    QDir().mkpath(folder);
    EXPECT_TRUE(QFile::copy(testsupport::builtProgram(QStringLiteral("crash_handler_stub")), folder + "/handler.exe"));
    return folder;
}

struct HandlerRecord {
    QString cwd;
    pid_t pid = 0;
    QStringList arguments;
};

HandlerRecord readHandlerRecord(const QString& database)
{
    HandlerRecord record;
    for (const QString& line : testsupport::readLines(database + "/handler-record")) {
        if (line.startsWith("cwd="))
            record.cwd = line.mid(4);
        else if (line.startsWith("pid="))
            record.pid = line.mid(4).toInt();
        else if (line.startsWith("arg="))
            record.arguments << line.mid(4);
    }
    return record;
}

// Runs the test in another working folder than the program's and puts the first one back.
class OtherWorkingFolder {
public:
    explicit OtherWorkingFolder(const QString& folder)
        : previous(QDir::currentPath())
    {
        QDir().mkpath(folder);
        EXPECT_TRUE(QDir::setCurrent(folder));
    }
    ~OtherWorkingFolder() { QDir::setCurrent(previous); }

private:
    QString previous;
};

class HandlerMode {
public:
    explicit HandlerMode(const char* mode) { qputenv("BREVANO_TEST_HANDLER", mode); }
    ~HandlerMode() { qunsetenv("BREVANO_TEST_HANDLER"); }
};

std::unique_ptr<DiskStorage> openStore(const QString& folder)
{
    auto store = std::make_unique<DiskStorage>();
    QString error;
    EXPECT_TRUE(store->init(QDir(folder), error)) << error.toStdString();
    return store;
}

} // namespace

TEST(CrashReporting, TheHandlerOfTheProgramsFolderIsStartedWithTheDatabaseAndTheAnnotations)
{
    struct Case {
        const char* name;
        bool store;
        const char* email;
        const char* uploadUrl;
        const char* expectedUrl;
    };
    const Case cases[] = {
        { "no store", false, nullptr, nullptr, nullptr },
        { "a stored e-mail", true, "player@example.com", "https://crash.example/submit",
            "https://crash.example/submit" },
        { "an empty e-mail", true, "", "http://127.0.0.1:9/submit", "http://127.0.0.1:9/submit" },
        { "an upload address in clear to another host", true, "player@example.com", "http://crash.example/submit",
            nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString program = programFolderWithHandler(dir);
        const QString appData = dir.file("config/Brevano");
        QDir().mkpath(appData);
        std::unique_ptr<DiskStorage> store;
        if (c.store) {
            store = openStore(appData);
            EXPECT_TRUE(store->user.email.write(QString::fromUtf8(c.email)));
            EXPECT_TRUE(store->state.crashUploadUrl.write(QString::fromUtf8(c.uploadUrl)));
        }
        OtherWorkingFolder elsewhere(dir.file("elsewhere"));

        CrashReportingOptions options;
        options.programFolder = program;
        options.libraryVersion = "4.2.1";
        ASSERT_TRUE(startCrashReporting(QDir(appData), store.get(), options));

        const QString database = appData + "/crashpad";
        const HandlerRecord record = readHandlerRecord(database);
        EXPECT_EQ(record.cwd, dir.file("elsewhere"));
        QStringList expected { "--database=" + database, "--metrics-dir=" + database };
        if (c.expectedUrl)
            expected << QStringLiteral("--url=%1").arg(c.expectedUrl);
        const auto annotations = crashAnnotations("4.2.1");
        expected << QString::fromStdString("--annotation=arch=" + annotations.at("arch"))
                 << QStringLiteral("--annotation=client_version=%1").arg(build::version)
                 << "--annotation=libbrevano_version=4.2.1"
                 << "--annotation=os=" + QSysInfo::prettyProductName().left(64) << "--annotation=product=Brevano"
                 << QStringLiteral("--client-pid=%1").arg(QCoreApplication::applicationPid()) << "--ready-fd=3"
                 << "--no-rate-limit";
        EXPECT_EQ(record.arguments, expected);
        EXPECT_FALSE(record.arguments.join('\n').contains("@")) << "the user's e-mail never goes into a report";
        EXPECT_TRUE(testsupport::readLines(database + "/settings").contains("uploads_enabled=1"));
    }
}

TEST(CrashReporting, AStartThatCannotWorkEndsFalseWithinItsWait)
{
    struct Case {
        const char* name;
        const char* mode;
        bool handler;
        bool databaseIsAFile;
        bool launched;
    };
    const Case cases[] = {
        { "no handler in the program's folder", nullptr, false, false, false },
        { "a handler that ends without reporting", "fail", true, false, true },
        { "a handler slower than the wait", "silent", true, false, true },
        { "an unusable database folder", nullptr, true, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString program = c.handler ? programFolderWithHandler(dir) : dir.file("empty-program");
        const QString appData = dir.file("config/Brevano");
        QDir().mkpath(appData);
        if (c.databaseIsAFile) {
            QFile file(appData + "/crashpad");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        std::unique_ptr<HandlerMode> mode;
        if (c.mode)
            mode = std::make_unique<HandlerMode>(c.mode);
        CrashReportingOptions options;
        options.programFolder = program;
        options.startWait = std::chrono::milliseconds(300);

        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(startCrashReporting(QDir(appData), nullptr, options));
        EXPECT_LT(timer.elapsed(), 5000);

        const QString recordFile = appData + "/crashpad/handler-record";
        if (c.launched) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return QFile::exists(recordFile); }));
            const pid_t pid = readHandlerRecord(appData + "/crashpad").pid;
            if (std::string(c.mode) == "silent" && pid > 0)
                ::kill(pid, SIGKILL);
        } else {
            EXPECT_FALSE(QFile::exists(recordFile));
        }
    }
}

TEST(CrashReporting, TheHandlerPathIsResolvedAgainstTheProgramsFolderNotTheWorkingFolder)
{
    TempDir dir;
    OtherWorkingFolder elsewhere(dir.path());
    EXPECT_EQ(crashHandlerFile(), QCoreApplication::applicationDirPath() + "/handler.exe");
    EXPECT_EQ(crashHandlerFile("/opt/brevano"), "/opt/brevano/handler.exe");
}

TEST(CrashReporting, OnlyAnEncryptedUploadAddressOrOneToThisMachineIsUsed)
{
    struct Case {
        const char* stored;
        const char* used;
    };
    const Case cases[] = {
        { "", "" },
        { "https://crash.example/submit?product=b", "https://crash.example/submit?product=b" },
        { "  https://crash.example/x  ", "https://crash.example/x" },
        { "http://localhost:8080/x", "http://localhost:8080/x" },
        { "http://[::1]/x", "http://[::1]/x" },
        { "http://crash.example/x", "" },
        { "ftp://crash.example/x", "" },
        { "https://user:secret@crash.example/x", "" },
        { "no address", "" },
        { "https:///path-only", "" },
    };
    TempDir dir;
    auto store = openStore(dir.path());
    EXPECT_EQ(crashUploadAddress(nullptr), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_TRUE(store->state.crashUploadUrl.write(QString::fromUtf8(c.stored)));
        EXPECT_EQ(crashUploadAddress(store.get()), c.used);
    }
}
