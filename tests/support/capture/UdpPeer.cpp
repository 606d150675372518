/*
 * Binds a datagram socket to a port the kernel picks on the given host and keeps the resulting
 * address, so a test can hand it to senders. Receiving polls for a limited time and then reads one
 * datagram along with its sender, which can be passed back to the send call for a reply.
 */
#include "support/capture/UdpPeer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace capturetest {

UdpPeer::UdpPeer(const std::string& host)
{
    auto [storage, length] = socketAddress(host, 0);
    fd = ::socket(storage.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0)
        throw std::runtime_error("UDP peer cannot bind");
    // Port 0 was only a request, so the socket is asked which port it really got.
    socklen_t n = sizeof storage;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &n);
    bound = *Address::fromSockaddr(reinterpret_cast<sockaddr*>(&storage), n);
}

UdpPeer::~UdpPeer()
{
    ::close(fd);
}

std::optional<UdpPeer::Datagram> UdpPeer::receive(std::chrono::milliseconds wait)
{
    pollfd p { fd, POLLIN, 0 };
    if (::poll(&p, 1, static_cast<int>(wait.count())) != 1)
        return std::nullopt;
    char buffer[65536];
    sockaddr_storage from {};
    socklen_t n = sizeof from;
    const ssize_t got = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &n);
    // A got of 0 is an empty datagram and is still returned.
    if (got < 0)
        return std::nullopt;
    return Datagram { std::string(buffer, static_cast<std::size_t>(got)),
        *Address::fromSockaddr(reinterpret_cast<sockaddr*>(&from), n) };
}

bool UdpPeer::sendTo(const Address& to, const std::string& data)
{
    sockaddr_storage storage {};
    const socklen_t length = to.toSockaddr(storage);
    return ::sendto(fd, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&storage), length)
        == static_cast<ssize_t>(data.size());
}

} // namespace capturetest
