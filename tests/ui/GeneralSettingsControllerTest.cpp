// The general settings: what each option stores and reads back, what it hands to the runtime,
// the hot key and the ping protocols, the redirection method with its refusals, the legacy
// driver's installation, autostart on the first run and the network reset.
#include "ui/qml/GeneralSettingsController.h"
#include "app/storage/DiskStorage.h"
#include "support/FakeCommandRunner.h"
#include "support/FakeGeneralSettingsContext.h"
#include "support/SettingsStoreFixture.h"
#include "support/TestSupport.h"

#include <libbrevano/network_map.h>

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testsupport::FakeCommandRunner;
using testsupport::FakeGeneralSettingsContext;
using RouteOption = GeneralSettingsContext::RouteOption;

class GeneralSettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(testsupport::openSettings(store, folder.path()));
        context.store = &store;
    }

    // Made on first use, so a test can set the context up first.
    GeneralSettingsController& settings()
    {
        if (!controller) {
            installer = new FakeCommandRunner;
            reset = new FakeCommandRunner;
            controller = std::make_unique<GeneralSettingsController>(
                context, GeneralSettingsController::Runners { installer, reset });
        }
        return *controller;
    }

    // The values a change signal carried, as text.
    static QStringList carried(const QSignalSpy& spy)
    {
        QStringList values;
        for (const auto& call : spy)
            values << call.at(0).toString();
        return values;
    }

    QTemporaryDir folder;
    DiskStorage store;
    FakeGeneralSettingsContext context;
    FakeCommandRunner* installer = nullptr;
    FakeCommandRunner* reset = nullptr;
    std::unique_ptr<GeneralSettingsController> controller;
};

TEST_F(GeneralSettingsTest, eachSwitchStoresReadsBackSignalsAndResetsToItsValue)
{
    struct Case {
        const char* property;
        StorageSetting& setting;
        bool storedDefault;
        bool resetValue;
    };
    const Case cases[] = {
        { "activateWhenStart", store.general.activateWhenStart, true, true },
        { "minimizeBrevano", store.general.minimizeOnClose, true, true },
        { "displayNotification", store.general.displayNotifications, false, false },
        { "serverUnavailableAlerts", store.general.serverUnavailableAlerts, true, true },
        { "enableHighDPI", store.general.enableHighDpi, false, true },
        { "realTimeOptimization", store.routes.realtimeOptimization, false, false },
        { "smartOptimization", store.routes.smartOptimization2, true, true },
        { "enableHighPriorityQoS", store.routes.highQos, true, true },
        { "allowDualRoutes", store.routes.dualBridge, true, true },
        { "enableHighUdpPorts", store.routes.highUdpPorts, true, true },
        { "hotkeyToStop", store.tunnelKick.isEnabled, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        const QMetaProperty property
            = settings().metaObject()->property(settings().metaObject()->indexOfProperty(c.property));
        ASSERT_TRUE(property.isValid());
        ASSERT_TRUE(property.isResettable());
        QSignalSpy changes(&settings(), property.notifySignal());
        EXPECT_EQ(property.read(&settings()).toBool(), c.storedDefault);

        ASSERT_TRUE(property.write(&settings(), !c.storedDefault));
        EXPECT_EQ(c.setting.read().toInt(), int(!c.storedDefault));
        EXPECT_EQ(property.read(&settings()).toBool(), !c.storedDefault);
        // No comparison with the old value: writing it again stores and signals again.
        ASSERT_TRUE(property.write(&settings(), !c.storedDefault));
        EXPECT_EQ(changes.count(), 2);

        // A reset writes only when the value differs from the reset value.
        property.write(&settings(), !c.resetValue);
        const int before = changes.count();
        ASSERT_TRUE(property.reset(&settings()));
        EXPECT_EQ(property.read(&settings()).toBool(), c.resetValue);
        EXPECT_EQ(changes.count(), before + 1);
        ASSERT_TRUE(property.reset(&settings()));
        EXPECT_EQ(changes.count(), before + 1);
    }
    EXPECT_TRUE(settings().newFeatureAvailable());
    settings().setNewFeatureAvailable(false);
    EXPECT_EQ(store.general.newFeatureId.read().toInt(), 1);
    EXPECT_FALSE(settings().newFeatureAvailable());
}

TEST_F(GeneralSettingsTest, accuracyTakesOnlyItsThreeNamesAndReadsOtherNumbersAsHigh)
{
    QSignalSpy changes(&settings(), &GeneralSettingsController::accuracyInRouteChanged);
    EXPECT_EQ(settings().accuracyInRoute(), "high");
    settings().setAccuracyInRoute(QStringLiteral("medium"));
    EXPECT_EQ(store.routes.optimizationAccuracy.read().toInt(), 50);
    EXPECT_EQ(settings().accuracyInRoute(), "medium");
    settings().setAccuracyInRoute(QStringLiteral("Medium"));
    settings().setAccuracyInRoute(QString());
    EXPECT_EQ(carried(changes), QStringList { "medium" });
    settings().setAccuracyInRoute(QStringLiteral("low"));
    EXPECT_EQ(store.routes.optimizationAccuracy.read().toInt(), 0);
    EXPECT_TRUE(store.routes.optimizationAccuracy.write(75));
    EXPECT_EQ(settings().accuracyInRoute(), "high");
}

TEST_F(GeneralSettingsTest, theHotKeyIsStoredInTwoPartsAndHandedToTheGuiThread)
{
    EXPECT_EQ(settings().hotkeyToStopAllConnections(), 0x6000051);
    settings().setHotkeyToStopAllConnections(0x8000041);
    EXPECT_EQ(store.tunnelKick.keyCode.read().toInt(), 0x41);
    EXPECT_EQ(store.tunnelKick.modifiers.read().toInt(), 0x8000000);
    EXPECT_EQ(settings().hotkeyToStopAllConnections(), 0x8000041);
    settings().resetHotkeyToStopAllConnections();
    EXPECT_EQ(store.tunnelKick.keyCode.read().toInt(), 0);
    EXPECT_EQ(store.tunnelKick.modifiers.read().toInt(), 0);
    settings().setHotkeyToStop(true);
    // The hot key object is touched later, on the GUI thread.
    EXPECT_TRUE(context.journal.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return context.journal.size() == 3; }, testsupport::walkStepBoundMs));
    EXPECT_EQ(context.journal, (QStringList { "kick keys 41 8000000", "kick keys 0 0", "kick enabled 1" }));
}

