#pragma once

// The game page's test bed: a settings store, a scripted network map with two final servers
// (1 Frankfurt, 2 Sydney) and four named bridges (10 Paris, 20 London, 30 Tokyo, 40 Lima), an
// apps registry, a recording network-map controller and the page's context over them.
#include "account/InitialData.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "proxy/rules/RuleTables.h"
#include "support/FakeGamePageContext.h"
#include "support/LogKeeper.h"
#include "support/ScriptedNetworkMap.h"
#include "support/SettingsStoreFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace routestest {

inline std::shared_ptr<const BridgeServer> pageBridge(
    libbrevano::BridgeServerID id, const char* name, BREVANO_CONTINENT continent)
{
    return std::make_shared<BridgeServer>(id, QString::fromLatin1(name),
        libbrevano::IpAddressSlot::fromIpv4(0x0a000001), libbrevano::IpAddressSlot {}, 1, 2, "", continent);
}

class GamePageFixture : public testsupport::SettingsStoreFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SettingsStoreFixture::SetUp());
        script = std::make_shared<MapScript>();
        script->servers = { finalServer(1, "Frankfurt", 4), finalServer(2, "Sydney", 32) };
        bridges = { pageBridge(10, "BS Paris", 4), pageBridge(20, "BS London", 4), pageBridge(30, "BS Tokyo", 8),
            pageBridge(40, "BS Lima", 2) };
        registry = new AppsRegistry(nullptr);
        context.registry = registry;
        context.controller = &mapController;
        context.store = &storage;
        context.map = scriptedMap(script, bridges);
    }
    void TearDown() override { delete registry; }

    // An app with TCP connections and two TCP routes over TCP; `staticFs` pins that final server
    // and enables the app; `worldwide` lets it choose among all its servers automatically.
    App* addPageApp(int id, std::optional<FS_ID> staticFs = std::nullopt, bool udpOnly = false, bool worldwide = false)
    {
        auto record = std::make_shared<libbrevano::AppRecord>();
        record->supports_tcp = !udpOnly;
        record->supports_udp = udpOnly;
        record->worldwide_selection = worldwide;
        AppDescriptor descriptor;
        descriptor.record = record;
        descriptor.id = id;
        descriptor.name = QStringLiteral("Game %1").arg(id);
        descriptor.category = QStringLiteral("game");
        descriptor.finalServerIds = { 1, 2 };
        auto* app = new App(descriptor, std::make_shared<DatacenterTable>(), std::nullopt, registry);
        app->m_capabilities |= App::RoutesConfigurable;
        EXPECT_TRUE(app->set_tcp_connection_routes(2, 0));
        EXPECT_TRUE(app->set_udp_connection_routes(0, 1));
        if (staticFs) {
            EXPECT_TRUE(app->switch_to_static_fs(*staticFs));
            EXPECT_TRUE(app->enable());
        }
        registry->apps.insert(id, app);
        return app;
    }

    // The row of `key` in each row of `routes`.
    static std::vector<std::string> column(const QJsonArray& rows, const char* key)
    {
        std::vector<std::string> values;
        for (const auto& row : rows)
            values.push_back(row.toObject().value(QLatin1String(key)).toString().toStdString());
        return values;
    }

    std::shared_ptr<MapScript> script;
    std::vector<std::shared_ptr<const BridgeServer>> bridges;
    AppsRegistry* registry = nullptr;
    RecordingMapController mapController;
    FakeGamePageContext context;
};

} // namespace routestest
