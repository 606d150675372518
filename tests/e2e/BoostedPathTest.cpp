// Where a boosted game's datagrams go while its path breaks and mends: a real program at a game's
// pace against a far end of the test's own (outside the service, so that a stopped service does
// not stop it), each fault of the table put in place and taken away again, under the program's
// window. The far end reads every datagram's number and send time and the kernel's receive
// stamp, and sees by its source whether a bridge brought it. One row an entry: each is bounded by
// its own steps.

#include "BoostedPathWorld.h"

#include "monitoring/views/ConnectionDetails.h"
#include "monitoring/views/ConnectionsModel.h"
#include "support/ThreadFreezer.h"

#include <algorithm>
#include <optional>

namespace lifecycletest {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::duration_cast;
using std::chrono::milliseconds;

// The capture library's answer time in these runs, and the pace of the game.
constexpr milliseconds kAnswerTime { 2000 };
constexpr int kHz = 50;
// Datagrams the game sends in one answer time: what a switch may cost.
constexpr std::size_t kPerAnswerTime = kHz * kAnswerTime.count() / 1000;
// The program's carry time-out against its answer time (2 s against 3 s).
constexpr milliseconds kCarryTimeout = kAnswerTime * 2 / 3;
// A switch to a bridge known to answer: the route in doubt after half the carry time-out, a look
// of its pool (an eighth of it) and the game's next datagram, with room for a loaded machine;
// well short of the time-out itself.
constexpr milliseconds kKnownBridgeSwitch = kCarryTimeout * 7 / 8;
// The pages follow a switch within the switch's own bound: the game's path is what they say.
constexpr milliseconds kPageBound = kAnswerTime;

enum class Fault {
    // The whole client stops where it is (SIGSTOP): every thread of it, the GUI thread (the
    // test's) running no event loop, while the service and the far end go on.
    ClientFrozen,
    ServiceFrozen, // the service's bridges stop where they wait
    // Every bridge's ports close, as its process ends, and open again on the same numbers; the
    // sessions stay known (a restart that forgot them signs out: ServiceLostTest).
    ServiceKilled,
    EveryRelayDropped, // every bridge's relay port loses what it gets; their ping ports answer
    OneRelayDropped, // the relay port of the bridge that carries the game loses what it gets
    FarEndClosed, // nothing listens at the far end's port
    // Every bridge's relay port loses 30 % of what it gets and of what it sends, at random and
    // silently.
    RelaysLose,
};

// Where the game goes while the fault lasts.
enum class Way { Directly, OtherBridge, SameBridge };

struct PathRow {
    const char* id; // the ctest entry's
    const char* name;
    Fault fault;
    // How long the fault lasts: datagrams the game sends meanwhile (50 a second).
    std::size_t lasts;
    Way way;
    // The game's socket is connected to the far end (a kernel peer of its own).
    bool connected = false;
};

void PrintTo(const PathRow& row, std::ostream* out)
{
    *out << row.name;
}

const PathRow kRows[] = {
    { "ClientFrozen3s", "the client frozen 3 s", Fault::ClientFrozen, 3 * kHz, Way::Directly, true },
    { "ClientFrozen8s", "the client frozen 8 s", Fault::ClientFrozen, 8 * kHz, Way::Directly, true },
    // 20 s and 30 s as three answer times: the periods are the fixture's, shortened. A frozen
    // service holds what the game sent it meanwhile, three answer times old at the thaw.
    { "ServiceFrozen", "the service frozen", Fault::ServiceFrozen, 3 * kPerAnswerTime, Way::Directly },
    { "ServiceKilled", "the service killed and back", Fault::ServiceKilled, 3 * kPerAnswerTime, Way::Directly },
    { "EveryRelayDropped", "every bridge's relay port dropped", Fault::EveryRelayDropped, 3 * kPerAnswerTime,
        Way::Directly },
    { "OneRelayDropped", "the carrying bridge's relay port dropped", Fault::OneRelayDropped, 3 * kPerAnswerTime,
        Way::OtherBridge },
    { "FarEndClosed", "the far end's port closed", Fault::FarEndClosed, 3 * kPerAnswerTime, Way::Directly },
    { "RelaysLose", "every relay port losing 30 % at random", Fault::RelaysLose, 3 * kPerAnswerTime, Way::SameBridge },
};

// The client's CPU over a row, at most: a core for each second of the game's pace (its window
// drawn, the pages looked at and the test's own steps on its GUI thread included), whatever the
// far end does; its other threads, which carry the game, half of that.
constexpr std::chrono::microseconds kCpuPerDatagram { 1'000'000 / kHz };

// A change of the way the game's datagrams came, read from the far end's stamps: the last
// datagram that came the old way and the first that came the new one, by number.
struct Switch {
    FarEnd::Arrival from;
    FarEnd::Arrival to;
    milliseconds window() const { return duration_cast<milliseconds>(to.sent - from.sent); }
    std::size_t lost() const { return static_cast<std::size_t>(to.sequence - from.sequence - 1); }
};

std::string wayOf(libbrevano::BridgeServerID bridge)
{
    return bridge ? "BS #" + std::to_string(bridge) : std::string("directly");
}

class BoostedPathTest : public BoostedGameTest, public testing::WithParamInterface<PathRow> { };

// Each fault costs the game at most its switch's detection: the datagrams from the last one a
// bridge carried to the first the new way, one answer time at most (less where a bridge that
// answers is known); it goes back through a bridge within one answer time of one carrying again,
// and on the route the choice gives it; nothing reaches the far end older than one answer time,
// nothing twice; the pools made, the lines logged and the client's CPU stay bounded, whatever the
// far end does; and the home, game and connection pages say whether the game goes directly,
// within a switch's bound, the game page opened before a switch as well as the one opened after.
TEST_P(BoostedPathTest, AGamesPathFollowsItsBridgesBothWays)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    const PathRow& row = GetParam();
    const bool goesDirectly = row.way == Way::Directly;

