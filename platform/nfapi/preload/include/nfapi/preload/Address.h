#pragma once

// A socket address as the capture channel carries it: family, address bytes, port in host
// order, IPv6 scope. The stand-in's core turns it into its own record layout at its edge.

#include <sys/socket.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct sockaddr;

namespace nfapi::preload {

struct Address {
    static constexpr std::uint8_t kIpv4 = 4;
    static constexpr std::uint8_t kIpv6 = 6;

    std::uint8_t family = 0; // kIpv4 or kIpv6; 0 only in a default-constructed value
    std::array<std::uint8_t, 16> bytes {}; // IPv4 uses the first four
    std::uint16_t port = 0;
    std::uint32_t scopeId = 0;

    static Address ipv4(std::uint32_t hostOrder, std::uint16_t port);
    // Parses "a.b.c.d" or an IPv6 text; none for anything else.
    static std::optional<Address> parse(const std::string& text, std::uint16_t port);
    // AF_INET or AF_INET6 only.
    static std::optional<Address> fromSockaddr(const sockaddr* address, socklen_t length);

    socklen_t toSockaddr(sockaddr_storage& out) const;

    bool isIpv4Mapped() const;
    bool isUnspecified() const;
    // The same endpoint in the form a socket of `socketFamily` (AF_INET, AF_INET6) uses:
    // IPv4 becomes IPv4-mapped for an IPv6 socket, a mapped address plain IPv4 for an IPv4 one.
    std::optional<Address> forSocketFamily(int socketFamily) const;
    // Same endpoint, ignoring the difference between IPv4 and IPv4-mapped IPv6.
    bool sameEndpoint(const Address& other) const;

    // "1.2.3.4:5" or "[::1]:5".
    std::string toString() const;

    bool operator==(const Address&) const = default;
};

} // namespace nfapi::preload
