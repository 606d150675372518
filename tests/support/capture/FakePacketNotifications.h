#pragma once

#include "capture/WinpkFilterThread.h"
#include "proxy/closers/ProxyConnOwner.h"

#include <QCoreApplication>
#include <QEvent>

#include <memory>
#include <thread>

namespace testsupport {

// The packet notifications of a capture engine, as the packet sniffer would send them: a real
// engine that never starts, whose two packet signals a test emits from a thread of its own, only
// while the engine's notification switch is on (never for the program itself: the test chooses
// the owners). Receivers on the GUI thread get them queued; deliver() hands them over.
class FakePacketNotifications {
public:
    FakePacketNotifications()
        : engine(std::make_shared<WinpkFilterThread>(DivertDriver::NetFilter, nullptr))
    {
    }

    bool enabled() const { return engine->packet_notifications_enabled(); }

    // One packet of `processId`'s connection; false (nothing emitted) while the switch is off.
    bool outbound(const ProxyConn& connection, std::uint32_t processId, int payloadSize)
    {
        return report(connection, processId, payloadSize, true);
    }
    bool inbound(const ProxyConn& connection, std::uint32_t processId, int payloadSize)
    {
        return report(connection, processId, payloadSize, false);
    }

    // Runs the queued calls of the packets reported so far.
    static void deliver() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

    std::shared_ptr<WinpkFilterThread> engine;

private:
    bool report(const ProxyConn& connection, std::uint32_t processId, int payloadSize, bool outgoing)
    {
        if (!enabled())
            return false;
        auto owner = std::make_shared<ProxyConnOwner>();
        owner->processId = processId;
        std::thread capture([&] {
            if (outgoing)
                Q_EMIT engine->outbound_packet_intercepted(connection, owner, payloadSize);
            else
                Q_EMIT engine->inbound_packet_intercepted(connection, owner, payloadSize);
        });
        capture.join();
        return true;
    }
};

} // namespace testsupport
