#include "support/ProxyHarness.h"

#include "account/InitialData.h"
#include "catalogue/App.h"
#include "catalogue/ProxyRuleSet.h"
#include "monitoring/connection/Connection.h"
#include "proxy/closers/ProxyConnOwner.h"
#include "proxy/rules/ProxyRule.h"
#include "runtime/ClientBase.h"
#include "support/CommandLine.h"
#include "support/StartJournal.h"

#include <boost/asio/post.hpp>

#include <poll.h>
#include <sys/socket.h>

#include <cstring>
#include <future>
#include <stdexcept>

namespace proxytest {

namespace {

std::shared_ptr<const service::World> world(const std::string& remoteRange, bool demoIpv6)
{
    // Final servers 101 and 102 behind their own exit bridges, on loopback addresses of their own.
    std::string text = R"({
      "accounts": [{"email": "demo@brevano.local", "password": "brevano-demo", "userId": 1, "continent": "EU"}],
      "cities": [{"id": 1, "name": "Here", "continent": "EU"}],
      "bridges": [
        {"id": 1, "name": "exit-101", "ipv4": "127.0.0.51", "firstPort": 47101, "secondPort": 47102, "continent": "EU"@EXIT6@},
        {"id": 2, "name": "exit-102", "ipv4": "127.0.0.52", "firstPort": 47101, "secondPort": 47102, "continent": "EU"}
      ],
      "finalServers": [
        {"id": 101, "name": "fs101", "continent": "EU", "address": "127.0.1.51"@SERVER6@},
        {"id": 102, "name": "fs102", "continent": "EU", "address": "127.0.1.52"}
      ],
      "datacenters": [
        {"id": 1, "cityId": 1, "name": "dc1", "subnets": ["127.0.1.51/32"@REMOTE@], "bridges": [1],
         "remotePings": [{"finalServerId": 101, "ping": 2}]},
        {"id": 2, "cityId": 1, "name": "dc2", "subnets": ["127.0.1.52/32"], "bridges": [2],
         "remotePings": [{"finalServerId": 102, "ping": 2}]}
      ],
      "apps": [{"id": 7, "name": "Game", "finalServerIds": [101, 102], "datacenterIds": [1, 2]},
               {"id": 8, "name": "Other game", "finalServerIds": [101], "datacenterIds": [1]}]
    })";
    const auto put = [&text](const std::string& mark, const std::string& value) {
        text.replace(text.find(mark), mark.size(), value);
    };
    put("@REMOTE@", remoteRange.empty() ? std::string() : ", \"" + remoteRange + "\"");
    put("@EXIT6@", demoIpv6 ? std::string(", \"exitIpv6\": \"") + ProxyHarness::kDemoBridge6 + "\"" : "");
    put("@SERVER6@", demoIpv6 ? std::string(", \"flag\": 1, \"ipv6\": \"") + ProxyHarness::kDemoServer6 + "\"" : "");
    return std::make_shared<service::World>(service::World::fromJson(QByteArray::fromStdString(text), "proxy.json"));
}

} // namespace

ProxyHarness::ProxyHarness(DivertDriver driver, const std::string& remoteRange, bool demoIpv6)
    : service(world(remoteRange, demoIpv6))
    , driver(driver)
{
    client = std::make_shared<ClientBase>();
    if (!client->init(testsupport::commandLine({ "--ws=" + service.address() })))
        throw std::runtime_error("The client runtime did not start");
    service.connect(*client->api);
    libbrevano::RelayTiming timing;
    timing.socketPingPeriod = std::chrono::milliseconds(100);
    timing.openTimeout = std::chrono::milliseconds(2000);
    timing.downstreamSuspendLongest = std::chrono::milliseconds(5);
    // Every TCP route on the route threads, the path with hand-overs between threads.
    timing.tcpRoutesOnIoThread = 0;
    client->api->set_relay_timing__threadsafe(timing);
    testsupport::StartJournal start;
    auto result = testsupport::spawnStart(*client->ioContext, client->api,
        start.options(testsupport::LocalService::demoEmail,
            libbrevano::LoginByPassword { testsupport::LocalService::demoPassword }));
    if (auto error = result.get())
        throw std::runtime_error("Sign-in failed: " + error.message());
    proxifyRule = std::make_shared<ProxyRule>();
    proxifyRule->kind = ProxyRule::Proxify;
    ProxyContext::install(*this);
}

ProxyHarness::~ProxyHarness()
{
    if (server)
        server->stop();
    client->stop();
    ProxyContext::uninstall(*this);
}

void ProxyHarness::record(std::uint64_t endpointId, const RawSocketAddress& remote, const std::uint8_t* data,
    std::size_t length, const UdpOptions& options)
{
    InjectedDatagram datagram;
    datagram.endpointId = endpointId;
    sockaddr_storage address {};
    std::memcpy(&address, remote.data(), remote.size());
    const std::size_t size = address.ss_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    std::memcpy(datagram.remote.data(), remote.data(), size);
    datagram.remote.resize(size);
    datagram.payload.assign(reinterpret_cast<const char*>(data), length);
    datagram.options = options;
    {
        std::lock_guard lock(mutex);
        injections.push_back(std::move(datagram));
    }
    changed.notify_all();
}

