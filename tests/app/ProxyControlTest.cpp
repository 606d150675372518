// Proxy control: the driver choice, start and stop, the driver restart, the reactions to the
// proxy's errors, and multi-internet's tie to NetFilter.
#include "support/LifecycleFixture.h"

#include "app/adapters/AppMultiInternetContext.h"
#include "app/services/ProxyService.h"
#include "app/services/TrackEvents.h"
#include "support/StubBridgePool.h"

#include <win/NamedMutex.h>

namespace lifecycletest {
namespace {

using testsupport::FakeProxy;

class ProxyControlTest : public LifecycleTest {
protected:
    void SetUp() override
    {
        dialogs = std::make_unique<QSignalSpy>(ErrorInterface::instance(), &ErrorInterface::displayDialog);
        notices = std::make_unique<QSignalSpy>(ErrorInterface::instance(), &ErrorInterface::displayNotification);
    }

    // An application whose login has its event service, so the proxy's errors are reported.
    void makeSignedInApp()
    {
        makeApp();
        app->account = std::make_shared<Account>();
        app->startAfterLogin(QStringLiteral("session"));
    }

    std::vector<QString> dialogTitles()
    {
        std::vector<QString> titles;
        for (const auto& args : *dialogs)
            titles.push_back(args.at(0).toString());
        dialogs->clear();
        dismissAllDialogs();
        return titles;
    }

    QString method() { return storage->packetRedirection.method2.read().toString(); }

    std::unique_ptr<QSignalSpy> dialogs;
    std::unique_ptr<QSignalSpy> notices;
};

struct DriverCase {
    const char* method;
    const char* remoteDefault; // null: no remote configuration value
    bool winpkf;
    bool nfsdk;
    std::optional<DivertDriver> result;
    const char* methodAfter;
    std::optional<DivertDriver> changed;
};

TEST_F(ProxyControlTest, TheDriverIsChosenAsTheTableSays)
{
    constexpr auto W = DivertDriver::WinpkFilter;
    constexpr auto N = DivertDriver::NetFilter;
    const DriverCase cases[] = {
        { "winpkf", nullptr, true, true, W, "winpkf", std::nullopt },
        { "winpkf", nullptr, false, true, N, "nfsdk", N },
        { "nfsdk", nullptr, true, true, N, "nfsdk", std::nullopt },
        { "nfsdk", nullptr, true, false, W, "winpkf", W },
        { "WINPKF", nullptr, false, true, N, "WINPKF", std::nullopt },
        { "bogus", nullptr, true, false, W, "winpkf", W },
        { "auto", nullptr, true, true, N, "auto", std::nullopt },
        { "auto", "winpkf", true, true, W, "auto", std::nullopt },
        { "auto", "winpkf", false, true, N, "auto", std::nullopt },
        { "auto", "nfsdk", true, false, W, "auto", std::nullopt },
        { "auto", "bogus", true, true, N, "auto", std::nullopt },
        { "auto", "", true, false, W, "auto", std::nullopt },
        { "winpkf", nullptr, false, false, std::nullopt, "winpkf", std::nullopt },
        { "auto", "winpkf", false, false, std::nullopt, "auto", std::nullopt },
    };
    makeApp();
    app->setWebServices({ { QStringLiteral("127.0.0.1"), 1 } });
    auto* config = factory->latest.remoteConfig.data();
    ASSERT_TRUE(config);
    QSignalSpy changed(app.get(), &BrevanoApp::divertDriverChanged);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " / " + (c.remoteDefault ? c.remoteDefault : "none") + " / "
            + (c.winpkf ? "W" : "-") + (c.nfsdk ? "N" : "-"));
        EXPECT_TRUE(storage->packetRedirection.method2.write(QString::fromLatin1(c.method)));
        config->method = c.remoteDefault ? QString::fromLatin1(c.remoteDefault) : QString();
        factory->packetDrivers->winpkf = c.winpkf;
        factory->packetDrivers->nfsdk = c.nfsdk;
        changed.clear();
        EXPECT_EQ(app->getDivertDriver(), c.result);
        EXPECT_EQ(method(), c.methodAfter);
        ASSERT_EQ(changed.count(), c.changed ? 1 : 0);
        if (c.changed) {
            EXPECT_EQ(changed[0][0].value<DivertDriver>(), *c.changed);
        }
        // A second choice finds the rewritten setting and changes nothing more.
        changed.clear();
        EXPECT_EQ(app->getDivertDriver(), c.result);
        EXPECT_EQ(changed.count(), 0);
    }
}

