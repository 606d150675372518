// What a bridge pool and one bridge (with no added delay) cost against talking to the game
// server directly: round trips and throughput of UDP datagrams and of a TCP stream, at 1 and 64
// concurrent flows. Each run sends the same traffic both ways, directly first, and reports both
// with the difference: added_p50_us / added_p99_us (round trips) and relay_ratio (throughput).
#include "AllocationCounter.h"

#include "service/LocalService.h"

#include <libbrevano/api.h>

#include <benchmark/benchmark.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using udp = asio::ip::udp;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t messageSize = 64;
constexpr std::size_t chunkSize = 16 * 1024;
constexpr std::size_t datagramSize = 1200;
constexpr std::size_t tcpWindow = 256 * 1024;
constexpr std::size_t udpBurst = 16;
constexpr auto burstTimeout = std::chrono::milliseconds(20);
// A UDP message whose echo has not come by then was lost on the way (a loaded machine's loopback
// drops some): the warm-up sends it again, a round trip counts it lost and sends the next. Far
// past a round trip, even a sanitized one beside busy loops.
constexpr auto echoWait = std::chrono::seconds(1);

const std::uint8_t* payloadBytes()
{
    static const std::vector<std::uint8_t> bytes(chunkSize, 0x5A);
    return bytes.data();
}

// One game connection: to the echo server directly, or through a bridge pool. I/O thread.
class Flow {
public:
    virtual ~Flow() = default;
    virtual void send(const std::uint8_t* data, std::size_t size) = 0;
    virtual bool canSend() const = 0;
    virtual void close() = 0;

    std::function<void(std::size_t)> onData;
    std::function<void()> onWritable;
};

class DirectUdp final : public Flow {
public:
    DirectUdp(asio::io_context& io, udp::endpoint to)
        : socket(io)
    {
        socket.open(udp::v4());
        socket.connect(to);
        socket.non_blocking(true);
        receive();
    }
    void send(const std::uint8_t* data, std::size_t size) override
    {
        boost::system::error_code ec;
        socket.send(asio::buffer(data, size), 0, ec);
    }
    bool canSend() const override { return true; }
    void close() override
    {
        closed = true;
        boost::system::error_code ec;
        socket.close(ec);
    }

private:
    void receive()
    {
        socket.async_receive(asio::buffer(buffer), [this](const boost::system::error_code& ec, std::size_t n) {
            if (closed || ec == asio::error::operation_aborted)
                return;
            if (!ec && onData)
                onData(n);
            receive();
        });
    }
    udp::socket socket;
    std::array<std::uint8_t, 65536> buffer {};
    bool closed = false;
};

class DirectTcp final : public Flow {
public:
    DirectTcp(asio::io_context& io, tcp::endpoint to)
        : socket(io)
    {
        socket.connect(to);
        socket.set_option(tcp::no_delay(true));
        receive();
    }
    // Data stays the caller's until the write ends; one write at a time.
    void send(const std::uint8_t* data, std::size_t size) override
    {
        writing = true;
        asio::async_write(socket, asio::buffer(data, size), [this](const boost::system::error_code&, std::size_t) {
            writing = false;
            if (!closed && onWritable)
                onWritable();
        });
    }
    bool canSend() const override { return !writing; }
    void close() override
    {
        closed = true;
        boost::system::error_code ec;
        socket.close(ec);
    }

private:
    void receive()
    {
        socket.async_read_some(asio::buffer(buffer), [this](const boost::system::error_code& ec, std::size_t n) {
            if (closed || ec)
                return;
            if (onData)
                onData(n);
            receive();
        });
    }
    tcp::socket socket;
    std::array<std::uint8_t, 65536> buffer {};
    bool writing = false;
    bool closed = false;
};

std::unordered_map<std::uint32_t, Flow*>& poolFlows()
{
    static std::unordered_map<std::uint32_t, Flow*> flows;
    return flows;
}

