#pragma once

#include "monitoring/connection/ConnectionTransport.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class ClientBase;

// What the local proxy needs of the application. The application may install its own with
// setCurrent (and remove it before it goes); without one, current() reads the application object:
// its client runtime, no traffic shaper, and the NetFilter driver to inject datagrams with.
//
// Threads: clientBase() on the GUI thread (the local server is constructed there); the others on
// the routing library's I/O thread.
class ProxyContext {
public:
    virtual ~ProxyContext() = default;

    // The client runtime; empty while none runs.
    virtual std::shared_ptr<ClientBase> clientBase() const;

    // The traffic shaper exists, is enabled and shapes only while the proxy is slow: every bridge
    // RTT sample is then tested for spikes.
    virtual bool checkRttSpikes() const { return false; }

    // NetFilter: injects a datagram to the app's socket `endpointId` as if it came from `remote`
    // (this system's socket address layout) through the driver (`nf_udpPostReceive`); 0 when it
    // was handed over, else the driver's status (logged).
    virtual int postUdpReceive(std::uint64_t endpointId, const RawSocketAddress& remote, const std::uint8_t* data,
        std::size_t length, const UdpOptions& options);

    static ProxyContext& current();
    static void setCurrent(ProxyContext* context);
};
