// The hop-by-hop trace over echo pingers whose answers the test writes per TTL and cycle: which
// hop a reply is credited to, the server's TTL and its refinement, the snapshots and the final
// result, and the tool's two settings. The trace looks up the names of the routers it meets, so
// the runs happen in a network namespace of their own: no lookup leaves the machine.
#include "diagnostics/tools/Mtr.h"

#include "app/storage/DiskStorage.h"
#include "diagnostics/pingers/IcmpPinger.h"
#include "diagnostics/tools/DiagnosticToolsContext.h"
#include "support/LogKeeper.h"
#include "support/OwnNetworkNamespace.h"
#include "support/SettingsStoreFixture.h"
#include "support/TestSupport.h"
#include "support/TunnelDevice.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimer>

using testsupport::LogKeeper;
using testsupport::waitUntil;
using Reply = icmpecho::EchoReply;

namespace {

const QHostAddress traceTarget(QStringLiteral("127.0.0.1"));
QHostAddress router(int n)
{
    return QHostAddress(QStringLiteral("127.0.1.%1").arg(n));
}

// What the network answers to an echo with a TTL in a cycle (0 = the first).
using Network = std::function<Reply(int ttl, int cycle)>;

Reply fromServer()
{
    return Reply { Reply::Status::Success, 10, 60, traceTarget };
}
Reply fromRouter(int n)
{
    return Reply { Reply::Status::TimeExceeded, n, 60, router(n) };
}
Reply silence()
{
    return Reply {};
}

class ScriptedEcho : public IcmpPinger {
public:
    ScriptedEcho(Network network, QObject* parent)
        : IcmpPinger(parent)
        , network(std::move(network))
    {
    }
    void ping(const QHostAddress&, std::chrono::milliseconds) override
    {
        const Reply reply = network(ttl, cycle++);
        QTimer::singleShot(0, this, [this, reply] { Q_EMIT echoSendCompleted(ttl, reply); });
    }

private:
    Network network;
    int cycle = 0;
};

struct Trace {
    Mtr mtr;
    std::vector<QJsonObject> updates;
    std::vector<std::string> heard;
    QJsonObject final;

    explicit Trace(const Network& network, const QString& host = traceTarget.toString())
        : Trace(host, [network](QObject* parent) { return new ScriptedEcho(network, parent); })
    {
    }
    // Without a maker, the trace's own system pingers.
    Trace(const QString& host, Mtr::PingerMaker maker)
        : mtr(host, 0, nullptr, std::move(maker))
    {
        QObject::connect(&mtr, &DiagnosticTest::updated, [this](const QJsonObject& o) { updates.push_back(o); });
        QObject::connect(&mtr, &DiagnosticTest::finished, [this](DiagnosticTest::Result* r) {
            heard.push_back(r ? "finished:result" : "finished:null");
            if (r)
                final = r->toJson();
        });
        QObject::connect(&mtr, &DiagnosticTest::errorOccurred,
            [this](const QString& e) { heard.push_back("error:" + e.toStdString()); });
    }
    // Runs until `updateCount` snapshots came, then stops before the next cycle's replies count.
    void runFor(std::size_t updateCount)
    {
        QObject::connect(&mtr, &DiagnosticTest::updated, &mtr, [this, updateCount] {
            if (updates.size() == updateCount)
                QTimer::singleShot(0, &mtr, &DiagnosticTest::stop);
        });
        mtr.start();
        ASSERT_TRUE(waitUntil([this] { return mtr.isStopped(); }));
    }
    QJsonObject hop(int index) const { return final["hops"].toArray()[index].toObject(); }
};

class MtrTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
    }
};

