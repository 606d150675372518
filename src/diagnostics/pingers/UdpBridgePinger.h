#pragma once

#include "diagnostics/pingers/UdpPinger.h"

#include <libbrevano/relay.h>

#include <array>

// Pings a bridge with the 12-byte bridge ping datagram (libbrevano/relay.h): the last byte is a
// sequence number, 1 for the first ping of a pinger and then one more per ping, modulo 256. A
// pong ends the probe whose sequence number it carries and is timed from that ping, so a late
// pong never ends (nor times) a newer probe; a pong for no waiting probe is dropped.
class UdpBridgePinger : public UdpPinger {
    Q_OBJECT
public:
    UdpBridgePinger(std::uint16_t port, QObject* parent = nullptr);

    std::uint8_t nextSequence = 1;

    void ping(const QHostAddress& target, std::chrono::milliseconds timeout) override;
    bool checkReply(const QNetworkDatagram& datagram) override;

protected:
    int replyTag(const QNetworkDatagram& datagram) const override;

private:
    std::array<std::uint8_t, libbrevano::relay::pingSize> datagramTemplate;
};
