#include "routes/network/BridgeServer.h"

#include <stdexcept>

BridgeServer::BridgeServer(libbrevano::BridgeServerID id, QString name, const libbrevano::IpAddressSlot& ipv4,
    const libbrevano::IpAddressSlot& ipv6, std::uint16_t first_port, std::uint16_t second_port, std::string text,
    BREVANO_CONTINENT continent)
    : id(id)
    , first_port(first_port)
    , second_port(second_port)
    , name(std::move(name))
    , text(std::move(text))
    , continent(continent)
{
    if (ipv4.version == 4)
        addresses.push_back(boost::asio::ip::address_v4(ipv4.ipv4()));
    if (ipv6.version == 6)
        addresses.push_back(boost::asio::ip::address_v6(ipv6.bytes, 0));
    if (addresses.empty())
        throw std::invalid_argument("No valid IP address assigned");
}
