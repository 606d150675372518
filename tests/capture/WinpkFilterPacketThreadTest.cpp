// The WinpkFilter packet thread, run for real against adapters in memory: its start failures and
// the stop handshake, frames handed on in batches (the wire's before the stack's), adapter-list
// changes (the firewall detector started once) and the DNS override's filter table.
#include "support/CrossThreadSpy.h"
#include "support/FakeCaptureContext.h"
#include "support/TestSupport.h"

#include "LogKeeper.h"
#include "capture/WinpkFilterThread.h"
#include "capture/winpkf/WinpkFilter.h"
#include "ndisapi/FrameBuilder.h"

#include <ndisapi/driver.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>

using namespace std::chrono_literals;
using capturetest::FakeCaptureContext;
using testsupport::LogKeeper;

namespace {

class PacketThreadTest : public testing::Test {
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
        ndisapi::Driver::unload(WinpkFilter::instanceName);
        CaptureContext::uninstall(capture);
    }

    std::shared_ptr<WinpkFilterThread> startEngine()
    {
        engine
            = std::make_shared<WinpkFilterThread>(DivertDriver::WinpkFilter, std::make_shared<ProtocolControlBlocks>());
        engine->set_local_tcp_ports(5000, 5001);
        engine->set_local_udp_port(5002);
        return engine;
    }

    // The packet thread has taken the adapter into tunnel mode (after installing its table).
    bool waitForTunnel(ndisapi::ADAPTER_HANDLE adapter)
    {
        return driver->waitForTunnel(adapter, testsupport::walkStepBound);
    }

    FakeCaptureContext capture;
    // The adapters' ports outlive the packet thread, which TearDown stops.
    ndisapi::MemoryPort first, second;
    std::shared_ptr<ndisapi::Driver> driver;
    std::shared_ptr<WinpkFilterThread> engine;
};

} // namespace

// A thread that ends at once (no driver, no adapters) stops the engine itself, and its stop
// handshake completes: `stopped` follows the error the thread reported.
TEST_F(PacketThreadTest, AThreadThatFailedToStartStopsWithoutHanging)
{
    struct Case {
        const char* what;
        bool loaded;
        const char* logged;
        bool driverNotLoaded;
    };
    for (const Case& c : { Case { "no driver", false, "[winpkf_thread] WinpkFilter driver is not loaded", true },
             Case { "no adapters", true, "[Proxy] No adapters found: ", false } }) {
        SCOPED_TRACE(c.what);
        LogKeeper::clear();
        driver = c.loaded ? ndisapi::Driver::load(WinpkFilter::instanceName) : nullptr;
        auto e = startEngine();
        testsupport::CrossThreadSpy specific(e.get(), &PacketFilter::specific_error_occurred);
        testsupport::CrossThreadSpy stopped(e.get(), &PacketFilter::stopped);
        ASSERT_TRUE(e->start());
        // Emitted on the stop's own thread, possibly before a wait could begin.
        ASSERT_TRUE(testsupport::waitUntil([&] { return stopped.count() > 0; }));
        EXPECT_FALSE(e->is_running());
        e->stop(true); // a second stop does nothing
        EXPECT_EQ(stopped.count(), 1);
        EXPECT_EQ(specific.count(), c.driverNotLoaded ? 1 : 0);
        EXPECT_EQ(LogKeeper::count(c.logged), 1);
        EXPECT_EQ(LogKeeper::count("WinpkFilter stopped", 4), 1);
        engine.reset();
        ndisapi::Driver::unload(WinpkFilter::instanceName);
    }
}

