// The real-time monitoring controller over an interface model of described interfaces and a
// settings store of the test's own. Every interface object gets pingers that answer by hand and a
// gateway search that stays on loopback.
#include "MonitorTestSupport.h"

#include "app/storage/DiskStorage.h"
#include "diagnostics/realtime/DiagnosticsController.h"
#include "interfaces/ModelFixture.h"
#include "support/LogCapture.h"
#include "support/SettingsStoreFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>

using namespace interfacestest;

namespace {

constexpr int first = 5101;
constexpr int second = 5102;
constexpr int third = 5103;

class DiagnosticsControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(testsupport::openSettings(storage, dir.path()));
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
        DiagnosticInterface::gatewaySearchHost = QStringLiteral("127.0.0.1");
        DiagnosticInterface::gatewaySearchPort = listener.serverPort();
        f.addInterface(first, QStringLiteral("a"), macA, QStringLiteral("198.51.100.2"));
        f.addInterface(second, QStringLiteral("b"), macB, QStringLiteral("198.51.100.3"));
        f.addInterface(third, QStringLiteral("c"), macC, QStringLiteral("198.51.100.4"));
        f.model->startMonitoring();
        ASSERT_TRUE(testsupport::waitUntil([&] { return f.model->records().size() == 3; }));
        controller = std::make_unique<DiagnosticsController>(*f.model, &storage);
        controller->interfaceSetup = [this](DiagnosticInterface& iface) {
            iface.gatewayRetryDelay = std::chrono::hours(1);
            for (auto* server : { iface.internetAggregate()->first(), iface.internetAggregate()->second(),
                     iface.gatewayServer(), iface.awsServer() })
                monitortest::driveByHand(*server, clock, pingers);
        };
    }
    void TearDown() override
    {
        controller.reset();
        f.model->stopMonitoring();
    }

    std::vector<int> indexes() const
    {
        std::vector<int> out;
        for (auto* entry : controller->interfaces())
            out.push_back(entry->index());
        return out;
    }
    DiagnosticInterface* entry(int index) const
    {
        for (auto* e : controller->interfaces())
            if (e->index() == index)
                return e;
        return nullptr;
    }
    std::shared_ptr<NetworkInterface> recordOf(int index) const { return f.model->recordByIndex(index); }

    testsupport::TempDir dir;
    DiskStorage storage;
    QTcpServer listener;
    ModelFixture f;
    std::shared_ptr<monitortest::ManualClock> clock = std::make_shared<monitortest::ManualClock>();
    std::shared_ptr<std::vector<monitortest::ManualPinger*>> pingers
        = std::make_shared<std::vector<monitortest::ManualPinger*>>();
    std::unique_ptr<DiagnosticsController> controller;
};

TEST_F(DiagnosticsControllerTest, EnablingBuildsOneMonitoredEntryPerInterfaceAndEachEnablingStartsAfresh)
{
    QSignalSpy lists(controller.get(), &DiagnosticsController::interfacesChanged);
    QSignalSpy selections(controller.get(), &DiagnosticsController::selectedInterfaceChanged);
    controller->setEnabled(true);
    controller->setEnabled(true);
    EXPECT_EQ(lists.count(), 1);
    EXPECT_EQ(indexes(), (std::vector<int> { first, second, third }));
    for (auto* e : controller->interfaces()) {
        EXPECT_TRUE(e->isMonitoring());
        EXPECT_EQ(e->internetServer()->host(), QStringLiteral("8.8.8.8"));
        EXPECT_EQ(e->internetAggregate()->host2(), QStringLiteral("1.1.1.1"));
    }
    const auto before = controller->interfaces();
    controller->setSelectedInterface(before[1]);
    ASSERT_EQ(selections.count(), 1);

    controller->setEnabled(false);
    for (auto* e : before)
        EXPECT_FALSE(e->isMonitoring());
    EXPECT_EQ(controller->interfaces(), before) << "kept until the next enabling";
    EXPECT_EQ(controller->selectedInterface(), before[1]);

    controller->setEnabled(true);
    EXPECT_EQ(lists.count(), 2);
    ASSERT_EQ(selections.count(), 2);
    EXPECT_EQ(selections.at(1).at(0).value<DiagnosticInterface*>(), nullptr);
    for (auto* e : controller->interfaces())
        EXPECT_FALSE(before.contains(e)) << "new objects";
}

