/*
 * Builds Ethernet frames from the inside out: the transport segment first, then its checksum over
 * the pseudo header, then the IP header in front of it and the MAC addresses before that. The
 * readers work the other way, finding the IP version from the EtherType and the transport header
 * from the IP header. Both directions share the same big-endian word access and one's complement
 * sum, and offsets count from the start of the frame, where the Ethernet header takes 14 bytes.
 */
#include "ndisapi/FrameBuilder.h"

#include <arpa/inet.h>

#include <stdexcept>

namespace frames {

namespace {

// Reads in network byte order; at() makes a frame that is too short throw instead of reading past
// its end.
std::uint16_t load16(const Bytes& b, std::size_t at)
{
    return std::uint16_t((b.at(at) << 8) | b.at(at + 1));
}

void store16(Bytes& b, std::size_t at, std::uint16_t value)
{
    b.at(at) = std::uint8_t(value >> 8);
    b.at(at + 1) = std::uint8_t(value);
}

// Adds up big-endian 16-bit words without folding, so calls can be chained through sum. An odd
// last byte counts as the high half of a word padded with zero, which means only the last block of
// a chain may have an odd length.
std::uint32_t sumWords(const std::uint8_t* data, std::size_t length, std::uint32_t sum = 0)
{
    for (std::size_t i = 0; i < length; i += 2)
        sum += std::uint32_t(data[i] << 8) | (i + 1 < length ? data[i + 1] : 0);
    return sum;
}

// Brings the carries back into the low 16 bits and inverts the result. One pass may not be enough:
// 0x1FFFE becomes 0x10000, then 1, and the checksum is 0xFFFE.
std::uint16_t fold(std::uint32_t sum)
{
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return std::uint16_t(~sum);
}

// Tries IPv4 first and then IPv6; the result's size, 4 or 16 bytes, matches what v6 reports.
Bytes address(const std::string& text, bool& v6)
{
    Bytes out(16);
    if (inet_pton(AF_INET, text.c_str(), out.data()) == 1) {
        v6 = false;
        out.resize(4);
        return out;
    }
    if (inet_pton(AF_INET6, text.c_str(), out.data()) == 1) {
        v6 = true;
        return out;
    }
    throw std::invalid_argument("bad address " + text);
}

// The pseudo header is summed but never sent. Protocol and length are added as plain words, with
// the length split into halves so that a 32-bit value fits the 16-bit sum.
std::uint32_t pseudoSum(const Bytes& src, const Bytes& dst, std::uint8_t protocol, std::size_t length)
{
    std::uint32_t sum = sumWords(src.data(), src.size());
    sum = sumWords(dst.data(), dst.size(), sum);
    return sum + protocol + std::uint32_t(length >> 16) + std::uint32_t(length & 0xFFFF);
}

Bytes transport(const FrameSpec& spec)
{
    Bytes segment;
    if (spec.protocol == 6) {
        segment.assign(20, 0);
        store16(segment, 0, spec.sourcePort);
        store16(segment, 2, spec.destinationPort);
        for (int i = 0; i < 4; ++i) {
            segment[4 + i] = std::uint8_t(spec.sequence >> (24 - 8 * i));
            segment[8 + i] = std::uint8_t(spec.acknowledgement >> (24 - 8 * i));
        }
        // The high four bits hold the header length in 32-bit words: 5 means 20 bytes, so no
        // options.
        segment[12] = 5 << 4;
        segment[13] = spec.tcpFlags;
        store16(segment, 14, 65535);
    } else if (spec.protocol == 17) {
        segment.assign(8, 0);
        store16(segment, 0, spec.sourcePort);
        store16(segment, 2, spec.destinationPort);
        store16(segment, 4, std::uint16_t(8 + spec.payload.size()));
    }
    segment.insert(segment.end(), spec.payload.begin(), spec.payload.end());
    return segment;
}

void setTransportChecksum(Bytes& segment, std::uint8_t protocol, const Bytes& src, const Bytes& dst)
{
    // Offset of the checksum field within the segment; 0 marks a protocol that is left without
    // one.
    const std::size_t at = protocol == 6 ? 16 : protocol == 17 ? 6 : 0;
    if (at == 0)
        return;
    // The field is part of the summed bytes, so it must be zero while the sum is taken.
    store16(segment, at, 0);
    std::uint16_t sum = fold(sumWords(segment.data(), segment.size(), pseudoSum(src, dst, protocol, segment.size())));
    // In UDP a zero field means that no checksum was computed, so a computed zero is sent as
    // 0xFFFF, its equal in one's complement.
    if (protocol == 17 && sum == 0)
        sum = 0xFFFF;
    store16(segment, at, sum);
}

Bytes ethernet(const FrameSpec& spec, bool v6)
{
    Bytes frame(spec.destinationMac);
    frame.insert(frame.end(), spec.sourceMac.begin(), spec.sourceMac.end());
    frame.push_back(v6 ? 0x86 : 0x08);
    frame.push_back(v6 ? 0xDD : 0x00);
    return frame;
}

// The fragmentWord carries the flags in its top three bits and the offset, in units of 8 bytes, in
// the rest. The header checksum comes last because it covers the other fields.
Bytes ipv4Header(
    const FrameSpec& spec, const Bytes& src, const Bytes& dst, std::size_t payload, std::uint16_t fragmentWord)
{
    Bytes ip(20, 0);
    ip[0] = 0x45;
    store16(ip, 2, std::uint16_t(20 + payload));
    store16(ip, 4, spec.identification);
    store16(ip, 6, fragmentWord);
    ip[8] = 64;
    ip[9] = spec.protocol;
    std::copy(src.begin(), src.end(), ip.begin() + 12);
    std::copy(dst.begin(), dst.end(), ip.begin() + 16);
    store16(ip, 10, fold(sumWords(ip.data(), 20)));
    return ip;
}

} // namespace

Bytes build(const FrameSpec& spec)
{
    bool v6 = false, dstV6 = false;
    const Bytes src = address(spec.source, v6);
    const Bytes dst = address(spec.destination, dstV6);
    if (v6 != dstV6)
        throw std::invalid_argument("mixed families");
    Bytes segment = transport(spec);
    setTransportChecksum(segment, spec.protocol, src, dst);
    Bytes frame = ethernet(spec, v6);
    if (v6) {
        Bytes ip(40, 0);
        ip[0] = 0x60;
        store16(ip, 4, std::uint16_t(segment.size()));
        ip[6] = spec.protocol;
        ip[7] = 64;
        std::copy(src.begin(), src.end(), ip.begin() + 8);
        std::copy(dst.begin(), dst.end(), ip.begin() + 24);
        frame.insert(frame.end(), ip.begin(), ip.end());
    } else {
        // 0x4000 is the don't-fragment flag with offset 0.
        const Bytes ip = ipv4Header(spec, src, dst, segment.size(), 0x4000);
        frame.insert(frame.end(), ip.begin(), ip.end());
    }
    frame.insert(frame.end(), segment.begin(), segment.end());
    return frame;
}

std::vector<Bytes> buildUdpFragments(const FrameSpec& spec, std::size_t mtu)
{
    bool v6 = false;
    const Bytes src = address(spec.source, v6);
    const Bytes dst = address(spec.destination, v6);
    Bytes datagram = transport(spec);
    // The checksum covers the whole datagram, so it is set before the cut; only the first fragment
    // carries the UDP header.
    setTransportChecksum(datagram, 17, src, dst);
    // Offsets count 8-byte units, so each fragment but the last must hold a multiple of 8. With an
    // mtu of 1500 and 3000 bytes of payload, the 3008-byte datagram splits into 1480, 1480 and 48
    // bytes, with fragment words 0x2000, 0x20B9 and 0x0172.
    const std::size_t chunk = (mtu - 20) / 8 * 8;
    std::vector<Bytes> out;
    for (std::size_t offset = 0; offset < datagram.size(); offset += chunk) {
        const std::size_t length = std::min(chunk, datagram.size() - offset);
        const bool more = offset + length < datagram.size();
        Bytes frame = ethernet(spec, false);
        const Bytes ip = ipv4Header(spec, src, dst, length, std::uint16_t((more ? 0x2000 : 0) | (offset / 8)));
        frame.insert(frame.end(), ip.begin(), ip.end());
        frame.insert(frame.end(), datagram.begin() + long(offset), datagram.begin() + long(offset + length));
        out.push_back(std::move(frame));
    }
    return out;
}

bool isIpv6(const Bytes& frame)
{
    return load16(frame, 12) == 0x86DD;
}

namespace {

// The two offsets are relative to the IP header, one for each version.
std::string addressText(const Bytes& frame, std::size_t v4At, std::size_t v6At)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (isIpv6(frame))
        inet_ntop(AF_INET6, frame.data() + 14 + v6At, text, sizeof text);
    else
        inet_ntop(AF_INET, frame.data() + 14 + v4At, text, sizeof text);
    return text;
}

} // namespace