// Smart optimization switched, or reset to default, with the store refusing: the runtime's filter
// stays as stored, and the switch reads the stored value.
TEST_F(GeneralSettingsTest, aRefusedSmartOptimizationLeavesTheRuntimeAsStored)
{
    settings().setSmartOptimization(false);
    ASSERT_EQ(context.smartOptimizations, std::vector<bool> { false });
    ASSERT_NO_FATAL_FAILURE(testsupport::refuseSettingWrites(folder.path(), "routes__integer", "smart_optimization2"));
    QSignalSpy changes(&settings(), &GeneralSettingsController::smartOptimizationChanged);

    settings().setSmartOptimization(true);
    settings().resetSmartOptimization();
    EXPECT_FALSE(settings().smartOptimization());
    EXPECT_EQ(context.smartOptimizations, std::vector<bool> { false }) << "the runtime never asked";
    ASSERT_EQ(changes.count(), 2);
    EXPECT_FALSE(changes.at(0).at(0).toBool());
    EXPECT_FALSE(changes.at(1).at(0).toBool());
}

// The key and its modifiers are one shortcut: a refusal of either half leaves both as stored,
// for the hot key's own setter and for the restart shortcut putting the earlier one back after
// the system refused the new one.
TEST_F(GeneralSettingsTest, aKeyNeverStandsBesideAnotherShortcutsModifiers)
{
    constexpr int earlier = 0x6000051; // Ctrl+Shift+Q, the default
    constexpr int altJ = 0x800004a;
    ASSERT_NO_FATAL_FAILURE(testsupport::refuseSettingWrites(folder.path(), "tunnel_kick_integer", "modifiers"));
    settings().setHotkeyToStopAllConnections(altJ);
    EXPECT_EQ(settings().hotkeyToStopAllConnections(), earlier);
    EXPECT_EQ(store.tunnelKick.keyCode.read().toInt(), 0x6000051);

    // The system refuses Alt+J, and the store then refuses the earlier shortcut's key code.
    QTemporaryDir caseFolder;
    DiskStorage caseStore;
    ASSERT_NO_FATAL_FAILURE(testsupport::openSettings(caseStore, caseFolder.path()));
    ASSERT_TRUE(caseStore.tunnelKick.isEnabled.write(1));
    caseStore.withDatabase([](QSqlDatabase& db) {
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral(
            "CREATE TRIGGER refuse_earlier_key BEFORE UPDATE ON tunnel_kick_integer WHEN NEW.name = 'key_code' "
            "AND NEW.value = 81 BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")));
    });
    FakeGeneralSettingsContext caseContext;
    caseContext.store = &caseStore;
    caseContext.refusedKeys.insert(altJ);
    GeneralSettingsController controller(caseContext, { new FakeCommandRunner, new FakeCommandRunner });
    QSignalSpy answered(&controller, &GeneralSettingsController::restartShortcutApplied);
    controller.applyRestartShortcut(altJ);
    ASSERT_TRUE(answered.count() == 1 || answered.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(answered.at(0), (QVariantList { false, true, false })) << "not put back, and said so";
    EXPECT_EQ(controller.hotkeyToStopAllConnections(), altJ) << "the refused one, whole, is what stays stored";
    EXPECT_EQ(caseContext.journal.last(), "kick keys 51 6000000") << "the hot key keeps the earlier one";
}

