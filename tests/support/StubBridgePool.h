#pragma once

// A bridge pool of the routing library that only carries what connection records read (an id, a
// UUID, a final server, its sockets), and a connection record made over one. For tests of the
// connection bookkeeping without a running client runtime.
#include "monitoring/connection/Connection.h"
#include "proxy/closers/ProxyConnOwner.h"

#include <libbrevano/bridge_pool.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class StubBridgePool : public libbrevano::BridgePool {
public:
    static constexpr std::array<std::uint8_t, 16> fixedUuid
        = { 0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0, 0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef };
    explicit StubBridgePool(
        std::uint32_t id, libbrevano::FinalServerID finalServer = 101, std::array<std::uint8_t, 16> uuid = fixedUuid)
        : BridgePool(id, uuid)
        , fs(std::make_shared<libbrevano::FinalServer>())
    {
        fs->id = finalServer;
    }
    int start(const void*, std::size_t) override { return 0; }
    int send_payload(const void*, std::size_t) override { return 0; }
    void send_tcp_fin() override { }
    void send_tcp_rst() override { }
    void suspend_downstream(int) override { }
    void close(const std::string&) override { ++closes; }
    std::shared_ptr<const libbrevano::FinalServer> get_fs() const override { return fs; }
    std::vector<std::shared_ptr<libbrevano::BridgePoolSocket>> get_sockets() const override { return sockets; }
    std::int32_t protocol() const override { return 2; }
    std::string close_reason() const override { return {}; }

    std::shared_ptr<libbrevano::FinalServer> fs;
    // What get_sockets answers.
    std::vector<std::shared_ptr<libbrevano::BridgePoolSocket>> sockets;
    int closes = 0;
};

// A library socket of a route through `bridge` (and `second`), bound to interface `interfaceId`
// when it is not 0.
inline std::shared_ptr<libbrevano::BridgePoolSocket> stubSocket(
    libbrevano::BridgeServerID bridge = 1, libbrevano::BridgeServerID second = 0, int interfaceId = 0)
{
    std::shared_ptr<const libbrevano::NetworkInterface> bound;
    if (interfaceId) {
        auto networkInterface = std::make_shared<libbrevano::NetworkInterface>();
        networkInterface->id = interfaceId;
        bound = networkInterface;
    }
    return std::make_shared<libbrevano::BridgePoolSocket>(bound,
        std::array<libbrevano::BridgeServerID, 2> { bridge, second }, libbrevano::CONNECTION_PROTOCOL_UDP,
        std::weak_ptr<void>());
}

// A connection record of `app` and process `processId` over a stub pool with id `id`.
inline std::shared_ptr<Connection> stubConnection(std::uint32_t id, App* app = nullptr, std::uint32_t processId = 4242,
    std::optional<std::int64_t> reportLifetime = std::nullopt, const libbrevano::CreateConnectionArgs& args = {},
    std::shared_ptr<StubBridgePool> pool = {})
{
    auto owner = std::make_shared<ProxyConnOwner>();
    owner->processId = processId;
    owner->processName = L"game.exe";
    if (!pool)
        pool = std::make_shared<StubBridgePool>(id);
    return std::make_shared<Connection>(args, pool, app, owner, false, false, reportLifetime);
}

} // namespace testsupport
