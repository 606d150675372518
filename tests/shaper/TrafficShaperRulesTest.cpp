// Rules, limits and the slow-proxy mode: the stored JSON read and written, rules applied to bound
// classes, rules lowered to new global limits, and the spike window.
#include "shaper/ShaperFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <thread>

namespace {

using shapertest::ShaperTest;
using testsupport::LogKeeper;
using namespace std::chrono_literals;

class RulesTest : public ShaperTest {
protected:
    QJsonArray storedRules() { return QJsonDocument::fromJson(settings().rules.read().toString().toUtf8()).array(); }
    void setLimits(quint64 download, quint64 upload)
    {
        EXPECT_TRUE(settings().downstreamLimit.write(download * 1024 / 8));
        EXPECT_TRUE(settings().upstreamLimit.write(upload * 1024 / 8));
    }
};

TEST_F(RulesTest, StoredRulesAreReadClampedToTheLimits)
{
    setLimits(3000, 1000);
    EXPECT_TRUE(settings().rules.write(QStringLiteral(R"([
        {"id":"C:\\a.exe","policy":"CustomLimit","dl_limit":5000,"ul_limit":800,"label":"A"},
        {"id":"C:\\a.exe","policy":"Block"},
        {"id":"C:\\b.exe","policy":"Fast","dl_limit":0,"ul_limit":0},
        {"id":"C:\\c.exe","policy":"Fast","dl_limit":100},
        {"id":"C:\\d.exe","policy":"Block","dl_limit":-5},
        {"policy":"Block"},
        {"id":"","policy":"Block"},
        7
    ])")));
    auto shaper = make();
    const auto rules = shaper->getRules();
    EXPECT_EQ(rules.size(), 3);
    const auto a = shaper->getRule(QStringLiteral("C:\\a.exe"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->rule, (ShapingRule { ShapingPolicy::CustomLimit, 3000, 800 }));
    EXPECT_EQ(a->label, QStringLiteral("A"));
    EXPECT_FALSE(shaper->getRule(QStringLiteral("C:\\b.exe")));
    EXPECT_EQ(
        shaper->getRule(QStringLiteral("C:\\c.exe"))->rule, (ShapingRule { ShapingPolicy::SecondaryPrio, 100, 0 }));
    EXPECT_EQ(shaper->getRule(QStringLiteral("C:\\d.exe"))->rule, (ShapingRule { ShapingPolicy::Block, 3000, 0 }));
}

TEST_F(RulesTest, StoredTextOfAnotherKindGivesNoRules)
{
    struct Case {
        QString text;
        int warnings;
    };
    const Case cases[] = { { QStringLiteral("{}"), 1 }, { QStringLiteral(R"({"id":"x"})"), 1 },
        { QStringLiteral("not json"), 0 }, { QString(), 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        LogKeeper::clear();
        EXPECT_TRUE(settings().rules.write(c.text));
        auto shaper = make();
        EXPECT_TRUE(shaper->getRules().isEmpty());
        EXPECT_EQ(LogKeeper::count("[TrafficShaper] Invalid rules data", 1), c.warnings);
    }
}

TEST_F(RulesTest, SetRuleSavesOrRemovesAndRefusesRatesAboveTheLimits)
{
    setLimits(1000, 1000);
    auto shaper = make();
    const QString app = QStringLiteral("C:\\Tools\\dl.exe");
    ASSERT_TRUE(shaper->setRule(app, { ShapingPolicy::CustomLimit, 1000, 200 }, QStringLiteral("Downloader")));
    const auto stored = storedRules();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].toObject(),
        (QJsonObject { { "id", app }, { "policy", "CustomLimit" }, { "label", "Downloader" }, { "dl_limit", 1000 },
            { "ul_limit", 200 } }));

    // Above a global limit, whatever the policy: nothing changes.
    EXPECT_FALSE(shaper->setRule(app, { ShapingPolicy::Block, 1001, 0 }, {}));
    EXPECT_EQ(LogKeeper::count("Bad rule <policy=Block, dl=1001, ul=0> for C:\\Tools\\dl.exe: rule rate exceeds "
                               "global rate",
                  0),
        1);
    EXPECT_EQ(shaper->getRule(app)->rule.policy, ShapingPolicy::CustomLimit);

    ASSERT_TRUE(shaper->setRule(app, {}, {}));
    EXPECT_FALSE(shaper->getRule(app));
    EXPECT_EQ(settings().rules.read().toString(), QStringLiteral("[]"));

    ASSERT_TRUE(shaper->setRule(app, { ShapingPolicy::Block, 0, 0 }, {}));
    EXPECT_EQ(shaper->clearRules(), TrafficShaper::RulesReset::Done);
    EXPECT_TRUE(shaper->getRules().isEmpty());
    EXPECT_EQ(settings().rules.read().toString(), QString());

    setLimits(0, 0);
    auto unlimited = make();
    EXPECT_FALSE(unlimited->setRule(app, { ShapingPolicy::CustomLimit, 1, 0 }, {}));
}

TEST_F(RulesTest, AMoveBetweenPrimaryAndSecondaryBuildsANewContext)
{
    const QString app = QStringLiteral("C:\\Tools\\dl.exe");
    processes->add(100, 1, app);
    auto shaper = running(5000, 5000);
    auto shapingClass = shaper->bindEndpoint(1, EndpointShaper::Tcp, 100);
    ASSERT_TRUE(shaper->shapeEndpoint(1, EndpointShaper::Tcp, shapingClass, true, false, nullptr));
    ASSERT_TRUE(shaper->bindEndpoint(2, EndpointShaper::Udp, 100));
    ASSERT_TRUE(shaper->shapeEndpoint(2, EndpointShaper::Udp, shapingClass, true, true, nullptr));
    const auto secondary = shapingClass->ruleHandle.load();
    EXPECT_EQ(flow->parentOf(secondary), 3u);

    ASSERT_TRUE(shaper->setRule(app, { ShapingPolicy::PrimaryPrio, 0, 0 }, {}));
    const auto primary = shapingClass->ruleHandle.load();
    EXPECT_NE(primary, secondary);
    EXPECT_EQ(flow->parentOf(primary), 2u);
    EXPECT_EQ(flow->handleOf("tcp 1"), primary);
    EXPECT_EQ(flow->handleOf("udp 2"), shapingClass->monitorHandle.load()) << "a proxied endpoint is not moved";
    EXPECT_FALSE(flow->exists(secondary));

    // Back to secondary with a limit, then only the limit changes: one modify, same context.
    ASSERT_TRUE(shaper->setRule(app, { ShapingPolicy::SecondaryPrio, 0, 0 }, {}));
    const auto again = shapingClass->ruleHandle.load();
    flow->clear();
    ASSERT_TRUE(shaper->setRule(app, { ShapingPolicy::CustomLimit, 2000, 0 }, {}));
    EXPECT_EQ(shapingClass->ruleHandle.load(), again);
    EXPECT_EQ(flow->calls(), std::vector<std::string> { "modify " + std::to_string(again) + " 250000/0" });

    // Blocked: a context outside the tree.
    ASSERT_TRUE(shaper->setRule(app, { ShapingPolicy::Block, 0, 0 }, {}));
    EXPECT_EQ(flow->parentOf(shapingClass->ruleHandle.load()), 0u);
    EXPECT_EQ(shapingClass->policy(), ShapingPolicy::Block);
}

// A rule the driver cannot apply is refused: the class, the rules and the store stay as they were.
TEST_F(RulesTest, AFailedContextRefusesTheRuleAndKeepsEverythingAsItWas)
{
    const QString app = QStringLiteral("C:\\Tools\\dl.exe");
    processes->add(100, 1, app);
    auto shaper = running(5000, 5000);
    auto shapingClass = shaper->bindEndpoint(1, EndpointShaper::Tcp, 100);
    ASSERT_TRUE(shaper->shapeEndpoint(1, EndpointShaper::Tcp, shapingClass, true, false, nullptr));
    const auto before = shapingClass->ruleHandle.load();
    flow->failing = "add";
    EXPECT_FALSE(shaper->setRule(app, { ShapingPolicy::PrimaryPrio, 0, 0 }, {}));
    EXPECT_EQ(shapingClass->ruleHandle.load(), before);
    EXPECT_EQ(shapingClass->policy(), ShapingPolicy::SecondaryPrio);
    EXPECT_EQ(flow->handleOf("tcp 1"), before);
    EXPECT_FALSE(shaper->getRule(app));
    EXPECT_TRUE(storedRules().isEmpty());
}

// A reset the driver cannot make for a class is a partial one: the store holds no rules (the next
// start has none), and the caller hears that a class keeps its limits until then.
TEST_F(RulesTest, AResetTheDriverRefusesForAClassIsSaidToBePartial)
{
    const QString app = QStringLiteral("C:\\Tools\\dl.exe");
    processes->add(100, 1, app);
    auto shaper = running(5000, 5000);
    auto shapingClass = shaper->bindEndpoint(1, EndpointShaper::Tcp, 100);
    ASSERT_TRUE(shaper->shapeEndpoint(1, EndpointShaper::Tcp, shapingClass, true, false, nullptr));
    ASSERT_TRUE(shaper->setRule(app, { ShapingPolicy::Block, 0, 0 }, {}));
    flow->failing = "add";
    EXPECT_EQ(shaper->clearRules(), TrafficShaper::RulesReset::Partly);
    EXPECT_TRUE(shaper->getRules().isEmpty());
    EXPECT_TRUE(storedRules().isEmpty());
    EXPECT_EQ(shapingClass->policy(), ShapingPolicy::Block) << "the driver kept it";
}

// What the store refuses is refused: the rules, the slow-proxy mode and the limits stay as stored.
TEST_F(RulesTest, WritesTheStoreRefusesChangeNothing)
{
    const QString app = QStringLiteral("C:\\Tools\\dl.exe");
    auto shaper = running(5000, 5000);
    ASSERT_TRUE(shaper->setRule(app, { ShapingPolicy::Block, 0, 0 }, {}));
    const QString stored = settings().rules.read().toString();
    ASSERT_NO_FATAL_FAILURE(
        testsupport::refuseSettingWrites(SettingsStoreFixture::dir.path(), "traffic_shaper__text", "rules"));
    ASSERT_NO_FATAL_FAILURE(testsupport::refuseSettingWrites(
        SettingsStoreFixture::dir.path(), "traffic_shaper__integer", "is_allowed_enable_temporary"));
    ASSERT_NO_FATAL_FAILURE(testsupport::refuseSettingWrites(
        SettingsStoreFixture::dir.path(), "traffic_shaper__integer", "downstream_limit"));

    EXPECT_FALSE(shaper->setRule(app, { ShapingPolicy::PrimaryPrio, 0, 0 }, {}));
    EXPECT_EQ(shaper->getRule(app)->rule.policy, ShapingPolicy::Block);
    EXPECT_EQ(shaper->clearRules(), TrafficShaper::RulesReset::Refused);
    EXPECT_TRUE(shaper->getRule(app));
    EXPECT_EQ(settings().rules.read().toString(), stored);
    EXPECT_FALSE(shaper->setOnlyShapeOnSlowProxy(true));
    EXPECT_FALSE(shaper->onlyShapeOnSlowProxy());
    EXPECT_FALSE(shaper->setDownloadLimit(100));
    EXPECT_EQ(shaper->downloadLimit(), 5000u);
}

TEST_F(RulesTest, LoweredLimitsLowerTheClassesButNotTheStoredRules)
{
    const QString app = QStringLiteral("C:\\Tools\\dl.exe");
    processes->add(100, 1, app);
    auto shaper = running(5000, 5000);
    ASSERT_TRUE(shaper->setRule(app, { ShapingPolicy::CustomLimit, 2000, 100 }, {}));
    auto shapingClass = shaper->bindEndpoint(1, EndpointShaper::Tcp, 100);
    ASSERT_TRUE(shaper->shapeEndpoint(1, EndpointShaper::Tcp, shapingClass, true, false, nullptr));
    QSignalSpy reduced(shaper.get(), &TrafficShaper::class_rate_reduced);

    EXPECT_TRUE(shaper->setDownloadLimit(1000));
    EXPECT_EQ(settings().downstreamLimit.read().toULongLong(), 128000u);
    EXPECT_EQ(flow->limitsOf(1).inLimit, 125000u);
    EXPECT_EQ(flow->limitsOf(shapingClass->ruleHandle.load()).inLimit, 125000u);
    ASSERT_EQ(reduced.count(), 1);
    EXPECT_EQ(reduced[0][0].toString(), app);
    EXPECT_EQ(reduced[0][1].value<ShapingRule>(), (ShapingRule { ShapingPolicy::CustomLimit, 1000, 100 }));
    EXPECT_EQ(shaper->getRule(app)->rule.dl_limit, 2000u);

    // A rise leaves the lowered class as it is.
    EXPECT_TRUE(shaper->setDownloadLimit(8000));
    EXPECT_EQ(shapingClass->rule().dl_limit, 1000u);
    EXPECT_EQ(reduced.count(), 1);
    // Setting the same limit again changes nothing.
    flow->clear();
    EXPECT_TRUE(shaper->setDownloadLimit(8000));
    EXPECT_TRUE(flow->calls().empty());
}

// The spike window runs on a real I/O context, with a short window; waits are bounded generously.
class SpikeTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        spikeWindow = 50ms;
    }
    void TearDown() override
    {
        io->stop();
        if (runner.joinable())
            runner.join();
    }
    void runIo()
    {
        runner = std::thread([io = io] {
            auto work = boost::asio::make_work_guard(*io);
            io->run();
        });
    }
    // Counts the flag's changes, which come from the I/O thread.
    struct Flags {
        std::atomic<int> raised { 0 };
        std::atomic<int> lowered { 0 };
    };
    std::shared_ptr<Flags> watchFlag(TrafficShaper& shaper)
    {
        auto flags = std::make_shared<Flags>();
        QObject::connect(&shaper, &TrafficShaper::hasPingSpikesChanged,
            [flags](bool value) { ++(value ? flags->raised : flags->lowered); });
        return flags;
    }
    std::thread runner;
};

