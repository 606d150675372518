#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class DiskStorage;

// A change of one app's rows in the table "apps", kept whole or not at all: with `eraseAll`
// every row of the app goes first, then the keys of `erased` go, then each row of `written` is
// updated or inserted.
struct AppRowsChange {
    bool eraseAll = false;
    std::vector<QString> erased;
    std::vector<std::pair<QString, QVariant>> written;

    AppRowsChange& put(const char* key, QVariant value);
    AppRowsChange& drop(std::initializer_list<const char*> keys);
    bool empty() const { return !eraseAll && erased.empty() && written.empty(); }
};

// One app's rows as read back: (property name, value) in the file's order.
using AppRows = std::vector<std::pair<QString, QVariant>>;

// The table "apps" of storage.db (id INTEGER, property_name TEXT, property_value TEXT): the
// per-game preferences, one row per app and property. Reached as DiskStorage::apps; any thread,
// every statement under the store's mutex.
class AppsTable {
public:
    explicit AppsTable(DiskStorage& store)
        : store(store)
    {
    }

    AppsTable(const AppsTable&) = delete;
    AppsTable& operator=(const AppsTable&) = delete;

    // Creates the table, first dropping one of the old format (a column per property). False
    // with the driver's reason when the table cannot be made.
    [[nodiscard]] bool prepare(QString& error);

    // Every app's rows, apps in the order their first row comes; none (and an Error line) when
    // the table cannot be read, a table not made yet included.
    std::optional<std::vector<std::pair<std::int32_t, AppRows>>> load();

    // Applies `change` to the rows of `appId` in one transaction. True when the file holds all
    // of it; false (and an Error line) when it holds none of it. An empty change is true.
    [[nodiscard]] bool apply(std::int32_t appId, const AppRowsChange& change);

private:
    DiskStorage& store;
};
