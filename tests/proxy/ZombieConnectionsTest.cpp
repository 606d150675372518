// The zombie closer's watch over this machine's TCP table, with real game processes: a child
// that holds a TCP connection, then is killed.
#include "proxy/closers/ZombieConnections.h"

#include "support/StubBridgePool.h"

#include <win/ip_helper.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

// A listener on 127.0.0.1 and children that each connect to it and wait to be killed.
class GameProcesses {
public:
    GameProcesses()
    {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(listener, 16), 0);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = address.sin_port;
    }
    ~GameProcesses()
    {
        for (const pid_t child : children) {
            if (child <= 0)
                continue; // a failed fork's -1 would reach every process
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        for (const int fd : accepted)
            ::close(fd);
        ::close(listener);
    }

    // A child connected to the listener: its process id and its socket's local port (host order).
    std::pair<pid_t, std::uint16_t> start()
    {
        int report[2];
        EXPECT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            // A socket several processes hold is listed under one of them, whichever the table
            // finds first: the game keeps only its own, as a game would.
            ::close(listener);
            for (const int fd : accepted)
                ::close(fd);
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = port;
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                ::_exit(1);
            socklen_t length = sizeof address;
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
            const std::uint16_t local = ntohs(address.sin_port);
            (void)!::write(report[1], &local, sizeof local);
            for (;;)
                ::pause();
        }
        ::close(report[1]);
        std::uint16_t local = 0;
        EXPECT_EQ(::read(report[0], &local, sizeof local), ssize_t(sizeof local));
        ::close(report[0]);
        accepted.push_back(::accept(listener, nullptr, nullptr));
        children.push_back(child);
        return { child, local };
    }

    void kill(pid_t child)
    {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        std::erase(children, child);
    }

    int listener = -1;
    std::uint16_t port = 0; // network order
    std::vector<pid_t> children;
    std::vector<int> accepted;
};

std::shared_ptr<Connection> proxiedConnection(std::uint32_t id, pid_t owner, std::uint16_t localPort,
    std::shared_ptr<testsupport::StubBridgePool>& pool, std::int32_t protocol = 2, bool remoteIpv6 = false)
{
    libbrevano::CreateConnectionArgs args;
    args.protocol = protocol;
    pool = std::make_shared<testsupport::StubBridgePool>(id);
    auto poolOwner = std::make_shared<ProxyConnOwner>();
    poolOwner->processId = static_cast<std::uint32_t>(owner);
    auto connection = std::make_shared<Connection>(args, pool, nullptr, poolOwner, remoteIpv6, false, std::nullopt);
    connection->local_address = boost::asio::ip::make_address("127.0.0.1");
    connection->local_port = localPort;
    connection->remote_address = boost::asio::ip::make_address(remoteIpv6 ? "2001:db8::1" : "192.0.2.1");
    connection->remote_port = 443;
    return connection;
}

struct ClosedPools {
    std::vector<std::shared_ptr<libbrevano::BridgePool>> pools;
    ZombieConnections::PostClose post()
    {
        return [this](std::shared_ptr<libbrevano::BridgePool> pool) { pools.push_back(std::move(pool)); };
    }
};

