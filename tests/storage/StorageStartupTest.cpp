// The built client opens its settings store at start-up, or ends start-up when it cannot.
#include "StorageTestSupport.h"
#include "support/ClientProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>

using storagetest::RawDb;
using testsupport::TempDir;

namespace {

using testsupport::ClientRun;

ClientRun runClient(const TempDir& dir, const QStringList& args, const std::function<bool()>& ready = {})
{
    return testsupport::runClient("brevano", dir, args, ready);
}

} // namespace

TEST(StorageStartup, FirstRunCreatesTheSettingsFile)
{
    TempDir dir;
    const QString logPath = dir.file("client.log");
    const ClientRun run = runClient(
        dir, { "--logging" }, [&] { return testsupport::readLines(logPath).join('\n').contains("RHI backend: "); });
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString db = dir.file("config/Brevano/storage.db");
    ASSERT_TRUE(QFile::exists(db));
    RawDb raw(db);
    EXPECT_EQ(raw.value("SELECT COUNT(*) FROM sqlite_master WHERE type='table'").toInt(), 25);
    EXPECT_FALSE(testsupport::readLines(logPath).join('\n').contains("settings store"));
}

TEST(StorageStartup, UnreadableSettingsFileEndsStartUpAfterCrashReporting)
{
    TempDir dir;
    QDir().mkpath(dir.file("config/Brevano"));
    const QString db = dir.file("config/Brevano/storage.db");
    const QByteArray garbage = QByteArray("not a settings database\n").repeated(50);
    ASSERT_TRUE(testsupport::writeFile(db, garbage));
    const ClientRun run = runClient(dir, { "--logging" });
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains("Cannot open disk storage: Cannot open `" + db + "`: ")) << run.err.toStdString();

    // Crash reporting was started (and reported its missing handler) before the store's
    // error ended start-up; nothing after it ran.
    const QString log = testsupport::readLines(dir.file("client.log")).join('\n');
    EXPECT_TRUE(log.contains("Could not set up crash handler")) << log.toStdString();
    EXPECT_FALSE(log.contains("libbrevano version: ")) << log.toStdString();

    EXPECT_EQ(testsupport::readFile(db), garbage);
}