std::string sourceAddress(const Bytes& frame)
{
    return addressText(frame, 12, 8);
}

std::string destinationAddress(const Bytes& frame)
{
    return addressText(frame, 16, 24);
}

std::uint8_t protocol(const Bytes& frame)
{
    return isIpv6(frame) ? frame.at(14 + 6) : frame.at(14 + 9);
}

// IPv4 states its header length in words, so 0x45 gives 14 + 20 = 34; IPv6 is taken as its fixed
// 40 bytes, giving 54.
std::size_t transportOffset(const Bytes& frame)
{
    return isIpv6(frame) ? 14 + 40 : 14 + std::size_t(frame.at(14) & 0x0F) * 4;
}

std::uint16_t sourcePort(const Bytes& frame)
{
    return load16(frame, transportOffset(frame));
}

std::uint16_t destinationPort(const Bytes& frame)
{
    return load16(frame, transportOffset(frame) + 2);
}

std::uint8_t tcpFlags(const Bytes& frame)
{
    return frame.at(transportOffset(frame) + 13);
}

std::uint32_t tcpSequence(const Bytes& frame)
{
    const std::size_t at = transportOffset(frame) + 4;
    return std::uint32_t(load16(frame, at)) << 16 | load16(frame, at + 2);
}

std::uint32_t tcpAcknowledgement(const Bytes& frame)
{
    const std::size_t at = transportOffset(frame) + 8;
    return std::uint32_t(load16(frame, at)) << 16 | load16(frame, at + 2);
}

