// The end of a discovery: the multi-internet default selection, the hand-over of the set to the
// routing library's network map, the route ping that follows only changed public addresses, and
// the user's per-interface choice.
#include "interfaces/NetworkInterfacesModel.h"

#include "app/services/NetworkMapController.h"
#include "catalogue/Continents.h"
#include "interfaces/ModelFixture.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace interfacestest;

namespace {

// Records the route pings asked for; runs none.
class RecordingMapController : public services::NetworkMapController {
public:
    bool startNetworkMap(bool, QSharedPointer<InitialData>) override { return false; }
    void runInitialPing() override { }
    void schedule_ping_for_selection(int reason, const ContinentFlags& continents) override
    {
        pings.push_back({ reason, continents });
    }
    std::vector<std::pair<int, ContinentFlags>> pings;
};

struct HandOverFixture : ModelFixture {
    RecordingMapController controller;
    QSignalSpy applied { model.get(), &services::NetworkInterfacesModel::miInterfacesApplied };

    explicit HandOverFixture(bool multiInternet, const QString& macs = {})
        : ModelFixture(false, multiInternet, macs)
    {
        context->controller = &controller;
    }

    // Waits for the next hand-over to end.
    bool handedOver()
    {
        const auto before = applied.count();
        return applied.wait(testsupport::walkStepBoundMs) || applied.count() > before;
    }
    std::vector<int> lastSetIds() const
    {
        std::vector<int> ids;
        const auto sets = map->handedSets();
        if (!sets.empty())
            for (const auto& entry : sets.back())
                ids.push_back(int(entry->id));
        return ids;
    }
};

} // namespace

TEST(MultiInternetHandOver, TheActiveSetIsHandedOverAndPingedOnlyWhenItsPublicAddressesChange)
{
    testsupport::LogCapture log;
    HandOverFixture f(true, macA + "," + macB);
    f.addInterface(2, QStringLiteral("a"), macA, QStringLiteral("198.51.100.2"));
    f.addInterface(3, QStringLiteral("b"), macB, QStringLiteral("198.51.100.3"));
    f.model->startMonitoring();
    ASSERT_TRUE(f.handedOver());
    ASSERT_EQ(f.lastSetIds(), (std::vector<int> { 2, 3 }));
    const auto first = f.map->handedSets().back().front();
    EXPECT_EQ(first->ipv4, (std::array<std::uint8_t, 4> { 198, 51, 100, 2 }));
    EXPECT_EQ(first->ipv6, (std::array<std::uint8_t, 16> {})) << "no IPv6 address: unspecified";
    ASSERT_EQ(f.controller.pings.size(), 1u) << "no run has seen these interfaces yet";
    EXPECT_EQ(f.controller.pings[0].first, 4);
    EXPECT_FALSE(f.controller.pings[0].second.any());
    EXPECT_TRUE(log.contains("[NetworkInterfaces] Use 2 interfaces for multi-internet"));
    Q_EMIT f.controller.networkMapCompleted(false); // a failed run has seen the addresses too

    const auto a = f.model->recordByIndex(2);
    const struct {
        const char* step;
        int index;
        bool enable;
        QString newPublicIpOfA;
        std::vector<int> handed;
        std::size_t pings;
        const char* logged;
    } steps[] = {
        { "b off, nothing changed", 3, false, {}, { 2 }, 1, nullptr },
        { "b on again, known addresses", 3, true, {}, { 2, 3 }, 1, nullptr },
        { "a's address changes while b is off", 3, false, QStringLiteral("203.0.113.7"), { 2 }, 1,
            "[NetworkInterfaces] Skipping network map: fewer than 2 active multi-internet interfaces" },
        { "b on: the change is still unmeasured", 3, true, {}, { 2, 3 }, 2, nullptr },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        if (!s.newPublicIpOfA.isEmpty())
            a->publicIPv4 = s.newPublicIpOfA;
        EXPECT_TRUE(f.model->setMiInterfaceEnabled(s.index, s.enable));
        ASSERT_TRUE(f.handedOver());
        EXPECT_EQ(f.lastSetIds(), s.handed);
        EXPECT_EQ(f.controller.pings.size(), s.pings);
        if (s.logged) {
            EXPECT_TRUE(log.contains(s.logged));
        }
    }
    EXPECT_EQ(f.context->macs, macA + "," + macB) << "each choice is stored";

    // While the login's own map runs, a change only logs.
    Q_EMIT f.controller.networkMapCompleted(true);
    f.model->setRoutePingAllowed(false);
    a->publicIPv4 = QStringLiteral("203.0.113.8");
    EXPECT_TRUE(f.model->setMiInterfaceEnabled(3, false));
    ASSERT_TRUE(f.handedOver());
    EXPECT_EQ(f.controller.pings.size(), 2u);
    EXPECT_TRUE(log.contains("[NetworkInterfaces] Omit pinging routes, as it's currently inhibited"));

    // The map may end while a hand-over made during it still waits for the library's thread: the
    // change seen during the map pings no more than it would have then; the next one does.
    log.clear();
    a->publicIPv4 = QStringLiteral("203.0.113.9");
    EXPECT_TRUE(f.model->setMiInterfaceEnabled(3, true));
    f.model->setRoutePingAllowed(true);
    ASSERT_TRUE(f.handedOver());
    EXPECT_EQ(f.controller.pings.size(), 2u);
    EXPECT_TRUE(log.contains("[NetworkInterfaces] Omit pinging routes, as it's currently inhibited"));
    a->publicIPv4 = QStringLiteral("203.0.113.10");
    for (const bool enable : { false, true }) {
        EXPECT_TRUE(f.model->setMiInterfaceEnabled(3, enable));
        ASSERT_TRUE(f.handedOver());
    }
    EXPECT_EQ(f.controller.pings.size(), 3u) << "b off: a alone is not pinged; b on again: both are";
}

