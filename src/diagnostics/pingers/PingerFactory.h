#pragma once

#include "diagnostics/pingers/Pinger.h"

#include <cstdint>
#include <functional>

class QObject;

// Makes the pingers a measurement uses, so that a test can hand it pingers of its own. Each
// function returns a new pinger owned by `parent`.
struct PingerFactory {
    // ICMP echo with the default settings (TTL 128, 32-byte payload).
    std::function<Pinger*(QObject* parent)> icmp;
    // A timed TCP connect to `port` of the address pinged.
    std::function<Pinger*(std::uint16_t port, QObject* parent)> tcp;
    // The bridge ping datagram to `port`; empty where a measurement never pings that way.
    std::function<Pinger*(std::uint16_t port, QObject* parent)> udpBridge;

    // The system's IcmpPinger, TcpPinger and UdpBridgePinger.
    static PingerFactory system();
};
