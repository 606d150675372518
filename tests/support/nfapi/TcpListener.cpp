/*
 * Listens on a kernel-chosen port and hands out peer addresses, while keeping the accepted
 * descriptors itself so that connections stay open until the destructor closes them.
 */
#include "support/nfapi/TcpListener.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace nfapitest {

TcpListener::TcpListener(const std::string& address)
{
    fd = boundSocket(SOCK_STREAM, address, local);
    EXPECT_EQ(::listen(fd, 128), 0);
}

TcpListener::~TcpListener()
{
    for (const int connection : accepted)
        ::close(connection);
    ::close(fd);
}

std::optional<sockaddr_storage> TcpListener::accept(std::chrono::milliseconds timeout)
{
    // Waiting here first keeps accept4 from blocking past the timeout.
    if (!readable(fd, timeout))
        return std::nullopt;
    sockaddr_storage peer {};
    socklen_t size = sizeof peer;
    const int connection = ::accept4(fd, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC);
    if (connection < 0)
        return std::nullopt;
    accepted.push_back(connection);
    return peer;
}

} // namespace nfapitest
