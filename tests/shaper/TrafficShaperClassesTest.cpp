// Process classes and endpoints: which program a process counts as, the process cache, binding,
// shaping, ignoring and releasing endpoints, and the classes of optimised games.
#include "shaper/ShaperFixture.h"

#include "catalogue/App.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using shapertest::ShaperTest;
using testsupport::LogKeeper;
using namespace std::chrono_literals;

class ClassesTest : public ShaperTest { };

// Holds a rule context's making open until another one is being made, or for a fifth of a second:
// two endpoints of one class that each make one are then caught doing it. Bounded by the clock, not
// by a number of yields, which on a loaded machine took a minute and a half.
class OverlappingFlowControl : public shapertest::RecordingFlowControl {
public:
    nfapi::NF_STATUS add(const nfapi::NF_FLOWCTL_DATA& data, std::uint32_t& handle) override
    {
        if (++adding > 1)
            overlapped = true;
        const auto until = std::chrono::steady_clock::now() + 200ms;
        while (armed.load() && !overlapped.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        const auto status = RecordingFlowControl::add(data, handle);
        --adding;
        return status;
    }
    std::atomic<bool> armed { false };
    std::atomic<int> adding { 0 };
    std::atomic<bool> overlapped { false };
};

TEST_F(ClassesTest, ProcessesJoinTheProgramTheirLauncherOrShellStarted)
{
    // shell 10 -> 11 editor; steam 20 -> 21 game -> 22 helper -> 23 crash reporter;
    // 30 -> 31 -> ... -> 36: six processes without a launcher above them.
    processes->shell = 10;
    processes->add(10, 1, QStringLiteral("C:\\Windows\\explorer.exe"));
    processes->add(11, 10, QStringLiteral("C:\\Apps\\editor.exe"));
    processes->add(20, 10, QStringLiteral("C:\\Steam\\steam.exe"));
    processes->add(21, 20, QStringLiteral("D:\\Games\\game.exe"));
    processes->add(22, 21, QStringLiteral("D:\\Games\\helper.exe"));
    processes->add(23, 22, QStringLiteral("D:\\Games\\reporter.exe"));
    for (std::uint32_t pid = 30; pid <= 36; ++pid)
        processes->add(pid, pid - 1, QStringLiteral("C:\\Chain\\p%1.exe").arg(pid));
    processes->add(40, 999, QStringLiteral("C:\\Orphan\\orphan.exe"));
    processes->add(50, 10, QStringLiteral("C:\\Program Files\\WindowsApps\\store.exe"));
    processes->add(51, 10, QStringLiteral("C:\\WINDOWS\\system32\\upper.exe"));
    processes->add(52, 10, QString());
    processes->add(4, 0, QString());

    struct Case {
        int pid;
        QString classId;
        int rootPid;
    };
    const Case cases[] = {
        { 11, QStringLiteral("C:\\Apps\\editor.exe"), 11 },
        { 21, QStringLiteral("D:\\Games\\game.exe"), 21 },
        { 22, QStringLiteral("D:\\Games\\game.exe"), 21 },
        { 23, QStringLiteral("D:\\Games\\game.exe"), 21 },
        { 36, QStringLiteral("C:\\Chain\\p36.exe"), 36 },
        { 34, QStringLiteral("C:\\Chain\\p30.exe"), 30 },
        { 40, QStringLiteral("C:\\Orphan\\orphan.exe"), 40 },
        { 50, QStringLiteral("@winapp"), 50 },
        { 51, QStringLiteral("C:\\WINDOWS\\system32\\upper.exe"), 51 },
        { 52, QStringLiteral("@winapp"), 52 },
        { 4, QStringLiteral("@winapp"), 4 },
        { 10, QStringLiteral("@winapp"), 10 },
    };
    auto shaper = make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pid);
        int rootPid = -1;
        EXPECT_EQ(shaper->resolveClassId(c.pid, rootPid, processes->table), c.classId);
        EXPECT_EQ(rootPid, c.rootPid);
    }

    // Without a shell every program is its own class.
    processes->shell = 0;
    int rootPid = -1;
    EXPECT_EQ(shaper->resolveClassId(22, rootPid, processes->table), QStringLiteral("D:\\Games\\helper.exe"));
    EXPECT_EQ(rootPid, 22);
}

