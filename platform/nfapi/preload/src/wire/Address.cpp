#include "nfapi/preload/Address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

namespace nfapi::preload {

namespace {

constexpr std::array<std::uint8_t, 12> kMappedPrefix { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff };

} // namespace

Address Address::ipv4(std::uint32_t hostOrder, std::uint16_t port)
{
    Address a;
    a.family = kIpv4;
    const std::uint32_t net = htonl(hostOrder);
    std::memcpy(a.bytes.data(), &net, 4);
    a.port = port;
    return a;
}

std::optional<Address> Address::parse(const std::string& text, std::uint16_t port)
{
    Address a;
    a.port = port;
    if (inet_pton(AF_INET, text.c_str(), a.bytes.data()) == 1) {
        a.family = kIpv4;
        return a;
    }
    if (inet_pton(AF_INET6, text.c_str(), a.bytes.data()) == 1) {
        a.family = kIpv6;
        return a;
    }
    return std::nullopt;
}

[[gnu::hot]] std::optional<Address> Address::fromSockaddr(const sockaddr* address, socklen_t length)
{
    if (!address)
        return std::nullopt;
    Address a;
    if (address->sa_family == AF_INET && length >= static_cast<socklen_t>(sizeof(sockaddr_in))) {
        sockaddr_in in {};
        std::memcpy(&in, address, sizeof in);
        a.family = kIpv4;
        std::memcpy(a.bytes.data(), &in.sin_addr, 4);
        a.port = ntohs(in.sin_port);
        return a;
    }
    if (address->sa_family == AF_INET6 && length >= static_cast<socklen_t>(sizeof(sockaddr_in6))) {
        sockaddr_in6 in6 {};
        std::memcpy(&in6, address, sizeof in6);
        a.family = kIpv6;
        std::memcpy(a.bytes.data(), &in6.sin6_addr, 16);
        a.port = ntohs(in6.sin6_port);
        a.scopeId = in6.sin6_scope_id;
        return a;
    }
    return std::nullopt;
}

[[gnu::hot]] socklen_t Address::toSockaddr(sockaddr_storage& out) const
{
    std::memset(&out, 0, sizeof out);
    if (family == kIpv4) {
        sockaddr_in in {};
        in.sin_family = AF_INET;
        in.sin_port = htons(port);
        std::memcpy(&in.sin_addr, bytes.data(), 4);
        std::memcpy(&out, &in, sizeof in);
        return sizeof in;
    }
    if (family == kIpv6) {
        sockaddr_in6 in6 {};
        in6.sin6_family = AF_INET6;
        in6.sin6_port = htons(port);
        std::memcpy(&in6.sin6_addr, bytes.data(), 16);
        in6.sin6_scope_id = scopeId;
        std::memcpy(&out, &in6, sizeof in6);
        return sizeof in6;
    }
    return 0;
}

bool Address::isIpv4Mapped() const
{
    return family == kIpv6 && std::memcmp(bytes.data(), kMappedPrefix.data(), kMappedPrefix.size()) == 0;
}

bool Address::isUnspecified() const
{
    const std::size_t n = family == kIpv4 ? 4 : 16;
    for (std::size_t i = 0; i < n; ++i) {
        if (bytes[i] != 0)
            return false;
    }
    return true;
}

std::optional<Address> Address::forSocketFamily(int socketFamily) const
{
    if (socketFamily == AF_INET) {
        if (family == kIpv4)
            return *this;
        if (isIpv4Mapped()) {
            Address a;
            a.family = kIpv4;
            std::memcpy(a.bytes.data(), bytes.data() + 12, 4);
            a.port = port;
            return a;
        }
        return std::nullopt;
    }
    if (socketFamily == AF_INET6) {
        if (family == kIpv6)
            return *this;
        if (family == kIpv4) {
            Address a;
            a.family = kIpv6;
            std::memcpy(a.bytes.data(), kMappedPrefix.data(), kMappedPrefix.size());
            std::memcpy(a.bytes.data() + 12, bytes.data(), 4);
            a.port = port;
            return a;
        }
    }
    return std::nullopt;
}

bool Address::sameEndpoint(const Address& other) const
{
    const auto mine = forSocketFamily(AF_INET6);
    const auto theirs = other.forSocketFamily(AF_INET6);
    return mine && theirs && mine->bytes == theirs->bytes && mine->port == theirs->port;
}

std::string Address::toString() const
{
    char text[INET6_ADDRSTRLEN] {};
    if (family == kIpv4) {
        inet_ntop(AF_INET, bytes.data(), text, sizeof text);
        return std::string(text) + ":" + std::to_string(port);
    }
    if (family == kIpv6) {
        inet_ntop(AF_INET6, bytes.data(), text, sizeof text);
        return "[" + std::string(text) + "]:" + std::to_string(port);
    }
    return "?";
}

} // namespace nfapi::preload
