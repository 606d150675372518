// What the whole client path costs against talking to the game server directly: a game socket
// redirected to the local proxy (its control block written as the capture side writes it), the
// local server, a bridge pool of the routing library and one bridge of the local service (no
// added delay) in front of the echo server. Round trips of a 64-byte message, one at a time, over
// TCP and UDP (the UDP socket of the WinpkFilter mode, so both directions are real sockets).
// Reports direct_p50_us / proxy_p50_us / added_p50_us and the same at p99.
#include "catalogue/App.h"
#include "support/ProxyHarness.h"

#include <benchmark/benchmark.h>

#include <boost/asio/write.hpp>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using proxytest::ProxyHarness;
using proxytest::tcp;
using proxytest::udp;
using Clock = std::chrono::steady_clock;

constexpr std::size_t messageSize = 64;
const std::string message(messageSize, 'Z');

// One harness per process: the local service, a signed-in client runtime and a local server.
struct Setup {
    Setup()
    {
        game = harness.makeApp();
        harness.startServer();
    }
    ProxyHarness harness { DivertDriver::WinpkFilter };
    App* game = nullptr;
};

Setup& setup()
{
    static Setup s;
    return s;
}

double microseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

std::vector<double> tcpRoundTrips(tcp::socket& socket, int count)
{
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        const auto sent = Clock::now();
        boost::asio::write(socket, boost::asio::buffer(message));
        if (ProxyHarness::readBytes(socket, messageSize).size() != messageSize)
            throw std::runtime_error("a TCP echo did not come back");
        samples.push_back(microseconds(Clock::now() - sent));
    }
    return samples;
}

template <class Send> std::vector<double> udpRoundTrips(udp::socket& socket, Send send, int count)
{
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        const auto sent = Clock::now();
        send();
        if (ProxyHarness::receive(socket).size() != messageSize)
            throw std::runtime_error("a UDP echo did not come back");
        samples.push_back(microseconds(Clock::now() - sent));
    }
    return samples;
}

double percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1))];
}

void report(benchmark::State& state, const std::vector<double>& direct, const std::vector<double>& proxied)
{
    const double d50 = percentile(direct, 0.5), p50 = percentile(proxied, 0.5);
    const double d99 = percentile(direct, 0.99), p99 = percentile(proxied, 0.99);
    state.counters["direct_p50_us"] = d50;
    state.counters["proxy_p50_us"] = p50;
    state.counters["added_p50_us"] = p50 - d50;
    state.counters["direct_p99_us"] = d99;
    state.counters["proxy_p99_us"] = p99;
    state.counters["added_p99_us"] = p99 - d99;
}

void BM_LocalProxyTcpRoundTrip(benchmark::State& state)
{
    auto& s = setup();
    const int count = static_cast<int>(state.range(0));
    std::vector<double> direct, proxied;
    for (auto _ : state) {
        tcp::socket straight(s.harness.gameIo);
        straight.connect(s.harness.gameServerTcp());
        straight.set_option(tcp::no_delay(true));
        auto redirected = s.harness.connectGame(s.game, s.harness.gameServerTcp());
        redirected.set_option(tcp::no_delay(true));
        tcpRoundTrips(straight, 5);
        tcpRoundTrips(redirected, 5);
        auto d = tcpRoundTrips(straight, count);
        auto p = tcpRoundTrips(redirected, count);
        direct.insert(direct.end(), d.begin(), d.end());
        proxied.insert(proxied.end(), p.begin(), p.end());
    }
    report(state, direct, proxied);
}

void BM_LocalProxyUdpRoundTrip(benchmark::State& state)
{
    auto& s = setup();
    const int count = static_cast<int>(state.range(0));
    std::vector<double> direct, proxied;
    for (auto _ : state) {
        udp::socket straight(s.harness.gameIo);
        straight.open(udp::v4());
        straight.connect(s.harness.gameServerUdp());
        auto redirected = s.harness.gameUdpSocket(s.game, s.harness.gameServerUdp());
        const auto sendStraight = [&] { straight.send(boost::asio::buffer(message)); };
        const auto sendRedirected = [&] { s.harness.sendToServer(redirected, message); };
        udpRoundTrips(straight, sendStraight, 5);
        udpRoundTrips(redirected, sendRedirected, 5);
        auto d = udpRoundTrips(straight, sendStraight, count);
        auto p = udpRoundTrips(redirected, sendRedirected, count);
        direct.insert(direct.end(), d.begin(), d.end());
        proxied.insert(proxied.end(), p.begin(), p.end());
    }
    report(state, direct, proxied);
}

} // namespace

BENCHMARK(BM_LocalProxyTcpRoundTrip)->ArgName("round_trips")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocalProxyUdpRoundTrip)->ArgName("round_trips")->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