TEST_F(ClassesTest, SystemPathsAreCaseSensitiveUnderTheSystemDrive)
{
    auto shaper = make();
    EXPECT_TRUE(shaper->isSystemPath(QStringLiteral("C:\\Windows\\notepad.exe")));
    EXPECT_TRUE(shaper->isSystemPath(QStringLiteral("C:\\ProgramData\\Microsoft\\x.exe")));
    EXPECT_TRUE(shaper->isSystemPath(QStringLiteral("C:\\Program Files (x86)\\Microsoft\\EdgeWebView\\a.exe")));
    EXPECT_FALSE(shaper->isSystemPath(QStringLiteral("C:\\WINDOWS\\notepad.exe")));
    EXPECT_FALSE(shaper->isSystemPath(QStringLiteral("D:\\Windows\\notepad.exe")));
    EXPECT_FALSE(shaper->isSystemPath(QStringLiteral("/usr/bin/firefox")));
}

TEST_F(ClassesTest, CachedClassesLiveTenSecondsAfterTheirLastUse)
{
    processes->add(100, 1, QStringLiteral("C:\\Games\\game.exe"));
    auto shaper = make();
    int rootPid = 0;
    EXPECT_EQ(shaper->classIdForPid(100, rootPid), QStringLiteral("C:\\Games\\game.exe"));
    EXPECT_EQ(processes->snapshots, 1);
    // A later change of the process is not seen while the entry lives, and each use renews it.
    processes->paths[100] = QStringLiteral("C:\\Games\\other.exe");
    clock += 5s;
    shaper->classIdForPid(100, rootPid);
    clock += 9s;
    EXPECT_EQ(shaper->classIdForPid(100, rootPid), QStringLiteral("C:\\Games\\game.exe"));
    EXPECT_EQ(processes->snapshots, 1);
    clock += 10s;
    EXPECT_EQ(shaper->classIdForPid(100, rootPid), QStringLiteral("C:\\Games\\other.exe"));
    EXPECT_EQ(processes->snapshots, 2);
}

TEST_F(ClassesTest, AnEndpointIsBoundOnce)
{
    processes->add(100, 1, QStringLiteral("C:\\Games\\game.exe"));
    auto shaper = running(1000, 1000);
    auto first = shaper->bindEndpoint(7, EndpointShaper::Tcp, 100);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, QStringLiteral("C:\\Games\\game.exe"));
    EXPECT_EQ(first->pid, 100);
    EXPECT_EQ(shaper->bindEndpoint(7, EndpointShaper::Tcp, 100), nullptr);
    EXPECT_EQ(LogKeeper::count("[TrafficShaper] TCP Endpoint 7 (PID=100) already bound - prev=C:\\Games\\game.exe - "
                               "now=C:\\Games\\game.exe",
                  0),
        1);
    EXPECT_EQ(first->endpoints.size(), 1u);
    // The same id over UDP is another endpoint.
    EXPECT_EQ(shaper->bindEndpoint(7, EndpointShaper::Udp, 100), first);
    EXPECT_EQ(first->endpoints.size(), 2u);
}

TEST_F(ClassesTest, TheLastReleaseDeletesTheClassAndItsContexts)
{
    const QString game = QStringLiteral("C:\\Games\\game.exe");
    processes->add(100, 1, game);
    auto shaper = running(1000, 1000);
    ASSERT_TRUE(shaper->setRule(game, { ShapingPolicy::PrimaryPrio, 0, 0 }, {}));
    auto shapingClass = shaper->bindEndpoint(1, EndpointShaper::Tcp, 100);
    EXPECT_EQ(shapingClass->policy(), ShapingPolicy::PrimaryPrio) << "a new class takes its stored rule";
    ASSERT_TRUE(shaper->shapeEndpoint(1, EndpointShaper::Tcp, shapingClass, true, false, nullptr));
    ASSERT_TRUE(shaper->bindEndpoint(2, EndpointShaper::Udp, 100));
    ASSERT_TRUE(shaper->shapeEndpoint(2, EndpointShaper::Udp, shapingClass, true, true, nullptr));
    const auto rule = shapingClass->ruleHandle.load();
    const auto monitor = shapingClass->monitorHandle.load();
    EXPECT_EQ(flow->parentOf(rule), 2u) << "a primary class sits in the primary context";
    EXPECT_EQ(flow->handleOf("tcp 1"), rule);
    EXPECT_EQ(flow->handleOf("udp 2"), monitor);

    shaper->releaseEndpoint(1, EndpointShaper::Tcp);
    EXPECT_EQ(shaper->getClass(game), shapingClass);
    shaper->releaseEndpoint(2, EndpointShaper::Udp);
    EXPECT_EQ(shaper->getClass(game), nullptr);
    EXPECT_FALSE(flow->exists(rule));
    EXPECT_FALSE(flow->exists(monitor));
    shaper->releaseEndpoint(2, EndpointShaper::Udp);

    auto again = shaper->bindEndpoint(3, EndpointShaper::Tcp, 100);
    EXPECT_NE(again, shapingClass);
    EXPECT_EQ(again->policy(), ShapingPolicy::PrimaryPrio);
}

