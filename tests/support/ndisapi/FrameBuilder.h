#pragma once

// Ethernet frames of IPv4 or IPv6 with a TCP or UDP segment, with valid checksums computed
// byte by byte, independently of the code under test; and readers for what comes out.

#include <cstdint>
#include <string>
#include <vector>

namespace frames {

using Bytes = std::vector<std::uint8_t>;

struct FrameSpec {
    std::string source = "10.1.0.2"; // IPv4 dotted or IPv6 text
    std::string destination = "203.0.113.9";
    std::uint8_t protocol = 17; // 6 TCP, 17 UDP, anything else: payload only
    std::uint16_t sourcePort = 40000;
    std::uint16_t destinationPort = 27015;
    std::uint8_t tcpFlags = 0x02; // SYN
    std::uint32_t sequence = 1000;
    std::uint32_t acknowledgement = 0;
    std::uint16_t identification = 1;
    Bytes payload;
    Bytes sourceMac { 0x02, 0, 0, 0, 0, 0x01 };
    Bytes destinationMac { 0x02, 0, 0, 0, 0, 0xFE };
};

Bytes build(const FrameSpec& spec);

// The IPv4 fragments the stack would send for a UDP datagram too large for `mtu`.
std::vector<Bytes> buildUdpFragments(const FrameSpec& spec, std::size_t mtu);

// Views of a built or rewritten frame.
bool isIpv6(const Bytes& frame);
std::string sourceAddress(const Bytes& frame);
std::string destinationAddress(const Bytes& frame);
std::uint8_t protocol(const Bytes& frame);
std::size_t transportOffset(const Bytes& frame);
std::uint16_t sourcePort(const Bytes& frame);
std::uint16_t destinationPort(const Bytes& frame);
std::uint8_t tcpFlags(const Bytes& frame);
std::uint32_t tcpSequence(const Bytes& frame);
std::uint32_t tcpAcknowledgement(const Bytes& frame);
// Whether the IPv4 header checksum and the transport checksum (of a whole segment) hold.
bool checksumsValid(const Bytes& frame);
// The UDP checksum over a reassembled datagram holds, given the addresses of its fragments.
bool udpDatagramChecksumValid(const Bytes& datagram, const Bytes& someFragment);

} // namespace frames
