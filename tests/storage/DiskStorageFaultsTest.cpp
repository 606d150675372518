// What the store does when the file or a statement lets it down: a clear error, or the default
// with a log line, and never a stored value lost or overwritten by a default.
#include "StorageTestSupport.h"
#include "app/storage/DiskStorage.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <memory>

using storagetest::LogCapture;
using storagetest::RawDb;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

class StorageFaults : public ::testing::Test {
protected:
    void SetUp() override { LogCapture::instance().clear(); }

    std::unique_ptr<DiskStorage> open(QString* errorOut = nullptr)
    {
        auto store = std::make_unique<DiskStorage>();
        QString error;
        const bool ok = store->init(QDir(dir.path()), error);
        if (errorOut)
            *errorOut = error;
        else
            EXPECT_TRUE(ok) << error.toStdString();
        return ok ? std::move(store) : nullptr;
    }
    QString path() const { return dir.file("storage.db"); }
    LogCapture& log() { return LogCapture::instance(); }

    TempDir dir;
};

} // namespace

TEST_F(StorageFaults, FileThatIsNotADatabaseIsRefusedByNameAndLeftUntouched)
{
    const QByteArray garbage = QByteArray("these are not the bytes of a database\n").repeated(40);
    ASSERT_TRUE(writeFile(path(), garbage));
    QString error;
    EXPECT_EQ(open(&error), nullptr);
    EXPECT_TRUE(error.startsWith("Cannot open `" + path() + "`: ")) << error.toStdString();
    EXPECT_TRUE(error.contains("not a database")) << error.toStdString();
    EXPECT_EQ(readFile(path()), garbage);
}

