#pragma once

#include <QHostAddress>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The ICMP echo exchange as the pingers see it on the wire, read from untrusted bytes: every
// read is checked against the datagram's end.
namespace icmpecho {

// What became of one echo request.
struct EchoReply {
    enum class Status {
        Success, // an echo reply
        TimeExceeded, // a router dropped it: its TTL ran out (the reply's address is that router)
        Unreachable, // a destination-unreachable message
        TimedOut, // nothing came back in time
        Other, // another ICMP error about the request
    };
    Status status = Status::TimedOut;
    int rttMs = -1;
    int ttl = -1; // of the reply's IP header; -1 when it cannot be seen
    QHostAddress responder; // who answered; null on a time-out
};

// How received datagrams start: a ping socket hands over the ICMP message alone; a raw IPv4
// socket the whole IP packet (IPv6 raw sockets never include the IP header).
enum class Framing { IcmpOnly, WithIpv4Header };

// One received ICMP message that concerns an echo request of ours: its identifier and sequence
// number, and what it says. `ttl` is the IP header's when the framing carries one, else -1.
struct Parsed {
    EchoReply::Status status = EchoReply::Status::Other;
    std::uint16_t identifier = 0;
    std::uint16_t sequence = 0;
    int ttl = -1;
};

// Reads an echo reply, or an error message quoting one of our echo requests; none for anything
// else (other ICMP traffic a raw socket sees, or a datagram too short for what it claims).
std::optional<Parsed> parse(std::span<const std::uint8_t> datagram, bool ipv6, Framing framing);

// An echo request: type 8 (IPv4) or 128 (IPv6), code 0, the identifier and sequence number, then
// `payloadSize` bytes of the fixed 32-byte pattern. The IPv4 checksum is filled in (the IPv6 one
// is the kernel's, which knows the pseudo-header).
std::vector<std::uint8_t> echoRequest(bool ipv6, std::uint16_t identifier, std::uint16_t sequence, int payloadSize);

// The Internet checksum (RFC 1071) of the bytes.
std::uint16_t checksum(std::span<const std::uint8_t> bytes);

} // namespace icmpecho
