#include "interfaces/NetworkInterfacesModel.h"

#include "interfaces/ModelFixture.h"
#include "interfaces/NlmConnectivityMonitor.h"
#include "routes/gamepage/GamePageNetworkInterfacesModel.h"
#include "runtime/net/ConnectivityProbe.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using namespace interfacestest;

TEST(NetworkInterfacesModel, ModelsOrderByMetricThenIndexAndEndTheDiscoveryStep)
{
    ModelFixture f(false, true);
    f.addInterface(3, QStringLiteral("c"), macC, QStringLiteral("198.51.100.3"));
    f.addInterface(2, QStringLiteral("a"), macA, QStringLiteral("198.51.100.2"));
    f.addInterface(4, QStringLiteral("b"), macB, QStringLiteral("198.51.100.4"));
    f.queries->metrics.insert(2, { 10, {} });
    f.queries->metrics.insert(4, { 10, {} });
    QSignalSpy applied(f.model.get(), &services::NetworkInterfacesModel::miInterfacesApplied);
    QSignalSpy added(f.model.get(), &NetworkInterfacesModel::interfaceAdded);

    f.model->startMonitoring();
    EXPECT_TRUE(applied.count() == 1 || applied.wait(testsupport::walkStepBoundMs))
        << "nothing pending: the first pass hands the interfaces over at once";
    EXPECT_TRUE(f.model->interfacesApplied());
    EXPECT_EQ(f.activeNames(), (QStringList { "a:1", "b:2", "c:3" }));
    EXPECT_EQ(f.miNames(), (QStringList { "a:1", "b:2", "c:3" }));
    EXPECT_EQ(added.count(), 3);
    EXPECT_EQ(
        f.model->activeInterfaces().at(2)[QStringLiteral("metric")].toInt(), NetworkInterfacesModel::defaultMetric);
    EXPECT_EQ(f.model->primaryInterface()->systemIndex, 2);
    EXPECT_EQ(f.model->recordByIndex(3)->device, QStringLiteral("e1000e"));
    EXPECT_EQ(f.source->subscriptions, 1);

    f.model->stopMonitoring();
    EXPECT_FALSE(f.model->interfacesApplied()) << "the next start waits for its own hand-over";
    EXPECT_EQ(f.source->unsubscriptions, 1);
    EXPECT_EQ(f.activeNames().size(), 3) << "the last published lists stay";
}