TEST_F(SpikeTest, SlowProxyModeShapesOnlyWithinTheSpikeWindow)
{
    auto shaper = running(1000, 1000);
    EXPECT_TRUE(shaper->setOnlyShapeOnSlowProxy(true));
    EXPECT_TRUE(settings().isAllowedEnableTemporary.read().toBool());
    EXPECT_FALSE(shaper->isShapingActive());
    EXPECT_EQ(flow->limitsOf(1).inLimit, 0u);
    const auto flags = watchFlag(*shaper);
    LogKeeper::clear();

    shaper->onPingSpike();
    shaper->onPingSpike();
    EXPECT_TRUE(shaper->isShapingActive());
    EXPECT_TRUE(shaper->hasPingSpikes());
    EXPECT_EQ(flow->limitsOf(1).inLimit, 125000u);
    EXPECT_EQ(LogKeeper::count("[TrafficShaper] Enabled temporary"), 1);
    EXPECT_EQ(flags->raised.load(), 1);

    runIo();
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return LogKeeper::count("[TrafficShaper] Disabled temporary") == 1; }, testsupport::walkStepBoundMs));
    EXPECT_EQ(flags->lowered.load(), 1);
    EXPECT_FALSE(shaper->hasPingSpikes());
    EXPECT_FALSE(shaper->isShapingActive());
    EXPECT_EQ(flow->limitsOf(1).inLimit, 0u);
}

