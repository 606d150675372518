#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class DiskStorage;

// The table "icons" of storage.db (app_id INTEGER PRIMARY KEY, file_hash TEXT, remote_path TEXT,
// local_path TEXT): where the icon cache keeps each app's downloaded icon. Reached as
// DiskStorage::icons; any thread, every statement under the store's mutex.
class IconsTable {
public:
    explicit IconsTable(DiskStorage& store)
        : store(store)
    {
    }

    IconsTable(const IconsTable&) = delete;
    IconsTable& operator=(const IconsTable&) = delete;

    // Creates the table when missing; false (and an Error line) when it cannot be made.
    [[nodiscard]] bool prepare();

    // The local path stored for the app's icon of this hash and address: none without such a
    // row, and none (with the driver's reason in `error`) when the table cannot be read.
    std::optional<QString> localPath(
        std::int32_t appId, const QString& fileHash, const QString& remotePath, QString& error);

    // Stores the app's row (update or insert). False (and an Error line) when the file did not
    // take it.
    [[nodiscard]] bool write(
        std::int32_t appId, const QString& fileHash, const QString& remotePath, const QString& localPath);

private:
    DiskStorage& store;
};
