#pragma once

// How the broker hands a program's socket a datagram the client carried for it: it writes the
// server's datagram into the socket's receive queue itself, as a packet from the server's address
// and port to the socket's, built with its own IP and UDP headers on a raw socket. The kernel then
// queues it as any datagram from the server: every reader of the socket gets it (an image after
// exec, a child, a process it was passed to, a raw system call, many at once with recvmmsg), with
// the server's address as its source, and a socket connected to the server takes it, its kernel
// connect never moved.
//
// That takes the network privilege of the namespace the broker runs in (CAP_NET_RAW), which the
// client holds where it may capture at all (the namespace of scripts/run, the tests' own). A
// delivery without it is not made: `available()` says so, and the broker's processes then leave
// their UDP sockets to the kernel.
//
// The datagram reaches a socket bound to an address of this machine that the loopback reaches
// (not one tied to another device, which takes only what arrives there). An IPv6 datagram whose
// packet would not fit the loopback's MTU (a payload past 65 488 bytes) cannot be written so.

#include "nfapi/preload/Address.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace nfapi::preload {

class Delivery {
public:
    // Opens the raw sockets; one that cannot be opened leaves its family undeliverable.
    Delivery();
    ~Delivery();
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

    // Whether datagrams of both families can be delivered; when not, why.
    bool available() const { return ipv4 >= 0 && ipv6 >= 0; }
    const std::string& unavailable() const { return reason; }

    // Writes `payload` into the socket bound at `destination` as a datagram from `source`. Any
    // thread; never waits (a full queue drops it, as the network would). False when it cannot be
    // written (no privilege, families that do not meet, a packet past the loopback's MTU).
    bool deliver(const Address& source, const Address& destination, std::span<const std::uint8_t> payload) const;

    // Where a datagram from `source` reaches a socket bound at `local`: `local` itself, or for a
    // socket bound to the wildcard address the address this machine sends to `source` from (as
    // the server's own reply would be addressed), both in the family the datagram travels in (an
    // IPv4-mapped source travels as IPv4). None when the two cannot meet.
    static std::optional<Address> destinationFor(const Address& local, const Address& source);

private:
    int ipv4 = -1;
    int ipv6 = -1;
    std::string reason;
};

} // namespace nfapi::preload