TEST(ZombieConnectionsTest, AKilledGamesConnectionsAreClosedOnceByTheirFamilysCheck)
{
    GameProcesses games;
    const auto [killed, killedPort] = games.start();
    const auto [alive, alivePort] = games.start();
    ClosedPools closed;
    ZombieConnections watch(static_cast<std::uint32_t>(::getpid()), closed.post());

    std::shared_ptr<testsupport::StubBridgePool> killedPool, alivePool, udpPool, closedPool, ownPool, v6Pool;
    const auto killedConnection = proxiedConnection(1, killed, killedPort, killedPool);
    const auto aliveConnection = proxiedConnection(2, alive, alivePort, alivePool);
    const auto udp = proxiedConnection(3, killed, killedPort, udpPool, 4);
    const auto alreadyClosed = proxiedConnection(4, killed, 1, closedPool);
    alreadyClosed->closed = true;
    // This process holds rows of that port (its listener and accepted sockets): they never count.
    const auto ownProcess = proxiedConnection(5, ::getpid(), ntohs(games.port), ownPool);
    const auto ipv6 = proxiedConnection(6, killed, 2, v6Pool, 2, true);
    for (const auto& c : { killedConnection, aliveConnection, udp, alreadyClosed, ownProcess, ipv6 })
        watch.add_connection(c);
    EXPECT_EQ(watch.watched(), 5u) << "UDP is not watched";

    // While both games run only the connection of this process itself finds no live row.
    EXPECT_EQ(watch.check_connections(0), 1u);
    ASSERT_EQ(closed.pools.size(), 1u);
    EXPECT_EQ(closed.pools[0], ownPool);
    EXPECT_EQ(watch.watched(), 4u) << "purged after a check that closed something";

    games.kill(killed);
    EXPECT_EQ(watch.check_connections(0), 1u);
    ASSERT_EQ(closed.pools.size(), 2u);
    EXPECT_EQ(closed.pools[1], killedPool) << "the killed game's; not the closed, UDP or IPv6 one";
    EXPECT_EQ(watch.check_connections(0), 0u) << "closed once";

    EXPECT_EQ(watch.check_connections(1), 1u) << "the IPv6 check judges the IPv6 connection";
    EXPECT_EQ(closed.pools.back(), v6Pool);
    EXPECT_EQ(alivePool->closes + killedPool->closes, 0) << "the closer only posts";
}

TEST(ZombieConnectionsTest, APortHeldByAnotherWatchedGameKeepsAVanishedConnection)
{
    GameProcesses games;
    const auto [first, firstPort] = games.start();
    const auto [second, secondPort] = games.start();
    ClosedPools closed;
    ZombieConnections watch(static_cast<std::uint32_t>(::getpid()), closed.post());
    std::shared_ptr<testsupport::StubBridgePool> pool, otherPool;
    // The first game's connection is gone from its own process, but the second holds that port
    // number: liveness is pooled over the watched processes.
    const auto vanished = proxiedConnection(1, first, secondPort, pool);
    watch.add_connection(vanished);
    const auto other = proxiedConnection(2, second, secondPort, otherPool);
    watch.add_connection(other);
    EXPECT_EQ(watch.check_connections(0), 0u);
    games.kill(first);
    EXPECT_EQ(watch.check_connections(0), 0u);
    games.kill(second);
    EXPECT_EQ(watch.check_connections(0), 2u);
    (void)firstPort;
}

} // namespace

// A check with no open watched connection of its family reads no table: the read walks every
// process's open files, and an idle boost would pay it every five seconds.
TEST(ZombieConnectionsTest, ACheckReadsTheTableOnlyWhileAConnectionOfItsFamilyIsOpen)
{
    struct Case {
        const char* name;
        std::int32_t protocol;
        bool remoteIpv6;
        bool closed;
        bool released; // the connection object is gone
        int family;
        bool reads;
    };
    const Case cases[] = {
        { "an open IPv4 connection, IPv4 check", 2, false, false, false, 0, true },
        { "an open IPv6 connection, IPv6 check", 2, true, false, false, 1, true },
        { "an open IPv6 connection, IPv4 check", 2, true, false, false, 0, false },
        { "a closed connection", 2, false, true, false, 0, false },
        { "a connection gone", 2, false, false, true, 0, false },
        { "UDP only", 4, false, false, false, 0, false },
    };
    for (const auto& c : cases) {
        int reads = 0;
        // An empty table: what is judged is closed.
        auto emptyTable = [&reads](void* table, std::uint32_t* size, int) -> std::uint32_t {
            ++reads;
            if (*size < sizeof(std::uint32_t)) {
                *size = sizeof(std::uint32_t);
                return win::ErrorInsufficientBuffer;
            }
            *static_cast<std::uint32_t*>(table) = 0;
            return win::NoError;
        };
        ClosedPools closed;
        ZombieConnections watch(static_cast<std::uint32_t>(::getpid()), closed.post(), emptyTable);
        std::shared_ptr<testsupport::StubBridgePool> pool;
        auto connection = proxiedConnection(1, 4242, 50000, pool, c.protocol, c.remoteIpv6);
        connection->closed = c.closed;
        watch.add_connection(connection);
        if (c.released)
            connection.reset();
        EXPECT_EQ(watch.check_connections(c.family), c.reads ? 1u : 0u) << c.name;
        EXPECT_EQ(reads > 0, c.reads) << c.name;
    }
}
