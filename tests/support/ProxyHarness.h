#pragma once

// The local proxy end to end in one process: the local service with its bridges and echo game
// servers, a client runtime signed in to it, and the control-block table written as the capture
// side writes it, so that real sockets from the game's side go through the local server, the
// routing library's bridge pools and a bridge to the game server.
//
//     proxytest::ProxyHarness h(DivertDriver::NetFilter);
//     App* game = h.makeApp();
//     h.startServer();
//     auto socket = h.connectGame(game, h.gameServerTcp());   // recorded, then connected
//
// The harness is the process's `ProxyContext` while it lives: its client runtime, the
// multi-internet switch, a switch for RTT spike checks, and the NetFilter datagram injection,
// which it records.
#include "app/storage/DivertDriver.h"
#include "proxy/LocalServer.h"
#include "proxy/ProxyContext.h"
#include "proxy/redirection/ProtocolControlBlocks.h"
#include "support/LocalService.h"
#include "support/TestSupport.h"

#include <libbrevano/types.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/udp.hpp>

#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class App;
class ClientBase;
class Connection;
struct ProxyConnOwner;
struct ProxyRule;
struct ProxyRuleSet;

namespace proxytest {

using tcp = boost::asio::ip::tcp;
using udp = boost::asio::ip::udp;

// One call of the local server's five callbacks.
struct ServerEvent {
    std::string kind; // "created", "close_initiated", "closed", "rejected", "high_rtt"
    std::int32_t id = 0;
    std::string reason;
    std::shared_ptr<Connection> connection;
};

// One datagram the local server injected towards an app's NetFilter socket.
struct InjectedDatagram {
    std::uint64_t endpointId = 0;
    udp::endpoint remote;
    std::string payload;
    UdpOptions options;
};

class ProxyHarness : public ProxyContext {
public:
    static constexpr libbrevano::AppID appId = 7;
    static constexpr libbrevano::FinalServerID finalServer = 101;

    // `remoteRange`: a further range of final server 101's datacenter (game servers away from
    // loopback, in a namespace of the test), relayed by its bridge. `demoIpv6`: final server 101
    // has the IPv6 address kDemoServer6 too, and its bridge's exits to IPv6 game servers leave from
    // kDemoBridge6, so that a game server there tells what its bridge brought (for tests in a
    // namespace whose loopback holds fd00:192:168:77::/64).
    explicit ProxyHarness(
        DivertDriver driver = DivertDriver::NetFilter, const std::string& remoteRange = {}, bool demoIpv6 = false);
    static constexpr const char* kDemoServer6 = "fd00:192:168:77::151";
    static constexpr const char* kDemoBridge6 = "fd00:192:168:77::51";
    ~ProxyHarness() override;

    ProxyHarness(const ProxyHarness&) = delete;
    ProxyHarness& operator=(const ProxyHarness&) = delete;

    // --- ProxyContext ---
    std::shared_ptr<ClientBase> clientBase() const override { return client; }
    bool multiInternetEnabled() const override { return multiInternet; }
    bool checkRttSpikes() const override { return spikeChecks.load(); }
    int postUdpReceive(std::uint64_t endpointId, const RawSocketAddress& remote, const std::uint8_t* data,
        std::size_t length, const UdpOptions& options) override;
    // A plain flag of the test's thread, as the application's switch is of the GUI thread.
    bool multiInternet = false;
    std::atomic<bool> spikeChecks { false };
    // NetFilter injection answers this status (0: delivered).
    std::atomic<int> injectStatus { 0 };
    // NetFilter injection goes through the driver for real (recorded as well); for runs with the
    // capture engine.
    std::atomic<bool> deliverThroughDriver { false };
    // Injections are recorded (a copy each) unless a benchmark turns it off: a flood's copies
    // would fill memory and cost the I/O thread more than the path it measures.
    std::atomic<bool> recordInjections { true };

    // An app of the world with `rules` (a plain proxify rule when none), its final server pinned
    // and enabled; owned by the harness.
    App* makeApp(
        libbrevano::AppID id = appId, libbrevano::FinalServerID server = finalServer, const QString& rules = QString());
    // The proxify rule records are written with, and an owner record.
    std::shared_ptr<ProxyRule> rule() const { return proxifyRule; }
    static std::shared_ptr<ProxyConnOwner> owner(
        std::uint32_t processId = 4242, const std::wstring& name = L"game.exe");

