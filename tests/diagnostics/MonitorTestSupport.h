#pragma once

// Monitored servers driven by hand: their pingers record the probes and never answer by
// themselves, the test emits each outcome; a manual steady clock stands in for the real one.
#include "diagnostics/monitor/DiagnosticServer.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace monitortest {

class ManualPinger : public Pinger {
public:
    ManualPinger(Pinger::Protocol protocol, std::uint16_t port, QObject* parent)
        : Pinger(parent)
        , protocol(protocol)
        , port(port)
    {
    }
    void ping(const QHostAddress& target, std::chrono::milliseconds) override { targets.push_back(target); }

    const Pinger::Protocol protocol;
    const std::uint16_t port;
    std::vector<QHostAddress> targets;
};

struct ManualClock {
    DiagnosticServer::SteadyClock::time_point now = DiagnosticServer::SteadyClock::now();
    void advance(std::chrono::milliseconds by) { now += by; }
};

using testsupport::waitUntil;

// Gives the server manual pingers and the clock; the pingers made are collected.
inline void driveByHand(
    DiagnosticServer& server, std::shared_ptr<ManualClock> clock, std::shared_ptr<std::vector<ManualPinger*>> made)
{
    server.pingerMaker = [made](Pinger::Protocol protocol, std::uint16_t port, QObject* parent) -> Pinger* {
        auto* pinger = new ManualPinger(protocol, port, parent);
        made->push_back(pinger);
        return pinger;
    };
    server.steadyNow = [clock] { return clock->now; };
}

} // namespace monitortest
