// The capture engine with the NetFilter stand-in in one proxy run: a simulated game's TCP
// connection and UDP datagrams go through the local proxy, a bridge pool and a bridge to the
// game server, and the answers come back as from the server; enabling and disabling the app
// closes what no longer fits; UDP flows of closed sockets are closed or kept for reuse.
#include "support/FakeCaptureContext.h"
#include "support/capture/CaptureTestSupport.h"
#include "support/capture/EngineOnHarness.h"
#include "support/capture/UdpPeer.h"
#include "support/nfapi/CaptureSocketOfTest.h"
#include "support/nfapi/NfapiTestSupport.h"

#include "app/log/Log.h"
#include "capture/WinpkFilterThread.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "monitoring/connection/Connection.h"
#include "proxy/Proxy.h"
#include "runtime/ClientBase.h"
#include "service/Bridge.h"
#include "service/RelayNetwork.h"
#include "support/LogKeeper.h"
#include "support/ProxyHarness.h"
#include "support/TestSupport.h"

#include <nfapi/inprocess.h>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <boost/asio/post.hpp>

#include <cerrno>
#include <future>
#include <set>
#include <thread>
#include <utility>

namespace {

using capturetest::FakeCaptureContext;
using nfapi::inprocess::SimulatedProcess;
using proxytest::ProxyHarness;
using proxytest::ServerEvent;
using testsupport::LogKeeper;
using namespace std::chrono_literals;

// What a TCP socket gives within `timeout`: the bytes, and the error that ended the read (0 at
// end of stream or time-out).
struct TcpRead {
    std::string data;
    int error = 0;
};

TcpRead readFrom(int fd, std::size_t size, std::chrono::milliseconds timeout = testsupport::walkStepBound)
{
    TcpRead result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (result.data.size() < size) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd entry { fd, POLLIN, 0 };
        if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0)
            break;
        char chunk[4096];
        const auto got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got < 0)
            result.error = errno;
        if (got <= 0)
            break;
        result.data.append(chunk, static_cast<std::size_t>(got));
    }
    return result;
}