TEST_F(ProxyControlTest, AFailedStartReleasesTheProxySoTheNextStartWorks)
{
    for (const bool stopsItself : { false, true }) {
        SCOPED_TRACE(stopsItself ? "the proxy reports its stop" : "the proxy never reports");
        factory = std::make_shared<testsupport::FakeServiceFactory>();
        bool fail = true;
        factory->configureProxy = [&](FakeProxy& p) {
            p.startResult = !fail;
            p.failedStartStops = stopsItself;
        };
        makeApp();
        QSignalSpy started(app.get(), &BrevanoApp::proxy_started);
        QSignalSpy stopped(app.get(), &BrevanoApp::proxy_stopped);

        EXPECT_FALSE(app->startProxy());
        EXPECT_FALSE(app->hasProxy());
        EXPECT_EQ(stopped.count(), 1);
        EXPECT_EQ(started.count(), 0);

        fail = false;
        EXPECT_TRUE(app->startProxy());
        ASSERT_EQ(started.count(), 1);
        EXPECT_EQ(started[0][0].value<DivertDriver>(), DivertDriver::NetFilter);
        EXPECT_TRUE(factory->latest.zombieConnCloser->started);
        waitUntil([] { return false; }, 50ms);
        EXPECT_EQ(stopped.count(), 1) << "a late stop of the released proxy ends nothing";
        EXPECT_TRUE(app->hasProxy());
        closeApp();
    }
}

TEST_F(ProxyControlTest, AStartIsRefusedWhenItCannotOrNeedNotRun)
{
    makeApp();
    ASSERT_TRUE(app->startProxy());
    EXPECT_FALSE(app->startProxy()) << "never a second proxy";
    EXPECT_EQ(factory->journal->count("create Proxy"), 1);
    app->stopProxy(false);
    ASSERT_FALSE(app->hasProxy());

    app->setStatus(AppStatus::DoLogout);
    EXPECT_FALSE(app->startProxy());
    app->setStatus(AppStatus::Started);
    EXPECT_TRUE(dialogTitles().empty()) << "refused silently";

    // No driver at all.
    factory->packetDrivers->nfsdk = false;
    EXPECT_FALSE(app->startProxy());
    EXPECT_EQ(dialogTitles(), std::vector<QString> { "Proxy error" });
    EXPECT_EQ(LogKeeper::count("No packet redirection methods available", 0), 2) << "the dialog's line and its own";

    // No driver, but the NDIS device opens once the pending restart is done.
    factory->packetDrivers->winpkfDevice = true;
    win::NamedMutex pendingRestart(L"Global\\Brevano_IsRebootRequired");
    app->checkRebootRequired();
    EXPECT_FALSE(app->startProxy());
    ASSERT_EQ(dialogs->count(), 1);
    EXPECT_EQ((*dialogs)[0][0].toString(), "Restart needed");
    EXPECT_EQ((*dialogs)[0][3].toString(), "Cancel");
    EXPECT_EQ((*dialogs)[0][4].toString(), "Restart");
    answerDialog(true);
    EXPECT_EQ(factory->systemTweaks->reboots, 1);
    dialogs->clear();
}

TEST_F(ProxyControlTest, TheUserStopAsksWhileConnectionsAreOpen)
{
    makeApp();
    QSignalSpy stopped(app.get(), &BrevanoApp::proxy_stopped);
    ASSERT_TRUE(app->startProxy());
    // A connection record alive anywhere counts, listed or not.
    auto open = testsupport::stubConnection(5);
    app->connections.push_back(open);

    app->stopProxy(true);
    EXPECT_EQ(dialogTitles(), std::vector<QString> { "Turn off Brevano optimization" });
    EXPECT_TRUE(app->hasProxy()) << "Cancel keeps it running";
    app->stopProxy(true);
    ASSERT_EQ(dialogs->count(), 1);
    answerDialog(true);
    EXPECT_FALSE(app->hasProxy());
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_TRUE(app->connections.empty()) << "every open connection was handed to the closed handling";
    EXPECT_TRUE(open->closed_at.has_value());
    open.reset();

    ASSERT_TRUE(app->startProxy());
    app->stopProxy(true);
    EXPECT_FALSE(app->hasProxy()) << "no question without connections";

    // A stop the proxy reported at once leaves no stop pending: a restart starts at once.
    app->restartProxyWithDriver();
    EXPECT_TRUE(app->hasProxy());
    dialogs->clear();
}

TEST_F(ProxyControlTest, ADriverRestartDuringAStopStartsTheProxyOnceAfterTheStop)
{
    factory->configureProxy = [](FakeProxy& p) { p.stopMode = FakeProxy::StopMode::Later; };
    makeApp();
    QSignalSpy started(app.get(), &BrevanoApp::proxy_started);
    ASSERT_TRUE(app->startProxy());
    app->stopProxy(false);
    app->restartProxyWithDriver();
    app->restartProxyWithDriver();
    ASSERT_TRUE(waitUntil([&] { return started.count() == 2; }));
    waitUntil([] { return false; }, 50ms);
    EXPECT_EQ(started.count(), 2);
    EXPECT_EQ(factory->journal->count("create Proxy"), 2);

    // With the proxy running, a restart stops it and starts it again.
    app->restartProxyWithDriver();
    ASSERT_TRUE(waitUntil([&] { return started.count() == 3; }));
    EXPECT_EQ(factory->journal->count("create Proxy"), 3);
}

