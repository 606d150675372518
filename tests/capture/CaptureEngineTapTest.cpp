// The WinpkFilter back-end end to end on real frames: the test makes two network namespaces
// joined only by the frame driver stand-in's TAP pair (no other link), the game's (this process,
// the client's capture and local proxy, an unmodified game program) and the server's (a game
// server on 192.168.77.17). The game's TCP connection and UDP datagrams reach the server only
// through the packet thread, the local proxy and a bridge of the local service, the answers
// come back as frames the packet thread hands up, which the kernel checks; disabling the app
// gives the game the direct path again. The test runs itself again under `unshare -rn` and is
// skipped where namespaces or TAP devices are refused.
#include "support/FakeCaptureContext.h"
#include "support/LogKeeper.h"
#include "support/ProxyHarness.h"
#include "support/TestSupport.h"
#include "support/capture/CaptureTestSupport.h"
#include "support/capture/Game.h"

#include "ndisapi/NetworkNamespace.h"

#include "capture/WinpkFilterThread.h"
#include "capture/winpkf/WinpkFilter.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "proxy/Proxy.h"
#include "service/Bridge.h"
#include "service/RelayNetwork.h"

#include <ndisapi/tap.h>

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

namespace {

using capturetest::FakeCaptureContext;
using proxytest::ProxyHarness;
using testsupport::LogKeeper;
using testsupport::NetworkNamespace;
using namespace std::chrono_literals;

constexpr const char* insideVariable = "BREVANO_TAP_TEST_IN_NAMESPACE";
constexpr const char* gameAddress = "192.168.77.1";
constexpr const char* serverAddress = "192.168.77.17";

std::string endpointText(const sockaddr_in& address)
{
    char buffer[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address.sin_addr, buffer, sizeof buffer);
    return std::string(buffer) + ":" + std::to_string(ntohs(address.sin_port));
}

// The game server: TCP and UDP echo on one port of its address; it remembers whom it served
// (address:port) and can send a datagram of its own from its port. Made on a thread inside the
// server's namespace, where its sockets stay.
class RecordingGameServer {
public:
    explicit RecordingGameServer(const std::string& host)
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        ::inet_pton(AF_INET, host.c_str(), &address.sin_addr);
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        socklen_t size = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener, 16) != 0
            || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        datagrams = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (::bind(datagrams, reinterpret_cast<sockaddr*>(&address), size) != 0)
            return;
        boundPort = ntohs(address.sin_port);
        stop = ::eventfd(0, EFD_CLOEXEC);
        thread = std::thread([this] { serve(); });
    }
    ~RecordingGameServer()
    {
        if (thread.joinable()) {
            const std::uint64_t one = 1;
            [[maybe_unused]] auto written = ::write(stop, &one, sizeof one);
            thread.join();
        }
        for (int fd : { listener, datagrams, stop })
            if (fd >= 0)
                ::close(fd);
    }

    std::uint16_t port() const { return boundPort; }
    std::vector<std::string> tcpPeers()
    {
        std::lock_guard lock(mutex);
        return tcpSeen;
    }
    std::vector<std::string> udpPeers()
    {
        std::lock_guard lock(mutex);
        return udpSeen;
    }
    bool sendTo(const std::string& host, std::uint16_t toPort, const std::string& payload)
    {
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_port = htons(toPort);
        ::inet_pton(AF_INET, host.c_str(), &to.sin_addr);
        return ::sendto(datagrams, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to)
            == ssize_t(payload.size());
    }

