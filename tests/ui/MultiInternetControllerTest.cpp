// The multi-internet controller over an interface model of described interfaces: ranks turned
// into interface metrics and registry values (in a stand-in store of the test's own), the
// renewal's commands through a fake runner with the deferred discovery restart, the counters,
// the discovery indicator and the switch.
#include "ui/qml/MultiInternetController.h"

#include "interfaces/ModelFixture.h"
#include "support/FakeCommandRunner.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <win/RegistryKey.h>
#include <win/StandInStore.h>
#include <win/ip_helper.h>
#include <win/ip_interface.h>

#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace interfacestest;
using testsupport::FakeCommandRunner;

namespace {

class FakeMultiInternetContext : public MultiInternetContext {
public:
    bool enabled = true;
    bool refuse = false;
    // The store refuses the switch: it holds what it held before.
    bool storeRefuses = false;
    bool storedValue = true;
    std::function<void(bool)> changed;

    bool multiInternetSwitchStored() const override { return storedValue == enabled; }
    bool enableMultiInternet() const override { return enabled; }
    bool setEnableMultiInternet(bool enable) override
    {
        if (refuse || enable == enabled)
            return false;
        enabled = enable;
        if (!storeRefuses)
            storedValue = enable;
        if (changed)
            changed(enable);
        return true;
    }
    void watchMultiInternet(QObject*, std::function<void(bool)> onChange) override { changed = std::move(onChange); }
};

const std::wstring guidA = L"{0000000A-0000-0000-0000-000000000000}";
// Indices no interface of this machine has, so the stand-in interface table holds only the rows
// the test writes.
constexpr int a = 4002;
constexpr int b = 4003;

class MultiInternetControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        store = std::make_shared<win::StandInStore>(folder.path().toStdString());
        // Interface a has both families and a GUID; interface b has IPv4 only and no GUID. The
        // registry has no key of either until one is written.
        for (const auto& [family, index] : { std::pair { win::AfInet, a }, { win::AfInet6, a }, { win::AfInet, b } })
            store->put("ip-interfaces", win::ipInterfaceRecordName(family, std::uint32_t(index)),
                { { "automatic-metric", "1" }, { "metric", "25" } });
        f.queries->interfaceSettings = store;
        f.queries->metrics.insert(a, { 25, QString::fromStdWString(guidA) });
        f.addInterface(a, QStringLiteral("Wi-Fi 2"), macA, QStringLiteral("198.51.100.2"));
        f.addInterface(b, QStringLiteral("b"), macB, QStringLiteral("198.51.100.3"));
        runner = new FakeCommandRunner;
        controller = std::make_unique<MultiInternetController>(context, *f.model, runner, store);
        controller->renewSettleDelay = std::chrono::milliseconds(50);
        QSignalSpy applied(f.model.get(), &services::NetworkInterfacesModel::miInterfacesApplied);
        f.model->startMonitoring();
        ASSERT_TRUE(applied.count() > 0 || applied.wait(testsupport::walkStepBoundMs));
    }

    // The metric written for the family and interface; nothing when none was.
    std::optional<int> metric(int family, int index) const
    {
        const auto row = store->get("ip-interfaces", win::ipInterfaceRecordName(family, std::uint32_t(index)));
        if (!row || row->at("automatic-metric") != "0")
            return std::nullopt;
        return std::stoi(row->at("metric"));
    }
    std::optional<std::uint32_t> registryMetric() const
    {
        win::RegistryKey key(store);
        std::uint32_t value = 0;
        if (!key.open(win::RegistryKey::LocalMachine,
                MultiInternetController::interfaceRegistryKey(QString::fromStdWString(guidA)), false,
                win::RegistryKey::View64)
            || !key.readDword(L"InterfaceMetric", value))
            return std::nullopt;
        return value;
    }

    QTemporaryDir folder;
    std::shared_ptr<win::StandInStore> store;
    ModelFixture f { false, true, macA + "," + macB };
    FakeMultiInternetContext context;
    FakeCommandRunner* runner = nullptr;
    std::unique_ptr<MultiInternetController> controller;
};

} // namespace