class PoolFlow final : public Flow {
public:
    explicit PoolFlow(std::shared_ptr<libbrevano::BridgePool> p)
        : pool(std::move(p))
    {
        poolFlows()[pool->id] = this;
    }
    ~PoolFlow() override { poolFlows().erase(pool->id); }
    void send(const std::uint8_t* data, std::size_t size) override { pool->send_payload(data, size); }
    bool canSend() const override { return writable; }
    void close() override
    {
        poolFlows().erase(pool->id);
        pool->close("benchmark done");
    }
    void setWritable(bool value)
    {
        writable = value;
        if (writable && onWritable)
            onWritable();
    }

private:
    std::shared_ptr<libbrevano::BridgePool> pool;
    bool writable = true;
};

void onPoolPayload(const std::shared_ptr<libbrevano::BridgePool>& pool, const std::uint8_t*, std::size_t size)
{
    auto it = poolFlows().find(pool->id);
    if (it != poolFlows().end() && it->second->onData)
        it->second->onData(size);
}

void onPoolState(const std::shared_ptr<libbrevano::BridgePool>& pool, bool writable)
{
    auto it = poolFlows().find(pool->id);
    if (it != poolFlows().end())
        static_cast<PoolFlow*>(it->second)->setWritable(writable);
}

const char* worldText = R"({
  "accounts": [{"email": "bench@brevano.local", "password": "bench", "userId": 1, "continent": "EU"}],
  "cities": [{"id": 1, "name": "Here", "continent": "EU"}],
  "bridges": [{"id": 1, "name": "bench", "ipv4": "127.0.0.61", "firstPort": 0, "secondPort": 0,
               "continent": "EU", "delayMs": 0}],
  "finalServers": [{"id": 101, "name": "echo", "continent": "EU", "address": "127.0.1.61"}],
  "datacenters": [{"id": 1, "cityId": 1, "name": "dc", "subnets": ["127.0.1.61/32"], "bridges": [1],
                   "remotePings": [{"finalServerId": 101, "ping": 1}]}],
  "apps": [{"id": 7, "name": "Game", "finalServerIds": [101], "datacenterIds": [1]}]
})";

// The local service with one bridge and one echo server, and a library instance signed in to
// it, made once per process.
class Network {
public:
    static Network& get()
    {
        static Network network;
        return network;
    }

    template <class F> auto onIo(F f)
    {
        std::packaged_task<decltype(f())()> task(std::move(f));
        auto result = task.get_future();
        asio::post(*io, [&task] { task(); });
        return result.get();
    }

    std::unique_ptr<Flow> open(int protocol, bool relayed)
    {
        auto* game = service->relays().gameServer(101);
        const asio::ip::address_v4 address(game->plan().ipv4);
        if (!relayed) {
            if (protocol == libbrevano::CONNECTION_PROTOCOL_UDP)
                return std::make_unique<DirectUdp>(*io, udp::endpoint(address, game->port()));
            return std::make_unique<DirectTcp>(*io, tcp::endpoint(address, game->port()));
        }
        libbrevano::CreateConnectionArgs args;
        args.app.id = 7;
        args.protocol = protocol;
        args.udp_routes = 1;
        args.final_server = { 101, libbrevano::FINAL_SERVER_CHOICE_STATIC };
        args.destination = libbrevano::IpAddressSlot::fromIpv4(address.to_uint());
        args.destination_port = game->port();
        auto result = api->create_bridge_pool(args);
        if (result.index() == 0)
            throw std::runtime_error(std::get<0>(result).message());
        auto pool = std::get<1>(result);
        if (pool->start(nullptr, 0) != 0)
            throw std::runtime_error("Cannot start a pool");
        return std::make_unique<PoolFlow>(pool);
    }