TEST_F(ClassesTest, ProxiedEndpointsOfADisabledShaperAreOnlyRecorded)
{
    processes->add(100, 1, QStringLiteral("C:\\Games\\game.exe"));
    auto shaper = make();
    ASSERT_TRUE(shaper->reinitialize());
    flow->clear();
    AppDescriptor descriptor;
    descriptor.id = 5;
    App app(descriptor, nullptr, std::nullopt, nullptr);
    auto shapingClass = shaper->bindEndpoint(1, EndpointShaper::Tcp, 100);
    EXPECT_TRUE(shaper->shapeEndpoint(1, EndpointShaper::Tcp, shapingClass, false, true, &app));
    EXPECT_EQ(shapingClass->proxiedCount.load(), 1);
    EXPECT_EQ(shapingClass->app.load(), &app);
    EXPECT_FALSE(shapingClass->optimized.load());
    EXPECT_TRUE(flow->calls().empty());
}

TEST_F(ClassesTest, IgnoringDetachesOnceAndLaterAttachesGoToTheMonitor)
{
    processes->add(100, 1, QStringLiteral("C:\\Games\\game.exe"));
    auto shaper = running(1000, 1000);
    auto shapingClass = shaper->bindEndpoint(1, EndpointShaper::Udp, 100);
    ASSERT_TRUE(shaper->shapeEndpoint(1, EndpointShaper::Udp, shapingClass, true, false, nullptr));
    flow->clear();
    EXPECT_TRUE(shaper->ignoreEndpoint(1, EndpointShaper::Udp));
    EXPECT_TRUE(shaper->ignoreEndpoint(1, EndpointShaper::Udp));
    EXPECT_EQ(flow->calls(), std::vector<std::string> { "udp 1 -> 0" });
    ASSERT_TRUE(shaper->shapeEndpoint(1, EndpointShaper::Udp, shapingClass, true, false, nullptr));
    EXPECT_EQ(flow->handleOf("udp 1"), shapingClass->monitorHandle.load());

    // A failed detach is reported.
    ASSERT_TRUE(shaper->bindEndpoint(2, EndpointShaper::Tcp, 100));
    flow->failing = "tcp";
    EXPECT_FALSE(shaper->ignoreEndpoint(2, EndpointShaper::Tcp));
    EXPECT_EQ(LogKeeper::count("Nfsdk set ignore TCP flow control (#2) failed: INVALID_ENDPOINT_ID", 0), 1);
}

TEST_F(ClassesTest, AClassFollowsItsGameInAndOutOfOptimisation)
{
    processes->add(100, 1, QStringLiteral("C:\\Games\\game.exe"));
    auto shaper = running(1000, 1000);
    AppDescriptor descriptor;
    descriptor.id = 5;
    App app(descriptor, nullptr, std::nullopt, nullptr);
    EXPECT_TRUE(app.switch_to_static_fs(1));
    EXPECT_TRUE(app.enable());
    ASSERT_TRUE(app.is_enabled());
    auto shapingClass = shaper->bindEndpoint(1, EndpointShaper::Tcp, 100);
    ASSERT_TRUE(shaper->shapeEndpoint(1, EndpointShaper::Tcp, shapingClass, true, false, nullptr));
    const auto rule = shapingClass->ruleHandle.load();
    ASSERT_TRUE(shaper->bindEndpoint(2, EndpointShaper::Udp, 100));
    ASSERT_TRUE(shaper->shapeEndpoint(2, EndpointShaper::Udp, shapingClass, false, true, &app));
    EXPECT_TRUE(shapingClass->optimized.load());
    const auto monitor = shapingClass->monitorHandle.load();
    EXPECT_EQ(flow->handleOf("tcp 1"), monitor) << "a game's own traffic is never throttled";
    EXPECT_EQ(flow->handleOf("udp 2"), monitor);

    EXPECT_TRUE(app.disable());
    shaper->onAppStatusChanged(&app);
    EXPECT_FALSE(shapingClass->optimized.load());
    EXPECT_EQ(flow->handleOf("tcp 1"), rule);
    EXPECT_EQ(flow->handleOf("udp 2"), monitor) << "the proxied endpoint stays in the monitor context";
}