private:
    void serve()
    {
        std::vector<int> clients;
        for (;;) {
            std::vector<pollfd> entries { { stop, POLLIN, 0 }, { listener, POLLIN, 0 }, { datagrams, POLLIN, 0 } };
            for (int fd : clients)
                entries.push_back({ fd, POLLIN, 0 });
            if (::poll(entries.data(), entries.size(), -1) < 0)
                continue;
            if (entries[0].revents)
                break;
            if (entries[1].revents) {
                sockaddr_in peer {};
                socklen_t size = sizeof peer;
                const int fd = ::accept4(listener, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC);
                if (fd >= 0) {
                    clients.push_back(fd);
                    std::lock_guard lock(mutex);
                    tcpSeen.push_back(endpointText(peer));
                }
            }
            if (entries[2].revents) {
                char buffer[2048];
                sockaddr_in peer {};
                socklen_t size = sizeof peer;
                const auto got
                    = ::recvfrom(datagrams, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&peer), &size);
                if (got > 0) {
                    {
                        std::lock_guard lock(mutex);
                        udpSeen.push_back(endpointText(peer));
                    }
                    ::sendto(datagrams, buffer, std::size_t(got), 0, reinterpret_cast<sockaddr*>(&peer), size);
                }
            }
            for (std::size_t i = 3; i < entries.size(); ++i) {
                if (!entries[i].revents)
                    continue;
                char buffer[2048];
                const auto got = ::recv(entries[i].fd, buffer, sizeof buffer, 0);
                if (got > 0 && ::send(entries[i].fd, buffer, std::size_t(got), MSG_NOSIGNAL) == got)
                    continue;
                ::close(entries[i].fd);
                clients.erase(std::find(clients.begin(), clients.end(), entries[i].fd));
            }
        }
        for (int fd : clients)
            ::close(fd);
    }

    int listener = -1;
    int datagrams = -1;
    int stop = -1;
    std::uint16_t boundPort = 0;
    std::thread thread;
    std::mutex mutex;
    std::vector<std::string> tcpSeen;
    std::vector<std::string> udpSeen;
};

bool ip(const std::vector<std::string>& arguments, const NetworkNamespace* where = nullptr)
{
    std::vector<std::string> command { "ip" };
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::string output;
    const int code = NetworkNamespace::executeIn(where ? where->descriptor() : -1, command, &output);
    if (code != 0)
        std::cout << "ip failed (" << code << "): " << output << std::endl;
    return code == 0;
}

std::string portOf(const std::string& endpoint)
{
    return endpoint.substr(endpoint.rfind(':') + 1);
}

class CaptureEngineTapTest : public testing::Test {
protected:
    static bool inside() { return qEnvironmentVariableIsSet(insideVariable); }

    // Runs this test again under `unshare -rn` and takes its verdict; false when it ran there.
    bool runInsideNamespace()
    {
        if (inside())
            return false;
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(insideVariable, "1");
        run.setProcessEnvironment(environment);
        run.start("unshare",
            { "-rn", QCoreApplication::applicationFilePath(),
                QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name()) });
        if (!run.waitForStarted(testsupport::walkStepBoundMs)) {
            skipped = "network namespaces are refused here: unshare cannot run";
            return true;
        }
        const bool ended = run.waitForFinished(120000);
        if (!ended)
            run.kill();
        const std::string output = run.readAll().toStdString();
        if (output.rfind("unshare:", 0) == 0) {
            skipped = "network namespaces are refused here: " + output;
            return true;
        }
        const auto skip = output.find("[  SKIPPED ]");
        if (skip != std::string::npos) {
            skipped = "skipped inside the namespace: " + output;
            return true;
        }
        EXPECT_TRUE(ended) << "the run inside the namespace did not end";
        EXPECT_EQ(run.exitCode(), 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        return true;
    }

    // The server's namespace and the pair between it and this one; empty when both are there,
    // else the system's refusal.
    std::string makeLink()
    {
        LogKeeper::install();
        LogKeeper::clear();
        serverSide = std::make_unique<NetworkNamespace>();
        if (!serverSide->valid())
            return serverSide->error();
        pair = std::make_unique<ndisapi::TapPair>("brgame0", "brserver0", serverSide->descriptor());
        if (!pair->valid())
            return "TAP devices are refused here: " + pair->error();
        return {};
    }