    std::shared_ptr<asio::io_context> io = std::make_shared<asio::io_context>();

private:
    Network()
    {
        service::LocalService::Config config;
        config.world = std::make_shared<service::World>(service::World::fromJson(worldText, "bench.json"));
        config.credentials = service::Credentials::generate();
        config.freeRelayPorts = true;
        service = std::make_unique<service::LocalService>(std::move(config));
        service->start();

        api = std::make_shared<libbrevano::API>(io);
        const char* hosts[] = { "127.0.0.1" };
        const std::uint16_t ports[] = { service->port() };
        api->web_service->set_endpoints__threadsafe(hosts, ports, 1);
        api->web_service->set_trusted_certificates__threadsafe(service->credentials().certificatePem);
        brevano_callback_connection_payload_received = &onPoolPayload;
        brevano_callback_connection_upstream_buffer_state_changed = &onPoolState;
        work.emplace(io->get_executor());
        thread = std::thread([io = io] { io->run(); });

        auto options = std::make_shared<libbrevano::StartupOptions>();
        options->email = "bench@brevano.local";
        options->loginMethod = libbrevano::LoginByPassword { "bench" };
        std::promise<libbrevano::Error> signedIn;
        asio::co_spawn(
            *io, api->start(options), [&](std::exception_ptr, libbrevano::Error e) { signedIn.set_value(e); });
        if (auto error = signedIn.get_future().get())
            throw std::runtime_error("Sign-in failed: " + error.message());
    }

    ~Network()
    {
        api->stop();
        work.reset();
        thread.join();
        service->stop();
    }

    std::unique_ptr<service::LocalService> service;
    std::shared_ptr<libbrevano::API> api;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::thread thread;
};

// Opens `flows` flows and exchanges one byte on each, so that routes are up before timing.
std::vector<std::unique_ptr<Flow>> openFlows(int protocol, bool relayed, int flows)
{
    auto& net = Network::get();
    return net.onIo([&] {
        std::vector<std::unique_ptr<Flow>> list;
        for (int i = 0; i < flows; ++i)
            list.push_back(net.open(protocol, relayed));
        return list;
    });
}

void warmUp(int protocol, std::vector<std::unique_ptr<Flow>>& flows)
{
    auto& net = Network::get();
    std::promise<void> done;
    std::size_t pending = flows.size();
    std::vector<char> answered(flows.size(), 0);
    asio::steady_timer again(*net.io);
    std::function<void()> sendUnanswered = [&] {
        for (std::size_t i = 0; i < flows.size(); ++i)
            if (!answered[i])
                flows[i]->send(payloadBytes(), 1);
        // A TCP stream loses nothing (and a byte sent twice would be read as the next message's).
        if (protocol != libbrevano::CONNECTION_PROTOCOL_UDP)
            return;
        again.expires_after(echoWait);
        again.async_wait([&](const boost::system::error_code& ec) {
            if (!ec && pending > 0)
                sendUnanswered();
        });
    };
    net.onIo([&] {
        for (std::size_t i = 0; i < flows.size(); ++i) {
            flows[i]->onData = [&, i](std::size_t) {
                if (!answered[i] && (answered[i] = 1) && --pending == 0)
                    done.set_value();
            };
        }
        sendUnanswered();
        return 0;
    });
    done.get_future().get();
    net.onIo([&] {
        again.cancel();
        for (auto& flow : flows)
            flow->onData = nullptr;
        return 0;
    });
    // The cancelled wait's completion runs before the timer goes.
    net.onIo([] { return 0; });
}

void closeFlows(std::vector<std::unique_ptr<Flow>>& flows)
{
    auto& net = Network::get();
    net.onIo([&] {
        for (auto& f : flows)
            f->close();
        return 0;
    });
    // Destroyed on the I/O thread, where their sockets live, and only after the completions the
    // close queued have run: those still point at the flows.
    net.onIo([&] {
        flows.clear();
        return 0;
    });
}

// Allocations in the whole process (client, bridge, echo server) per round trip of the last run.
double allocationsPerRoundTrip = 0;

// UDP messages of the last round trips that never came back.
int lostMessages = 0;

