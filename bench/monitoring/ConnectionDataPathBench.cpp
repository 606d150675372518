// What every payload and every ping result costs the connection record, and what a sample costs
// an RTT series that already spans its hour. Each run reports "allocations" per operation; the
// data path is meant to allocate nothing, and a run that does is marked with an error.
#include "AllocationCounter.h"

#include "capture/packet/PacketHeaders.h"
#include "monitoring/connection/Connection.h"
#include "monitoring/connection/ConnectionTuple.h"
#include "monitoring/rtt/RTT_Samples.h"
#include "proxy/closers/ProxyConnOwner.h"

#include <libbrevano/bridge_pool.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

// Measures single operations on a connection record, a packet's tuple and an RTT series, counting
// allocations along with time. The pool is a stub to construct a Connection with: its sends return
// 0 and its close and suspend calls do nothing, so it moves no data. Each benchmark prepares its
// objects first and hands the repeated operation to measure(), which compares the allocation count
// before and after the loop.
class BenchPool : public libbrevano::BridgePool {
public:
    BenchPool()
        : BridgePool(1, {})
        , fs(std::make_shared<libbrevano::FinalServer>())
    {
    }
    int start(const void*, std::size_t) override { return 0; }
    int send_payload(const void*, std::size_t) override { return 0; }
    void send_tcp_fin() override { }
    void send_tcp_rst() override { }
    void suspend_downstream(int) override { }
    void close(const std::string&) override { }
    // Hands out the one server object made in the constructor, so a call shares it instead of
    // creating another.
    std::shared_ptr<const libbrevano::FinalServer> get_fs() const override { return fs; }
    std::vector<std::shared_ptr<libbrevano::BridgePoolSocket>> get_sockets() const override { return {}; }
    std::int32_t protocol() const override { return 4; }
    std::string close_reason() const override { return {}; }
    std::shared_ptr<libbrevano::FinalServer> fs;
};

// Each benchmark run gets a new connection, so byte totals and RTT samples don't carry over from
// an earlier run.
std::shared_ptr<Connection> benchConnection()
{
    return std::make_shared<Connection>(libbrevano::CreateConnectionArgs {}, std::make_shared<BenchPool>(), nullptr,
        std::make_shared<ProxyConnOwner>(), false, false, std::nullopt);
}

// Runs `operation` in the timed loop and reports its allocations per iteration.
template <class Operation> void measure(benchmark::State& state, Operation&& operation)
{
    // Read after the caller's setup, so what building the connection or series allocated is not
    // charged to the operation.
    const auto before = benchsupport::allocationCount();
    for (auto _ : state)
        operation();
    // Without a working counter the difference would mean nothing, so the run reports time alone.
    if (!benchsupport::allocationsCounted())
        return;
    const auto allocated = benchsupport::allocationCount() - before;
    // kAvgIterations divides the total by the iterations, so 500 allocations in 1000 iterations
    // show as 0.5.
    state.counters["allocations"] = benchmark::Counter(double(allocated), benchmark::Counter::kAvgIterations);
    // Tests the total, not the average: one allocation in the whole run is enough to mark it.
    if (allocated)
        state.SkipWithError("the data path allocated");
}

void BM_PayloadBothWays(benchmark::State& state)
{
    auto connection = benchConnection();
    measure(state, [&] {
        connection->bytes_sent.fetch_add(1200, std::memory_order_relaxed);
        connection->sent_meter.add(1200);
        connection->bytes_received.fetch_add(1200, std::memory_order_relaxed);
        connection->received_meter.add(1200);
        benchmark::DoNotOptimize(connection->received_meter.rate());
    });
}
BENCHMARK(BM_PayloadBothWays);

void BM_PingResult(benchmark::State& state)
{
    auto connection = benchConnection();
    // The detector has to exist before the loop, which calls check() through it.
    connection->spike_detector.emplace();
    std::int32_t rtt = 30;
    measure(state, [&] {
        // Steps through all eleven values from 30 to 40 before repeating: 30, 34, 38, 31, 35 and
        // so on. The samples vary without a random generator in the timed loop.
        rtt = 30 + (rtt + 7) % 11;
        connection->add_rtt_sample(rtt);
        benchmark::DoNotOptimize(connection->spike_detector->check(rtt));
        benchmark::DoNotOptimize(connection->last_rtt());
    });
}
BENCHMARK(BM_PingResult);

void BM_TupleOfPacket(benchmark::State& state)
{
    std::vector<std::uint8_t> packet(20 + 8, 0);
    packet[0] = 0x45;
    packet[3] = 28;
    packet[9] = ip_protocol::udp;
    packet[12] = 10;
    packet[15] = 2;
    packet[16] = 10;
    packet[19] = 9;
    packet[25] = 8;
    // Parsed once outside the loop, so just making the tuple and hashing it is measured.
    const auto view = IpPacketView::fromIpPacket(packet.data(), packet.size());
    const auto udp = view.udpHeader();
    const ConnectionTuple::hash hash;
    measure(state, [&] {
        const auto tuple = ConnectionTuple::fromUdpPacket(1, view, udp);
        benchmark::DoNotOptimize(hash(tuple));
    });
}
BENCHMARK(BM_TupleOfPacket);

// A series that already spans its hour recycles its oldest slot for each new sample.
void BM_FullSeriesSample(benchmark::State& state)
{
    RTT_Samples series;
    const auto start = RttClock::fromMilliseconds(1'700'000'000'000);
    std::int64_t second = 0;
    // Both ends are included: 3601 samples, one second apart, span the full 3600 seconds.
    for (; second <= 3600; ++second)
        series.addSample(40, start + std::chrono::seconds(second));
    // `second` goes on from 3601, so time keeps moving forward and each sample is newer than the
    // last.
    measure(state, [&] { series.addSample(40, start + std::chrono::seconds(second++)); });
}
BENCHMARK(BM_FullSeriesSample);

} // namespace

BENCHMARK_MAIN();