    nfapitest::CaptureSocketOfTest captureSocket;
    installLibrarySinks();
    // The connection page's model, as the program's start-up gives it.
    ConnectionsModel connections;
    SignedInWindow shown;
    ASSERT_TRUE(boostUnderTheWindow(shown));
    // The fixture's short periods, in the program's proportions to the answer time: a route in
    // doubt after half the carry time-out and judged eight times a time-out, a bridge that went
    // away asked again every 100 ms, a bridge's relay keeps nothing an answer time old. Its pongs
    // alone give a route up only after two answer times, as the program's (5 s) come well after
    // its answer time (3 s): a route judged by its pings rather than by what it carries costs the
    // game more than a switch.
    auto timing = app->clientBase->api->get_relay_timing__threadsafe();
    timing.socketPingPeriod = 100ms;
    timing.missedPongs = static_cast<int>(2 * kAnswerTime / timing.socketPingPeriod);
    timing.carryTimeout = kCarryTimeout;
    timing.bridgePingTimeout = 300ms;
    timing.unreachableRetry = 100ms;
    app->clientBase->api->set_relay_timing__threadsafe(timing);
    auto& relays = service->service().relays();
    std::map<std::uint32_t, libbrevano::BridgeServerID> bridgeAt;
    for (const auto& bridge : relays.bridges()) {
        bridge->setStaleAfter(kAnswerTime);
        bridgeAt[bridge->plan().ipv4] = bridge->plan().id;
    }
    auto* model = app->getAppsModel();
    ASSERT_TRUE(model);
    PathPages pages(shown.main, *app, *model, kDemoGameId);
    const auto pagesSay = [&](bool direct, const char* when) {
        const auto wrong = pages.disagreeing(direct, kPageBound);
        EXPECT_TRUE(wrong.empty()) << when << ": " << testing::PrintToString(wrong);
    };
    FarEnd far(bridgeAt);
    ASSERT_TRUE(far.listening());
    // At a switch: once the far end has seen the first datagram of the new way, the states and the
    // game page shown since the step before follow within the page bound of its kernel stamp.
    const auto pagesFollow = [&](bool direct, Clock::time_point from,
                                 const std::function<bool(const FarEnd::Arrival&)>& newWay, const char* when) {
        std::optional<FarEnd::Arrival> first;
        const bool seen = waitUntil(
            [&] {
                for (const auto& a : far.arrivals())
                    if (a.sent >= from && newWay(a) && (!first || a.arrived < first->arrived))
                        first = a;
                return first.has_value();
            },
            walkStepBound);
        ASSERT_TRUE(seen) << when << ": no datagram the new way";
        const auto wrong = pages.followedBy(direct, first->arrived + kPageBound);
        EXPECT_TRUE(wrong.empty()) << when << ", within " << kPageBound.count()
                                   << " ms of the switch: " << testing::PrintToString(wrong);
    };

