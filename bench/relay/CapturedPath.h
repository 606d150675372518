#pragma once

#include "runtime/ClientBase.h"
#include "service/Bridge.h"
#include "service/RelayNetwork.h"
#include "support/capture/EngineOnHarness.h"

#include <libbrevano/relay.h>

#include <boost/asio/ip/udp.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The proxy run of the capture engine's tests, kept for a whole benchmark: a captured program
// named capture_test_game reaches the harness's game server through a bridge.
class CapturedPath : public capturetest::EngineOnHarness {
public:
    CapturedPath()
        : EngineOnHarness("proxify { file: capture_test_game; remote_ip: 127.0.1.51; }\n")
    {
    }
    void start()
    {
        SetUp();
        // The client's own pauses (a route pinged once a second), not the harness's shortened
        // ones: a ping every 100 ms woke the client's I/O thread twice for each.
        harness->client->api->set_relay_timing__threadsafe(libbrevano::RelayTiming {});
        // The tests' journal of injected datagrams is no part of the path measured.
        harness->recordInjections = false;
        startProxy();
    }
    void stop() { TearDown(); }
    bool running() const { return engine != nullptr; }
    std::string socketPath() const { return captureSocket.path(); }
    boost::asio::ip::udp::endpoint server() const { return harness->gameServerUdp(); }
    // The relay port of the bridge the captured path goes through (the exit of the game server).
    boost::asio::ip::udp::endpoint bridge() const
    {
        const auto* exit = harness->service.service().relays().bridge(1);
        return { boost::asio::ip::address_v4(exit->plan().ipv4), exit->relayPort() };
    }
    // The Open frame of a UDP relay session of its own through that bridge to the game server, in
    // the client's signed-in session; `pool` tells runs apart (a pool's exit keeps its datagram
    // numbers).
    std::vector<std::uint8_t> relayOpen(std::uint32_t pool) const
    {
        namespace relay = libbrevano::relay;
        relay::OpenRequest open;
        open.protocol = relay::protocolUdp;
        open.poolUuid = { 0xBE, 0x4C };
        std::memcpy(open.poolUuid.data() + 2, &pool, sizeof pool);
        open.finalServerId = proxytest::ProxyHarness::finalServer;
        const auto game = server();
        const auto bytes = game.address().to_v4().to_bytes();
        std::copy(bytes.begin(), bytes.end(), open.destination.address.begin());
        open.destination.port = game.port();
        open.token = harness->client->api->get_access_token();
        const auto payload = relay::encodeOpen(open);
        return relay::frame(relay::Kind::Open, 1, 0, payload.data(), payload.size());
    }
    // Datagrams the game server echoed so far.
    std::uint64_t echoed() const
    {
        return harness->service.service()
            .relays()
            .gameServer(proxytest::ProxyHarness::finalServer)
            ->counters()
            .datagrams.load();
    }

private:
    void TestBody() override { }
};

// The one captured path of a benchmark program, started on first use and kept until
// `stopCapturedPath()` (end of main), so every benchmark of the program measures the same one.
inline std::unique_ptr<CapturedPath>& capturedPathHeld()
{
    static std::unique_ptr<CapturedPath> held;
    return held;
}
inline CapturedPath& path()
{
    auto& held = capturedPathHeld();
    if (!held) {
        held = std::make_unique<CapturedPath>();
        held->start();
    }
    return *held;
}
inline void stopCapturedPath()
{
    auto& held = capturedPathHeld();
    if (held)
        held->stop();
    held.reset();
}
