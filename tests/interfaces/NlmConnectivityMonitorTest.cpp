#include "interfaces/NlmConnectivityMonitor.h"

#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "support/interfaces/FakeConnectivitySource.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

struct MonitorFixture {
    FakeConnectivitySource* source;
    NlmConnectivityMonitor monitor;

    MonitorFixture()
        : MonitorFixture(std::make_unique<FakeConnectivitySource>())
    {
    }
    explicit MonitorFixture(std::unique_ptr<FakeConnectivitySource> s)
        : source(s.get())
        , monitor(nullptr, std::move(s))
    {
    }
};

} // namespace

TEST(NlmConnectivityMonitor, StartsOnceStopsInAnyStateAndAnswersOnlyWhileSubscribed)
{
    MonitorFixture f;
    f.source->report.insert(7, { true, false });
    EXPECT_TRUE(f.monitor.interfaceConnectivity().isEmpty()) << "not subscribed yet";
    f.monitor.stop();
    EXPECT_EQ(f.source->unsubscriptions, 0);

    EXPECT_TRUE(f.monitor.start());
    EXPECT_TRUE(f.monitor.start());
    EXPECT_EQ(f.source->subscriptions, 1);
    EXPECT_TRUE(f.monitor.started());
    EXPECT_TRUE(f.monitor.interfaceConnectivity().value(7).ipv4Internet);

    f.monitor.stop();
    f.monitor.stop();
    EXPECT_EQ(f.source->unsubscriptions, 1);
    EXPECT_FALSE(f.monitor.started());
    EXPECT_TRUE(f.monitor.interfaceConnectivity().isEmpty());
}

TEST(NlmConnectivityMonitor, RefusedServiceLeavesNothingAndMayBeTriedAgain)
{
    testsupport::LogCapture log;
    MonitorFixture f;
    f.source->refuse = true;
    EXPECT_FALSE(f.monitor.start());
    EXPECT_FALSE(f.monitor.started());
    EXPECT_TRUE(log.contains("[NLM] Failed to subscribe to events: service unavailable"));
    f.source->refuse = false;
    EXPECT_TRUE(f.monitor.start());
    EXPECT_TRUE(log.contains("[NLM] Connectivity monitor started"));
}

TEST(NlmConnectivityMonitor, BurstsFoldIntoOneSignalAQuietIntervalAfterTheLastEvent)
{
    MonitorFixture f;
    constexpr auto quiet = 400ms;
    f.monitor.setDebounceInterval(quiet);
    ASSERT_TRUE(f.monitor.start());
    QSignalSpy spy(&f.monitor, &NlmConnectivityMonitor::connectivityChanged);

    QElapsedTimer sinceLast;
    for (int i = 0; i < 3; ++i) {
        f.source->fire();
        sinceLast.start();
        QTest::qWait(50); // well inside the quiet time
    }
    ASSERT_TRUE(spy.wait(testsupport::walkStepBoundMs));
    EXPECT_GE(sinceLast.elapsed(), qint64(quiet.count()) - 5);
    ASSERT_TRUE(testsupport::passTimers(quiet)); // past a second signal of the burst
    EXPECT_EQ(spy.count(), 1);

    // Events further apart than the quiet time each get their signal.
    f.source->fire();
    ASSERT_TRUE(spy.wait(testsupport::walkStepBoundMs));
    f.source->fire();
    ASSERT_TRUE(spy.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(spy.count(), 3);
}

TEST(NlmConnectivityMonitor, WithoutTheSystemsConnectivityServiceStartFails)
{
    // No system bus answers at this address, so the machine's source cannot subscribe.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/brevano-test-bus");
    testsupport::LogCapture log;
    NlmConnectivityMonitor monitor(nullptr);
    EXPECT_FALSE(monitor.start());
    EXPECT_FALSE(monitor.started());
    EXPECT_TRUE(monitor.interfaceConnectivity().isEmpty());
    EXPECT_TRUE(log.contains("[NLM] Failed to subscribe to events: "));
}

// A suite of its own, so that its process has made no bus connection before: on a machine without
// a system bus, the machine's source tries none (see missingSystemBus).
TEST(SystemConnectivitySource, AMachineWithoutASystemBusStartsNoBusMachinery)
{
    const QByteArray address = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    testsupport::LogCapture log;
    {
        NlmConnectivityMonitor monitor(nullptr, ConnectivitySource::system(QStringLiteral("/nonexistent/brevano-bus")));
        EXPECT_FALSE(monitor.start());
        EXPECT_TRUE(monitor.interfaceConnectivity().isEmpty());
    }
    if (!address.isEmpty())
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
    EXPECT_TRUE(
        log.contains("[NLM] Failed to subscribe to events: no system bus (no socket at /nonexistent/brevano-bus)"));
    EXPECT_FALSE(testsupport::threadNamed("QDBusConnection")) << "a bus connection was tried";
}
