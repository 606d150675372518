// What a player feels: a real program run with the capture library preloaded sends 100-byte
// datagrams at a game's steady pace (128 and 60 a second) through the whole client path (the
// capture engine over the interception driver stand-in, the local server, a bridge pool and one
// bridge of the local service, the echo game server), against the same program sending directly,
// through socat as a one-hop UDP relay, and through the floor: two bare forwarders in a row
// (BareForwarder.h), the captured path's two hops at no cost but the machine's, the near one with
// a thread each way as the client has (the capture driver's up, the client's I/O thread down), the
// far one with one thread as the bridge has; and against the same bridge without the client (the
// program opens a relay session to it itself). The five run one after another in every round, and
// a sixth run with socat and the captured path at once (below), in an order that turns each round,
// inside a network namespace the benchmark makes; each round's added round trips go to the error
// output.
//
// The program (`capture_test_game pace`) times every answer itself. Counters, medians over the
// rounds: <path>_p50_us / _p99_us / _p999_us (round trip), <path>_lost (fraction of the datagrams
// that never came back); CPU seconds per minute of socat (socat_cpu_s_min), of the two bare hops
// (floor_cpu_s_min), of the bridge's threads (bridge_cpu_s_min) and of the client
// (client_cpu_s_min: this process during the captured run less during the direct run, without the
// bridge's threads and without the echo server both runs have); the ratios the aims are set in:
// added_p50_ratio and added_p99_ratio (the captured path's added round trip over socat's, added
// being the path's figure less the direct one) and cpu_ratio (the client over socat), with
// floor_added_p50_ratio / floor_added_p99_ratio (the same of the two bare hops: what no two-hop
// path can go below here), client_added_p50_ratio / client_added_p99_ratio (the client's own hop:
// the captured path's round trip less the bridge_alone path's, where the program speaks the relay
// protocol to the same bridge itself, over socat's added round trip), path_cpu_ratio (client and
// bridge over socat) and floor_cpu_ratio; floor_client_cpu_s_min and floor_client_cpu_ratio are the
// near hop's alone, the least a relay of the client's shape costs here; side_by_side_cpu_ratio is
// the client over socat measured in one run, a sixth of every round where a program sends through
// each at once: a wake-up's price on this machine drifts twofold between runs, and there both meet
// the same machine (the median of the rounds' ratios; the client is this process but the bridge and
// the echo server, less the same of that round's direct run), with its two figures,
// side_by_side_client_cpu_s_min and side_by_side_socat_cpu_s_min (medians of the rounds), to hold
// against those measured alone; and thread wake-ups (voluntary context switches) per datagram of
// socat, the bare hops, the client and the bridge (<path>_wakeups_per_dgram), which is where a
// game's pace costs CPU. game_added_cpu_s_min and game_added_wakeups_per_dgram are what the capture
// library adds to the program's own process (the captured run's less the direct run's, as the
// program counts them). client_threads_on_way counts the threads of this process woken for at least
// every other datagram of the captured run (the echo server's among them), and each captured run
// lists them by name with their wake-ups per datagram and CPU on the error output.
//
// Environment: BREVANO_BENCH_SECONDS (sending time of each run, default 30),
// BREVANO_BENCH_ROUNDS (default 1). Rows whose program or relay fails are skipped with a message.
#include "support/capture/CaptureTestGame.h"
#include "support/capture/EngineOnHarness.h"
#include "support/capture/Game.h"

#include "BareForwarder.h"
#include "BenchEnvironment.h"
#include "CapturedPath.h"
#include "Median.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using benchenv::environmentNumber;

constexpr const char* insideVariable = "BREVANO_GAME_PACE_BENCH_INSIDE";

double processCpuSeconds()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Times a thread of this process went to sleep and was woken again (voluntary switches).
double processWakeUps()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_nvcsw);
}

double runSecondsOfTask(const std::filesystem::path& task);

struct ThreadFigures {
    std::string name;
    double wakeUps = 0;
    double cpuSeconds = 0;
};

// Wake-ups and CPU of every thread of this process by thread id, with the thread's name.
std::map<std::string, ThreadFigures> threadFigures()
{
    std::map<std::string, ThreadFigures> threads;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream status(entry.path() / "status");
        ThreadFigures figures;
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("Name:", 0) == 0)
                figures.name = line.substr(line.find_first_not_of(" \t", 5));
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                figures.wakeUps = std::stod(line.substr(line.find(':') + 1));
        }
        figures.cpuSeconds = runSecondsOfTask(entry.path());
        threads[entry.path().filename().string()] = figures;
    }
    return threads;
}