TEST_F(DiagnosticsControllerTest, RemovingAnInterfaceReleasesExactlyItsEntry)
{
    controller->setEnabled(true);
    QPointer<DiagnosticInterface> middle = entry(second);
    QSignalSpy removed(controller.get(), &DiagnosticsController::interfaceRemoved);
    Q_EMIT f.model->interfaceRemoved(second);
    EXPECT_EQ(indexes(), (std::vector<int> { first, third }));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toInt(), second);
    ASSERT_TRUE(testsupport::waitUntil([&] { return middle.isNull(); }));
    EXPECT_TRUE(entry(first)->isMonitoring());
    EXPECT_TRUE(entry(third)->isMonitoring());

    Q_EMIT f.model->interfaceRemoved(4999);
    EXPECT_EQ(removed.count(), 1) << "an index without an entry is ignored";
    Q_EMIT f.model->interfaceAdded(recordOf(first));
    EXPECT_EQ(indexes(), (std::vector<int> { first, third })) << "already there";
}

TEST_F(DiagnosticsControllerTest, TheSelectedEntryOutlivesItsInterfaceUntilTheSelectionMoves)
{
    controller->setEnabled(true);
    auto* selected = entry(second);
    controller->setSelectedInterface(selected);
    std::vector<std::string> order;
    QObject::connect(
        controller.get(), &DiagnosticsController::selectedInterfaceChanged, [&] { order.push_back("selected"); });
    QObject::connect(controller.get(), &DiagnosticsController::interfacesChanged, [&] { order.push_back("list"); });
    QObject::connect(controller.get(), &DiagnosticsController::interfaceRemoved,
        [&](int i) { order.push_back("removed " + std::to_string(i)); });

    Q_EMIT f.model->interfaceRemoved(second);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(indexes(), (std::vector<int> { first, second, third }));
    EXPECT_TRUE(selected->isMonitoring());

    controller->setSelectedInterface(entry(first));
    EXPECT_EQ(order, (std::vector<std::string> { "selected", "list", "removed " + std::to_string(second) }));
    EXPECT_EQ(indexes(), (std::vector<int> { first, third }));
}

TEST_F(DiagnosticsControllerTest, AnInterfaceThatComesBackTakesTheSelectedPlace)
{
    controller->setEnabled(true);
    auto* old = entry(second);
    controller->setSelectedInterface(old);
    QSignalSpy removed(controller.get(), &DiagnosticsController::interfaceRemoved);
    Q_EMIT f.model->interfaceRemoved(second);
    Q_EMIT f.model->interfaceAdded(recordOf(second));
    EXPECT_EQ(indexes(), (std::vector<int> { first, second, third }));
    EXPECT_NE(entry(second), old);
    EXPECT_EQ(controller->selectedInterface(), entry(second));
    EXPECT_EQ(removed.count(), 0);
    // The pending removal is over: moving the selection removes nothing.
    controller->setSelectedInterface(entry(first));
    EXPECT_EQ(indexes(), (std::vector<int> { first, second, third }));
}

TEST_F(DiagnosticsControllerTest, ModelEventsWhileDisabledChangeNothing)
{
    QSignalSpy lists(controller.get(), &DiagnosticsController::interfacesChanged);
    Q_EMIT f.model->interfaceAdded(recordOf(first));
    Q_EMIT f.model->interfaceRemoved(first);
    Q_EMIT f.model->interfaceChanged(recordOf(first));
    EXPECT_EQ(lists.count(), 0);
    EXPECT_TRUE(controller->interfaces().isEmpty());
    controller->setEnabled(true);
    EXPECT_EQ(indexes().size(), 3u);
}

TEST_F(DiagnosticsControllerTest, InternetHostsByNameFromTheTable)
{
    testsupport::LogCapture log;
    controller->setEnabled(true);
    QSignalSpy host1(controller.get(), &DiagnosticsController::internetInternetHost1Changed);
    controller->setInternetHost1(QStringLiteral("google"));
    EXPECT_TRUE(log.contains("Unknown Internet host: google"));
    EXPECT_EQ(host1.count(), 0);
    EXPECT_EQ(controller->internetHost1(), QStringLiteral("Google"));

    controller->setInternetHost1(QStringLiteral("Quad9"));
    ASSERT_EQ(host1.count(), 1);
    EXPECT_EQ(storage.internetDiagnostic.inetHost1.read().toString(), QStringLiteral("Quad9"));
    for (auto* e : controller->interfaces())
        EXPECT_EQ(e->internetServer()->host(), QStringLiteral("9.9.9.9"));

    controller->resetInternetHost1();
    ASSERT_EQ(host1.count(), 2);
    EXPECT_EQ(host1.at(1).at(0).toString(), QStringLiteral("Google"));
    for (auto* e : controller->interfaces())
        EXPECT_EQ(e->internetServer()->host(), QStringLiteral("8.8.8.8"));

    EXPECT_TRUE(storage.internetDiagnostic.inetHost2.write(QStringLiteral("Nowhere")));
    EXPECT_EQ(controller->internetHost2(), QStringLiteral("Cloudflare"));
    EXPECT_TRUE(log.contains("Unknown Internet host #2, resetting"));
    EXPECT_FALSE(storage.internetDiagnostic.inetHost2.read().toString() == QStringLiteral("Nowhere"));
}

