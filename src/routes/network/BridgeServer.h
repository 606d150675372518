#pragma once

#include <libbrevano/records.h>
#include <libbrevano/types.h>

#include <boost/asio/ip/address.hpp>
#include <boost/container/small_vector.hpp>

#include <QString>

#include <cstdint>
#include <string>

// One relay server (bridge) of the network-map snapshot, built once from the sign-in's entry and
// then only read, from any thread.
class BridgeServer {
public:
    // Throws std::invalid_argument "No valid IP address assigned" when neither slot holds an
    // address (an IPv4 slot of version 4, an IPv6 slot of version 6).
    BridgeServer(libbrevano::BridgeServerID id, QString name, const libbrevano::IpAddressSlot& ipv4,
        const libbrevano::IpAddressSlot& ipv6, std::uint16_t first_port, std::uint16_t second_port, std::string text,
        BREVANO_CONTINENT continent);

    libbrevano::BridgeServerID id = 0;
    // The IPv4 address first when there is one, then the IPv6 one (scope 0); one or two.
    boost::container::small_vector<boost::asio::ip::address, 2> addresses;
    std::uint16_t first_port = 0;
    std::uint16_t second_port = 0;
    QString name;
    std::string text; // kept as delivered
    BREVANO_CONTINENT continent = 0;
};
