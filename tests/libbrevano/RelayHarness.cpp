/*
 * Runs the library against a local service and writes down what its connection callbacks report,
 * pool by pool. Harness signs in on a thread of its own that runs the io context, and its methods
 * hand calls over through onIo and turn errors into exceptions. The callbacks go into one
 * process-wide Journal, whose mutex and condition variable let a test block in waitFor until a
 * pool's record fits. Each Harness installs and clears that journal before it starts the library,
 * so two of them alive at once would share records.
 */
#include "RelayHarness.h"

#include "support/StartJournal.h"

#include <QByteArray>

#include <algorithm>
#include <stdexcept>

namespace relaytest {

using libbrevano::BridgePool;
using libbrevano::BridgePoolSocket;

// Matches whole names, so "writable:1" does not count "writable:0". Takes no lock: call it on the
// copy from Journal::of or inside a waitFor predicate, where the journal's mutex is held.
int PoolJournal::count(const std::string& name) const
{
    return static_cast<int>(std::count(order.begin(), order.end(), name));
}

namespace {

Journal& J()
{
    return Journal::instance();
}

// Sockets by address, to find the pool of a socket callback.
std::mutex socketsMutex;
// Nothing is erased here; a new socket at a reused address overwrites the old entry.
std::map<const BridgePoolSocket*, std::uint32_t> socketPools;

// Gives 0 for a socket that was never announced, so its events land in the journal of pool 0 and
// not in a real pool's. The lock is released before the caller's note() takes the journal's, so
// the two are never held together.
std::uint32_t poolOf(const BridgePoolSocket* socket)
{
    std::lock_guard lock(socketsMutex);
    auto it = socketPools.find(socket);
    return it == socketPools.end() ? 0 : it->second;
}

void onRejected(const std::shared_ptr<BridgePool>& pool, const std::string& reason)
{
    J().note(pool->id, [&](PoolJournal& j) {
        j.order.push_back("rejected");
        j.rejectReason = reason;
    });
}

void onPayload(const std::shared_ptr<BridgePool>& pool, const std::uint8_t* data, std::size_t size)
{
    J().note(pool->id, [&](PoolJournal& j) {
        j.order.push_back("payload");
        j.received.append(reinterpret_cast<const char*>(data), size);
    });
    // Called after note() has let go of the journal's mutex, so the hook may read the journal or
    // wait on it. By then the bytes are already in received.
    if (J().payloadSeen)
        J().payloadSeen(pool, std::string(reinterpret_cast<const char*>(data), size));
}

void onState(const std::shared_ptr<BridgePool>& pool, bool writable)
{
    J().note(pool->id, [&](PoolJournal& j) { j.order.push_back(writable ? "writable:1" : "writable:0"); });
}

void onPing(const std::shared_ptr<BridgePool>& pool, libbrevano::Ping ping)
{
    // Both vectors grow under one lock, so pings[i] was reported at pingTimes[i].
    J().note(pool->id, [&](PoolJournal& j) {
        j.order.push_back("ping");
        j.pings.push_back(ping);
        j.pingTimes.push_back(std::chrono::steady_clock::now());
    });
}

void onFin(const std::shared_ptr<BridgePool>& pool)
{
    J().note(pool->id, [&](PoolJournal& j) { j.order.push_back("fin"); });
}

void onCloseInitiated(const std::shared_ptr<BridgePool>& pool)
{
    J().note(pool->id, [&](PoolJournal& j) { j.order.push_back("close_initiated"); });
}

void onClosed(const std::shared_ptr<BridgePool>& pool)
{
    J().note(pool->id, [&](PoolJournal& j) { j.order.push_back("closed"); });
}

void onSocketCreated(const libbrevano::BridgePoolSocketStartupInfo* info)
{
    {
        // The address must be known before the first RTT or close callback, which carries the
        // socket but not its pool.
        std::lock_guard lock(socketsMutex);
        socketPools[info->socket.get()] = info->pool->id;
    }
    auto kept = *info;
    // The journal must not keep the pool or its socket alive.
    kept.pool.reset();
    kept.socket.reset();
    J().note(info->pool->id, [&](PoolJournal& j) {
        j.order.push_back("socket_created");
        j.created.push_back(kept);
    });
}

void onSocketRtt(const std::shared_ptr<BridgePoolSocket>& socket, std::uint16_t)
{
    // Only counted, which keeps periodic measurements out of the event order that tests compare.
    J().note(poolOf(socket.get()), [&](PoolJournal& j) { ++j.socketRtts; });
}

void onSocketClosed(const std::shared_ptr<BridgePoolSocket>& socket)
{
    J().note(poolOf(socket.get()), [&](PoolJournal& j) { j.order.push_back("socket_closed"); });
}

void onSocketDeleted(const BridgePoolSocket*)
{
    // Counted over all pools: the callback brings a bare pointer and no pool, and the pointer is
    // not looked up.
    J().deleted();
}

} // namespace

Journal& Journal::instance()
{
    static Journal journal;
    return journal;
}

// The library's callbacks are global, so this replaces whatever was set before. Repeating it for
// each Harness changes nothing.
void Journal::install()
{
    brevano_callback_connection_rejected = &onRejected;
    brevano_callback_connection_payload_received = &onPayload;
    brevano_callback_connection_upstream_buffer_state_changed = &onState;
    brevano_callback_connection_ping_measured = &onPing;
    brevano_callback_connection_tcp_fin_received = &onFin;
    brevano_callback_connection_close_initiated = &onCloseInitiated;
    brevano_callback_connection_closed = &onClosed;
    brevano_callback_connection_socket_created = &onSocketCreated;
    brevano_callback_connection_socket_rtt_measured = &onSocketRtt;
    brevano_callback_connection_socket_closed = &onSocketClosed;
    brevano_callback_connection_socket_deleted = &onSocketDeleted;
}

// Forgets the pools and the deletion count of an earlier test. The payloadSeen hook and the socket
// addresses stay as they are.
void Journal::clear()
{
    std::lock_guard lock(mutex);
    pools.clear();
    deletions = 0;
}

bool Journal::waitFor(
    std::uint32_t id, const std::function<bool(const PoolJournal&)>& predicate, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex);
    // The predicate runs under the mutex, so it must look only at the journal it is given and not
    // call Journal's methods. pools[id] makes an empty record for a pool with no events yet, so
    // waiting may begin before the first one. Returns the predicate's last answer, false after a
    // time-out.
    return changed.wait_for(lock, timeout, [&] { return predicate(pools[id]); });
}