// "Yes, apply" of the restart shortcut: stored and handed to the hot key, and answered once the
// hot key took it. A combination the system refuses, a shortcut that cannot be switched on, or a
// store that refuses the write: answered false, with the earlier combination and switch in force.
TEST_F(GeneralSettingsTest, theRestartShortcutIsConfirmedOnlyOnceTheSystemTookIt)
{
    constexpr int earlier = 0x6000051; // Ctrl+Shift+Q, the default
    constexpr int ctrlK = 0x400004b;
    struct Case {
        const char* name;
        bool wasOn;
        int combination;
        bool refusedKeys;
        bool unavailable;
        bool refusedStore;
        bool registered;
    };
    for (const Case& c : {
             Case { "a new combination", true, ctrlK, false, false, false, true },
             Case { "switched on with the stored one", false, 0, false, false, false, true },
             Case { "a combination the system refuses", true, ctrlK, true, false, false, false },
             Case { "switched on where no hot key can be", false, ctrlK, false, true, false, false },
             Case { "a store that refuses the write", true, ctrlK, false, false, true, false },
         }) {
        SCOPED_TRACE(c.name);
        QTemporaryDir caseFolder;
        DiskStorage caseStore;
        ASSERT_NO_FATAL_FAILURE(testsupport::openSettings(caseStore, caseFolder.path()));
        ASSERT_TRUE(caseStore.tunnelKick.isEnabled.write(int(c.wasOn)));
        if (c.refusedStore)
            ASSERT_NO_FATAL_FAILURE(
                testsupport::refuseSettingWrites(caseFolder.path(), "tunnel_kick_integer", "key_code"));
        FakeGeneralSettingsContext caseContext;
        caseContext.store = &caseStore;
        caseContext.kickUnavailable = c.unavailable;
        if (c.refusedKeys)
            caseContext.refusedKeys.insert(c.combination);
        GeneralSettingsController controller(caseContext, { new FakeCommandRunner, new FakeCommandRunner });
        QSignalSpy answered(&controller, &GeneralSettingsController::restartShortcutApplied);

        controller.applyRestartShortcut(c.combination);
        ASSERT_TRUE(answered.count() == 1 || answered.wait(testsupport::walkStepBoundMs));
        EXPECT_EQ(answered.at(0).at(0).toBool(), c.registered);
        EXPECT_EQ(answered.at(0).at(1).toBool(), !c.refusedStore) << "stored, so the system was asked";
        EXPECT_TRUE(answered.at(0).at(2).toBool()) << "what is in force is stored";
        const int wanted = c.combination ? c.combination : earlier;
        EXPECT_EQ(controller.hotkeyToStopAllConnections(), c.registered ? wanted : earlier);
        EXPECT_EQ(controller.hotkeyToStop(), c.registered || c.wasOn);
        if (c.refusedStore)
            EXPECT_TRUE(caseContext.journal.isEmpty()) << "nothing stored, nothing registered";
        else if (!c.registered)
            EXPECT_EQ(caseContext.journal.last(), "kick keys 51 6000000") << "the hot key keeps the earlier one";
    }
}

