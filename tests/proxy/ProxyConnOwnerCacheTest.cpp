// The connection owner cache against this machine's real endpoint tables: the test's own
// sockets, a child process's, freshness measured with a clock the test moves, and scripted
// failures of the tables.

#include "proxy/closers/ProxyConnOwnerCache.h"
#include "support/LogKeeper.h"

#include <win/ip_helper.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace {

using namespace std::chrono_literals;
using boost::asio::ip::make_address;
using testsupport::LogKeeper;

// The system's tables, with failures a test switches on.
class ScriptedTables : public OwnerTables {
public:
    int tableReads = 0;
    // The next filled read answers "too small" with a size this much larger than needed.
    std::uint32_t growOnce = 0;
    std::uint32_t tableError = 0;
    bool denyModules = false;

    std::uint32_t tcpTable(void* buffer, std::uint32_t* size, int family) override
    {
        return scripted(buffer, size, [&] { return OwnerTables::tcpTable(buffer, size, family); });
    }
    std::uint32_t udpTable(void* buffer, std::uint32_t* size, int family) override
    {
        return scripted(buffer, size, [&] { return OwnerTables::udpTable(buffer, size, family); });
    }
    std::uint32_t tcpModule(const void* row, int family, void* buffer, std::uint32_t* size) override
    {
        return denyModules ? win::ErrorAccessDenied : OwnerTables::tcpModule(row, family, buffer, size);
    }
    std::uint32_t udpModule(const void* row, int family, void* buffer, std::uint32_t* size) override
    {
        return denyModules ? win::ErrorAccessDenied : OwnerTables::udpModule(row, family, buffer, size);
    }
    std::wstring imageName(std::uint32_t processId) override
    {
        return denyModules ? std::wstring() : OwnerTables::imageName(processId);
    }

private:
    template <class Read> std::uint32_t scripted(void* buffer, std::uint32_t* size, Read read)
    {
        ++tableReads;
        if (tableError)
            return tableError;
        const auto result = read();
        if (result == win::NoError && buffer && growOnce) {
            *size += std::exchange(growOnce, 0);
            return win::ErrorInsufficientBuffer;
        }
        return result;
    }
};

struct Endpoint {
    std::string address;
    std::uint16_t port = 0;
};

int boundSocket(int type, const std::string& address, Endpoint& local)
{
    const bool v6 = address.find(':') != std::string::npos;
    const int fd = ::socket(v6 ? AF_INET6 : AF_INET, type | SOCK_CLOEXEC, 0);
    sockaddr_storage storage {};
    socklen_t size = 0;
    if (v6) {
        auto& in6 = reinterpret_cast<sockaddr_in6&>(storage);
        in6.sin6_family = AF_INET6;
        ::inet_pton(AF_INET6, address.c_str(), &in6.sin6_addr);
        size = sizeof in6;
    } else {
        auto& in = reinterpret_cast<sockaddr_in&>(storage);
        in.sin_family = AF_INET;
        ::inet_pton(AF_INET, address.c_str(), &in.sin_addr);
        size = sizeof in;
    }
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&storage), size), 0);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &size);
    local.address = address;
    local.port = ntohs(
        v6 ? reinterpret_cast<sockaddr_in6&>(storage).sin6_port : reinterpret_cast<sockaddr_in&>(storage).sin_port);
    return fd;
}

ConnectionTuple tuple(std::uint8_t protocol, const Endpoint& local, const Endpoint& remote)
{
    return ConnectionTuple::fromAddresses(
        protocol, local.port, remote.port, make_address(local.address), make_address(remote.address));
}

class OwnerCacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
    }
    void TearDown() override
    {
        for (const int fd : fds)
            ::close(fd);
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }

    int keep(int fd)
    {
        fds.push_back(fd);
        return fd;
    }

    // A TCP listener of the test and a connection to it from this process; the connection's
    // own end as seen from its process.
    ConnectionTuple ownTcpConnection(const std::string& loopback)
    {
        Endpoint listening;
        const int listener = keep(boundSocket(SOCK_STREAM, loopback, listening));
        EXPECT_EQ(::listen(listener, 4), 0);
        Endpoint local;
        const int client = keep(boundSocket(SOCK_STREAM, loopback, local));
        sockaddr_storage target {};
        socklen_t size = sizeof target;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&target), &size);
        EXPECT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&target), size), 0);
        return tuple(6, local, listening);
    }

    // A child that connects to a listener of the test and binds a UDP socket, then becomes
    // "sleep"; returns its TCP connection and UDP socket as flows of the child.
    std::pair<ConnectionTuple, ConnectionTuple> childFlows()
    {
        Endpoint listening;
        const int listener = keep(boundSocket(SOCK_STREAM, "127.0.0.1", listening));
        EXPECT_EQ(::listen(listener, 4), 0);
        int ports[2];
        int execed[2];
        EXPECT_EQ(::pipe(ports), 0);
        EXPECT_EQ(::pipe2(execed, O_CLOEXEC), 0);
        child = ::fork();
        if (child == 0) {
            // Only async-signal-safe calls until exec.
            sockaddr_in target {};
            target.sin_family = AF_INET;
            target.sin_port = htons(listening.port);
            target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const int tcp = ::socket(AF_INET, SOCK_STREAM, 0);
            const int udp = ::socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in any {};
            any.sin_family = AF_INET;
            any.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t size = sizeof any;
            if (::connect(tcp, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0
                || ::bind(udp, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0
                || ::getsockname(udp, reinterpret_cast<sockaddr*>(&any), &size) != 0)
                ::_exit(1);
            [[maybe_unused]] auto written = ::write(ports[1], &any.sin_port, sizeof any.sin_port);
            ::execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
            ::_exit(2);
        }
        ::close(ports[1]);
        ::close(execed[1]);
        std::uint16_t udpPort = 0;
        EXPECT_EQ(::read(ports[0], &udpPort, sizeof udpPort), ssize_t(sizeof udpPort));
        char ignored;
        EXPECT_EQ(::read(execed[0], &ignored, 1), 0); // closed by the exec
        ::close(ports[0]);
        ::close(execed[0]);
        sockaddr_in peer {};
        socklen_t size = sizeof peer;
        keep(::accept(listener, reinterpret_cast<sockaddr*>(&peer), &size));
        const Endpoint childEnd { "127.0.0.1", ntohs(peer.sin_port) };
        const Endpoint udpEnd { "127.0.0.1", ntohs(udpPort) };
        return { tuple(6, childEnd, listening), tuple(17, udpEnd, { "127.0.0.9", 3074 }) };
    }

    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    ScriptedTables tables;
    ProxyConnOwnerCache cache { tables, [this] { return now; } };
    std::vector<int> fds;
    pid_t child = -1;
};

TEST_F(OwnerCacheTest, TheProgramsOwnConnectionHasItsProcessIdAndNoName)
{
    for (const std::string loopback : { "127.0.0.1", "::1" }) {
        SCOPED_TRACE(loopback);
        const auto owner = cache.find_owner(ownTcpConnection(loopback));
        ASSERT_TRUE(owner);
        EXPECT_EQ(owner->processId, std::uint32_t(::getpid()));
        EXPECT_TRUE(owner->processName.empty());
        EXPECT_EQ(owner->time, now);
    }
}

TEST_F(OwnerCacheTest, AnOwnerStaysFreshForOneSecondOverTcpAndThreeOverUdp)
{
    const auto tcp = ownTcpConnection("127.0.0.1");
    Endpoint bound;
    keep(boundSocket(SOCK_DGRAM, "0.0.0.0", bound));
    // A socket bound to the wildcard address owns datagrams of any local address on its port.
    const auto udp = tuple(17, { "127.0.0.1", bound.port }, { "127.0.0.9", 3074 });

    // The defaults, and a cache given validities of its own.
    ProxyConnOwnerCache shortLived { tables, [this] { return now; }, { .tcpValidity = 20ms, .udpValidity = 50ms } };
    struct Case {
        ProxyConnOwnerCache& owners;
        ConnectionTuple flow;
        std::chrono::milliseconds validity;
    };
    for (const auto& [owners, flow, validity] : { Case { cache, tcp, 1000ms }, Case { cache, udp, 3000ms },
             Case { shortLived, tcp, 20ms }, Case { shortLived, udp, 50ms } }) {
        SCOPED_TRACE(flow.toString() + " valid for " + std::to_string(validity.count()) + " ms");
        const auto first = owners.find_owner(flow);
        ASSERT_TRUE(first);
        const int reads = tables.tableReads;
        now += validity - 1ms;
        EXPECT_EQ(owners.find_owner(flow), first);
        EXPECT_EQ(tables.tableReads, reads);
        now += 1ms;
        const auto second = owners.find_owner(flow);
        ASSERT_TRUE(second);
        EXPECT_NE(second, first);
        EXPECT_EQ(second->time, now);
        EXPECT_EQ(second->processId, first->processId);
    }
}

TEST_F(OwnerCacheTest, AChildsFlowsGiveTheChildsProcessAndName)
{
    const auto [tcp, udp] = childFlows();
    for (const auto& flow : { tcp, udp }) {
        SCOPED_TRACE(flow.toString());
        const auto owner = cache.find_owner(flow);
        ASSERT_TRUE(owner);
        EXPECT_EQ(owner->processId, std::uint32_t(child));
        EXPECT_EQ(owner->processName, L"sleep");
    }
    EXPECT_EQ(cache.module_name(std::uint32_t(child)), L"sleep");

    // Denied later, the process keeps the name last seen.
    tables.denyModules = true;
    now += 2s;
    const auto denied = cache.find_owner(tcp);
    ASSERT_TRUE(denied);
    EXPECT_EQ(denied->processName, L"sleep");
    EXPECT_EQ(LogKeeper::count("[Proxy] Access to process " + std::to_string(child)
                      + " is denied, used module name from history: sleep",
                  4),
        1);
}

TEST_F(OwnerCacheTest, AnUnknownProtocolGivesNoOwnerAndIsLoggedEachTime)
{
    auto icmp = ownTcpConnection("127.0.0.1");
    icmp.protocol = 1;
    EXPECT_FALSE(cache.find_owner(icmp));
    EXPECT_FALSE(cache.find_owner(icmp));
    EXPECT_EQ(LogKeeper::count("[Proxy] Undefined transport layer protocol", 0), 2);
    EXPECT_EQ(tables.tableReads, 0);
}

TEST_F(OwnerCacheTest, AVanishedConnectionGivesNoOwnerAndIsReadAgainNextTime)
{
    Endpoint gone;
    ::close(boundSocket(SOCK_DGRAM, "127.0.0.1", gone));
    const auto flow = tuple(17, gone, { "127.0.0.9", 3074 });
    EXPECT_FALSE(cache.find_owner(flow));
    const int reads = tables.tableReads;
    EXPECT_FALSE(cache.find_owner(flow));
    EXPECT_GT(tables.tableReads, reads);

    // The same port bound again is found at once, however recent the failed lookup.
    const int fd = keep(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    sockaddr_in again {};
    again.sin_family = AF_INET;
    again.sin_port = htons(gone.port);
    again.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&again), sizeof again) == 0) {
        EXPECT_TRUE(cache.find_owner(flow));
    }
}

TEST_F(OwnerCacheTest, ATableThatGrowsBetweenSizeAndReadIsReadAgainInTheSameCall)
{
    const auto flow = ownTcpConnection("127.0.0.1");
    tables.growOnce = 4096;
    const auto owner = cache.find_owner(flow);
    ASSERT_TRUE(owner);
    // Size query, the read that found it grown, the read with the larger buffer; tests running
    // beside this one may grow the real table once more.
    EXPECT_GE(tables.tableReads, 3);
}

TEST_F(OwnerCacheTest, ATableErrorIsLoggedWithItsCodeAndGivesNoOwner)
{
    tables.tableError = 31;
    EXPECT_FALSE(cache.find_owner(ownTcpConnection("127.0.0.1")));
    EXPECT_EQ(LogKeeper::count("[Proxy] Cannot get system TCP/UDP-table: returned 31", 0), 1);
}

} // namespace
