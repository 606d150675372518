// What a player feels: a real program run with the capture library preloaded sends 100-byte
// datagrams at a game's steady pace (128 and 60 a second) through the whole client path (the
// capture engine over the interception driver stand-in, the local server, a bridge pool and one
// bridge of the local service, the echo game server), against the same program sending directly
// and through socat as a one-hop UDP relay. The three run one after another in every round, in an
// order that turns each round, inside a network namespace the benchmark makes.
//
// The program (`capture_test_game pace`) times every answer itself. Counters, medians over the
// rounds: <path>_p50_us / _p99_us / _p999_us (round trip), <path>_lost (fraction of the
// datagrams that never came back), socat_cpu_s_min (the relay process's
// CPU seconds per minute), client_cpu_s_min (CPU seconds per minute of this process during the
// captured run less during the direct run: the client's path and the bridge, which share this
// process, without the echo server both runs have), and the ratios the aims are set in:
// added_p50_ratio and added_p99_ratio (the captured path's added round trip over socat's, added
// being the path's figure less the direct one) and cpu_ratio (client over socat); and the
// thread wake-ups (voluntary context switches) per datagram of socat and of the client
// (socat_wakeups_per_dgram, client_wakeups_per_dgram: captured run less direct run), which is
// where a game's pace costs CPU; client_threads_on_way counts the threads of this process woken
// for at least every other datagram of the captured run (the echo server's among them), and each
// captured run lists them by name with their wake-ups per datagram on the error output.
//
// Environment: BREVANO_BENCH_SECONDS (sending time of each run, default 30),
// BREVANO_BENCH_ROUNDS (default 1). Rows whose program or relay fails are skipped with a message.
#include "support/capture/EngineOnHarness.h"
#include "support/capture/Game.h"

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
#include <sstream>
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

// Wake-ups of every thread of this process by thread id, with the thread's name.
std::map<std::string, std::pair<std::string, double>> threadWakeUps()
{
    std::map<std::string, std::pair<std::string, double>> threads;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream status(entry.path() / "status");
        std::string name;
        double wakeUps = 0;
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("Name:", 0) == 0)
                name = line.substr(line.find_first_not_of(" \t", 5));
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                wakeUps = std::stod(line.substr(line.find(':') + 1));
        }
        threads[entry.path().filename().string()] = { name, wakeUps };
    }
    return threads;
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

// User and system time of another process from /proc, 0 when it is gone.
double cpuSecondsOf(qint64 pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stod(field);
        if (i == 15)
            stime = std::stod(field);
    }
    return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// A loopback UDP port nobody holds right now.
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

enum class Way { Direct, Socat, Captured };

struct Run {
    double p50 = 0, p99 = 0, p999 = 0;
    double cpuPerMinute = 0; // this process (direct, captured) or the relay (socat)
    double lost = 0; // fraction of the datagrams sent that never came back
    double wakeUps = 0; // per datagram sent, of this process (direct, captured) or the relay (socat)
    double threadsOnWay = 0; // captured: threads of this process woken for every other datagram at least
    std::string error;
};

