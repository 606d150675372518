/*
 * Builds ICMP echo requests and reads the messages that answer them, for both IP families. `parse`
 * narrows a span layer by layer: the outer IPv4 header if there is one, the ICMP header and, for
 * an error, the quoted IP header, down to the echo's identifier and sequence number. Nothing is
 * kept between calls, and comparing those two numbers with a request is left to the caller.
 */
#include "diagnostics/pingers/IcmpPacket.h"

namespace icmpecho {
namespace {

constexpr std::uint8_t v4EchoReply = 0, v4Unreachable = 3, v4EchoRequest = 8, v4TimeExceeded = 11;
constexpr std::uint8_t v6Unreachable = 1, v6TimeExceeded = 3, v6EchoRequest = 128, v6EchoReply = 129;
constexpr std::size_t icmpHeaderSize = 8;
constexpr std::size_t ipv6HeaderSize = 40;
constexpr std::uint8_t protoIcmp = 1, protoIcmpv6 = 58;

// Big-endian: bytes 0x12, 0x34 give 0x1234. Nothing is checked here, so the caller must know that
// `at + 1` lies inside `b`.
std::uint16_t icmpReadU16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}

// The IPv4 header length at the start of `b`, when `b` holds a whole header of that protocol.
std::optional<std::size_t> icmpIpv4HeaderLength(std::span<const std::uint8_t> b, std::uint8_t protocol)
{
    if (b.size() < 20 || (b[0] >> 4) != 4 || b[9] != protocol)
        return std::nullopt;
    // The low four bits count 4-byte words: 0x45 gives 20 bytes, 0x46 gives 24, and 0x44 gives 16,
    // which is refused.
    const std::size_t length = std::size_t(b[0] & 0x0f) * 4;
    if (length < 20 || length > b.size())
        return std::nullopt;
    return length;
}

} // namespace

std::optional<Parsed> parse(std::span<const std::uint8_t> datagram, bool ipv6, Framing framing)
{
    Parsed out;
    auto message = datagram;
    if (!ipv6 && framing == Framing::WithIpv4Header) {
        const auto length = icmpIpv4HeaderLength(message, protoIcmp);
        if (!length)
            return std::nullopt;
        out.ttl = message[8];
        message = message.subspan(*length);
    }
    if (message.size() < icmpHeaderSize)
        return std::nullopt;
    const std::uint8_t type = message[0];
    if (type == (ipv6 ? v6EchoReply : v4EchoReply)) {
        out.status = EchoReply::Status::Success;
        out.identifier = icmpReadU16(message, 4);
        out.sequence = icmpReadU16(message, 6);
        return out;
    }
    if (ipv6)
        out.status = type == v6TimeExceeded ? EchoReply::Status::TimeExceeded
            : type == v6Unreachable         ? EchoReply::Status::Unreachable
                                            : EchoReply::Status::Other;
    else
        out.status = type == v4TimeExceeded ? EchoReply::Status::TimeExceeded
            : type == v4Unreachable         ? EchoReply::Status::Unreachable
                                            : EchoReply::Status::Other;
    // IPv6 errors have types below 128. For IPv4 the error types are listed, and type 12 goes on
    // with the status Other.
    if (ipv6 ? type >= 128 : (type != v4TimeExceeded && type != v4Unreachable && type != 12))
        return std::nullopt; // informational traffic that is not ours to read
    // The error quotes the packet that caused it: its IP header and at least 8 bytes after it.
    auto quoted = message.subspan(icmpHeaderSize);
    if (ipv6) {
        // The quote needs 40 + 8 = 48 bytes, with ICMPv6 directly after the fixed header; a quote
        // with extension headers in between is dropped.
        if (quoted.size() < ipv6HeaderSize + icmpHeaderSize || (quoted[0] >> 4) != 6 || quoted[6] != protoIcmpv6)
            return std::nullopt;
        quoted = quoted.subspan(ipv6HeaderSize);
    } else {
        const auto length = icmpIpv4HeaderLength(quoted, protoIcmp);
        if (!length || quoted.size() < *length + icmpHeaderSize)
            return std::nullopt;
        quoted = quoted.subspan(*length);
    }
    // An error about some other ICMP message has no echo identifier to read at these offsets.
    if (quoted[0] != (ipv6 ? v6EchoRequest : v4EchoRequest))
        return std::nullopt;
    out.identifier = icmpReadU16(quoted, 4);
    out.sequence = icmpReadU16(quoted, 6);
    return out;
}

std::vector<std::uint8_t> echoRequest(bool ipv6, std::uint16_t identifier, std::uint16_t sequence, int payloadSize)
{
    static constexpr char pattern[] = "abcdefghijklmnopqrstuvwabcdefghi";
    // A negative payload size counts as 0. The vector starts zeroed, which sets the code and
    // leaves the checksum field 0.
    std::vector<std::uint8_t> out(icmpHeaderSize + std::size_t(std::max(payloadSize, 0)));
    out[0] = ipv6 ? v6EchoRequest : v4EchoRequest;
    out[4] = std::uint8_t(identifier >> 8);
    out[5] = std::uint8_t(identifier);
    out[6] = std::uint8_t(sequence >> 8);
    out[7] = std::uint8_t(sequence);
    for (std::size_t i = icmpHeaderSize; i < out.size(); ++i)
        out[i] = std::uint8_t(pattern[(i - icmpHeaderSize) % 32]);
    if (!ipv6) {
        // Must come last: the sum covers all other bytes and needs its own field to be still zero.
        const std::uint16_t sum = checksum(out);
        out[2] = std::uint8_t(sum >> 8);
        out[3] = std::uint8_t(sum);
    }
    return out;
}

std::uint16_t checksum(std::span<const std::uint8_t> bytes)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        sum += std::uint32_t(bytes[i] << 8 | bytes[i + 1]);
    // An odd last byte counts as the high half of a word whose low half is zero.
    if (bytes.size() % 2)
        sum += std::uint32_t(bytes.back() << 8);
    // Carries are added back until none is left: 0x2fffe becomes 0x10000, then 0x0001, and the
    // result is 0xfffe.
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

} // namespace icmpecho
