#include "support/capture/EchoServer.h"

#include "support/capture/CaptureTestSupport.h"

#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace capturetest {

EchoServer::EchoServer(const std::string& host)
{
    auto [storage, length] = socketAddress(host, 0);
    listener = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&storage), length) != 0 || ::listen(listener, 16) != 0)
        throw std::runtime_error("echo server cannot listen");
    socklen_t n = sizeof storage;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&storage), &n);
    boundPort = Address::fromSockaddr(reinterpret_cast<sockaddr*>(&storage), n)->port;
    thread = std::thread([this] {
        for (;;) {
            sockaddr_storage from {};
            socklen_t n = sizeof from;
            const int c = ::accept4(listener, reinterpret_cast<sockaddr*>(&from), &n, SOCK_CLOEXEC);
            if (c < 0)
                return;
            std::lock_guard lock(mutex);
            clients.push_back(Address::fromSockaddr(reinterpret_cast<sockaddr*>(&from), n)->port);
            sessions.emplace_back([c] {
                char buffer[4096];
                for (;;) {
                    const ssize_t got = ::read(c, buffer, sizeof buffer);
                    if (got <= 0 || ::write(c, buffer, static_cast<std::size_t>(got)) != got)
                        break;
                }
                ::close(c);
            });
        }
    });
}

EchoServer::~EchoServer()
{
    ::shutdown(listener, SHUT_RDWR);
    thread.join();
    ::close(listener);
    for (auto& s : sessions)
        s.join();
}

std::vector<std::uint16_t> EchoServer::clientPorts()
{
    std::lock_guard lock(mutex);
    return clients;
}

} // namespace capturetest