// The accuracy box reads the level back to tell a refused write: a level the store refused reads
// as the stored one.
TEST_F(GeneralSettingsTest, aRefusedAccuracyLevelReadsBackAsTheStoredOne)
{
    settings().setProperty("accuracyInRoute", QStringLiteral("medium"));
    ASSERT_EQ(settings().property("accuracyInRoute").toString(), "medium");
    ASSERT_NO_FATAL_FAILURE(
        testsupport::refuseSettingWrites(folder.path(), "routes__integer", "optimization_accuracy"));
    settings().setProperty("accuracyInRoute", QStringLiteral("low"));
    EXPECT_EQ(settings().property("accuracyInRoute").toString(), "medium");
    EXPECT_EQ(store.routes.optimizationAccuracy.read().toInt(), 50);
}

// Every option the store refuses: the refusal is said by the option's name, the change signal
// carries the stored value, the file keeps it, and nothing reaches the runtime or the hot key.
TEST_F(GeneralSettingsTest, eachWriteTheStoreRefusesIsSaidByNameAndChangesNothing)
{
    struct Case {
        const char* property;
        const char* table;
        const char* name;
        QVariant wanted;
        QVariant before;
    };
    const Case cases[] = {
        { "activateWhenStart", "general__integer", "activate_when_start", false, true },
        { "minimizeBrevano", "general__integer", "minimize_on_close", false, true },
        { "displayNotification", "general__integer", "display_notifications", true, false },
        { "serverUnavailableAlerts", "general__integer", "server_unavailable_alerts", false, true },
        { "enableHighDPI", "general__integer", "enable_high_dpi", true, false },
        { "newFeatureAvailable", "general__integer", "new_feature_id", false, true },
        { "realTimeOptimization", "routes__integer", "realtime_optimization", true, false },
        { "smartOptimization", "routes__integer", "smart_optimization2", false, true },
        { "enableHighPriorityQoS", "routes__integer", "high_qos", false, true },
        { "allowDualRoutes", "routes__integer", "dual_bridge", false, true },
        { "enableHighUdpPorts", "routes__integer", "high_udp_ports", false, true },
        { "accuracyInRoute", "routes__integer", "optimization_accuracy", QStringLiteral("low"),
            QStringLiteral("high") },
        { "upperProtocolForRoutes", "routes__text", "upper_ping_protocols", QStringLiteral("tcp"),
            QStringLiteral("auto") },
        { "lowerProtocolForRoutes", "routes__text", "lower_ping_protocols", QStringLiteral("ipv4"),
            QStringLiteral("auto") },
        { "hotkeyToStop", "tunnel_kick_integer", "is_enabled", true, false },
        { "hotkeyToStopAllConnections", "tunnel_kick_integer", "key_code", 0x800004b, 0x6000051 },
        { "packetRedirectionMethod", "packet_redirection__text", "method2", QStringLiteral("nfsdk"),
            QStringLiteral("auto") },
    };
    context.available = { DivertDriver::WinpkFilter, DivertDriver::NetFilter };
    for (const Case& c : cases)
        ASSERT_NO_FATAL_FAILURE(testsupport::refuseSettingWrites(folder.path(), c.table, c.name));
    libbrevano::UpperPingProtocols::m_user_protocols.store(0);
    libbrevano::LowerPingProtocols::m_user_protocols.store(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        const QMetaProperty property
            = settings().metaObject()->property(settings().metaObject()->indexOfProperty(c.property));
        ASSERT_TRUE(property.isValid());
        QSignalSpy refused(&settings(), &GeneralSettingsController::settingRefused);
        QSignalSpy changes(&settings(), property.notifySignal());
        ASSERT_EQ(property.read(&settings()), c.before);

        ASSERT_TRUE(property.write(&settings(), c.wanted));
        ASSERT_EQ(refused.count(), 1);
        EXPECT_EQ(refused.at(0).at(0).toString(), c.property);
        ASSERT_EQ(changes.count(), 1);
        EXPECT_EQ(changes.at(0).at(0), c.before) << "the signal carries the stored value";
        EXPECT_EQ(property.read(&settings()), c.before);
    }
    ASSERT_TRUE(testsupport::passTimers(std::chrono::milliseconds(0))); // what the calls queued
    EXPECT_TRUE(context.postedRouteOptions().empty());
    EXPECT_TRUE(context.journal.isEmpty()) << context.journal.join(", ").toStdString();
    EXPECT_EQ(libbrevano::UpperPingProtocols::m_user_protocols.load(), 0);
    EXPECT_EQ(libbrevano::LowerPingProtocols::m_user_protocols.load(), 0);
}

