#pragma once

#include "support/capture/EngineOnHarness.h"

#include <boost/asio/ip/udp.hpp>

#include <cstdint>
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
