#pragma once

#include <cstddef>
#include <cstdint>

// Views that read and write IP, TCP and UDP headers in place, in the frame buffers the capture
// works on; nothing is copied. Fields lie in network byte order in the buffer; accessors return
// host-order numbers.
//
// A view holds only a pointer; its setters and checksum updates write through it and are const.
// The lengths a view trusts (IHL, total length, payload length, data offset) are checked once, by
// IpPacketView::fromFrame / fromIpPacket and by the transport accessors of IpPacketView; views
// made that way never reach past the packet. Code that builds a view by hand owns that check.

class TcpHeader;
class UdpHeader;

constexpr std::size_t ethernetHeaderLength = 14;
constexpr std::uint16_t etherTypeIpv4 = 0x0800;
constexpr std::uint16_t etherTypeIpv6 = 0x86DD;

namespace ip_protocol {
constexpr std::uint8_t hopByHop = 0;
constexpr std::uint8_t icmp = 1;
constexpr std::uint8_t tcp = 6;
constexpr std::uint8_t udp = 17;
constexpr std::uint8_t routing = 43;
constexpr std::uint8_t fragment = 44;
constexpr std::uint8_t icmpv6 = 58;
constexpr std::uint8_t destinationOptions = 60;
} // namespace ip_protocol

std::uint16_t loadBigEndian16(const std::uint8_t* p);
std::uint32_t loadBigEndian32(const std::uint8_t* p);
void storeBigEndian16(std::uint8_t* p, std::uint16_t value);
void storeBigEndian32(std::uint8_t* p, std::uint32_t value);

// IPv4 header (RFC 791).
class Ipv4Header {
public:
    Ipv4Header() = default;
    explicit Ipv4Header(std::uint8_t* data)
        : p(data)
    {
    }
    explicit operator bool() const { return p != nullptr; }
    std::uint8_t* data() const { return p; }

    std::uint8_t version() const { return p[0] >> 4; }
    std::uint8_t ihl() const { return p[0] & 0x0F; }
    std::size_t headerLength() const { return std::size_t(ihl()) * 4; }
    std::uint16_t totalLength() const { return loadBigEndian16(p + 2); }
    void setTotalLength(std::uint16_t value) const { storeBigEndian16(p + 2, value); }
    std::uint16_t identification() const { return loadBigEndian16(p + 4); }
    // The 13-bit fragment offset times 8, in bytes.
    std::uint32_t fragmentOffset() const { return std::uint32_t(loadBigEndian16(p + 6) & 0x1FFF) * 8; }
    bool moreFragments() const { return (p[6] & 0x20) != 0; }
    bool isFirstFragment() const { return fragmentOffset() == 0 && moreFragments(); }
    bool isFragment() const { return fragmentOffset() != 0 || moreFragments(); }
    std::uint8_t ttl() const { return p[8]; }
    std::uint8_t protocol() const { return p[9]; }
    std::uint16_t checksum() const { return loadBigEndian16(p + 10); }
    std::uint8_t* source() const { return p + 12; }
    std::uint8_t* destination() const { return p + 16; }
    // Total length minus the header; 0 for a header longer than the total.
    std::size_t payloadLength() const;

    // Unfolded sum of the pseudo header: both addresses, the protocol field and `length`.
    std::uint32_t pseudoHeaderSum(std::uint16_t length) const;
    void updateChecksum() const;
    // Over total length minus the header (the whole IP payload), protocol 6 / 17.
    void updateTcpChecksum(TcpHeader tcp) const;
    void updateTcpAndIpChecksums(TcpHeader tcp) const;
    void updateUdpChecksum(UdpHeader udp) const;

private:
    std::uint8_t* p = nullptr;
};

// The fixed 40-byte IPv6 header (RFC 8200).
class Ipv6Header {
public:
    static constexpr std::size_t length = 40;

    Ipv6Header() = default;
    explicit Ipv6Header(std::uint8_t* data)
        : p(data)
    {
    }
    explicit operator bool() const { return p != nullptr; }
    std::uint8_t* data() const { return p; }

    std::uint8_t version() const { return p[0] >> 4; }
    std::uint16_t payloadLength() const { return loadBigEndian16(p + 4); }
    void setPayloadLength(std::uint16_t value) const { storeBigEndian16(p + 4, value); }
    std::uint8_t nextHeader() const { return p[6]; }
    std::uint8_t hopLimit() const { return p[7]; }
    std::uint8_t* source() const { return p + 8; }
    std::uint8_t* destination() const { return p + 24; }

    // Sum over the pseudo header: addresses, the length as 32 bits, three zero bytes, next header.
    std::uint64_t pseudoHeaderSum(std::uint8_t nextHeader, std::uint32_t upperLayerLength) const;
    // Bytes from `at` to the end of the packet (40 + payload length); 0 when `at` lies outside it.
    std::size_t bytesFrom(const std::uint8_t* at) const;
    // Each over the bytes from the header to the end of the packet.
    void updateTcpChecksum(TcpHeader tcp) const;
    void updateUdpChecksum(UdpHeader udp) const;
    void updateIcmpv6Checksum(std::uint8_t* icmpv6) const;

private:
    std::uint8_t* p = nullptr;
};

