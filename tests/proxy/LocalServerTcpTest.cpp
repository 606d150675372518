// The local server's TCP path end to end: control blocks written as the capture side writes
// them, real sockets from the game's side, the routing library's bridge pools and a bridge of the
// local service in front of an echo game server.
#include "catalogue/App.h"
#include "monitoring/connection/Connection.h"
#include "runtime/ClientBase.h"
#include "support/LogKeeper.h"
#include "support/ProxyHarness.h"
#include "support/TestSupport.h"

#include <boost/asio/write.hpp>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>

#include <fcntl.h>
#include <random>
#include <thread>
#include <unistd.h>

// clang names its AddressSanitizer build by a feature, GCC by a macro.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BREVANO_CLANG_ASAN 1
#endif
#endif
#ifndef BREVANO_CLANG_ASAN
#define BREVANO_CLANG_ASAN 0
#endif

namespace {

using proxytest::ProxyHarness;
using proxytest::tcp;
using testsupport::LogKeeper;
using namespace std::chrono_literals;

std::string randomBytes(std::size_t size)
{
    std::mt19937 generator(static_cast<unsigned>(size));
    std::string data(size, '\0');
    for (auto& c : data)
        c = static_cast<char>(generator());
    return data;
}

// Writes all of `payload` to the game's socket on a thread of its own, while the test reads the
// echo; a write that fails once the test shut the socket ends it.
std::thread writeInBackground(tcp::socket& socket, const std::string& payload)
{
    return std::thread([&socket, &payload] {
        boost::system::error_code ignored;
        boost::asio::write(socket, boost::asio::buffer(payload), ignored);
    });
}

int count(const std::vector<std::string>& kinds, const std::string& kind)
{
    return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
}

class LocalServerTcpTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
        game = harness.makeApp();
        // Listening resumes soon after a failed accept.
        harness.startServer({ .acceptRetryPause = 20ms });
    }

    // The id of the only connection created so far.
    std::int32_t onlyConnection()
    {
        EXPECT_TRUE(harness.waitForEvent([](const auto& events) {
            return std::any_of(events.begin(), events.end(), [](const auto& e) { return e.kind == "created"; });
        }));
        for (const auto& event : harness.events())
            if (event.kind == "created")
                return event.id;
        return 0;
    }
    bool waitClosed(std::int32_t id)
    {
        return harness.waitForEvent([id](const auto& events) {
            return std::any_of(
                events.begin(), events.end(), [id](const auto& e) { return e.id == id && e.kind == "closed"; });
        });
    }

    ProxyHarness harness { DivertDriver::NetFilter };
    App* game = nullptr;
};

