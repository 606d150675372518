// The walk over the system TCP table with a close predicate.
#include "proxy/closers/TcpConnectionClosing.h"
#include "support/LogKeeper.h"

#include <win/tcp_close.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <set>
#include <stdexcept>
#include <utility>

namespace {

using testsupport::LogKeeper;

// A connected loopback pair and its listener, closed at the end.
struct LoopbackConnection {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int client = ::socket(AF_INET, SOCK_STREAM, 0);
    int server = -1;
    std::uint16_t port = 0;
    std::uint16_t clientPort = 0;

    LoopbackConnection()
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 1) != 0
            || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0
            || ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return;
        port = ntohs(address.sin_port);
        if (::getsockname(client, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            clientPort = ntohs(address.sin_port);
        server = ::accept(listener, nullptr, nullptr);
    }
    ~LoopbackConnection()
    {
        for (const int fd : { server, client, listener })
            if (fd >= 0)
                ::close(fd);
    }
};

// A predicate whose decision fails (as a capture decision can) leaves every entry and the walk
// goes on to the next: nothing is thrown to the caller, a Qt slot.
TEST(TcpConnectionClosingTest, APredicateThatThrowsLeavesTheEntryAndTheWalkGoesOn)
{
    LogKeeper::install();
    LogKeeper::clear();
    LoopbackConnection pair;
    ASSERT_GE(pair.server, 0);

    int asked = 0;
    bool walked = false;
    EXPECT_NO_THROW(walked = closeTcpConnections([&](const ConnectionTuple&, std::uint32_t) -> std::uint8_t {
        ++asked;
        throw std::runtime_error("no decision");
    }));
    EXPECT_TRUE(walked);
    EXPECT_GE(asked, 3) << "the listener and both ends of the connection were asked";
    EXPECT_EQ(LogKeeper::count("no decision", 0), asked);
    EXPECT_EQ(::send(pair.client, "x", 1, MSG_NOSIGNAL), 1) << "the connection was left";
    char byte = 0;
    EXPECT_EQ(::recv(pair.server, &byte, 1, 0), 1);
}

// A real program whose process number a simulated process holds is not taken for it: its
// connections are listed without an owner while the simulated process lives (else that
// process's rules would judge, and reset, another program's connections), and under its own
// number again afterwards. This program stands for the real one.
TEST(TcpConnectionClosingTest, ARealProgramIsNeverListedUnderTheNumberOfASimulatedProcess)
{
    LoopbackConnection pair;
    ASSERT_GE(pair.server, 0);
    const auto self = static_cast<std::uint32_t>(::getpid());
    auto ownersOfThePair = [&] {
        std::set<std::uint32_t> owners;
        closeTcpConnections([&](const ConnectionTuple& connection, std::uint32_t owner) -> std::uint8_t {
            const auto ends = std::pair(connection.localPort, connection.remotePort);
            if (ends == std::pair(pair.clientPort, pair.port) || ends == std::pair(pair.port, pair.clientPort))
                owners.insert(owner);
            return 0;
        });
        return owners;
    };
    EXPECT_EQ(ownersOfThePair(), std::set<std::uint32_t> { self });
    win::claimProcessId(self);
    win::claimProcessId(self);
    EXPECT_EQ(ownersOfThePair(), std::set<std::uint32_t> { 0 });
    win::releaseProcessId(self);
    EXPECT_EQ(ownersOfThePair(), std::set<std::uint32_t> { 0 }) << "a second simulated process still holds it";
    win::releaseProcessId(self);
    EXPECT_EQ(ownersOfThePair(), std::set<std::uint32_t> { self });
}

} // namespace
