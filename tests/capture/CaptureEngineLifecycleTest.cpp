// The capture engine's life with the NetFilter stand-in: the start checks, the state machine,
// synchronous and asynchronous stops, the driver version and traffic-shaper failures, and a stop
// that leaves no callback running.
#include "support/FakeCaptureContext.h"
#include "support/capture/ScriptedShaper.h"
#include "support/nfapi/CaptureSocketOfTest.h"
#include "support/nfapi/RecordingHandler.h"
#include "support/nfapi/UdpPeer.h"

#include "capture/WinpkFilterThread.h"
#include "support/LogKeeper.h"

#include <nfapi/inprocess.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <thread>

namespace {

using capturetest::FakeCaptureContext;
using capturetest::ScriptedShaper;
using testsupport::LogKeeper;
using namespace std::chrono_literals;

class EngineLifecycleTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
        CaptureContext::install(capture);
    }
    void TearDown() override
    {
        if (engine)
            engine->stop(true);
        engine.reset();
        CaptureContext::uninstall(capture);
    }

    std::shared_ptr<WinpkFilterThread> make(DivertDriver driver = DivertDriver::NetFilter)
    {
        engine = std::make_shared<WinpkFilterThread>(driver, std::make_shared<ProtocolControlBlocks>());
        return engine;
    }
    // A second driver start shows whether the engine let the driver go.
    static bool driverIsFree()
    {
        nfapitest::RecordingHandler probe;
        if (nfapi::nf_init("davizevi", &probe) != nfapi::NF_STATUS_SUCCESS)
            return false;
        nfapi::nf_free();
        return true;
    }

    nfapitest::CaptureSocketOfTest captureSocket;
    FakeCaptureContext capture;
    std::shared_ptr<WinpkFilterThread> engine;
};