    // The addresses on both sides, the game server and the driver with the game's adapter.
    void makeNetwork()
    {
        const std::string game = std::string(gameAddress) + "/24";
        const std::string server = std::string(serverAddress) + "/24";
        ASSERT_TRUE(ip({ "link", "set", "lo", "up" }));
        ASSERT_TRUE(ip({ "addr", "add", game, "dev", "brgame0" }));
        ASSERT_TRUE(ip({ "link", "set", "brgame0", "up" }));
        ASSERT_TRUE(ip({ "link", "set", "lo", "up" }, serverSide.get()));
        ASSERT_TRUE(ip({ "addr", "add", server, "dev", "brserver0" }, serverSide.get()));
        ASSERT_TRUE(ip({ "link", "set", "brserver0", "up" }, serverSide.get()));
        ASSERT_TRUE(serverSide->run([this] { gameServer = std::make_unique<RecordingGameServer>(serverAddress); }));
        ASSERT_NE(gameServer->port(), 0) << "the game server cannot listen";
        driver = ndisapi::Driver::load(WinpkFilter::instanceName);
        adapter = pair->attach(driver);
        ASSERT_NE(adapter, nullptr);
    }

    void TearDown() override
    {
        if (HasFailure())
            for (const auto& line : LogKeeper::lines())
                std::cout << "log: " << line << "\n";
        stopProxy();
        if (harness)
            CaptureContext::uninstall(capture);
        harness.reset();
        registry.reset();
        if (pair)
            pair->detach();
        gameServer.reset();
        if (driver)
            ndisapi::Driver::unload(WinpkFilter::instanceName);
    }

    // The client: the local service with its bridges (this namespace's loopback), a signed-in
    // runtime and the game's app, whose rules proxify the game program's traffic to the server's
    // range; a proxy run with the WinpkFilter back-end on the game's adapter.
    void startProxy()
    {
        harness = std::make_unique<ProxyHarness>(DivertDriver::WinpkFilter, "192.168.77.0/24");
        app = harness->makeApp(ProxyHarness::appId, ProxyHarness::finalServer,
            QStringLiteral("proxify { file: capture_test_game; remote_ip: 192.168.77.0/24; }\n"));
        registry = std::make_unique<AppsRegistry>(nullptr);
        registry->apps.insert(static_cast<int>(app->m_id), app);
        capture.registry = registry.get();
        capture.client = harness->client;
        capture.options = { "dont-ignore-19216800" };
        CaptureContext::install(capture);
        proxy = std::make_unique<Proxy>([](DivertDriver made, std::shared_ptr<ProtocolControlBlocks> table) {
            return std::make_shared<WinpkFilterThread>(made, std::move(table));
        });
        QObject::connect(proxy.get(), &Proxy::local_server_is_about_to_start,
            [this](std::shared_ptr<LocalServer> server) { harness->hook(server); });
        QObject::connect(proxy.get(), &Proxy::winpkf_thread_is_about_to_start,
            [this](std::shared_ptr<WinpkFilterThread> made) { engine = made; });
        ASSERT_TRUE(proxy->start(DivertDriver::WinpkFilter));
        ASSERT_TRUE(engine);
        ASSERT_TRUE(driver->waitForTunnel(adapter, 10s)) << "the packet thread did not take the adapter";
    }

    void stopProxy()
    {
        if (!proxy)
            return;
        std::weak_ptr<WinpkFilterThread> gone = engine;
        engine.reset();
        proxy.reset();
        EXPECT_TRUE(testsupport::waitUntil([&] { return gone.expired(); }));
    }

    void setEnabled(bool enabled)
    {
        if (enabled)
            EXPECT_TRUE(app->enable());
        else
            EXPECT_TRUE(app->disable());
        engine->on_app_status_changed(app);
    }

    const service::Bridge::Counters& bridge() { return harness->service.service().relays().bridge(1)->counters(); }

    // The unmodified game program (no capture library) against the game server.
    std::unique_ptr<capturetest::Game> play(QStringList arguments)
    {
        arguments.insert(1, QString::fromLatin1(serverAddress));
        arguments.insert(2, QString::number(gameServer->port()));
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.remove("LD_PRELOAD");
        return std::make_unique<capturetest::Game>(
            QString::fromStdString(capturetest::gameProgram()), arguments, environment);
    }

