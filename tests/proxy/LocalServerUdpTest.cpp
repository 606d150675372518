// The local server's UDP path end to end, in both modes: the NetFilter datagram queue with its
// injection back to the app, and the WinpkFilter UDP socket; one connection per flow, the first
// datagram inside the pool's start, disabled apps, unknown senders, detached flows.
#include "catalogue/App.h"
#include "monitoring/connection/Connection.h"
#include "runtime/ClientBase.h"
#include "support/LogKeeper.h"
#include "support/ProxyHarness.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <boost/asio/post.hpp>

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <utility>

namespace {

using proxytest::ProxyHarness;
using proxytest::udp;
using testsupport::LogKeeper;
using namespace std::chrono_literals;

int created(const std::vector<proxytest::ServerEvent>& events)
{
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [](const auto& e) { return e.kind == "created"; }));
}

std::shared_ptr<Connection> firstConnection(ProxyHarness& harness)
{
    for (const auto& event : harness.events())
        if (event.kind == "created")
            return event.connection;
    return nullptr;
}

// The descriptor of this process's socket bound to `port` on loopback.
int socketOnPort(std::uint16_t port)
{
    DIR* dir = opendir("/proc/self/fd");
    int found = -1;
    while (auto* entry = readdir(dir)) {
        const int fd = std::atoi(entry->d_name);
        sockaddr_in6 address {};
        socklen_t size = sizeof address;
        if (fd > 2 && getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0
            && address.sin6_family == AF_INET6 && ntohs(address.sin6_port) == port) {
            int type = 0;
            socklen_t typeSize = sizeof type;
            if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeSize) == 0 && type == SOCK_DGRAM)
                found = fd;
        }
    }
    closedir(dir);
    return found;
}

class NetFilterUdpTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
        game = harness.makeApp();
        harness.startServer();
        options = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t> { 1, 2, 3 });
        harness.recordUdp(game, local, harness.gameServerUdp(), 11, options);
    }

    ProxyHarness harness { DivertDriver::NetFilter };
    App* game = nullptr;
    const udp::endpoint local { boost::asio::ip::make_address("127.0.0.1"), 40001 };
    UdpOptions options;
};

TEST_F(NetFilterUdpTest, OneConnectionPerFlowWithTheFirstDatagramInItsStart)
{
    ASSERT_EQ(harness.ports.udp, 0) << "no UDP socket with NetFilter";
    const int burst = 40;
    for (int i = 0; i < burst; ++i)
        ASSERT_TRUE(harness.queueDatagram(local.port(), harness.gameServerUdp(), "datagram " + std::to_string(i)));
    ASSERT_TRUE(harness.waitForInjected(burst));

    EXPECT_EQ(created(harness.events()), 1) << "back-to-back datagrams of one new flow make one connection";
    auto* server = harness.service.service().relays().gameServer(ProxyHarness::finalServer);
    EXPECT_EQ(server->counters().datagrams.load(), static_cast<std::uint64_t>(burst));
    const auto injected = harness.injected();
    EXPECT_EQ(injected.front().payload, "datagram 0") << "the first datagram travelled inside the start";
    for (const auto& datagram : injected) {
        EXPECT_EQ(datagram.endpointId, 11u);
        EXPECT_EQ(datagram.options, options) << "the control block's options, shared";
        EXPECT_EQ(datagram.remote, harness.gameServerUdp());
    }
    const auto connection = firstConnection(harness);
    EXPECT_EQ(connection->protocol, libbrevano::CONNECTION_PROTOCOL_UDP);
    EXPECT_EQ(connection->local_port, local.port());
    EXPECT_EQ(connection->bytes_sent.load(), connection->bytes_received.load());
    EXPECT_GT(connection->bytes_sent.load(), 0u);

    // A second flow of the same port to another address is a connection of its own.
    const udp::endpoint other = harness.gameServerUdp(102);
    harness.recordUdp(game, local, other, 12, options);
    ASSERT_TRUE(harness.queueDatagram(local.port(), other, "elsewhere"));
    ASSERT_TRUE(harness.waitForInjected(burst + 1));
    EXPECT_EQ(created(harness.events()), 2);
}

