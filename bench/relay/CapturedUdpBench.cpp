// Bulk UDP from a real program run with the capture library preloaded, through the whole client
// path (the capture engine over the interception driver stand-in, the local server, a bridge pool
// and one bridge of the local service, the echo game server), against the same program sending
// directly. The program (`capture_test_game flood`) offers 1 400-byte datagrams at a fixed total
// rate over 1 or 64 sockets and counts the answers; its own clock, so the bench's threads never
// pace it.
//
// Counters: direct_Mbps, relay_Mbps, relay_ratio (answered datagrams), direct_loss / relay_loss
// (fraction of the datagrams sent that never came back), direct_reached / relay_reached (fraction
// that reached the game server, so the rest of the loss is on the way back).
//
// Environment: BREVANO_BENCH_SECONDS (sending time, default 1), BREVANO_BENCH_UDP_MBPS (offered
// rate, default 1000).
#include "support/capture/EngineOnHarness.h"
#include "support/capture/Game.h"

#include "BenchEnvironment.h"
#include "CapturedPath.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using benchenv::environmentNumber;

constexpr std::size_t datagramSize = 1400;

struct Result {
    double bytesPerSecond = 0;
    double loss = 0;
    double reached = 0; // fraction of the datagrams sent that the game server echoed
    std::string error;
};

Result flood(bool captured, int sockets)
{
    auto& p = path();
    const auto server = p.server();
    const double seconds = environmentNumber("BREVANO_BENCH_SECONDS", 1, false);
    const QStringList args { "flood", QString::fromStdString(server.address().to_string()),
        QString::number(server.port()), "--mbps",
        QString::number(environmentNumber("BREVANO_BENCH_UDP_MBPS", 1000, false)), "--seconds",
        QString::number(seconds), "--sockets", QString::number(sockets) };
    const auto echoedBefore = p.echoed();
    std::unique_ptr<capturetest::Game> program;
    if (captured) {
        program = std::make_unique<capturetest::Game>(p.socketPath(), args);
    } else {
        // No capture library at all: the program's own calls, straight to the server.
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.remove("LD_PRELOAD");
        environment.remove(QString::fromUtf8(nfapi::preload::kSocketEnvironment));
        program = std::make_unique<capturetest::Game>(
            QString::fromStdString(capturetest::gameProgram()), args, environment);
    }
    const auto line = program->waitLine("sent=", std::chrono::seconds(60));
    Result r;
    if (line.empty()) {
        r.error = "the program gave no figures: " + program->errors();
        return r;
    }
    const double sent = std::stod(program->value("sent"));
    const double received = std::stod(program->value("received"));
    r.bytesPerSecond = received * datagramSize / seconds;
    r.loss = sent > 0 ? 1.0 - std::min(received, sent) / sent : 0;
    r.reached = sent > 0 ? static_cast<double>(p.echoed() - echoedBefore) / sent : 0;
    program->finish();
    return r;
}

void BM_CapturedUdpBulk(benchmark::State& state)
{
    if (!path().running()) {
        state.SkipWithError("the capture engine did not start");
        return;
    }
    const int sockets = static_cast<int>(state.range(0));
    Result direct, relay;
    for (auto _ : state) {
        direct = flood(false, sockets);
        relay = flood(true, sockets);
    }
    if (!direct.error.empty() || !relay.error.empty()) {
        state.SkipWithError((direct.error + relay.error).c_str());
        return;
    }
    state.counters["direct_Mbps"] = direct.bytesPerSecond * 8 / 1e6;
    state.counters["relay_Mbps"] = relay.bytesPerSecond * 8 / 1e6;
    state.counters["relay_ratio"] = direct.bytesPerSecond > 0 ? relay.bytesPerSecond / direct.bytesPerSecond : 0;
    state.counters["direct_loss"] = direct.loss;
    state.counters["relay_loss"] = relay.loss;
    // Where the loss is: the share of the datagrams sent that reached the game server.
    state.counters["direct_reached"] = direct.reached;
    state.counters["relay_reached"] = relay.reached;
}

} // namespace

BENCHMARK(BM_CapturedUdpBulk)->ArgName("flows")->Arg(1)->Arg(64)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The capture engine and the driver's threads end before the process does.
    stopCapturedPath();
    return 0;
}
