// Bulk throughput of the whole client path against the direct path: game sockets redirected to the
// local server (control blocks written as the capture side writes them), a bridge pool of the
// routing library and one bridge of the local service, in front of the echo game server. The same
// traffic runs directly and relayed, at 1 and 64 flows, with no added delay and with the same
// delay added to the last hop of both paths: the TCP runs' game server then sits in a second
// network namespace behind a packet-level delay line (DelayLine.h: two TUN devices and a thread
// per direction that holds every packet for the delay), so the direct path and the relayed path
// (game, local server, bridge pool, bridge, game server) cross the same line once each way.
//
// TCP: every flow keeps its socket full for a fixed time; counted are the bytes echoed back.
// UDP: 1 400-byte datagrams offered at a fixed total rate (default 1 Gbit/s) spread over the
// flows; counted are the datagrams echoed back, and the loss. One flow also measures 64-byte
// round trips, and gives the time each of the two added hops (game to local server, local server
// to bridge) costs.
//
// Counters: direct_Mbps, relay_Mbps, relay_ratio; UDP adds direct_loss / relay_loss (fraction
// of the datagrams sent), direct_reached / relay_reached (fraction that reached the game server,
// so the rest of the loss is on the way back) and, at one flow, added_p50_us and per_hop_p50_us.
//
// UDP is measured without delay only: a relayed game socket is bound to the game server's address,
// which only the far side of the delay line has.
//
// Delayed TCP runs add `line_Mbps` (the direct path through the line without delay: what the
// line itself carries) and `rtt_ms` (the direct path's measured round trip through the line).
//
// Environment: BREVANO_BENCH_SECONDS (time per measurement, default 1), BREVANO_BENCH_UDP_MBPS
// (offered UDP rate, default 1000), BREVANO_BENCH_SUSPEND_LONGEST_US (the longest downstream
// pause, to try others), BREVANO_BENCH_TCP_ROUTES_ON_IO (TCP routes open at a time whose connection
// stays on the I/O thread, to try others), BREVANO_BENCH_BRIDGE_DELAY_MS (a delay of the exit bridge itself, as the
// demo world's bridges have, on the relayed path only, in every run: the label says so). Delayed runs are skipped with
// a message where namespaces or TUN devices are refused.
#include "catalogue/App.h"
#include "runtime/ClientBase.h"
#include "support/ProxyHarness.h"

#include <libbrevano/api.h>

#include "BenchEnvironment.h"
#include "DelayLine.h"
#include "GameServerBehindLine.h"
#include "Median.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using benchenv::environmentNumber;

using proxytest::ProxyHarness;
using proxytest::tcp;
using proxytest::udp;
using Clock = std::chrono::steady_clock;

constexpr const char* insideVariable = "BREVANO_BENCH_IN_NAMESPACE";
constexpr std::size_t chunkSize = 64 * 1024;
constexpr std::size_t datagramSize = 1400;
constexpr std::size_t probeSize = 64;

// The one-way delay of the run going on, milliseconds (the benchmark's second argument).
int currentDelayMs = 0;

int delayMs()
{
    return currentDelayMs;
}

std::chrono::duration<double> measureTime()
{
    return std::chrono::duration<double>(environmentNumber("BREVANO_BENCH_SECONDS", 1));
}

struct Setup {
    Setup()
    {
        // The client's own pauses and buffer sizes, not the harness's shortened ones.
        libbrevano::RelayTiming timing;
        // For trying other pauses: the longest downstream pause, microseconds.
        if (const double longest = environmentNumber("BREVANO_BENCH_SUSPEND_LONGEST_US", -1); longest >= 0)
            timing.downstreamSuspendLongest = std::chrono::microseconds(static_cast<long>(longest));
        // For trying another split of the TCP routes between the I/O thread and the route threads.
        if (const double onIo = environmentNumber("BREVANO_BENCH_TCP_ROUTES_ON_IO", -1); onIo >= 0)
            timing.tcpRoutesOnIoThread = static_cast<std::size_t>(onIo);
        harness.client->api->set_relay_timing__threadsafe(timing);
        game = harness.makeApp();
        harness.startServer();
        // For trying the bridge's own delay (the demo world's): added by the exit bridge to both
        // directions of the relayed path only, milliseconds.
        if (const double bridgeDelay = environmentNumber("BREVANO_BENCH_BRIDGE_DELAY_MS", 0); bridgeDelay > 0) {
            bridgeDelayMs = static_cast<int>(bridgeDelay);
            harness.service.service().relays().bridge(1)->faults().extraDelayMs = bridgeDelayMs;
        }
    }
    int bridgeDelayMs = 0;
    // The far side of the delay line is in the range final server 101's bridge relays to.
    ProxyHarness harness { DivertDriver::WinpkFilter, "192.168.77.0/24" };
    App* game = nullptr;
};

