// One interface's real-time monitoring over an interface record the test describes: the servers'
// pingers answer by hand, and the gateway search connects to a loopback listener and reads a
// routing table the test writes.
#include "MonitorTestSupport.h"

#include "diagnostics/realtime/DiagnosticInterface.h"
#include "diagnostics/tools/DiagnosticToolsContext.h"
#include "interfaces/NetworkInterface.h"
#include "monitoring/gateway/GatewayFinder.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>

using monitortest::ManualClock;
using monitortest::ManualPinger;
using monitortest::waitUntil;

namespace {

std::shared_ptr<NetworkInterface> record(const QString& name, const QString& publicIp, const char* address)
{
    auto made = std::make_shared<NetworkInterface>();
    made->systemIndex = 7;
    made->connectionName = name;
    made->publicIPv4 = publicIp;
    if (address)
        made->addresses.emplace_back(boost::asio::ip::make_address(address), true);
    return made;
}

class DiagnosticInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
        ASSERT_TRUE(folder.isValid());
        DiagnosticInterface::gatewaySearchHost = QStringLiteral("127.0.0.1");
        DiagnosticInterface::gatewaySearchPort = listener.serverPort();
        writeRoutes(false);
    }

    // The loopback interface's default gateway is 127.0.0.9 when `withGateway`.
    void writeRoutes(bool withGateway)
    {
        QFile file(folder.filePath(QStringLiteral("route")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n");
        if (withGateway)
            file.write("lo\t00000000\t0900007F\t0003\t0\t0\t0\t00000000\t0\t0\t0\n");
    }

    std::unique_ptr<DiagnosticInterface> make(DiagnosticInterface::Settings settings = {},
        std::shared_ptr<NetworkInterface> rec
        = record(QStringLiteral("eth0"), QStringLiteral("203.0.113.5"), "127.0.0.1"))
    {
        records = rec;
        auto made = std::make_unique<DiagnosticInterface>(rec, settings);
        for (auto* server : { made->internetAggregate()->first(), made->internetAggregate()->second(),
                 made->gatewayServer(), made->awsServer() })
            monitortest::driveByHand(*server, clock, pingers);
        made->finderSetup = [this](GatewayFinder& finder) {
            ++searches;
            finder.ipv4RouteFile = folder.filePath(QStringLiteral("route"));
            finder.ipv6RouteFile = folder.filePath(QStringLiteral("none"));
        };
        return made;
    }

    QTcpServer listener;
    QTemporaryDir folder;
    std::shared_ptr<NetworkInterface> records;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<std::vector<ManualPinger*>> pingers = std::make_shared<std::vector<ManualPinger*>>();
    int searches = 0;
};

QStringList messages(const DiagnosticServer& server)
{
    QStringList texts;
    for (const auto* line : server.log())
        texts << line->message;
    return texts;
}

TEST_F(DiagnosticInterfaceTest, NameAndPublicAddressFollowTheRecord)
{
    auto iface = make();
    EXPECT_EQ(iface->name(), QStringLiteral("eth0"));
    EXPECT_EQ(iface->publicIpAddress(), QStringLiteral("203.0.113.5"));
    EXPECT_EQ(iface->gatewayServer()->serverKind, 1);
    QSignalSpy names(iface.get(), &DiagnosticInterface::nameChanged);
    QSignalSpy publicIps(iface.get(), &DiagnosticInterface::publicIpAddressChanged);
    iface->refresh();
    EXPECT_EQ(names.count() + publicIps.count(), 0);
    records->publicIPv4.clear();
    records->publicIPv6 = QStringLiteral("2001:db8::5");
    iface->refresh();
    EXPECT_EQ(names.count(), 0);
    ASSERT_EQ(publicIps.count(), 1);
    EXPECT_EQ(iface->publicIpAddress(), QStringLiteral("2001:db8::5"));
}

// An address the interface's own look-up did not find is, for the primary interface, the one the
// sign-in saw, as the scanner shows it; another interface keeps its own answer, and a look-up's
// answer is never replaced.
TEST_F(DiagnosticInterfaceTest, ThePrimaryInterfacesAddressIsTheOneTheScannerShows)
{
    struct SignedIn : DiagnosticToolsContext {
        std::optional<Interface> primaryInterface() const override
        {
            Interface primary;
            primary.macAddress = QStringLiteral("02:00:00:00:00:01");
            return primary;
        }
        std::optional<Location> accountLocation() const override
        {
            return Location { QStringLiteral("198.51.100.7"), QStringLiteral("Loopback Networks"), {}, {} };
        }
    } context;
    DiagnosticToolsContext::Scope scope(context);
    const struct {
        const char* mac;
        const char* ownAnswer;
        const char* shown;
    } cases[] = {
        { "02:00:00:00:00:01", "", "198.51.100.7" },
        { "02:00:00:00:00:01", "203.0.113.5", "203.0.113.5" },
        { "02:00:00:00:00:02", "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mac + std::string(" ") + c.ownAnswer);
        auto rec = record(QStringLiteral("brvmon0"), QString::fromLatin1(c.ownAnswer), "127.0.0.1");
        rec->macAddress = QString::fromLatin1(c.mac);
        auto iface = make({}, rec);
        EXPECT_EQ(iface->publicIpAddress(), QString::fromLatin1(c.shown));
        // And after the record changes, too.
        iface->refresh();
        EXPECT_EQ(iface->publicIpAddress(), QString::fromLatin1(c.shown));
    }
}

TEST_F(DiagnosticInterfaceTest, SettingsReachTheServersAndAnEmptyEndpointStaysStoppedUntilTheNextStart)
{
    auto iface = make({ QString(), QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3"), Pinger::Protocol::Tcp,
        Pinger::Protocol::Udp });
    EXPECT_EQ(iface->internetServer()->host(), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(iface->internetAggregate()->host2(), QStringLiteral("127.0.0.3"));
    EXPECT_EQ(iface->internetServer()->pingProtocol(), Pinger::Protocol::Tcp);
    EXPECT_EQ(iface->gatewayServer()->pingProtocol(), Pinger::Protocol::Udp);
    EXPECT_EQ(iface->awsServer()->pingProtocol(), Pinger::Protocol::Tcp);
    EXPECT_EQ(iface->boundAddress(), QHostAddress(QStringLiteral("127.0.0.1")));

    iface->startMonitoring();
    const auto session = iface->sessionTimestamp();
    EXPECT_GT(session, 0);
    EXPECT_TRUE(iface->internetServer()->isMonitoring());
    EXPECT_FALSE(iface->awsServer()->isMonitoring()) << "no endpoint";
    EXPECT_FALSE(iface->gatewayServer()->isMonitoring()) << "no gateway yet";
    iface->startMonitoring();
    EXPECT_EQ(iface->sessionTimestamp(), session);

    iface->setAwsEndpoint(QStringLiteral("127.0.0.4"));
    EXPECT_FALSE(iface->awsServer()->isMonitoring());
    iface->stopMonitoring();
    iface->startMonitoring();
    EXPECT_TRUE(iface->awsServer()->isMonitoring());
    EXPECT_EQ(iface->awsServer()->host(), QStringLiteral("127.0.0.4"));

    iface->setInternetHost2(QStringLiteral("127.0.0.5"));
    iface->setGatewayProtocol(Pinger::Protocol::Icmp);
    EXPECT_EQ(iface->internetAggregate()->host2(), QStringLiteral("127.0.0.5"));
    EXPECT_EQ(iface->gatewayServer()->pingProtocol(), Pinger::Protocol::Icmp);
}

TEST_F(DiagnosticInterfaceTest, AFoundGatewayIsMonitored)
{
    writeRoutes(true);
    auto iface
        = make({ QString(), QStringLiteral("127.0.0.2"), QString(), Pinger::Protocol::Icmp, Pinger::Protocol::Icmp });
    QSignalSpy gateways(iface.get(), &DiagnosticInterface::gatewayIpAddressChanged);
    iface->startMonitoring();
    ASSERT_TRUE(waitUntil([&] { return iface->gatewayServer()->isMonitoring(); }));
    EXPECT_EQ(iface->gatewayIpAddress(), QStringLiteral("127.0.0.9"));
    EXPECT_EQ(gateways.count(), 1);
    EXPECT_EQ(iface->gatewayServer()->host(), QStringLiteral("127.0.0.9"));
    EXPECT_TRUE(messages(*iface->gatewayServer()).contains(QStringLiteral("Gateway: 127.0.0.9")));
    EXPECT_FALSE(iface->isSearchingGateway());
}

TEST_F(DiagnosticInterfaceTest, AMissingGatewayIsLoggedAndSearchedForAgain)
{
    auto iface = make();
    iface->gatewayRetryDelay = std::chrono::milliseconds(50);
    iface->startMonitoring();
    ASSERT_TRUE(waitUntil([&] { return searches >= 2; })) << "a failed search is repeated";
    const QStringList log = messages(*iface->gatewayServer());
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("Cannot find gateway: "))) << log.first().toStdString();
    // A gateway that appears is found by a later search.
    writeRoutes(true);
    ASSERT_TRUE(waitUntil([&] { return iface->gatewayServer()->isMonitoring(); }));
    EXPECT_EQ(iface->gatewayIpAddress(), QStringLiteral("127.0.0.9"));
}

TEST_F(DiagnosticInterfaceTest, ConsecutiveLossesOfTheGatewayScheduleOneRetryAtATime)
{
    writeRoutes(true);
    auto iface = make();
    iface->gatewayRetryDelay = std::chrono::hours(1);
    iface->startMonitoring();
    ASSERT_TRUE(waitUntil([&] { return iface->gatewayServer()->isMonitoring(); }));
    auto* gateway = iface->gatewayServer();
    Q_EMIT gateway->consecutiveLostPacketsChanged(9);
    EXPECT_FALSE(iface->isGatewayRetryPending());
    Q_EMIT gateway->consecutiveLostPacketsChanged(10);
    EXPECT_TRUE(iface->isGatewayRetryPending());
    Q_EMIT gateway->consecutiveLostPacketsChanged(20);
    EXPECT_TRUE(iface->isGatewayRetryPending()) << "still the one retry";
    iface->stopMonitoring();
    EXPECT_FALSE(iface->isGatewayRetryPending());
    Q_EMIT gateway->unreacheable();
    EXPECT_FALSE(iface->isGatewayRetryPending()) << "nothing is scheduled while stopped";
}

TEST_F(DiagnosticInterfaceTest, AResultAfterStopChangesNothing)
{
    writeRoutes(true);
    auto iface = make();
    iface->startMonitoring();
    iface->stopMonitoring();
    EXPECT_FALSE(iface->isSearchingGateway());
    // Give a late answer every chance to arrive.
    QSignalSpy gateways(iface.get(), &DiagnosticInterface::gatewayIpAddressChanged);
    EXPECT_FALSE(waitUntil([&] { return gateways.count() > 0; }, std::chrono::milliseconds(300)));
    EXPECT_TRUE(iface->gatewayIpAddress().isEmpty());
    EXPECT_TRUE(iface->gatewayServer()->host().isEmpty());
}

TEST_F(DiagnosticInterfaceTest, ABindAddressChangeRestartsARunningSearchOnly)
{
    auto iface = make();
    iface->gatewayRetryDelay = std::chrono::hours(1);
    iface->startMonitoring();
    ASSERT_TRUE(iface->isSearchingGateway());
    ASSERT_EQ(searches, 1);
    records->addresses.clear();
    records->addresses.emplace_back(boost::asio::ip::make_address("127.0.0.1"), false);
    records->addresses.emplace_back(boost::asio::ip::make_address("::1"), true);
    iface->refresh();
    EXPECT_EQ(iface->boundAddress(), QHostAddress(QStringLiteral("::1")));
    EXPECT_EQ(searches, 2) << "the search starts again from the new address";

    ASSERT_TRUE(waitUntil([&] { return !iface->isSearchingGateway(); }));
    records->addresses.clear();
    iface->refresh();
    EXPECT_TRUE(iface->boundAddress().isNull()) << "no online address: no binding";
    EXPECT_EQ(searches, 2) << "no search runs: only the servers are re-bound";
}

} // namespace
