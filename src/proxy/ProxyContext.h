#pragma once

#include "app/context/InstalledContext.h"
#include "monitoring/connection/ConnectionTransport.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class ClientBase;

// What the local proxy needs of the application. Without an installed context it answers as a
// process without an application: no client runtime, no traffic shaper, no multi-internet; it
// still injects datagrams through the NetFilter driver.
//
// Threads: clientBase() and multiInternetEnabled() on the GUI thread (the local server is
// constructed there); the others on the routing library's I/O thread.
class ProxyContext : public InstalledContext<ProxyContext> {
public:
    virtual ~ProxyContext() = default;

    // The client runtime; empty while none runs.
    virtual std::shared_ptr<ClientBase> clientBase() const { return nullptr; }

    // The multi-internet feature is on: every connection of a local server started now is marked
    // as using it.
    virtual bool multiInternetEnabled() const { return false; }

    // The traffic shaper exists, is enabled and shapes only while the proxy is slow: every bridge
    // RTT sample is then tested for spikes.
    virtual bool checkRttSpikes() const { return false; }

    // NetFilter: injects a datagram to the app's socket `endpointId` as if it came from `remote`
    // (this system's socket address layout) through the driver (`nf_udpPostReceive`); 0 when it
    // was handed over, else the driver's status (logged).
    virtual int postUdpReceive(std::uint64_t endpointId, const RawSocketAddress& remote, const std::uint8_t* data,
        std::size_t length, const UdpOptions& options);
};
