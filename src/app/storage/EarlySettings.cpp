#include "app/storage/EarlySettings.h"

#include "app/storage/DiskStorage.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace earlysettings {

bool hasStore(const QString& folder)
{
    return QFileInfo(DiskStorage::storeFile(folder)).isFile();
}

bool enableHighDpi(const QString& folder)
{
    const QString connection = QStringLiteral("high-dpi-setting");
    bool enabled = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(DiskStorage::storeFile(folder));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT value FROM general__integer WHERE name='enable_high_dpi' LIMIT 1"))
                && query.next())
                enabled = query.value(0).toBool();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return enabled;
}

} // namespace earlysettings
