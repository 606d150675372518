#include "app/HighDpiSetting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <memory>

namespace HighDpiSetting {
namespace {

bool readFrom(const QString& path)
{
    const QString connection = QStringLiteral("high-dpi-setting");
    bool enabled = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // Read-only: the store proper opens the file later and decides about a damaged one.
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

} // namespace

bool read(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("storage.db"));
    if (!QFileInfo(path).isFile())
        return false;
    // Qt's SQL drivers load only with an application object; a short-lived one stands in before
    // the real one is made.
    std::unique_ptr<QCoreApplication> probe;
    int argc = 1;
    char name[] = "brevano";
    char* argv[] = { name, nullptr };
    if (!QCoreApplication::instance())
        probe = std::make_unique<QCoreApplication>(argc, argv);
    return readFrom(path);
}

void apply(bool enabled)
{
    // Off leaves Qt's default policy (pass-through): scaling stays on at the exact factor. On
    // rounds to the nearest step, halves up: rounding down drew a 150 % screen at 100 %, and
    // rounding up drew the common 125 % laptop screen at 200 %, 1.6 times the size off gives.
    if (enabled)
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

} // namespace HighDpiSetting