bool sendAll(int fd, const std::string& text)
{
    return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

std::string text(const nfapi::inprocess::Datagram& datagram)
{
    return std::string(datagram.payload.begin(), datagram.payload.end());
}

// Sends `payload` from the game's socket to `server`; the answer, empty when none came in time.
template <typename Endpoint>
std::string echoOf(nfapi::inprocess::SimulatedUdpSocket& socket, const Endpoint& server, const std::string& payload)
{
    socket.sendTo(server, payload);
    const auto reply = socket.receive(10s);
    return reply ? text(*reply) : std::string();
}

class EngineProxyTest : public capturetest::EngineOnHarness {
protected:
    // The game's rules proxify its traffic to final server 101 only; 102 stays direct.
    static constexpr const char* rules = "proxify { file: game.exe; remote_ip: 127.0.1.51; }\n";

    EngineProxyTest()
        : EngineOnHarness(rules)
    {
    }

    sockaddr_storage serverTcp(libbrevano::FinalServerID id = ProxyHarness::finalServer)
    {
        const auto server = harness->gameServerTcp(id);
        return nfapi::inprocess::endpoint(server.address().to_string(), server.port());
    }
    const service::Bridge::Counters& bridge101() { return harness->service.service().relays().bridge(1)->counters(); }
    std::vector<ServerEvent> created()
    {
        std::vector<ServerEvent> found;
        for (const auto& event : harness->events())
            if (event.kind == "created")
                found.push_back(event);
        return found;
    }
    bool waitForCreated(std::size_t count)
    {
        return harness->waitForEvent([&](const std::vector<ServerEvent>& events) {
            return std::count_if(events.begin(), events.end(), [](const ServerEvent& e) { return e.kind == "created"; })
                >= static_cast<std::ptrdiff_t>(count);
        });
    }
    // The app switched as the application switches it.
    void setEnabled(bool enabled)
    {
        if (enabled)
            EXPECT_TRUE(app->enable());
        else
            EXPECT_TRUE(app->disable());
        engine->on_app_status_changed(app);
    }
    // Keeps the client runtime's I/O thread busy until the handle is let go.
    std::shared_ptr<void> holdIoThread()
    {
        auto release = std::make_shared<std::promise<void>>();
        std::promise<void> held;
        boost::asio::post(*harness->client->ioContext, [&held, wait = release->get_future().share()] {
            held.set_value();
            wait.wait();
        });
        held.get_future().wait();
        return std::shared_ptr<void>(nullptr, [release](void*) { release->set_value(); });
    }
    // Skips the test when this kernel or these rights cannot reset a connection.
    bool socketDestroyRefused()
    {
        for (const auto& line : LogKeeper::lines())
            if (line.find("Close TCP connection") != std::string::npos
                && (line.find("[5]") != std::string::npos || line.find("[50]") != std::string::npos))
                return true;
        return false;
    }
};

TEST_F(EngineProxyTest, AGamesTcpAndUdpGoThroughABridgeAndTheAnswersComeAsFromTheServer)
{
    startProxy();
    SimulatedProcess game(5101, "/opt/games/Game.exe");
    const auto tcpBefore = bridge101().tcpSessions.load();
    const auto udpBefore = bridge101().udpSessions.load();

    // TCP: the connect is turned to the local server; the echo comes back through the bridge.
    auto connection = game.connectTcp(serverTcp(), "127.0.0.1");
    ASSERT_TRUE(connection);
    EXPECT_EQ(
        nfapi::inprocess::toString(connection->peer()), "127.0.0.1:" + std::to_string(engine->local_tcp_port_v4()));
    ASSERT_TRUE(sendAll(connection->fd(), "hello over tcp"));
    EXPECT_EQ(readFrom(connection->fd(), 14).data, "hello over tcp");
    EXPECT_EQ(bridge101().tcpSessions.load(), tcpBefore + 1);

    // UDP: the datagrams leave through the local proxy; the answers reach the game's socket as
    // if the game server sent them.
    auto socket = game.openUdp("127.0.0.1");
    const auto server = harness->gameServerUdp();
    const auto serverAddress = nfapi::inprocess::endpoint(server.address().to_string(), server.port());
    for (const std::string payload : { "ping 1", "ping 2" }) {
        socket->sendTo(serverAddress, payload);
        const auto reply = socket->receive(10s);
        ASSERT_TRUE(reply) << payload;
        EXPECT_EQ(text(*reply), payload);
        EXPECT_EQ(nfapi::inprocess::toString(reply->from), nfapi::inprocess::toString(serverAddress));
    }
    EXPECT_EQ(bridge101().udpSessions.load(), udpBefore + 1) << "one flow for both datagrams";
    ASSERT_TRUE(waitForCreated(2));
    const auto flows = created();
    EXPECT_EQ(flows.at(0).connection->protocol, 2);
    EXPECT_EQ(flows.at(1).connection->protocol, 4);
    EXPECT_EQ(flows.at(1).connection->owner->processName, L"game.exe");

    // A datagram longer than the local proxy carries is discarded, not sent direct.
    socket->sendTo(serverAddress, std::string(WinpkFilterThread::maxUpstreamDatagram + 1, 'x'));
    EXPECT_FALSE(socket->receive(300ms));
    EXPECT_EQ(LogKeeper::count(
                  "discarding datagram with size " + std::to_string(WinpkFilterThread::maxUpstreamDatagram + 1), 1),
        1);
}

TEST_F(EngineProxyTest, EnablingClosesDirectConnectionsAndDisablingClosesTheProxiedOnes)
{
    EXPECT_TRUE(app->disable());
    startProxy();
    SimulatedProcess game(5102, "/opt/games/game.exe");

    // Disabled: both connections go direct.
    auto toProxify = game.connectTcp(serverTcp(101), "127.0.0.1");
    auto toPass = game.connectTcp(serverTcp(102), "127.0.0.1");
    ASSERT_TRUE(toProxify && toPass);
    EXPECT_EQ(nfapi::inprocess::toString(toProxify->peer()), nfapi::inprocess::toString(serverTcp(101)));
    ASSERT_TRUE(sendAll(toProxify->fd(), "direct"));
    ASSERT_EQ(readFrom(toProxify->fd(), 6).data, "direct");

    // Enabled: the connection the rules now proxify is reset, the other one stays.
    setEnabled(true);
    if (socketDestroyRefused())
        GTEST_SKIP() << "this kernel or these rights do not let the system table's connections be reset";
    // The connection the rules now proxify is closed once, and the other is not. The count of every
    // closing line is not the promise: a loaded run logged a second one, for an entry of the
    // system's table other than these two.
    const std::string proxified = " " + nfapi::inprocess::toString(toProxify->local()) + " -> ";
    const std::string passed = " " + nfapi::inprocess::toString(toPass->local()) + " -> ";
    int closings = 0;
    for (const std::string& line : LogKeeper::lines()) {
        if (line.find("Closing active connection: ") == std::string::npos)
            continue;
        EXPECT_EQ(line.find(passed), std::string::npos) << line;
        closings += line.find(proxified) != std::string::npos && line.find("(verdict: proxify)") != std::string::npos;
    }
    EXPECT_EQ(closings, 1);
    const auto reset = readFrom(toProxify->fd(), 1, 5s);
    EXPECT_TRUE(reset.data.empty());
    EXPECT_EQ(reset.error, ECONNABORTED);
    ASSERT_TRUE(sendAll(toPass->fd(), "still here"));
    EXPECT_EQ(readFrom(toPass->fd(), 10).data, "still here");

    // Reconnected, the game goes through the proxy; so does a UDP flow.
    auto proxied = game.connectTcp(serverTcp(101), "127.0.0.1");
    ASSERT_TRUE(proxied);
    ASSERT_TRUE(sendAll(proxied->fd(), "via bridge"));
    ASSERT_EQ(readFrom(proxied->fd(), 10).data, "via bridge");
    auto socket = game.openUdp("127.0.0.1");
    const auto server = harness->gameServerUdp();
    socket->sendTo(nfapi::inprocess::endpoint(server.address().to_string(), server.port()), "flow");
    ASSERT_TRUE(socket->receive(10s));
    ASSERT_TRUE(waitForCreated(2));

    // Disabled: the flow's pool closes with the reason, the proxied connection is reset.
    setEnabled(false);
    for (const auto& event : created()) {
        if (event.connection->protocol == 4) {
            EXPECT_TRUE(harness->waitForEvent([&](const std::vector<ServerEvent>&) {
                return event.connection->bridge_pool->close_reason() == "app was disabled";
            })) << event.connection->bridge_pool->close_reason();
        }
    }
    const auto cut = readFrom(proxied->fd(), 1, 5s);
    EXPECT_TRUE(cut.data.empty());
    EXPECT_NE(cut.error, 0) << "reset, not ended";

    // The UDP socket's next datagram to the same server is decided again: it goes direct.
    socket->sendTo(nfapi::inprocess::endpoint(server.address().to_string(), server.port()), "direct again");
    const auto direct = socket->receive(10s);
    ASSERT_TRUE(direct);
    EXPECT_EQ(text(*direct), "direct again");
    EXPECT_EQ(created().size(), 2u) << "no new flow";
}

TEST_F(EngineProxyTest, AClosedSocketsFlowIsClosedOrKeptForReuse)
{
    startProxy();
    SimulatedProcess game(5103, "/opt/games/game.exe");
    const auto server = harness->gameServerUdp();
    const auto serverAddress = nfapi::inprocess::endpoint(server.address().to_string(), server.port());
    auto exchange = [&](nfapi::inprocess::SimulatedUdpSocket& socket, const std::string& payload) {
        return echoOf(socket, serverAddress, payload);
    };

    // Without reuse the closed socket's flow ends with it.
    auto first = game.openUdp("127.0.0.1");
    ASSERT_EQ(exchange(*first, "one"), "one");
    ASSERT_TRUE(waitForCreated(1));
    const auto firstFlow = created().back().connection;
    first->close();
    ASSERT_TRUE(nfapitest::waitUntilForgotten(first->id()));
    EXPECT_TRUE(harness->waitForEvent([&](const std::vector<ServerEvent>&) {
        return firstFlow->bridge_pool->close_reason() == "app socket closed";
    }));

    // With reuse the next socket of the app to the same server takes the flow over.
    {
        std::lock_guard lock(capture.mutex);
        capture.reuse[{ ProxyHarness::appId, server.port() }] = 10s;
    }
    auto second = game.openUdp("127.0.0.1");
    ASSERT_EQ(exchange(*second, "two"), "two");
    ASSERT_TRUE(waitForCreated(2));
    const auto reused = created().back().connection;
    second->close();
    ASSERT_TRUE(nfapitest::waitUntilForgotten(second->id()));
    EXPECT_EQ(engine->detached_count(), 1u);
    EXPECT_TRUE(reused->detached.load());
    auto third = game.openUdp("127.0.0.1");
    EXPECT_EQ(exchange(*third, "three"), "three");
    EXPECT_EQ(LogKeeper::count("[Proxy] Reusing detached connection:", 3), 1);
    EXPECT_EQ(created().size(), 2u) << "no new pool";
    EXPECT_EQ(reused->local_port, nfapi::inprocess::portOf(third->local()));
    EXPECT_FALSE(reused->detached.load());

    // The stop closes what is still detached, for that reason.
    third->close();
    ASSERT_TRUE(nfapitest::waitUntilForgotten(third->id()));
    EXPECT_EQ(engine->detached_count(), 1u);
    std::weak_ptr<WinpkFilterThread> stopping = engine;
    engine.reset();
    proxy->stop();
    EXPECT_TRUE(harness->waitForEvent(
        [&](const std::vector<ServerEvent>&) { return !reused->bridge_pool->close_reason().empty(); }));
    EXPECT_EQ(reused->bridge_pool->close_reason(), "Detached connection timeout");
    // The asynchronous stop ends with the engine, once the driver is free again, on this thread.
    proxy.reset();
    EXPECT_TRUE(testsupport::waitUntil([&] { return stopping.expired(); }));
}

// A socket another process now uses as its own (a daemon's child, whose parent closed it) takes
// the flow of its port at its first datagram, though the parent's close is read after it: the
// answers reach the child, and the parent's close leaves the flow to it.
TEST_F(EngineProxyTest, ASocketAnotherProcessNowUsesTakesItsFlowAheadOfTheFormerHoldersClose)
{
    startProxy();
    SimulatedProcess parent(5104, "/opt/games/game.exe");
    SimulatedProcess child(5105, "/opt/games/game.exe");
    const auto server = harness->gameServerUdp();
    const auto serverAddress = nfapi::inprocess::endpoint(server.address().to_string(), server.port());

    auto held = parent.openUdp("127.0.0.1");
    ASSERT_EQ(echoOf(*held, serverAddress, "parent"), "parent");
    ASSERT_TRUE(waitForCreated(1));
    const auto flow = created().back().connection;
    auto adopted = child.adoptUdp(*held);
    ASSERT_TRUE(adopted);
    EXPECT_EQ(echoOf(*adopted, serverAddress, "child"), "child");
    EXPECT_FALSE(held->receive(0ms)) << "the answer went to the former holder";

    held->close();
    ASSERT_TRUE(nfapitest::waitUntilForgotten(held->id()));
    EXPECT_EQ(echoOf(*adopted, serverAddress, "child again"), "child again");
    EXPECT_EQ(created().size(), 1u) << "the child's datagrams keep the flow's pool";
    EXPECT_EQ(flow->bridge_pool->close_reason(), "");
}

// The same with the former holder's close read first, for a game whose flows wait for reuse: the
// flow set aside at that close is the child's as it sends, and no longer waits to expire, so its
// expiry cannot end it under the child. The engine's stop at the end cancels what still waits:
// without that, the runtime's stop waited the whole reuse time-out for its I/O thread.
TEST_F(EngineProxyTest, AFlowSetAsideForReuseThatAnotherSocketTakesNoLongerWaitsToExpire)
{
    const auto server = harness->gameServerUdp();
    {
        std::lock_guard lock(capture.mutex);
        capture.reuse[{ ProxyHarness::appId, server.port() }] = 10min;
    }
    startProxy();
    SimulatedProcess parent(5104, "/opt/games/game.exe");
    SimulatedProcess child(5105, "/opt/games/game.exe");
    const auto serverAddress = nfapi::inprocess::endpoint(server.address().to_string(), server.port());

    auto held = parent.openUdp("127.0.0.1");
    ASSERT_EQ(echoOf(*held, serverAddress, "parent"), "parent");
    ASSERT_TRUE(waitForCreated(1));
    const auto flow = created().back().connection;
    auto adopted = child.adoptUdp(*held);
    ASSERT_TRUE(adopted);
    held->close();
    ASSERT_TRUE(nfapitest::waitUntilForgotten(held->id()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return engine->detached_count() == 1u; }));

    EXPECT_EQ(echoOf(*adopted, serverAddress, "child"), "child");
    EXPECT_EQ(created().size(), 1u) << "the child's datagrams keep the flow's pool";
    EXPECT_EQ(engine->detached_count(), 0u) << "the flow in use still waits to expire";
    EXPECT_FALSE(flow->detached.load());
    EXPECT_EQ(flow->bridge_pool->close_reason(), "");
}