TEST_F(MtrTest, RoutersAndTheServerAreCreditedToTheirHops)
{
    RUN_IN_OWN_NETWORK_NAMESPACE();
    // Router 1 answers at TTL 1, nobody at TTL 2, the server from TTL 3 on.
    Trace trace([](int ttl, int) {
        if (ttl == 1)
            return fromRouter(1);
        if (ttl == 2)
            return silence();
        return fromServer();
    });
    trace.runFor(2);
    ASSERT_EQ(trace.heard, std::vector<std::string> { "finished:result" });

    // A snapshot: the placeholder of index 0, then TTL 1 to the server's.
    const QJsonArray first = trace.updates[0].value("hops").toArray();
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first[0].toObject()["ip"].toString(), QString());
    EXPECT_EQ(first[0].toObject()["error"].toInt(), int(Mtr::WaitingReply));
    EXPECT_EQ(first[2].toObject()["error"].toInt(), int(Mtr::WaitingReply));
    EXPECT_EQ(first[3].toObject()["ip"].toString(), traceTarget.toString());

    // The result: TTL 1 to 3, the silent hop as no reply.
    ASSERT_EQ(trace.final["hops"].toArray().size(), 3);
    EXPECT_EQ(trace.hop(0)["ip"].toString(), router(1).toString());
    EXPECT_EQ(trace.hop(0)["error"].toInt(), int(Mtr::NoError));
    EXPECT_EQ(trace.hop(0)["recv"].toInt(), 2);
    EXPECT_EQ(trace.hop(0)["rtt"].toInt(), 1);
    EXPECT_EQ(trace.hop(1)["ip"].toString(), QString());
    EXPECT_EQ(trace.hop(1)["error"].toInt(), int(Mtr::NoReply));
    EXPECT_EQ(trace.hop(1)["recv"].toInt(), 0);
    EXPECT_EQ(trace.hop(2)["ip"].toString(), traceTarget.toString());
    EXPECT_EQ(trace.hop(2)["minRtt"].toInt(), 10);
    EXPECT_EQ(trace.hop(2)["lastRtt"].toInt(), 10);
    // Replies of the server at TTL 4 to 30 count nowhere.
    EXPECT_EQ(trace.hop(2)["recv"].toInt(), 2);
    EXPECT_GE(LogKeeper::count("The actual server TTL is lower, ignore", 4), 27 * 2);
    for (const auto& h : trace.final["hops"].toArray())
        EXPECT_LE(h.toObject()["recv"].toInt(), h.toObject()["sent"].toInt());
}

// The system's echoes over a path of three routers that the namespace's tunnel plays: each
// router answers the TTL that expires at it, the server the TTLs from its own on. Raw sockets
// (the namespace allows no ping sockets at first) hear every router's answer, so each echo must
// tell its own apart; ping sockets are tried after them.
TEST_F(MtrTest, AMultiHopPathListsItsRoutersAndTheServer)
{
    RUN_IN_OWN_NETWORK_NAMESPACE();
    using testsupport::ipv4;
    const auto hopRouter = [](int n) { return ipv4(10, 77, n, 1); };
    const QHostAddress server(ipv4(10, 77, 99, 1));
    testsupport::TunnelDevice path("trace0", testsupport::hopsTo(server.toIPv4Address(), 4, hopRouter));
    ASSERT_EQ(path.error(), "");
    ASSERT_TRUE(testsupport::ipCommand({ "addr", "add", "10.77.0.1/16", "dev", "trace0" }));

    std::vector<std::string> traced;
    for (const char* sockets : { "raw sockets", "ping sockets" }) {
        if (std::string(sockets) == "ping sockets")
            ASSERT_TRUE(testsupport::writeNetSysctl("ipv4/ping_group_range", "0 0"));
        if (!IcmpPinger::available(false))
            continue;
        traced.push_back(sockets);
        LogKeeper::clear();
        Trace trace(server.toString(), Mtr::PingerMaker {});
        trace.runFor(2);
        ASSERT_EQ(trace.heard, std::vector<std::string> { "finished:result" }) << sockets;
        const QJsonArray hops = trace.final["hops"].toArray();
        ASSERT_EQ(hops.size(), 4) << sockets;
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(trace.hop(n - 1)["ip"].toString(), QHostAddress(hopRouter(n)).toString()) << sockets << n;
            EXPECT_EQ(trace.hop(n - 1)["error"].toInt(), int(Mtr::NoError)) << sockets << n;
            EXPECT_GE(trace.hop(n - 1)["recv"].toInt(), 1) << sockets << n;
        }
        EXPECT_EQ(trace.hop(3)["ip"].toString(), server.toString()) << sockets;
        EXPECT_EQ(trace.hop(3)["error"].toInt(), int(Mtr::NoError)) << sockets;
        EXPECT_GE(trace.hop(3)["recv"].toInt(), 1) << sockets;
        for (const auto& h : hops)
            EXPECT_LE(h.toObject()["recv"].toInt(), h.toObject()["sent"].toInt()) << sockets;
        EXPECT_EQ(LogKeeper::count("Intermediate hop"), 0) << sockets;
    }
    if (traced.empty())
        GTEST_SKIP() << "neither a raw nor a ping ICMP socket opens here: no trace was run";
}

