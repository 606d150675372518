// Where a boosted game's datagrams go while its path breaks and mends: a real program at a game's
// pace against a far end of the test's own (outside the service, so that a stopped service does
// not stop it), each fault of the table put in place and taken away again, under the program's
// window. The far end reads every datagram's number and send time and the kernel's receive
// stamp, and sees by its source whether a bridge brought it.

#include "BoostedPathWorld.h"

#include "monitoring/views/ConnectionsModel.h"
#include "support/ThreadFreezer.h"

#include <algorithm>
#include <optional>

namespace lifecycletest {
namespace {

using Clock = std::chrono::steady_clock;

// The capture library's answer time in these runs, and the pace of the game.
constexpr std::chrono::milliseconds kAnswerTime { 1000 };
constexpr int kHz = 50;
// Datagrams the game sends in one answer time: what a switch may cost.
constexpr std::size_t kPerAnswerTime = kHz * kAnswerTime.count() / 1000;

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
};

struct PathRow {
    const char* name;
    Fault fault;
    // How long the fault lasts: datagrams the game sends meanwhile (50 a second).
    std::size_t lasts;
    // Whether the game goes directly while it lasts (else another bridge carries it).
    bool goesDirectly;
    // The game's socket is connected to the far end (a kernel peer of its own).
    bool connected = false;
};

// The client's CPU over a row, at most: a core for each second of the game's pace (its window
// drawn, the pages looked at and the test's own steps on its GUI thread included), whatever the
// far end does; its other threads, which carry the game, half of that.
constexpr std::chrono::microseconds kCpuPerDatagram { 1'000'000 / kHz };

// Each fault costs the game at most an answer time's datagrams at each switch; it goes directly
// within one answer time of the last bridge to carry it going silent and back through a bridge
// within one answer time of one carrying again; nothing reaches the far end older than one answer
// time, nothing twice; the pools made, the lines logged and the client's CPU stay bounded,
// whatever the far end does; and the home, game and connection pages say whether the game goes
// directly.
TEST_F(BoostedGameTest, AGamesPathFollowsItsBridgesBothWays)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    const std::vector<PathRow> rows {
        { "the client frozen 3 s", Fault::ClientFrozen, 3 * kHz, true, true },
        { "the client frozen 8 s", Fault::ClientFrozen, 8 * kHz, true, true },
        // 20 s and 30 s as five answer times: the periods are the fixture's, shortened.
        { "the service frozen", Fault::ServiceFrozen, 5 * kPerAnswerTime, true },
        { "the service killed and back", Fault::ServiceKilled, 5 * kPerAnswerTime, true },
        { "every bridge's relay port dropped", Fault::EveryRelayDropped, 5 * kPerAnswerTime, true },
        { "the carrying bridge's relay port dropped", Fault::OneRelayDropped, 5 * kPerAnswerTime, false },
        { "the far end's port closed", Fault::FarEndClosed, 5 * kPerAnswerTime, true },
    };

    nfapitest::CaptureSocketOfTest captureSocket;
    installLibrarySinks();
    // The connection page's model, as the program's start-up gives it.
    ConnectionsModel connections;
    SignedInWindow shown;
    ASSERT_TRUE(boostUnderTheWindow(shown));
    // The fixture's short periods: a route is judged within half an answer time, a bridge that
    // went away asked again every 100 ms, a bridge's relay keeps nothing an answer time old. Its
    // pongs alone give a route up only after two answer times, as the program's (5 s) come well
    // after its answer time (3 s): a route judged by its pings rather than by what it carries
    // costs the game more than a switch.
    auto timing = app->clientBase->api->get_relay_timing__threadsafe();
    timing.socketPingPeriod = 100ms;
    timing.missedPongs = static_cast<int>(2 * kAnswerTime / timing.socketPingPeriod);
    timing.carryTimeout = kAnswerTime / 2;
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