TEST_F(NetFilterUdpTest, ABurstWaitingInTheQueueIsServedOneDatagramPerRunWholeAndInOrder)
{
    ASSERT_TRUE(harness.queueDatagram(local.port(), harness.gameServerUdp(), "first"));
    ASSERT_TRUE(harness.waitForInjected(1));
    // The I/O thread is held while the burst is queued behind the first datagram of a new flow
    // (which only the I/O thread serves), so the whole burst waits at once. A marker posted behind
    // the first drain run sees what that run left: the burst whole, since other work of the thread
    // must run between two datagrams.
    const udp::endpoint newFlow { local.address(), 40003 };
    harness.recordUdp(game, newFlow, harness.gameServerUdp(), 13, options);
    std::promise<void> entered;
    std::promise<void> release;
    std::atomic<std::size_t> leftAfterFirstRun { 0 };
    boost::asio::post(*harness.client->ioContext, [&] {
        entered.set_value();
        release.get_future().wait();
    });
    // Whatever happens below, the I/O thread is let go, so a failure ends the test instead of
    // hanging it.
    bool released = false;
    const auto letGo = [&] {
        if (!std::exchange(released, true))
            release.set_value();
    };
    const std::shared_ptr<void> guard(nullptr, [&](void*) { letGo(); });
    ASSERT_EQ(entered.get_future().wait_for(testsupport::walkStepBound), std::future_status::ready);
    ASSERT_TRUE(harness.queueDatagram(newFlow.port(), harness.gameServerUdp(), "new flow"));
    constexpr int burst = 150;
    int queued = 0;
    for (int i = 0; i < burst; ++i)
        queued += harness.queueDatagram(local.port(), harness.gameServerUdp(), "datagram " + std::to_string(i));
    ASSERT_EQ(queued, burst);
    boost::asio::post(*harness.client->ioContext, [&] {
        std::lock_guard lock(harness.table->queue_lock);
        leftAfterFirstRun = harness.table->datagram_queue.size();
    });
    letGo();
    ASSERT_TRUE(harness.waitForInjected(burst + 2));
    EXPECT_EQ(leftAfterFirstRun.load(), std::size_t(burst));
    std::vector<std::string> burstInjected;
    for (const auto& datagram : harness.injected())
        if (datagram.endpointId == 11)
            burstInjected.push_back(datagram.payload);
    ASSERT_EQ(burstInjected.size(), std::size_t(burst + 1));
    for (int i = 0; i < burst; ++i)
        ASSERT_EQ(burstInjected[std::size_t(i) + 1], "datagram " + std::to_string(i)) << "at " << i;
    EXPECT_EQ(created(harness.events()), 2);
}

