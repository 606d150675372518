// The client's memory under a steady game, for longer than the other benchmarks. The client is its
// own start-up in a process of its own (the test driver `boost_demo_driver`, which signs in as a
// returning user and boosts the demo game), against the local service of the demo world, inside a
// network namespace the benchmark makes; a real program (`capture_test_game pace`) with the
// capture library sends 100-byte datagrams at a game's pace to the demo game server through it.
// The client's resident and anonymous memory (/proc/<pid>/smaps_rollup) is read every few
// seconds; the readings after the warm-up give, by least squares, the growth per minute. Rows:
// the window at home, and on the boosted connection's details with their ping chart (what the
// user watches while playing).
//
// Counters: rss_kb_per_min and anon_kb_per_min (the growth), rss_mb and anon_mb (at the end),
// minutes (of sending), sent and answered (datagrams). Environment: BREVANO_BENCH_SECONDS (sending
// time of each row, default 600), BREVANO_BENCH_HZ (default 128), BREVANO_BENCH_WARMUP (seconds of
// sending left out of the fit, default a fifth of the run and at most 120). A row whose client or
// program does not come up is skipped with the reason; so is the whole run where namespaces are
// refused. The figures are the machine's: docs/performance.md gives them with their command.
#include "support/LocalService.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"
#include "support/capture/CaptureTestSupport.h"
#include "support/capture/Game.h"

#include "BenchEnvironment.h"

#include <nfapi/preload/Protocol.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using benchenv::environmentNumber;

constexpr const char* insideVariable = "BREVANO_CLIENT_SOAK_BENCH_INSIDE";
constexpr libbrevano::FinalServerID demoFinalServer = 101; // the demo game's region's, 192.168.77.17

struct Reading {
    double minute = 0; // since the sending began
    double rssKb = 0;
    double anonKb = 0;
};

std::optional<Reading> readMemory(qint64 pid)
{
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    Reading r;
    bool rss = false, anon = false;
    for (std::string line; std::getline(rollup, line);) {
        if (line.rfind("Rss:", 0) == 0)
            rss = (r.rssKb = std::stod(line.substr(4))) >= 0;
        else if (line.rfind("Anonymous:", 0) == 0)
            anon = (r.anonKb = std::stod(line.substr(10))) >= 0;
    }
    if (!rss || !anon)
        return std::nullopt;
    return r;
}

// The least-squares slope of `value` over the minutes of the readings.
template <class Value> double slopePerMinute(const std::vector<Reading>& readings, Value value)
{
    if (readings.size() < 2)
        return 0;
    double mx = 0, my = 0;
    for (const auto& r : readings) {
        mx += r.minute;
        my += value(r);
    }
    mx /= double(readings.size());
    my /= double(readings.size());
    double sxy = 0, sxx = 0;
    for (const auto& r : readings) {
        sxy += (r.minute - mx) * (value(r) - my);
        sxx += (r.minute - mx) * (r.minute - mx);
    }
    return sxx > 0 ? sxy / sxx : 0;
}