    // Makes, hooks and starts a local server on this harness's table.
    std::shared_ptr<LocalServer> startServer(LocalServer::Timing timing = {});
    // Installs the event journal as the five callbacks of `server` (made elsewhere, by a Proxy).
    void hook(const std::shared_ptr<LocalServer>& server);
    // Stops the server and waits for its shutdown on the I/O thread.
    void stopServer();

    // --- What the capture side writes ---
    void recordTcp(App* app, const tcp::endpoint& local, const tcp::endpoint& remote,
        std::shared_ptr<ProxyRule> rule = {}, std::shared_ptr<ProxyConnOwner> owner = {});
    // The table's key of the flow from `local` to `remote` (WinpkFilter's keys carry no remote
    // port).
    UdpFlowKey flowKey(const udp::endpoint& local, const udp::endpoint& remote) const
    {
        return { local.port(), remote.address(), driver == DivertDriver::NetFilter ? remote.port() : std::uint16_t(0) };
    }
    // Fills the flow's control block as the NetFilter back-end does for a socket's datagram.
    void recordUdp(App* app, const udp::endpoint& local, const udp::endpoint& remote, std::uint64_t endpointId = 0,
        UdpOptions options = {}, std::shared_ptr<ProxyRule> rule = {}, std::shared_ptr<ProxyConnOwner> owner = {});
    // The NetFilter hand-off of one datagram from app port `localPort` to `remote`; false when
    // the queue was full.
    bool queueDatagram(std::uint16_t localPort, const udp::endpoint& remote, const std::string& payload);
    // Runs `f` on the I/O thread and waits for it.
    void onIo(std::function<void()> f);

    // --- The game's side ---
    tcp::endpoint gameServerTcp(libbrevano::FinalServerID id = finalServer);
    udp::endpoint gameServerUdp(libbrevano::FinalServerID id = finalServer);
    // A TCP socket of the game bound to 127.0.0.1, its control block recorded towards
    // `destination` (unless `record` is false), connected to the local server.
    tcp::socket connectGame(App* app, const tcp::endpoint& destination, bool record = true);
    // WinpkFilter: a game UDP socket as the filter's rewriting presents it to the server: sending
    // from the destination's address with the app's port. Its control block is recorded (unless
    // `record` is false).
    udp::socket gameUdpSocket(App* app, const udp::endpoint& destination, bool record = true);
    // Sends `payload` to the local server's UDP socket.
    void sendToServer(udp::socket& socket, const std::string& payload);
    // Reads exactly `size` bytes, or what comes until end of stream or `timeout` (asio's own
    // blocking reads ignore receive time-outs, so these poll the descriptor).
    static std::string readBytes(
        tcp::socket& socket, std::size_t size, std::chrono::milliseconds timeout = testsupport::walkStepBound);
    static std::string readToEnd(tcp::socket& socket, std::chrono::milliseconds timeout = testsupport::walkStepBound);
    static std::string receive(udp::socket& socket, std::chrono::milliseconds timeout = testsupport::walkStepBound);

    // --- The local server's callbacks and injections ---
    std::vector<ServerEvent> events();
    std::vector<std::string> eventsOf(std::int32_t id);
    bool waitForEvent(const std::function<bool(const std::vector<ServerEvent>&)>& predicate,
        std::chrono::milliseconds timeout = testsupport::walkStepBound);
    std::vector<InjectedDatagram> injected();
    bool waitForInjected(std::size_t count, std::chrono::milliseconds timeout = testsupport::walkStepBound);

    testsupport::LocalService service;
    std::shared_ptr<ClientBase> client;
    std::shared_ptr<ProtocolControlBlocks> table = std::make_shared<ProtocolControlBlocks>();
    std::shared_ptr<LocalServer> server;
    LocalServer::Ports ports;
    const DivertDriver driver;
    boost::asio::io_context gameIo; // the game's sockets are used synchronously

private:
    void note(ServerEvent event);
    void record(std::uint64_t endpointId, const RawSocketAddress& remote, const std::uint8_t* data, std::size_t length,
        const UdpOptions& options);

    QObject appOwner;
    std::shared_ptr<ProxyRule> proxifyRule;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<ServerEvent> journal;
    std::vector<InjectedDatagram> injections;
};

} // namespace proxytest