    // One TCP exchange of the game: its local port, and the echo.
    std::pair<std::string, std::string> tcpExchange(const std::string& message)
    {
        auto game = play({ "tcp", QString::fromStdString(message) });
        const auto echo = game->waitLine("echo=");
        return { portOf(game->value("local")), echo.empty() ? game->errors() : echo.substr(5) };
    }

    std::string skipped;
    std::unique_ptr<NetworkNamespace> serverSide;
    std::unique_ptr<ndisapi::TapPair> pair;
    std::unique_ptr<RecordingGameServer> gameServer;
    std::shared_ptr<ndisapi::Driver> driver;
    ndisapi::ADAPTER_HANDLE adapter = nullptr;
    std::unique_ptr<ProxyHarness> harness;
    App* app = nullptr;
    std::unique_ptr<AppsRegistry> registry;
    FakeCaptureContext capture;
    std::unique_ptr<Proxy> proxy;
    std::shared_ptr<WinpkFilterThread> engine;
};

} // namespace

TEST_F(CaptureEngineTapTest, TheGamesTrafficGoesThroughTheProxyAndDisablingRestoresTheDirectPath)
{
    if (runInsideNamespace()) {
        if (!skipped.empty())
            GTEST_SKIP() << skipped;
        return;
    }
    if (const auto refusal = makeLink(); !refusal.empty())
        GTEST_SKIP() << refusal;
    ASSERT_NO_FATAL_FAILURE(makeNetwork());

    // Without a packet thread the pair is a plain wire: the game reaches the server directly.
    {
        const auto [port, echo] = tcpExchange("before the proxy");
        EXPECT_EQ(echo, "before the proxy");
        ASSERT_EQ(gameServer->tcpPeers().size(), 1u);
        EXPECT_EQ(gameServer->tcpPeers().back(), std::string(gameAddress) + ":" + port);
    }

    startProxy();
    const auto tcpBefore = bridge().tcpSessions.load();
    const auto udpBefore = bridge().udpSessions.load();

    // TCP through the proxy: the server is reached from the bridge's socket, not the game's.
    {
        const auto [port, echo] = tcpExchange("hello over tcp");
        EXPECT_EQ(echo, "hello over tcp");
        ASSERT_EQ(gameServer->tcpPeers().size(), 2u);
        EXPECT_NE(portOf(gameServer->tcpPeers().back()), port);
        EXPECT_EQ(bridge().tcpSessions.load(), tcpBefore + 1);
    }

    // UDP through the proxy: the answers reach the game as from the server. The second datagram
    // follows the first answer: one sent while the flow's bridge connection is still being made is
    // dropped by the proxy, which a loaded machine made this test see now and then.
    {
        auto game = play({ "udp", "ping 1", "--replies", "1", "--then", "ping 2", "--then-replies", "1" });
        EXPECT_TRUE(game->finish()) << game->errors();
        std::vector<std::string> replies;
        for (const auto& line : game->lines())
            if (line.rfind("reply from=", 0) == 0)
                replies.push_back(line);
        const std::string from = "reply from=" + std::string(serverAddress) + ":" + std::to_string(gameServer->port());
        EXPECT_EQ(replies, std::vector<std::string>({ from + " data=ping 1", from + " data=ping 2" }));
        const auto port = portOf(game->value("local"));
        const auto peers = gameServer->udpPeers();
        ASSERT_EQ(peers.size(), 2u);
        EXPECT_NE(portOf(peers.front()), port);
        EXPECT_EQ(peers.front(), peers.back()) << "one flow for both datagrams";
        EXPECT_EQ(bridge().udpSessions.load(), udpBefore + 1);
    }

    // Disabled, the game's new traffic goes the direct way again.
    setEnabled(false);
    {
        const auto [port, echo] = tcpExchange("direct again");
        EXPECT_EQ(echo, "direct again");
        EXPECT_EQ(gameServer->tcpPeers().back(), std::string(gameAddress) + ":" + port);
        auto game = play({ "udp", "direct ping", "--replies", "1" });
        EXPECT_FALSE(game->waitLine("reply from=").empty()) << game->errors();
        EXPECT_EQ(gameServer->udpPeers().back(), std::string(gameAddress) + ":" + portOf(game->value("local")));
    }
    EXPECT_EQ(bridge().tcpSessions.load(), tcpBefore + 1);
    EXPECT_EQ(bridge().udpSessions.load(), udpBefore + 1);
}

