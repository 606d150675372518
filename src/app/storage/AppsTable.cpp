/*
 * Stores per-app properties as name and value rows in a SQL table, with each call running inside
 * the store's withDatabase callback. A caller collects edits in a change object through put and
 * drop, and apply then replays it as erasures followed by writes in one transaction. The
 * file-local statement helpers return false and fill the error text on failure, so apply can chain
 * them and stop at the first failure. load reads the rows back grouped by app.
 */
#include "app/storage/AppsTable.h"

#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

// Each statement helper gives the driver's reason in `error` when it fails.
bool failed(const QSqlQuery& query, QString& error)
{
    // The result is false every time, so a caller can write exec() || failed(...) and have the
    // reason recorded only on failure.
    error = query.lastError().text();
    return false;
}

bool writeRow(QSqlDatabase& db, std::int32_t appId, const QString& name, const QVariant& value, QString& error)
{
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE apps SET property_value=? WHERE id=? and property_name=?"));
    update.addBindValue(value);
    update.addBindValue(int(appId));
    update.addBindValue(name);
    if (!update.exec())
        return failed(update, error);
    // An UPDATE that matches no row succeeds with zero rows affected, so the count, not the result
    // of exec, decides whether an INSERT must follow.
    if (update.numRowsAffected() > 0)
        return true;
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO apps (property_value, id, property_name) VALUES (?, ?, ?)"));
    insert.addBindValue(value);
    insert.addBindValue(int(appId));
    insert.addBindValue(name);
    return insert.exec() || failed(insert, error);
}

bool eraseRows(QSqlDatabase& db, std::int32_t appId, const std::vector<QString>& names, QString& error)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("DELETE FROM apps WHERE id=? and property_name=?"));
    // The statement is prepared once and rebound by position for each name. A name without a row
    // deletes nothing and still counts as success.
    for (const QString& name : names) {
        query.bindValue(0, int(appId));
        query.bindValue(1, name);
        if (!query.exec())
            return failed(query, error);
    }
    return true;
}

bool eraseApp(QSqlDatabase& db, std::int32_t appId, QString& error)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("DELETE FROM apps WHERE id=?"));
    query.addBindValue(int(appId));
    return query.exec() || failed(query, error);
}

} // namespace

AppRowsChange& AppRowsChange::put(const char* key, QVariant value)
{
    const QString name = QString::fromLatin1(key);
    // A put after a drop of the same key cancels the drop, so an existing row is updated in place
    // instead of deleted and inserted again.
    erased.erase(std::remove(erased.begin(), erased.end(), name), erased.end());
    written.emplace_back(name, std::move(value));
    return *this;
}

AppRowsChange& AppRowsChange::drop(std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        erased.push_back(QString::fromLatin1(key));
    return *this;
}

bool AppsTable::prepare(QString& error)
{
    return store.withDatabase([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        // Used as a probe: it succeeds only when the table has all these columns. Failure is the
        // normal case, for a new-format or absent table, and is not reported.
        if (query.exec(
                QStringLiteral("SELECT enabled,tcp_bridges,udp_bridges,use_dynamic_fs,fs_group,fs_alias,"
                               "prefer_local_bridges,download_from_brevano_cdn,proxify_launcher,ds_id,use_this_ds "
                               "FROM apps LIMIT 1"))) {
            LOG(debug, "[AppsRegistry] Found old-format table \"apps\", erase...");
            // Ends the probe's read first, since an open SELECT can keep the table locked against
            // the DROP.
            query.finish();
            if (!query.exec(QStringLiteral("DROP TABLE apps"))) {
                error = query.lastError().text();
                return false;
            }
        }
        if (query.exec(QStringLiteral(
                "CREATE TABLE IF NOT EXISTS apps (id INTEGER, property_name TEXT, property_value TEXT)")))
            return true;
        error = query.lastError().text();
        return false;
    });
}

std::optional<std::vector<std::pair<std::int32_t, AppRows>>> AppsTable::load()
{
    std::vector<std::pair<std::int32_t, AppRows>> result;
    const bool read = store.withDatabase([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT id, property_name, property_value FROM apps")))
            return false;
        while (query.next()) {
            const std::int32_t id = query.value(0).toInt();
            auto it = std::find_if(result.begin(), result.end(), [id](const auto& entry) { return entry.first == id; });
            // Rows of one app need not be adjacent: ids 7, 3, 7 give two entries, 7 with two rows
            // and then 3 with one. The iterator is taken anew from insert because growing the
            // vector invalidates the old one.
            if (it == result.end())
                it = result.insert(result.end(), { id, {} });
            it->second.emplace_back(query.value(1).toString(), query.value(2));
        }
        return true;
    });
    if (!read) {
        LOG(error, "Cannot retrieve app IDs from database");
        return std::nullopt;
    }
    // A readable table without rows gives an empty list, which differs from the nullopt of a
    // failed read.
    return result;
}

bool AppsTable::apply(std::int32_t appId, const AppRowsChange& change)
{
    if (change.empty())
        return true;
    QString error;
    const bool kept = store.withDatabase([&](QSqlDatabase& db) {
        // A choice spans several rows: half of it in the file would bring back a mix at the next
        // start, so the rows change together or not at all.
        if (!db.transaction()) {
            error = db.lastError().text();
            return false;
        }
        // Once done is false, the remaining statements are skipped, so error keeps the first
        // failure's reason.
        bool done = !change.eraseAll || eraseApp(db, appId, error);
        done = done && eraseRows(db, appId, change.erased, error);
        for (const auto& [name, value] : change.written)
            done = done && writeRow(db, appId, name, value, error);
        if (done && db.commit())
            return true;
        // Reached with done still true only when the commit itself failed; otherwise error already
        // holds the statement's reason.
        if (done)
            error = db.lastError().text();
        if (!db.rollback())
            LOG(error,
                "[DiskStorage] Cannot roll back a change of the table apps: " + db.lastError().text().toStdString());
        return false;
    });
    if (!kept)
        LOG(error,
            makeFormat("Cannot save application %1% due to internal database error: %2%") % appId
                % error.toStdString());
    return kept;
}
