// The application's proxy control with the built-in services after a sign-in against the
// in-process local service: the real proxy with the capture engine starts with NetFilter, a
// simulated game of an enabled app is boosted, the stop ends the run, and nothing of it is left;
// a quit waits for the stop of a proxy released without it.
#include "support/LifecycleFixture.h"
#include "support/capture/ScriptedShaper.h"
#include "support/nfapi/CaptureSocketOfTest.h"

#include "app/adapters/AppCaptureContext.h"
#include "capture/WinpkFilterThread.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "proxy/LocalServer.h"
#include "proxy/Proxy.h"
#include "routes/NetworkMapController.h"
#include "service/Bridge.h"
#include "service/GameServer.h"
#include "service/RelayNetwork.h"

#include <nfapi/inprocess.h>

#include <QScopeGuard>

#include <optional>
#include <thread>

namespace lifecycletest {
namespace {

// The application's own capture context, but for loopback: the game servers of the local
// service live there, and loopback otherwise always passes. A test may give the engine a traffic
// shaper of its own.
class LoopbackGameServers : public AppCaptureContext {
public:
    using AppCaptureContext::AppCaptureContext;
    IpPrefixSet specialPurposeRanges(bool, bool) const override
    {
        IpPrefixSet ranges;
        ranges.add("10.0.0.0/8");
        return ranges;
    }
    std::shared_ptr<EndpointShaper> trafficShaper() const override
    {
        return shaper ? shaper : AppCaptureContext::trafficShaper();
    }
    std::shared_ptr<EndpointShaper> shaper;
};

class BuiltInProxyTest : public LifecycleTest {
protected:
    // Made with the application; the engine keeps the context it was made with, so the context
    // outlives the application while its installation ends before.
    void makeApp()
    {
        LifecycleTest::makeApp();
        capture.emplace(*app);
        installed.emplace(*capture);
    }
    void TearDown() override
    {
        installed.reset();
        LifecycleTest::TearDown();
        capture.reset();
    }

    std::uint64_t udpSessions()
    {
        std::uint64_t total = 0;
        for (const auto& bridge : service->service().relays().bridges())
            total += bridge->counters().udpSessions.load();
        return total;
    }

    nfapitest::CaptureSocketOfTest captureSocket;
    std::optional<LoopbackGameServers> capture;
    std::optional<CaptureContext::Scope> installed;
};

TEST_F(BuiltInProxyTest, StartProxyBoostsASimulatedGameAndStopProxyLeavesNothingBehind)
{
    useFakes = false;
    makeApp();
    const auto data = signIn();
    ASSERT_TRUE(data);
    ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));
    ASSERT_TRUE(waitForStatus(AppStatus::Running));
    auto* game = AppsRegistry::current()->findApp(101); // rules: proxify udp of cs2.exe to datacenters 1-6
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->switch_to_static_fs(101));
    EXPECT_TRUE(game->enable());

    // The application's five callbacks of the local server are its connection bookkeeping;
    // this test only needs them to exist.
    std::weak_ptr<LocalServer> server;
    QObject::connect(app.get(), &BrevanoApp::local_server_is_about_to_start, [&](std::shared_ptr<LocalServer> made) {
        server = made;
        made->on_connection_created = [](const std::shared_ptr<Connection>&) {};
        made->on_close_initiated = [](const std::shared_ptr<Connection>&) {};
        made->on_connection_closed = [](const std::shared_ptr<Connection>&) {};
        made->on_connection_rejected = [](const std::shared_ptr<Connection>&, const std::string&) {};
        made->on_high_rtt = [] {};
    });
    std::weak_ptr<WinpkFilterThread> engine;
    QObject::connect(app.get(), &BrevanoApp::winpkf_thread_is_about_to_start,
        [&](std::shared_ptr<WinpkFilterThread> made) { engine = made; });
    QSignalSpy started(app.get(), &BrevanoApp::proxy_started);

    ASSERT_TRUE(app->startProxy());
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(started.at(0).at(0).value<DivertDriver>(), DivertDriver::NetFilter);
    ASSERT_FALSE(engine.expired()) << "the signal carries the capture engine";
    EXPECT_EQ(app->getWinpkFilterThread(), engine.lock());
    EXPECT_EQ(WinpkFilterThread::liveCount(), 1);
    EXPECT_EQ(Proxy::liveCount(), 1);

    {
        nfapi::inprocess::SimulatedProcess process(6101, "/games/cs2.exe");
        auto socket = process.openUdp("127.0.0.1");
        auto* gameServer = service->service().relays().gameServer(101);
        ASSERT_TRUE(gameServer);
        const auto serverAddress = nfapi::inprocess::endpoint(
            boost::asio::ip::address_v4(gameServer->plan().ipv4).to_string(), gameServer->port());
        const auto before = udpSessions();
        socket->sendTo(serverAddress, "boosted");
        const auto reply = socket->receive(10s);
        ASSERT_TRUE(reply);
        EXPECT_EQ(std::string(reply->payload.begin(), reply->payload.end()), "boosted");
        EXPECT_EQ(nfapi::inprocess::toString(reply->from), nfapi::inprocess::toString(serverAddress));
        EXPECT_EQ(udpSessions(), before + 1) << "a bridge carried it";
        socket->close();
    }

    QSignalSpy stopped(app.get(), &BrevanoApp::proxy_stopped);
    app->stopProxy(false);
    ASSERT_TRUE(waitUntil([&] { return !app->hasProxy(); }));
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_EQ(LogKeeper::count("Proxy is now stopped", 4), 1);
    // The released proxy goes with the next deferred deletion, the engine with its stop thread.
    EXPECT_TRUE(waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return WinpkFilterThread::liveCount() == 0 && Proxy::liveCount() == 0 && server.expired();
    }));
    EXPECT_EQ(WinpkFilterThread::liveCount(), 0);
    EXPECT_EQ(Proxy::liveCount(), 0);
    EXPECT_TRUE(server.expired());
}

