#pragma once

// What the catalogue tests share: the test's own catalogue context installed with a settings
// store in a folder of the test, the stored rows of an app, and a recorder of an app's signals in
// the order they come.
#include "account/InitialData.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "support/FakeCatalogueContext.h"
#include "support/LogKeeper.h"
#include "support/SettingsStoreFixture.h"
#include "support/TestSupport.h"

#include <libbrevano/background_ping.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QSqlQuery>

#include <memory>
#include <string>
#include <vector>

namespace cataloguetest {

// The rows of the table "apps" of one app, as "name=value", in name order.
inline std::vector<std::string> appRows(DiskStorage& storage, int appId)
{
    return storage.withDatabase([&](QSqlDatabase& db) {
        std::vector<std::string> result;
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT property_name, property_value FROM apps WHERE id=%1 ORDER BY property_name")
                       .arg(appId));
        while (query.next())
            result.push_back((query.value(0).toString() + "=" + query.value(1).toString()).toStdString());
        return result;
    });
}

// Installs a FakeCatalogueContext with a settings store of its own for the length of a test.
class CatalogueTest : public testsupport::SettingsStoreFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SettingsStoreFixture::SetUp());
        context.store = &storage;
        CatalogueContext::install(context);
    }
    void TearDown() override
    {
        AppsRegistry::releaseCurrent();
        CatalogueContext::uninstall(context);
    }

    FakeCatalogueContext context;
};

// Every signal of an app, by name with its arguments, in emission order.
class SignalLog {
public:
    explicit SignalLog(App* app);
    std::vector<std::string> take() { return std::exchange(entries, {}); }

private:
    std::vector<std::string> entries;
};

inline SignalLog::SignalLog(App* app)
{
    auto add = [this](std::string entry) { entries.push_back(std::move(entry)); };
    QObject::connect(app, &App::enabled, [add] { add("enabled"); });
    QObject::connect(app, &App::disabled, [add] { add("disabled"); });
    QObject::connect(
        app, &App::tcp_routes_for_tcp_connection_changed, [add](int n) { add("tcp_for_tcp " + std::to_string(n)); });
    QObject::connect(
        app, &App::udp_routes_for_tcp_connection_changed, [add](int n) { add("udp_for_tcp " + std::to_string(n)); });
    QObject::connect(
        app, &App::tcp_routes_for_udp_connection_changed, [add](int n) { add("tcp_for_udp " + std::to_string(n)); });
    QObject::connect(
        app, &App::udp_routes_for_udp_connection_changed, [add](int n) { add("udp_for_udp " + std::to_string(n)); });
    QObject::connect(app, &App::switched_to_static_fs, [add](FS_ID id) { add("static " + std::to_string(id)); });
    QObject::connect(app, &App::switched_to_dynamic_fs_continent,
        [add](BREVANO_CONTINENT c) { add("continent " + std::to_string(int(c))); });
    QObject::connect(app, &App::switched_to_dynamic_fs_region,
        [add](const Region& r) { add("region " + std::to_string(r.id.value_or(0))); });
    QObject::connect(app, &App::changed_community_server,
        [add](CommunityServerID id, const std::string& name) { add("community " + std::to_string(id) + " " + name); });
    QObject::connect(app, &App::route_selection_method_changed, [add](int m) { add("method " + std::to_string(m)); });
    QObject::connect(app, &App::reset_done, [add] { add("reset_done"); });
    QObject::connect(
        app, &App::prefer_local_bridges_changed, [add](bool v) { add(std::string("local ") + (v ? "1" : "0")); });
    QObject::connect(app, &App::new_property_from_disk_created, [add](const QString& name, const QVariant& v) {
        add("property " + name.toStdString() + "=" + v.toString().toStdString());
    });
}

} // namespace cataloguetest