// A detached flow waits for its own app only, as long as its time-out, and alone: it expires by
// time with no new socket, another app to the same server builds a flow of its own, and a newer
// detached flow to the same server ends the older one.
TEST_F(EngineProxyTest, DetachedFlowsExpireInTimeAndServeOnlyTheirApp)
{
    App* other = harness->makeApp(ProxyHarness::appId + 1, ProxyHarness::finalServer,
        QStringLiteral("proxify { file: other.exe; remote_ip: 127.0.1.51; }\n"));
    registry->apps.insert(static_cast<int>(other->m_id), other);
    const auto server = harness->gameServerUdp();
    {
        std::lock_guard lock(capture.mutex);
        // Long enough for the steps before the expiry on a slow (sanitized) machine.
        capture.reuse[{ ProxyHarness::appId, server.port() }] = 3s;
        capture.reuse[{ ProxyHarness::appId + 1, server.port() }] = 3s;
    }
    startProxy();
    SimulatedProcess game(5104, "/opt/games/game.exe");
    SimulatedProcess otherGame(5105, "/opt/games/other.exe");
    const auto serverAddress = nfapi::inprocess::endpoint(server.address().to_string(), server.port());
    auto exchange = [&](nfapi::inprocess::SimulatedUdpSocket& socket, const std::string& payload) {
        return echoOf(socket, serverAddress, payload);
    };

    // Two sockets of the game to the server at once: two flows. Both close; the newer detached
    // flow replaces the older, whose pool ends.
    auto first = game.openUdp("127.0.0.1");
    auto second = game.openUdp("127.0.0.1");
    ASSERT_EQ(exchange(*first, "one"), "one");
    ASSERT_EQ(exchange(*second, "two"), "two");
    ASSERT_TRUE(waitForCreated(2));
    const auto older = created().at(0).connection;
    const auto newer = created().at(1).connection;
    first->close();
    ASSERT_TRUE(nfapitest::waitUntilForgotten(first->id()));
    second->close();
    ASSERT_TRUE(nfapitest::waitUntilForgotten(second->id()));
    EXPECT_EQ(engine->detached_count(), 1u);
    EXPECT_TRUE(harness->waitForEvent([&](const std::vector<ServerEvent>&) {
        return older->bridge_pool->close_reason() == "app socket closed";
    })) << older->bridge_pool->close_reason();
    EXPECT_TRUE(newer->bridge_pool->close_reason().empty()) << "kept for reuse";

    // Another app to the same server never takes the game's detached flow.
    auto foreign = otherGame.openUdp("127.0.0.1");
    ASSERT_EQ(exchange(*foreign, "three"), "three");
    ASSERT_TRUE(waitForCreated(3));
    EXPECT_EQ(created().at(2).connection->app, other);
    EXPECT_EQ(LogKeeper::count("[Proxy] Reusing detached connection:", 3), 0);
    EXPECT_EQ(engine->detached_count(), 1u);

    // No socket is made after that: the flow still ends at its time.
    EXPECT_TRUE(harness->waitForEvent([&](const std::vector<ServerEvent>&) {
        return newer->bridge_pool->close_reason() == "Detached connection timeout";
    })) << newer->bridge_pool->close_reason();
    EXPECT_EQ(engine->detached_count(), 0u);
    {
        std::lock_guard lock(table->udp_lock);
        EXPECT_EQ(table->udp_table.count({ newer->local_port, server.address(), server.port() }), 0u)
            << "its control block went";
    }
}