TEST_F(LocalServerTcpTest, BytesEchoEndToEndAndTheCallbacksComeOnceInOrder)
{
    auto socket = harness.connectGame(game, harness.gameServerTcp());
    const auto id = onlyConnection();
    const auto payload = randomBytes(300'000);
    boost::asio::write(socket, boost::asio::buffer(payload));
    EXPECT_EQ(ProxyHarness::readBytes(socket, payload.size()), payload);

    socket.shutdown(tcp::socket::shutdown_send);
    EXPECT_EQ(ProxyHarness::readToEnd(socket), "") << "the game server's end of stream reaches the game";
    ASSERT_TRUE(waitClosed(id));
    harness.onIo([] {});
    EXPECT_EQ(harness.eventsOf(id), (std::vector<std::string> { "created", "close_initiated", "closed" }));

    const auto connection = harness.events().front().connection;
    EXPECT_EQ(connection->bytes_sent.load(), payload.size());
    EXPECT_EQ(connection->bytes_received.load(), payload.size());
    EXPECT_EQ(connection->protocol, libbrevano::CONNECTION_PROTOCOL_TCP);
    EXPECT_EQ(connection->remote_port, harness.gameServerTcp().port());
    EXPECT_EQ(connection->fs_id, ProxyHarness::finalServer);
    EXPECT_TRUE(connection->closed.load());
    std::unique_lock lock(harness.table->tcp_lock);
    EXPECT_TRUE(harness.table->tcp_table.empty()) << "the closed connection's control block is gone";
}

TEST_F(LocalServerTcpTest, ConnectionsCarryTheMultiInternetSwitchOfTheServersStart)
{
    harness.stopServer();
    harness.multiInternet = true;
    harness.startServer();
    // Switched off while the server runs: its connections keep the value of its start, and the
    // I/O thread that makes them never reads the switch.
    harness.multiInternet = false;
    auto first = harness.connectGame(game, harness.gameServerTcp());
    const auto id = onlyConnection();
    EXPECT_TRUE(harness.events().front().connection->uses_multi_internet);

    first.close();
    ASSERT_TRUE(waitClosed(id));
    harness.stopServer();
    harness.startServer();
    auto second = harness.connectGame(game, harness.gameServerTcp());
    ASSERT_TRUE(harness.waitForEvent([](const auto& events) {
        return std::count_if(events.begin(), events.end(), [](const auto& e) { return e.kind == "created"; }) == 2;
    }));
    for (const auto& event : harness.events()) {
        if (event.kind == "created" && event.id != id) {
            EXPECT_FALSE(event.connection->uses_multi_internet);
        }
    }
}

TEST_F(LocalServerTcpTest, ServerDataAfterTheGameHalfClosedStillArrives)
{
    auto socket = harness.connectGame(game, harness.gameServerTcp());
    const auto payload = randomBytes(2'000'000);
    // The game ends its side at once; the echo of most of it comes back afterwards.
    boost::asio::write(socket, boost::asio::buffer(payload));
    socket.shutdown(tcp::socket::shutdown_send);
    const auto echoed = ProxyHarness::readToEnd(socket);
    EXPECT_EQ(echoed.size(), payload.size());
    EXPECT_TRUE(echoed == payload);
}

TEST_F(LocalServerTcpTest, PayloadStillQueuedWhenThePoolEndsReachesTheGameBeforeItsEnd)
{
    auto socket = harness.connectGame(game, harness.gameServerTcp());
    const auto id = onlyConnection();
    const auto payload = randomBytes(8'000'000);
    // The game reads nothing until the bridge has ended the connection, so the echo waits in the
    // server's queue when the bridge's FIN and the pool's end arrive.
    std::thread writer([&] {
        boost::asio::write(socket, boost::asio::buffer(payload));
        socket.shutdown(tcp::socket::shutdown_send);
    });
    const bool ended = waitClosed(id);
    writer.join();
    ASSERT_TRUE(ended);
    const auto echoed = ProxyHarness::readToEnd(socket);
    EXPECT_EQ(echoed.size(), payload.size());
    EXPECT_TRUE(echoed == payload);
}

TEST_F(LocalServerTcpTest, RoutesOnTheIoThreadCarryBothDirectionsWholeWhenTheGameReadsLate)
{
    // Such a route writes straight from the caller's buffer while its socket has room, and the
    // server writes to the game at once while nothing waits: a game that reads late fills both
    // sockets, so parts written and parts queued must still join up in order.
    auto timing = harness.client->api->get_relay_timing__threadsafe();
    timing.tcpRoutesOnIoThread = 4;
    harness.client->api->set_relay_timing__threadsafe(timing);
    auto socket = harness.connectGame(game, harness.gameServerTcp());
    onlyConnection();
    const auto connection = harness.events().front().connection;
    const auto payload = randomBytes(8'000'000);
    auto writer = writeInBackground(socket, payload);
    // Far more than the game's socket holds before the game reads anything.
    const bool backedUp = testsupport::waitUntil([&] { return connection->bytes_received.load() >= 1'000'000; });
    const auto echoed = ProxyHarness::readBytes(socket, payload.size());
    // A path that stalled leaves the writer blocked: ending the socket frees it.
    ::shutdown(socket.native_handle(), SHUT_RDWR);
    writer.join();
    EXPECT_TRUE(backedUp);
    EXPECT_EQ(echoed.size(), payload.size());
    EXPECT_TRUE(echoed == payload);
}

TEST_F(LocalServerTcpTest, TheConnectionsPingIsTheRoutesDelayWhileADownloadFillsItsQueues)
{
    // The game reads more slowly than the game server sends, so what waits fills every queue of
    // the route: the bridge's delay line, both sockets' buffers, the library's paused reading. The
    // route's ping is still the bridge's delay, not the time the data waits.
    constexpr int routeDelayMs = 20;
    // The library's pause as it ships: the shortened one of the harness reads on so soon that
    // the backlog waits in the local server instead.
    auto timing = harness.client->api->get_relay_timing__threadsafe();
    timing.downstreamSuspendLongest = libbrevano::RelayTiming {}.downstreamSuspendLongest;
    // Long enough that a pong which waited behind the data still counts.
    timing.socketPingPeriod = 300ms;
    harness.client->api->set_relay_timing__threadsafe(timing);
    harness.service.service().relays().bridge(1)->faults().extraDelayMs = routeDelayMs;
    auto socket = harness.connectGame(game, harness.gameServerTcp());
    // A game's modest receive buffer: the backlog stays on the route, not in the game's socket.
    socket.set_option(boost::asio::socket_base::receive_buffer_size(64 * 1024));
    onlyConnection();
    const auto connection = harness.events().front().connection;
    const auto payload = randomBytes(12'000'000);
    auto writer = writeInBackground(socket, payload);
    const bool backedUp = testsupport::waitUntil([&] { return connection->bytes_received.load() >= 1'500'000; });
    const auto before = connection->rtt_snapshot();
    // At most 8 MB/s: one and a half seconds of download.
    std::string echoed;
    while (echoed.size() < payload.size()) {
        const auto piece
            = ProxyHarness::readBytes(socket, std::min<std::size_t>(32 * 1024, payload.size() - echoed.size()));
        if (piece.empty())
            break;
        echoed += piece;
        std::this_thread::sleep_for(4ms);
    }
    const auto after = connection->rtt_snapshot();
    ::shutdown(socket.native_handle(), SHUT_RDWR);
    writer.join();
    ASSERT_TRUE(backedUp);
    EXPECT_TRUE(echoed == payload);
    ASSERT_GE(after.count - before.count, 3u) << "the route was pinged during the download";
    EXPECT_GE(after.min, routeDelayMs) << "the ping crosses the bridge's delay";
    // Generous for a loaded machine; what waited ahead of an in-stream pong took far longer.
    EXPECT_LE(after.max, routeDelayMs + 150);
}

TEST_F(LocalServerTcpTest, UnrecordedPortIsClosedWithoutAskingTheLibrary)
{
    auto socket = harness.connectGame(game, harness.gameServerTcp(), false);
    const auto port = socket.local_endpoint().port();
    EXPECT_EQ(ProxyHarness::readToEnd(socket), "");
    EXPECT_EQ(LogKeeper::count("[Proxy] No app, rule, or owner found for local port " + std::to_string(port)
                      + " and remote address 127.0.0.1",
                  0),
        1);
    EXPECT_TRUE(harness.events().empty());
    EXPECT_EQ(harness.service.service().relays().bridge(1)->counters().tcpSessions.load(), 0u);

    // A recorded one from the same server goes through.
    auto next = harness.connectGame(game, harness.gameServerTcp());
    boost::asio::write(next, boost::asio::buffer(std::string("ping")));
    EXPECT_EQ(ProxyHarness::readBytes(next, 4), "ping");
}

TEST_F(LocalServerTcpTest, RefusedRouteReachesTheRejectedCallback)
{
    // Nothing listens there, so the bridge refuses the route.
    tcp::acceptor closed(harness.gameIo, tcp::endpoint(harness.gameServerTcp().address(), 0));
    const tcp::endpoint nowhere = closed.local_endpoint();
    closed.close();
    auto socket = harness.connectGame(game, nowhere);
    const auto id = onlyConnection();
    ASSERT_TRUE(waitClosed(id));
    const auto kinds = harness.eventsOf(id);
    ASSERT_EQ(kinds.front(), "created");
    EXPECT_EQ(kinds.back(), "closed");
    EXPECT_EQ(count(kinds, "rejected"), 1);
    EXPECT_EQ(count(kinds, "close_initiated"), 1);
    for (const auto& event : harness.events()) {
        if (event.kind == "rejected") {
            EXPECT_FALSE(event.reason.empty());
        }
    }
    EXPECT_EQ(ProxyHarness::readToEnd(socket), "") << "the game's socket is closed";
}

TEST_F(LocalServerTcpTest, StopEndsEveryConnectionOnceAndLaterReportsFindNothing)
{
    auto first = harness.connectGame(game, harness.gameServerTcp());
    auto second = harness.connectGame(game, harness.gameServerTcp());
    ASSERT_TRUE(harness.waitForEvent([](const auto& events) { return events.size() == 2; }));
    const auto pool = harness.events().front().connection->bridge_pool;

    harness.stopServer();
    harness.server->stop();
    const auto events = harness.events();
    for (const auto& created : events) {
        if (created.kind != "created")
            continue;
        EXPECT_EQ(harness.eventsOf(created.id), (std::vector<std::string> { "created", "close_initiated", "closed" }));
    }
    EXPECT_EQ(pool->close_reason(), "Local server stopped");
    EXPECT_EQ(ProxyHarness::readToEnd(first), "");
    EXPECT_EQ(ProxyHarness::readToEnd(second), "");
    // The library's own close reports for those pools change nothing.
    harness.onIo([] {});
    harness.onIo([] {});
    EXPECT_EQ(harness.events().size(), events.size());
}

TEST_F(LocalServerTcpTest, FailedAcceptDoesNotEndProxying)
{
#if defined(__SANITIZE_ADDRESS__) || BREVANO_CLANG_ASAN
    // The sanitizer runtime opens descriptors of its own to check memory it reports on (a pipe
    // for each dynamic type it checks); with none left it reports readable objects as broken.
    GTEST_SKIP() << "needs a process that can run out of descriptors; sanitizer runtimes cannot";
#endif
    // Connected before the descriptors run out, accepted only after.
    tcp::socket socket(harness.gameIo);
    socket.open(tcp::v4());
    socket.bind(tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
    harness.recordTcp(game, socket.local_endpoint(), harness.gameServerTcp());

    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // The limit sits above the standard descriptors only: a descriptor another thread closes
    // meanwhile (a finished probe's socket, say) would otherwise leave a free number below the
    // limit, and the accept would take it. The standard ones are made sure to stay in use.
    for (int fd = 0; fd < 3; ++fd)
        if (::fcntl(fd, F_GETFD) < 0)
            ASSERT_EQ(::open("/dev/null", O_RDWR), fd);
    rlimit tight = saved;
    tight.rlim_cur = 3;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    socket.connect(tcp::endpoint(boost::asio::ip::address_v4::loopback(), harness.ports.tcp4));
    const bool failed
        = testsupport::waitUntil([] { return LogKeeper::count("[Proxy] Cannot accept LS TCP-connection: ", 0) > 0; });
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    ASSERT_TRUE(failed);

    boost::asio::write(socket, boost::asio::buffer(std::string("still here")));
    EXPECT_EQ(ProxyHarness::readBytes(socket, 10), "still here");
}

// With WinpkFilter the connection arrives as from the game's server to the game's own address:
// a peer that knows only the game's port, from another address, is refused and leaves the
// record for the real connection, which is served.
TEST(WinpkFilterTcpTest, APeerThatKnowsOnlyThePortIsRefused)
{
    LogKeeper::install();
    LogKeeper::clear();
    ProxyHarness harness { DivertDriver::WinpkFilter };
    App* game = harness.makeApp();
    harness.startServer();
    const auto server = harness.gameServerTcp();
    const auto loopback = boost::asio::ip::address_v4::loopback();

    tcp::socket rewritten(harness.gameIo);
    rewritten.open(tcp::v4());
    rewritten.bind(tcp::endpoint(server.address(), 0));
    const auto gamePort = rewritten.local_endpoint().port();
    harness.recordTcp(game, tcp::endpoint(loopback, gamePort), server);

    tcp::socket impostor(harness.gameIo);
    impostor.open(tcp::v4());
    impostor.bind(tcp::endpoint(boost::asio::ip::make_address("127.0.0.77"), gamePort));
    impostor.connect(tcp::endpoint(loopback, harness.ports.tcp4));
    EXPECT_EQ(ProxyHarness::readToEnd(impostor), "");
    EXPECT_EQ(LogKeeper::count("[Proxy] Refused LS TCP-connection from 127.0.0.77", 0), 1);
    EXPECT_TRUE(harness.events().empty());

    rewritten.connect(tcp::endpoint(loopback, harness.ports.tcp4));
    boost::asio::write(rewritten, boost::asio::buffer(std::string("hello")));
    EXPECT_EQ(ProxyHarness::readBytes(rewritten, 5), "hello");
    EXPECT_TRUE(harness.waitForEvent([](const auto& events) {
        return std::any_of(events.begin(), events.end(), [](const auto& e) { return e.kind == "created"; });
    }));
}

} // namespace
