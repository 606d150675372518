// Where a boosted game's datagrams go while its path breaks and mends: a real program at a game's
// pace against a far end of the test's own (outside the service, so that a stopped service does
// not stop it), each fault of the table put in place and taken away again. The far end reads
// every datagram's number and send time, and sees by its source whether a bridge brought it.

#include "BoostedGameFixture.h"

#include "support/ThreadFreezer.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace lifecycletest {
namespace {

using Clock = std::chrono::steady_clock;

// The capture library's answer time in these runs, and the pace of the game.
constexpr std::chrono::milliseconds kAnswerTime { 1000 };
constexpr int kHz = 50;
// Datagrams the game sends in one answer time: what a switch may cost.
constexpr std::size_t kPerAnswerTime = kHz * kAnswerTime.count() / 1000;

// A UDP echo on the final server's address that keeps, for each datagram of the pace program,
// its number, its age on arrival and the bridge that brought it (0: it came directly). Its
// thread is named apart from the client's and the service's, which the rows stop.
class FarEnd {
public:
    struct Arrival {
        std::uint64_t sequence = 0;
        Clock::time_point sent;
        Clock::time_point arrived;
        libbrevano::BridgeServerID bridge = 0;
    };

    explicit FarEnd(std::map<std::uint32_t, libbrevano::BridgeServerID> bridges)
        : bridgeAt(std::move(bridges))
    {
        open(0);
    }
    ~FarEnd() { close(); }

    bool listening() const { return fd >= 0; }
    std::uint16_t port() const { return boundPort; }

    // Closes its port (what the game sends is answered by the system's port unreachable), and
    // opens the same one again.
    void close()
    {
        if (reader.joinable()) {
            stopping = true;
            reader.join();
            stopping = false;
        }
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    void reopen() { open(boundPort); }

    std::vector<Arrival> arrivals() const
    {
        std::lock_guard lock(mutex);
        return seen;
    }
    // Waits, without running an event loop (the client's GUI thread may be the one stopped), until
    // `enough` holds of the arrivals.
    bool waitFor(const std::function<bool(const std::vector<Arrival>&)>& enough, std::chrono::seconds most = 60s)
    {
        std::unique_lock lock(mutex);
        return arrived.wait_for(lock, most, [&] { return enough(seen); });
    }

private:
    void open(std::uint16_t port)
    {
        // Kept from the programs the test starts, which would hold the port open.
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        ::inet_pton(AF_INET, "192.168.77.17", &address.sin_addr);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            fd = -1;
            return;
        }
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        boundPort = ntohs(address.sin_port);
        reader = std::thread([this] { read(); });
    }

    void read()
    {
        ::pthread_setname_np(::pthread_self(), "far-end");
        char buffer[2048];
        while (!stopping.load()) {
            pollfd readable { fd, POLLIN, 0 };
            if (::poll(&readable, 1, 20) <= 0)
                continue;
            sockaddr_in from {};
            socklen_t length = sizeof from;
            const auto n = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (n <= 0)
                continue;
            const auto now = Clock::now();
            ::sendto(fd, buffer, static_cast<std::size_t>(n), 0, reinterpret_cast<sockaddr*>(&from), length);
            // The pace program's datagrams carry their number and their send time on the same
            // clock; its warm-up datagram carries neither.
            struct {
                std::uint64_t sequence;
                std::int64_t sentNs;
            } stamp {};
            if (static_cast<std::size_t>(n) < sizeof stamp)
                continue;
            std::memcpy(&stamp, buffer, sizeof stamp);
            const auto bridge = bridgeAt.find(ntohl(from.sin_addr.s_addr));
            std::lock_guard lock(mutex);
            seen.push_back({ stamp.sequence, Clock::time_point(Clock::duration(stamp.sentNs)), now,
                bridge == bridgeAt.end() ? 0 : bridge->second });
            arrived.notify_all();
        }
    }