struct ErrorCase {
    const char* name;
    ProxyErrorCode code;
    const char* method;
    bool winpkf;
    std::vector<QString> dialogs;
    int notifications;
    std::vector<QString> errors;
    const char* methodAfter;
    const char* restartedWith; // null: no new proxy
    bool running;
    const char* analyticsDriver; // null: no analytics event
};

TEST_F(ProxyControlTest, TheProxysErrorsAreAnsweredAsTheTableSays)
{
    const ErrorCase cases[] = {
        { "driver not loaded", ProxyErrorCode::DriverNotLoaded, "nfsdk", true, { "Proxy error" }, 0,
            { "WinpkFilter is not loaded" }, "nfsdk", nullptr, false, nullptr },
        { "firewall with NDIS: switch to WFP", ProxyErrorCode::FirewallBlocked, "winpkf", true, {}, 1,
            { "Firewall blocks Proxy (winpktfilter)" }, "nfsdk", "nfsdk", true, "winpktfilter" },
        { "firewall with WFP: no switch", ProxyErrorCode::FirewallBlocked, "nfsdk", true, { "Proxy is inactive" }, 1,
            { "Firewall blocks Proxy (nfsdk)" }, "nfsdk", nullptr, true, "nfsdk" },
        { "bad version with NDIS available: fall back", ProxyErrorCode::BadDriverVersion, "nfsdk", true, { "Proxy" }, 0,
            { "Bad driver version" }, "winpkf", "winpkf", true, nullptr },
        { "bad version without NDIS: stop", ProxyErrorCode::BadDriverVersion, "nfsdk", false, { "Proxy" }, 0,
            { "Bad driver version" }, "nfsdk", nullptr, false, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        factory = std::make_shared<testsupport::FakeServiceFactory>();
        factory->packetDrivers->winpkf = c.winpkf;
        makeSignedInApp();
        EXPECT_TRUE(storage->packetRedirection.method2.write(QString::fromLatin1(c.method)));
        ASSERT_TRUE(app->startProxy());
        dialogs->clear();
        notices->clear();
        auto* first = factory->latest.proxy.data();
        auto* events = factory->latest.eventService.data();

        Q_EMIT first->specific_error_occurred(c.code);
        waitUntil([] { return false; }, 50ms);

        EXPECT_EQ(dialogTitles(), c.dialogs);
        EXPECT_EQ(notices->count(), c.notifications);
        if (c.notifications) {
            EXPECT_EQ((*notices)[0][2].toString(), "warning");
        }
        EXPECT_EQ(events->errors, c.errors);
        EXPECT_EQ(method(), c.methodAfter);
        EXPECT_EQ(app->hasProxy(), c.running);
        EXPECT_EQ(factory->journal->count("create Proxy"), c.restartedWith ? 2 : 1);
        if (c.restartedWith) {
            EXPECT_EQ(factory->latest.proxy->startedWith, packetDriverFromName(QString::fromLatin1(c.restartedWith)));
        }
        const auto& track = factory->trackEvents->events;
        ASSERT_EQ(track.size(), c.analyticsDriver ? 1u : 0u);
        if (c.analyticsDriver) {
            EXPECT_EQ(track[0].first, services::TrackEvent::APP_SYSTEM_FIREWALL_BLOCK_WARNING);
            EXPECT_EQ(track[0].second.value("network_driver").toString(), c.analyticsDriver);
        }
        closeApp();
    }
}

TEST_F(ProxyControlTest, TheDriverSwitchesNeverAlternate)
{
    factory->packetDrivers->winpkf = true;
    makeSignedInApp();
    ASSERT_TRUE(app->startProxy()); // NetFilter
    Q_EMIT factory->latest.proxy->specific_error_occurred(ProxyErrorCode::BadDriverVersion);
    ASSERT_TRUE(waitUntil([&] { return factory->journal->count("proxy start winpkf") == 1; }));
    dialogTitles();

    // The fallback holds: a firewall block now does not switch back to NetFilter.
    Q_EMIT factory->latest.proxy->specific_error_occurred(ProxyErrorCode::FirewallBlocked);
    waitUntil([] { return false; }, 50ms);
    EXPECT_EQ(dialogTitles(), std::vector<QString> { "Proxy is inactive" });
    EXPECT_EQ(method(), "winpkf");
    EXPECT_EQ(factory->journal->count("proxy start nfsdk"), 1);

    // Until the user stops the proxy.
    app->stopProxy(false);
    ASSERT_TRUE(app->startProxy());
    Q_EMIT factory->latest.proxy->specific_error_occurred(ProxyErrorCode::FirewallBlocked);
    ASSERT_TRUE(waitUntil([&] { return factory->journal->count("proxy start nfsdk") == 2; }));
    EXPECT_EQ(method(), "nfsdk");

    // A code the proxy does not have is logged, not raised.
    Q_EMIT factory->latest.proxy->specific_error_occurred(static_cast<ProxyErrorCode>(7));
    EXPECT_EQ(LogKeeper::count("Unknown proxy error code: 7", 0), 1);
    // A generic error is shown with its text and stops the proxy.
    Q_EMIT factory->latest.proxy->generic_error_occurred(QStringLiteral("Cannot update filter rules"));
    ASSERT_GE(dialogs->count(), 1);
    EXPECT_EQ(dialogs->last().at(1).toString(), "Cannot update filter rules");
    EXPECT_FALSE(app->hasProxy());
    dialogTitles();
}

TEST_F(ProxyControlTest, MultiInternetNeedsNetFilter)
{
    factory->packetDrivers->winpkf = true;
    makeApp({ "--skip-update" }, [](DiskStorage& s) {
        EXPECT_TRUE(s.replication.isEnabled.write(true));
        EXPECT_TRUE(s.packetRedirection.method2.write(QStringLiteral("winpkf")));
    });
    EXPECT_FALSE(app->enableMultiInternet()) << "NetFilter was not the driver at start-up";
    QSignalSpy changed(app.get(), &BrevanoApp::enableMultiInternetChanged);

    EXPECT_FALSE(app->setEnableMultiInternet(true));
    EXPECT_EQ(LogKeeper::count("Cannot enable multi-internet without WFP", 0), 1);
    EXPECT_TRUE(storage->replication.isEnabled.read().toBool()) << "the setting is left alone";

    EXPECT_TRUE(storage->packetRedirection.method2.write(QStringLiteral("nfsdk")));
    EXPECT_TRUE(app->setEnableMultiInternet(true));
    EXPECT_FALSE(app->setEnableMultiInternet(true)) << "unchanged";
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(factory->latest.networkInterfaces->refreshes, 1);

    Q_EMIT app->divertDriverChanged(DivertDriver::WinpkFilter);
    EXPECT_FALSE(app->enableMultiInternet());
    EXPECT_FALSE(storage->replication.isEnabled.read().toBool());
    EXPECT_EQ(LogKeeper::count("Disabling multi-internet, as the driver changed", 3), 1);
}

// Multi-internet switched off while the store refuses: off for this run, and the application's
// context says the store still holds it on.
TEST_F(ProxyControlTest, AMultiInternetSwitchOffTheStoreRefusesIsKnownToLastForThisRun)
{
    makeApp({ "--skip-update" }, [](DiskStorage& s) { EXPECT_TRUE(s.replication.isEnabled.write(true)); });
    ASSERT_TRUE(app->enableMultiInternet());
    AppMultiInternetContext context(*app);
    EXPECT_TRUE(context.multiInternetSwitchStored());
    ASSERT_NO_FATAL_FAILURE(testsupport::refuseSettingWrites(dir.path(), "replication__integer", "is_enabled"));
    EXPECT_TRUE(context.setEnableMultiInternet(false));
    EXPECT_FALSE(app->enableMultiInternet());
    EXPECT_TRUE(storage->replication.isEnabled.read().toBool());
    EXPECT_FALSE(context.multiInternetSwitchStored());
}

TEST_F(ProxyControlTest, TheClientStartReportsTheDriversAndTurnsTheShaperOffBesideDrWeb)
{
    factory->packetDrivers->drWeb = true;
    factory->trafficShaperEnabled = true;
    QSignalSpy drWeb(ErrorInterface::instance(), &ErrorInterface::trafficShaperDisabledForDrWebConfict);
    makeApp();
    EXPECT_EQ(drWeb.count(), 1);
    EXPECT_FALSE(factory->latest.trafficShaper.lock()->enabled);
    EXPECT_EQ(LogKeeper::count("[TrafficShaper] Disable to prevent Dr.Web conflict", 3), 1);
    std::vector<std::pair<QString, QString>> reports;
    for (const auto& report : factory->diagnostics->reports)
        if (report.first != "status")
            reports.push_back(report);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].first, "redir_drivers");
    EXPECT_EQ(reports[0].second, R"({"current_driver":"nfsdk","winpktfilter_available":false,"nfsdk_available":true})");
    EXPECT_EQ(reports[1].first, "config");
    EXPECT_EQ(reports[1].second,
        R"({"high_udp_ports":true,"win_perf_counters":true,"ntfs_last_access":false,"win_update_delivery_optimiz":false})");
}

} // namespace
} // namespace lifecycletest