PoolJournal Journal::of(std::uint32_t id)
{
    std::lock_guard lock(mutex);
    // A copy, so the caller can read it without the lock while callbacks go on writing. An unknown
    // id gives an empty record.
    return pools[id];
}

std::size_t Journal::deletedSockets()
{
    std::lock_guard lock(mutex);
    return deletions;
}

// The change runs under the mutex and must not call back into the journal, which would lock it
// again.
void Journal::note(std::uint32_t id, const std::function<void(PoolJournal&)>& change)
{
    {
        std::lock_guard lock(mutex);
        change(pools[id]);
    }
    // Wakes all waiters, as they may be waiting for different pools and each checks its own
    // predicate. Notifying after the unlock spares them from blocking on the mutex at once.
    changed.notify_all();
}

void Journal::deleted()
{
    {
        std::lock_guard lock(mutex);
        ++deletions;
    }
    changed.notify_all();
}

// The hop from bridge 2 to bridge 3 is far slower than a loopback ping measured on a loaded
// machine, so that bridge 3 alone stays FS 102's best route whatever the measurement's noise (a
// loaded machine's ping to bridge 3 ran more than 30 ms late).
std::shared_ptr<const service::World> relayWorld(int exitDelayMs, int secondExitDelayMs)
{
    // The bridges share their port numbers and differ by loopback address. The first delay goes to
    // bridge 1, the second to bridge 5. For FS 102 the service's figures are 2 ms from bridge 3,
    // but 300 + 2 = 302 ms from bridge 2 by way of bridge 3. FS 104 lies in dc3's subnet, yet has
    // no remote ping of its own.
    const std::string text = R"({
      "accounts": [{"email": "demo@brevano.local", "password": "brevano-demo", "userId": 1, "continent": "EU"}],
      "cities": [{"id": 1, "name": "Here", "continent": "EU"}],
      "bridges": [
        {"id": 1, "name": "exit-101", "ipv4": "127.0.0.41", "firstPort": 47001, "secondPort": 47002,
         "continent": "EU", "delayMs": )"
        + std::to_string(exitDelayMs) + R"(},
        {"id": 2, "name": "middle", "ipv4": "127.0.0.42", "firstPort": 47001, "secondPort": 47002, "continent": "EU"},
        {"id": 3, "name": "exit-102", "ipv4": "127.0.0.43", "firstPort": 47001, "secondPort": 47002, "continent": "EU"},
        {"id": 4, "name": "exit-103a", "ipv4": "127.0.0.44", "firstPort": 47001, "secondPort": 47002, "continent": "NA"},
        {"id": 5, "name": "exit-103b", "ipv4": "127.0.0.45", "firstPort": 47001, "secondPort": 47002, "continent": "NA",
         "delayMs": )"
        + std::to_string(secondExitDelayMs) + R"(}
      ],
      "finalServers": [
        {"id": 101, "name": "fs101", "continent": "EU", "address": "127.0.1.41"},
        {"id": 102, "name": "fs102", "continent": "EU", "address": "127.0.1.42", "ipv6": "::1", "flag": 1},
        {"id": 103, "name": "fs103", "continent": "NA", "address": "127.0.3.43"},
        {"id": 104, "name": "fs104", "continent": "NA", "address": "127.0.3.44", "flag": 1}
      ],
      "datacenters": [
        {"id": 1, "cityId": 1, "name": "dc1", "subnets": ["127.0.1.41/32"], "bridges": [1],
         "remotePings": [{"finalServerId": 101, "ping": 2}]},
        {"id": 2, "cityId": 1, "name": "dc2", "subnets": ["127.0.1.42/32"], "bridges": [3],
         "remotePings": [{"finalServerId": 102, "ping": 2}]},
        {"id": 3, "cityId": 1, "name": "dc3", "subnets": ["127.0.3.0/24"], "bridges": [4, 5],
         "remotePings": [{"finalServerId": 103, "ping": 3}]}
      ],
      "bridgePings": [{"from": 2, "to": 1, "ping": 5}, {"from": 2, "to": 3, "ping": 300}],
      "apps": [{"id": 7, "name": "Game", "finalServerIds": [101, 102, 103], "datacenterIds": [1, 2, 3]}]
    })";
    return std::make_shared<service::World>(service::World::fromJson(QByteArray::fromStdString(text), "relay.json"));
}

