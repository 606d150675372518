#include "app/storage/IconsTable.h"

#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"

#include <QSqlError>
#include <QSqlQuery>

bool IconsTable::prepare()
{
    const bool made = store.withDatabase([](QSqlDatabase& db) {
        QSqlQuery query(db);
        return query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS icons (app_id INTEGER PRIMARY KEY, "
                                         "file_hash TEXT, remote_path TEXT, local_path TEXT)"));
    });
    if (!made)
        LOG(error, "Cannot create table to store icons");
    return made;
}

std::optional<QString> IconsTable::localPath(
    std::int32_t appId, const QString& fileHash, const QString& remotePath, QString& error)
{
    return store.withDatabase([&](QSqlDatabase& db) -> std::optional<QString> {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT local_path FROM icons WHERE app_id=? AND file_hash=? AND remote_path=?"));
        query.addBindValue(appId);
        query.addBindValue(fileHash);
        query.addBindValue(remotePath);
        if (!query.exec()) {
            error = query.lastError().text();
            return std::nullopt;
        }
        if (!query.next())
            return std::nullopt;
        return query.value(0).toString();
    });
}

bool IconsTable::write(std::int32_t appId, const QString& fileHash, const QString& remotePath, const QString& localPath)
{
    QString error;
    const bool saved = store.withDatabase([&](QSqlDatabase& db) {
        QSqlQuery update(db);
        update.prepare(QStringLiteral("UPDATE icons SET file_hash=?, remote_path=?, local_path=? WHERE app_id=?"));
        update.addBindValue(fileHash);
        update.addBindValue(remotePath);
        update.addBindValue(localPath);
        update.addBindValue(appId);
        if (!update.exec()) {
            error = update.lastError().text();
            return false;
        }
        if (update.numRowsAffected() > 0)
            return true;
        QSqlQuery insert(db);
        insert.prepare(
            QStringLiteral("INSERT INTO icons (app_id, file_hash, remote_path, local_path) VALUES (?, ?, ?, ?)"));
        insert.addBindValue(appId);
        insert.addBindValue(fileHash);
        insert.addBindValue(remotePath);
        insert.addBindValue(localPath);
        if (insert.exec())
            return true;
        error = insert.lastError().text();
        return false;
    });
    if (!saved)
        LOG(error, "Cannot save icon due to internal database error: " + error.toStdString());
    return saved;
}