TEST_F(MultiInternetControllerTest, RanksBecomeMetricsOnBothFamiliesAndInTheRegistry)
{
    testsupport::LogCapture log;
    QSignalSpy renewNeeded(controller.get(), &MultiInternetController::ipAddressRenewNeededChanged);
    ASSERT_EQ(f.miNames(), (QStringList { "Wi-Fi 2:1", "b:2" }));
    // b has no key to keep its metric in: in force, not for good.
    ASSERT_EQ(controller->setNetworkInterfacesPriorities({ { macA, 2 }, { macB, 1 } }),
        MultiInternetController::PrioritySetUntilRestart);
    EXPECT_EQ(f.miNames(), (QStringList { "b:1", "Wi-Fi 2:2" })) << "the saved order is the published one";
    EXPECT_EQ(metric(win::AfInet, a), 11);
    EXPECT_EQ(metric(win::AfInet6, a), 11);
    EXPECT_EQ(metric(win::AfInet, b), 10);
    EXPECT_EQ(metric(win::AfInet6, b), std::nullopt) << "an interface without IPv6 has nothing to rank there";
    EXPECT_EQ(registryMetric(), 11u);
    EXPECT_TRUE(log.contains("Cannot persist interface b (#4003) priority across reboots"));
    EXPECT_FALSE(log.contains("Cannot persist interface Wi-Fi 2"));
    EXPECT_TRUE(controller->ipAddressRenewNeeded());

    // Equal ranks are accepted; a second save is announced although renewal is already due. A
    // rank past the system's range is taken as the highest one.
    ASSERT_TRUE(controller->setNetworkInterfacesPriorities({ { macA, 2147483647 }, { macB, 1 } }));
    EXPECT_EQ(metric(win::AfInet, a), MultiInternetController::highestRank + MultiInternetController::metricOffset);
    // With a key for each interface the ranks are kept for good.
    f.queries->metrics.insert(b, { 25, QStringLiteral("{00000000-0000-0000-0000-00000000000b}") });
    ASSERT_EQ(
        controller->setNetworkInterfacesPriorities({ { macA, 1 }, { macB, 2 } }), MultiInternetController::PrioritySet);
    EXPECT_EQ(f.miNames(), (QStringList { "Wi-Fi 2:1", "b:2" }));
    ASSERT_EQ(renewNeeded.count(), 3);
    EXPECT_TRUE(renewNeeded[1][0].toBool());
}

