// The shaping engine: its settings, the shared contexts and their failures, the switch with its
// refusals, and the texts of rules and driver states.
#include "shaper/ShaperFixture.h"

#include <QSignalSpy>

namespace {

using shapertest::ShaperTest;
using testsupport::LogKeeper;
using Calls = std::vector<std::string>;

class EngineTest : public ShaperTest { };

TEST_F(EngineTest, LimitsAreStoredAsBytesPerSecondOfTwoDifferentKilobits)
{
    EXPECT_TRUE(settings().upstreamLimit.write(128000));
    EXPECT_TRUE(settings().downstreamLimit.write(256000));
    EXPECT_TRUE(settings().isEnabled.write(true));
    auto shaper = make();
    EXPECT_EQ(shaper->uploadLimit(), 1000u);
    EXPECT_EQ(shaper->downloadLimit(), 2000u);
    EXPECT_TRUE(shaper->isEnabled());
    EXPECT_TRUE(flow->calls().empty()) << "construction makes no driver call";

    // Active shaping: the global context carries kbps x 1000 / 8.
    ASSERT_TRUE(shaper->reinitialize());
    EXPECT_EQ(flow->limitsOf(1).inLimit, 250000u);
    EXPECT_EQ(flow->limitsOf(1).outLimit, 125000u);

    EXPECT_TRUE(shaper->setUploadLimit(3000));
    EXPECT_EQ(settings().upstreamLimit.read().toULongLong(), 384000u);
    EXPECT_EQ(flow->limitsOf(1).outLimit, 375000u);
}

TEST_F(EngineTest, SetUpBuildsGlobalPrimaryAndSecondaryNested)
{
    auto shaper = make();
    ASSERT_TRUE(shaper->reinitialize());
    EXPECT_EQ(flow->calls(),
        (Calls { "remove 0", "add 0/0 -> 1", "add 0/0 -> 2", "add 0/0 -> 3", "queue 1 in 0 shared",
            "queue 2 in 1 shared", "queue 3 in 2 shared" }));
}

// Whichever step of the set-up fails, everything made is discarded and no later step is taken.
TEST_F(EngineTest, FailedSetUpLeavesNoContext)
{
    struct Case {
        std::string failing;
        int call;
        std::string operation;
        std::string lastCall;
    };
    const Case cases[] = {
        { "add", 1, "init global flow control", "add 0/0 FAIL" },
        { "add", 3, "init secondary flow control", "add 0/0 FAIL" },
        { "queue", 1, "configure global flow control", "queue 1 in 0 shared FAIL" },
        { "queue", 3, "configure secondary flow control", "queue 3 in 2 shared FAIL" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        flow = std::make_shared<shapertest::RecordingFlowControl>();
        flow->failing = c.failing;
        flow->failingCall = c.call;
        LogKeeper::clear();
        auto shaper = make();
        EXPECT_FALSE(shaper->reinitialize());
        auto calls = flow->calls();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[calls.size() - 2], c.lastCall);
        EXPECT_EQ(calls.back(), "remove 0");
        EXPECT_EQ(LogKeeper::count("Nfsdk " + c.operation + " (#0) failed: FAIL", 0), 1);
        // Not set up: endpoints are not shaped.
        auto shapingClass = shaper->bindEndpoint(5, EndpointShaper::Tcp, 100);
        EXPECT_FALSE(shaper->shapeEndpoint(5, EndpointShaper::Tcp, shapingClass, true, false, nullptr));
    }
}

// Switching off is never refused: a switch left on would come back with the NetFilter driver.
TEST_F(EngineTest, SwitchingOnIsRefusedWithTheLegacyDriverAndWithDrWeb)
{
    struct Case {
        const char* name;
        std::optional<DivertDriver> driver;
        bool drWeb;
        bool request;
        bool result;
        bool changes;
    };
    const Case cases[] = {
        { "legacy driver, enabling", DivertDriver::WinpkFilter, false, true, false, false },
        { "legacy driver, disabling", DivertDriver::WinpkFilter, false, false, false, true },
        { "Dr.Web, enabling", DivertDriver::NetFilter, true, true, false, false },
        { "Dr.Web, disabling", DivertDriver::NetFilter, true, false, false, true },
        { "no driver, enabling", std::nullopt, false, true, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(settings().isEnabled.write(!c.request));
        context.driver = c.driver;
        context.drWeb = c.drWeb;
        auto shaper = make();
        QSignalSpy reset(shaper.get(), &TrafficShaper::classes_stats_reset);
        EXPECT_EQ(shaper->setEnabled(c.request), c.result);
        EXPECT_EQ(shaper->isEnabled(), c.changes ? c.request : !c.request);
        EXPECT_EQ(settings().isEnabled.read().toBool(), c.changes ? c.request : !c.request);
        EXPECT_EQ(reset.count(), c.changes ? 1 : 0);
    }
}

TEST_F(EngineTest, SwitchingToTheSameStateDoesNothing)
{
    auto shaper = make();
    ASSERT_TRUE(shaper->setEnabled(true));
    QSignalSpy reset(shaper.get(), &TrafficShaper::classes_stats_reset);
    LogKeeper::clear();
    EXPECT_TRUE(shaper->setEnabled(true));
    EXPECT_EQ(reset.count(), 0);
    EXPECT_TRUE(LogKeeper::lines().empty());
}

TEST_F(EngineTest, DisablingDetachesEveryEndpointAndKeepsClassesAndRules)
{
    processes->add(100, 1, QStringLiteral("C:\\Games\\game.exe"));
    processes->add(200, 1, QStringLiteral("C:\\Tools\\dl.exe"));
    auto shaper = running(5000, 1000);
    ASSERT_TRUE(shaper->setRule(QStringLiteral("C:\\Tools\\dl.exe"), { ShapingPolicy::CustomLimit, 2000, 500 }, {}));
    auto game = shaper->bindEndpoint(1, EndpointShaper::Tcp, 100);
    auto tool = shaper->bindEndpoint(2, EndpointShaper::Udp, 200);
    ASSERT_TRUE(shaper->shapeEndpoint(1, EndpointShaper::Tcp, game, true, false, nullptr));
    ASSERT_TRUE(shaper->shapeEndpoint(2, EndpointShaper::Udp, tool, true, false, nullptr));
    const auto toolContext = tool->ruleHandle.load();
    ASSERT_NE(toolContext, 0u);
    EXPECT_EQ(flow->limitsOf(toolContext).inLimit, 250000u);

    QSignalSpy reset(shaper.get(), &TrafficShaper::classes_stats_reset);
    EXPECT_FALSE(shaper->setEnabled(false));
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(flow->handleOf("tcp 1"), 0u);
    EXPECT_EQ(flow->handleOf("udp 2"), 0u);
    EXPECT_FALSE(flow->exists(toolContext));
    EXPECT_EQ(game->ruleHandle.load(), 0u);
    EXPECT_EQ(shaper->getClass(QStringLiteral("C:\\Tools\\dl.exe")), tool);
    EXPECT_TRUE(shaper->getRule(QStringLiteral("C:\\Tools\\dl.exe")).has_value());
    EXPECT_TRUE(flow->exists(1)) << "the shared contexts stay";

    // Switching on again attaches the endpoints to fresh contexts with the class's rule.
    EXPECT_TRUE(shaper->setEnabled(true));
    EXPECT_NE(flow->handleOf("udp 2"), 0u);
    EXPECT_EQ(flow->limitsOf(flow->handleOf("udp 2")).outLimit, 62500u);
}

TEST_F(EngineTest, ActiveOnlyWithTheSwitchOnAndALimit)
{
    auto shaper = make();
    ASSERT_TRUE(shaper->setEnabled(true));
    EXPECT_FALSE(shaper->isShapingActive()) << "both limits 0";
    EXPECT_TRUE(shaper->setUploadLimit(10));
    EXPECT_TRUE(shaper->isShapingActive());
    EXPECT_TRUE(shaper->setOnlyShapeOnSlowProxy(true));
    EXPECT_FALSE(shaper->isShapingActive()) << "waiting for a ping spike";
}

TEST_F(EngineTest, ResetForgetsContextsAndClassesButKeepsRules)
{
    processes->add(100, 1, QStringLiteral("C:\\Games\\game.exe"));
    auto shaper = running(1000, 1000);
    ASSERT_TRUE(shaper->setRule(QStringLiteral("C:\\Games\\game.exe"), { ShapingPolicy::PrimaryPrio, 0, 0 }, {}));
    auto game = shaper->bindEndpoint(1, EndpointShaper::Tcp, 100);
    ASSERT_TRUE(shaper->shapeEndpoint(1, EndpointShaper::Tcp, game, true, false, nullptr));
    shaper->reset();
    EXPECT_EQ(flow->calls().back(), "remove 0");
    EXPECT_EQ(shaper->getClass(QStringLiteral("C:\\Games\\game.exe")), nullptr);
    EXPECT_TRUE(shaper->getRule(QStringLiteral("C:\\Games\\game.exe")).has_value());
    EXPECT_FALSE(shaper->shapeEndpoint(1, EndpointShaper::Tcp, game, true, false, nullptr));
}

TEST_F(EngineTest, ClassStatsAddBothContextsAndAskNothingWithout)
{
    processes->add(100, 1, QStringLiteral("C:\\Games\\game.exe"));
    auto shaper = running(1000, 1000);
    auto game = shaper->bindEndpoint(1, EndpointShaper::Tcp, 100);
    EXPECT_EQ(shaper->classStats(game), std::make_pair(quint64(0), quint64(0)));
    EXPECT_EQ(shaper->classStats(nullptr), std::make_pair(quint64(0), quint64(0)));
    EXPECT_TRUE(flow->calls().empty());

    ASSERT_TRUE(shaper->shapeEndpoint(1, EndpointShaper::Tcp, game, true, false, nullptr));
    ASSERT_TRUE(shaper->bindEndpoint(2, EndpointShaper::Udp, 100));
    ASSERT_TRUE(shaper->shapeEndpoint(2, EndpointShaper::Udp, game, false, true, nullptr));
    flow->stats[game->ruleHandle.load()] = { 1000, 10 };
    flow->stats[game->monitorHandle.load()] = { 500, 5 };
    EXPECT_EQ(shaper->classStats(game), std::make_pair(quint64(1500), quint64(15)));
}

TEST(ShapingTexts, RulesPoliciesAndDriverStates)
{
    EXPECT_EQ(TrafficShaper::ruleToString({}), "<policy=SecondaryPrio, dl=0, ul=0>");
    EXPECT_EQ(TrafficShaper::ruleToString({ ShapingPolicy::CustomLimit, 2000, 500 }),
        "<policy=CustomLimit, dl=2000, ul=500>");
    for (const auto policy :
        { ShapingPolicy::SecondaryPrio, ShapingPolicy::PrimaryPrio, ShapingPolicy::CustomLimit, ShapingPolicy::Block })
        EXPECT_EQ(TrafficShaper::policyFromName(TrafficShaper::policyName(policy)), policy);
    EXPECT_EQ(TrafficShaper::policyName(static_cast<ShapingPolicy>(7)), QString());
    EXPECT_FALSE(TrafficShaper::policyFromName(QStringLiteral("block")).has_value());
    EXPECT_FALSE(TrafficShaper::policyFromName(QString()).has_value());

    const auto limited = TrafficShaper::flowControlData({ ShapingPolicy::CustomLimit, 2000, 500 }, true);
    EXPECT_EQ(limited.inLimit, 250000u);
    EXPECT_EQ(limited.outLimit, 62500u);
    EXPECT_EQ(TrafficShaper::flowControlData({ ShapingPolicy::CustomLimit, 2000, 500 }, false).inLimit, 0u);
    EXPECT_EQ(TrafficShaper::flowControlData({ ShapingPolicy::Block, 2000, 500 }, true).inLimit, 0u);

    const std::pair<int, std::string> states[] = { { 0, "SUCCESS" }, { -1, "FAIL" }, { -2, "INVALID_ENDPOINT_ID" },
        { -3, "NOT_INITIALIZED" }, { -4, "IO_ERROR" }, { -5, "REBOOT_REQUIRED" }, { 3, "UNKNOWN" } };
    for (const auto& [status, name] : states)
        EXPECT_EQ(TrafficShaper::nfStatusName(status), name);
}

} // namespace