TEST_F(GeneralSettingsTest, pingProtocolsStoreAnyTextAndPushTheirCode)
{
    struct Case {
        const char* property;
        const char* text;
        const char* readBack;
        std::atomic<std::int32_t>& pushed;
        int code;
    };
    const Case cases[] = {
        { "upperProtocolForRoutes", "icmp", "icmp", libbrevano::UpperPingProtocols::m_user_protocols, 1 },
        { "upperProtocolForRoutes", "tcp_udp", "tcp_udp", libbrevano::UpperPingProtocols::m_user_protocols, 4 },
        { "upperProtocolForRoutes", "xyz", "auto", libbrevano::UpperPingProtocols::m_user_protocols, 0 },
        { "lowerProtocolForRoutes", "ipv4_and_ipv6", "ipv4_and_ipv6", libbrevano::LowerPingProtocols::m_user_protocols,
            2 },
        { "lowerProtocolForRoutes", "IPv4", "auto", libbrevano::LowerPingProtocols::m_user_protocols, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.pushed.store(-1);
        settings().setProperty(c.property, QString::fromLatin1(c.text));
        EXPECT_EQ(settings().property(c.property).toString(), c.readBack);
        EXPECT_EQ(c.pushed.load(), c.code);
    }
    EXPECT_EQ(store.routes.upperPingProtocols.read().toString(), "xyz");
    libbrevano::UpperPingProtocols::m_user_protocols.store(0);
    libbrevano::LowerPingProtocols::m_user_protocols.store(0);
}

TEST_F(GeneralSettingsTest, routeOptionsWrittenThroughThePoolReachTheRuntimeInOrder)
{
    settings().asyncSetProperty(QStringLiteral("allowDualRoutes"), true, nullptr);
    settings().asyncSetProperty(QStringLiteral("allowDualRoutes"), false, nullptr);
    settings().asyncSetProperty(QStringLiteral("realTimeOptimization"), true, nullptr);
    settings().asyncSetProperty(QStringLiteral("enableHighUdpPorts"), false, nullptr);
    settings().asyncSetProperty(QStringLiteral("enableHighPriorityQoS"), true, nullptr);
    settings().waitForWrites();
    const std::vector<std::pair<RouteOption, bool>> expected {
        { RouteOption::MultibridgeRoutes, true },
        { RouteOption::MultibridgeRoutes, false },
        { RouteOption::BackgroundRoutesUpdate, true },
        { RouteOption::HighUdpPorts, false },
        { RouteOption::QualitativeSocketQos, true },
    };
    EXPECT_EQ(context.postedRouteOptions(), expected);
    EXPECT_FALSE(store.routes.dualBridge.read().toBool());
}

TEST_F(GeneralSettingsTest, aMethodChangeIsStoredOrRefusedAndTheScreenToldWhatIsInForce)
{
    struct Case {
        const char* name;
        std::set<DivertDriver> available;
        const char* storedBefore;
        bool proxyRunning;
        const char* chosen;
        const char* storedAfter;
        QStringList signalled;
        QStringList journal;
    };
    const auto winpkf = DivertDriver::WinpkFilter;
    const auto nfsdk = DivertDriver::NetFilter;
    const Case cases[] = {
        { "unavailable beta driver", { winpkf }, "auto", false, "nfsdk", "auto", { "winpkf" },
            { "error Cannot change packet redirection method / Beta - WFP driver is not available" } },
        { "unavailable legacy driver", { nfsdk }, "nfsdk", false, "winpkf", "nfsdk", { "nfsdk" },
            { "error Cannot change packet redirection method / Legacy - NDIS driver is not available" } },
        { "no driver at all", {}, "winpkf", false, "nfsdk", "winpkf", { "winpkf" }, {} },
        { "unknown name", { winpkf, nfsdk }, "nfsdk", false, "ndis", "nfsdk", { "nfsdk" }, {} },
        { "automatic while the proxy runs", { winpkf, nfsdk }, "winpkf", true, "auto", "auto", { "auto" },
            { "driver nfsdk", "restart proxy" } },
        { "the driver in use again", { winpkf, nfsdk }, "winpkf", true, "winpkf", "winpkf", { "winpkf" },
            { "driver winpkf" } },
        { "another driver without a proxy", { winpkf, nfsdk }, "winpkf", false, "nfsdk", "nfsdk", { "nfsdk" },
            { "driver nfsdk" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.reset();
        context.journal.clear();
        context.available = c.available;
        context.proxyRunning = c.proxyRunning;
        EXPECT_TRUE(store.packetRedirection.method2.write(QString::fromLatin1(c.storedBefore)));
        QSignalSpy changes(&settings(), &GeneralSettingsController::packetRedirectionMethodChanged);
        settings().setPacketRedirectionMethod(QString::fromLatin1(c.chosen));
        // The refusal's answer comes from the event loop.
        ASSERT_TRUE(testsupport::passTimers(std::chrono::milliseconds(0)));
        EXPECT_EQ(store.packetRedirection.method2.read().toString(), c.storedAfter);
        EXPECT_EQ(carried(changes), c.signalled);
        EXPECT_EQ(context.journal, c.journal);
    }
}

TEST_F(GeneralSettingsTest, thePendingRestartIsOfferedBeforeTheLegacyDriverIsChosen)
{
    context.available = { DivertDriver::NetFilter };
    context.winpkfLoaded = true;
    context.rebootRequired = true;
    EXPECT_TRUE(store.packetRedirection.method2.write(QStringLiteral("nfsdk")));
    ASSERT_TRUE(settings().ndisRequiresReboot());
    QSignalSpy changes(&settings(), &GeneralSettingsController::packetRedirectionMethodChanged);

    settings().setPacketRedirectionMethod(QStringLiteral("winpkf"));
    ASSERT_TRUE(context.dialog);
    std::unique_ptr<DialogCallback> declined(context.dialog);
    EXPECT_EQ(context.journal.value(0),
        "dialog Restart needed / Please restart the system to use the NDIS driver / 1 / Cancel / Restart / 0");
    Q_EMIT declined->dismissed();
    EXPECT_EQ(carried(changes), QStringList { "nfsdk" });
    EXPECT_EQ(store.packetRedirection.method2.read().toString(), "nfsdk");

    settings().setPacketRedirectionMethod(QStringLiteral("winpkf"));
    std::unique_ptr<DialogCallback> accepted(context.dialog);
    Q_EMIT accepted->rightButtonClicked();
    Q_EMIT accepted->dismissed();
    EXPECT_EQ(store.packetRedirection.method2.read().toString(), "winpkf");
    EXPECT_EQ(context.journal.last(), "reboot");
    EXPECT_EQ(changes.count(), 1);

    // The proxy started with the other driver after a fall-back: the screen shows it.
    ASSERT_TRUE(context.proxyStarted);
    context.proxyStarted(DivertDriver::NetFilter);
    EXPECT_EQ(carried(changes), (QStringList { "nfsdk", "nfsdk" }));
    EXPECT_TRUE(store.packetRedirection.method2.write(QStringLiteral("auto")));
    context.proxyStarted(DivertDriver::NetFilter);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(GeneralSettingsTest, theLegacyDriverInstallsOnceAtATimeAndSucceedsOnlyWhenItLoads)
{
    struct Case {
        const char* name;
        FakeCommandRunner::Outcome outcome;
        bool loadsAfterwards;
        bool succeeded;
    };
    const Case cases[] = {
        { "installed", { 0, false, {} }, true, true },
        { "tool ends well, driver absent", { 0, false, {} }, false, false },
        { "tool fails", { 2, false, {} }, true, false },
        { "tool missing", { 0, false, QStringLiteral("No such file") }, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.reset();
        context.winpkfLoaded = false;
        settings();
        installer->script(0, c.outcome);
        QSignalSpy finished(&settings(), &GeneralSettingsController::ndisInstallFinished);
        QSignalSpy progress(&settings(), &GeneralSettingsController::ndisInstallInProgressChanged);
        ASSERT_TRUE(settings().installNdisDriver());
        EXPECT_FALSE(settings().installNdisDriver());
        EXPECT_TRUE(settings().ndisInstallInProgress());
        context.winpkfLoaded = c.loadsAfterwards;
        ASSERT_TRUE(finished.wait(testsupport::walkStepBoundMs));
        EXPECT_EQ(finished.at(0).at(0).toBool(), c.succeeded);
        EXPECT_EQ(settings().ndisInstalled(), c.succeeded);
        EXPECT_FALSE(settings().ndisInstallInProgress());
        EXPECT_EQ(carried(progress), (QStringList { "true", "false" }));
        EXPECT_EQ(installer->started,
            QStringList { "/opt/b/snetcfg.exe -v -l /opt/b/drivers/ndbrevno_lwf.inf -c s -i nt_ndbrevno" });
        ASSERT_TRUE(testsupport::passTimers(std::chrono::milliseconds(0))); // what the calls queued
        EXPECT_EQ(finished.count(), 1);
        if (c.succeeded) {
            EXPECT_FALSE(settings().installNdisDriver()) << "installed already";
        }
    }
}

TEST_F(GeneralSettingsTest, autostartIsSwitchedOnOnceOnAFirstRunAndLeftAloneAfterAnUpdate)
{
    settings().enableAutostartByDefault();
    EXPECT_TRUE(store.general.autostartDefaultApplied.read().toBool());
    ASSERT_EQ(context.tasks->tasks.size(), 1u);
    EXPECT_TRUE(settings().startAutomatically());
    settings().setStartAutomatically(false);
    settings().enableAutostartByDefault();
    EXPECT_TRUE(context.tasks->tasks.empty()) << "a second call does nothing";
    // A reset while off makes the task again.
    settings().resetStartAutomatically();
    EXPECT_EQ(context.tasks->tasks.size(), 1u);

    controller.reset();
    context.tasks = std::make_shared<testsupport::FakeTaskFolder>();
    EXPECT_TRUE(store.general.autostartDefaultApplied.write(0));
    EXPECT_TRUE(store.user.email.write(QStringLiteral("player@example.com")));
    settings().enableAutostartByDefault();
    EXPECT_TRUE(store.general.autostartDefaultApplied.read().toBool());
    EXPECT_TRUE(context.tasks->tasks.empty());
}

TEST_F(GeneralSettingsTest, anUnreachableTaskLibraryReadsOffAndAFailedSwitchAnnouncesOff)
{
    context.taskLibraryFails = true;
    QSignalSpy changes(&settings(), &GeneralSettingsController::startAutomaticallyChanged);
    EXPECT_FALSE(settings().startAutomatically());
    settings().setStartAutomatically(true);
    EXPECT_EQ(carried(changes), QStringList { "false" });
    EXPECT_EQ(context.journal, QStringList { "error Cannot modify startup / no task library" });
}

TEST_F(GeneralSettingsTest, theNetworkResetPausesTheChecksAndRelaysItsProgress)
{
    reset = nullptr;
    settings();
    reset->holdCommands(true);
    QSignalSpy progress(&settings(), &GeneralSettingsController::networkResetProgress);
    QSignalSpy success(&settings(), &GeneralSettingsController::networkResetSuccess);
    settings().resetNetwork();
    settings().resetNetwork();
    EXPECT_EQ(context.journal, (QStringList { "pause checks 10000", "pause checks 10000" }));
    EXPECT_EQ(reset->started.size(), 1) << "no second sequence";
    reset->holdCommands(false);
    reset->finishRunning();
    ASSERT_TRUE(success.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(progress.count(), 13);
    EXPECT_EQ(reset->started.first(), "C:\\Windows\\System32\\ipconfig.exe /release");

    reset->holdCommands(true);
    settings().resetNetwork();
    settings().stopResetNetwork();
    EXPECT_EQ(reset->kills, 1);
}

} // namespace
