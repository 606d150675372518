/*
 * Sends and receives datagrams on one bound socket that lives as long as the object.
 */
#include "support/nfapi/UdpPeer.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace nfapitest {

UdpPeer::UdpPeer(const std::string& address)
{
    fd = boundSocket(SOCK_DGRAM, address, local);
    // Asks for 4 MiB (4 * 1048576) so bursts are less likely to be dropped; the kernel may grant
    // less, and the result is not checked.
    const int size = 4 << 20;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
}

UdpPeer::~UdpPeer()
{
    ::close(fd);
}

void UdpPeer::sendTo(const sockaddr_storage& to, const std::string& payload)
{
    const socklen_t size = to.ss_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    ASSERT_EQ(::sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<const sockaddr*>(&to), size),
        ssize_t(payload.size()));
}

std::optional<nfapi::inprocess::Datagram> UdpPeer::receive(std::chrono::milliseconds timeout)
{
    if (!readable(fd, timeout))
        return std::nullopt;
    nfapi::inprocess::Datagram datagram;
    // Larger than the biggest UDP payload over IPv4 (65507 bytes), so nothing is cut off.
    datagram.payload.resize(65536);
    socklen_t size = sizeof datagram.from;
    const auto got = ::recvfrom(
        fd, datagram.payload.data(), datagram.payload.size(), 0, reinterpret_cast<sockaddr*>(&datagram.from), &size);
    if (got < 0)
        return std::nullopt;
    // An empty datagram gives an empty payload, not nullopt.
    datagram.payload.resize(std::size_t(got));
    return datagram;
}

} // namespace nfapitest