TEST(MultiInternetHandOver, WithoutMultiInternetAnEmptySetIsHandedAndThePrimaryInterfaceDecides)
{
    testsupport::LogCapture log;
    HandOverFixture f(false);
    f.addInterface(2, QStringLiteral("a"), macA, QStringLiteral("198.51.100.2"));
    f.model->startMonitoring();
    ASSERT_TRUE(f.handedOver());
    ASSERT_EQ(f.map->handedSets().size(), 1u);
    EXPECT_TRUE(f.map->handedSets().back().empty());
    EXPECT_FALSE(log.contains("interfaces for multi-internet")) << "no count line with multi-internet off";
    EXPECT_EQ(f.controller.pings.size(), 1u) << "no run has completed yet";
    Q_EMIT f.controller.networkMapCompleted(true);

    // A choice of the user re-applies; the primary interface's addresses decide.
    EXPECT_TRUE(f.model->setMiInterfaceEnabled(2, true));
    ASSERT_TRUE(f.handedOver());
    EXPECT_EQ(f.controller.pings.size(), 1u);
    f.model->recordByIndex(2)->publicIPv6 = QStringLiteral("2001:db8::99");
    EXPECT_TRUE(f.model->setMiInterfaceEnabled(2, false));
    ASSERT_TRUE(f.handedOver());
    EXPECT_EQ(f.controller.pings.size(), 2u);
}

