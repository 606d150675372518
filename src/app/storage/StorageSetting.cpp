/*
 * Keeps each setting as a row of a name/value SQL table, with an in-memory cache in front of it. A
 * setting has to go through attach first, because reads that miss the cache, writes and erases
 * throw without a storage. Each successful write or erase raises the setting's change counter
 * under the store's mutex, and a read notes the counter beside its query. Once that mutex is
 * released, remember compares the noted number with the cached one, so results that arrive out of
 * order cannot bring back an old value.
 */
#include "app/storage/StorageSetting.h"

#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

const char* const notAttached = "The setting has not been attached to a storage";

void logFailure(const char* what, const std::string& qualifiedName, const QString& error)
{
    LOG(error, what + qualifiedName + ": " + error.toStdString());
}

// Prepares a statement afresh, binds the key (and the value) and runs it.
bool run(QSqlQuery& query, const QString& statement, const QString& name, const QVariant* value = nullptr)
{
    // A table name cannot be a bound parameter, so callers put it into the statement text; only
    // the name and the value are bound.
    if (!query.prepare(statement))
        return false;
    query.bindValue(QStringLiteral(":name"), name);
    // The SELECT and DELETE statements have no :value placeholder, so their callers leave this
    // null.
    if (value)
        query.bindValue(QStringLiteral(":value"), *value);
    return query.exec();
}

} // namespace

QString sqlTypeName(StorageValueType type)
{
    switch (type) {
    case StorageValueType::Text: return QStringLiteral("TEXT");
    case StorageValueType::Blob: return QStringLiteral("BLOB");
    case StorageValueType::Integer: return QStringLiteral("INTEGER");
    }
    throw std::logic_error("Unknown SQLite data type");
}

void StorageSetting::attach(DiskStorage& store, const QString& table, const QString& name, StorageValueType type)
{
    // IF NOT EXISTS leaves a table that is already there as it is, including the type its value
    // column was declared with.
    const QString statement
        = QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (name TEXT, value %2)").arg(table, sqlTypeName(type));
    QString error;
    bool ok = false;
    {
        std::lock_guard lock(store.mutex);
        QSqlQuery query(store.database());
        ok = query.exec(statement);
        if (!ok)
            error = query.lastError().text();
    }
    if (!ok)
        throw std::runtime_error(
            QStringLiteral("Cannot init setting `%1::%2`: %3").arg(table, name, error).toStdString());
    // Set only after the statement succeeded, so a first attach that throws leaves the setting
    // unattached.
    storage = &store;
    this->table = table;
    this->name = name;
}

QVariant StorageSetting::read() const
{
    if (caching.load()) {
        std::lock_guard lock(cacheMutex);
        // An invalid QVariant stands for an empty cache, so a setting with neither row nor default
        // queries the file on every read.
        if (cachedValue.isValid())
            return cachedValue;
    }
    QVariant result = defaultValue;
    requireStorage();
    std::uint64_t changesSeen = 0;
    QString error;
    bool failed = false;
    {
        std::lock_guard lock(storage->mutex);
        // Taken under the same lock as the query, so the number matches the row: any later write
        // or erase gets a higher one.
        changesSeen = changes;
        QSqlQuery query(storage->database());
        if (!run(query, QStringLiteral("SELECT value FROM %1 WHERE name=:name LIMIT 1").arg(table), name)) {
            failed = true;
            error = query.lastError().text();
        } else if (query.next()) {
            result = query.value(0);
        }
    }
    if (failed) {
        // The stored value may be fine and only this read failed: serve the default without
        // caching it, so the value comes back once the file answers again.
        logFailure("Cannot read ", qualifiedName(), error);
        return result;
    }
    remember(result, changesSeen);
    return result;
}

// The table has no unique key on name, so the row is counted first: a plain INSERT for an existing
// name would add a second row instead of replacing the value.
bool StorageSetting::writeRow(QSqlDatabase& db, const QVariant& value, const char*& failure, QString& error) const
{
    QSqlQuery count(db);
    if (!run(count, QStringLiteral("SELECT COUNT(name) FROM %1 WHERE name=:name").arg(table), name)) {
        failure = "Cannot get quantity of ";
        error = count.lastError().text();
        return false;
    }
    bool exists = false;
    if (count.next()) {
        bool converted = false;
        exists = count.value(0).toInt(&converted) != 0 && converted;
    }
    // Ends the SELECT before the same table is written, so that no open cursor is left on it.
    count.finish();
    QSqlQuery query(db);
    const QString statement = exists ? QStringLiteral("UPDATE %1 SET value=:value WHERE name=:name").arg(table)
                                     : QStringLiteral("INSERT INTO %1 (name, value) VALUES (:name, :value)").arg(table);
    if (run(query, statement, name, &value))
        return true;
    failure = "Cannot write ";
    error = query.lastError().text();
    return false;
}

