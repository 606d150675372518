// Datagrams written into a socket's receive queue as the server's own: raw sockets that carry
// their own IP header (IPPROTO_RAW), each packet made here with its UDP header and checksum.
#include "nfapi/preload/Delivery.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace nfapi::preload {

namespace {

constexpr std::size_t kIpv4Header = 20;
constexpr std::size_t kIpv6Header = 40;
constexpr std::size_t kUdpHeader = 8;
// The loopback's MTU: a raw socket that writes its own header sends no larger packet.
constexpr std::size_t kLoopbackMtu = 65536;
constexpr std::uint8_t kHopLimit = 64;

int openRaw(int family, std::string& reason)
{
    const int fd = ::socket(family, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_RAW);
    if (fd < 0 && reason.empty())
        reason = std::string("a raw socket cannot be opened (") + std::strerror(errno)
            + "): the client lacks the network privilege of its namespace";
    return fd;
}

void put16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value >> 8);
    at[1] = static_cast<std::uint8_t>(value);
}

// The one's-complement sum of `data` as 16-bit words in network order, added to `sum`.
std::uint64_t addWords(std::uint64_t sum, const std::uint8_t* data, std::size_t size)
{
    for (; size > 1; data += 2, size -= 2)
        sum += std::uint64_t(data[0]) << 8 | data[1];
    if (size)
        sum += std::uint64_t(data[0]) << 8;
    return sum;
}

std::uint16_t folded(std::uint64_t sum)
{
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    const auto checksum = static_cast<std::uint16_t>(~sum);
    // 0 says "no checksum" in IPv4 and is refused in IPv6: its one's-complement twin says the same.
    return checksum ? checksum : 0xffff;
}

// The UDP header after `at`, with the checksum over the pseudo-header's `pseudo` sum.
void udpHeader(std::uint8_t* at, std::uint16_t sourcePort, std::uint16_t destinationPort,
    std::span<const std::uint8_t> payload, std::uint64_t pseudo)
{
    const auto length = static_cast<std::uint16_t>(kUdpHeader + payload.size());
    put16(at, sourcePort);
    put16(at + 2, destinationPort);
    put16(at + 4, length);
    put16(at + 6, 0);
    std::uint64_t sum = pseudo + length + IPPROTO_UDP;
    sum = addWords(sum, at, kUdpHeader);
    sum = addWords(sum, payload.data(), payload.size());
    put16(at + 6, folded(sum));
}

std::vector<std::uint8_t>& packetBuffer()
{
    static thread_local std::vector<std::uint8_t> buffer(kLoopbackMtu);
    return buffer;
}

bool sendPacket(int fd, const std::uint8_t* packet, std::size_t size, const sockaddr_storage& to, socklen_t length)
{
    ssize_t sent = -1;
    do
        sent = ::sendto(fd, packet, size, MSG_DONTWAIT | MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), length);
    while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(size);
}

} // namespace

Delivery::Delivery()
    : ipv4(openRaw(AF_INET, reason))
    , ipv6(openRaw(AF_INET6, reason))
{
}

Delivery::~Delivery()
{
    for (const int fd : { ipv4, ipv6 })
        if (fd >= 0)
            ::close(fd);
}