TEST_F(MtrTest, AServerFoundAtALowerTtlTakesOverItsCounters)
{
    RUN_IN_OWN_NETWORK_NAMESPACE();
    // The server answers from TTL 12 in the first cycle and from TTL 10 afterwards.
    Trace trace([](int ttl, int cycle) { return ttl >= (cycle == 0 ? 12 : 10) ? fromServer() : silence(); });
    trace.runFor(2);
    ASSERT_EQ(trace.heard, std::vector<std::string> { "finished:result" });
    ASSERT_EQ(trace.updates[0].value("hops").toArray().size(), 13);
    ASSERT_EQ(trace.updates[1].value("hops").toArray().size(), 11);
    const QJsonArray hops = trace.final["hops"].toArray();
    ASSERT_EQ(hops.size(), 10);
    const QJsonObject server10 = hops[9].toObject();
    EXPECT_EQ(server10["ip"].toString(), traceTarget.toString());
    // Hop 12's counters (two sent, the first cycle's reply), the reply at TTL 10, and the probe
    // of the cycle that the second snapshot opened.
    EXPECT_EQ(server10["recv"].toInt(), 2);
    EXPECT_EQ(server10["sent"].toInt(), 3);
    EXPECT_EQ(LogKeeper::count("Refined server TTL: 12 to 10", 4), 1);
    EXPECT_EQ(trace.updates[1].value("hops").toArray()[10].toObject()["ip"].toString(), traceTarget.toString());
    EXPECT_EQ(trace.updates[1].value("hops").toArray()[10].toObject()["recv"].toInt(), 2);
}

TEST_F(MtrTest, ARouterSeenAtTwoTtlsStaysAtTheFirst)
{
    RUN_IN_OWN_NETWORK_NAMESPACE();
    Trace trace([](int ttl, int cycle) {
        if (ttl == 4)
            return cycle == 0 ? fromRouter(4) : silence();
        if (ttl == 5)
            return cycle == 0 ? silence() : fromRouter(4);
        return ttl > 5 ? fromServer() : silence();
    });
    trace.runFor(2);
    ASSERT_EQ(trace.heard, std::vector<std::string> { "finished:result" });
    EXPECT_EQ(trace.hop(3)["ip"].toString(), router(4).toString());
    EXPECT_EQ(trace.hop(3)["recv"].toInt(), 2);
    EXPECT_EQ(trace.hop(4)["error"].toInt(), int(Mtr::NoReply));
    EXPECT_EQ(trace.hop(4)["recv"].toInt(), 0);
    EXPECT_GE(LogKeeper::count("Intermediate hop 127.0.1.4 TTL changed from 4 to 5, ignore", 4), 1);
}

TEST_F(MtrTest, AnUnreachableDestinationMarksItsHop)
{
    RUN_IN_OWN_NETWORK_NAMESPACE();
    Trace trace([](int ttl, int) {
        if (ttl == 2)
            return Reply { Reply::Status::Unreachable, 3, 60, router(2) };
        return ttl > 2 ? fromServer() : silence();
    });
    trace.runFor(1);
    EXPECT_EQ(trace.hop(1)["error"].toInt(), int(Mtr::Unreacheable));
    EXPECT_EQ(trace.hop(1)["recv"].toInt(), 0);
}