// Round trips of a 64-byte message, one at a time per flow; nanoseconds.
std::vector<double> roundTrips(int protocol, bool relayed, int flowCount, int perFlow)
{
    auto& net = Network::get();
    auto flows = openFlows(protocol, relayed, flowCount);
    warmUp(protocol, flows);
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(flowCount * perFlow));
    std::promise<void> done;
    int running = flowCount;
    lostMessages = 0;
    struct State {
        Clock::time_point sent;
        std::size_t got = 0;
        int left = 0;
        std::unique_ptr<asio::steady_timer> lost;
        std::function<void()> next;
    };
    std::vector<State> states(flows.size());
    const auto allocationsBefore = benchsupport::allocationCount();
    net.onIo([&] {
        for (std::size_t i = 0; i < flows.size(); ++i) {
            auto* flow = flows[i].get();
            auto& s = states[i];
            s.left = perFlow;
            s.lost = std::make_unique<asio::steady_timer>(*net.io);
            // Ends the message, echoed or lost, and sends the next one.
            const auto ended = [&] {
                s.got = 0;
                s.lost->cancel();
                if (--s.left == 0) {
                    if (--running == 0)
                        done.set_value();
                    return;
                }
                s.next();
            };
            s.next = [&, flow, ended] {
                s.sent = Clock::now();
                flow->send(payloadBytes(), messageSize);
                if (protocol != libbrevano::CONNECTION_PROTOCOL_UDP)
                    return;
                s.lost->expires_after(echoWait);
                s.lost->async_wait([&, ended](const boost::system::error_code& ec) {
                    if (ec || s.left == 0)
                        return;
                    ++lostMessages;
                    ended();
                });
            };
            flow->onData = [&, ended](std::size_t n) {
                if (s.left == 0)
                    return;
                s.got += n;
                if (s.got < messageSize)
                    return;
                samples.push_back(std::chrono::duration<double, std::nano>(Clock::now() - s.sent).count());
                ended();
            };
            s.next();
        }
        return 0;
    });
    done.get_future().get();
    allocationsPerRoundTrip = static_cast<double>(benchsupport::allocationCount() - allocationsBefore)
        / static_cast<double>(std::max<std::size_t>(samples.size(), 1));
    net.onIo([&] {
        for (auto& s : states)
            s.lost->cancel();
        return 0;
    });
    closeFlows(flows);
    return samples;
}

// Echoed bytes per second of a TCP stream (`perFlow` bytes each) or of UDP bursts.
double throughput(int protocol, bool relayed, int flowCount, std::size_t perFlow)
{
    auto& net = Network::get();
    auto flows = openFlows(protocol, relayed, flowCount);
    warmUp(protocol, flows);
    std::promise<void> done;
    int running = flowCount;
    std::size_t echoed = 0;
    struct State {
        std::size_t sent = 0, received = 0, burstLeft = 0, datagramsLeft = 0;
        std::unique_ptr<asio::steady_timer> timer;
        std::function<void()> pump;
        bool finished = false;
    };
    std::vector<State> states(flows.size());
    const auto start = Clock::now();
    net.onIo([&] {
        for (std::size_t i = 0; i < flows.size(); ++i) {
            auto* flow = flows[i].get();
            auto& s = states[i];
            auto finish = [&] {
                if (s.finished)
                    return;
                s.finished = true;
                if (s.timer)
                    s.timer->cancel();
                if (--running == 0)
                    done.set_value();
            };
            if (protocol == libbrevano::CONNECTION_PROTOCOL_TCP) {
                s.pump = [&, flow] {
                    while (flow->canSend() && s.sent < perFlow && s.sent - s.received < tcpWindow) {
                        const auto n = std::min(chunkSize, perFlow - s.sent);
                        s.sent += n;
                        flow->send(payloadBytes(), n);
                    }
                };
                flow->onWritable = [&] { s.pump(); };
                flow->onData = [&, finish](std::size_t n) {
                    s.received += n;
                    echoed += n;
                    if (s.received >= perFlow)
                        finish();
                    else
                        s.pump();
                };
            } else {
                // Bursts of datagrams; a burst ends when all came back or its time is up.
                s.datagramsLeft = perFlow / datagramSize;
                s.timer = std::make_unique<asio::steady_timer>(*net.io);
                s.pump = [&, flow, finish] {
                    if (s.datagramsLeft == 0) {
                        finish();
                        return;
                    }
                    s.burstLeft = std::min(udpBurst, s.datagramsLeft);
                    s.datagramsLeft -= s.burstLeft;
                    for (std::size_t k = 0; k < s.burstLeft; ++k)
                        flow->send(payloadBytes(), datagramSize);
                    s.timer->expires_after(burstTimeout);
                    s.timer->async_wait([&](const boost::system::error_code& ec) {
                        if (!ec && !s.finished)
                            s.pump();
                    });
                };
                flow->onData = [&](std::size_t n) {
                    echoed += n;
                    if (s.burstLeft && --s.burstLeft == 0)
                        s.timer->cancel(), s.pump();
                };
            }
            s.pump();
        }
        return 0;
    });
    done.get_future().get();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    net.onIo([&] {
        for (auto& s : states)
            if (s.timer)
                s.timer->cancel();
        return 0;
    });
    closeFlows(flows);
    net.onIo([&] {
        states.clear();
        return 0;
    });
    return static_cast<double>(echoed) / seconds;
}

double percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1));
    return samples[at];
}

void reportRoundTrips(benchmark::State& state, const std::vector<double>& direct, const std::vector<double>& relayed)
{
    const double d50 = percentile(direct, 0.5) / 1000, r50 = percentile(relayed, 0.5) / 1000;
    const double d99 = percentile(direct, 0.99) / 1000, r99 = percentile(relayed, 0.99) / 1000;
    state.counters["direct_p50_us"] = d50;
    state.counters["relay_p50_us"] = r50;
    state.counters["added_p50_us"] = r50 - d50;
    state.counters["direct_p99_us"] = d99;
    state.counters["relay_p99_us"] = r99;
    state.counters["added_p99_us"] = r99 - d99;
}

void roundTripBench(benchmark::State& state, int protocol)
{
    const int flows = static_cast<int>(state.range(0));
    const int perFlow = flows == 1 ? 200 : 20;
    std::vector<double> direct, relayed;
    double directAllocations = 0, relayAllocations = 0;
    int lost = 0;
    for (auto _ : state) {
        auto d = roundTrips(protocol, false, flows, perFlow);
        directAllocations += allocationsPerRoundTrip;
        lost += lostMessages;
        auto r = roundTrips(protocol, true, flows, perFlow);
        relayAllocations += allocationsPerRoundTrip;
        lost += lostMessages;
        direct.insert(direct.end(), d.begin(), d.end());
        relayed.insert(relayed.end(), r.begin(), r.end());
    }
    reportRoundTrips(state, direct, relayed);
    if (lost > 0)
        state.counters["lost_messages"] = lost;
    const double n = static_cast<double>(state.iterations());
    if (benchsupport::allocationsCounted()) {
        state.counters["direct_allocs_per_rt"] = directAllocations / n;
        state.counters["relay_allocs_per_rt"] = relayAllocations / n;
    }
}

void throughputBench(benchmark::State& state, int protocol)
{
    const int flows = static_cast<int>(state.range(0));
    const std::size_t perFlow = protocol == libbrevano::CONNECTION_PROTOCOL_TCP
        ? (flows == 1 ? 32u << 20 : 1u << 20)
        : (flows == 1 ? 4000 * datagramSize : 100 * datagramSize);
    double direct = 0, relayed = 0;
    for (auto _ : state) {
        direct += throughput(protocol, false, flows, perFlow);
        relayed += throughput(protocol, true, flows, perFlow);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["direct_MBps"] = direct / n / 1e6;
    state.counters["relay_MBps"] = relayed / n / 1e6;
    state.counters["relay_ratio"] = direct > 0 ? relayed / direct : 0;
}

void BM_UdpRoundTrip(benchmark::State& state)
{
    roundTripBench(state, libbrevano::CONNECTION_PROTOCOL_UDP);
}
void BM_TcpRoundTrip(benchmark::State& state)
{
    roundTripBench(state, libbrevano::CONNECTION_PROTOCOL_TCP);
}
void BM_UdpThroughput(benchmark::State& state)
{
    throughputBench(state, libbrevano::CONNECTION_PROTOCOL_UDP);
}
void BM_TcpThroughput(benchmark::State& state)
{
    throughputBench(state, libbrevano::CONNECTION_PROTOCOL_TCP);
}

} // namespace

BENCHMARK(BM_UdpRoundTrip)->ArgName("flows")->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TcpRoundTrip)->ArgName("flows")->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UdpThroughput)->ArgName("flows")->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TcpThroughput)->ArgName("flows")->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