    // A row that fails leaves the next one to run: each has a game and a far end of its own.
    const auto play = [&](const PathRow& row) {
        SCOPED_TRACE(row.name);
        FarEnd far(bridgeAt);
        ASSERT_TRUE(far.listening());
        QSignalSpy created(app.get(), &BrevanoApp::connection_created);
        const auto loggedBefore = LogKeeper::lines().size();
        const ClientCpu cpu;
        QStringList pace { "pace", "192.168.77.17", QString::number(far.port()), "--hz", QString::number(kHz),
            "--seconds", "600" };
        if (row.connected)
            pace << "--connected";
        capturetest::Game game(nfapi::captureSocketPath(), pace, static_cast<int>(kAnswerTime.count()));
        const auto start = Clock::now();
        ASSERT_TRUE(
            waitUntil([&] { return countSentSince(far.arrivals(), start, bridged) >= kPerAnswerTime; }, walkStepBound))
            << "through a bridge first: " << game.errors();
        const auto first = far.arrivals();
        const auto carrying = first.back().bridge;

        // The fault, from the moment it is in place for as long as the game sends `lasts`
        // datagrams (and the pages have said whether the game goes directly); meanwhile the model
        // says whether it does.
        const auto faultBegins = Clock::now();
        Clock::time_point inPlace;
        bool saidDirect = false;
        const auto pagesSay = [&] {
            const auto wrong = pages.disagreeing(row.goesDirectly);
            EXPECT_TRUE(wrong.empty()) << "while the fault lasts: " << testing::PrintToString(wrong);
        };
        const auto heldFor = [&](const std::function<bool(const FarEnd::Arrival&)>& which) {
            const bool held = waitUntil(
                [&] {
                    saidDirect = saidDirect || model->goesDirectly(kDemoGameId);
                    return countSentSince(far.arrivals(), inPlace, which) >= row.lasts;
                },
                walkStepBound);
            pagesSay();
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
            EXPECT_TRUE(heldFor(direct));
            break;
        case Fault::ServiceKilled:
            relays.closeBridges();
            inPlace = Clock::now();
            EXPECT_TRUE(heldFor(direct));
            break;
        case Fault::EveryRelayDropped:
            for (const auto& bridge : relays.bridges())
                bridge->faults().dropRelay = true;
            inPlace = Clock::now();
            EXPECT_TRUE(heldFor(direct));
            break;
        case Fault::OneRelayDropped:
            relays.bridge(carrying)->faults().dropRelay = true;
            inPlace = Clock::now();
            EXPECT_TRUE(heldFor([&](const FarEnd::Arrival& a) { return a.bridge != 0 && a.bridge != carrying; }));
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
            pagesSay();
            break;
        }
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

        // Back through a bridge within one answer time of one carrying again, and the pages say
        // so.
        ASSERT_TRUE(waitUntil(
            [&] { return countSentSince(far.arrivals(), carriesAgain, bridged) >= kPerAnswerTime; }, walkStepBound))
            << "back through a bridge";
        const auto wrong = pages.disagreeing(false);
        EXPECT_TRUE(wrong.empty()) << "once back: " << testing::PrintToString(wrong);
        const auto seen = far.arrivals();
        const auto back = std::find_if(
            seen.begin(), seen.end(), [&](const FarEnd::Arrival& a) { return a.sent >= carriesAgain && bridged(a); });
        ASSERT_NE(back, seen.end());
        EXPECT_LE(back->sent - carriesAgain, kAnswerTime)
            << "back after " << std::chrono::duration_cast<std::chrono::milliseconds>(back->sent - carriesAgain).count()
            << " ms";

        // Where the datagrams went: through a bridge before the fault; once it had been in place
        // for the switch's answer time, directly (or through another bridge) until it was taken
        // away; through a bridge again from an answer time after the first that was.
        std::size_t wrongWay = 0;
        std::size_t late = 0;
        auto oldest = Clock::duration::zero();
        std::map<std::uint64_t, int> copies;
        for (const auto& a : seen) {
            ++copies[a.sequence];
            if (a.sent < faultBegins)
                wrongWay += direct(a) ? 1 : 0;
            else if (a.sent >= inPlace + kAnswerTime && a.sent < liftBegins && row.fault != Fault::FarEndClosed)
                wrongWay += (row.goesDirectly ? bridged(a) : a.bridge == 0 || a.bridge == carrying) ? 1 : 0;
            else if (a.sent >= back->sent + kAnswerTime)
                wrongWay += direct(a) ? 1 : 0;
            // From the game's send to the kernel's receive at the far end. The capture library
            // hands a datagram over itself once its answer time has run out; its own wake-up may
            // add a little to that.
            oldest = std::max(oldest, a.arrived - a.sent);
            if (a.arrived - a.sent > kAnswerTime + kAnswerTime / 4)
                ++late;
        }
        EXPECT_EQ(wrongWay, 0u);
        EXPECT_EQ(far.unstamped(), 0u) << "every datagram has the kernel's receive stamp";
        EXPECT_EQ(late, 0u) << "nothing older than one answer time; the oldest "
                            << std::chrono::duration_cast<std::chrono::milliseconds>(oldest).count() << " ms";
        EXPECT_TRUE(std::all_of(copies.begin(), copies.end(), [](const auto& c) { return c.second == 1; }))
            << "nothing twice";
        if (row.goesDirectly && row.fault != Fault::ClientFrozen)
            EXPECT_TRUE(saidDirect) << "the apps model said the game goes directly";

        // What was lost: an answer time's datagrams at most for each switch, to the direct path
        // and back, or to the other bridge (a far end that did not listen got nothing meanwhile,
        // which is no loss of the client's).
        const auto last = seen.back().sequence;
        std::size_t lost = 0;
        for (std::uint64_t s = row.fault == Fault::FarEndClosed ? back->sequence : seen.front().sequence; s <= last;
             ++s)
            lost += copies.count(s) ? 0 : 1;
        EXPECT_LE(lost, (row.goesDirectly ? 2 : 1) * kPerAnswerTime) << "lost " << lost;

        // Bounded pools, lines and CPU: a pool for the first stretch and one for the way back, and
        // one for each retry pause while nothing listens at the far end.
        const auto retries = static_cast<int>((carriesAgain - inPlace) / timing.unreachableRetry) + 1;
        EXPECT_LE(created.count(), row.fault == Fault::FarEndClosed ? 2 + retries : 3) << created.count() << " pools";
        // A pool asked for just before the far end's port opened may still meet its refusal.
        EXPECT_LE(created.count(), createdDuring + (row.fault == Fault::FarEndClosed ? 2 : 1))
            << "one pool for the way back at most";
        const auto lines = trafficLines(LogKeeper::lines(), loggedBefore);
        EXPECT_LE(lines.size(), static_cast<std::size_t>(12 * created.count())) << testing::PrintToString(lines);
        const auto cpuTaken = cpu.taken();
        const auto paced = static_cast<long>(last + 1);
        EXPECT_LE(cpuTaken.client, kCpuPerDatagram * paced)
            << "the client's CPU: " << cpuTaken.client.count() << " ms for " << paced << " datagrams";
        EXPECT_LE(cpuTaken.client - cpuTaken.gui, kCpuPerDatagram * paced / 2)
            << "the client's CPU but its GUI thread's: " << (cpuTaken.client - cpuTaken.gui).count() << " ms for "
            << paced << " datagrams";
        std::cout << "row \"" << row.name << "\": " << lost << " lost; the client's CPU " << cpuTaken.client.count()
                  << " ms (" << cpuTaken.gui.count() << " of its GUI thread) for " << paced
                  << " datagrams; the oldest arrival "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(oldest).count() << " ms" << std::endl;
    };
    for (const auto& row : rows)
        play(row);
    EXPECT_TRUE(delegatesMade(shown.engine.get()));
    shown.engine.reset();
}

} // namespace
} // namespace lifecycletest