// Past its first datagram, which makes the connection on the I/O thread, a flow's datagram leaves
// for the bridge from the thread that hands it over, without the I/O thread: held here, it could
// not send it. One never overtakes a datagram still waiting in the queue: behind a new flow's
// first datagram, which the I/O thread must serve, the flow's next ones wait too.
TEST_F(NetFilterUdpTest, ALiveFlowsDatagramLeavesFromTheHandingThreadUnlessOneWaitsInTheQueue)
{
    auto* gameServer = harness.service.service().relays().gameServer(ProxyHarness::finalServer);
    const auto reached = [&](std::uint64_t count) {
        return testsupport::waitUntil([&] { return gameServer->counters().datagrams.load() >= count; });
    };
    const auto waiting = [&] {
        std::lock_guard lock(harness.table->queue_lock);
        return harness.table->datagram_queue.size();
    };
    const udp::endpoint newFlow { local.address(), 40003 };
    harness.recordUdp(game, newFlow, harness.gameServerUdp(), 13, options);
    std::vector<std::string> sent { "first" };
    std::promise<void> release;
    bool released = true;
    const auto letGo = [&] {
        if (!std::exchange(released, true))
            release.set_value();
    };
    const std::shared_ptr<void> guard(nullptr, [&](void*) { letGo(); });
    const auto hold = [&] {
        release = {};
        released = false;
        std::promise<void> entered;
        boost::asio::post(*harness.client->ioContext, [&, wait = release.get_future().share()] {
            entered.set_value();
            wait.wait();
        });
        ASSERT_EQ(entered.get_future().wait_for(testsupport::walkStepBound), std::future_status::ready);
    };

    // The first datagram waits for the I/O thread, which makes the connection.
    ASSERT_NO_FATAL_FAILURE(hold());
    ASSERT_TRUE(harness.queueDatagram(local.port(), harness.gameServerUdp(), "first"));
    EXPECT_EQ(waiting(), 1u);
    letGo();
    ASSERT_TRUE(harness.waitForInjected(1));
    ASSERT_EQ(created(harness.events()), 1);

    // Held again: the next ones leave all the same.
    ASSERT_NO_FATAL_FAILURE(hold());
    for (const std::string payload : { "second", "third" }) {
        ASSERT_TRUE(harness.queueDatagram(local.port(), harness.gameServerUdp(), payload));
        sent.push_back(payload);
    }
    EXPECT_TRUE(reached(3)) << "sent while the I/O thread is held";
    EXPECT_EQ(waiting(), 0u);
    // Behind a new flow's first datagram the flow's own wait in the queue, in order.
    ASSERT_TRUE(harness.queueDatagram(newFlow.port(), harness.gameServerUdp(), "new flow"));
    for (const std::string payload : { "fourth", "fifth" }) {
        ASSERT_TRUE(harness.queueDatagram(local.port(), harness.gameServerUdp(), payload));
        sent.push_back(payload);
    }
    EXPECT_EQ(waiting(), 3u);
    EXPECT_EQ(gameServer->counters().datagrams.load(), 3u);
    letGo();
    ASSERT_TRUE(harness.waitForInjected(6));
    // The queue served, the flow's datagrams leave at once again.
    ASSERT_NO_FATAL_FAILURE(hold());
    ASSERT_TRUE(harness.queueDatagram(local.port(), harness.gameServerUdp(), "sixth"));
    sent.push_back("sixth");
    EXPECT_TRUE(reached(7));
    letGo();
    ASSERT_TRUE(harness.waitForInjected(7));
    std::vector<std::string> answers;
    for (const auto& datagram : harness.injected())
        if (datagram.endpointId == 11)
            answers.push_back(datagram.payload);
    EXPECT_EQ(answers, sent);
    // Counted as the I/O thread counts them.
    const auto connection = firstConnection(harness);
    std::uint64_t bytes = 0;
    for (const auto& payload : sent)
        bytes += payload.size();
    EXPECT_EQ(connection->bytes_sent.load(), bytes);
    EXPECT_EQ(connection->bytes_received.load(), bytes);
    // And so are the rates a user sees: every byte in the five seconds before the next one.
    const auto next = BytesPerSecondMeter::currentSecond() + 1;
    EXPECT_EQ(connection->sent_meter.rate(next), bytes / BytesPerSecondMeter::windowSeconds);
    EXPECT_EQ(connection->received_meter.rate(next), bytes / BytesPerSecondMeter::windowSeconds);
    EXPECT_EQ(created(harness.events()), 2);
}

// The pool reports its upstream buffer full and then writable again, as its transport does when
// the socket's send buffer fills: for a UDP flow that is no TCP read to pause or resume, and the
// flow goes on.
TEST_F(NetFilterUdpTest, AFullUpstreamBufferReportLeavesTheFlowRunning)
{
    ASSERT_TRUE(harness.queueDatagram(local.port(), harness.gameServerUdp(), "first"));
    ASSERT_TRUE(harness.waitForInjected(1));
    const auto connection = firstConnection(harness);
    ASSERT_TRUE(connection);
    std::string escaped;
    harness.onIo([&] {
        try {
            for (const bool writable : { false, true })
                brevano_callback_connection_upstream_buffer_state_changed.load()(connection->bridge_pool, writable);
        } catch (const std::exception& e) {
            escaped = e.what();
        }
    });
    EXPECT_EQ(escaped, "") << "nothing may leave a library callback on the I/O thread";
    ASSERT_TRUE(harness.queueDatagram(local.port(), harness.gameServerUdp(), "second"));
    ASSERT_TRUE(harness.waitForInjected(2));
    EXPECT_EQ(harness.injected().back().payload, "second");
    EXPECT_EQ(created(harness.events()), 1);
}