// What the threads whose name `pick` takes did between two looks: wake-ups and CPU seconds.
template <class Pick>
std::pair<double, double> threadsBetween(
    const std::map<std::string, ThreadFigures>& before, const std::map<std::string, ThreadFigures>& after, Pick pick)
{
    double wakeUps = 0, cpu = 0;
    for (const auto& [id, thread] : after) {
        if (!pick(thread.name))
            continue;
        const auto earlier = before.find(id);
        wakeUps += thread.wakeUps - (earlier == before.end() ? 0 : earlier->second.wakeUps);
        cpu += thread.cpuSeconds - (earlier == before.end() ? 0 : earlier->second.cpuSeconds);
    }
    return { wakeUps, cpu };
}

constexpr const char* echoThreadName = "relay-games"; // the local service's game servers

// The local service's bridge: its relay threads but the game servers' (the echo server, which
// the direct path has too).
bool bridgeThread(const std::string& name)
{
    return name.rfind("relay-", 0) == 0 && name != echoThreadName;
}

// The same of another process, from /proc, 0 when it is gone.
double wakeUpsOf(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            return std::stod(line.substr(line.find(':') + 1));
    return 0;
}

// How long a thread has run, from its schedstat in nanoseconds, 0 when it is gone. (The stat
// file's user and system times come in whole clock ticks: over a short run a relay's CPU is some
// twenty of them, too coarse to compare two builds.)
double runSecondsOfTask(const std::filesystem::path& task)
{
    std::ifstream schedstat(task / "schedstat");
    double nanoseconds = 0;
    return schedstat >> nanoseconds ? nanoseconds / 1e9 : 0;
}

// Another process's: the sum of its threads'.
double cpuSecondsOf(qint64 pid)
{
    double seconds = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error))
        seconds += runSecondsOfTask(task.path());
    return seconds;
}

// A loopback UDP port nobody holds right now.
// The floor's two hops, by their threads' names: the near one stands for the client, the far one
// for the bridge.
constexpr const char* nearHopName = "floor-client";
constexpr const char* farHopName = "floor-bridge";

int freeUdpPort()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// BridgeAlone: the program speaks the relay protocol to the captured path's bridge itself, the
// path less the client. SideBySide: socat and the captured path at once, each with a program of
// its own, so that the two meet the same machine.
enum class Way { Direct, Socat, Floor, Captured, BridgeAlone, SideBySide };

struct Run {
    double p50 = 0, p99 = 0, p999 = 0;
    // The relay's: this process but the bridge (direct, captured), socat, the two bare hops (floor).
    double cpuPerMinute = 0;
    double bridgeCpuPerMinute = 0; // the bridge's threads (captured)
    double lost = 0; // fraction of the datagrams sent that never came back
    // Per datagram sent: this process but the bridge (direct, captured), socat, the bare hops.
    double wakeUps = 0;
    double bridgeWakeUps = 0;
    // The program's own process, the capture library's threads in it (any path).
    double gameCpuPerMinute = 0;
    double gameWakeUps = 0;
    double threadsOnWay = 0; // captured: threads of this process woken for every other datagram at least
    // The floor's near hop, which has the client's shape (a thread each way).
    double nearHopCpuPerMinute = 0;
    double nearHopWakeUps = 0;
    // This process but the bridge's and the echo server's threads (direct, side by side).
    double restCpuPerMinute = 0;
    std::string error;
};

