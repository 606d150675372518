// What one added relay hop costs on this machine at the least, to read relay_throughput_bench's
// per_hop_p50_us against: 64-byte UDP round trips on loopback from a client to an echo thread,
// directly and through a forwarder thread that does nothing but pass datagrams on (one hop each
// way, as the local server or a bridge adds). The forwarder is a blocking loop (BareForwarder.h,
// the game-pace benchmark's floor: the kernel's wake-up, a poll and two system calls per
// datagram) or an Asio io_context with an asynchronous receive, as the client's I/O thread and
// the bridges run.
//
// Counters: direct_p50_us, blocking_hop_us and asio_hop_us (half of what the forwarder adds to the
// median round trip; each relayed round trip passes it twice), and asio_chain_hop_us: half of what
// two Asio forwarders in a row add, the same four passes through two more threads as the relayed
// path's two added hops, with none of its work.
#include "BareForwarder.h"
#include "Median.h"

#include <benchmark/benchmark.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

namespace asio = boost::asio;
using udp = asio::ip::udp;
using Clock = std::chrono::steady_clock;

constexpr int probes = 3000;

udp::socket loopbackSocket(asio::io_context& io)
{
    return udp::socket(io, udp::endpoint(asio::ip::address_v4::loopback(), 0));
}

// Median round trip of `probes` 64-byte datagrams from `client` to `to`, microseconds.
double medianRoundTrip(udp::socket& client, const udp::endpoint& to)
{
    std::array<char, 64> out {};
    std::array<char, 2048> in {};
    std::vector<double> samples;
    for (int i = 0; i < probes; ++i) {
        // Each probe carries its number, so a late answer to an earlier one is not taken for it.
        std::memcpy(out.data(), &i, sizeof i);
        const auto start = Clock::now();
        ::sendto(client.native_handle(), out.data(), out.size(), 0, to.data(), static_cast<socklen_t>(to.size()));
        for (;;) {
            pollfd p { client.native_handle(), POLLIN, 0 };
            const auto got = ::poll(&p, 1, 1000) > 0 ? ::recv(client.native_handle(), in.data(), in.size(), 0) : -1;
            if (got <= 0)
                break;
            int number = -1;
            if (got >= static_cast<ssize_t>(sizeof number))
                std::memcpy(&number, in.data(), sizeof number);
            if (number == i) {
                samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
                break;
            }
        }
    }
    return benchstats::median(std::move(samples));
}

// Passes a datagram from the client on to the echo thread, and the echo's back to the client;
// either may be another forwarder.
struct AsioForwarder {
    AsioForwarder()
        : socket(loopbackSocket(io))
    {
    }
    ~AsioForwarder()
    {
        io.stop();
        if (thread.joinable())
            thread.join();
    }
    void start(udp::endpoint clientAt, udp::endpoint echoAt)
    {
        client = clientAt;
        echo = echoAt;
        receive();
        thread = std::thread([this] { io.run(); });
    }
    void receive()
    {
        socket.async_receive_from(
            asio::buffer(buffer), from, [this](const boost::system::error_code& ec, std::size_t n) {
                if (ec)
                    return;
                boost::system::error_code ignored;
                socket.send_to(asio::buffer(buffer.data(), n), from == echo ? client : echo, 0, ignored);
                receive();
            });
    }

    asio::io_context io;
    udp::socket socket;
    udp::endpoint client;
    udp::endpoint echo;
    udp::endpoint from;
    std::array<char, 2048> buffer {};
    std::thread thread;
};

void BM_HopFloor(benchmark::State& state)
{
    asio::io_context io;
    auto echo = loopbackSocket(io);
    auto client = loopbackSocket(io);
    const auto echoAt = echo.local_endpoint();
    const auto clientAt = client.local_endpoint();
    // The loop ends when its socket is shut down.
    std::thread echoing([&] {
        std::array<char, 2048> buffer {};
        for (;;) {
            sockaddr_storage from {};
            socklen_t length = sizeof from;
            const auto n = ::recvfrom(
                echo.native_handle(), buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (n <= 0)
                return;
            ::sendto(
                echo.native_handle(), buffer.data(), std::size_t(n), 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    });
    BareForwarder bare(echoAt.address().to_v4().to_uint(), echoAt.port());
    const udp::endpoint forwarderAt(asio::ip::address_v4::loopback(), bare.port());
    AsioForwarder asioForwarder;
    asioForwarder.start(clientAt, echoAt);
    const auto asioAt = asioForwarder.socket.local_endpoint();
    // Two forwarders in a row: as many threads on the way as the relayed path has (the game, the
    // client's I/O thread, the bridges' thread, the game server), each doing nothing but passing on.
    AsioForwarder first, second;
    first.start(clientAt, second.socket.local_endpoint());
    second.start(first.socket.local_endpoint(), echoAt);
    const auto chainAt = first.socket.local_endpoint();

    // Interleaved, so the machine's load falls on all four alike; medians of the three sets.
    std::vector<double> direct, blocking, viaAsio, viaChain;
    for (auto _ : state) {
        for (int set = 0; set < 3; ++set) {
            direct.push_back(medianRoundTrip(client, echoAt));
            blocking.push_back(medianRoundTrip(client, forwarderAt));
            viaAsio.push_back(medianRoundTrip(client, asioAt));
            viaChain.push_back(medianRoundTrip(client, chainAt));
        }
    }
    using benchstats::median;
    const double directMedian = median(direct);
    state.counters["direct_p50_us"] = directMedian;
    state.counters["blocking_hop_us"] = (median(blocking) - directMedian) / 2;
    state.counters["asio_hop_us"] = (median(viaAsio) - directMedian) / 2;
    // Read as relay_throughput_bench's per_hop_p50_us: two hops, four passes.
    state.counters["asio_chain_hop_us"] = (median(viaChain) - directMedian) / 2;

    ::shutdown(echo.native_handle(), SHUT_RDWR);
    echoing.join();
}

BENCHMARK(BM_HopFloor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