// Datagrams the local proxy cannot take are dropped and said once: those over the size cap
// (counted per flow), and those the full queue cannot take (counted).
// The bridges went away before a new flow's first datagram: that one is handed to the local proxy,
// whose connection finds the bridge gone and ends before any datagram found it; the flow's next
// datagram goes directly, and so does a connection made then, which the local proxy would not
// carry. Once the bridge carries again, the same flow goes back through it, each switch said once.
TEST_F(EngineProxyTest, AFlowWhoseBridgeHasGoneGoesDirectWithItsNextDatagramAndBackOnceItCarries)
{
    auto timing = harness->client->api->get_relay_timing__threadsafe();
    timing.unreachableRetry = 100ms;
    timing.bridgePingTimeout = 300ms;
    harness->client->api->set_relay_timing__threadsafe(timing);
    // The routing library's lines: it says when it hears the bridge again.
    installLibrarySinks();
    startProxy();
    SimulatedProcess game(5111, "/opt/games/game.exe");
    const auto server = harness->gameServerUdp();
    const auto serverAddress = nfapi::inprocess::endpoint(server.address().to_string(), server.port());
    auto& relays = harness->service.service().relays();
    relays.closeBridges();

    auto socket = game.openUdp("127.0.0.1");
    socket->sendTo(serverAddress, "first");
    ASSERT_TRUE(harness->waitForEvent([](const std::vector<ServerEvent>& events) {
        return std::any_of(events.begin(), events.end(), [](const ServerEvent& e) { return e.kind == "closed"; });
    }));
    const auto relayedBefore = bridge101().udpDatagrams.load();
    EXPECT_EQ(echoOf(*socket, serverAddress, "next"), "next");
    EXPECT_EQ(LogKeeper::count("goes directly until a route carries it again: No route to FS #101", 1), 1);

    auto connection = game.connectTcp(serverTcp(), "127.0.0.1");
    ASSERT_TRUE(connection);
    EXPECT_EQ(nfapi::inprocess::toString(connection->peer()), nfapi::inprocess::toString(serverTcp()));
    ASSERT_TRUE(sendAll(connection->fd(), "direct"));
    EXPECT_EQ(readFrom(connection->fd(), 6).data, "direct");
    // A socket opened now: no route would carry its flow from its first datagram on.
    auto later = game.openUdp("127.0.0.1");
    EXPECT_EQ(echoOf(*later, serverAddress, "later"), "later");
    EXPECT_EQ(LogKeeper::count("won't be proxified: No route to FS #101", 1), 2) << "the connection and the flow";
    EXPECT_EQ(created().size(), 1u) << "no connection of the local proxy but the first datagram's";

    // Back: each flow asks again as it sends, and its datagrams go through the bridge once the
    // library heard the bridge's relay answer, within the recheck (100 ms, a tenth of a second at
    // most without a bridge that carries): a flow that sends every `pace` sends at most a recheck's
    // worth of them directly after that answer (a loaded machine only spaces them further).
    EXPECT_EQ(echoOf(*socket, serverAddress, "asks"), "asks");
    relays.reopenBridges();
    ASSERT_TRUE(testsupport::waitUntil([] { return LogKeeper::count("BS #1 answers again") > 0; }, 20s))
        << "the routing library heard the bridge again";
    constexpr auto pace = 10ms;
    constexpr long bound = 100ms / pace + 1;
    for (auto* flow : { socket.get(), later.get() }) {
        const auto relayed = bridge101().udpDatagrams.load();
        long direct = 0;
        for (; direct <= bound && bridge101().udpDatagrams.load() == relayed; std::this_thread::sleep_for(pace)) {
            EXPECT_EQ(echoOf(*flow, serverAddress, "again"), "again");
            direct += bridge101().udpDatagrams.load() == relayed;
        }
        EXPECT_LE(direct, bound) << "through the bridge again within the recheck";
        EXPECT_GT(bridge101().udpDatagrams.load(), relayed);
        EXPECT_EQ(echoOf(*flow, serverAddress, "after"), "after");
    }
    EXPECT_GT(bridge101().udpDatagrams.load(), relayedBefore);
    EXPECT_TRUE(waitForCreated(3));
    EXPECT_EQ(created().size(), 3u) << "one connection for each way back";
    EXPECT_EQ(LogKeeper::count("goes through a bridge again", 3), 2);
    EXPECT_EQ(LogKeeper::count("goes directly until a route carries it again", 1), 1);
}

