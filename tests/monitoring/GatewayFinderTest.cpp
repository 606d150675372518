// The gateway finder: reading the kernel's routing tables for the interface that owns an
// address, and whole finds over loopback with a routing table fixture.
#include "monitoring/gateway/GatewayFinder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryFile>

namespace {

using Interfaces = std::vector<GatewayFinder::InterfaceAddress>;

// Two interfaces with default routes (eth0 twice, the lower metric second), one without.
const QByteArray ipv4Routes = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
                              "eth0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
                              "eth0\t0001A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n"
                              "eth0\t00000000\t FE01A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                              "wlan0\t00000000\t010A000A\t0003\t0\t0\t700\t00000000\t0\t0\t0\n"
                              "eth1\t00000000\tZZZZ\t0003\t0\t0\t1\t00000000\t0\t0\t0\n"
                              "eth1\n";
const QByteArray ipv6Routes = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                              "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 eth0\n"
                              "20010db8000000000000000000000000 40 00000000000000000000000000000000 00 "
                              "00000000000000000000000000000000 00000100 00000001 00000000 00000001 eth0\n";

TEST(GatewayFinderTest, TheDefaultRouteOfTheOwningInterfaceIsTheAnswer)
{
    const Interfaces interfaces {
        { "eth0", QHostAddress("192.168.1.20") },
        { "eth0", QHostAddress("2001:db8::20") },
        { "wlan0", QHostAddress("10.0.10.5") },
        { "eth1", QHostAddress("172.16.0.2") },
        { "eth2", QHostAddress("172.17.0.2") },
    };
    struct Case {
        const char* local;
        const QByteArray& table;
        const char* gateway; // empty: none
    };
    const Case cases[] = {
        { "192.168.1.20", ipv4Routes, "192.168.1.254" }, // the lower metric of two
        { "10.0.10.5", ipv4Routes, "10.0.10.1" },
        { "172.16.0.2", ipv4Routes, "" }, // lines that do not parse
        { "172.17.0.2", ipv4Routes, "" }, // no default route
        { "192.168.1.99", ipv4Routes, "" }, // no interface owns it
        { "2001:db8::20", ipv6Routes, "fe80::1" },
        { "192.168.1.20", QByteArray(), "" },
    };
    for (const auto& c : cases) {
        const auto gateway = GatewayFinder::gatewayFor(QHostAddress(c.local), interfaces, c.table);
        EXPECT_EQ(gateway ? gateway->toString().toStdString() : "", c.gateway) << c.local;
    }
    QString error;
    const auto listed = GatewayFinder::listInterfaces(error);
    ASSERT_TRUE(listed) << error.toStdString();
    EXPECT_TRUE(std::any_of(listed->begin(), listed->end(),
        [](const auto& i) { return i.address == QHostAddress(QHostAddress::LocalHost); }));
}

TEST(GatewayFinderTest, AFindOverLoopbackAnswersFromTheRoutingTable)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QString error;
    const auto listed = GatewayFinder::listInterfaces(error);
    ASSERT_TRUE(listed);
    const auto lo = std::find_if(listed->begin(), listed->end(),
        [](const auto& i) { return i.address == QHostAddress(QHostAddress::LocalHost); });
    ASSERT_NE(lo, listed->end());

    QTemporaryFile table;
    ASSERT_TRUE(table.open());
    table.write(QByteArray("Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n")
        + lo->interfaceName.toUtf8() + "\t00000000\t0100000A\t0003\t0\t0\t0\t00000000\n");
    table.close();

    GatewayFinder finder;
    finder.ipv4RouteFile = table.fileName();
    QSignalSpy found(&finder, &GatewayFinder::found);
    QSignalSpy failed(&finder, &GatewayFinder::failed);
    finder.find_default("127.0.0.1", server.serverPort(), GatewayFinder::AllowIPv6::No, QHostAddress::LocalHost);
    ASSERT_TRUE(found.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(found[0][0].toString(), "10.0.0.1");

    // Without a default route on that interface: the local address is named.
    finder.ipv4RouteFile = "/nonexistent/route";
    finder.find_default("127.0.0.1", server.serverPort(), GatewayFinder::AllowIPv6::No);
    ASSERT_TRUE(failed.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(failed[0][0].toString(), "No network adapter found by unicast address 127.0.0.1");
    EXPECT_EQ(found.count(), 1);
}

TEST(GatewayFinderTest, SocketErrorsFailWithTheirTextAndOnlyTheNewestFindAnswers)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const auto closedPort = closed.serverPort();
    closed.close();
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));

    struct Case {
        const char* what;
        const char* host;
        GatewayFinder::AllowIPv6 allow;
    };
    for (const Case c : { Case { "refused", "127.0.0.1", GatewayFinder::AllowIPv6::Yes },
             Case { "IPv6 host, IPv4 only", "::1", GatewayFinder::AllowIPv6::No } }) {
        GatewayFinder finder;
        QSignalSpy failed(&finder, &GatewayFinder::failed);
        finder.find_default(c.host, closedPort, c.allow);
        // An address literal of the wrong family fails inside the call already.
        ASSERT_TRUE(failed.count() == 1 || failed.wait(testsupport::walkStepBoundMs)) << c.what;
        EXPECT_FALSE(failed[0][0].toString().isEmpty()) << c.what;
    }

    // The first find would succeed, the second fails: only the second is heard.
    GatewayFinder finder;
    QSignalSpy found(&finder, &GatewayFinder::found);
    QSignalSpy failed(&finder, &GatewayFinder::failed);
    finder.find_default("127.0.0.1", server.serverPort(), GatewayFinder::AllowIPv6::No);
    finder.find_default("127.0.0.1", closedPort, GatewayFinder::AllowIPv6::No);
    ASSERT_TRUE(failed.wait(testsupport::walkStepBoundMs));
    // Both connects end in the kernel at once on loopback, the first's before the second's; what
    // the loop has of them is delivered here.
    ASSERT_TRUE(testsupport::passTimers(std::chrono::milliseconds(0)));
    EXPECT_EQ(found.count(), 0) << "nothing from the first find";
    EXPECT_EQ(failed.count(), 1);
}

} // namespace
