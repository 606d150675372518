// A UDP socket as a captured program holds it, for the tests of what the broker delivers into one:
// bound where the program binds it, perhaps connected, read with the source the kernel gives.
#pragma once

#include "nfapi/preload/Address.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brokertest {

class ProgramSocket {
public:
    struct Datagram {
        nfapi::preload::Address source;
        std::vector<std::uint8_t> payload;
        bool operator==(const Datagram&) const = default;
    };

    // Bound at `host` (port of the system's choice); an IPv6 socket on "::" hears IPv4 too unless
    // `v6only`.
    explicit ProgramSocket(const std::string& host, bool v6only = false)
    {
        const auto at = *nfapi::preload::Address::parse(host, 0);
        sockaddr_storage storage {};
        const socklen_t length = at.toSockaddr(storage);
        fd = ::socket(storage.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (storage.ss_family == AF_INET6) {
            const int only = v6only ? 1 : 0;
            EXPECT_EQ(::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &only, sizeof only), 0);
        }
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&storage), length), 0) << host;
    }
    ~ProgramSocket() { ::close(fd); }
    ProgramSocket(const ProgramSocket&) = delete;
    ProgramSocket& operator=(const ProgramSocket&) = delete;

    // Where the kernel has the socket bound: what the capture library reports of it.
    nfapi::preload::Address local() const
    {
        sockaddr_storage storage {};
        socklen_t length = sizeof storage;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length);
        return *nfapi::preload::Address::fromSockaddr(reinterpret_cast<sockaddr*>(&storage), length);
    }
    bool connect(const nfapi::preload::Address& to)
    {
        const auto converted = to.forSocketFamily(family());
        sockaddr_storage storage {};
        const socklen_t length = converted->toSockaddr(storage);
        return ::connect(fd, reinterpret_cast<const sockaddr*>(&storage), length) == 0;
    }
    int family() const
    {
        sockaddr_storage storage {};
        socklen_t length = sizeof storage;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length);
        return storage.ss_family;
    }
    void setReceiveBuffer(int bytes) { ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes); }

    // The next datagram with its source, waiting up to `wait`.
    std::optional<Datagram> receive(std::chrono::milliseconds wait = std::chrono::seconds(10))
    {
        if (!readable(wait))
            return std::nullopt;
        return receiveNow();
    }
    // The next datagram if one waits.
    std::optional<Datagram> receiveNow()
    {
        std::vector<std::uint8_t> bytes(65536);
        sockaddr_storage from {};
        socklen_t length = sizeof from;
        const ssize_t n = ::recvfrom(
            fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &length);
        if (n < 0)
            return std::nullopt;
        bytes.resize(static_cast<std::size_t>(n));
        return Datagram { *nfapi::preload::Address::fromSockaddr(reinterpret_cast<sockaddr*>(&from), length),
            std::move(bytes) };
    }
    // What one recvmmsg gives of at most `most` datagrams, waiting for the first up to `wait`.
    std::vector<Datagram> receiveMany(unsigned most, std::chrono::milliseconds wait = std::chrono::seconds(10))
    {
        if (!readable(wait))
            return {};
        std::vector<std::vector<std::uint8_t>> buffers(most, std::vector<std::uint8_t>(2048));
        std::vector<sockaddr_storage> names(most);
        std::vector<iovec> iov(most);
        std::vector<mmsghdr> messages(most);
        for (unsigned i = 0; i < most; ++i) {
            iov[i] = { buffers[i].data(), buffers[i].size() };
            messages[i].msg_hdr.msg_iov = &iov[i];
            messages[i].msg_hdr.msg_iovlen = 1;
            messages[i].msg_hdr.msg_name = &names[i];
            messages[i].msg_hdr.msg_namelen = sizeof names[i];
        }
        const int n = ::recvmmsg(fd, messages.data(), most, MSG_DONTWAIT, nullptr);
        std::vector<Datagram> got;
        for (int i = 0; i < n; ++i) {
            buffers[i].resize(messages[i].msg_len);
            got.push_back({ *nfapi::preload::Address::fromSockaddr(
                                reinterpret_cast<sockaddr*>(&names[i]), messages[i].msg_hdr.msg_namelen),
                std::move(buffers[i]) });
        }
        return got;
    }

    int fd = -1;

private:
    bool readable(std::chrono::milliseconds wait)
    {
        pollfd p { fd, POLLIN, 0 };
        return ::poll(&p, 1, static_cast<int>(wait.count())) == 1;
    }
};

inline std::vector<std::uint8_t> bytes(const std::string& text)
{
    return { text.begin(), text.end() };
}

} // namespace brokertest