TEST_F(MultiInternetControllerTest, InvalidRanksChangeNothing)
{
    const QString before = QStringLiteral("00:00:00:00:00:01"); // sorts before every other key
    const struct {
        const char* name;
        QVariantMap priorities;
        std::string logged;
    } cases[] = {
        { "zero", { { macA, 0 }, { macB, 1 } }, "Invalid interface priority for 02:00:00:00:00:0A: 0" },
        { "negative", { { macA, 1 }, { macB, -3 } }, "Invalid interface priority for 02:00:00:00:00:0B: -3" },
        { "not a number", { { macA, QStringLiteral("first") }, { macB, 1 } },
            "Invalid interface priority for 02:00:00:00:00:0A: first" },
        { "unknown address", { { macA, 1 }, { macB, 2 }, { before, 3 } },
            "Interface with mac address 00:00:00:00:00:01 not found" },
        { "one left out", { { macA, 1 } }, "Not all the interfaces priorities have been specified" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        QSignalSpy renewNeeded(controller.get(), &MultiInternetController::ipAddressRenewNeededChanged);
        EXPECT_FALSE(controller->setNetworkInterfacesPriorities(c.priorities));
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_EQ(metric(win::AfInet, a), std::nullopt);
        EXPECT_EQ(metric(win::AfInet, b), std::nullopt);
        EXPECT_EQ(renewNeeded.count(), 0);
    }
}

TEST_F(MultiInternetControllerTest, RenewalRunsPerChosenInterfaceAndDefersDiscoveryRestarts)
{
    testsupport::LogCapture log;
    runner->script(1, { 1, false, {} });
    runner->script(2, { 0, false, QStringLiteral("no such program") });
    ASSERT_TRUE(controller->setNetworkInterfacesPriorities({ { macA, 1 }, { macB, 2 } }));
    QSignalSpy renewNeeded(controller.get(), &MultiInternetController::ipAddressRenewNeededChanged);

    controller->renewIpAddresses();
    EXPECT_TRUE(controller->isRenewing());
    EXPECT_FALSE(controller->ipAddressRenewNeeded());
    ASSERT_EQ(renewNeeded.count(), 1);
    EXPECT_TRUE(f.model->isConnectivityCheckPaused());
    controller->renewIpAddresses(); // dropped: one renewal at a time
    for (int i = 0; i < 3; ++i)
        controller->restartInterfacesDiscovery();
    EXPECT_TRUE(controller->isDeferredDiscoveryPending());
    const auto startsBefore = log.matching("[NetworkInterfaces] Monitoring started").size();

    ASSERT_TRUE(testsupport::waitUntil([&] { return !controller->isRenewing(); }));
    const QString ipconfig = QStringLiteral("C:\\Windows\\System32\\ipconfig.exe");
    EXPECT_EQ(runner->started,
        (QStringList { ipconfig + " /release Wi-Fi 2", ipconfig + " /renew Wi-Fi 2", ipconfig + " /release b",
            ipconfig + " /renew b" }));
    EXPECT_TRUE(log.contains("IP renewal command failed: " + ipconfig.toStdString() + " /renew Wi-Fi 2 (exit code 1)"));
    EXPECT_TRUE(
        log.contains("IP renewal command could not start: " + ipconfig.toStdString() + " /release b: no such program"));
    EXPECT_EQ(log.matching("Running deferred discovery after IP renew.").size(), 1u);
    EXPECT_EQ(log.matching("[NetworkInterfaces] Monitoring started").size(), startsBefore + 1)
        << "three requests, one restart";
    EXPECT_FALSE(controller->isDeferredDiscoveryPending());

    // Without a pending request the renewal just ends; with multi-internet off a restart is not
    // even deferred.
    controller->renewIpAddresses();
    context.enabled = false;
    controller->restartInterfacesDiscovery();
    EXPECT_FALSE(controller->isDeferredDiscoveryPending());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !controller->isRenewing(); }));
    EXPECT_TRUE(log.contains("IP renew completed \u2014 no pending discovery."));
    EXPECT_EQ(runner->started.size(), 8);
}

TEST_F(MultiInternetControllerTest, WithNoInterfaceChosenEveryAddressIsRenewed)
{
    f.model->setMiInterfaceEnabled(a, false);
    f.model->setMiInterfaceEnabled(b, false);
    controller->renewIpAddresses();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !controller->isRenewing(); }));
    EXPECT_EQ(runner->started,
        (QStringList { "C:\\Windows\\System32\\ipconfig.exe /release", "C:\\Windows\\System32\\ipconfig.exe /renew" }));
}