    QSignalSpy created(app.get(), &BrevanoApp::connection_created);
    int firstConnection = -1;
    QObject::connect(
        app.get(), &BrevanoApp::connection_created, &connections, [&](const std::shared_ptr<Connection>& made) {
            firstConnection = firstConnection < 0 ? made->id : firstConnection;
        });
    const auto loggedBefore = LogKeeper::lines().size();
    const ClientCpu cpu;
    QStringList pace { "pace", "192.168.77.17", QString::number(far.port()), "--hz", QString::number(kHz), "--seconds",
        "600" };
    if (row.connected)
        pace << "--connected";
    capturetest::Game game(nfapi::captureSocketPath(), pace, static_cast<int>(kAnswerTime.count()));
    const auto start = Clock::now();
    ASSERT_TRUE(
        waitUntil([&] { return countSentSince(far.arrivals(), start, bridged) >= kPerAnswerTime; }, walkStepBound))
        << "through a bridge first: " << game.errors();
    const auto carrying = far.arrivals().back().bridge;
    pagesSay(false, "before the fault");
    // The game's connections, as the connection page's details of its row show them.
    ConnectionDetails::refreshIntervalMs = 100;
    ConnectionDetails details;
    ASSERT_TRUE(waitUntil([&] { return firstConnection >= 0; }, walkStepBound));
    details.setConnectionId(firstConnection);
    details.setWholeApp(true);

