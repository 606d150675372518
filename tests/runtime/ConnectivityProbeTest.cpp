// The connectivity probe against loopback listeners standing in for the service endpoint and the
// public resolver, with its time constants shortened: verdicts, the alternation of targets, the
// back-off, stop and start, a bind address the machine does not have, and the interface the
// attempts leave through.
#include "runtime/net/ConnectivityProbe.h"

#include "support/FakeWebServiceContext.h"
#include "support/OwnNetworkNamespace.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <net/if.h>

using namespace std::chrono_literals;

namespace {

class ConnectivityProbeTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.listen(QHostAddress::LocalHost));
        context.endpoints = { QStringLiteral("https://127.0.0.1:%1").arg(service.serverPort()) };
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        closedPort = closed.serverPort();
        probe.resolverHost = QStringLiteral("127.0.0.1");
        probe.resolverPort = closedPort;
        probe.tuning = { 1000ms, 40ms, 5ms, 80ms };
        QObject::connect(&probe, &ConnectivityProbe::attemptStarted,
            [this](const QString&, quint16 port) { targets.push_back(port == closedPort ? "resolver" : "service"); });
    }

    FakeWebServiceContext context;
    QTcpServer service;
    quint16 closedPort = 0;
    ConnectivityProbe probe { 0 };
    std::vector<std::string> targets;
};

TEST_F(ConnectivityProbeTest, AnOnlineAddressGoesOfflineAtTheThirdFailureAlternatingTargets)
{
    QSignalSpy changed(&probe, &ConnectivityProbe::onlineChanged);
    probe.setAddress(QHostAddress::LocalHost);
    EXPECT_EQ(probe.label, "IPv4 (127.0.0.1)");
    probe.start();
    ASSERT_TRUE(changed.wait(testsupport::walkStepBoundMs));
    EXPECT_TRUE(changed[0][0].toBool()) << "the first success is the first verdict";
    EXPECT_EQ(probe.intervalMs, 40) << "online: the long interval";

    service.close(); // from the next attempt on, every attempt is refused
    targets.clear();
    ASSERT_TRUE(changed.wait(testsupport::walkStepBoundMs));
    EXPECT_FALSE(changed[1][0].toBool());
    EXPECT_EQ(probe.consecutiveFailures, 3);
    EXPECT_EQ(targets, (std::vector<std::string> { "service", "resolver", "service" }))
        << "the target that answered last is tried first";

    // The back-off doubles from the first retry up to the longest interval.
    std::vector<int> intervals { probe.intervalMs };
    QObject::connect(&probe, &ConnectivityProbe::attemptStarted, [&] { intervals.push_back(probe.intervalMs); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return intervals.size() >= 5; }, testsupport::walkStepBoundMs));
    EXPECT_EQ(std::vector<int>(intervals.begin(), intervals.begin() + 5), (std::vector<int> { 20, 20, 40, 80, 80 }));
    EXPECT_EQ(changed.count(), 2) << "an offline probe reports nothing more";
}

TEST_F(ConnectivityProbeTest, StopHaltsAttemptsAndKeepsTheVerdict)
{
    probe.resolverPort = service.serverPort();
    context.endpoints.clear(); // no service endpoint: the resolver alone
    QSignalSpy changed(&probe, &ConnectivityProbe::onlineChanged);
    probe.start();
    probe.start(); // while running: nothing
    ASSERT_TRUE(changed.wait(testsupport::walkStepBoundMs));
    probe.stop();
    const auto attempts = targets.size();
    EXPECT_EQ(attempts, 1u);
    ASSERT_TRUE(testsupport::passTimers(probe.tuning.longestInterval)); // past any attempt still due
    EXPECT_EQ(targets.size(), attempts);
    EXPECT_EQ(probe.online, true);
    probe.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return targets.size() > attempts; }, testsupport::walkStepBoundMs));
    EXPECT_EQ(changed.count(), 1) << "a restart with the same verdict is not a change";
}

TEST_F(ConnectivityProbeTest, AFirstFailureIsOfflineAtOnceAndAnAbsentBindAddressFailsWithoutAConnection)
{
    QSignalSpy changed(&probe, &ConnectivityProbe::onlineChanged);
    probe.setAddress(QHostAddress("192.0.2.1")); // a documentation address no machine has
    probe.start();
    ASSERT_EQ(changed.count(), 1) << "the bind fails inside the attempt";
    EXPECT_FALSE(changed[0][0].toBool());
    EXPECT_EQ(probe.consecutiveFailures, 1);
    EXPECT_EQ(service.hasPendingConnections(), false);
    probe.stop();
}

} // namespace

// Inside a namespace of its own: a second interface with an address, and the service on
// loopback. An address alone lets a probe reach the service through loopback; tied to the other
// interface it must not, since that interface leads nowhere.
TEST(ConnectivityProbeInterface, AttemptsLeaveThroughTheProbesInterfaceOnly)
{
    RUN_IN_OWN_NETWORK_NAMESPACE();
    ASSERT_TRUE(testsupport::ipCommand({ "link", "set", "lo", "up" }));
    ASSERT_TRUE(testsupport::addVethPair("brv0", "brv1", "10.9.0.1/24"));
    const int loopback = int(::if_nametoindex("lo"));
    const int other = int(::if_nametoindex("brv0"));
    ASSERT_NE(other, 0);

    FakeWebServiceContext context;
    QTcpServer service;
    ASSERT_TRUE(service.listen(QHostAddress::LocalHost));
    context.endpoints = { QStringLiteral("https://127.0.0.1:%1").arg(service.serverPort()) };

    const struct {
        const char* address;
        int interfaceIndex;
        bool online;
    } cases[] = {
        { "10.9.0.1", 0, true }, // routed by the destination: through loopback
        { "10.9.0.1", other, false },
        { "127.0.0.1", loopback, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " on interface " + std::to_string(c.interfaceIndex));
        ConnectivityProbe probe(0);
        probe.resolverHost = QStringLiteral("127.0.0.1");
        probe.resolverPort = service.serverPort();
        probe.tuning = { 1000ms, 60000ms, 60000ms, 60000ms };
        probe.setAddress(QHostAddress(QLatin1String(c.address)));
        probe.setInterface(c.interfaceIndex);
        QSignalSpy changed(&probe, &ConnectivityProbe::onlineChanged);
        probe.start();
        ASSERT_TRUE(changed.count() == 1 || changed.wait(testsupport::walkStepBoundMs));
        EXPECT_EQ(changed[0][0].toBool(), c.online);
        probe.stop();
    }
}