TEST_F(MtrTest, WithoutAnAnswerOfTheServerThereIsNoRoute)
{
    RUN_IN_OWN_NETWORK_NAMESPACE();
    Trace trace([](int ttl, int) { return ttl < 3 ? fromRouter(ttl) : silence(); });
    trace.mtr.start();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    trace.mtr.stop();
    EXPECT_EQ(trace.heard, (std::vector<std::string> { "finished:null", "error:No route to the test server" }));
    EXPECT_TRUE(trace.updates.empty());
}

TEST_F(MtrTest, AServerFirstHeardAfterTheLastCycleGivesAnEmptyList)
{
    RUN_IN_OWN_NETWORK_NAMESPACE();
    Trace trace([](int ttl, int) { return ttl >= 3 ? fromServer() : silence(); });
    trace.mtr.start();
    ASSERT_TRUE(waitUntil([&] { return LogKeeper::count("The actual server TTL is lower", 4) >= 27; }));
    trace.mtr.stop();
    if (trace.updates.empty()) {
        ASSERT_EQ(trace.heard, std::vector<std::string> { "finished:result" });
        EXPECT_TRUE(trace.final["hops"].toArray().isEmpty());
    }
}

TEST_F(MtrTest, AHostNameShowsAsTypedOnTheServersHop)
{
    RUN_IN_OWN_NETWORK_NAMESPACE();
    Trace trace([](int ttl, int) { return ttl >= 2 ? fromServer() : fromRouter(1); }, QStringLiteral("localhost"));
    trace.runFor(1);
    ASSERT_EQ(trace.heard, std::vector<std::string> { "finished:result" });
    EXPECT_EQ(trace.hop(1)["host"].toString(), QStringLiteral("localhost"));
    EXPECT_EQ(trace.hop(1)["ip"].toString(), traceTarget.toString());
}

struct StoreContext : DiagnosticToolsContext {
    DiskStorage* store = nullptr;
    DiskStorage* storage() const override { return store; }
};

TEST(MtrSettingsTest, IntervalAndPayloadHaveFloors)
{
    LogKeeper::install();
    QTemporaryDir folder;
    DiskStorage store;
    ASSERT_NO_FATAL_FAILURE(testsupport::openSettings(store, folder.path()));
    StoreContext context;
    context.store = &store;
    DiagnosticToolsContext::Scope scope(context);

    EXPECT_EQ(Mtr::intervalMs(), 1000);
    EXPECT_EQ(Mtr::pingSize(), 64);
    struct Case {
        int interval, readInterval, size, readSize;
    };
    for (const Case& c : { Case { 300, 500, 0, 1 }, Case { 501, 501, 1400, 1400 }, Case { 500, 500, 70000, 65535 } }) {
        EXPECT_TRUE(Mtr::setIntervalMs(c.interval));
        EXPECT_TRUE(Mtr::setPingSize(c.size));
        EXPECT_EQ(Mtr::intervalMs(), c.readInterval);
        EXPECT_EQ(Mtr::pingSize(), c.readSize);
        // Written unchanged.
        EXPECT_EQ(store.internetDiagnostic.mtrIntervalMs.read().toInt(), c.interval);
        EXPECT_EQ(store.internetDiagnostic.mtrPingSize.read().toInt(), c.size);
    }
    EXPECT_TRUE(Mtr::resetIntervalMs());
    EXPECT_TRUE(Mtr::resetPingSize());
    EXPECT_EQ(Mtr::intervalMs(), 1000);
    EXPECT_EQ(Mtr::pingSize(), 64);

    // Each echo of a test carries the payload size of the setting.
    EXPECT_TRUE(Mtr::setPingSize(0));
    std::vector<std::uint16_t> sizes;
    Mtr mtr(traceTarget.toString(), 0, nullptr, [&sizes](QObject* parent) {
        auto* p = new ScriptedEcho([](int, int) { return silence(); }, parent);
        QTimer::singleShot(0, p, [p, &sizes] { sizes.push_back(p->payloadSize); });
        return p;
    });
    mtr.start();
    QCoreApplication::processEvents();
    ASSERT_EQ(sizes.size(), 30u);
    EXPECT_EQ(sizes.front(), 1);
    mtr.stop();
}

} // namespace