TEST_F(StorageFaults, FolderThatCannotHoldTheFileIsRefusedByName)
{
    DiskStorage store;
    QString error;
    const QString missing = dir.file("no/such/folder");
    EXPECT_FALSE(store.init(QDir(missing), error));
    EXPECT_TRUE(error.startsWith("Cannot open `" + missing + "/storage.db`: ")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(StorageFaults, TableThatCannotBeCreatedEndsInitAtThatSetting)
{
    {
        RawDb raw(path());
        raw.exec("CREATE TABLE other (name TEXT)");
        raw.exec("CREATE INDEX general__integer ON other (name)");
    }
    auto store = std::make_unique<DiskStorage>();
    QString error;
    EXPECT_FALSE(store->init(QDir(dir.path()), error));
    EXPECT_TRUE(error.startsWith("Cannot init setting `general__integer::window_size`: ")) << error.toStdString();
    EXPECT_TRUE(store->user.language.isAttached());
    EXPECT_FALSE(store->general.windowSize.isAttached());
    EXPECT_FALSE(store->communityServers.favorite.isAttached());
}

TEST_F(StorageFaults, FailedWriteKeepsFileAndCacheAndTellsTheCaller)
{
    auto store = open();
    ASSERT_TRUE(store->general.windowSize.write(2));
    ASSERT_TRUE(store->user.email.write(QStringLiteral("kept@example.org")));
    store->stopCachingCredentials();
    RawDb raw(path());
    for (const char* table : { "general__integer", "user_text" })
        raw.exec(QString("CREATE TRIGGER refuse_%1 BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'disk says no'); END")
                     .arg(table));

    EXPECT_FALSE(store->general.windowSize.write(5));
    EXPECT_EQ(store->general.windowSize.read().toInt(), 2);
    EXPECT_FALSE(store->user.email.write(QStringLiteral("lost@example.org")));
    EXPECT_EQ(store->user.email.read().toString(), "kept@example.org");
    EXPECT_EQ(log().count(Log::Error, "Cannot write `general__integer::window_size`: disk says no"), 1) << log().dump();
    EXPECT_EQ(log().count(Log::Error, "Cannot write `user_text::email`: disk says no"), 1) << log().dump();
    EXPECT_EQ(raw.value("SELECT value FROM general__integer WHERE name='window_size'").toInt(), 2);
}

TEST_F(StorageFaults, StatementsOnAVanishedTableFailWithoutCachingTheDefault)
{
    auto store = open();
    ASSERT_TRUE(store->state.startCount.write(41));
    store->state.startCount.setCached(false);
    store->state.startCount.setCached(true);
    RawDb raw(path());
    raw.exec("ALTER TABLE state__integer RENAME TO state__integer_aside");

    // The read falls back to the default and says so, but does not cache it: once the table is
    // back, the stored count is what reads give, so a read-add-write goes on from it.
    EXPECT_EQ(store->state.startCount.read().toInt(), 0);
    EXPECT_EQ(log().count(Log::Error, "Cannot read `state__integer::start_count`: no such table"), 1) << log().dump();
    raw.exec("ALTER TABLE state__integer_aside RENAME TO state__integer");
    EXPECT_EQ(store->state.startCount.read().toInt(), 41);

    // Writes and erases fail and say so; the cached count stays the stored one.
    raw.exec("ALTER TABLE state__integer RENAME TO state__integer_aside");
    EXPECT_FALSE(store->state.startCount.write(1));
    EXPECT_EQ(log().count(Log::Error, "Cannot get quantity of `state__integer::start_count`: no such table"), 1);
    EXPECT_EQ(store->state.startCount.read().toInt(), 41);
    EXPECT_FALSE(store->state.startCount.erase());
    EXPECT_EQ(log().count(Log::Error, "Cannot erase `state__integer::start_count`: no such table"), 1);
    raw.exec("ALTER TABLE state__integer_aside RENAME TO state__integer");
    EXPECT_EQ(store->state.startCount.read().toInt(), 41);
}

TEST_F(StorageFaults, TableWithAnotherColumnTypeKeepsItsRowsAndIsReported)
{
    {
        RawDb raw(path());
        raw.exec("CREATE TABLE general__integer (name TEXT, value TEXT)");
        raw.exec("INSERT INTO general__integer (name, value) VALUES ('window_size', '3')");
    }
    auto store = open();
    EXPECT_EQ(log().count(Log::Warning, "Column value of table `general__integer` is not declared INTEGER"), 1)
        << log().dump();
    EXPECT_EQ(store->general.windowSize.read().toInt(), 3);
    ASSERT_TRUE(store->general.activateWhenStart.write(false));
    store.reset();
    store = open();
    EXPECT_FALSE(store->general.activateWhenStart.read().toBool());
    // The text table holding an INTEGER-declared setting is by design and not reported.
    EXPECT_EQ(log().count(Log::Warning, "state__text"), 0);
}

TEST_F(StorageFaults, TableWithoutTheValueColumnGivesDefaultsAndKeepsItsRows)
{
    {
        RawDb raw(path());
        raw.exec("CREATE TABLE routes__integer (name TEXT, setting INTEGER)");
        raw.exec("INSERT INTO routes__integer (name, setting) VALUES ('optimization_accuracy', 50)");
    }
    auto store = open();
    EXPECT_EQ(log().count(Log::Error, "Table `routes__integer` has no columns name and value"), 1) << log().dump();
    EXPECT_EQ(store->routes.optimizationAccuracy.read().toInt(), 100);
    EXPECT_EQ(log().count(Log::Error, "Cannot read `routes__integer::optimization_accuracy`"), 1);
    EXPECT_FALSE(store->routes.optimizationAccuracy.write(0));
    EXPECT_EQ(store->routes.optimizationAccuracy.read().toInt(), 100);
    RawDb raw(path());
    EXPECT_EQ(raw.value("SELECT setting FROM routes__integer").toInt(), 50);
    // The other tables work as usual.
    ASSERT_TRUE(store->general.windowSize.write(1));
}

TEST_F(StorageFaults, ReadOnlyFileServesStoredValuesAndRefusesChanges)
{
    {
        auto store = open();
        ASSERT_TRUE(store->general.windowSize.write(4));
        ASSERT_TRUE(store->user.email.write(QStringLiteral("kept@example.org")));
    }
    // Root ignores permission bits; the immutable attribute binds it too.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const bool immutable = QProcess::execute("chattr", { "+i", path() }) == 0;
    struct Restore {
        QString path;
        bool immutable;
        ~Restore()
        {
            if (immutable)
                QProcess::execute("chattr", { "-i", path });
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        }
    } restore { path(), immutable };
    if (QFileInfo(path()).isWritable())
        GTEST_SKIP() << "cannot make a file read-only here";

    const QByteArray before = readFile(path());
    auto store = open();
    EXPECT_EQ(log().count(Log::Warning, "is read-only: changed settings are not kept"), 1) << log().dump();
    EXPECT_EQ(store->general.windowSize.read().toInt(), 4);
    EXPECT_FALSE(store->general.windowSize.write(8));
    EXPECT_EQ(store->general.windowSize.read().toInt(), 4);
    EXPECT_FALSE(store->user.email.erase());
    EXPECT_EQ(store->user.email.read().toString(), "kept@example.org");
    EXPECT_EQ(readFile(path()), before);
}
