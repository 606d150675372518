#pragma once

#include "diagnostics/pingers/IcmpPacket.h"
#include "diagnostics/pingers/Pinger.h"

#include <QString>

#include <cstdint>

// ICMP echo through the system. On Linux each request gets its own unprivileged ping socket
// (SOCK_DGRAM, IPPROTO_ICMP, allowed by net.ipv4.ping_group_range), or, where that is refused, a
// raw ICMP socket (root or CAP_NET_RAW); the time-out is the pinger's own timer. Where neither
// is allowed every ping fails with OperationError and "Cannot create ICMP-ping: error %1".
//
// `echoSendCompleted` carries the typed outcome of each finished request (status, rtt, ttl and
// the responder's address, a router's for an expired TTL) instead of a system reply buffer; the
// hop-by-hop trace reads it there. It comes before the request's `success` or `failed`.
class IcmpPinger : public Pinger {
    Q_OBJECT
public:
    explicit IcmpPinger(QObject* parent = nullptr);
    ~IcmpPinger() override;

    // The text of the most recent local failure; a later success does not clear it.
    QString errorText;
    std::uint8_t ttl = 128;
    std::uint16_t payloadSize = 32;

    // Whether this process may open an ICMP socket of the family at all (tests skip without).
    static bool available(bool ipv6);

    void ping(const QHostAddress& target, std::chrono::milliseconds timeout) override;

Q_SIGNALS:
    void echoSendCompleted(std::uint8_t req_ttl, const icmpecho::EchoReply& reply);

private:
    class Request;
    void fail(QAbstractSocket::SocketError ec, const QString& text);
    void complete(Request* request, const icmpecho::EchoReply& reply);

    std::uint16_t nextSequence = 1;
};

Q_DECLARE_METATYPE(icmpecho::EchoReply)