// Frames no handler takes go on unchanged and in read order: outbound ones to the wire, inbound
// ones up to the stack; special-purpose destinations never reach the thread. A stop ends the
// thread and hands the adapters back.
TEST_F(PacketThreadTest, FramesGoOnInOrderAndTheStopHandsTheAdaptersBack)
{
    driver = ndisapi::Driver::load(WinpkFilter::instanceName);
    auto& port = first;
    const auto adapter = driver->addAdapter({ "eth0", { 2, 0, 0, 0, 0, 1 } }, &port);
    auto e = startEngine();
    ASSERT_TRUE(e->start());
    ASSERT_TRUE(waitForTunnel(adapter));

    std::vector<frames::Bytes> outbound, inbound;
    for (std::uint16_t i = 0; i < 25; ++i) {
        frames::FrameSpec spec;
        spec.destination = "198.41.0.4";
        spec.sourcePort = std::uint16_t(41000 + i);
        spec.protocol = i % 2 ? 6 : 17;
        outbound.push_back(frames::build(spec));
        std::swap(spec.source, spec.destination);
        std::swap(spec.sourcePort, spec.destinationPort);
        inbound.push_back(frames::build(spec));
    }
    for (std::size_t i = 0; i < outbound.size(); ++i) {
        driver->systemSends(adapter, outbound[i].data(), outbound[i].size());
        driver->wireDelivers(adapter, inbound[i].data(), inbound[i].size());
    }
    ASSERT_TRUE(port.waitFor(outbound.size(), inbound.size(), testsupport::walkStepBound));
    EXPECT_EQ(port.wire(), outbound);
    EXPECT_EQ(port.stack(), inbound);
    EXPECT_GE(e->frames_read(), outbound.size() + inbound.size());

    testsupport::CrossThreadSpy stopped(e.get(), &PacketFilter::stopped);
    e->stop(false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return stopped.count() > 0; }));
    EXPECT_EQ(driver->adapterMode(adapter), 0u);
    EXPECT_EQ(LogKeeper::count("[Proxy] Leave: WinpkFilter thread", 4), 1);

    // Without the thread, frames pass by the driver alone.
    const auto before = e->frames_read();
    driver->systemSends(adapter, outbound[0].data(), outbound[0].size());
    EXPECT_EQ(port.wire().size(), outbound.size() + 1);
    EXPECT_EQ(e->frames_read(), before);
}

// An adapter that appears while the thread runs is taken in after the list-change event.
TEST_F(PacketThreadTest, AnAdapterAddedWhileRunningIsRead)
{
    driver = ndisapi::Driver::load(WinpkFilter::instanceName);
    const auto a = driver->addAdapter({ "eth0", { 2, 0, 0, 0, 0, 1 } }, &first);
    auto e = startEngine();
    ASSERT_TRUE(e->start());
    ASSERT_TRUE(waitForTunnel(a));
    const auto b = driver->addAdapter({ "eth1", { 2, 0, 0, 0, 0, 2 } }, &second);
    ASSERT_TRUE(waitForTunnel(b));
    EXPECT_EQ(LogKeeper::count("[Proxy] Received notification about network adapters list changing", 4), 1);
    frames::FrameSpec spec;
    spec.destination = "198.41.0.4";
    const frames::Bytes frame = frames::build(spec);
    const auto before = e->frames_read();
    driver->systemSends(b, frame.data(), frame.size());
    ASSERT_TRUE(second.waitFor(1, 0, testsupport::walkStepBound));
    EXPECT_EQ(e->frames_read(), before + 1);
    EXPECT_EQ(capture.firewallTestsPrepared.load(), 1) << "the firewall detector starts once a run";
}

namespace {

// Keeps the order frames move on in ('w' to the wire, 's' up to the stack), and holds the packet
// thread inside its first move up until released.
class OrderedPort : public ndisapi::MemoryPort {
public:
    void toWire(const std::uint8_t* frame, std::size_t length) override
    {
        note('w');
        MemoryPort::toWire(frame, length);
    }
    void toStack(const std::uint8_t* frame, std::size_t length) override
    {
        {
            std::unique_lock lock(holdMutex);
            if (std::exchange(holdNext, false)) {
                holding = true;
                changed.notify_all();
                changed.wait(lock, [this] { return released; });
            }
        }
        note('s');
        MemoryPort::toStack(frame, length);
    }
    bool waitUntilHolding()
    {
        std::unique_lock lock(holdMutex);
        return changed.wait_for(lock, testsupport::walkStepBound, [this] { return holding; });
    }
    void release()
    {
        std::lock_guard lock(holdMutex);
        released = true;
        changed.notify_all();
    }
    std::string order() const
    {
        std::lock_guard lock(holdMutex);
        return moves;
    }

private:
    void note(char move)
    {
        std::lock_guard lock(holdMutex);
        moves += move;
    }