TEST_F(NetFilterUdpTest, DisabledAppDatagramIsDroppedAndMakesNothing)
{
    EXPECT_TRUE(game->disable());
    ASSERT_TRUE(harness.queueDatagram(local.port(), harness.gameServerUdp(), "nobody"));
    harness.onIo([] {});
    EXPECT_EQ(LogKeeper::count("[Proxy] ignoring disabled app datagram", 4), 1);
    EXPECT_TRUE(harness.events().empty());
}

TEST_F(NetFilterUdpTest, DetachedFlowDropsDownstreamAndIsReattachedByTheNextSocket)
{
    ASSERT_TRUE(harness.queueDatagram(local.port(), harness.gameServerUdp(), "first"));
    ASSERT_TRUE(harness.waitForInjected(1));
    const auto connection = firstConnection(harness);

    // The app's socket closed and reuse is configured: the capture side detaches the flow.
    connection->detached.store(true);
    harness.onIo([&] { connection->bridge_pool->send_payload("late", 4); });
    ASSERT_TRUE(
        testsupport::waitUntil([] { return LogKeeper::count("Ignore downstream for detatched connection", 4) == 1; }));
    EXPECT_EQ(harness.injected().size(), 1u);

    // A new socket of the app to the same server takes the flow over, as the capture side does it.
    const udp::endpoint newSocket { local.address(), 40002 };
    auto newOptions = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t> { 9 });
    harness.recordUdp(game, newSocket, harness.gameServerUdp(), 22, newOptions);
    {
        std::lock_guard lock(harness.table->udp_lock);
        harness.table->udp_table[harness.flowKey(newSocket, harness.gameServerUdp())].connection = connection;
    }
    connection->reattach_pending.store(true);

    ASSERT_TRUE(harness.queueDatagram(newSocket.port(), harness.gameServerUdp(), "again"));
    ASSERT_TRUE(harness.waitForInjected(2));
    const auto back = harness.injected().back();
    EXPECT_EQ(back.payload, "again");
    EXPECT_EQ(back.endpointId, 22u);
    EXPECT_EQ(back.options, newOptions);
    EXPECT_FALSE(connection->detached.load());
    EXPECT_FALSE(connection->reattach_pending.load());
    EXPECT_EQ(LogKeeper::count("[Connection #" + std::to_string(connection->id) + "] Reattach to endpoint: 22", 4), 1);
    EXPECT_EQ(created(harness.events()), 1) << "no new pool";
}

TEST_F(NetFilterUdpTest, ClosedPoolErasesTheFlowAndCallsBackOnceInOrder)
{
    ASSERT_TRUE(harness.queueDatagram(local.port(), harness.gameServerUdp(), "first"));
    ASSERT_TRUE(harness.waitForInjected(1));
    const auto connection = firstConnection(harness);
    harness.onIo([&] { connection->bridge_pool->close("app socket closed"); });
    ASSERT_TRUE(harness.waitForEvent([](const auto& events) { return events.size() == 3; }));
    EXPECT_EQ(harness.eventsOf(connection->id), (std::vector<std::string> { "created", "close_initiated", "closed" }));
    // The block is erased right after the closed callback, in the same run on the I/O thread.
    harness.onIo([] {});
    std::lock_guard lock(harness.table->udp_lock);
    EXPECT_EQ(harness.table->udp_table.count(harness.flowKey(local, harness.gameServerUdp())), 0u);
}

