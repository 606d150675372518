// The service's process ends mid-game and starts again, as scripts/run --restart-service does it:
// the whole client inside a network namespace of the test's own, its window over it, and the
// local service a process of the test's, brevano-service as scripts/run starts it (its sign-ins
// kept in a file of the run folder, the world's game servers left to others: here the test's own,
// which tells a bridge's datagram from the game's own by its source).

#include "BoostedGameFixture.h"
#include "WindowUser.h"

#include <QTimer>

#include <sys/prctl.h>

#include <csignal>
#include <mutex>
#include <optional>

namespace lifecycletest {
namespace {

using Clock = std::chrono::steady_clock;

// brevano-service in a process of its own, on the demo world, with the test's credentials (the
// certificate the client runtimes of this process trust) and, when it keeps them, its sessions
// file in `run`.
class ServiceProcess {
public:
    ServiceProcess(const testsupport::TempDir& run, bool keepsSessions)
        : run(run)
        , keepsSessions(keepsSessions)
    {
        const auto& made = LocalService::credentials();
        EXPECT_TRUE(testsupport::writeFile(run.file("tls.crt"), QByteArray::fromStdString(made.certificatePem)));
        EXPECT_TRUE(testsupport::writeFile(run.file("tls.key"), QByteArray::fromStdString(made.privateKeyPem)));
        EXPECT_TRUE(testsupport::writeFile(run.file("password.key"), QByteArray::fromStdString(made.passwordKeyPem)));
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        // Owned by the test: a test that crashes takes it along rather than leave it serving.
        process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    }

    ~ServiceProcess() { kill(); }

    // Starts it on `port` (0: a free one) and waits until it serves; false when it ended instead.
    bool start(std::uint16_t port)
    {
        QFile::remove(run.file("port"));
        QStringList arguments { "--world", testsupport::sourcePath("service/world/demo.json"), "--credentials",
            run.path(), "--without-game-servers", "--port", QString::number(port), "--port-file", run.file("port"),
            "--log-file", run.file("service.log") };
        if (keepsSessions)
            arguments << "--sessions-file" << run.file("sessions.json");
        process.start(testsupport::builtProgram("brevano-service"), arguments);
        // Its end is noticed by the waits of QProcess: the test may have no event loop yet.
        bool ended = !process.waitForStarted(30'000);
        const bool up = !ended
            && waitUntil(
                [&] { return QFile(run.file("port")).size() > 0 || (ended = process.waitForFinished(20)); }, 60s);
        const auto lines = testsupport::readLines(run.file("port"));
        listening = up && !ended && !lines.isEmpty() ? static_cast<std::uint16_t>(lines.front().toUInt()) : 0;
        return listening != 0;
    }

    // Ends it as a killed process ends: nothing of it runs at its end, so what it keeps was kept
    // before.
    void kill()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
        process.waitForFinished(-1);
    }

    std::uint16_t port() const { return listening; }
    QString log() const { return QString::fromUtf8(testsupport::readFile(run.file("service.log"))); }

private:
    const testsupport::TempDir& run;
    const bool keepsSessions;
    QProcess process;
    std::uint16_t listening = 0;
};

// The game's server: a UDP echo that notes when each datagram came and whether a bridge sent it
// (a bridge's last hop sends from the bridge's own loopback address, a game from its own).
class GameServerAt {
public:
    struct Arrival {
        Clock::time_point at;
        bool bridged;
    };

    GameServerAt(const char* address, std::uint16_t port)
    {
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in at {};
        at.sin_family = AF_INET;
        at.sin_port = htons(port);
        ::inet_pton(AF_INET, address, &at.sin_addr);
        bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
        if (bound)
            thread = std::thread([this] { serve(); });
    }

    ~GameServerAt()
    {
        stopping = true;
        if (thread.joinable())
            thread.join();
        if (fd >= 0)
            ::close(fd);
    }

    bool listening() const { return bound; }

    std::vector<Arrival> arrivals() const
    {
        std::lock_guard lock(mutex);
        return list;
    }

    // How many came since `from` that a bridge sent (or, with `bridged` false, the game itself).
    std::size_t countSince(Clock::time_point from, bool bridged) const
    {
        std::lock_guard lock(mutex);
        return static_cast<std::size_t>(std::count_if(
            list.begin(), list.end(), [&](const Arrival& a) { return a.at >= from && a.bridged == bridged; }));
    }

    // The first one since `from` that a bridge sent.
    std::optional<Clock::time_point> firstBridgedSince(Clock::time_point from) const
    {
        std::lock_guard lock(mutex);
        for (const auto& a : list)
            if (a.at >= from && a.bridged)
                return a.at;
        return std::nullopt;
    }