// Sums the data with the stored checksum included: intact data adds up to 0xFFFF, which fold()
// turns into 0.
bool checksumsValid(const Bytes& frame)
{
    const bool v6 = isIpv6(frame);
    const std::size_t at = transportOffset(frame);
    std::size_t length;
    Bytes src, dst;
    if (v6) {
        length = load16(frame, 14 + 4);
        src.assign(frame.begin() + 22, frame.begin() + 38);
        dst.assign(frame.begin() + 38, frame.begin() + 54);
    } else {
        if (fold(sumWords(frame.data() + 14, at - 14)) != 0)
            return false;
        // The length comes from the IP header and not from the frame's size, so padding after the
        // packet is left out of the sum.
        length = load16(frame, 14 + 2) - (at - 14);
        src.assign(frame.begin() + 26, frame.begin() + 30);
        dst.assign(frame.begin() + 30, frame.begin() + 34);
    }
    if (at + length > frame.size())
        return false;
    return fold(sumWords(frame.data() + at, length, pseudoSum(src, dst, protocol(frame), length))) == 0;
}

// The addresses are read at fixed IPv4 positions in the fragment, 14 + 12 and 14 + 16. The
// datagram starts with its UDP header and holds no IP header.
bool udpDatagramChecksumValid(const Bytes& datagram, const Bytes& someFragment)
{
    const Bytes src(someFragment.begin() + 26, someFragment.begin() + 30);
    const Bytes dst(someFragment.begin() + 30, someFragment.begin() + 34);
    return fold(sumWords(datagram.data(), datagram.size(), pseudoSum(src, dst, 17, datagram.size()))) == 0;
}

} // namespace frames