TEST_F(SpikeTest, TheWindowsTimerIsArmedAndCancelledOnTheIoThread)
{
    spikeWindow = 10s;
    auto shaper = running(1000, 1000);
    // What the set-up left there (a reset's cancel) is out of the way.
    io->poll();
    io->restart();
    // The calling thread only hands the arming over: the I/O context runs it, and then has the
    // window's wait pending.
    shaper->onPingSpike();
    EXPECT_EQ(io->poll(), 1u);
    EXPECT_FALSE(io->stopped());
    EXPECT_TRUE(shaper->hasPingSpikes());
    // Two spikes before the I/O thread ran: one wait stays pending, until a reset cancels it there.
    shaper->onPingSpike();
    shaper->onPingSpike();
    io->poll();
    EXPECT_FALSE(io->stopped());
    shaper->reset();
    io->poll();
    EXPECT_TRUE(io->stopped()) << "no wait is left";
    EXPECT_TRUE(shaper->hasPingSpikes()) << "a cancelled window does not end the spike";
}

TEST_F(SpikeTest, WithoutSlowProxyModeASpikeOnlyRaisesTheFlag)
{
    auto shaper = running(1000, 1000);
    const auto flags = watchFlag(*shaper);
    flow->clear();
    shaper->onPingSpike();
    runIo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return flags->lowered.load() == 1; }, testsupport::walkStepBoundMs));
    EXPECT_EQ(flags->raised.load(), 1);
    EXPECT_TRUE(flow->calls().empty()) << "no limit changes";
}

TEST_F(SpikeTest, TurningTheModeOnInsideAWindowShapesUntilTheWindowEnds)
{
    auto shaper = running(1000, 1000);
    LogKeeper::clear();
    // The window cannot end before the mode is on: the I/O context starts only afterwards.
    shaper->onPingSpike();
    EXPECT_TRUE(shaper->setOnlyShapeOnSlowProxy(true));
    EXPECT_TRUE(shaper->isShapingActive());
    runIo();
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return LogKeeper::count("[TrafficShaper] Disabled temporary") == 1; }, testsupport::walkStepBoundMs));
    EXPECT_FALSE(shaper->isShapingActive());
}

} // namespace
