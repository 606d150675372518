#pragma once

#include <QString>
#include <QVariant>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <utility>

class DiskStorage;
class QSqlDatabase;

// Declared type of a settings table's `value` column. Codes outside 0..2 are a programming error.
enum class StorageValueType : int {
    Text = 0,
    Blob = 1,
    Integer = 2,
};

// SQL type name of a value type; throws std::logic_error "Unknown SQLite data type" for other codes.
QString sqlTypeName(StorageValueType type);

// One typed setting: a row (key, value) in one table of the store, a default for when there is no
// row, and an optional read cache. Reached as DiskStorage::Setting.
//
// Threads: any thread may read, write or erase. Statements run under the store's mutex, the cache
// under the setting's own mutex, and the two are never held together; so a caller that holds the
// store mutex must not call these.
//
// The cache always shows what the file holds: a failed write leaves it alone, and a read that
// raced a newer write or erase does not overwrite the newer value.
class StorageSetting {
public:
    // A setting with no default: reads without a row give an invalid QVariant.
    StorageSetting() = default;

    StorageSetting(const StorageSetting&) = delete;
    StorageSetting& operator=(const StorageSetting&) = delete;

    // Creates the table when missing and binds the setting to it. Used by DiskStorage::init only.
    // Throws std::runtime_error "Cannot init setting `table::name`: ..." when the statement fails,
    // std::logic_error for an unknown type.
    void attach(DiskStorage& store, const QString& table, const QString& name, StorageValueType type);

    // The cached value, else the stored one, else the default. A statement that fails is logged
    // and gives the default, which is then not cached, so a later read tries the file again.
    // Throws std::logic_error when the setting is not attached.
    QVariant read() const;

    // Stores the value (update or insert). True when the file holds it; on failure the error is
    // logged, the file and the cache keep the old value. Throws std::logic_error when unattached.
    // The result says whether the value was kept; a caller that drops it fails the build.
    [[nodiscard]] bool write(QVariant value);

    // Deletes the row, so reads give the default again. The cache is cleared whatever the
    // outcome; false (and an Error line) when the statement failed, and the row stays. Throws
    // when unattached. As with write, a caller that drops the result fails the build.
    [[nodiscard]] bool erase();

    // Stores several values of one store in one transaction: true when the file holds every one
    // of them; on failure (logged) none changed, in the file or in a cache. For values that only
    // make sense together, such as a key and its modifiers. Throws std::logic_error when one is
    // unattached or they belong to different stores.
    [[nodiscard]] static bool writeTogether(std::initializer_list<std::pair<StorageSetting*, QVariant>> values);

    // Turns the read cache on or off; either way the cache starts empty.
    void setCached(bool on);
    bool isCached() const { return caching.load(); }

    bool isAttached() const { return storage != nullptr; }

    // "`table::name`", for log texts.
    std::string qualifiedName() const;

private:
    friend class DiskStorage;

    void requireStorage() const;
    // One update or insert of this setting's row; call with the store's mutex held. On failure
    // `failure` names the step for the log and `error` holds the driver's reason.
    bool writeRow(QSqlDatabase& db, const QVariant& value, const char*& failure, QString& error) const;
    // Puts a value in the cache unless the cache already reflects a later change of the row.
    void remember(const QVariant& value, std::uint64_t changesSeen) const;

    QVariant defaultValue;
    DiskStorage* storage = nullptr;
    QString table;
    QString name;
    std::atomic<bool> caching { true };
    mutable std::mutex cacheMutex;
    mutable QVariant cachedValue;
    // Successful writes and erases so far; changed and read under the store's mutex only.
    mutable std::uint64_t changes = 0;
    // The value of `changes` that `cachedValue` reflects; under cacheMutex.
    mutable std::uint64_t cachedChanges = 0;
};
