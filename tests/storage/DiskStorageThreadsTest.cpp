// The store used at once from the GUI thread, pool threads and plain threads.
#include "StorageTestSupport.h"
#include "app/storage/DiskStorage.h"
#include "support/SettingsStoreFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <thread>

using storagetest::LogCapture;
using storagetest::RawDb;
using testsupport::TempDir;

namespace {

class StorageThreads : public ::testing::Test {
protected:
    void SetUp() override
    {
        LogCapture::instance().clear();
        ASSERT_NO_FATAL_FAILURE(testsupport::openSettings(store, dir.path()));
    }
    QString path() const { return dir.file("storage.db"); }

    TempDir dir;
    DiskStorage store;
};

constexpr int rounds = 20;

} // namespace

TEST_F(StorageThreads, GuiPoolAndPlainThreadsLoseNoWriteAndCacheMatchesFile)
{
    // Each worker counts up its own setting by read, add, write; all of them also write and
    // read one shared setting and the uncached e-mail, and add rows to a table of their own.
    std::vector<DiskStorage::Setting*> own = {
        &store.internetDiagnostic.pingIntervalMs,
        &store.internetDiagnostic.tcpPingIntervalMs,
        &store.internetDiagnostic.mtrIntervalMs,
        &store.internetDiagnostic.mtrPingSize,
        &store.trafficShaper.ulBandwidth,
        &store.trafficShaper.dlBandwidth,
    };
    std::vector<int> start;
    for (auto* setting : own)
        start.push_back(setting->read().toInt());
    DiskStorage::Setting& shared = store.general.windowSize;
    store.stopCachingCredentials();
    store.withDatabase(
        [](QSqlDatabase& db) { QSqlQuery(db).exec("CREATE TABLE apps (worker INTEGER, round INTEGER)"); });

    std::atomic<int> failures { 0 };
    auto work = [&](int worker) {
        DiskStorage::Setting& mine = *own[worker];
        for (int i = 0; i < rounds; ++i) {
            if (!mine.write(mine.read().toInt() + 1))
                ++failures;
            if (!shared.write(worker * 1000 + i))
                ++failures;
            (void)shared.read();
            if (!store.user.email.write(QString("w%1@example.org").arg(worker)))
                ++failures;
            (void)store.user.email.read();
            const bool inserted = store.withDatabase([&](QSqlDatabase& db) {
                QSqlQuery query(db);
                return query.exec(QString("INSERT INTO apps (worker, round) VALUES (%1, %2)").arg(worker).arg(i));
            });
            if (!inserted)
                ++failures;
        }
    };

    {
        QThreadPool pool;
        pool.setMaxThreadCount(3);
        for (int worker = 1; worker <= 3; ++worker)
            pool.start([&work, worker] { work(worker); });
        std::thread plainA(work, 4);
        std::thread plainB(work, 5);
        work(0); // the GUI thread
        plainA.join();
        plainB.join();
        pool.waitForDone();
    }

    EXPECT_EQ(failures.load(), 0) << LogCapture::instance().dump();
    RawDb raw(path());
    for (std::size_t worker = 0; worker < own.size(); ++worker) {
        EXPECT_EQ(own[worker]->read().toInt(), start[worker] + rounds) << own[worker]->qualifiedName();
        own[worker]->setCached(false);
        EXPECT_EQ(own[worker]->read().toInt(), start[worker] + rounds) << own[worker]->qualifiedName();
    }
    const QVariant cached = shared.read();
    shared.setCached(false);
    EXPECT_EQ(cached.toInt(), shared.read().toInt());
    EXPECT_EQ(raw.value("SELECT COUNT(*) FROM apps").toInt(), rounds * static_cast<int>(own.size()));
    EXPECT_EQ(raw.value("SELECT COUNT(*) FROM user_text WHERE name='email'").toInt(), 1);
}

TEST_F(StorageThreads, ConnectionsOfFinishedThreadsAreClosed)
{
    const QStringList before = QSqlDatabase::connectionNames();
    {
        QThreadPool pool;
        for (int i = 0; i < 3; ++i)
            pool.start([this] { EXPECT_TRUE(store.general.quickKeys.write(true)); });
        pool.waitForDone();
    }
    std::thread plain([this] { (void)store.general.quickKeys.erase(); });
    plain.join();
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
}