// An exec keeps the socket: the capture side reads the old image's close, ends the flow (its pool
// closes later, on the I/O thread) and records the new image's socket on the same port before that
// close is served. The closing flow must leave the new block alone, or the new image's first
// datagram finds nothing to make its flow from and is lost.
TEST_F(NetFilterUdpTest, AClosingFlowLeavesTheBlockANewSocketOnItsPortSetUp)
{
    ASSERT_TRUE(harness.queueDatagram(local.port(), harness.gameServerUdp(), "first"));
    ASSERT_TRUE(harness.waitForInjected(1));
    const auto connection = firstConnection(harness);
    {
        std::lock_guard lock(harness.table->udp_lock);
        harness.table->udp_table[harness.flowKey(local, harness.gameServerUdp())].connection.reset();
    }
    harness.recordUdp(game, local, harness.gameServerUdp(), 12, options);
    harness.onIo([&] { connection->bridge_pool->close("app socket closed"); });
    const auto closedEvent = [](std::int32_t id) {
        return [id](const auto& events) {
            return std::any_of(
                events.begin(), events.end(), [&](const auto& e) { return e.id == id && e.kind == "closed"; });
        };
    };
    ASSERT_TRUE(harness.waitForEvent(closedEvent(connection->id)));

    ASSERT_TRUE(harness.queueDatagram(local.port(), harness.gameServerUdp(), "again"));
    ASSERT_TRUE(harness.waitForInjected(2)) << "the new socket's first datagram made its flow";
    EXPECT_EQ(harness.injected().back().payload, "again");
    EXPECT_EQ(harness.injected().back().endpointId, 12u);
    EXPECT_EQ(created(harness.events()), 2);

    // Its own close erases it.
    std::shared_ptr<Connection> second;
    {
        std::lock_guard lock(harness.table->udp_lock);
        second = harness.table->udp_table.at(harness.flowKey(local, harness.gameServerUdp())).connection.lock();
    }
    ASSERT_TRUE(second);
    harness.onIo([&] { second->bridge_pool->close("app socket closed"); });
    ASSERT_TRUE(harness.waitForEvent(closedEvent(second->id)));
    harness.onIo([] {});
    std::lock_guard lock(harness.table->udp_lock);
    EXPECT_EQ(harness.table->udp_table.count(harness.flowKey(local, harness.gameServerUdp())), 0u);
}

TEST_F(NetFilterUdpTest, QueuedWorkNeverReachesAServerThatIsGone)
{
    std::weak_ptr<LocalServer> weak = harness.server;
    harness.stopServer();
    harness.server.reset();
    harness.onIo([] {});
    ASSERT_TRUE(weak.expired()) << "nothing else holds the stopped server";

    // The filter hands a datagram over after the run's server went.
    ASSERT_TRUE(harness.queueDatagram(local.port(), harness.gameServerUdp(), "too late"));
    harness.onIo([] {});
    EXPECT_EQ(harness.table->datagram_queue.size(), 1u) << "left for the table to release";
    EXPECT_TRUE(harness.injected().empty());
}

class WinpkFilterUdpTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
        game = harness.makeApp();
        // Receiving resumes soon after a failed receive.
        harness.startServer({ .udpReceiveRetryPause = 10ms });
    }

    ProxyHarness harness { DivertDriver::WinpkFilter };
    App* game = nullptr;
};

TEST_F(WinpkFilterUdpTest, DatagramsEchoThroughTheUdpSocketOnOneConnection)
{
    ASSERT_NE(harness.ports.udp, 0);
    auto socket = harness.gameUdpSocket(game, harness.gameServerUdp());
    for (int i = 0; i < 20; ++i)
        harness.sendToServer(socket, "datagram " + std::to_string(i));
    std::set<std::string> echoed;
    for (int i = 0; i < 20; ++i)
        echoed.insert(ProxyHarness::receive(socket));
    EXPECT_EQ(echoed.size(), 20u);
    EXPECT_TRUE(echoed.count("datagram 0"));
    EXPECT_EQ(created(harness.events()), 1);
    const auto connection = firstConnection(harness);
    EXPECT_EQ(std::get<UdpPayloadQueue>(connection->payload_queue).app_endpoint.port(), socket.local_endpoint().port());
}

