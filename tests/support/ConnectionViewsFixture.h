#pragma once

// What the connection views' tests share: the catalogue context of CatalogueTest with a network
// map that knows final server 101 and bridges 1 and 2, an enabled app whose play session can run, and
// the views' own context installed; connections of any app, protocol and destination.
#include "support/CatalogueFixture.h"
#include "support/FakeConnectionViewsContext.h"
#include "support/RouteAnswers.h"
#include "support/StubBridgePool.h"

#include "runtime/ClientBase.h"

#include <boost/asio/ip/address.hpp>

namespace connectionviewstest {

class ConnectionViewsTest : public cataloguetest::CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        auto server = std::make_shared<FinalServer>();
        server->id = 101;
        server->name = QStringLiteral("Frankfurt 1");
        server->country_code = "DE";
        // Two named bridges, as the service names its relays.
        NetworkMap::Bridges bridges;
        for (const libbrevano::BridgeServerID id : { 1, 2 })
            bridges[id] = std::make_shared<const BridgeServer>(id, QStringLiteral("Frankfurt #%1").arg(id),
                libbrevano::IpAddressSlot::fromIpv4(0x7f000000u | id), libbrevano::IpAddressSlot {}, 0, 0, "",
                BREVANO_CONTINENT_EUROPE);
        map = std::make_shared<NetworkMap>(std::vector<std::shared_ptr<const FinalServer>> { server },
            NetworkMap::RoutesQuery {}, NetworkMap::PingQuestions {}, std::move(bridges));
        context.map = map;
        views.map = map;
        ConnectionViewsContext::install(views);
    }
    void TearDown() override
    {
        ConnectionViewsContext::uninstall(views);
        CatalogueTest::TearDown();
    }

    // An app of the catalogue, pinned to server 101 and enabled, so that its session can run.
    App* makeApp(int id, const QString& name, const QString& category = QStringLiteral("Game"))
    {
        AppDescriptor descriptor;
        auto record = std::make_shared<libbrevano::AppRecord>();
        record->supports_tcp = record->supports_udp = record->routes_configurable = true;
        descriptor.record = record;
        descriptor.id = static_cast<libbrevano::AppID>(id);
        descriptor.name = name;
        descriptor.category = category;
        descriptor.finalServerIds = { 101 };
        auto* app = new App(descriptor, std::make_shared<DatacenterTable>(), std::nullopt, &owner);
        EXPECT_TRUE(app->switch_to_static_fs(101));
        EXPECT_TRUE(app->enable());
        return app;
    }

    // A connection of `app` with pool id `id` to `remote`:`port` (protocol 2 TCP, 4 UDP).
    static std::shared_ptr<Connection> connection(std::uint32_t id, App* app, int protocol = 4,
        const char* remote = "10.0.0.7", std::uint16_t port = 3074, bool launcher = false)
    {
        libbrevano::CreateConnectionArgs args;
        args.protocol = protocol;
        auto owner = std::make_shared<ProxyConnOwner>();
        // Each connection its own UUID, as real pools have: the survey and the sessions tell
        // connections apart by it.
        auto uuid = testsupport::StubBridgePool::fixedUuid;
        for (int byte = 0; byte < 4; ++byte)
            uuid[15 - byte] = static_cast<std::uint8_t>(id >> (8 * byte));
        auto made = std::make_shared<Connection>(args, std::make_shared<testsupport::StubBridgePool>(id, 101, uuid),
            app, owner, false, launcher, std::nullopt);
        made->remote_address = boost::asio::ip::make_address(remote);
        made->remote_address_unmapped = unmapAddress(made->remote_address);
        made->remote_port = port;
        return made;
    }

    // Traffic of `bytes` a second over the last complete seconds, as the meters read it.
    static void traffic(Connection& connection, std::uint32_t bytesPerSecond)
    {
        const auto now = BytesPerSecondMeter::currentSecond();
        for (int second = BytesPerSecondMeter::windowSeconds; second >= 1; --second)
            connection.received_meter.add(bytesPerSecond, now - second);
    }

    QObject owner;
    std::shared_ptr<NetworkMap> map;
    testsupport::FakeConnectionViewsContext views;
};

} // namespace connectionviewstest