TEST_F(DiagnosticsControllerTest, TheHostTable)
{
    const QJsonArray hosts = controller->internetHosts();
    ASSERT_EQ(hosts.size(), 10);
    QStringList notAnycast;
    for (const auto& host : hosts) {
        EXPECT_FALSE(host[QStringLiteral("primaryIp")].toString().isEmpty());
        EXPECT_FALSE(host[QStringLiteral("secondaryIp")].toString().isEmpty());
        if (!host[QStringLiteral("isAnyCast")].toBool())
            notAnycast << host[QStringLiteral("name")].toString();
    }
    EXPECT_EQ(notAnycast, (QStringList { "Comodo Secure", "Neustar" }));
    EXPECT_EQ(hosts.first()[QStringLiteral("name")].toString(), QStringLiteral("Google"));
}

TEST_F(DiagnosticsControllerTest, ProtocolsAndTheCloudEndpointAreStoredAndApplied)
{
    controller->setEnabled(true);
    EXPECT_EQ(controller->internetProtocol(), Pinger::Protocol::Icmp);
    QSignalSpy protocols(controller.get(), &DiagnosticsController::internetProtocolChanged);
    controller->setInternetProtocol(Pinger::Protocol::Tcp);
    controller->setInternetProtocol(Pinger::Protocol::Tcp);
    EXPECT_EQ(protocols.count(), 1);
    EXPECT_EQ(storage.internetDiagnostic.inetProto.read().toString(), QStringLiteral("tcp"));
    controller->setGatewayProtocol(Pinger::Protocol::Udp);
    EXPECT_EQ(storage.internetDiagnostic.gwProto.read().toString(), QStringLiteral("udp"));
    controller->setAwsEndpoint(QStringLiteral("127.0.0.8"));
    for (auto* e : controller->interfaces()) {
        EXPECT_EQ(e->internetServer()->pingProtocol(), Pinger::Protocol::Tcp);
        EXPECT_EQ(e->gatewayServer()->pingProtocol(), Pinger::Protocol::Udp);
        EXPECT_EQ(e->awsServer()->host(), QStringLiteral("127.0.0.8"));
    }
    controller->resetInternetProtocol();
    EXPECT_EQ(controller->internetProtocol(), Pinger::Protocol::Icmp);
    EXPECT_EQ(protocols.count(), 2);
    // Entries made later take the settings through their snapshot.
    controller->setEnabled(false);
    controller->setEnabled(true);
    for (auto* e : controller->interfaces()) {
        EXPECT_EQ(e->gatewayServer()->pingProtocol(), Pinger::Protocol::Udp);
        EXPECT_EQ(e->awsServer()->host(), QStringLiteral("127.0.0.8"));
    }
}

// A change the store refuses reaches no monitor and no change signal (which the settings panel
// takes for its confirmation): the controller says the refusal and goes on reading the stored value.
TEST_F(DiagnosticsControllerTest, AChangeTheStoreRefusesIsAppliedNowhereAndSaidAsARefusal)
{
    controller->setEnabled(true);
    ASSERT_FALSE(controller->interfaces().isEmpty());
    struct Case {
        const char* property;
        const char* table;
        const char* name;
        QVariant wanted;
    };
    for (const Case& c : {
             Case { "internetProtocol", "internet_diagnostic__text", "inet_proto",
                 QVariant::fromValue(Pinger::Protocol::Tcp) },
             Case { "gatewayProtocol", "internet_diagnostic__text", "gw_proto",
                 QVariant::fromValue(Pinger::Protocol::Udp) },
             Case { "awsEndpoint", "internet_diagnostic__text", "aws_endpoint2", QStringLiteral("127.0.0.8") },
             Case { "internetHost1", "internet_diagnostic__text", "inet_host1", QStringLiteral("Quad9") },
             Case { "internetHost2", "internet_diagnostic__text", "inet_host2", QStringLiteral("Quad9") },
         }) {
        SCOPED_TRACE(c.property);
        ASSERT_NO_FATAL_FAILURE(testsupport::refuseSettingWrites(dir.path(), c.table, c.name));
        const QVariant before = controller->property(c.property);
        const QMetaProperty meta
            = controller->metaObject()->property(controller->metaObject()->indexOfProperty(c.property));
        QSignalSpy changed(controller.get(), meta.notifySignal());
        QSignalSpy refused(controller.get(), &DiagnosticsController::settingRefused);
        const auto shown = [&] {
            auto* e = controller->interfaces().first();
            return QStringList { QString::number(int(e->internetServer()->pingProtocol())),
                QString::number(int(e->gatewayServer()->pingProtocol())), e->awsServer()->host(),
                e->internetServer()->host() };
        };
        const QStringList monitors = shown();

        ASSERT_TRUE(controller->setProperty(c.property, c.wanted));
        EXPECT_EQ(changed.count(), 0);
        ASSERT_EQ(refused.count(), 1);
        EXPECT_EQ(refused.at(0).at(0).toString(), QString::fromLatin1(c.property));
        EXPECT_EQ(controller->property(c.property), before);
        EXPECT_EQ(shown(), monitors);
    }
}