Setup& setup()
{
    static Setup s;
    return s;
}

using Line = relaybench::GameServerBehindLine;

Line& delayLine()
{
    static Line l(std::getenv(insideVariable) != nullptr);
    return l;
}

// The game's sockets of one run; `relayed` sockets go through the local server.
struct Flows {
    std::vector<tcp::socket> tcpSockets;
    std::vector<udp::socket> udpSockets;
    std::vector<int> fds;
};

Flows openTcp(Setup& s, int count, bool relayed, const tcp::endpoint& server)
{
    Flows flows;
    for (int i = 0; i < count; ++i) {
        tcp::socket socket(s.harness.gameIo);
        if (relayed && !server.address().is_loopback()) {
            // Behind the delay line: the game's socket as the packet filter's rewriting presents
            // it to the local server, from the game server's address.
            socket.open(tcp::v4());
            const int on = 1;
            if (::setsockopt(socket.native_handle(), SOL_IP, IP_TRANSPARENT, &on, sizeof on) != 0)
                throw std::runtime_error("a game socket cannot take the far side's address here");
            socket.bind(tcp::endpoint(server.address(), 0));
            s.harness.recordTcp(
                s.game, tcp::endpoint(boost::asio::ip::address_v4::loopback(), socket.local_endpoint().port()), server);
            socket.connect(tcp::endpoint(boost::asio::ip::address_v4::loopback(), s.harness.ports.tcp4));
        } else if (relayed) {
            socket = s.harness.connectGame(s.game, server);
        } else {
            socket.connect(server);
        }
        socket.set_option(tcp::no_delay(true));
        socket.non_blocking(true);
        flows.fds.push_back(socket.native_handle());
        flows.tcpSockets.push_back(std::move(socket));
    }
    return flows;
}

Flows openUdp(Setup& s, int count, bool relayed)
{
    Flows flows;
    for (int i = 0; i < count; ++i) {
        udp::socket socket(s.harness.gameIo);
        if (relayed) {
            socket = s.harness.gameUdpSocket(s.game, s.harness.gameServerUdp());
            // Answers come from the local server's own address: the socket stays unconnected and
            // sends to the local server.
        } else {
            socket.open(udp::v4());
            socket.connect(s.harness.gameServerUdp());
        }
        socket.non_blocking(true);
        flows.fds.push_back(socket.native_handle());
        flows.udpSockets.push_back(std::move(socket));
    }
    return flows;
}