    const std::map<std::uint32_t, libbrevano::BridgeServerID> bridgeAt;
    int fd = -1;
    std::uint16_t boundPort = 0;
    std::atomic<bool> stopping { false };
    std::thread reader;
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Arrival> seen;
};

// Arrivals sent at `from` or later that satisfy `which`.
std::size_t countSentSince(const std::vector<FarEnd::Arrival>& arrivals, Clock::time_point from,
    const std::function<bool(const FarEnd::Arrival&)>& which)
{
    return static_cast<std::size_t>(std::count_if(
        arrivals.begin(), arrivals.end(), [&](const FarEnd::Arrival& a) { return a.sent >= from && which(a); }));
}

bool direct(const FarEnd::Arrival& a)
{
    return a.bridge == 0;
}
bool bridged(const FarEnd::Arrival& a)
{
    return a.bridge != 0;
}

enum class Fault {
    ClientFrozen, // the client's threads that carry the game stop where they wait (SIGSTOP)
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

// Each fault costs the game at most the datagrams in flight at each switch; it goes directly
// within one answer time of the last bridge to carry it going silent and back through a bridge
// within one answer time of one carrying again; nothing reaches the far end older than one answer
// time, nothing twice; the pools made and the lines logged stay bounded, whatever the far end
// does; and the apps model says while the game goes directly.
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
    ASSERT_TRUE(boostDemoGame());
    // The fixture's short periods: a route is judged within half an answer time, a bridge that
    // went away asked again every 100 ms, a bridge's relay keeps nothing an answer time old.
    auto timing = app->clientBase->api->get_relay_timing__threadsafe();
    timing.socketPingPeriod = 100ms;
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