TEST_F(EngineProxyTest, DatagramsTheProxyCannotTakeAreDroppedAndCounted)
{
    startProxy();
    SimulatedProcess game(5106, "/opt/games/game.exe");
    const auto server = harness->gameServerUdp();
    const auto serverAddress = nfapi::inprocess::endpoint(server.address().to_string(), server.port());

    auto large = game.openUdp("127.0.0.1");
    const std::string oversized(WinpkFilterThread::maxUpstreamDatagram + 1, 'x');
    for (int i = 0; i < 5; ++i)
        large->sendTo(serverAddress, oversized);
    large->sendTo(serverAddress, "small");
    const auto small = large->receive(10s);
    ASSERT_TRUE(small);
    EXPECT_EQ(text(*small), "small");
    EXPECT_EQ(LogKeeper::count(
                  "discarding datagram with size " + std::to_string(WinpkFilterThread::maxUpstreamDatagram + 1), 1),
        1)
        << "one line for the flow";
    large->close();
    ASSERT_TRUE(nfapitest::waitUntilForgotten(large->id()));
    EXPECT_EQ(LogKeeper::count("discarded 5 datagrams larger than "
                      + std::to_string(WinpkFilterThread::maxUpstreamDatagram) + " bytes",
                  1),
        1);

    // A new flow's datagrams wait for the I/O thread, which makes its connection (a live flow's
    // would leave from the capture thread at once). It is busy: the queue fills at 1024 and the
    // rest is dropped.
    auto flood = game.openUdp("127.0.0.1");
    std::promise<void> release;
    std::promise<void> blocked;
    boost::asio::post(*harness->client->ioContext, [&] {
        blocked.set_value();
        release.get_future().wait();
    });
    blocked.get_future().wait();
    const int burst = static_cast<int>(ProtocolControlBlocks::maxQueuedDatagrams) + 50;
    for (int i = 0; i < burst; ++i)
        flood->sendTo(serverAddress, "burst " + std::to_string(i));
    const bool counted = testsupport::waitUntil([&] { return engine->dropped_datagrams() == 50u; });
    release.set_value();
    EXPECT_TRUE(counted) << engine->dropped_datagrams();
    EXPECT_EQ(LogKeeper::count("[Proxy] Upstream queue full, dropping datagrams", 1), 1);

    std::weak_ptr<WinpkFilterThread> stopping = engine;
    engine.reset();
    proxy->stop();
    proxy.reset();
    EXPECT_TRUE(testsupport::waitUntil([&] { return stopping.expired(); }));
    EXPECT_EQ(LogKeeper::count("[Proxy] Total dropped upstream datagrams: 50", 1), 1);
}