libbrevano::RelayTiming Harness::fastTiming()
{
    // Starts from the library's defaults, so a field not set below keeps the product's value.
    libbrevano::RelayTiming t;
    t.socketPingPeriod = std::chrono::milliseconds(100);
    t.openTimeout = std::chrono::milliseconds(3000);
    t.udpOpenRepeat = std::chrono::milliseconds(100);
    t.bridgePingTimeout = std::chrono::milliseconds(300);
    // Every TCP route on the route threads, the path with hand-overs between threads.
    t.tcpRoutesOnIoThread = 0;
    return t;
}

Harness::Harness(std::shared_ptr<const service::World> world, libbrevano::RelayTiming timing)
    : service(std::move(world))
    , io(std::make_shared<boost::asio::io_context>())
    , api(std::make_shared<libbrevano::API>(io))
{
    // Callbacks are in place and the journal is empty before anything can connect.
    Journal::instance().install();
    Journal::instance().clear();
    service.connect(*api);
    api->set_relay_timing__threadsafe(timing);
    // Keeps run() from returning while no handler is queued; it must exist before the thread
    // starts.
    work.emplace(io->get_executor());
    thread = std::thread([io = io] { io->run(); });
    testsupport::StartJournal start;
    auto result = testsupport::spawnStart(*io, api,
        start.options(testsupport::LocalService::demoEmail,
            libbrevano::LoginByPassword { testsupport::LocalService::demoPassword }));
    if (auto error = result.get())
        throw std::runtime_error("Sign-in failed: " + error.message());
}

