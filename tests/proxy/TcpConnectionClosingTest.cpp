// The walk over the system TCP table with a close predicate.
#include "proxy/closers/TcpConnectionClosing.h"
#include "support/LogKeeper.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

using testsupport::LogKeeper;

// A predicate whose decision fails (as a capture decision can) leaves every entry and the walk
// goes on to the next: nothing is thrown to the caller, a Qt slot.
TEST(TcpConnectionClosingTest, APredicateThatThrowsLeavesTheEntryAndTheWalkGoesOn)
{
    LogKeeper::install();
    LogKeeper::clear();
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const int server = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(server, 0);

    int asked = 0;
    bool walked = false;
    EXPECT_NO_THROW(walked = closeTcpConnections([&](const ConnectionTuple&, std::uint32_t) -> std::uint8_t {
        ++asked;
        throw std::runtime_error("no decision");
    }));
    EXPECT_TRUE(walked);
    EXPECT_GE(asked, 3) << "the listener and both ends of the connection were asked";
    EXPECT_EQ(LogKeeper::count("no decision", 0), asked);
    EXPECT_EQ(::send(client, "x", 1, MSG_NOSIGNAL), 1) << "the connection was left";
    char byte = 0;
    EXPECT_EQ(::recv(server, &byte, 1, 0), 1);
    for (const int fd : { server, client, listener })
        ::close(fd);
}

} // namespace
