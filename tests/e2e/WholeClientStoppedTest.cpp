// The client stopped as a whole, as a debugger or a suspended machine stops it (SIGSTOP): every
// thread of its process at once, timers and all, while the local service, the far end and the game
// run on. The client is the demo driver that scripts/run starts (BREVANO_CLIENT), in a process of
// its own beside the run's service and game servers; the game is the stand-in game's steady pace
// on one connected socket, frozen at its flow's 5th second. Meanwhile the game goes on directly;
// once the client runs again the flow is back through a bridge within one answer time of the thaw
// and stays there. Where each datagram went is told by the far end, which stamps it as the kernel
// received it and knows the bridges by their addresses.

#include "BoostedPathWorld.h"

#include <QJsonArray>

#include <signal.h>

namespace lifecycletest {
namespace wholeclientstopped {

using namespace std::chrono_literals;

constexpr auto kAnswerTime = 1000ms;
constexpr int kHz = 50;

// The demo world's bridges by their addresses (host order), as the far end sees them.
std::map<std::uint32_t, libbrevano::BridgeServerID> demoBridges()
{
    QFile file(testsupport::sourcePath("service/world/demo.json"));
    std::map<std::uint32_t, libbrevano::BridgeServerID> bridges;
    if (!file.open(QIODevice::ReadOnly))
        return bridges;
    for (const auto bridge : QJsonDocument::fromJson(file.readAll()).object().value("bridges").toArray()) {
        in_addr address {};
        if (::inet_pton(AF_INET, bridge.toObject().value("ipv4").toString().toLatin1().constData(), &address) == 1)
            bridges[ntohl(address.s_addr)]
                = static_cast<libbrevano::BridgeServerID>(bridge.toObject().value("id").toInt());
    }
    return bridges;
}

// The child of `parent` whose command name begins with `name`; 0 when there is none.
qint64 childNamed(qint64 parent, const std::string& name)
{
    std::unique_ptr<DIR, int (*)(DIR*)> proc(::opendir("/proc"), ::closedir);
    for (dirent* entry = proc ? ::readdir(proc.get()) : nullptr; entry; entry = ::readdir(proc.get())) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // pid (comm) state ppid ...
        const auto open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 2));
        std::string state;
        qint64 ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent && line.compare(open + 1, name.size(), name) == 0)
            return std::stoll(entry->d_name);
    }
    return 0;
}