// Waits for one echo on every flow, so that routes are open before the clock runs.
bool warmUp(Setup& s, Flows& flows, bool udpFlows, bool relayed)
{
    const std::string one(probeSize, 'w');
    sockaddr_storage to {};
    socklen_t toLength = 0;
    if (relayed && udpFlows) {
        udp::endpoint local(boost::asio::ip::address_v4::loopback(), s.harness.ports.udp);
        std::memcpy(&to, local.data(), local.size());
        toLength = static_cast<socklen_t>(local.size());
    }
    std::vector<char> answered(flows.fds.size(), 0);
    std::size_t left = flows.fds.size();
    std::vector<char> buffer(65536);
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    auto lastSend = Clock::time_point();
    while (left && Clock::now() < deadline) {
        if (Clock::now() - lastSend > std::chrono::milliseconds(udpFlows ? 200 : 20000)) {
            for (std::size_t i = 0; i < flows.fds.size(); ++i)
                if (!answered[i])
                    ::sendto(flows.fds[i], one.data(), one.size(), MSG_NOSIGNAL,
                        toLength ? reinterpret_cast<sockaddr*>(&to) : nullptr, toLength);
            lastSend = Clock::now();
        }
        std::vector<pollfd> polls;
        for (int fd : flows.fds)
            polls.push_back({ fd, POLLIN, 0 });
        ::poll(polls.data(), polls.size(), 50);
        for (std::size_t i = 0; i < polls.size(); ++i) {
            if (!(polls[i].revents & POLLIN))
                continue;
            while (::recv(flows.fds[i], buffer.data(), buffer.size(), 0) > 0)
                if (!answered[i] && (answered[i] = 1))
                    --left;
        }
    }
    // What the warm-up left in flight must not count: TCP echoes are read out above (one probe per
    // flow), UDP repeats may still arrive and are drained by the run's first reads.
    return left == 0;
}

struct Result {
    double bytesPerSecond = 0;
    double loss = 0; // UDP: fraction of the datagrams sent that never came back
    double reached = 0; // UDP: fraction of the datagrams sent that the game server echoed
};