// Past its first datagrams a running flow's datagrams leave for the bridge from the capture
// thread, without the I/O thread (held here, it could not send them); behind a datagram the I/O
// thread must serve (a new flow's first) they wait in the queue in turn. Nothing is lost and the
// game gets every answer in the order it sent.
TEST_F(EngineProxyTest, ARunningFlowsDatagramsLeaveAtOnceUnlessOneWaitsAheadAndKeepTheirOrder)
{
    startProxy();
    SimulatedProcess game(5108, "/opt/games/game.exe");
    const auto server = harness->gameServerUdp();
    const auto serverAddress = nfapi::inprocess::endpoint(server.address().to_string(), server.port());
    auto* gameServer = harness->service.service().relays().gameServer(ProxyHarness::finalServer);
    const auto waiting = [&] {
        std::lock_guard lock(table->queue_lock);
        return table->datagram_queue.size();
    };

    auto socket = game.openUdp("127.0.0.1");
    for (const std::string payload : { "first", "second" })
        ASSERT_EQ(echoOf(*socket, serverAddress, payload), payload);
    const auto before = gameServer->counters().datagrams.load();

    std::promise<void> release;
    std::promise<void> held;
    boost::asio::post(*harness->client->ioContext, [&, wait = release.get_future().share()] {
        held.set_value();
        wait.wait();
    });
    bool released = false;
    const auto letGo = [&] {
        if (!std::exchange(released, true))
            release.set_value();
    };
    const std::shared_ptr<void> guard(nullptr, [&](void*) { letGo(); });
    held.get_future().wait();

    std::vector<std::string> sent;
    for (const std::string payload : { "a1", "a2", "a3" }) {
        socket->sendTo(serverAddress, payload);
        sent.push_back(payload);
    }
    EXPECT_TRUE(testsupport::waitUntil([&] { return gameServer->counters().datagrams.load() == before + 3; }))
        << "sent while the I/O thread is held";
    EXPECT_EQ(waiting(), 0u);

    auto newFlow = game.openUdp("127.0.0.1");
    newFlow->sendTo(serverAddress, "new flow");
    ASSERT_TRUE(testsupport::waitUntil([&] { return waiting() == 1u; }));
    for (const std::string payload : { "b1", "b2" }) {
        socket->sendTo(serverAddress, payload);
        sent.push_back(payload);
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return waiting() == 3u; })) << "behind the new flow's first";
    EXPECT_EQ(gameServer->counters().datagrams.load(), before + 3);

    letGo();
    std::vector<std::string> answers;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const auto answer = socket->receive(10s);
        ASSERT_TRUE(answer) << "answer " << i;
        answers.push_back(text(*answer));
    }
    EXPECT_EQ(answers, sent);
    const auto newAnswer = newFlow->receive(10s);
    ASSERT_TRUE(newAnswer);
    EXPECT_EQ(text(*newAnswer), "new flow");
    EXPECT_EQ(engine->dropped_datagrams(), 0u);
    ASSERT_TRUE(waitForCreated(2));
    const auto flow = created().front().connection;
    EXPECT_EQ(flow->bytes_sent.load(), std::string("firstseconda1a2a3b1b2").size()) << "counted on both ways";
}