TEST(MultiInternetHandOver, EveryOnlineInterfaceIsTakenWhenNoneWasChosen)
{
    testsupport::LogCapture log;
    HandOverFixture f(true);
    f.addInterface(2, QStringLiteral("a"), macA, QStringLiteral("198.51.100.2"));
    f.addInterface(3, QStringLiteral("b"), macB, QStringLiteral("198.51.100.3"));
    f.addInterface(4, QStringLiteral("c"), macC, QStringLiteral("198.51.100.4"), false);
    f.source->report.insert(4, { false, false });
    f.model->startMonitoring();
    QSignalSpy finished(f.model.get(), &NetworkInterfacesModel::discoveryFinished);
    ASSERT_TRUE(f.applied.count() >= 1 || f.applied.wait(testsupport::walkStepBoundMs));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !f.model->isDiscoveryRunning(); }));
    EXPECT_TRUE(log.contains("[NetworkInterfaces] No multi-internet interface was enabled, enabling all"));
    EXPECT_EQ(f.context->macs, macA + "," + macB) << "the offline interface is not taken";
    EXPECT_TRUE(f.model->recordByIndex(2)->miEnabled());
    EXPECT_FALSE(f.model->recordByIndex(4)->miEnabled());

    // An interface neither chosen nor online cannot be chosen; an unknown one neither.
    for (const int index : { 4, 99 }) {
        EXPECT_FALSE(f.model->setMiInterfaceEnabled(index, true));
        EXPECT_TRUE(log.contains("[NetworkInterfaces] Unknown multi-internet interface: " + std::to_string(index)));
    }
}

TEST(MultiInternetHandOver, NoInterfaceOnlineIsWarnedAbout)
{
    testsupport::LogCapture log;
    HandOverFixture f(true);
    f.model->startMonitoring();
    ASSERT_TRUE(f.handedOver());
    EXPECT_TRUE(log.contains("[NetworkInterfaces] No interfaces available for multi-internet"));
    EXPECT_TRUE(f.map->handedSets().back().empty());
}

TEST(MultiInternetHandOver, MissingPiecesAndARefusingLibrary)
{
    const struct {
        const char* name;
        bool client;
        bool map;
        bool controller;
        const char* refusal;
        bool applied;
        const char* logged;
    } cases[] = {
        { "no runtime", false, true, true, nullptr, false,
            "[NetworkInterfaces] Multi-internet: cannot copy interfaces, client base undefined" },
        { "no network map", true, false, true, nullptr, false,
            "[NetworkInterfaces] Pointer to network map is undefined" },
        { "no controller", true, true, false, nullptr, true,
            "[NetworkInterfaces] Network map controller is not defined" },
        { "the library throws", true, true, true, "interface table full", true,
            "[NetworkInterfaces] Multi-internet hand-over failed: interface table full" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        HandOverFixture f(true, macA + "," + macB);
        f.addInterface(2, QStringLiteral("a"), macA, QStringLiteral("198.51.100.2"));
        f.addInterface(3, QStringLiteral("b"), macB, QStringLiteral("198.51.100.3"));
        if (!c.client)
            f.context->client.reset();
        if (!c.map)
            f.context->map.reset();
        if (!c.controller)
            f.context->controller = nullptr;
        if (c.refusal)
            f.map->refuseInterfaces(c.refusal);
        f.model->startMonitoring();
        if (c.applied) {
            EXPECT_TRUE(f.handedOver()) << "the hand-over still ends";
        } else {
            // The refusal's line ends the hand-over; what it queued is delivered after it.
            ASSERT_TRUE(testsupport::waitUntil([&] { return log.contains(c.logged); }));
            ASSERT_TRUE(testsupport::passTimers(std::chrono::milliseconds(0)));
            EXPECT_EQ(f.applied.count(), 0);
        }
        EXPECT_TRUE(log.contains(c.logged));
    }
}

TEST(MultiInternetHandOver, AStoppingRuntimeEndsTheHandOverAsIfItRan)
{
    HandOverFixture f(true, macA + "," + macB);
    f.addInterface(2, QStringLiteral("a"), macA, QStringLiteral("198.51.100.2"));
    f.addInterface(3, QStringLiteral("b"), macB, QStringLiteral("198.51.100.3"));
    f.client->stop();
    f.model->startMonitoring();
    EXPECT_TRUE(f.handedOver());
    EXPECT_TRUE(f.map->handedSets().empty());
    EXPECT_EQ(f.controller.pings.size(), 1u);
}