    // Since when the game sends directly: the first of the datagrams after the last that a bridge
    // sent; none while the last came through a bridge.
    std::optional<Clock::time_point> directSince() const
    {
        std::lock_guard lock(mutex);
        std::optional<Clock::time_point> since;
        for (auto it = list.rbegin(); it != list.rend() && !it->bridged; ++it)
            since = it->at;
        return since;
    }

private:
    void serve()
    {
        std::vector<char> buffer(65536);
        while (!stopping) {
            pollfd wait { fd, POLLIN, 0 };
            if (::poll(&wait, 1, 50) <= 0)
                continue;
            sockaddr_in from {};
            socklen_t length = sizeof from;
            const auto n = ::recvfrom(fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (n < 0)
                continue;
            {
                std::lock_guard lock(mutex);
                list.push_back({ Clock::now(), (ntohl(from.sin_addr.s_addr) >> 24) == 127 });
            }
            ::sendto(fd, buffer.data(), static_cast<std::size_t>(n), 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    int fd = -1;
    bool bound = false;
    std::atomic<bool> stopping { false };
    mutable std::mutex mutex;
    std::vector<Arrival> list;
    std::thread thread;
};

class ServiceRestartTest : public BoostedGameTest {
protected:
    // The capture library's answer time, shortened.
    static constexpr auto answerTime = 1000ms;

    // The service's process is killed while a game plays through a bridge and stays away until
    // the client's watch, asking at the program's own period, finds it silent and the window says
    // so; then it starts again on the same port (and sessions file, when it keeps one), and
    // `back` checks what follows. From before the kill to the end, the switch of the boost (on
    // every page) is read every 20 ms: it never says "Brevano ON" for longer than one answer time
    // while the game goes directly.
    void restartMidGame(bool keepsSessions, const std::function<void(GameServerAt&, Clock::time_point)>& back)
    {
        nfapitest::CaptureSocketOfTest captureSocket;
        // The routing library's lines go to the log too, as in the program.
        installLibrarySinks();
        testsupport::TempDir run;
        ServiceProcess process(run, keepsSessions);
        ASSERT_TRUE(process.start(0)) << process.log().toStdString();
        connectToService = [&process](libbrevano::API& api) {
            const char* hosts[] = { "127.0.0.1" };
            const std::uint16_t ports[] = { process.port() };
            api.web_service->set_endpoints__threadsafe(hosts, ports, 1);
            api.web_service->set_trusted_certificates__threadsafe(LocalService::credentials().certificatePem);
        };
        // The program's own period while the service answers; while it does not, shortened as
        // the answer time is.
        serviceCheckPeriod = BrevanoApp::Timing {}.serviceCheckPeriod;
        serviceRecheckPeriod = 200ms;
        SignedInWindow shown;
        ASSERT_TRUE(boostDemoGameUnder(shown)) << process.log().toStdString();
        // The program's own wait before a sign-out that the service asked for, not the tests' short one.
        app->timing.authExpiredRetry = BrevanoApp::Timing {}.authExpiredRetry;
        capturetest::EchoServer tcp("192.168.77.17");
        GameServerAt server("192.168.77.17", tcp.port());
        ASSERT_TRUE(server.listening());
        const auto played = Clock::now();
        capturetest::Game game(nfapi::captureSocketPath(),
            { "play", "192.168.77.17", QString::number(tcp.port()), "--interval", "100" },
            static_cast<int>(answerTime.count()));
        ASSERT_TRUE(waitUntil([&] { return server.countSince(played, true) >= 5; }, 30s))
            << "boosted: " << game.errors();

        WindowUser user(shown.main);
        serviceNoticeShown = [&user] {
            QObject* loader = user.object(QStringLiteral("modalRegionRemovedDialog"));
            QObject* notice = loader ? loader->property("item").value<QObject*>() : nullptr;
            return notice && notice->property("opened").toBool() && notice->property("serviceUnreachable").toBool();
        };
        says = [&user] {
            // Looked up at each read: a sign-out takes the pages, and the switch, away.
            QObject* boostSwitch = user.object(QStringLiteral("proxySwitch"));
            return boostSwitch ? boostSwitch->property("message").toString() : QString();
        };
        ASSERT_TRUE(waitUntil([&] { return says() == QStringLiteral("Brevano ON"); }, 20s)) << says().toStdString();
        Clock::duration boostedWhileDirect {};
        std::optional<Clock::time_point> boostedSince = Clock::now();
        QTimer look;
        look.setInterval(20);
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (says() != QStringLiteral("Brevano ON")) {
                boostedSince.reset();
                return;
            }
            if (!boostedSince)
                boostedSince = Clock::now();
            if (const auto direct = server.directSince())
                boostedWhileDirect = std::max(boostedWhileDirect, Clock::now() - std::max(*direct, *boostedSince));
        });
        look.start();
        // A picture the window asks of the service while it is away is refused, as Qt says.
        expectedQtWarnings << QStringLiteral("QML QQuickImage: Connection refused");

        process.kill();
        const auto ended = Clock::now();
        // Long enough that a switch that never followed the game fails.
        ASSERT_TRUE(waitUntil([&] { return server.countSince(ended, false) >= 20; }, 30s)) << "directly meanwhile";
        EXPECT_TRUE(waitUntil([&] { return says() == QStringLiteral("Direct connection"); }, 20s))
            << says().toStdString();
        ASSERT_TRUE(waitUntil([&] { return !app->serviceAnswering(); }, 60s)) << "the watch found it silent";
        EXPECT_TRUE(waitUntil(serviceNoticeShown, 20s)) << "the service's notice";

        ASSERT_TRUE(process.start(process.port())) << process.log().toStdString();
        back(server, Clock::now());
        look.stop();
        EXPECT_LE(boostedWhileDirect, answerTime)
            << "\"Brevano ON\" for "
            << std::chrono::duration_cast<std::chrono::milliseconds>(boostedWhileDirect).count()
            << " ms while the game went directly";
        if (HasFailure())
            std::cout << "the service's log:\n" << process.log().toStdString() << std::endl;
        shown.engine.reset();
    }

    // What the switch of the boost says now; whether the notice that the service cannot be
    // reached is open.
    std::function<QString()> says;
    std::function<bool()> serviceNoticeShown;
};

// Started again on its sessions file, the service honours the session: the game goes through a
// bridge again within one answer time of the service's return and stays there, nobody signing in
// and no refusal said.
TEST_F(ServiceRestartTest, AServiceStartedAgainMidGameKeepsTheSignInAndTakesTheGameBackThroughABridge)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    restartMidGame(true, [&](GameServerAt& server, Clock::time_point back) {
        std::optional<Clock::time_point> bridged;
        ASSERT_TRUE(waitUntil([&] { return (bridged = server.firstBridgedSince(back)).has_value(); }, 30s))
            << "back through a bridge";
        EXPECT_LE(*bridged - back, answerTime)
            << "back after " << std::chrono::duration_cast<std::chrono::milliseconds>(*bridged - back).count() << " ms";
        // The notice that the service is gone goes with its return.
        EXPECT_TRUE(waitUntil([&] { return app->serviceAnswering() && !serviceNoticeShown(); }, 20s));
        ASSERT_TRUE(waitUntil([&] { return server.countSince(*bridged, true) >= 20; }, 30s));
        EXPECT_LE(server.countSince(*bridged, false), 1u) << "back and forth";
        EXPECT_TRUE(waitUntil([&] { return says() == QStringLiteral("Brevano ON"); }, 20s)) << says().toStdString();
        EXPECT_EQ(app->getStatus(), AppStatus::Running);
        EXPECT_EQ(LogKeeper::count("expired authentication"), 0) << "signed out";
        EXPECT_EQ(LogKeeper::count("refused the session"), 0);
        EXPECT_EQ(LogKeeper::count("Notification [error]"), 0);
    });
}

// Started again without the sessions (a service that kept none), the service refuses the old
// one: the game goes on directly, the switch says so from the refusal on, and the user is signed
// out (told once) after the program's wait.
TEST_F(ServiceRestartTest, AServiceStartedAgainWithoutItsSessionsLeavesTheGameDirectAndSaysSo)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    restartMidGame(false, [&](GameServerAt& server, Clock::time_point back) {
        ASSERT_TRUE(waitUntil([&] { return LogKeeper::count("expired authentication") > 0; }, 30s))
            << "the old session refused";
        QSignalSpy loggedOut(app.get(), &BrevanoApp::loggedOut);
        ASSERT_TRUE(waitUntil([&] { return !loggedOut.isEmpty(); }, 60s)) << "signed out";
        EXPECT_FALSE(server.firstBridgedSince(back)) << "through a bridge with a refused session";
        EXPECT_EQ(LogKeeper::count("Your session expired, please sign in"), 1);
        EXPECT_EQ(LogKeeper::count("Connected rejected"), 0) << "the refusal told twice";
    });
}

} // namespace
} // namespace lifecycletest