std::optional<Address> Delivery::destinationFor(const Address& local, const Address& source)
{
    const bool overIpv4 = source.family == Address::kIpv4 || source.isIpv4Mapped();
    // An IPv4 socket hears no IPv6 server.
    if (!overIpv4 && (local.family == Address::kIpv4 || local.isIpv4Mapped()))
        return std::nullopt;
    const auto from = source.forSocketFamily(overIpv4 ? AF_INET : AF_INET6);
    auto to = local.forSocketFamily(overIpv4 ? AF_INET : AF_INET6);
    // A dual-stack socket bound to "::" hears IPv4 too.
    if (!to && overIpv4 && local.family == Address::kIpv6 && local.isUnspecified()) {
        to = Address::ipv4(0, local.port);
    }
    if (!from || !to)
        return std::nullopt;
    if (!to->isUnspecified())
        return to;
    // The address the server's own reply would be sent to: this machine's source towards it.
    const int family = overIpv4 ? AF_INET : AF_INET6;
    const int scratch = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (scratch < 0)
        return std::nullopt;
    sockaddr_storage storage {};
    const socklen_t length = from->toSockaddr(storage);
    std::optional<Address> picked;
    if (::connect(scratch, reinterpret_cast<sockaddr*>(&storage), length) == 0) {
        sockaddr_storage bound {};
        socklen_t boundLength = sizeof bound;
        if (::getsockname(scratch, reinterpret_cast<sockaddr*>(&bound), &boundLength) == 0)
            picked = Address::fromSockaddr(reinterpret_cast<sockaddr*>(&bound), boundLength);
    }
    ::close(scratch);
    if (!picked)
        return std::nullopt;
    picked->port = to->port;
    return picked;
}

[[gnu::hot]] bool Delivery::deliver(
    const Address& source, const Address& destination, std::span<const std::uint8_t> payload) const
{
    const bool overIpv4 = source.family == Address::kIpv4 || source.isIpv4Mapped();
    if (!overIpv4 && (destination.family == Address::kIpv4 || destination.isIpv4Mapped()))
        return false;
    const auto from = source.forSocketFamily(overIpv4 ? AF_INET : AF_INET6);
    const auto to = destination.forSocketFamily(overIpv4 ? AF_INET : AF_INET6);
    if (!from || !to)
        return false;
    auto& packet = packetBuffer();
    sockaddr_storage target {};
    const socklen_t targetLength = Address { to->family, to->bytes, 0, to->scopeId }.toSockaddr(target);
    if (overIpv4) {
        const std::size_t size = kIpv4Header + kUdpHeader + payload.size();
        if (ipv4 < 0 || size > 65535)
            return false;
        std::uint8_t* ip = packet.data();
        ip[0] = 0x45;
        ip[1] = 0;
        put16(ip + 2, static_cast<std::uint16_t>(size));
        // Identification and header checksum: the kernel fills both in for a raw socket.
        put16(ip + 4, 0);
        put16(ip + 6, 0);
        ip[8] = kHopLimit;
        ip[9] = IPPROTO_UDP;
        put16(ip + 10, 0);
        std::memcpy(ip + 12, from->bytes.data(), 4);
        std::memcpy(ip + 16, to->bytes.data(), 4);
        const std::uint64_t pseudo = addWords(0, ip + 12, 8);
        udpHeader(ip + kIpv4Header, from->port, to->port, payload, pseudo);
        if (!payload.empty())
            std::memcpy(ip + kIpv4Header + kUdpHeader, payload.data(), payload.size());
        return sendPacket(ipv4, packet.data(), size, target, targetLength);
    }
    const std::size_t size = kIpv6Header + kUdpHeader + payload.size();
    if (ipv6 < 0 || size > kLoopbackMtu)
        return false;
    std::uint8_t* ip = packet.data();
    ip[0] = 0x60;
    ip[1] = ip[2] = ip[3] = 0;
    put16(ip + 4, static_cast<std::uint16_t>(kUdpHeader + payload.size()));
    ip[6] = IPPROTO_UDP;
    ip[7] = kHopLimit;
    std::memcpy(ip + 8, from->bytes.data(), 16);
    std::memcpy(ip + 24, to->bytes.data(), 16);
    const std::uint64_t pseudo = addWords(0, ip + 8, 32);
    udpHeader(ip + kIpv6Header, from->port, to->port, payload, pseudo);
    if (!payload.empty())
        std::memcpy(ip + kIpv6Header + kUdpHeader, payload.data(), payload.size());
    return sendPacket(ipv6, packet.data(), size, target, targetLength);
}

} // namespace nfapi::preload