TEST_F(CaptureEngineTapTest, DirectFramesToAProxiedFlowOrToTheLocalProxyGoNoFurther)
{
    if (runInsideNamespace()) {
        if (!skipped.empty())
            GTEST_SKIP() << skipped;
        return;
    }
    if (const auto refusal = makeLink(); !refusal.empty())
        GTEST_SKIP() << refusal;
    ASSERT_NO_FATAL_FAILURE(makeNetwork());
    startProxy();

    // A UDP flow through the proxy, its game waiting for a second answer.
    auto game = play({ "udp", "first", "--replies", "2" });
    ASSERT_FALSE(game->waitLine("reply from=").empty()) << game->errors();
    const std::string gamePort = portOf(game->value("local"));
    ASSERT_EQ(gameServer->udpPeers().size(), 1u);
    const std::string bridgePort = portOf(gameServer->udpPeers().back());
    ASSERT_NE(bridgePort, gamePort);

    // The server answers the game's port directly: the flow runs through the proxy, so the
    // packet thread drops it; the next answer, through the bridge, reaches the game.
    ASSERT_TRUE(gameServer->sendTo(gameAddress, std::uint16_t(std::stoi(gamePort)), "direct"));
    ASSERT_TRUE(testsupport::waitUntil(
        [] { return LogKeeper::count("Drop inbound UDP-frame because belongs to direct connection") > 0; }));
    ASSERT_TRUE(gameServer->sendTo(gameAddress, std::uint16_t(std::stoi(bridgePort)), "through the bridge"));
    EXPECT_TRUE(game->finish()) << game->errors();
    std::vector<std::string> data;
    for (const auto& line : game->lines())
        if (line.rfind("reply from=", 0) == 0)
            data.push_back(line.substr(line.find(" data=") + 6));
    EXPECT_EQ(data, std::vector<std::string>({ "first", "through the bridge" }));

    // An outside peer that reaches the local proxy's ports gets nowhere: its SYN and its
    // datagram stop at the adapter, and no bridge is asked for anything.
    const auto tcpBefore = bridge().tcpSessions.load();
    const auto udpBefore = bridge().udpSessions.load();
    int outside = -1;
    const bool entered = serverSide->run([&] {
        outside = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in proxyAddress {};
        proxyAddress.sin_family = AF_INET;
        proxyAddress.sin_port = htons(engine->local_tcp_port_v4());
        ::inet_pton(AF_INET, gameAddress, &proxyAddress.sin_addr);
        ::connect(outside, reinterpret_cast<sockaddr*>(&proxyAddress), sizeof proxyAddress);
    });
    ASSERT_TRUE(entered);
    ASSERT_GE(outside, 0);
    const std::string dropped = "Dropped inbound frame to the local proxy's port: ";
    EXPECT_TRUE(testsupport::waitUntil([&] { return LogKeeper::count(dropped + "[SYN] SRC=" + serverAddress) > 0; }));
    ASSERT_TRUE(gameServer->sendTo(gameAddress, engine->local_udp_port(), "outside"));
    EXPECT_TRUE(testsupport::waitUntil([&] {
        return LogKeeper::count(dropped + "SRC=" + serverAddress + ":" + std::to_string(gameServer->port())) > 0;
    }));
    pollfd entry { outside, POLLOUT, 0 };
    EXPECT_EQ(::poll(&entry, 1, 0), 0) << "the outside connect went through";
    ::close(outside);
    EXPECT_EQ(bridge().tcpSessions.load(), tcpBefore);
    EXPECT_EQ(bridge().udpSessions.load(), udpBefore);
}
