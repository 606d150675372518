#pragma once

#include "runtime/ClientBase.h"
#include "support/capture/EngineOnHarness.h"

#include <boost/asio/ip/udp.hpp>

#include <cstdint>
#include <memory>
#include <string>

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
