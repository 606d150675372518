#pragma once

// The kernel's routing and address tables as the interface model reads them, over a netlink
// socket (rtnetlink dumps). Each call opens its socket, reads one dump and closes it; nothing is
// kept. Any thread; the calls block only for the kernel's answer.

#include <QHostAddress>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nettables {

// One unicast route: its destination prefix and the interface it leaves through. A route with
// several next hops gives one row per hop.
struct RouteRow {
    int family = 0; // AF_INET or AF_INET6
    std::array<std::uint8_t, 16> destination {}; // the first 4 bytes for IPv4, network order
    std::uint8_t prefixLength = 0;
    int interfaceIndex = 0;
    std::uint32_t priority = 0; // the route's metric
};

// One address of one interface with the kernel's address flags (IFA_F_*).
struct AddressRow {
    int interfaceIndex = 0;
    QHostAddress address;
    std::uint32_t flags = 0;
};

// The unicast routes of every table, both families; none, with the reason in `error`, when the
// dump fails.
std::optional<std::vector<RouteRow>> readRoutes(std::string& error);
// The addresses of one family (AF_INET6, AF_INET or AF_UNSPEC for both).
std::optional<std::vector<AddressRow>> readAddresses(int family, std::string& error);

// The rows of the route messages in `data` (a dump's datagram). Messages and attributes that do
// not fit in what is left of the buffer end the walk; what was read before stays.
void parseRouteMessages(const void* data, std::size_t length, std::vector<RouteRow>& rows);
void parseAddressMessages(const void* data, std::size_t length, std::vector<AddressRow>& rows);

} // namespace nettables