int ProxyHarness::postUdpReceive(std::uint64_t endpointId, const RawSocketAddress& remote, const std::uint8_t* data,
    std::size_t length, const UdpOptions& options)
{
    if (recordInjections.load())
        record(endpointId, remote, data, length, options);
    if (deliverThroughDriver.load())
        return ProxyContext::postUdpReceive(endpointId, remote, data, length, options);
    return injectStatus.load();
}

App* ProxyHarness::makeApp(libbrevano::AppID id, libbrevano::FinalServerID server, const QString& rules)
{
    auto record = std::make_shared<libbrevano::AppRecord>();
    record->id = id;
    record->supports_tcp = record->supports_udp = record->routes_configurable = true;
    AppDescriptor descriptor;
    descriptor.record = record;
    descriptor.id = id;
    descriptor.name = QStringLiteral("Game %1").arg(id);
    descriptor.finalServerIds = { server };
    auto datacenters = std::make_shared<DatacenterTable>();
    std::optional<ProxyRuleSet> parsed;
    if (!rules.isEmpty())
        parsed = parseAppRules(id, rules, datacenters, std::make_shared<IpGroupTable>());
    auto* app = new App(descriptor, datacenters, std::move(parsed), &appOwner);
    // Without a keeper the app stores nothing: it takes the server, and then it can be enabled.
    if (!app->switch_to_static_fs(server) || !app->enable())
        throw std::logic_error("the harness's game cannot be routed");
    return app;
}

std::shared_ptr<ProxyConnOwner> ProxyHarness::owner(std::uint32_t processId, const std::wstring& name)
{
    auto record = std::make_shared<ProxyConnOwner>();
    record->processId = processId;
    record->processName = name;
    return record;
}

std::shared_ptr<LocalServer> ProxyHarness::startServer(LocalServer::Timing timing)
{
    server = std::make_shared<LocalServer>(driver, table, timing);
    hook(server);
    ports = server->start();
    return server;
}

void ProxyHarness::hook(const std::shared_ptr<LocalServer>& s)
{
    server = s;
    s->on_connection_created = [this](const std::shared_ptr<Connection>& c) { note({ "created", c->id, {}, c }); };
    s->on_close_initiated = [this](const std::shared_ptr<Connection>& c) { note({ "close_initiated", c->id, {}, c }); };
    s->on_connection_closed = [this](const std::shared_ptr<Connection>& c) { note({ "closed", c->id, {}, c }); };
    s->on_connection_rejected = [this](const std::shared_ptr<Connection>& c, const std::string& reason) {
        note({ "rejected", c->id, reason, c });
    };
    s->on_high_rtt = [this] { note({ "high_rtt", 0, {}, nullptr }); };
}

void ProxyHarness::stopServer()
{
    server->stop();
    onIo([] {}); // the shutdown has run
    onIo([] {}); // and what it posted: the closes of the pools
}

void ProxyHarness::recordTcp(App* app, const tcp::endpoint& local, const tcp::endpoint& remote,
    std::shared_ptr<ProxyRule> rule, std::shared_ptr<ProxyConnOwner> ownerRecord)
{
    TcpControlBlock block;
    block.app = app;
    block.tuple = ConnectionTuple::fromAddresses(6, local.port(), remote.port(), local.address(), remote.address());
    block.owner = ownerRecord ? std::move(ownerRecord) : owner();
    block.rule = rule ? std::move(rule) : proxifyRule;
    const TcpControlBlockKey key { static_cast<std::uint8_t>(local.address().is_v4() ? 1 : 0), local.port() };
    std::unique_lock lock(table->tcp_lock);
    table->tcp_table[key] = std::move(block);
}

void ProxyHarness::recordUdp(App* app, const udp::endpoint& local, const udp::endpoint& remote,
    std::uint64_t endpointId, UdpOptions options, std::shared_ptr<ProxyRule> rule,
    std::shared_ptr<ProxyConnOwner> ownerRecord)
{
    std::lock_guard lock(table->udp_lock);
    auto& block = table->udp_table[flowKey(local, remote)];
    block.app = app;
    block.tuple = ConnectionTuple::fromAddresses(17, local.port(), remote.port(), local.address(), remote.address());
    block.owner = ownerRecord ? std::move(ownerRecord) : owner();
    block.rule = rule ? std::move(rule) : proxifyRule;
    block.first_seen = std::chrono::steady_clock::now();
    block.udp_options = std::move(options);
    block.endpoint_id = endpointId;
}

bool ProxyHarness::queueDatagram(std::uint16_t localPort, const udp::endpoint& remote, const std::string& payload)
{
    const UpstreamDatagram datagram { static_cast<std::uint16_t>(remote.address().is_v4() ? 4 : 6), localPort,
        remote.data(), reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size() };
    const auto handedOff = queueUpstreamDatagram(table, datagram, *client->ioContext);
    if (handedOff == UpstreamHandOff::NoMemory)
        throw std::runtime_error("The datagram cannot be queued");
    return handedOff != UpstreamHandOff::QueueFull;
}

