#pragma once

#include "monitoring/connection/ConnectionTuple.h"
#include "proxy/closers/ProxyConnOwnerCache.h"

#include <nfapi/nfapi.h>

#include <cstdint>
#include <mutex>
#include <optional>

class WinpkFilterThread;

// Watches the traffic of every process while the NetFilter back-end runs with packet
// notifications on: the driver shows it a copy of each IP packet its rule selects, and for each
// TCP or UDP packet of another process it emits the engine's intercepted-packet signal with the
// flow, the owner and the payload size. It counts nothing itself.
//
// The driver calls it on several threads at once; the owner cache, which must not be entered by
// two threads, is used under the sniffer's own mutex.
class PacketSniffer final : public nfapi::NF_IPEventHandler {
public:
    struct Parsed {
        ConnectionTuple connection;
        int payloadSize = 0;
    };

    PacketSniffer(WinpkFilterThread& engine, OwnerTables& tables);

    void ipReceive(const char* buf, int len, nfapi::PNF_IP_PACKET_OPTIONS options) override;
    void ipSend(const char* buf, int len, nfapi::PNF_IP_PACKET_OPTIONS options) override;

    // `family` 2 (IPv4) or 23 (IPv6); `direction` 0 inbound, 1 outbound. None for a packet too
    // short for its headers, a cut-off transport header, or a protocol other than TCP and UDP;
    // the payload size counts only the bytes captured.
    static std::optional<Parsed> parsePacket(int family, int direction, const std::uint8_t* packet, std::size_t length);

private:
    void report(int direction, const char* buf, int len, nfapi::PNF_IP_PACKET_OPTIONS options);

    WinpkFilterThread& engine;
    const std::uint32_t ownProcessId;
    std::mutex ownersMutex;
    ProxyConnOwnerCache owners;
};