    // The fault, from the moment it is in place for as long as the game sends `lasts` datagrams
    // the fault's way (and the pages have said whether the game goes directly); meanwhile the
    // model says whether it does.
    const auto faultBegins = Clock::now();
    Clock::time_point inPlace;
    bool saidDirect = false;
    int lossShown = -1;
    const auto wentTheFaultsWay = [&](const FarEnd::Arrival& a) {
        switch (row.way) {
        case Way::Directly: return direct(a);
        case Way::OtherBridge: return a.bridge != 0 && a.bridge != carrying;
        case Way::SameBridge: return a.bridge == carrying;
        }
        return false;
    };
    const auto heldFor = [&] {
        if (row.way != Way::SameBridge)
            pagesFollow(goesDirectly, inPlace, wentTheFaultsWay, "at the switch");
        const bool held = waitUntil(
            [&] {
                saidDirect = saidDirect || model->goesDirectly(kDemoGameId);
                lossShown = std::max(lossShown, details.packetLoss());
                return countSentSince(far.arrivals(), inPlace, wentTheFaultsWay) >= row.lasts;
            },
            walkStepBound);
        pagesSay(goesDirectly, "while the fault lasts");
        return held;
    };
    std::optional<testsupport::ThreadFreezer> freezer;
    switch (row.fault) {
    case Fault::ClientFrozen:
        freezer.emplace(kOtherPrograms, testsupport::ThreadFreezer::Pick::AllBut);
        ASSERT_TRUE(freezer->freeze()) << "the client stopped";
        inPlace = Clock::now();
        // The game goes on directly by itself once its answer time ran out.
        EXPECT_TRUE(far.waitFor([&](const std::vector<FarEnd::Arrival>& seen) {
            return countSentSince(seen, inPlace, direct) >= row.lasts;
        }));
        break;
    case Fault::ServiceFrozen:
        freezer.emplace(std::vector<std::string> { "relay-bridges", "relay-session" });
        ASSERT_TRUE(freezer->freeze());
        inPlace = Clock::now();
        EXPECT_TRUE(heldFor());
        break;
    case Fault::ServiceKilled:
        relays.closeBridges();
        inPlace = Clock::now();
        EXPECT_TRUE(heldFor());
        break;
    case Fault::EveryRelayDropped:
        for (const auto& bridge : relays.bridges())
            bridge->faults().dropRelay = true;
        inPlace = Clock::now();
        EXPECT_TRUE(heldFor());
        break;
    case Fault::OneRelayDropped:
        relays.bridge(carrying)->faults().dropRelay = true;
        inPlace = Clock::now();
        EXPECT_TRUE(heldFor());
        break;
    case Fault::RelaysLose:
        for (const auto& bridge : relays.bridges())
            bridge->faults().loseRelayPercent = 30;
        inPlace = Clock::now();
        EXPECT_TRUE(heldFor());
        break;
    case Fault::FarEndClosed: {
        far.close();
        inPlace = Clock::now();
        // Held until the client asked for a route again a few times, however fast the game
        // sends.
        const auto pools = created.count();
        EXPECT_TRUE(waitUntil(
            [&] {
                saidDirect = saidDirect || model->goesDirectly(kDemoGameId);
                return created.count() >= pools + 4;
            },
            walkStepBound));
        pagesSay(true, "while the fault lasts");
        break;
    }
    }
    const auto loss = timing.lossyPercent;
    if (row.fault == Fault::RelaysLose) {
        EXPECT_GE(lossShown, loss) << "the connection's details show its loss while it lasts";
        const auto said = trafficLines(LogKeeper::lines(), loggedBefore);
        EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const std::string& line) {
            return line.find("Route through " + wayOf(carrying) + " loses ") != std::string::npos;
        })) << "the log says so";
    }
    // Taken away.
    const auto liftBegins = Clock::now();
    switch (row.fault) {
    case Fault::ClientFrozen:
    case Fault::ServiceFrozen: freezer->thaw(); break;
    case Fault::ServiceKilled: relays.reopenBridges(); break;
    case Fault::EveryRelayDropped:
        for (const auto& bridge : relays.bridges())
            bridge->faults().dropRelay = false;
        break;
    case Fault::OneRelayDropped: relays.bridge(carrying)->faults().dropRelay = false; break;
    case Fault::RelaysLose:
        for (const auto& bridge : relays.bridges())
            bridge->faults().loseRelayPercent = 0;
        break;
    case Fault::FarEndClosed:
        far.reopen();
        ASSERT_TRUE(far.listening());
        break;
    }
    const auto carriesAgain = Clock::now();
    // The pools made so far are told on the GUI thread: those told late count as made during
    // the fault.
    QCoreApplication::sendPostedEvents();
    const auto createdDuring = created.count();

    // Back through a bridge within one answer time of one carrying again, on the route the choice
    // gives it (the bridge it had before the fault) within a period of the choice's measurement
    // after that; and the pages say so.
    pagesFollow(false, carriesAgain, bridged, "at the way back");
    ASSERT_TRUE(waitUntil(
        [&] { return countSentSince(far.arrivals(), carriesAgain, bridged) >= kPerAnswerTime; }, walkStepBound))
        << "back through a bridge";
    ASSERT_TRUE(waitUntil(
        [&] {
            return countSentSince(far.arrivals(), carriesAgain, [&](const FarEnd::Arrival& a) {
                return a.bridge == carrying;
            }) >= kPerAnswerTime;
        },
        walkStepBound))
        << "back on " << wayOf(carrying);
    pagesSay(false, "once back");
    if (row.fault == Fault::RelaysLose)
        EXPECT_TRUE(waitUntil([&] { return details.packetLoss() >= 0 && details.packetLoss() < loss; }, walkStepBound))
            << "once over, the details show no loss: " << details.packetLoss() << " %";

    auto seen = far.arrivals();
    std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.sequence < b.sequence; });
    const auto back = std::find_if(
        seen.begin(), seen.end(), [&](const FarEnd::Arrival& a) { return a.sent >= carriesAgain && bridged(a); });
    ASSERT_NE(back, seen.end());
    EXPECT_LE(back->sent - carriesAgain, kAnswerTime)
        << "back after " << duration_cast<milliseconds>(back->sent - carriesAgain).count() << " ms";
    const auto best = std::find_if(back, seen.end(), [&](const FarEnd::Arrival& a) { return a.bridge == carrying; });
    ASSERT_NE(best, seen.end());
    EXPECT_LE(best->sent - back->sent, kAnswerTime)
        << "on " << wayOf(carrying) << " " << duration_cast<milliseconds>(best->sent - back->sent).count()
        << " ms after the way back";

    // Every switch, and every gap of the far end's numbers, from its stamps: each costs at most
    // one answer time, from the last datagram the old way to the first the new one; the switch
    // from the carrying bridge to another one known to answer, less.
    std::vector<Switch> switches;
    std::vector<Switch> gaps;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        const Switch s { seen[i - 1], seen[i] };
        if (s.from.bridge != s.to.bridge)
            switches.push_back(s);
        else if (s.lost() > 0)
            gaps.push_back(s);
    }
    // A far end that did not listen got nothing meanwhile, which is no loss of the client's.
    const auto farEndAway = [&](const Switch& s) {
        return row.fault == Fault::FarEndClosed && s.from.sent < carriesAgain && s.to.sent >= inPlace;
    };
    std::ostringstream told;
    for (const auto& s : switches) {
        told << " at " << duration_cast<milliseconds>(s.from.sent - inPlace).count() << " ms of the fault "
             << wayOf(s.from.bridge) << " -> " << wayOf(s.to.bridge) << " in " << s.window().count() << " ms ("
             << s.lost() << " lost);";
        if (farEndAway(s))
            continue;
        EXPECT_LE(s.window(), kAnswerTime) << wayOf(s.from.bridge) << " -> " << wayOf(s.to.bridge);
        if (row.way == Way::OtherBridge && s.from.bridge == carrying && s.from.sent < liftBegins)
            EXPECT_LE(s.window(), kKnownBridgeSwitch) << "to a bridge that answers";
    }
    std::size_t randomly = 0;
    for (const auto& g : gaps) {
        if (farEndAway(g))
            continue;
        randomly += g.lost();
        if (row.fault != Fault::RelaysLose)
            EXPECT_LE(g.window(), kAnswerTime) << "a gap on " << wayOf(g.from.bridge);
    }
    // Switches the row asks for: away from the bridge and back (through any bridge, then the
    // best), or none where the game stays.
    if (row.way == Way::SameBridge)
        EXPECT_TRUE(switches.empty()) << "the game stays on its bridge:" << told.str();
    else
        EXPECT_LE(switches.size(), 4u) << told.str();

    // Where the datagrams went: through a bridge before the fault; once it had been in place
    // for the switch's answer time, its way until it was taken away; through the bridge of the
    // choice again from an answer time after the first that came back.
    // A frozen client's capture library holds what the game sent in the last answer time before
    // the thaw, and hands it to the client once it answers again: that may take a bridge.
    const auto heldAtTheThaw = row.fault == Fault::ClientFrozen ? kAnswerTime : milliseconds(0);
    std::size_t wrongWay = 0;
    std::size_t late = 0;
    auto oldest = Clock::duration::zero();
    std::map<std::uint64_t, int> copies;
    for (const auto& a : far.arrivals()) {
        ++copies[a.sequence];
        if (a.sent < faultBegins)
            wrongWay += direct(a) ? 1 : 0;
        else if (a.sent >= inPlace + kAnswerTime && a.sent < liftBegins - heldAtTheThaw
            && row.fault != Fault::FarEndClosed)
            wrongWay += wentTheFaultsWay(a) ? 0 : 1;
        else if (a.sent >= best->sent + kAnswerTime)
            wrongWay += a.bridge == carrying ? 0 : 1;
        // From the game's send to the kernel's receive at the far end. The capture library
        // hands a datagram over itself once its answer time has run out; its own wake-up may
        // add a little to that.
        oldest = std::max(oldest, a.arrived - a.sent);
        if (a.arrived - a.sent > kAnswerTime + kAnswerTime / 4)
            ++late;
    }
    EXPECT_EQ(wrongWay, 0u);
    EXPECT_EQ(late, 0u) << "nothing older than one answer time; the oldest "
                        << duration_cast<milliseconds>(oldest).count() << " ms";
    EXPECT_TRUE(std::all_of(copies.begin(), copies.end(), [](const auto& c) { return c.second == 1; }))
        << "nothing twice";
    if (goesDirectly && row.fault != Fault::ClientFrozen)
        EXPECT_TRUE(saidDirect) << "the apps model said the game goes directly";

    // Bounded pools, lines and CPU: a pool for the first stretch, one for the way away (another
    // bridge's, ended when that bridge proves silent too), one for the way back and one for the
    // move to the best route; one for each retry pause while nothing listens at the far end; none
    // but the first where the game stays.
    const auto retries = static_cast<int>((carriesAgain - inPlace) / timing.unreachableRetry) + 1;
    const int pools = row.fault == Fault::FarEndClosed ? 2 + retries : row.way == Way::SameBridge ? 1 : 4;
    EXPECT_LE(created.count(), pools) << created.count() << " pools";
    // A pool asked for just before the far end's port opened may still meet its refusal.
    EXPECT_LE(created.count(), createdDuring + 2) << "two pools for the way back at most";
    const auto lines = trafficLines(LogKeeper::lines(), loggedBefore);
    EXPECT_LE(lines.size(), static_cast<std::size_t>(12 * created.count())) << testing::PrintToString(lines);
    const auto cpuTaken = cpu.taken();
    const auto paced = static_cast<long>(seen.back().sequence + 1);
    EXPECT_LE(cpuTaken.client, kCpuPerDatagram * paced)
        << "the client's CPU: " << cpuTaken.client.count() << " ms for " << paced << " datagrams";
    EXPECT_LE(cpuTaken.client - cpuTaken.gui, kCpuPerDatagram * paced / 2)
        << "the client's CPU but its GUI thread's: " << (cpuTaken.client - cpuTaken.gui).count() << " ms for " << paced
        << " datagrams";
    std::cout << "row \"" << row.name << "\":" << told.str() << " " << randomly << " lost apart from switches; "
              << created.count() << " pools; the client's CPU " << cpuTaken.client.count() << " ms ("
              << cpuTaken.gui.count() << " of its GUI thread) for " << paced << " datagrams; the oldest arrival "
              << duration_cast<milliseconds>(oldest).count() << " ms; the most loss shown " << lossShown << " %"
              << std::endl;
    EXPECT_TRUE(delegatesMade(shown.engine.get()));
    shown.engine.reset();
}

INSTANTIATE_TEST_SUITE_P(Rows, BoostedPathTest, testing::ValuesIn(kRows),
    [](const testing::TestParamInfo<PathRow>& info) { return std::string(info.param.id); });

} // namespace
} // namespace lifecycletest