TEST(NetworkInterfacesModel, OfflineInterfaceLeavesTheActiveListAndIsReportedDisconnectedOnce)
{
    ModelFixture f(false, true, macA);
    f.addInterface(2, QStringLiteral("a"), macA, QStringLiteral("198.51.100.2"));
    f.addInterface(3, QStringLiteral("c"), macC, QStringLiteral("198.51.100.3"));
    f.model->startMonitoring();
    ASSERT_EQ(f.activeNames(), (QStringList { "a:1", "c:2" }));
    ASSERT_TRUE(f.model->interfaceByMac(macA));

    QSignalSpy removed(f.model.get(), &NetworkInterfacesModel::interfaceRemoved);
    QSignalSpy disconnected(f.model.get(), &NetworkInterfacesModel::miInterfaceDisconnected);
    QSignalSpy ipv4(f.model.get(), &services::NetworkInterfacesModel::ipv4OnlineChanged);
    f.source->report.remove(2);
    f.source->fire();
    ASSERT_TRUE(removed.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(removed.at(0).at(0).toInt(), 2);
    EXPECT_EQ(f.activeNames(), (QStringList { "c:1" }));
    EXPECT_EQ(f.miNames(), (QStringList { "a:1", "c:2" })) << "chosen for multi-internet, it stays offered";
    EXPECT_FALSE(f.model->miInterfacesJson().at(0)[QStringLiteral("miActive")].toBool());
    EXPECT_FALSE(f.model->interfaceByMac(macA)) << "offline interfaces are not found by hardware address";
    EXPECT_TRUE(f.model->interfaceByIndex(2));
    QTest::qWait(100);
    EXPECT_EQ(disconnected.count(), 1);
    EXPECT_EQ(disconnected.at(0).at(0).toString(), QStringLiteral("a"));
    EXPECT_EQ(ipv4.count(), 0) << "another interface is still online";

    // Every interface offline: the flags follow once every probe has answered.
    QSignalSpy internet(f.model.get(), &services::NetworkInterfacesModel::hasInternetConnectionChanged);
    f.source->report.clear();
    f.source->fire();
    ASSERT_TRUE(internet.wait(testsupport::walkStepBoundMs));
    EXPECT_FALSE(f.model->hasInternetConnection());
    EXPECT_FALSE(f.model->ipv4Online());
}

TEST(NetworkInterfacesModel, SwitchingMultiInternetOffEmptiesItsListWithoutNotices)
{
    ModelFixture f(false, true, macA);
    f.addInterface(2, QStringLiteral("a"), macA, QStringLiteral("198.51.100.2"));
    QSignalSpy first(f.model.get(), &services::NetworkInterfacesModel::miInterfacesApplied);
    f.model->startMonitoring();
    ASSERT_TRUE(first.count() == 1 || first.wait(testsupport::walkStepBoundMs));
    ASSERT_EQ(f.miNames(), (QStringList { "a:1" }));
    QSignalSpy miChanged(f.model.get(), &services::NetworkInterfacesModel::miInterfacesModelChanged);
    QSignalSpy disconnected(f.model.get(), &NetworkInterfacesModel::miInterfaceDisconnected);
    QSignalSpy applied(f.model.get(), &services::NetworkInterfacesModel::miInterfacesApplied);

    f.context->multiInternet = false;
    f.model->refresh();
    EXPECT_EQ(miChanged.count(), 1);
    EXPECT_TRUE(f.model->miInterfacesJson().isEmpty());
    EXPECT_EQ(disconnected.count(), 0);
    EXPECT_TRUE(applied.count() == 1 || applied.wait(testsupport::walkStepBoundMs))
        << "a changed switch makes a changed pass";

    f.model->refresh();
    QTest::qWait(50);
    EXPECT_EQ(applied.count(), 1) << "nothing changed, nothing handed over";
}

TEST(NetworkInterfacesModel, GamePageListFollowsTheModelUnderTheModelTester)
{
    ModelFixture f(false, true, macA + "," + macB);
    f.addInterface(2, QStringLiteral("a"), macA, QStringLiteral("198.51.100.2"));
    f.addInterface(3, QStringLiteral("b"), macB, QStringLiteral("198.51.100.3"));
    GamePageNetworkInterfacesModel page(*f.model, nullptr);
    QAbstractItemModelTester tester(&page, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(page.rowCount(), 1);

    f.model->startMonitoring();
    ASSERT_EQ(page.rowCount(), 3);
    EXPECT_EQ(page.data(page.index(1), GamePageNetworkInterfacesModel::ConnectionName).toString(), QStringLiteral("a"));

    QSignalSpy reset(&page, &QAbstractItemModel::modelReset);
    f.source->report.remove(3);
    f.source->fire();
    ASSERT_TRUE(reset.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(page.rowCount(), 2);
}

TEST(NetworkInterfacesModel, MonitoringStartsOnceAndTheNoNlmPathJudgesByProbesAlone)
{
    testsupport::LogCapture log;
    ModelFixture f(true);
    EXPECT_TRUE(log.contains("[NetworkInterfaces] NLM disabled, relying only on fallback probes"));
    f.addInterface(2, QStringLiteral("a"), macA, QStringLiteral("198.51.100.2"));
    f.model->stopMonitoring();
    EXPECT_FALSE(log.contains("[NetworkInterfaces] Stop monitoring"));

    QSignalSpy applied(f.model.get(), &services::NetworkInterfacesModel::miInterfacesApplied);
    f.model->startMonitoring();
    f.model->startMonitoring();
    EXPECT_TRUE(log.contains("[NetworkInterfaces] Already monitoring"));
    EXPECT_EQ(f.source->subscriptions, 0) << "the system's service is never asked";
    const auto record = f.model->recordByIndex(2);
    ASSERT_TRUE(record);
    ASSERT_EQ(record->addresses.size(), 1u);
    EXPECT_NE(record->addresses.front().probe, nullptr) << "the system reports nothing, so a probe decides";
    EXPECT_TRUE(applied.count() == 1 || applied.wait(testsupport::walkStepBoundMs));
    EXPECT_TRUE(f.model->activeInterfaces().isEmpty()) << "the probe could not reach anything";

    f.model->stopMonitoring();
    EXPECT_EQ(record->addresses.front().probe, nullptr) << "stopping ends every probe";
}

TEST(NetworkInterfacesModel, SystemReportDecidesPerFamilyAndAProbeCoversTheOtherFamily)
{
    ModelFixture f;
    f.queries->system.push_back(FakeInterfaceQueries::makeInterface(
        5, QStringLiteral("e"), macA, { QStringLiteral("198.51.100.5"), QStringLiteral("2001:db8::5") }));
    f.queries->routes.insert(5, 3);
    f.source->report.insert(5, { true, false });
    f.model->startMonitoring();
    const auto record = f.model->recordByIndex(5);
    ASSERT_EQ(record->addresses.size(), 2u);
    EXPECT_TRUE(record->addresses[0].online);
    EXPECT_EQ(record->addresses[0].probe, nullptr);
    EXPECT_FALSE(record->addresses[1].online);
    ASSERT_NE(record->addresses[1].probe, nullptr);

    // The system now reports IPv6 too: the probe goes and the address is online at once.
    f.source->report[5].ipv6Internet = true;
    f.source->fire();
    QTRY_VERIFY_WITH_TIMEOUT(record->addresses[1].online, testsupport::walkStepBoundMs);
    EXPECT_EQ(record->addresses[1].probe, nullptr);
    EXPECT_TRUE(f.model->ipv6Online());
}

TEST(NetworkInterfacesModel, DiscoveryCreatesUpdatesAndRemovesRecords)
{
    testsupport::LogCapture log;
    ModelFixture f(false, true, QStringLiteral("02:00:00:00:00:0a,") + macB);
    f.addInterface(2, QStringLiteral("a"), macA, QStringLiteral("198.51.100.2"));
    f.addInterface(3, QStringLiteral("b"), macB, QStringLiteral("198.51.100.3"));
    f.addInterface(4, QStringLiteral("c"), macC, QStringLiteral("198.51.100.4"));
    f.addInterface(6, QStringLiteral("d"), QStringLiteral("02:00:00:00:00:0D"), QStringLiteral("198.51.100.6"));
    f.queries->devices.remove(4);
    SystemInterface loopback = FakeInterfaceQueries::makeInterface(1, "lo", "00:00:00:00:00:00", { "127.0.0.1" });
    loopback.loopback = true;
    f.queries->system.push_back(loopback);
    SystemInterface down = FakeInterfaceQueries::makeInterface(9, "down", "02:00:00:00:00:09", { "198.51.100.9" });
    down.up = false;
    f.queries->system.push_back(down);
    f.queries->routes.insert(9, 1);
    f.source->report.insert(9, { true, false });

    f.model->startMonitoring();
    QStringList indexes;
    for (const auto& r : f.model->records())
        indexes << QString::number(r->systemIndex);
    EXPECT_EQ(indexes, (QStringList { "2", "3", "4", "6", "9" })) << "loopback gets no record";
    EXPECT_FALSE(f.model->recordByIndex(2)->miEnabled()) << "hardware addresses match exactly, case included";
    EXPECT_TRUE(f.model->recordByIndex(3)->miEnabled());
    EXPECT_TRUE(f.model->recordByIndex(4)->device.isEmpty());
    EXPECT_TRUE(log.contains("[NetworkInterfaces] Cannot fill description for network interface #4: no such adapter"));
    EXPECT_TRUE(f.model->recordByIndex(9)->addresses.empty());
    EXPECT_TRUE(log.contains("[NetworkInterfaces] Skip interface #9 because it's not up"));

    // The down interface comes up: change detection sees it and the pass gives it its address.
    QSignalSpy added(f.model.get(), &NetworkInterfacesModel::interfaceAdded);
    f.queries->find(9)->up = true;
    ASSERT_TRUE(added.wait(testsupport::walkStepBoundMs));
    EXPECT_TRUE(log.contains("[NetworkInterfaces] New interface detected: #9"));
    EXPECT_EQ(f.model->recordByIndex(9)->addresses.size(), 1u);

    // A rename alone starts no pass; the next pass takes it without rebuilding that interface.
    f.queries->find(3)->humanReadableName = QStringLiteral("b renamed");
    const int reads = f.queries->listReads;
    QTRY_VERIFY_WITH_TIMEOUT(f.queries->listReads >= reads + 3, testsupport::walkStepBoundMs);
    EXPECT_EQ(f.model->recordByIndex(3)->name(), QStringLiteral("b"));
    log.clear();
    QSignalSpy changedSignal(f.model.get(), &NetworkInterfacesModel::interfaceChanged);
    f.queries->find(2)->addressEntries.first().setIp(QHostAddress(QStringLiteral("198.51.100.22")));
    ASSERT_TRUE(changedSignal.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(f.model->recordByIndex(3)->name(), QStringLiteral("b renamed"));
    EXPECT_TRUE(log.contains("[NetworkInterfaces] Interface #2 changed, rebuilding addresses"));
    EXPECT_FALSE(log.contains("[NetworkInterfaces] Interface #3 changed, rebuilding addresses"));

    // Two interfaces vanish in one pass; the others keep their order.
    QSignalSpy removed(f.model.get(), &NetworkInterfacesModel::interfaceRemoved);
    f.queries->system.erase(std::remove_if(f.queries->system.begin(), f.queries->system.end(),
                                [](const SystemInterface& s) { return s.index == 3 || s.index == 6; }),
        f.queries->system.end());
    QTRY_COMPARE_WITH_TIMEOUT(removed.count(), 2, testsupport::walkStepBoundMs);
    indexes.clear();
    for (const auto& r : f.model->records())
        indexes << QString::number(r->systemIndex);
    EXPECT_EQ(indexes, (QStringList { "2", "4", "9" }));
    EXPECT_TRUE(log.contains("[NetworkInterfaces] Interface removed: #3"));
    EXPECT_TRUE(log.contains("[NetworkInterfaces] Interface removed: #6"));
}

TEST(NetworkInterfacesModel, SavingChoicesKeepsAbsentAdaptersAndDropsEmptyParts)
{
    ModelFixture f;
    f.context->macs = QStringLiteral("aa:aa,,") + macB;
    f.addInterface(3, QStringLiteral("b"), macB, QStringLiteral("198.51.100.3"));
    f.addInterface(4, QStringLiteral("c"), macC, QStringLiteral("198.51.100.4"));
    f.model->startMonitoring();
    ASSERT_TRUE(f.model->recordByIndex(3)->miEnabled());

    f.model->recordByIndex(3)->setMiEnabled(false);
    EXPECT_TRUE(f.model->saveMiEnabledMacs());
    EXPECT_EQ(f.context->macs, QStringLiteral("aa:aa"));

    f.model->recordByIndex(4)->setMiEnabled(true);
    EXPECT_TRUE(f.model->saveMiEnabledMacs());
    EXPECT_TRUE(f.model->saveMiEnabledMacs());
    EXPECT_EQ(f.context->macs, QStringLiteral("aa:aa,") + macC);
}

TEST(NetworkInterfacesModel, PauseThroughTheApplicationsInterfaceStopsTheChecks)
{
    ModelFixture f;
    f.addInterface(2, QStringLiteral("a"), macA, QStringLiteral("198.51.100.2"));
    services::NetworkInterfacesModel& shared = *f.model;

    shared.pauseConnectivityCheck(0ms);
    EXPECT_FALSE(f.model->isConnectivityCheckPaused()) << "not monitoring: nothing to pause";
    f.model->startMonitoring();
    shared.pauseConnectivityCheck(0ms);
    EXPECT_FALSE(f.model->isConnectivityCheckPaused()) << "a pause of no time is none";
    // The settings' adapter restart pauses through the application's interface, not this class.
    shared.pauseConnectivityCheck(1h);
    EXPECT_TRUE(f.model->isConnectivityCheckPaused());
    f.model->stopMonitoring();
}