// One UDP socket talking to two ports of one server (a game port and a voice port): each
// datagram reaches the port it was sent to, and each answer comes from the port that sent it.
TEST_F(EngineProxyTest, OneSocketToTwoPortsOfAServerHasAFlowForEach)
{
    startProxy();
    SimulatedProcess game(5107, "/opt/games/game.exe");
    const auto server = harness->gameServerUdp();
    capturetest::UdpPeer voice(server.address().to_string());
    auto socket = game.openUdp("127.0.0.1");

    socket->sendTo(nfapi::inprocess::endpoint(server.address().to_string(), server.port()), "game");
    const auto echoed = socket->receive(10s);
    ASSERT_TRUE(echoed);
    EXPECT_EQ(text(*echoed), "game");
    EXPECT_EQ(nfapi::inprocess::portOf(echoed->from), server.port());

    socket->sendTo(nfapi::inprocess::endpoint(server.address().to_string(), voice.address().port), "voice");
    const auto heard = voice.receive();
    ASSERT_TRUE(heard) << "the second port got its datagram";
    EXPECT_EQ(heard->data, "voice");
    ASSERT_TRUE(voice.sendTo(heard->source, "voice answer"));
    const auto answer = socket->receive(10s);
    ASSERT_TRUE(answer);
    EXPECT_EQ(text(*answer), "voice answer");
    EXPECT_EQ(nfapi::inprocess::portOf(answer->from), voice.address().port);

    ASSERT_TRUE(waitForCreated(2));
    std::set<std::uint16_t> ports;
    for (const auto& event : created())
        ports.insert(event.connection->remote_port);
    EXPECT_EQ(ports, (std::set<std::uint16_t> { server.port(), voice.address().port }));
}

