#include "app/storage/DiskStorage.h"

#include "app/language/Languages.h"
#include "app/log/Log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaType>
#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <atomic>
#include <stdexcept>

namespace {

// Clone names must not meet those of an earlier store in the same process.
std::atomic<int> storeSerial { 0 };

std::string openError(const QString& path, const QString& error)
{
    return ("Cannot open `" + path + "`: " + error).toStdString();
}

QMetaType expectedColumnType(StorageValueType type)
{
    switch (type) {
    case StorageValueType::Text: return QMetaType::fromType<QString>();
    case StorageValueType::Blob: return QMetaType::fromType<QByteArray>();
    case StorageValueType::Integer: return QMetaType::fromType<int>();
    }
    return {};
}

// Secrets that are replaced or erased (protected credentials, say) must not linger in the file's
// free pages.
void eraseFreedPages(QSqlDatabase& db)
{
    if (!db.isOpen())
        return;
    QSqlQuery pragma(db);
    if (!pragma.exec(QStringLiteral("PRAGMA secure_delete = ON")))
        LOG(warning, "[DiskStorage] Cannot turn on secure deletion: " + pragma.lastError().text().toStdString());
}

} // namespace

DiskStorage::DiskStorage(QObject* parent)
    : QObject(parent)
    , declarations(declareSettings())
    , serial(++storeSerial)
{
    for (const auto& declaration : declarations)
        declaration.setting->defaultValue = declaration.defaultValue;
}

DiskStorage::~DiskStorage()
{
    std::lock_guard lock(mutex);
    for (auto it = clones.cbegin(); it != clones.cend(); ++it)
        disconnect(it.key(), &QThread::finished, this, nullptr);
    // As a child of the application object the store goes after the application: there is no
    // one left to tidy the connections for, and Qt's SQL module refuses to work.
    if (!QCoreApplication::instance())
        return;
    for (const QString& name : std::as_const(clones))
        QSqlDatabase::removeDatabase(name);
    clones.clear();
    if (!mainConnection.isEmpty())
        QSqlDatabase::removeDatabase(mainConnection);
}

QString DiskStorage::storeFile(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("storage.db"));
}

bool DiskStorage::init(const QDir& folder, QString& errorText)
{
    try {
        const QString path = storeFile(folder.path());
        {
            std::lock_guard lock(mutex);
            mainConnection = QString::fromLatin1(QSqlDatabase::defaultConnection);
            mainThread = QThread::currentThread();
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mainConnection);
            db.setDatabaseName(path);
            if (!db.open())
                throw std::runtime_error(openError(path, db.lastError().text()));
            // Opening reads nothing yet: ask for the schema, so that a file that is not a
            // database is refused here, by name, before any statement could touch it.
            QSqlQuery probe(db);
            if (!probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")))
                throw std::runtime_error(openError(path, probe.lastError().text()));
            eraseFreedPages(db);
        }
        if (!QFileInfo(path).isWritable())
            LOG(warning, "[DiskStorage] `" + path.toStdString() + "` is read-only: changed settings are not kept");
        QSet<QString> tables;
        for (const auto& declaration : declarations) {
            declaration.setting->attach(*this, declaration.table, declaration.key, declaration.type);
            if (!tables.contains(declaration.table)) {
                tables.insert(declaration.table);
                checkTable(declaration.table, declaration.type);
            }
        }
        return true;
    } catch (const std::exception& e) {
        errorText = QString::fromStdString(e.what());
        return false;
    }
}

void DiskStorage::checkTable(const QString& table, ValueType type)
{
    // A table an earlier or foreign program made differently keeps its rows: say what will
    // not work instead of changing it.
    const QSqlRecord record = withDatabase([&](QSqlDatabase& db) { return db.record(table); });
    const int value = record.indexOf(QStringLiteral("value"));
    if (record.indexOf(QStringLiteral("name")) < 0 || value < 0) {
        LOG(error,
            "[DiskStorage] Table `" + table.toStdString()
                + "` has no columns name and value: its settings read their defaults and cannot be saved");
        return;
    }
    if (record.field(value).metaType() != expectedColumnType(type))
        LOG(warning,
            "[DiskStorage] Column value of table `" + table.toStdString() + "` is not declared "
                + sqlTypeName(type).toStdString() + ": values are read back as stored");
}

const LanguageEntry& DiskStorage::language() const
{
    return *languageForCode(user.language.read().toString());
}

void DiskStorage::stopCachingCredentials()
{
    user.email.setCached(false);
    user.jwtToken.setCached(false);
    user.authTokenEnc2.setCached(false);
    user.signInWithdrawn.setCached(false);
}

QSqlDatabase DiskStorage::database()
{
    if (mainConnection.isEmpty())
        return {}; // not opened: every statement fails and says so
    QThread* thread = QThread::currentThread();
    if (thread == mainThread)
        return QSqlDatabase::database(mainConnection, false);
    if (const auto it = clones.constFind(thread); it != clones.cend()) {
        QSqlDatabase db = QSqlDatabase::database(*it, false);
        if (!db.isOpen())
            db.open();
        return db;
    }
    const QString name = QStringLiteral("brevano_storage_%1_%2").arg(serial).arg(++cloneCount);
    QSqlDatabase db = QSqlDatabase::cloneDatabase(mainConnection, name);
    if (!db.open())
        LOG(error, "[DiskStorage] Cannot open a connection for a thread: " + db.lastError().text().toStdString());
    eraseFreedPages(db);
    clones.insert(thread, name);
    // The clone belongs to this thread; it goes when the thread ends (pool threads come and go).
    connect(
        thread, &QThread::finished, this, [this, thread] { dropConnection(thread); }, Qt::DirectConnection);
    return db;
}

void DiskStorage::dropConnection(QThread* thread)
{
    std::lock_guard lock(mutex);
    const QString name = clones.take(thread);
    if (!name.isEmpty())
        QSqlDatabase::removeDatabase(name);
}

DivertDriver configuredRedirectionDriver(DiskStorage& store, const QString& remoteDefaultMethod)
{
    const QString method = store.packetRedirection.method2.read().toString();
    if (method != QLatin1String("auto"))
        return packetDriverFromName(method).value_or(DivertDriver::NetFilter);
    if (!remoteDefaultMethod.isEmpty())
        return packetDriverFromName(remoteDefaultMethod).value_or(DivertDriver::NetFilter);
    return DivertDriver::NetFilter;
}