    mutable std::mutex holdMutex;
    std::condition_variable changed;
    bool holdNext = true;
    bool holding = false;
    bool released = false;
    std::string moves;
};

} // namespace

// Frames read together, inbound and outbound mixed and none handled, leave as one round: the
// adapter batch first, then the stack batch.
TEST_F(PacketThreadTest, ARoundSendsItsWireFramesBeforeItsStackFrames)
{
    driver = ndisapi::Driver::load(WinpkFilter::instanceName);
    OrderedPort port;
    const auto adapter = driver->addAdapter({ "eth0", { 2, 0, 0, 0, 0, 1 } }, &port);
    auto e = startEngine();
    ASSERT_TRUE(e->start());
    ASSERT_TRUE(waitForTunnel(adapter));
    const auto frame = [](bool outbound, std::uint16_t port) {
        frames::FrameSpec spec;
        spec.destination = "198.41.0.4";
        spec.sourcePort = port;
        if (!outbound) {
            std::swap(spec.source, spec.destination);
            std::swap(spec.sourcePort, spec.destinationPort);
        }
        return frames::build(spec);
    };
    // The thread is held in the first frame's move up while the next round queues, inbound first.
    const auto first = frame(false, 41000);
    driver->wireDelivers(adapter, first.data(), first.size());
    ASSERT_TRUE(port.waitUntilHolding());
    for (std::uint16_t i = 1; i <= 3; ++i) {
        const auto in = frame(false, std::uint16_t(41000 + i));
        const auto out = frame(true, std::uint16_t(41000 + i));
        driver->wireDelivers(adapter, in.data(), in.size());
        driver->systemSends(adapter, out.data(), out.size());
    }
    port.release();
    ASSERT_TRUE(port.waitFor(3, 4, testsupport::walkStepBound));
    EXPECT_EQ(port.order(), "swwwsss");
    e->stop(true);
}

// An override on from the start: the running thread, which installs its filter table for it,
// still sends the games' DNS queries to the override server.
TEST_F(PacketThreadTest, TheDnsOverrideOnAtTheStartRedirectsQueries)
{
    std::uint32_t overrideAddress = 0;
    ASSERT_EQ(::inet_pton(AF_INET, "9.9.9.9", &overrideAddress), 1);
    capture.hasDnsOverride = true;
    capture.setDnsOverride(overrideAddress);
    driver = ndisapi::Driver::load(WinpkFilter::instanceName);
    const auto adapter = driver->addAdapter({ "eth0", { 2, 0, 0, 0, 0, 1 } }, &first);
    auto e = startEngine();
    ASSERT_TRUE(e->start());
    ASSERT_TRUE(waitForTunnel(adapter));

    frames::FrameSpec spec;
    spec.destination = "192.0.2.53";
    spec.destinationPort = 53;
    // A query for "a.example", type A.
    spec.payload = { 0x12, 0x34, 0x01, 0x00, 0, 1, 0, 0, 0, 0, 0, 0, 1, 'a', 7, 'e', 'x', 'a', 'm', 'p', 'l', 'e', 0, 0,
        1, 0, 1 };
    const frames::Bytes query = frames::build(spec);
    driver->systemSends(adapter, query.data(), query.size());
    ASSERT_TRUE(first.waitFor(1, 0, testsupport::walkStepBound));
    EXPECT_EQ(frames::destinationAddress(first.wire().at(0)), "9.9.9.9");
    EXPECT_TRUE(frames::checksumsValid(first.wire().at(0)));
}
