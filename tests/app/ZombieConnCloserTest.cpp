// The zombie connection closer on its timers: a game process killed while its proxied TCP
// connection is watched has the connection's pool closed within the (shortened) check interval.
#include "app/builtin/SystemZombieConnCloser.h"

#include "support/StubBridgePool.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// The forked child owns the client end of a real loopback connection and reports its port, so the
// Connection handed to the closer describes a socket that exists until the kill.
TEST(ZombieConnCloserTest, AKilledGamesPoolIsClosedWithinTheCheckInterval)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    // The bind asked for port 0, so the kernel chose one. It is read back before the fork because
    // the child connects using its own copy of this address.
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t game = ::fork();
    // The child leaves only through _exit or a signal, so it never runs the rest of the test or
    // the exit handlers inherited from the parent.
    if (game == 0) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ::_exit(1);
        sockaddr_in local {};
        socklen_t size = sizeof local;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size);
        (void)!::write(report[1], &local.sin_port, sizeof local.sin_port);
        // pause returns after a handled signal, hence the loop; the socket stays open until the
        // process dies.
        for (;;)
            ::pause();
    }
    ASSERT_GT(game, 0); // a failed fork's -1 would make the kill below reach every process
    ::close(report[1]);
    // With the parent's write end closed, a child that exits without reporting gives end of file
    // here, so the assertion fails instead of blocking.
    std::uint16_t port = 0;
    ASSERT_EQ(::read(report[0], &port, sizeof port), ssize_t(sizeof port));
    ::close(report[0]);
    const int accepted = ::accept(listener, nullptr, nullptr);

    std::vector<std::pair<std::shared_ptr<libbrevano::BridgePool>, std::string>> closed;
    // The callback writes to closed by reference, so closed is declared first and outlives the
    // closer.
    services::SystemZombieConnCloser closer(
        nullptr,
        [&](std::shared_ptr<libbrevano::BridgePool> pool, std::string reason) {
            closed.emplace_back(std::move(pool), std::move(reason));
        },
        50ms);
    libbrevano::CreateConnectionArgs args;
    args.protocol = 2;
    auto pool = std::make_shared<testsupport::StubBridgePool>(1);
    auto owner = std::make_shared<ProxyConnOwner>();
    owner->processId = static_cast<std::uint32_t>(game);
    auto connection = std::make_shared<Connection>(args, pool, nullptr, owner, false, false, std::nullopt);
    connection->local_address = boost::asio::ip::make_address("127.0.0.1");
    // The child sent sin_port as stored, in network order.
    connection->local_port = ntohs(port);
    closer.start();
    closer.add_connection(connection);

    // Returns as soon as a close is recorded, so the span is a ceiling and not a fixed wait.
    const auto pump = [&](std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end && closed.empty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    };
    // About six 50 ms intervals pass with the game alive, enough to show a close that comes too
    // early.
    pump(300ms);
    EXPECT_TRUE(closed.empty()) << "the game still holds its connection";

    ::kill(game, SIGKILL);
    ::waitpid(game, nullptr, 0);
    pump(5s);
    ASSERT_EQ(closed.size(), 1u) << "closed by a check after the kill";
    EXPECT_EQ(closed[0].first, pool);
    EXPECT_EQ(closed[0].second, "Original connection does not exist");
    pump(200ms);
    EXPECT_EQ(closed.size(), 1u) << "closed once";
    ::close(accepted);
    ::close(listener);
}

} // namespace
