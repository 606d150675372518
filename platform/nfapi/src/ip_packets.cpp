#include "driver.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace nfapi::detail {

namespace {

std::uint32_t sum16(const std::uint8_t* data, std::size_t size, std::uint32_t sum = 0)
{
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += std::uint32_t(data[i] << 8 | data[i + 1]);
    if (size % 2)
        sum += std::uint32_t(data[size - 1] << 8);
    return sum;
}

std::uint16_t fold(std::uint32_t sum)
{
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return std::uint16_t(~sum);
}

void put16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = std::uint8_t(value >> 8);
    at[1] = std::uint8_t(value);
}

// The source address the system would choose for a socket bound to the wildcard address.
sockaddr_storage sourceFor(const sockaddr_storage& local, const sockaddr_storage& destination)
{
    sockaddr_storage result = local;
    const bool wildcard = local.ss_family == AF_INET
        ? reinterpret_cast<const sockaddr_in&>(local).sin_addr.s_addr == 0
        : IN6_IS_ADDR_UNSPECIFIED(&reinterpret_cast<const sockaddr_in6&>(local).sin6_addr);
    if (!wildcard)
        return result;
    const int probe = ::socket(destination.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return result;
    const socklen_t size = destination.ss_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    sockaddr_storage chosen {};
    socklen_t chosenSize = sizeof chosen;
    if (::connect(probe, reinterpret_cast<const sockaddr*>(&destination), size) == 0
        && ::getsockname(probe, reinterpret_cast<sockaddr*>(&chosen), &chosenSize) == 0
        && chosen.ss_family == local.ss_family) {
        if (chosen.ss_family == AF_INET)
            reinterpret_cast<sockaddr_in&>(result).sin_addr = reinterpret_cast<sockaddr_in&>(chosen).sin_addr;
        else
            reinterpret_cast<sockaddr_in6&>(result).sin6_addr = reinterpret_cast<sockaddr_in6&>(chosen).sin6_addr;
    }
    ::close(probe);
    return result;
}

} // namespace

std::vector<std::uint8_t> udpPacketCopy(
    const sockaddr_storage& sourceAddress, const sockaddr_storage& destination, std::span<const std::uint8_t> payload)
{
    if (sourceAddress.ss_family != destination.ss_family || payload.size() > 65535 - 48)
        return {};
    const bool v4 = sourceAddress.ss_family == AF_INET;
    if (!v4 && sourceAddress.ss_family != AF_INET6)
        return {};
    const auto from = sourceFor(sourceAddress, destination);
    const std::size_t ipHeader = v4 ? 20 : 40;
    const std::size_t udpLength = 8 + payload.size();
    std::vector<std::uint8_t> packet(ipHeader + udpLength);
    std::uint8_t* ip = packet.data();
    std::uint8_t* udp = ip + ipHeader;
    const std::uint8_t* sourceBytes;
    const std::uint8_t* destinationBytes;
    std::size_t addressSize;
    std::uint16_t sourcePort;
    std::uint16_t destinationPort;
    if (v4) {
        const auto& s = reinterpret_cast<const sockaddr_in&>(from);
        const auto& d = reinterpret_cast<const sockaddr_in&>(destination);
        sourceBytes = reinterpret_cast<const std::uint8_t*>(&s.sin_addr);
        destinationBytes = reinterpret_cast<const std::uint8_t*>(&d.sin_addr);
        addressSize = 4;
        sourcePort = s.sin_port;
        destinationPort = d.sin_port;
        ip[0] = 0x45;
        put16(ip + 2, std::uint16_t(packet.size()));
        ip[8] = 64;
        ip[9] = 17;
        std::memcpy(ip + 12, sourceBytes, 4);
        std::memcpy(ip + 16, destinationBytes, 4);
        put16(ip + 10, fold(sum16(ip, 20)));
    } else {
        const auto& s = reinterpret_cast<const sockaddr_in6&>(from);
        const auto& d = reinterpret_cast<const sockaddr_in6&>(destination);
        sourceBytes = reinterpret_cast<const std::uint8_t*>(&s.sin6_addr);
        destinationBytes = reinterpret_cast<const std::uint8_t*>(&d.sin6_addr);
        addressSize = 16;
        sourcePort = s.sin6_port;
        destinationPort = d.sin6_port;
        ip[0] = 0x60;
        put16(ip + 4, std::uint16_t(udpLength));
        ip[6] = 17;
        ip[7] = 64;
        std::memcpy(ip + 8, sourceBytes, 16);
        std::memcpy(ip + 24, destinationBytes, 16);
    }
    std::memcpy(udp, &sourcePort, 2);
    std::memcpy(udp + 2, &destinationPort, 2);
    put16(udp + 4, std::uint16_t(udpLength));
    if (!payload.empty())
        std::memcpy(udp + 8, payload.data(), payload.size());
    // Pseudo-header, then the UDP header and payload.
    std::uint32_t sum = sum16(sourceBytes, addressSize);
    sum = sum16(destinationBytes, addressSize, sum);
    sum += 17 + std::uint32_t(udpLength);
    sum = sum16(udp, udpLength, sum);
    std::uint16_t checksum = fold(sum);
    put16(udp + 6, checksum == 0 ? 0xffff : checksum);
    return packet;
}

} // namespace nfapi::detail
