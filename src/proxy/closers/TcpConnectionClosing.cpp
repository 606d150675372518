#include "proxy/closers/TcpConnectionClosing.h"

#include "app/log/Log.h"

#include <win/ip_helper.h>
#include <win/tcp_close.h>

#include <boost/asio/ip/address.hpp>

#include <arpa/inet.h>

#include <cstring>
#include <exception>
#include <vector>

namespace {

// The table of `family`, grown as often as the system asks; false when it cannot be read.
bool readTable(int family, std::vector<std::uint8_t>& buffer)
{
    buffer.assign(512, 0);
    for (;;) {
        auto size = static_cast<std::uint32_t>(buffer.size());
        const auto result = win::getExtendedTcpTable(buffer.data(), &size, family);
        if (result == win::NoError)
            return true;
        if (result != win::ErrorInsufficientBuffer)
            return false;
        buffer.assign(size, 0);
    }
}

std::uint16_t hostPort(std::uint32_t networkPort)
{
    return ntohs(static_cast<std::uint16_t>(networkPort));
}

// The predicate's answer; one that throws (a decision that failed) leaves the entry, and the
// walk, often run from a Qt slot, goes on.
std::uint8_t ask(const TcpClosePredicate& predicate, const ConnectionTuple& connection, std::uint32_t owner)
{
    try {
        return predicate(connection, owner);
    } catch (const std::exception& e) {
        LOG(error, makeFormat("Cannot decide on TCP connection %1%: %2%") % connection.toString() % e.what());
        return 0;
    }
}

} // namespace

bool closeTcpConnectionsV4(const TcpClosePredicate& predicate)
{
    std::vector<std::uint8_t> buffer;
    if (!readTable(win::AfInet, buffer)) {
        LOG(error, "Could not get active TCPv4 connections");
        return false;
    }
    const auto* table = reinterpret_cast<const win::OwnerTable<win::TcpRowOwnerModule>*>(buffer.data());
    for (std::uint32_t i = 0; i < table->numEntries; ++i) {
        const auto& row = table->table[i];
        const auto connection = ConnectionTuple::fromAddresses(6, hostPort(row.localPort), hostPort(row.remotePort),
            boost::asio::ip::address_v4(ntohl(row.localAddr)), boost::asio::ip::address_v4(ntohl(row.remoteAddr)));
        const auto answer = ask(predicate, connection, row.owningPid);
        if (answer & closeTcpEntry) {
            const win::MibTcpRow request { win::MibTcpStateDeleteTcb, row.localAddr, row.localPort, row.remoteAddr,
                row.remotePort };
            if (const auto result = win::setTcpEntry(request); result != win::NoError)
                LOG(warning,
                    makeFormat("Close TCP connection %1% failed [%2%]: %3%") % connection.toString() % result
                        % win::errorText(result));
        }
        if (answer & stopTcpEnumeration)
            break;
    }
    return true;
}

bool closeTcpConnectionsV6(const TcpClosePredicate& predicate)
{
    std::vector<std::uint8_t> buffer;
    if (!readTable(win::AfInet6, buffer)) {
        LOG(error, "Could not get active TCPv6 connections");
        return false;
    }
    const auto* table = reinterpret_cast<const win::OwnerTable<win::Tcp6RowOwnerModule>*>(buffer.data());
    for (std::uint32_t i = 0; i < table->numEntries; ++i) {
        const auto& row = table->table[i];
        boost::asio::ip::address_v6::bytes_type local, remote;
        std::memcpy(local.data(), row.localAddr, 16);
        std::memcpy(remote.data(), row.remoteAddr, 16);
        const auto connection = ConnectionTuple::fromAddresses(6, hostPort(row.localPort), hostPort(row.remotePort),
            boost::asio::ip::address_v6(local), boost::asio::ip::address_v6(remote));
        const auto answer = ask(predicate, connection, row.owningPid);
        if (answer & closeTcpEntry) {
            // Two sockaddr_in6 records in the Windows layout: local, then remote.
            std::uint8_t key[56] {};
            const auto fill
                = [](std::uint8_t* record, std::uint32_t port, const std::uint8_t* bytes, std::uint32_t scope) {
                      const std::uint16_t family = 23;
                      const auto networkPort = static_cast<std::uint16_t>(port);
                      std::memcpy(record, &family, 2);
                      std::memcpy(record + 2, &networkPort, 2);
                      std::memcpy(record + 8, bytes, 16);
                      std::memcpy(record + 24, &scope, 4);
                  };
            fill(key, row.localPort, row.localAddr, row.localScopeId);
            fill(key + 28, row.remotePort, row.remoteAddr, row.remoteScopeId);
            if (win::deleteTcp6Entry(key, sizeof key) != win::NoError)
                LOG(warning, makeFormat("Close TCP connection %1% failed") % connection.toString());
        }
        if (answer & stopTcpEnumeration)
            break;
    }
    return true;
}

bool closeTcpConnections(const TcpClosePredicate& predicate)
{
    const bool v4 = closeTcpConnectionsV4(predicate);
    const bool v6 = closeTcpConnectionsV6(predicate);
    return v4 && v6;
}