// A datagram that comes while its flow's connection is being built waits for it and goes out
// behind the one that builds it: none of a new flow's burst is lost, whether the socket names the
// server in each send or was connected to it first.
TEST_F(EngineProxyTest, ANewFlowsBurstWaitsForItsConnectionAndArrivesWholeAndInOrder)
{
    startProxy();
    SimulatedProcess game(5109, "/opt/games/game.exe");
    const auto server = harness->gameServerUdp();
    const auto serverAddress = nfapi::inprocess::endpoint(server.address().to_string(), server.port());
    auto* gameServer = harness->service.service().relays().gameServer(ProxyHarness::finalServer);
    // The answers, each up to its padding.
    const auto answersOf = [](nfapi::inprocess::SimulatedUdpSocket& socket, std::size_t count) {
        std::vector<std::string> answers;
        while (answers.size() < count) {
            const auto answer = socket.receive(10s);
            if (!answer)
                break;
            const auto whole = text(*answer);
            answers.push_back(whole.substr(0, whole.find('.')));
        }
        return answers;
    };

    // The flow's first datagram waits for the I/O thread (held here) with its control block
    // filled; then the creation lock is held as the local server holds it while it builds the
    // flow's connection, and the second datagram comes.
    auto socket = game.openUdp("127.0.0.1");
    auto ioThread = holdIoThread();
    socket->sendTo(serverAddress, "first");
    const UdpFlowKey key { nfapi::inprocess::portOf(socket->local()), server.address(), server.port() };
    std::shared_ptr<std::mutex> creation;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        std::lock_guard lock(table->udp_lock);
        const auto it = table->udp_table.find(key);
        if (it != table->udp_table.end() && it->second.app)
            creation = it->second.creation_lock;
        return creation != nullptr;
    }));
    creation->lock();
    socket->sendTo(serverAddress, "while building");
    ioThread.reset();
    EXPECT_FALSE(socket->receive(200ms)) << "both wait for the connection";
    creation->unlock();
    EXPECT_EQ(answersOf(*socket, 2), (std::vector<std::string> { "first", "while building" }));

    constexpr int flowsPerKind = 12;
    constexpr int burst = 10;
    const auto before = gameServer->counters().datagrams.load();
    std::vector<std::unique_ptr<nfapi::inprocess::SimulatedUdpSocket>> sockets;
    for (const bool connected : { false, true }) {
        for (int flow = 0; flow < flowsPerKind; ++flow) {
            auto& fresh = sockets.emplace_back(game.openUdp("127.0.0.1"));
            if (connected)
                ASSERT_EQ(fresh->connect(serverAddress), 0);
            for (int i = 0; i < burst; ++i) {
                const auto label = "datagram " + std::to_string(i);
                fresh->sendTo(serverAddress, label + std::string(200 - label.size(), '.'));
            }
        }
    }
    std::vector<std::string> expected;
    for (int i = 0; i < burst; ++i)
        expected.push_back("datagram " + std::to_string(i));
    for (std::size_t flow = 0; flow < sockets.size(); ++flow)
        EXPECT_EQ(answersOf(*sockets[flow], burst), expected) << "flow " << flow;
    EXPECT_EQ(gameServer->counters().datagrams.load(), before + sockets.size() * burst);
    EXPECT_EQ(engine->dropped_datagrams(), 0u);
}

} // namespace
