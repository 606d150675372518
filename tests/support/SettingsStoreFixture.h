#pragma once

#include "app/storage/DiskStorage.h"
#include "support/LogKeeper.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <initializer_list>

namespace testsupport {

// Opens `store` over a settings file of its own in `folder`; stops the calling test with the
// store's error when it cannot. Call it through ASSERT_NO_FATAL_FAILURE.
inline void openSettings(DiskStorage& store, const QString& folder)
{
    QString error;
    ASSERT_TRUE(store.init(QDir(folder), error)) << error.toStdString();
}

// From now on the settings file in `folder` aborts the `events` ("INSERT", "UPDATE", "DELETE")
// on the row of setting `name` in `table`, as a full disk or a locked file would (a trigger of a
// connection of its own aborts the statement). Call it through ASSERT_NO_FATAL_FAILURE.
inline void refuseSettingStatements(
    const QString& folder, const QString& table, const QString& name, std::initializer_list<const char*> events)
{
    const QString connection = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("storage.db")));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        for (const char* event : events) {
            const QString row
                = QLatin1String(event) == QLatin1String("DELETE") ? QStringLiteral("OLD") : QStringLiteral("NEW");
            QSqlQuery query(db);
            const QString statement = QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %3 WHEN %5.name = '%4' "
                                                     "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                                          .arg(name, QString::fromLatin1(event), table, name, row);
            ASSERT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// The file takes the statements on the row of setting `name` again (undoes refuseSettingStatements
// for every table and event).
inline void allowSettingStatements(const QString& folder, const QString& name)
{
    const QString connection = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("storage.db")));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery query(db);
        for (const char* event : { "INSERT", "UPDATE", "DELETE" })
            ASSERT_TRUE(query.exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse_%1_%2").arg(name, event)))
                << query.lastError().text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// Every write (insert or update) of the setting is refused from now on.
inline void refuseSettingWrites(const QString& folder, const QString& table, const QString& name)
{
    refuseSettingStatements(folder, table, name, { "INSERT", "UPDATE" });
}

// Every erase of the setting is refused from now on; the row stays.
inline void refuseSettingErases(const QString& folder, const QString& table, const QString& name)
{
    refuseSettingStatements(folder, table, name, { "DELETE" });
}

// From now on the settings file in `folder` aborts every insert, update and delete of the rows of
// app `appId` in the table "apps" (made here when missing), as a full disk or a locked file would.
// Call it through ASSERT_NO_FATAL_FAILURE.
inline void refuseAppRows(const QString& folder, int appId)
{
    const QString connection = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("storage.db")));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(
            QStringLiteral("CREATE TABLE IF NOT EXISTS apps (id INTEGER, property_name TEXT, property_value TEXT)")))
            << query.lastError().text().toStdString();
        for (const char* event : { "INSERT", "UPDATE", "DELETE" }) {
            const QString row
                = QLatin1String(event) == QLatin1String("DELETE") ? QStringLiteral("OLD") : QStringLiteral("NEW");
            const QString statement
                = QStringLiteral("CREATE TRIGGER refuse_app_%1_%2 BEFORE %2 ON apps WHEN %3.id = %1 "
                                 "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                      .arg(appId)
                      .arg(QString::fromLatin1(event), row);
            ASSERT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// The file takes the rows of app `appId` again (undoes refuseAppRows).
inline void allowAppRows(const QString& folder, int appId)
{
    const QString connection = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("storage.db")));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery query(db);
        for (const char* event : { "INSERT", "UPDATE", "DELETE" })
            ASSERT_TRUE(query.exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse_app_%1_%2").arg(appId).arg(event)))
                << query.lastError().text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// From now on the settings file in `folder` aborts every insert, update and delete on every table,
// as a full disk or a file another program locked would: the store reads as before and keeps
// nothing new. The per-game table is made first when it is missing (in the program's layout), so
// that it refuses as well once the program opens it. Call it through ASSERT_NO_FATAL_FAILURE.
inline void refuseEveryWrite(const QString& folder)
{
    const QString connection = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("storage.db")));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(
            QStringLiteral("CREATE TABLE IF NOT EXISTS apps (id INTEGER, property_name TEXT, property_value TEXT)")))
            << query.lastError().text().toStdString();
        ASSERT_TRUE(query.exec(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")))
            << query.lastError().text().toStdString();
        QStringList tables;
        while (query.next())
            tables << query.value(0).toString();
        query.finish();
        ASSERT_FALSE(tables.isEmpty());
        for (const QString& table : std::as_const(tables))
            for (const char* event : { "INSERT", "UPDATE", "DELETE" }) {
                QSqlQuery trigger(db);
                const QString statement
                    = QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"refuse_all_%1_%2\" BEFORE %2 "
                                     "ON \"%1\" BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                          .arg(table, QString::fromLatin1(event));
                ASSERT_TRUE(trigger.exec(statement)) << trigger.lastError().text().toStdString();
            }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// A settings store of the test's own in a temporary folder, with the log kept from a clean start:
// what the tests of the controllers that read settings set up first. A derived fixture's SetUp
// calls this one's first, through ASSERT_NO_FATAL_FAILURE.
class SettingsStoreFixture : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
        ASSERT_NO_FATAL_FAILURE(openSettings(storage, dir.path()));
    }

    TempDir dir;
    DiskStorage storage;
};

} // namespace testsupport