// TCP header (RFC 793). Data offset and flags are one 16-bit word.
class TcpHeader {
public:
    static constexpr std::size_t minimumLength = 20;
    enum Flag : std::uint16_t {
        FIN = 0x01,
        SYN = 0x02,
        RST = 0x04,
        PSH = 0x08,
        ACK = 0x10,
        URG = 0x20,
        ECE = 0x40,
        CWR = 0x80,
    };

    TcpHeader() = default;
    explicit TcpHeader(std::uint8_t* data)
        : p(data)
    {
    }
    explicit operator bool() const { return p != nullptr; }
    std::uint8_t* data() const { return p; }

    std::uint16_t sourcePort() const { return loadBigEndian16(p); }
    std::uint16_t destinationPort() const { return loadBigEndian16(p + 2); }
    void setSourcePort(std::uint16_t port) const { storeBigEndian16(p, port); }
    void setDestinationPort(std::uint16_t port) const { storeBigEndian16(p + 2, port); }
    std::uint32_t sequenceNumber() const { return loadBigEndian32(p + 4); }
    std::uint32_t acknowledgementNumber() const { return loadBigEndian32(p + 8); }
    void setSequenceNumber(std::uint32_t value) const { storeBigEndian32(p + 4, value); }
    void setAcknowledgementNumber(std::uint32_t value) const { storeBigEndian32(p + 8, value); }
    // Header length in 32-bit words.
    std::uint8_t dataOffset() const { return p[12] >> 4; }
    std::size_t headerLength() const { return std::size_t(dataOffset()) * 4; }
    std::uint16_t offsetAndFlags() const { return loadBigEndian16(p + 12); }
    void setOffsetAndFlags(std::uint16_t value) const { storeBigEndian16(p + 12, value); }
    std::uint8_t flags() const { return p[13]; }
    bool hasFlag(Flag flag) const { return (flags() & flag) != 0; }
    void setFlags(std::uint8_t value) const { p[13] = value; }
    std::uint16_t window() const { return loadBigEndian16(p + 14); }
    void setWindow(std::uint16_t value) const { storeBigEndian16(p + 14, value); }
    std::uint16_t checksum() const { return loadBigEndian16(p + 16); }
    std::uint8_t* checksumField() const { return p + 16; }

private:
    std::uint8_t* p = nullptr;
};

// UDP header (RFC 768).
class UdpHeader {
public:
    static constexpr std::size_t length = 8;

    UdpHeader() = default;
    explicit UdpHeader(std::uint8_t* data)
        : p(data)
    {
    }
    explicit operator bool() const { return p != nullptr; }
    std::uint8_t* data() const { return p; }

    std::uint16_t sourcePort() const { return loadBigEndian16(p); }
    std::uint16_t destinationPort() const { return loadBigEndian16(p + 2); }
    void setSourcePort(std::uint16_t port) const { storeBigEndian16(p, port); }
    void setDestinationPort(std::uint16_t port) const { storeBigEndian16(p + 2, port); }
    std::uint16_t lengthField() const { return loadBigEndian16(p + 4); }
    void setLengthField(std::uint16_t value) const { storeBigEndian16(p + 4, value); }
    std::uint16_t checksum() const { return loadBigEndian16(p + 6); }
    std::uint8_t* checksumField() const { return p + 6; }
    // The length field minus 8; 0 for a field below 8.
    std::uint16_t payloadLength() const;
    // Zeroes the checksum, computes it over `length` bytes from the header with the pseudo-header
    // sum and stores it; a checksum that computes to 0 is stored as 0xFFFF.
    void setChecksum(std::uint32_t pseudoHeaderSum, std::size_t length) const;

private:
    std::uint8_t* p = nullptr;
};

// What lies behind the IP header(s): the protocol number and its header, or null when the packet
// holds none (a later fragment, a cut-short packet). `available` counts the bytes from the header
// to the end of the packet.
struct TransportLookup {
    std::uint8_t protocol = 0;
    std::uint8_t* header = nullptr;
    std::size_t available = 0;
};

// Skips hop-by-hop, routing and destination-options headers up to the transport header or a
// fragment header; `packetLength` counts from the start of the IPv6 header. Reads nothing past it.
TransportLookup findIpv6TransportHeader(Ipv6Header header, std::size_t packetLength);

// One IP packet: an IPv4 header or an IPv6 header (never both), with the lengths checked.
class IpPacketView {
public:
    Ipv4Header ipv4;
    Ipv6Header ipv6;

    // The packet in an Ethernet frame: IPv4 or IPv6 by EtherType, the IP header 14 bytes in.
    // An empty view for anything else or for a packet whose header lengths do not fit the frame.
    static IpPacketView fromFrame(std::uint8_t* frame, std::size_t frameLength);
    static IpPacketView fromIpPacket(std::uint8_t* packet, std::size_t length);

    bool empty() const { return !ipv4 && !ipv6; }
    // The packet's own length (IPv4 total length; IPv6 40 + payload length); 0 for an empty view.
    std::size_t packetLength() const;
    // Protocol and header behind the IP header(s); no header for later IPv4 fragments.
    TransportLookup transport() const;
    // The TCP or UDP header when the packet carries a whole one; otherwise a null view.
    TcpHeader tcpHeader() const;
    UdpHeader udpHeader() const;

    void swapAddresses() const;
    // IPv4: total length - (IHL + data offset) * 4; IPv6: bytes from the TCP header minus its
    // length; 0 for an empty view or lengths that do not add up.
    std::size_t tcpPayloadLength(TcpHeader tcp) const;
};