TEST_F(ClassesTest, EndpointsOfANewClassShapedAtOnceShareOneContext)
{
    processes->add(100, 1, QStringLiteral("C:\\Apps\\sync.exe"));
    const auto overlapping = std::make_shared<OverlappingFlowControl>();
    flow = overlapping;
    auto shaper = running(1000, 1000);
    constexpr int endpoints = 4;
    std::shared_ptr<ShapingClass> classes[endpoints];
    for (int i = 0; i < endpoints; ++i)
        classes[i] = shaper->bindEndpoint(static_cast<std::uint64_t>(i + 1), EndpointShaper::Tcp, 100);
    ASSERT_EQ(classes[0], classes[endpoints - 1]);
    overlapping->armed = true;

    std::atomic<int> ready { 0 };
    std::vector<std::thread> threads;
    for (int i = 0; i < endpoints; ++i) {
        threads.emplace_back([&, i] {
            ++ready;
            while (ready.load() < endpoints)
                std::this_thread::yield();
            EXPECT_TRUE(shaper->shapeEndpoint(
                static_cast<std::uint64_t>(i + 1), EndpointShaper::Tcp, classes[i], true, false, nullptr));
        });
    }
    for (auto& thread : threads)
        thread.join();

    EXPECT_FALSE(overlapping->overlapped.load()) << "a second context was made beside the first";
    const auto calls = flow->calls();
    EXPECT_EQ(
        std::count_if(calls.begin(), calls.end(), [](const std::string& call) { return call.starts_with("add"); }), 1);
    const auto rule = classes[0]->ruleHandle.load();
    EXPECT_NE(rule, 0u);
    for (int i = 1; i <= endpoints; ++i)
        EXPECT_EQ(flow->handleOf("tcp " + std::to_string(i)), rule) << i;
}

TEST_F(ClassesTest, SwitchingOnFindsTheGamesProxiedWhileOff)
{
    processes->add(100, 1, QStringLiteral("C:\\Games\\game.exe"));
    auto shaper = make();
    EXPECT_TRUE(shaper->setDownloadLimit(1000));
    ASSERT_TRUE(shaper->reinitialize());
    AppDescriptor descriptor;
    descriptor.id = 5;
    App app(descriptor, nullptr, std::nullopt, nullptr);
    EXPECT_TRUE(app.switch_to_static_fs(1));
    EXPECT_TRUE(app.enable());
    auto shapingClass = shaper->bindEndpoint(1, EndpointShaper::Tcp, 100);
    ASSERT_TRUE(shaper->shapeEndpoint(1, EndpointShaper::Tcp, shapingClass, true, false, nullptr));
    ASSERT_TRUE(shaper->bindEndpoint(2, EndpointShaper::Udp, 100));
    ASSERT_TRUE(shaper->shapeEndpoint(2, EndpointShaper::Udp, shapingClass, false, true, &app));
    ASSERT_FALSE(shapingClass->optimized.load()) << "nothing is decided while off";

    ASSERT_TRUE(shaper->setEnabled(true));
    EXPECT_TRUE(shapingClass->optimized.load());
    EXPECT_NE(shapingClass->monitorHandle.load(), 0u);
    EXPECT_EQ(flow->handleOf("tcp 1"), shapingClass->monitorHandle.load()) << "the game's own traffic is not limited";

    // Its game switched off while the shaper was off: back in its rule context when on again.
    shaper->setEnabled(false);
    ASSERT_FALSE(shaper->isEnabled());
    EXPECT_TRUE(app.disable());
    shaper->onAppStatusChanged(&app);
    ASSERT_TRUE(shaper->setEnabled(true));
    EXPECT_FALSE(shapingClass->optimized.load());
    EXPECT_NE(shapingClass->ruleHandle.load(), 0u);
    EXPECT_EQ(flow->handleOf("tcp 1"), shapingClass->ruleHandle.load());
    EXPECT_EQ(flow->handleOf("udp 2"), shapingClass->monitorHandle.load());
}

TEST_F(ClassesTest, AnExemptProgramIsOnlyCountedNeverLimited)
{
    processes->add(100, 1, QStringLiteral("C:\\Games\\game.exe"));
    processes->add(200, 1, QStringLiteral("C:\\Tools\\sync.exe"));
    auto shaper = running(1000, 1000);
    shaper->setExemptPrograms({ QStringLiteral("c:/tools/sync.exe") });
    auto exempt = shaper->bindEndpoint(1, EndpointShaper::Tcp, 200);
    ASSERT_TRUE(shaper->shapeEndpoint(1, EndpointShaper::Tcp, exempt, true, false, nullptr));
    EXPECT_NE(exempt->monitorHandle.load(), 0u);
    EXPECT_EQ(flow->handleOf("tcp 1"), exempt->monitorHandle.load());
    EXPECT_EQ(exempt->ruleHandle.load(), 0u);

    auto limited = shaper->bindEndpoint(2, EndpointShaper::Tcp, 100);
    ASSERT_TRUE(shaper->shapeEndpoint(2, EndpointShaper::Tcp, limited, true, false, nullptr));
    EXPECT_EQ(flow->handleOf("tcp 2"), limited->ruleHandle.load());
}

} // namespace