void ProxyHarness::onIo(std::function<void()> f)
{
    std::promise<void> done;
    boost::asio::post(*client->ioContext, [&] {
        f();
        done.set_value();
    });
    done.get_future().get();
}

tcp::endpoint ProxyHarness::gameServerTcp(libbrevano::FinalServerID id)
{
    auto* game = service.service().relays().gameServer(id);
    return tcp::endpoint(boost::asio::ip::address_v4(game->plan().ipv4), game->port());
}

udp::endpoint ProxyHarness::gameServerUdp(libbrevano::FinalServerID id)
{
    const auto endpoint = gameServerTcp(id);
    return udp::endpoint(endpoint.address(), endpoint.port());
}

tcp::socket ProxyHarness::connectGame(App* app, const tcp::endpoint& destination, bool record)
{
    tcp::socket socket(gameIo);
    socket.open(tcp::v4());
    const auto loopback = boost::asio::ip::address_v4::loopback();
    // With WinpkFilter the rewritten connection arrives as from the server the game asked for,
    // at the game's own address.
    const bool rewritten
        = driver == DivertDriver::WinpkFilter && destination.address().is_v4() && destination.address().is_loopback();
    socket.bind(tcp::endpoint(rewritten ? destination.address() : boost::asio::ip::address(loopback), 0));
    if (record)
        recordTcp(app, tcp::endpoint(loopback, socket.local_endpoint().port()), destination);
    socket.connect(tcp::endpoint(loopback, ports.tcp4));
    return socket;
}

udp::socket ProxyHarness::gameUdpSocket(App* app, const udp::endpoint& destination, bool record)
{
    udp::socket socket(gameIo);
    socket.open(udp::v4());
    socket.bind(udp::endpoint(destination.address(), 0));
    if (record)
        recordUdp(
            app, udp::endpoint(boost::asio::ip::address_v4::loopback(), socket.local_endpoint().port()), destination);
    return socket;
}

void ProxyHarness::sendToServer(udp::socket& socket, const std::string& payload)
{
    socket.send_to(boost::asio::buffer(payload), udp::endpoint(boost::asio::ip::address_v4::loopback(), ports.udp));
}

namespace {

// Waits for the descriptor to become readable until `deadline`; false when the time is up.
bool readable(int fd, std::chrono::steady_clock::time_point deadline)
{
    const auto left
        = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
        return false;
    pollfd entry { fd, POLLIN, 0 };
    return ::poll(&entry, 1, static_cast<int>(left.count())) > 0;
}

} // namespace

std::string ProxyHarness::readBytes(tcp::socket& socket, std::size_t size, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string data;
    char chunk[65536];
    while (data.size() < size && readable(socket.native_handle(), deadline)) {
        const auto got = ::recv(socket.native_handle(), chunk, std::min(sizeof chunk, size - data.size()), 0);
        if (got <= 0)
            break;
        data.append(chunk, static_cast<std::size_t>(got));
    }
    return data;
}

std::string ProxyHarness::readToEnd(tcp::socket& socket, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string data;
    char chunk[65536];
    while (readable(socket.native_handle(), deadline)) {
        const auto got = ::recv(socket.native_handle(), chunk, sizeof chunk, 0);
        if (got <= 0)
            break;
        data.append(chunk, static_cast<std::size_t>(got));
    }
    return data;
}

std::string ProxyHarness::receive(udp::socket& socket, std::chrono::milliseconds timeout)
{
    if (!readable(socket.native_handle(), std::chrono::steady_clock::now() + timeout))
        return {};
    std::string data(65536, '\0');
    const auto got = ::recv(socket.native_handle(), data.data(), data.size(), 0);
    data.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return data;
}

void ProxyHarness::note(ServerEvent event)
{
    {
        std::lock_guard lock(mutex);
        journal.push_back(std::move(event));
    }
    changed.notify_all();
}

std::vector<ServerEvent> ProxyHarness::events()
{
    std::lock_guard lock(mutex);
    return journal;
}

std::vector<std::string> ProxyHarness::eventsOf(std::int32_t id)
{
    std::vector<std::string> kinds;
    for (const auto& event : events())
        if (event.id == id)
            kinds.push_back(event.kind);
    return kinds;
}

bool ProxyHarness::waitForEvent(
    const std::function<bool(const std::vector<ServerEvent>&)>& predicate, std::chrono::milliseconds timeout)
{
    // The predicate may read more than the journal (a pool's close reason, which no event of the
    // server's announces): it is asked again every few milliseconds too, not only at each event.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex);
    while (!predicate(journal)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        changed.wait_for(lock, std::chrono::milliseconds(5));
    }
    return true;
}

std::vector<InjectedDatagram> ProxyHarness::injected()
{
    std::lock_guard lock(mutex);
    return injections;
}

bool ProxyHarness::waitForInjected(std::size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, timeout, [&] { return injections.size() >= count; });
}

} // namespace proxytest