Run pace(Way way, int hz, double seconds)
{
    auto& p = path();
    const auto server = p.server();
    std::string host = server.address().to_string();
    int port = server.port();
    std::unique_ptr<QProcess> relay;
    int relayPort = 0;
    if (way == Way::Socat || way == Way::SideBySide) {
        relayPort = freeUdpPort();
        relay = std::make_unique<QProcess>();
        relay->setProgram("socat");
        relay->setArguments({ QString("UDP4-LISTEN:%1,bind=127.0.0.1,reuseaddr").arg(relayPort),
            QString("UDP4:%1:%2").arg(QString::fromStdString(host)).arg(server.port()) });
        relay->start();
        if (!relay->waitForStarted()) {
            Run r;
            r.error = "socat did not start (scripts/setup installs it)";
            return r;
        }
    }
    if (way == Way::Socat) {
        host = "127.0.0.1";
        port = relayPort;
    }
    std::unique_ptr<BareForwarder> nearHop, farHop;
    if (way == Way::Floor) {
        farHop = std::make_unique<BareForwarder>(
            server.address().to_v4().to_uint(), server.port(), BareForwarder::Threads::One, farHopName);
        nearHop = std::make_unique<BareForwarder>(
            INADDR_LOOPBACK, farHop->port(), BareForwarder::Threads::PerDirection, nearHopName);
        host = "127.0.0.1";
        port = nearHop->port();
    }
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.remove("LD_PRELOAD");
    environment.remove(QString::fromUtf8(nfapi::preload::kSocketEnvironment));
    QStringList relayArgs;
    if (way == Way::BridgeAlone) {
        static std::uint32_t runs = 0;
        const auto open = p.relayOpen(++runs);
        environment.insert(capturegame::kRelayOpenVariable,
            QByteArray(reinterpret_cast<const char*>(open.data()), static_cast<qsizetype>(open.size())).toHex());
        host = p.bridge().address().to_string();
        port = p.bridge().port();
        relayArgs << "--relay";
    }
    const auto argsTo = [&](const std::string& toHost, int toPort) {
        return QStringList { "pace", QString::fromStdString(toHost), QString::number(toPort), "--hz",
            QString::number(hz), "--seconds", QString::number(seconds), "--size", "100" }
        + relayArgs;
    };
    const auto uncaptured = [&](const QStringList& args) {
        return std::make_unique<capturetest::Game>(
            QString::fromStdString(capturetest::gameProgram()), args, environment);
    };
    std::unique_ptr<capturetest::Game> program, besideProgram;
    if (way == Way::Captured || way == Way::SideBySide)
        program = std::make_unique<capturetest::Game>(p.socketPath(), argsTo(host, port));
    else
        program = uncaptured(argsTo(host, port));
    if (way == Way::SideBySide)
        besideProgram = uncaptured(argsTo("127.0.0.1", relayPort));
    const double cpuBefore = processCpuSeconds();
    const double wakeUpsBefore = processWakeUps();
    const auto threadsBefore = threadFigures();
    const auto line = program->waitLine("sent=", std::chrono::seconds(static_cast<int>(seconds) + 60));
    const bool besideDone = !besideProgram
        || !besideProgram->waitLine("sent=", std::chrono::seconds(static_cast<int>(seconds) + 60)).empty();
    const double cpuAfter = processCpuSeconds();
    const double wakeUpsAfter = processWakeUps();
    const auto threadsAfter = threadFigures();
    Run r;
    if (line.empty() || !besideDone) {
        r.error = "the program gave no figures: " + (line.empty() ? program : besideProgram)->errors();
        return r;
    }
    r.p50 = std::stod(program->value("p50_us"));
    r.p99 = std::stod(program->value("p99_us"));
    r.p999 = std::stod(program->value("p999_us"));
    const double took = seconds + 0.5; // the program's sending time and its wait for late answers
    const double sent = std::stod(program->value("sent"));
    const auto [bridgeWakeUps, bridgeCpu] = threadsBetween(threadsBefore, threadsAfter, bridgeThread);
    const auto [hopWakeUps, hopCpu] = threadsBetween(
        threadsBefore, threadsAfter, [](const std::string& name) { return name == nearHopName || name == farHopName; });
    const auto [nearWakeUps, nearCpu]
        = threadsBetween(threadsBefore, threadsAfter, [](const std::string& name) { return name == nearHopName; });
    const double echoCpu = threadsBetween(threadsBefore, threadsAfter, [](const std::string& name) {
        return name == echoThreadName;
    }).second;
    double cpu = cpuAfter - cpuBefore - bridgeCpu;
    double wakeUps = wakeUpsAfter - wakeUpsBefore - bridgeWakeUps;
    r.restCpuPerMinute = (cpu - echoCpu) * 60 / took;
    if (relay) {
        cpu = cpuSecondsOf(relay->processId());
        wakeUps = wakeUpsOf(relay->processId());
    } else if (way == Way::Floor) {
        cpu = hopCpu;
        wakeUps = hopWakeUps;
    }
    r.cpuPerMinute = cpu * 60 / took;
    r.gameCpuPerMinute = std::stod(program->value("cpu_s")) * 60 / took;
    r.bridgeCpuPerMinute = bridgeCpu * 60 / took;
    r.nearHopCpuPerMinute = nearCpu * 60 / took;
    if (sent > 0) {
        r.wakeUps = wakeUps / sent;
        r.bridgeWakeUps = bridgeWakeUps / sent;
        r.nearHopWakeUps = nearWakeUps / sent;
        r.gameWakeUps = std::stod(program->value("wakeups")) / sent;
    }
    // The threads on a datagram's way: those woken at least once for every two datagrams.
    if (way == Way::Captured && sent > 0) {
        std::string list;
        for (const auto& [id, thread] : threadsAfter) {
            const auto before = threadsBefore.find(id);
            const bool known = before != threadsBefore.end();
            const double perDatagram = (thread.wakeUps - (known ? before->second.wakeUps : 0)) / sent;
            const double cpuPerMinute = (thread.cpuSeconds - (known ? before->second.cpuSeconds : 0)) * 60 / took;
            if (perDatagram >= 0.5) {
                ++r.threadsOnWay;
                list += " " + thread.name + "=" + std::to_string(perDatagram).substr(0, 4) + " ("
                    + std::to_string(cpuPerMinute).substr(0, 4) + " s/min)";
            }
        }
        std::fprintf(stderr, "game-pace: threads woken per datagram on the captured path:%s\n", list.c_str());
    }
    r.lost = sent > 0 ? 1.0 - std::min(std::stod(program->value("received")), sent) / sent : 0;
    program->finish();
    if (besideProgram)
        besideProgram->finish();
    if (relay) {
        relay->kill();
        relay->waitForFinished();
    }
    return r;
}