Run pace(Way way, int hz, double seconds)
{
    auto& p = path();
    const auto server = p.server();
    std::string host = server.address().to_string();
    int port = server.port();
    std::unique_ptr<QProcess> relay;
    if (way == Way::Socat) {
        port = freeUdpPort();
        relay = std::make_unique<QProcess>();
        relay->setProgram("socat");
        relay->setArguments({ QString("UDP4-LISTEN:%1,bind=127.0.0.1,reuseaddr").arg(port),
            QString("UDP4:%1:%2").arg(QString::fromStdString(host)).arg(server.port()) });
        relay->start();
        if (!relay->waitForStarted()) {
            Run r;
            r.error = "socat did not start (scripts/setup installs it)";
            return r;
        }
        host = "127.0.0.1";
    }
    const QStringList args { "pace", QString::fromStdString(host), QString::number(port), "--hz", QString::number(hz),
        "--seconds", QString::number(seconds), "--size", "100" };
    std::unique_ptr<capturetest::Game> program;
    if (way == Way::Captured) {
        program = std::make_unique<capturetest::Game>(p.socketPath(), args);
    } else {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.remove("LD_PRELOAD");
        environment.remove(QString::fromUtf8(nfapi::preload::kSocketEnvironment));
        program = std::make_unique<capturetest::Game>(
            QString::fromStdString(capturetest::gameProgram()), args, environment);
    }
    const double cpuBefore = processCpuSeconds();
    const double wakeUpsBefore = processWakeUps();
    const auto threadsBefore = threadWakeUps();
    const auto line = program->waitLine("sent=", std::chrono::seconds(static_cast<int>(seconds) + 60));
    const double cpuAfter = processCpuSeconds();
    const double wakeUpsAfter = processWakeUps();
    const auto threadsAfter = threadWakeUps();
    Run r;
    if (line.empty()) {
        r.error = "the program gave no figures: " + program->errors();
        return r;
    }
    r.p50 = std::stod(program->value("p50_us"));
    r.p99 = std::stod(program->value("p99_us"));
    r.p999 = std::stod(program->value("p999_us"));
    const double took = seconds + 0.5; // the program's sending time and its wait for late answers
    r.cpuPerMinute = (relay ? cpuSecondsOf(relay->processId()) : cpuAfter - cpuBefore) * 60 / took;
    const double sent = std::stod(program->value("sent"));
    if (sent > 0)
        r.wakeUps = (relay ? wakeUpsOf(relay->processId()) : wakeUpsAfter - wakeUpsBefore) / sent;
    // The threads on a datagram's way: those woken at least once for every two datagrams.
    if (way == Way::Captured && sent > 0) {
        std::string list;
        for (const auto& [id, thread] : threadsAfter) {
            const auto before = threadsBefore.find(id);
            const double perDatagram
                = (thread.second - (before == threadsBefore.end() ? 0 : before->second.second)) / sent;
            if (perDatagram >= 0.5) {
                ++r.threadsOnWay;
                list += " " + thread.first + "=" + std::to_string(perDatagram).substr(0, 4);
            }
        }
        std::fprintf(stderr, "game-pace: threads woken per datagram on the captured path:%s\n", list.c_str());
    }
    r.lost = sent > 0 ? 1.0 - std::min(std::stod(program->value("received")), sent) / sent : 0;
    program->finish();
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
            const std::array<Way, 3> ways { Way::Direct, Way::Socat, Way::Captured };
            for (int i = 0; i < 3; ++i) {
                const Way way = ways[static_cast<std::size_t>((i + round) % 3)];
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
        { Way::Captured, "captured" } };
    for (const auto& [way, name] : names) {
        state.counters[name + "_p50_us"] = medianOf(way, &Run::p50);
        state.counters[name + "_p99_us"] = medianOf(way, &Run::p99);
        state.counters[name + "_p999_us"] = medianOf(way, &Run::p999);
        state.counters[name + "_lost"] = medianOf(way, &Run::lost);
    }
    const double socatCpu = medianOf(Way::Socat, &Run::cpuPerMinute);
    const double clientCpu = medianOf(Way::Captured, &Run::cpuPerMinute) - medianOf(Way::Direct, &Run::cpuPerMinute);
    state.counters["socat_cpu_s_min"] = socatCpu;
    state.counters["client_cpu_s_min"] = clientCpu;
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    for (const auto& [figure, label] :
        { std::pair { &Run::p50, "added_p50_ratio" }, { &Run::p99, "added_p99_ratio" } }) {
        const double direct = medianOf(Way::Direct, figure);
        state.counters[label] = ratio(medianOf(Way::Captured, figure) - direct, medianOf(Way::Socat, figure) - direct);
    }
    state.counters["cpu_ratio"] = ratio(clientCpu, socatCpu);
    state.counters["socat_wakeups_per_dgram"] = medianOf(Way::Socat, &Run::wakeUps);
    state.counters["client_wakeups_per_dgram"]
        = medianOf(Way::Captured, &Run::wakeUps) - medianOf(Way::Direct, &Run::wakeUps);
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