// The order matters: stop() ends the library's work, dropping the guard lets run() return once the
// remaining handlers are done, and only then can join() finish.
Harness::~Harness()
{
    api->stop();
    work.reset();
    thread.join();
}

// App 7 is the one app of relayWorld. Port 0 stands for the port of the final server's local game
// server. For an id the world does not list, destination keeps its default value.
libbrevano::CreateConnectionArgs Harness::argsFor(
    std::int32_t protocol, libbrevano::FinalServerID finalServer, int routes, libbrevano::Port port)
{
    libbrevano::CreateConnectionArgs args;
    args.app.id = 7;
    args.protocol = protocol;
    args.udp_routes = static_cast<std::uint8_t>(routes);
    args.final_server.value = static_cast<std::uint32_t>(finalServer);
    args.final_server.index = libbrevano::FINAL_SERVER_CHOICE_STATIC;
    for (const auto& f : service.world().servers().finalServers)
        if (f.id == finalServer)
            args.destination = libbrevano::IpAddressSlot::fromIpv4(f.address);
    args.destination_port = port ? port : gameServer(finalServer).port();
    args.owner = std::make_shared<libbrevano::ConnectionOwner>(libbrevano::ConnectionOwner { "game.exe", 4242 });
    return args;
}

// Asks without creating a pool; an empty string means the connection would not be refused.
std::string Harness::refusal(std::int32_t protocol, libbrevano::FinalServerID finalServer)
{
    return api->get_relay_refusal__threadsafe(argsFor(protocol, finalServer)).message();
}

std::shared_ptr<libbrevano::BridgePool> Harness::createPool(
    std::int32_t protocol, libbrevano::FinalServerID finalServer, int routes, libbrevano::Port port)
{
    const auto args = argsFor(protocol, finalServer, routes, port);
    auto result = onIo([&] { return api->create_bridge_pool(args); });
    // The result holds either an error or, as its second alternative, the pool. Throwing lets a
    // test expect a refusal with EXPECT_THROW.
    if (auto* error = std::get_if<libbrevano::Error>(&result))
        throw std::runtime_error("create_bridge_pool: " + error->message());
    return std::get<1>(result);
}

// The first bytes go along with start(). Returning means only that the start was accepted; wait on
// the journal for an answer.
std::shared_ptr<libbrevano::BridgePool> Harness::openPool(
    std::int32_t protocol, libbrevano::FinalServerID finalServer, const std::string& first, int routes)
{
    auto pool = createPool(protocol, finalServer, routes);
    const int started = onIo([&] { return pool->start(first.data(), first.size()); });
    if (started != 0)
        throw std::runtime_error(std::string("start: ") + brevano_get_error_string(started));
    return pool;
}

int Harness::send(const std::shared_ptr<libbrevano::BridgePool>& pool, const std::string& bytes)
{
    // The code from send_payload is passed on as it is, not thrown, so callers have to check it.
    return onIo([&] { return pool->send_payload(bytes.data(), bytes.size()); });
}

void Harness::pingEverything(int pingsPerBridge)
{
    // Lives on this stack frame while the run holds its address, so a started run must be waited
    // for before returning.
    std::promise<int> done;
    libbrevano::PingRoutesOptions options;
    options.pings_per_bridge = pingsPerBridge;
    options.user_data = &done;
    options.on_done = [](int error, const BREVANO_PING_RATE_LIMIT_DETECTOR_STATISTIC*, BREVANO_USER_DATA user) {
        static_cast<std::promise<int>*>(user)->set_value(error);
    };
    auto started = onIo([&] { return api->get_nullable_network_map()->ping_routes(options); });
    if (started)
        throw std::runtime_error("ping_routes: " + started.message());
    // Blocks until on_done. Bridges that stay silent do not make this throw; only a run that ends
    // with a non-zero error does.
    if (const int error = done.get_future().get())
        throw std::runtime_error(std::string("ping run: ") + brevano_error_to_string(error));
}

} // namespace relaytest