// A choice of interfaces the store refused is not taken: the list stays as stored, nothing
// reaches the routing library, and the refusal is said; a choice the store took says nothing.
TEST_F(MultiInternetControllerTest, AnInterfaceChoiceTheStoreRefusesIsNotTakenAndIsSaid)
{
    QSignalSpy notStored(controller.get(), &MultiInternetController::interfacesNotStored);
    QSignalSpy listChanged(controller.get(), &MultiInternetController::networkInterfacesModelChanged);
    ASSERT_EQ(f.context->macs, macA + "," + macB) << "both chosen at the start";
    ASSERT_EQ(f.model->handedOverRecords().size(), 2u);
    const auto enabledIn = [](const QJsonArray& list) {
        QStringList names;
        for (const auto& value : list)
            if (value.toObject().value("miEnabled").toBool())
                names << value.toObject().value("name").toString();
        return names;
    };

    f.context->refuseMacs = true;
    controller->enableNetworkInterface(b, false);
    EXPECT_EQ(notStored.count(), 1);
    EXPECT_EQ(listChanged.count(), 0);
    EXPECT_EQ(enabledIn(controller->networkInterfacesModel()), (QStringList { "Wi-Fi 2", "b" }));
    EXPECT_EQ(controller->getEnabledInterfaces(), (QStringList { "Wi-Fi 2", "b" }));
    EXPECT_EQ(controller->numEnabledInterfaces(), 2);
    EXPECT_EQ(f.model->handedOverRecords().size(), 2u) << "the routing library keeps the stored choice";
    EXPECT_EQ(f.context->macs, macA + "," + macB);

    f.context->refuseMacs = false;
    controller->enableNetworkInterface(b, false);
    EXPECT_EQ(notStored.count(), 1);
    EXPECT_EQ(controller->getEnabledInterfaces(), QStringList { "Wi-Fi 2" });
    EXPECT_EQ(enabledIn(controller->networkInterfacesModel()), QStringList { "Wi-Fi 2" });
    EXPECT_EQ(f.model->handedOverRecords().size(), 1u);
    EXPECT_EQ(f.context->macs, macA);
}

TEST_F(MultiInternetControllerTest, CountersFollowTheListAndTheSwitchAndDiscoveryAreMirrored)
{
    QSignalSpy listChanged(controller.get(), &MultiInternetController::networkInterfacesModelChanged);
    QSignalSpy enabledCount(controller.get(), &MultiInternetController::numEnabledInterfacesChanged);
    controller->enableNetworkInterface(b, false);
    ASSERT_GE(listChanged.count(), 1);
    EXPECT_EQ(controller->numEnabledInterfaces(), 1);
    EXPECT_EQ(controller->numActiveInterfaces(), 1);
    EXPECT_EQ(controller->networkInterfacesModel().size(), 2) << "b is online, so it stays offered";
    EXPECT_EQ(controller->getEnabledInterfaces(), QStringList { "Wi-Fi 2" });

    // A discovery shows as running until a quiet second after it ended.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !controller->interfacesDiscoveryRunning(); }));
    QSignalSpy running(controller.get(), &MultiInternetController::interfacesDiscoveryRunningChanged);
    QSignalSpy finished(controller.get(), &MultiInternetController::finished);
    Q_EMIT f.model->discoveryStarted();
    EXPECT_TRUE(controller->interfacesDiscoveryRunning());
    Q_EMIT f.model->discoveryFinished();
    EXPECT_TRUE(controller->interfacesDiscoveryRunning());
    ASSERT_TRUE(finished.wait(testsupport::walkStepBoundMs));
    EXPECT_FALSE(controller->interfacesDiscoveryRunning());
    EXPECT_EQ(running.count(), 2);

    // The switch: a refusal changes nothing; a change is announced; off empties the names.
    QSignalSpy switched(controller.get(), &MultiInternetController::enableMultiInternetChanged);
    context.refuse = true;
    controller->setProperty("enableMultiInternet", false);
    EXPECT_TRUE(controller->enableMultiInternet());
    EXPECT_EQ(switched.count(), 0);
    context.refuse = false;
    controller->resetEnableMultiInternet();
    ASSERT_EQ(switched.count(), 1);
    EXPECT_FALSE(switched[0][0].toBool());
    EXPECT_TRUE(controller->getEnabledInterfaces().isEmpty());
    controller->resetEnableMultiInternet();
    EXPECT_EQ(switched.count(), 1);

    // A switch-off the store refused lasts for this run only, and is said so; one it took is not.
    QSignalSpy thisRunOnly(controller.get(), &MultiInternetController::offForThisRunOnly);
    controller->setEnableMultiInternet(true);
    context.storeRefuses = true;
    controller->setEnableMultiInternet(false);
    EXPECT_FALSE(controller->enableMultiInternet());
    EXPECT_EQ(thisRunOnly.count(), 1);
    context.storeRefuses = false;
    controller->setEnableMultiInternet(true);
    controller->setEnableMultiInternet(false);
    EXPECT_EQ(thisRunOnly.count(), 1);
}