Result tcpRun(Flows& flows)
{
    std::vector<char> out(chunkSize, 'T');
    std::vector<char> in(256 * 1024);
    std::size_t echoed = 0;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(measureTime());
    std::vector<pollfd> polls;
    for (int fd : flows.fds)
        polls.push_back({ fd, POLLIN | POLLOUT, 0 });
    while (Clock::now() < end) {
        if (::poll(polls.data(), polls.size(), 10) <= 0)
            continue;
        for (auto& p : polls) {
            if (p.revents & POLLOUT)
                ::send(p.fd, out.data(), out.size(), MSG_NOSIGNAL);
            if (p.revents & POLLIN)
                for (ssize_t n; (n = ::recv(p.fd, in.data(), in.size(), 0)) > 0;)
                    echoed += static_cast<std::size_t>(n);
            if (p.revents & (POLLERR | POLLHUP))
                throw std::runtime_error("a TCP flow ended during the run");
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return { static_cast<double>(echoed) / seconds, 0 };
}

Result udpRun(Setup& s, Flows& flows, bool relayed)
{
    const double mbps = environmentNumber("BREVANO_BENCH_UDP_MBPS", 1000);
    const double perSecond = mbps * 1e6 / 8 / static_cast<double>(datagramSize);
    std::vector<char> out(datagramSize, 'U');
    std::vector<char> in(65536);
    udp::endpoint local(boost::asio::ip::address_v4::loopback(), s.harness.ports.udp);
    const auto* to = relayed ? local.data() : nullptr;
    const socklen_t toLength = relayed ? static_cast<socklen_t>(local.size()) : 0;
    for (int fd : flows.fds)
        while (::recv(fd, in.data(), in.size(), 0) > 0) { }

    std::vector<pollfd> polls;
    for (int fd : flows.fds)
        polls.push_back({ fd, POLLIN, 0 });
    const auto& echoed = s.harness.service.service().relays().gameServer(ProxyHarness::finalServer)->counters();
    const auto echoedBefore = echoed.datagrams.load();
    std::size_t sent = 0, received = 0, next = 0;
    const auto start = Clock::now();
    const auto sendEnd = start + std::chrono::duration_cast<Clock::duration>(measureTime());
    // Late echoes still count: the delayed path holds some in flight when sending stops.
    const auto end = sendEnd + std::chrono::milliseconds(200 + 4 * delayMs());
    auto drain = [&] {
        ::poll(polls.data(), polls.size(), 0);
        for (auto& p : polls)
            if (p.revents & POLLIN)
                while (::recv(p.fd, in.data(), in.size(), 0) > 0)
                    ++received;
    };
    for (auto now = start; now < end; now = Clock::now()) {
        if (now < sendEnd) {
            const auto due = static_cast<std::size_t>(std::chrono::duration<double>(now - start).count() * perSecond);
            // Behind the schedule, the game still reads between bursts.
            for (std::size_t burst = 0; sent < due && burst < 64; ++sent, ++burst, next = (next + 1) % flows.fds.size())
                ::sendto(flows.fds[next], out.data(), out.size(), 0, reinterpret_cast<const sockaddr*>(to), toLength);
            drain();
        } else {
            ::poll(polls.data(), polls.size(), 5);
            drain();
        }
    }
    const double seconds = std::chrono::duration<double>(sendEnd - start).count();
    Result r;
    r.bytesPerSecond = static_cast<double>(received * datagramSize) / seconds;
    r.loss = sent ? 1.0 - static_cast<double>(std::min(received, sent)) / static_cast<double>(sent) : 0;
    r.reached = sent ? static_cast<double>(echoed.datagrams.load() - echoedBefore) / static_cast<double>(sent) : 0;
    return r;
}

// Median of 64-byte UDP round trips on one flow, microseconds.
double udpRoundTripMedian(Setup& s, Flows& flows, bool relayed)
{
    const std::string message(probeSize, 'R');
    udp::endpoint local(boost::asio::ip::address_v4::loopback(), s.harness.ports.udp);
    std::vector<double> samples;
    std::vector<char> in(65536);
    const int fd = flows.fds.front();
    for (int i = 0; i < 2000; ++i) {
        const auto sent = Clock::now();
        ::sendto(fd, message.data(), message.size(), 0, relayed ? local.data() : nullptr,
            relayed ? static_cast<socklen_t>(local.size()) : 0);
        pollfd p { fd, POLLIN, 0 };
        if (::poll(&p, 1, 1000) <= 0 || ::recv(fd, in.data(), in.size(), 0) <= 0)
            continue;
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
    }
    return benchstats::median(std::move(samples));
}

// Every row's label: the line's delay where there is one, and the exit bridge's own delay, which
// only the relayed path has.
void label(benchmark::State& state, bool lineDelay)
{
    std::string text = lineDelay ? "delay: TUN delay line" : "";
    if (const int bridgeDelay = setup().bridgeDelayMs; bridgeDelay > 0)
        text += (text.empty() ? "" : "; ") + std::string("relayed only: exit bridge delay ")
            + std::to_string(bridgeDelay) + " ms";
    if (!text.empty())
        state.SetLabel(text);
}

void report(benchmark::State& state, const Result& direct, const Result& relay)
{
    state.counters["direct_Mbps"] = direct.bytesPerSecond * 8 / 1e6;
    state.counters["relay_Mbps"] = relay.bytesPerSecond * 8 / 1e6;
    state.counters["relay_ratio"] = direct.bytesPerSecond > 0 ? relay.bytesPerSecond / direct.bytesPerSecond : 0;
}

// Median of 64-byte UDP round trips through the delay line, directly to its game server,
// milliseconds.
double lineRoundTripMs(Setup& s, Line& l)
{
    udp::socket socket(s.harness.gameIo);
    socket.open(udp::v4());
    socket.connect(udp::endpoint(l.tcpServer().address(), l.tcpServer().port()));
    std::vector<double> samples;
    const std::string message(probeSize, 'L');
    std::vector<char> in(65536);
    for (int i = 0; i < 21; ++i) {
        const auto sent = Clock::now();
        ::send(socket.native_handle(), message.data(), message.size(), 0);
        pollfd p { socket.native_handle(), POLLIN, 0 };
        if (::poll(&p, 1, 2000) <= 0 || ::recv(socket.native_handle(), in.data(), in.size(), 0) <= 0)
            continue;
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
    }
    return benchstats::median(std::move(samples));
}

// Arguments: flows, added one-way delay in milliseconds (0: none, on loopback). Null when the
// run is skipped (false); else `line` is the line, or null for a run without delay.
bool prepareDelay(benchmark::State& state, Line** line)
{
    currentDelayMs = static_cast<int>(state.range(1));
    *line = nullptr;
    if (currentDelayMs == 0)
        return true;
    auto& l = delayLine();
    if (!l.refusal().empty()) {
        state.SkipWithError(("delayed runs skipped (the TUN delay line cannot be made): " + l.refusal()).c_str());
        return false;
    }
    l.line().setDelay(std::chrono::milliseconds(currentDelayMs));
    *line = &l;
    return true;
}

void BM_TcpBulk(benchmark::State& state)
{
    auto& s = setup();
    const int flowCount = static_cast<int>(state.range(0));
    Line* line = nullptr;
    if (!prepareDelay(state, &line))
        return;
    const auto server = line ? line->tcpServer() : s.harness.gameServerTcp();
    Result direct, relay, capacity;
    double rtt = 0;
    for (auto _ : state) {
        if (line) {
            // What the line carries without its delay, on the direct path.
            line->line().setDelay(std::chrono::microseconds(0));
            auto straight = openTcp(s, flowCount, false, server);
            if (!warmUp(s, straight, false, false)) {
                state.SkipWithError("flows through the line did not answer");
                break;
            }
            capacity = tcpRun(straight);
            line->line().setDelay(std::chrono::milliseconds(currentDelayMs));
            rtt = lineRoundTripMs(s, *line);
        }
        auto straight = openTcp(s, flowCount, false, server);
        auto relayed = openTcp(s, flowCount, true, server);
        if (!warmUp(s, straight, false, false) || !warmUp(s, relayed, false, true)) {
            state.SkipWithError("flows did not answer");
            break;
        }
        direct = tcpRun(straight);
        relay = tcpRun(relayed);
    }
    if (line && line->line().dead()) {
        state.SkipWithError("the delay line stopped forwarding (see its message above)");
        return;
    }
    report(state, direct, relay);
    label(state, line != nullptr);
    if (line) {
        state.counters["line_Mbps"] = capacity.bytesPerSecond * 8 / 1e6;
        state.counters["rtt_ms"] = rtt;
        state.counters["line_drops"]
            = static_cast<double>(line->line().outbound().dropped.load() + line->line().inbound().dropped.load());
    }
}

void BM_UdpBulk(benchmark::State& state)
{
    auto& s = setup();
    const int flowCount = static_cast<int>(state.range(0));
    currentDelayMs = 0;
    Result direct, relay;
    double directRtt = 0, relayRtt = 0;
    for (auto _ : state) {
        auto straight = openUdp(s, flowCount, false);
        auto relayed = openUdp(s, flowCount, true);
        if (!warmUp(s, straight, true, false) || !warmUp(s, relayed, true, true)) {
            state.SkipWithError("flows did not answer");
            break;
        }
        direct = udpRun(s, straight, false);
        relay = udpRun(s, relayed, true);
        if (flowCount == 1) {
            directRtt = udpRoundTripMedian(s, straight, false);
            relayRtt = udpRoundTripMedian(s, relayed, true);
        }
    }
    report(state, direct, relay);
    label(state, false);
    state.counters["direct_loss"] = direct.loss;
    state.counters["relay_loss"] = relay.loss;
    // Where the loss is: the share of the datagrams sent that reached the game server.
    state.counters["direct_reached"] = direct.reached;
    state.counters["relay_reached"] = relay.reached;
    if (directRtt > 0 && relayRtt > 0) {
        state.counters["added_p50_us"] = relayRtt - directRtt;
        // Two hops more than the direct path: game to local server, local server to bridge.
        state.counters["per_hop_p50_us"] = (relayRtt - directRtt) / 2;
    }
}

} // namespace

BENCHMARK(BM_TcpBulk)
    ->ArgNames({ "flows", "delayed" })
    ->Args({ 1, 0 })
    ->Args({ 64, 0 })
    ->Args({ 1, 2 })
    ->Args({ 64, 2 })
    ->Args({ 1, 10 })
    ->Args({ 64, 10 })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UdpBulk)
    ->ArgNames({ "flows", "delayed" })
    ->Args({ 1, 0 })
    ->Args({ 64, 0 })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The whole run moves into a network namespace of its own, where it may make a second one
    // behind the delay line; where that is refused it runs here, without the delayed runs.
    benchenv::reenterInOwnNetworkNamespace(argc, argv, insideVariable);
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