// The quit ends a capture engine's stop that its proxy was released without (the stop outlasted
// the proxy's bound, as on a loaded machine or with a slow driver): the stop goes on on its own
// thread, holding its engine, and the process it ends must not take down what the stop still
// uses, the process's log among them.
TEST_F(BuiltInProxyTest, TheQuitWaitsForAStopItsProxyWasReleasedWithout)
{
    useFakes = false;
    makeApp();
    auto shaper = std::make_shared<capturetest::ScriptedShaper>();
    capture->shaper = shaper;
    const auto data = signIn();
    ASSERT_TRUE(data);
    ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));
    ASSERT_TRUE(waitForStatus(AppStatus::Running));
    ASSERT_TRUE(app->startProxy());
    ASSERT_EQ(WinpkFilterThread::liveCount(), 1);

    // The stop's first step, the shaper's reset, waits until the quit waits for it.
    shaper->holdResets();
    std::atomic<bool> quitEnded { false };
    std::thread quitWatch;
    const auto atTheEnd = qScopeGuard([&] {
        quitEnded = true;
        shaper->letResetsGo();
        if (quitWatch.joinable())
            quitWatch.join();
    });
    app->quitRequested = true;
    app->stopAll(false);
    ASSERT_TRUE(shaper->awaitHeldReset(30s));
    ASSERT_TRUE(waitUntil([&] { return !app->isClientStarted(); }));
    EXPECT_EQ(LogKeeper::count("The proxy did not stop within 300 ms; releasing it", 1), 1);
    EXPECT_EQ(WinpkFilterThread::liveCount(), 1) << "the stop thread holds the engine";

    // Let go once the quit waits (or has ended without waiting).
    quitWatch = std::thread([&] {
        while (LogKeeper::count("Waiting for the capture engine to stop...", 4) == 0 && !quitEnded.load())
            std::this_thread::sleep_for(1ms);
        shaper->letResetsGo();
    });
    releaseApp();
    quitEnded = true;
    EXPECT_EQ(shaper->endedResets(), 1) << "the stop ended before the application did";
    EXPECT_EQ(WinpkFilterThread::liveCount(), 0);
    EXPECT_EQ(LogKeeper::count("Nfsdk stopped", 4), 1);
    EXPECT_EQ(LogKeeper::count("The capture engine did not stop within", -1), 0);
}

} // namespace
} // namespace lifecycletest