void BM_GamePace(benchmark::State& state)
{
    if (!path().running()) {
        state.SkipWithError("the capture engine did not start");
        return;
    }
    const int hz = static_cast<int>(state.range(0));
    const double seconds = environmentNumber("BREVANO_BENCH_SECONDS", 30, false);
    const int rounds = static_cast<int>(environmentNumber("BREVANO_BENCH_ROUNDS", 1, false));
    std::map<Way, std::vector<Run>> runs;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            const std::array<Way, 6> ways { Way::Direct, Way::Socat, Way::Floor, Way::Captured, Way::BridgeAlone,
                Way::SideBySide };
            for (std::size_t i = 0; i < ways.size(); ++i) {
                const Way way = ways[(i + static_cast<std::size_t>(round)) % ways.size()];
                Run r = pace(way, hz, seconds);
                if (!r.error.empty()) {
                    state.SkipWithError(r.error.c_str());
                    return;
                }
                runs[way].push_back(r);
            }
        }
    }
    auto medianOf = [&](Way way, double Run::*figure) {
        std::vector<double> values;
        for (const auto& r : runs[way])
            values.push_back(r.*figure);
        return benchstats::median(values);
    };
    const std::map<Way, std::string> names { { Way::Direct, "direct" }, { Way::Socat, "socat" },
        { Way::Floor, "floor" }, { Way::Captured, "captured" }, { Way::BridgeAlone, "bridge_alone" } };
    for (const auto& [way, name] : names) {
        state.counters[name + "_p50_us"] = medianOf(way, &Run::p50);
        state.counters[name + "_p99_us"] = medianOf(way, &Run::p99);
        state.counters[name + "_p999_us"] = medianOf(way, &Run::p999);
        state.counters[name + "_lost"] = medianOf(way, &Run::lost);
    }
    const double socatCpu = medianOf(Way::Socat, &Run::cpuPerMinute);
    const double clientCpu = medianOf(Way::Captured, &Run::cpuPerMinute) - medianOf(Way::Direct, &Run::cpuPerMinute);
    const double bridgeCpu = medianOf(Way::Captured, &Run::bridgeCpuPerMinute);
    const double floorCpu = medianOf(Way::Floor, &Run::cpuPerMinute);
    state.counters["socat_cpu_s_min"] = socatCpu;
    state.counters["client_cpu_s_min"] = clientCpu;
    state.counters["bridge_cpu_s_min"] = bridgeCpu;
    state.counters["floor_cpu_s_min"] = floorCpu;
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    for (const auto& [figure, label] : { std::pair { &Run::p50, "p50_ratio" }, { &Run::p99, "p99_ratio" } }) {
        const double direct = medianOf(Way::Direct, figure);
        const double socatAdded = medianOf(Way::Socat, figure) - direct;
        state.counters[std::string("added_") + label] = ratio(medianOf(Way::Captured, figure) - direct, socatAdded);
        state.counters[std::string("floor_added_") + label] = ratio(medianOf(Way::Floor, figure) - direct, socatAdded);
        // The client's own hop: the captured path less the same bridge reached without it.
        state.counters[std::string("client_added_") + label]
            = ratio(medianOf(Way::Captured, figure) - medianOf(Way::BridgeAlone, figure), socatAdded);
    }
    state.counters["cpu_ratio"] = ratio(clientCpu, socatCpu);
    // Each round's added round trips, so the spread of the medians shows.
    for (std::size_t i = 0; i < runs[Way::Direct].size(); ++i) {
        const auto added = [&](Way way, double Run::*figure) {
            return i < runs[way].size() ? runs[way][i].*figure - runs[Way::Direct][i].*figure : 0;
        };
        std::fprintf(stderr,
            "game-pace: round %zu at %d Hz, added p50/p99 us: captured %.0f/%.0f, bridge alone %.0f/%.0f, "
            "socat %.0f/%.0f, floor %.0f/%.0f\n",
            i + 1, hz, added(Way::Captured, &Run::p50), added(Way::Captured, &Run::p99),
            added(Way::BridgeAlone, &Run::p50), added(Way::BridgeAlone, &Run::p99), added(Way::Socat, &Run::p50),
            added(Way::Socat, &Run::p99), added(Way::Floor, &Run::p50), added(Way::Floor, &Run::p99));
    }
    // Side by side, each round: the client (this process but the bridge and the echo server, less
    // the same of that round's direct run) over socat, both measured in one run.
    std::vector<double> besideRatios, besideClient;
    for (std::size_t i = 0; i < runs[Way::SideBySide].size() && i < runs[Way::Direct].size(); ++i) {
        const Run& beside = runs[Way::SideBySide][i];
        besideClient.push_back(beside.restCpuPerMinute - runs[Way::Direct][i].restCpuPerMinute);
        besideRatios.push_back(ratio(besideClient.back(), beside.cpuPerMinute));
        std::fprintf(stderr, "game-pace: side by side at %d Hz: client %.3f s/min, socat %.3f s/min, ratio %.2f\n", hz,
            besideClient.back(), beside.cpuPerMinute, besideRatios.back());
    }
    state.counters["side_by_side_cpu_ratio"] = benchstats::median(besideRatios);
    state.counters["side_by_side_client_cpu_s_min"] = benchstats::median(besideClient);
    state.counters["side_by_side_socat_cpu_s_min"] = medianOf(Way::SideBySide, &Run::cpuPerMinute);
    state.counters["path_cpu_ratio"] = ratio(clientCpu + bridgeCpu, socatCpu);
    state.counters["floor_cpu_ratio"] = ratio(floorCpu, socatCpu);
    const double nearHopCpu = medianOf(Way::Floor, &Run::nearHopCpuPerMinute);
    state.counters["floor_client_cpu_s_min"] = nearHopCpu;
    state.counters["floor_client_cpu_ratio"] = ratio(nearHopCpu, socatCpu);
    state.counters["floor_client_wakeups_per_dgram"] = medianOf(Way::Floor, &Run::nearHopWakeUps);
    state.counters["socat_wakeups_per_dgram"] = medianOf(Way::Socat, &Run::wakeUps);
    state.counters["floor_wakeups_per_dgram"] = medianOf(Way::Floor, &Run::wakeUps);
    state.counters["client_wakeups_per_dgram"]
        = medianOf(Way::Captured, &Run::wakeUps) - medianOf(Way::Direct, &Run::wakeUps);
    state.counters["bridge_wakeups_per_dgram"] = medianOf(Way::Captured, &Run::bridgeWakeUps);
    // What the capture library adds to the game's own process.
    state.counters["game_added_cpu_s_min"]
        = medianOf(Way::Captured, &Run::gameCpuPerMinute) - medianOf(Way::Direct, &Run::gameCpuPerMinute);
    state.counters["game_added_wakeups_per_dgram"]
        = medianOf(Way::Captured, &Run::gameWakeUps) - medianOf(Way::Direct, &Run::gameWakeUps);
    state.counters["client_threads_on_way"] = medianOf(Way::Captured, &Run::threadsOnWay);
}

} // namespace

BENCHMARK(BM_GamePace)->ArgName("hz")->Arg(128)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The whole run moves into a network namespace of its own (socat's and every socket with it);
    // where that is refused it runs here, on loopback.
    benchenv::reenterInOwnNetworkNamespace(argc, argv, insideVariable);
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stopCapturedPath();
    return 0;
}