bool StorageSetting::write(QVariant value)
{
    requireStorage();
    const char* failure = nullptr;
    QString error;
    std::uint64_t change = 0;
    {
        std::lock_guard lock(storage->mutex);
        QSqlDatabase db = storage->database();
        if (writeRow(db, value, failure, error))
            change = ++changes;
    }
    if (failure) {
        // The row keeps its old value, and so does the cache.
        logFailure(failure, qualifiedName(), error);
        return false;
    }
    remember(value, change);
    return true;
}

bool StorageSetting::writeTogether(std::initializer_list<std::pair<StorageSetting*, QVariant>> values)
{
    if (values.size() == 0)
        return true;
    DiskStorage* store = values.begin()->first->storage;
    for (const auto& [setting, value] : values) {
        setting->requireStorage();
        if (setting->storage != store)
            throw std::logic_error("Settings written together must share one storage");
    }
    const char* failure = nullptr;
    const StorageSetting* failing = nullptr;
    QString error;
    std::vector<std::uint64_t> changesMade;
    {
        // Held from the start of the transaction to its commit or rollback, so no other setting's
        // statement can slip into it.
        std::lock_guard lock(store->mutex);
        QSqlDatabase db = store->database();
        const bool began = db.transaction();
        if (!began) {
            failure = "Cannot start writing ";
            failing = values.begin()->first;
            error = db.lastError().text();
        }
        // Stops at the first row that fails; writeRow has then set failure, which also skips the
        // commit and leads to the rollback.
        for (auto it = values.begin(); !failure && it != values.end(); ++it)
            if (!it->first->writeRow(db, it->second, failure, error))
                failing = it->first;
        // A failed commit belongs to no single row, so the log names the first setting.
        if (!failure && !db.commit()) {
            failure = "Cannot write ";
            failing = values.begin()->first;
            error = db.lastError().text();
        }
        if (failure && began && !db.rollback())
            LOG(error, "[DiskStorage] Cannot roll back: " + db.lastError().text().toStdString());
        // Counters move only after the commit. A setting listed twice at count 4 gets 5 and then
        // 6, so its cache ends with the later value, as its row does.
        if (!failure)
            for (const auto& entry : values)
                changesMade.push_back(++entry.first->changes);
    }
    if (failure) {
        // None of the rows changed: the file and every cache keep their old values.
        logFailure(failure, failing->qualifiedName(), error);
        return false;
    }
    std::size_t i = 0;
    for (const auto& [setting, value] : values)
        setting->remember(value, changesMade[i++]);
    return true;
}

bool StorageSetting::erase()
{
    requireStorage();
    QString error;
    bool ok = false;
    std::uint64_t change = 0;
    {
        std::lock_guard lock(storage->mutex);
        QSqlQuery query(storage->database());
        ok = run(query, QStringLiteral("DELETE FROM '%1' WHERE name=:name").arg(table), name);
        if (ok)
            change = ++changes;
        else
            error = query.lastError().text();
    }
    if (!ok)
        logFailure("Cannot erase ", qualifiedName(), error);
    // A failed erase leaves change at 0, and the max then keeps cachedChanges as it was. After a
    // successful one, cachedChanges keeps a read that began before the erase from refilling the
    // cache with the deleted value.
    std::lock_guard lock(cacheMutex);
    cachedValue = QVariant();
    cachedChanges = std::max(cachedChanges, change);
    return ok;
}

// cachedChanges is kept when the value is dropped, so a read older than the last change the cache
// saw is still refused afterwards.
void StorageSetting::setCached(bool on)
{
    std::lock_guard lock(cacheMutex);
    caching.store(on);
    // Writes made while the cache was off did not reach it.
    cachedValue = QVariant();
}

std::string StorageSetting::qualifiedName() const
{
    return QStringLiteral("`%1::%2`").arg(table, name).toStdString();
}

void StorageSetting::requireStorage() const
{
    if (!storage)
        throw std::logic_error(notAttached);
}

// Example: a read notes 3, then a write makes the counter 4 and caches its value. The read arrives
// late, 3 > 4 is false, and its value is dropped. Had the change been an erase, the cache would be
// empty with cachedChanges at 4: the late read still fails 3 >= 4, while a fresh one that notes 4
// is stored.
void StorageSetting::remember(const QVariant& value, std::uint64_t changesSeen) const
{
    if (!caching.load())
        return;
    std::lock_guard lock(cacheMutex);
    // A value from before the last change the cache knows of is stale; an equal one only
    // replaces an empty cache, so a written value keeps the type the caller gave it.
    const bool newer = cachedValue.isValid() ? changesSeen > cachedChanges : changesSeen >= cachedChanges;
    if (!newer)
        return;
    cachedValue = value;
    cachedChanges = changesSeen;
}