    // A row that fails leaves the next one to run: each has a game and a far end of its own.
    const auto play = [&](const PathRow& row) {
        SCOPED_TRACE(row.name);
        FarEnd far(bridgeAt);
        ASSERT_TRUE(far.listening());
        QSignalSpy created(app.get(), &BrevanoApp::connection_created);
        const auto loggedBefore = LogKeeper::lines().size();
        QStringList pace { "pace", "192.168.77.17", QString::number(far.port()), "--hz", QString::number(kHz),
            "--seconds", "600" };
        if (row.connected)
            pace << "--connected";
        capturetest::Game game(nfapi::captureSocketPath(), pace, static_cast<int>(kAnswerTime.count()));
        const auto start = Clock::now();
        ASSERT_TRUE(waitUntil([&] { return countSentSince(far.arrivals(), start, bridged) >= kPerAnswerTime; }, 60s))
            << "through a bridge first: " << game.errors();
        const auto first = far.arrivals();
        const auto carrying = first.back().bridge;

        // The fault, for as long as the game sends `lasts` datagrams; meanwhile the model says
        // whether the game goes directly.
        const auto faultAt = Clock::now();
        bool saidDirect = false;
        const auto heldFor = [&](const std::function<bool(const FarEnd::Arrival&)>& which) {
            return waitUntil(
                [&] {
                    saidDirect = saidDirect || model->goesDirectly(kDemoGameId);
                    return countSentSince(far.arrivals(), faultAt, which) >= row.lasts;
                },
                120s);
        };
        Clock::time_point carriesAgain;
        std::optional<testsupport::ThreadFreezer> freezer;
        switch (row.fault) {
        case Fault::ClientFrozen:
            freezer.emplace(std::vector<std::string> { "nf-broker", "nf-worker", "client-io", "brevano-route" });
            ASSERT_TRUE(freezer->freeze());
            // The game goes on directly by itself once its answer time ran out.
            EXPECT_TRUE(far.waitFor([&](const std::vector<FarEnd::Arrival>& seen) {
                return countSentSince(seen, faultAt, direct) >= row.lasts;
            }));
            freezer->thaw();
            break;
        case Fault::ServiceFrozen:
            freezer.emplace(std::vector<std::string> { "relay-bridges", "relay-session" });
            ASSERT_TRUE(freezer->freeze());
            EXPECT_TRUE(heldFor(direct));
            freezer->thaw();
            break;
        case Fault::ServiceKilled:
            relays.closeBridges();
            EXPECT_TRUE(heldFor(direct));
            relays.reopenBridges();
            break;
        case Fault::EveryRelayDropped:
            for (const auto& bridge : relays.bridges())
                bridge->faults().dropRelay = true;
            EXPECT_TRUE(heldFor(direct));
            for (const auto& bridge : relays.bridges())
                bridge->faults().dropRelay = false;
            break;
        case Fault::OneRelayDropped:
            relays.bridge(carrying)->faults().dropRelay = true;
            EXPECT_TRUE(heldFor([&](const FarEnd::Arrival& a) { return a.bridge != 0 && a.bridge != carrying; }));
            relays.bridge(carrying)->faults().dropRelay = false;
            break;
        case Fault::FarEndClosed: {
            far.close();
            // Held until the client asked for a route again a few times, however fast the game sends.
            const auto pools = created.count();
            EXPECT_TRUE(waitUntil(
                [&] {
                    saidDirect = saidDirect || model->goesDirectly(kDemoGameId);
                    return created.count() >= pools + 4;
                },
                60s));
            far.reopen();
            ASSERT_TRUE(far.listening());
            break;
        }
        }
        carriesAgain = Clock::now();
        const auto createdDuring = created.count();

        // Back through a bridge within one answer time of one carrying again, and the model says
        // so.
        ASSERT_TRUE(
            waitUntil([&] { return countSentSince(far.arrivals(), carriesAgain, bridged) >= kPerAnswerTime; }, 60s))
            << "back through a bridge";
        EXPECT_TRUE(waitUntil([&] { return !model->goesDirectly(kDemoGameId); }, 20s));
        const auto seen = far.arrivals();
        const auto back = std::find_if(
            seen.begin(), seen.end(), [&](const FarEnd::Arrival& a) { return a.sent >= carriesAgain && bridged(a); });
        ASSERT_NE(back, seen.end());
        EXPECT_LE(back->sent - carriesAgain, kAnswerTime)
            << "back after " << std::chrono::duration_cast<std::chrono::milliseconds>(back->sent - carriesAgain).count()
            << " ms";

        // Where the datagrams went: through a bridge before; once the switch's answer time had
        // passed, directly (or through another bridge) until the bridge carried again.
        const auto switched = faultAt + kAnswerTime;
        std::size_t wrongWay = 0;
        std::size_t late = 0;
        std::map<std::uint64_t, int> copies;
        for (const auto& a : seen) {
            ++copies[a.sequence];
            if (a.sent < faultAt)
                wrongWay += direct(a) ? 1 : 0;
            else if (a.sent >= switched && a.sent < carriesAgain && row.fault != Fault::FarEndClosed)
                wrongWay += (row.goesDirectly ? bridged(a) : a.bridge == 0 || a.bridge == carrying) ? 1 : 0;
            else if (a.sent >= back->sent + kAnswerTime)
                wrongWay += direct(a) ? 1 : 0;
            // The capture library hands a datagram over itself once its answer time has run out;
            // its own wake-up may add a little to that.
            if (a.arrived - a.sent > kAnswerTime + kAnswerTime / 4)
                ++late;
        }
        EXPECT_EQ(wrongWay, 0u);
        EXPECT_EQ(late, 0u) << "nothing older than one answer time";
        EXPECT_TRUE(std::all_of(copies.begin(), copies.end(), [](const auto& c) { return c.second == 1; }))
            << "nothing twice";
        if (row.goesDirectly && row.fault != Fault::ClientFrozen)
            EXPECT_TRUE(saidDirect) << "the apps model said the game goes directly";

        // What was lost: the datagrams in flight at the two switches at most (a far end that did
        // not listen got nothing meanwhile, which is no loss of the client's).
        const auto last = seen.back().sequence;
        std::size_t lost = 0;
        for (std::uint64_t s = seen.front().sequence; s <= last; ++s)
            lost += copies.count(s) ? 0 : 1;
        if (row.fault == Fault::FarEndClosed) {
            lost = 0;
            for (std::uint64_t s = back->sequence; s <= last; ++s)
                lost += copies.count(s) ? 0 : 1;
        }
        EXPECT_LE(lost, 2 * kPerAnswerTime) << "lost " << lost;

        // Bounded pools and lines: a pool for the first stretch and one for the way back, and one
        // for each retry pause while nothing listens at the far end.
        const auto retries = static_cast<int>((carriesAgain - faultAt) / timing.unreachableRetry) + 1;
        EXPECT_LE(created.count(), row.fault == Fault::FarEndClosed ? 2 + retries : 3) << created.count() << " pools";
        EXPECT_LE(created.count(), createdDuring + 1) << "one pool for the way back at most";
        const auto lines = trafficLines(LogKeeper::lines(), loggedBefore);
        EXPECT_LE(lines.size(), static_cast<std::size_t>(12 * created.count())) << testing::PrintToString(lines);
    };
    for (const auto& row : rows)
        play(row);
}

} // namespace
} // namespace lifecycletest