TEST_F(EngineLifecycleTest, StartChecksTheConfigurationAndTheDriver)
{
    struct Case {
        const char* name;
        DivertDriver driver;
        std::uint16_t tcp4, tcp6, udp;
        bool started;
        const char* genericError; // or none
        std::optional<ProxyErrorCode> specificError;
    };
    const Case cases[] = {
        { "no IPv4 TCP port, even with an IPv6 one", DivertDriver::NetFilter, 0, 5001, 0, false,
            "Port of local TCP server is not defined", {} },
        { "NetFilter needs no UDP port", DivertDriver::NetFilter, 5000, 5001, 0, true, nullptr, {} },
        { "WinpkFilter needs a UDP port", DivertDriver::WinpkFilter, 5000, 5001, 0, false,
            "Port of local UDP server is not defined", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = make(c.driver);
        QSignalSpy generic(e.get(), &PacketFilter::generic_error_occurred);
        QSignalSpy specific(e.get(), &PacketFilter::specific_error_occurred);
        e->set_local_tcp_ports(c.tcp4, c.tcp6);
        e->set_local_udp_port(c.udp);
        EXPECT_EQ(e->start(), c.started);
        EXPECT_EQ(generic.count(), c.genericError ? 1 : 0);
        if (c.genericError && generic.count()) {
            EXPECT_EQ(generic.at(0).at(0).toString().toStdString(), c.genericError);
        }
        ASSERT_EQ(specific.count(), c.specificError ? 1 : 0);
        if (c.specificError) {
            EXPECT_EQ(specific.at(0).at(0).value<ProxyErrorCode>(), *c.specificError);
        }
        e->stop(true);
        EXPECT_TRUE(driverIsFree()) << "the stop (or the failed start) released the driver";
    }
}

TEST_F(EngineLifecycleTest, StartAndStopFollowTheStateMachine)
{
    auto e = make();
    // Counted on this thread, as a receiver here gets it (a signal spy would count on the stop
    // thread while this one reads).
    QObject receiver;
    int stopped = 0;
    QObject::connect(e.get(), &PacketFilter::stopped, &receiver, [&stopped] { ++stopped; });

    // Created: a stop does nothing.
    e->stop(false);
    EXPECT_FALSE(e->is_stopping());
    QCoreApplication::processEvents();
    EXPECT_EQ(stopped, 0);

    // Running: a second start changes nothing, ports stay as they were.
    e->set_local_tcp_ports(5000, 5001);
    ASSERT_TRUE(e->start());
    EXPECT_TRUE(e->is_running());
    EXPECT_FALSE(driverIsFree()) << "the engine holds the driver";
    EXPECT_TRUE(e->start());
    EXPECT_EQ(LogKeeper::count("[Proxy] Already started", 1), 1);
    e->set_local_tcp_ports(6000, 6001);
    EXPECT_EQ(LogKeeper::count("[Proxy] Port of local TCP server must be set before thread start", 0), 1);
    EXPECT_EQ(e->local_tcp_port_v4(), 5000);
    e->set_local_udp_port(7000);
    EXPECT_EQ(LogKeeper::count("[Proxy] Port of local UDP server must be added before thread start"), 0)
        << "NetFilter takes a UDP port while running";

    // Stopping: the asynchronous stop returns; `stopped` follows from the stop thread, once; the
    // engine outlives its owner's reference until then and ends with the sequence, on the thread
    // it lives in (a QObject destroyed elsewhere races with its connections there).
    std::weak_ptr<WinpkFilterThread> weak = e;
    const auto liveBefore = WinpkFilterThread::liveCount();
    QThread* destroyedOn = nullptr;
    QObject::connect(
        e.get(), &QObject::destroyed, e.get(), [&destroyedOn] { destroyedOn = QThread::currentThread(); },
        Qt::DirectConnection);
    e->stop(false);
    EXPECT_FALSE(e->is_running());
    EXPECT_TRUE(e->is_stopping());
    e->stop(false);
    e.reset();
    engine.reset();
    // Bounded generously: a loaded (or sanitized) machine is slow, a hang still fails.
    for (int i = 0; i < 5000 && !weak.expired(); ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(weak.expired()) << "released once the stop sequence ended";
    EXPECT_EQ(destroyedOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(WinpkFilterThread::liveCount(), liveBefore - 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(LogKeeper::count("[Proxy] Stopping thread...", 4), 1);
    EXPECT_EQ(LogKeeper::count("Nfsdk stopped", 4), 1);
    EXPECT_TRUE(driverIsFree());
}

// An asynchronous stop goes on on its own thread, holding its engine, after its owner let go:
// the wait for the process's stops ends when the whole sequence has, and not before.
TEST_F(EngineLifecycleTest, TheWaitForAsynchronousStopsEndsWithTheirSequence)
{
    auto shaper = std::make_shared<ScriptedShaper>();
    capture.shaper = shaper;
    auto e = make();
    e->set_local_tcp_ports(5000, 5001);
    ASSERT_TRUE(e->start());
    EXPECT_TRUE(WinpkFilterThread::awaitAsynchronousStops(0ms)) << "a running engine is not stopping";
    // The stop's first step, the shaper's reset, waits until the test lets it go.
    shaper->holdResets();
    e->stop(false);
    ASSERT_TRUE(shaper->awaitHeldReset(30s));
    std::weak_ptr<WinpkFilterThread> weak = e;
    e.reset();
    engine.reset();
    EXPECT_FALSE(WinpkFilterThread::awaitAsynchronousStops(1ms)) << "the held stop still runs";
    EXPECT_FALSE(weak.expired()) << "its thread holds the engine";
    shaper->letResetsGo();
    ASSERT_TRUE(WinpkFilterThread::awaitAsynchronousStops(30s));
    EXPECT_EQ(shaper->endedResets(), 1);
    EXPECT_EQ(LogKeeper::count("Nfsdk stopped", 4), 1) << "the sequence ran to its end first";
    EXPECT_TRUE(driverIsFree());
    // Its last reference was handed to this thread before the wait ended.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(weak.expired());
}

TEST_F(EngineLifecycleTest, ADriverOfAnotherVersionIsRefused)
{
    struct Case {
        std::string version;
        bool present;
    };
    for (const auto& c : { Case { "1.7.1.60", true }, Case { "1.7.1.5", true }, Case { "", false } }) {
        SCOPED_TRACE(c.version);
        LogKeeper::clear();
        capture.driverVersion = c.version;
        auto e = make();
        QSignalSpy specific(e.get(), &PacketFilter::specific_error_occurred);
        e->set_local_tcp_ports(5000, 5001);
        EXPECT_FALSE(e->start());
        ASSERT_EQ(specific.count(), 1);
        EXPECT_EQ(specific.at(0).at(0).value<ProxyErrorCode>(), ProxyErrorCode::BadDriverVersion);
        EXPECT_EQ(LogKeeper::count("Nfsdk empty version: was the driver moved?", 1), c.present ? 0 : 1);
        EXPECT_EQ(LogKeeper::count("Nfsdk bad driver version detected. Expected 1.7.1.6 (extensions v7)", 1),
            c.present ? 1 : 0);
        EXPECT_TRUE(driverIsFree()) << "the failed start freed the driver";
        e->stop(true);
    }
}

TEST_F(EngineLifecycleTest, ATrafficShaperThatCannotStartFailsTheStart)
{
    auto shaper = std::make_shared<ScriptedShaper>();
    shaper->reinitializes = false;
    capture.shaper = shaper;
    auto e = make();
    QSignalSpy generic(e.get(), &PacketFilter::generic_error_occurred);
    e->set_local_tcp_ports(5000, 5001);
    EXPECT_FALSE(e->start());
    ASSERT_EQ(generic.count(), 1);
    EXPECT_EQ(generic.at(0).at(0).toString(), QStringLiteral("Cannot set up traffic shaper"));
    EXPECT_TRUE(driverIsFree());
    e->stop(true);
    EXPECT_EQ(shaper->resets, 0) << "the back-end never ran, so the stop has nothing to reset";
}

TEST_F(EngineLifecycleTest, TheStopLeavesNoCallbackRunning)
{
    // A callback is still busy (the shaper binds the socket's endpoint) when the stop begins:
    // the stop returns only after it has finished, and nothing is called after.
    auto shaper = std::make_shared<ScriptedShaper>();
    shaper->bindDelay = 300ms;
    capture.shaper = shaper;
    auto e = make();
    e->set_local_tcp_ports(5000, 5001);
    ASSERT_TRUE(e->start());
    nfapi::inprocess::SimulatedProcess game(7001, "/games/busy.exe");
    nfapitest::UdpPeer peer("127.0.0.2");
    auto socket = game.openUdp("127.0.0.1");
    socket->sendTo(peer.address(), "first");
    for (int i = 0; i < 1000 && !shaper->inside.load(); ++i)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(shaper->inside.load());
    e->stop(true);
    EXPECT_FALSE(shaper->inside.load()) << "the callback in flight finished before the stop returned";
    EXPECT_EQ(shaper->resets.load(), 1);
    const int binds = shaper->binds.load();
    auto later = game.openUdp("127.0.0.1");
    later->sendTo(peer.address(), "after");
    bool arrived = false;
    while (auto datagram = peer.receive(2s)) {
        if (std::string(datagram->payload.begin(), datagram->payload.end()) == "after") {
            arrived = true;
            break;
        }
    }
    EXPECT_TRUE(arrived) << "without the engine the datagram goes on unfiltered";
    EXPECT_EQ(shaper->binds.load(), binds) << "no callback after the stop";
}

} // namespace