// A reset whose erase the store refuses is a refusal as well: the stored value stays in force,
// on the monitors too, and no change signal comes.
TEST_F(DiagnosticsControllerTest, AResetTheStoreRefusesKeepsTheStoredValue)
{
    controller->setEnabled(true);
    ASSERT_FALSE(controller->interfaces().isEmpty());
    struct Case {
        const char* property;
        const char* name;
        QVariant stored;
    };
    for (const Case& c : {
             Case { "internetProtocol", "inet_proto", QVariant::fromValue(Pinger::Protocol::Tcp) },
             Case { "gatewayProtocol", "gw_proto", QVariant::fromValue(Pinger::Protocol::Udp) },
             Case { "awsEndpoint", "aws_endpoint2", QStringLiteral("127.0.0.8") },
             Case { "internetHost1", "inet_host1", QStringLiteral("Quad9") },
             Case { "internetHost2", "inet_host2", QStringLiteral("Quad9") },
         }) {
        SCOPED_TRACE(c.property);
        const QMetaProperty meta
            = controller->metaObject()->property(controller->metaObject()->indexOfProperty(c.property));
        ASSERT_TRUE(meta.write(controller.get(), c.stored));
        ASSERT_EQ(meta.read(controller.get()), c.stored);
        ASSERT_NO_FATAL_FAILURE(testsupport::refuseSettingErases(dir.path(), "internet_diagnostic__text", c.name));
        auto* e = controller->interfaces().first();
        const QStringList monitors { QString::number(int(e->internetServer()->pingProtocol())),
            QString::number(int(e->gatewayServer()->pingProtocol())), e->awsServer()->host(),
            e->internetServer()->host() };
        QSignalSpy changed(controller.get(), meta.notifySignal());
        QSignalSpy refused(controller.get(), &DiagnosticsController::settingRefused);

        ASSERT_TRUE(meta.reset(controller.get()));
        EXPECT_EQ(changed.count(), 0);
        ASSERT_EQ(refused.count(), 1);
        EXPECT_EQ(refused.at(0).at(0).toString(), QString::fromLatin1(c.property));
        EXPECT_EQ(meta.read(controller.get()), c.stored);
        EXPECT_EQ((QStringList { QString::number(int(e->internetServer()->pingProtocol())),
                      QString::number(int(e->gatewayServer()->pingProtocol())), e->awsServer()->host(),
                      e->internetServer()->host() }),
            monitors);
    }
}

// What older stores hold reads as ICMP without an Error; only the two other names choose those.
TEST_F(DiagnosticsControllerTest, StoredProtocolTextsReadQuietly)
{
    struct Case {
        const char* stored;
        Pinger::Protocol read;
    };
    for (const Case& c : { Case { "Icmp", Pinger::Protocol::Icmp }, Case { "icmp", Pinger::Protocol::Icmp },
             Case { "TCP", Pinger::Protocol::Icmp }, Case { "tcp", Pinger::Protocol::Tcp },
             Case { "udp", Pinger::Protocol::Udp } }) {
        testsupport::LogCapture log;
        EXPECT_TRUE(storage.internetDiagnostic.inetProto.write(QString::fromLatin1(c.stored)));
        EXPECT_TRUE(storage.internetDiagnostic.gwProto.write(QString::fromLatin1(c.stored)));
        EXPECT_EQ(controller->internetProtocol(), c.read) << c.stored;
        EXPECT_EQ(controller->gatewayProtocol(), c.read) << c.stored;
        EXPECT_FALSE(log.contains("Unknown protocol string")) << c.stored;
    }
}

} // namespace