// scripts/run with the programs of this build folder and folders of its own, started in this
// namespace (which the test made, with the demo ranges on its loopback) and ended with the test.
class DemoRun {
public:
    explicit DemoRun(const QString& client)
    {
        const QString base = work.path();
        for (const auto* folder : { "credentials", "config", "cache", "data", "runtime", "tmp", "run" })
            QDir().mkpath(base + "/" + folder);
        QFile::setPermissions(base + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString credentials = base + "/credentials";
        // As scripts/setup makes them.
        QProcess::execute("openssl",
            { "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-days", "2", "-keyout",
                credentials + "/tls.key", "-out", credentials + "/tls.crt", "-subj", "/CN=Brevano local service",
                "-addext", "subjectAltName=IP:127.0.0.1", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                "keyUsage=critical,digitalSignature,keyCertSign" });
        QProcess::execute("openssl",
            { "genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out",
                credentials + "/password.key" });
        auto environment = QProcessEnvironment::systemEnvironment();
        for (const auto* name : { "BREVANO_ALERTS_FILE", "BREVANO_RUN_STAGE", "DISPLAY" })
            environment.remove(name);
        const std::pair<const char*, QString> settings[] = { { "BUILD_DIR", build() }, { "BREVANO_RUN_PREBUILT", "1" },
            { "BREVANO_SERVICE_CREDENTIALS", credentials }, { "QT_QPA_PLATFORM", "offscreen" },
            { "XDG_CONFIG_HOME", base + "/config" }, { "XDG_CACHE_HOME", base + "/cache" },
            { "XDG_DATA_HOME", base + "/data" }, { "XDG_RUNTIME_DIR", base + "/runtime" }, { "TMPDIR", base + "/tmp" },
            { "BREVANO_RUN_FOLDER", runFolder() },
            // This namespace is the run's: scripts/run plays the demo world in it as in one of its own.
            { "BREVANO_NO_NAMESPACE", "1" }, { "BREVANO_WORLD", testsupport::sourcePath("service/world/demo.json") },
            { "BREVANO_CLIENT", build() + "/bin/" + client } };
        for (const auto& [name, value] : settings)
            environment.insert(name, value);
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.setWorkingDirectory(base);
        run.start("bash",
            { testsupport::sourcePath("scripts/run"), "--logging", "--dont-ignore-19216800", "--dont-ignore-fc00" });
        run.waitForStarted();
    }
    ~DemoRun()
    {
        if (clientPid)
            ::kill(static_cast<pid_t>(clientPid), SIGCONT);
        run.terminate();
        if (!run.waitForFinished(30000))
            run.kill();
        run.waitForFinished(5000);
    }

    // The build folder: this program's is its bin/.
    static QString build()
    {
        return QFileInfo(QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath()).absolutePath();
    }
    QString runFolder() const { return work.path() + "/run"; }

    // Waits for the client's line that it boosts the demo game, then finds the client's process.
    bool boosting(const std::string& name)
    {
        const auto until = std::chrono::steady_clock::now() + testsupport::walkStepBound;
        while (output.find("demo-driver: proxy started") == std::string::npos) {
            if (run.state() == QProcess::NotRunning || std::chrono::steady_clock::now() > until)
                return false;
            run.waitForReadyRead(100);
            output += run.readAll().toStdString();
        }
        clientPid = childNamed(run.processId(), name);
        return clientPid != 0;
    }
    qint64 client() const { return clientPid; }
    std::string said()
    {
        output += run.readAll().toStdString();
        return output;
    }

private:
    testsupport::TempDir work;
    QProcess run;
    std::string output;
    qint64 clientPid = 0;
};

struct StopRow {
    const char* client; // the program scripts/run starts as the client
    std::chrono::seconds flowAge; // the flow's age when the client is stopped
    std::chrono::seconds frozen;
};

class WholeClientStoppedTest : public BoostedGameTest {
protected:
    void stopAndContinue(const StopRow& row)
    {
        if (!insideNamespace()) {
            runInsideNamespace();
            return;
        }
        FarEnd far(demoBridges());
        ASSERT_TRUE(far.listening());
        DemoRun run(row.client);
        ASSERT_TRUE(run.boosting(std::string(row.client).substr(0, 15))) << run.said();

        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", QString::fromStdString(capturetest::preloadLibrary()));
        environment.insert("BREVANO_CAPTURE_SOCKET", run.runFolder() + "/capture.sock");
        environment.insert("BREVANO_CAPTURE_TIMEOUT_MS", QString::number(kAnswerTime.count()));
        capturetest::Game game(DemoRun::build() + "/bin/capture_test_game",
            { "pace", "192.168.77.17", QString::number(far.port()), "--hz", QString::number(kHz), "--seconds", "600",
                "--connected" },
            environment);
        const auto sentFrom = [](PathClock::time_point from, auto which) {
            return [from, which](const std::vector<FarEnd::Arrival>& seen) {
                return std::any_of(seen.begin(), seen.end(), [&](const auto& a) { return a.sent >= from && which(a); });
            };
        };
        const auto any = [](const FarEnd::Arrival&) { return true; };
        ASSERT_TRUE(far.waitFor(sentFrom(PathClock::time_point(), bridged)))
            << "through a bridge first: " << game.errors() << run.said();
        const auto flowBegan = far.arrivals().front().sent;
        ASSERT_TRUE(far.waitFor(sentFrom(flowBegan + row.flowAge, any)));

        ASSERT_EQ(::kill(static_cast<pid_t>(run.client()), SIGSTOP), 0);
        const auto stopped = PathClock::now();
        // Frozen for as long as the game sends for `frozen`: it goes on directly meanwhile.
        EXPECT_TRUE(far.waitFor(sentFrom(stopped + kAnswerTime, direct))) << "directly while the client is stopped";
        EXPECT_TRUE(far.waitFor(sentFrom(stopped + row.frozen, any)));
        ASSERT_EQ(::kill(static_cast<pid_t>(run.client()), SIGCONT), 0);
        const auto thawed = PathClock::now();

        ASSERT_TRUE(far.waitFor(sentFrom(thawed, bridged))) << "through a bridge again: " << game.errors();
        const auto seen = far.arrivals();
        const auto back
            = std::find_if(seen.begin(), seen.end(), [&](const auto& a) { return a.sent >= thawed && bridged(a); });
        EXPECT_LE(back->sent - thawed, kAnswerTime) << "back within one answer time of the thaw";
        // And it stays there: an answer time's datagrams after its way back all come through a bridge.
        ASSERT_TRUE(far.waitFor(sentFrom(back->sent + 2 * kAnswerTime, any)));
        const auto after = far.arrivals();
        EXPECT_EQ(std::count_if(after.begin(), after.end(),
                      [&](const auto& a) { return a.sent >= back->sent + kAnswerTime && direct(a); }),
            0)
            << "nothing directly once back";
    }
};

TEST_F(WholeClientStoppedTest, TheDemoDriverStopped8sAtItsFlowsFifthSecondTakesTheFlowBackAtTheThaw)
{
    stopAndContinue({ "boost_demo_driver", 5s, 8s });
}

TEST_F(WholeClientStoppedTest, TheDemoDriverStopped3sAtItsFlowsFifthSecondTakesTheFlowBackAtTheThaw)
{
    stopAndContinue({ "boost_demo_driver", 5s, 3s });
}

} // namespace wholeclientstopped
} // namespace lifecycletest