TEST_F(WinpkFilterUdpTest, ABurstWaitingOnTheSocketIsServedWholeAndInOrder)
{
    // Datagrams of one sender taken together go upstream as a run: on a flow already open, as the
    // flow's very first datagrams (the first opens it, the rest follow it), and as runs of two
    // senders taking turns.
    struct Case {
        const char* name;
        bool openedFirst;
        int sockets;
    };
    for (const Case c :
        { Case { "open flow", true, 1 }, Case { "new flow", false, 1 }, Case { "two senders", true, 2 } }) {
        SCOPED_TRACE(c.name);
        const int createdBefore = created(harness.events());
        std::vector<udp::socket> sockets;
        for (int s = 0; s < c.sockets; ++s) {
            sockets.push_back(harness.gameUdpSocket(game, harness.gameServerUdp()));
            // Room for the whole burst's answers: only the path is under test.
            sockets.back().set_option(boost::asio::socket_base::receive_buffer_size(4 * 1024 * 1024));
            if (c.openedFirst) {
                harness.sendToServer(sockets.back(), "first");
                ASSERT_EQ(ProxyHarness::receive(sockets.back()), "first");
            }
        }
        // Sent while the server's thread is busy, so the whole burst waits on its socket at once:
        // more than one turn of the server takes, and few enough to fit every socket buffer on the
        // way. Two senders take turns every seven datagrams.
        constexpr int burst = 100;
        auto sentBy = [&](int i) { return std::size_t(i / 7) % sockets.size(); };
        harness.onIo([&] {
            for (int i = 0; i < burst; ++i)
                harness.sendToServer(sockets[sentBy(i)], "datagram " + std::to_string(i));
        });
        for (std::size_t s = 0; s < sockets.size(); ++s) {
            auto& socket = sockets[s];
            std::vector<std::string> expected;
            for (int i = 0; i < burst; ++i)
                if (sentBy(i) == s)
                    expected.push_back("datagram " + std::to_string(i));
            std::vector<std::string> echoed;
            while (echoed.size() < expected.size()) {
                auto datagram = ProxyHarness::receive(socket);
                if (datagram.empty())
                    break;
                echoed.push_back(std::move(datagram));
            }
            EXPECT_EQ(echoed, expected);
        }
        EXPECT_EQ(created(harness.events()) - createdBefore, c.sockets);
    }
}

TEST_F(WinpkFilterUdpTest, UnknownSenderLeavesNoControlBlock)
{
    auto stranger = harness.gameUdpSocket(game, harness.gameServerUdp(), false);
    harness.sendToServer(stranger, "who");
    ASSERT_TRUE(testsupport::waitUntil(
        [] { return LogKeeper::count("[Proxy] No app or/and rule found to proxify an UDP connection", 0) == 1; }));
    std::lock_guard lock(harness.table->udp_lock);
    EXPECT_TRUE(harness.table->udp_table.empty());
}

TEST_F(WinpkFilterUdpTest, FailedReceiveDoesNotEndTheUdpPath)
{
    // The server's own socket is made to report an error: errors are queued on it, and a datagram
    // it sends to a closed port comes back as "connection refused".
    const int fd = socketOnPort(harness.ports.udp);
    ASSERT_GE(fd, 0);
    const int on = 1;
    ASSERT_EQ(setsockopt(fd, SOL_IP, IP_RECVERR, &on, sizeof on), 0);
    udp::socket closedPort(harness.gameIo, udp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
    auto nowhere = closedPort.local_endpoint();
    closedPort.close();
    sockaddr_in6 target {};
    target.sin6_family = AF_INET6;
    target.sin6_port = htons(nowhere.port());
    target.sin6_addr = in6addr_any;
    target.sin6_addr.s6_addr[10] = target.sin6_addr.s6_addr[11] = 0xff;
    target.sin6_addr.s6_addr[12] = 127;
    target.sin6_addr.s6_addr[15] = 1;
    ASSERT_EQ(sendto(fd, "x", 1, 0, reinterpret_cast<sockaddr*>(&target), sizeof target), 1);
    ASSERT_TRUE(
        testsupport::waitUntil([] { return LogKeeper::count("[Proxy] Cannot receive UDP-packet via LS: ", 0) > 0; }));

    auto socket = harness.gameUdpSocket(game, harness.gameServerUdp());
    harness.sendToServer(socket, "still served");
    EXPECT_EQ(ProxyHarness::receive(socket), "still served");
}

} // namespace