// Runs the event loop (the processes' output) until `done` holds or `seconds` have gone.
template <class Done> bool waitFor(Done done, double seconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (double(clock.elapsed()) > seconds * 1000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}

// The demo world's service on loopback, made once: its bridges and game servers are the
// namespace's own.
testsupport::LocalService& demoService()
{
    static auto service = [] {
        testsupport::LocalService::trustThroughEnvironment();
        return std::make_unique<testsupport::LocalService>(std::make_shared<const service::World>(
            service::World::fromFile(testsupport::sourcePath("service/world/demo.json"))));
    }();
    return *service;
}

// A returning user's settings: the first-run onboarding done, so that the sign-in leads home.
bool returningUser(const QString& configFolder)
{
    if (!QDir().mkpath(configFolder + "/Brevano"))
        return false;
    bool written = false;
    {
        auto db = QSqlDatabase::addDatabase("QSQLITE", "soak-settings");
        db.setDatabaseName(configFolder + "/Brevano/storage.db");
        if (db.open()) {
            QSqlQuery query(db);
            written = query.exec("CREATE TABLE IF NOT EXISTS state__integer (name TEXT, value INTEGER)")
                && query.exec("INSERT INTO state__integer (name, value) VALUES ('general_onboarding_state', 1)");
            db.close();
        }
    }
    QSqlDatabase::removeDatabase("soak-settings");
    return written;
}

void BM_ClientSoak(benchmark::State& state)
{
    const bool details = state.range(0) == 1;
    const double seconds = environmentNumber("BREVANO_BENCH_SECONDS", 600, false);
    const double hz = environmentNumber("BREVANO_BENCH_HZ", 128, false);
    const double warmup = environmentNumber("BREVANO_BENCH_WARMUP", std::min(120.0, seconds / 5));
    if (!std::getenv(insideVariable)) {
        state.SkipWithError("network namespaces are refused here (unshare -rn): the demo game needs one");
        return;
    }
    for (auto _ : state) {
        QTemporaryDir folder;
        auto& service = demoService();
        if (!folder.isValid() || !returningUser(folder.filePath("config"))) {
            state.SkipWithError("no folder for the client's settings");
            return;
        }
        const QString socket = folder.filePath("capture.sock");
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", folder.filePath("config"));
        environment.insert("XDG_CACHE_HOME", folder.filePath("cache"));
        environment.insert("XDG_RUNTIME_DIR", folder.path());
        environment.insert("TMPDIR", folder.path());
        environment.insert(QString::fromUtf8(nfapi::preload::kSocketEnvironment), socket);
        if (details)
            environment.insert("BREVANO_DEMO_DETAILS", "1");
        QProcess client;
        client.setProcessEnvironment(environment);
        client.setWorkingDirectory(folder.path());
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start(QString::fromStdString(testsupport::buildPath("bin/boost_demo_driver")),
            { "--ws", QString::fromStdString(service.address()), "--skip-update", "--dont-ignore-19216800",
                "--dont-ignore-fc00" });
        QByteArray said;
        const auto saw = [&](const char* line) {
            said += client.readAll();
            return said.contains(line);
        };
        // The proxy runs once the driver has turned the game on and asked for it (a returning
        // user's window has started it by then).
        if (!client.waitForStarted() || !waitFor([&] { return saw("demo-driver: proxy"); }, 120)) {
            state.SkipWithError(("the client did not boost the demo game: " + said.right(2000).toStdString()).c_str());
            return;
        }
        // The program sends through the warm-up and the readings, a moment longer than both.
        QElapsedTimer clock;
        clock.start();
        const auto minutes = [&] { return double(clock.elapsed()) / 60'000.0; };
        auto game = std::make_unique<capturetest::Game>(socket.toStdString(),
            QStringList { "pace", "192.168.77.17",
                QString::number(service.service().relays().gameServer(demoFinalServer)->port()), "--hz",
                QString::number(hz), "--seconds", QString::number(warmup + seconds + 2), "--size", "100" });
        if (details && !waitFor([&] { return saw("demo-driver: on the connection's details"); }, 60)) {
            state.SkipWithError(
                ("the client showed no details of the game's connection: " + said.right(2000).toStdString()).c_str());
            return;
        }
        // Readings from the end of the warm-up, a hundred or so over the run (one a second at
        // least, one every ten at most).
        const double period = std::clamp(seconds / 100, 1.0, 10.0);
        std::vector<Reading> readings;
        waitFor([] { return false; }, std::max(0.0, warmup - minutes() * 60));
        const double start = minutes();
        while (minutes() - start < seconds / 60) {
            if (auto r = readMemory(client.processId())) {
                r->minute = minutes() - start;
                readings.push_back(*r);
            }
            waitFor([] { return false; }, std::min(period, seconds - (minutes() - start) * 60 + 0.01));
        }
        if (auto last = readMemory(client.processId())) {
            last->minute = minutes() - start;
            readings.push_back(*last);
        }
        const auto line = game->waitLine("sent=", std::chrono::seconds(60));
        said += client.readAll();
        client.terminate();
        client.waitForFinished(30'000);
        if (readings.empty() || line.empty()) {
            state.SkipWithError(("no readings or no figures from the program: " + game->errors()).c_str());
            return;
        }
        state.counters["rss_kb_per_min"] = slopePerMinute(readings, [](const Reading& r) { return r.rssKb; });
        state.counters["anon_kb_per_min"] = slopePerMinute(readings, [](const Reading& r) { return r.anonKb; });
        state.counters["rss_mb"] = readings.back().rssKb / 1024;
        state.counters["anon_mb"] = readings.back().anonKb / 1024;
        state.counters["minutes"] = readings.back().minute;
        state.counters["sent"] = std::stod(game->value("sent"));
        state.counters["answered"] = std::stod(game->value("received"));
    }
}

} // namespace

BENCHMARK(BM_ClientSoak)->ArgName("details")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    // The demo game's server is on 192.168.77.17, the namespace's own.
    if (!std::getenv(insideVariable) && std::system("unshare -rn true >/dev/null 2>&1") == 0) {
        ::setenv(insideVariable, "1", 1);
        std::vector<std::string> words { "unshare", "-rn", "sh", "-c",
            std::string(capturetest::demoNamespaceSetup) + "exec \"$@\"\n", "sh" };
        char path[4096] = {};
        if (const auto n = ::readlink("/proc/self/exe", path, sizeof path - 1); n > 0)
            words.emplace_back(path, static_cast<std::size_t>(n));
        for (int i = 1; i < argc; ++i)
            words.emplace_back(argv[i]);
        std::vector<char*> args;
        for (auto& word : words)
            args.push_back(word.data());
        args.push_back(nullptr);
        ::execvp("unshare", args.data());
        ::unsetenv(insideVariable);
    }
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
