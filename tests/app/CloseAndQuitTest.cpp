// The end of the program: the close request's questions, the bounded waits of a quit, the
// endings the service triggers, quits that do not come through the close request, and the
// start-up update check that leads to the first client start.
#include "support/LifecycleFixture.h"

#include "app/dialogs/ErrorInterface.h"
#include "app/services/TrackEvents.h"
#include "support/StubBridgePool.h"

#include <QElapsedTimer>
#include <QTimer>

namespace lifecycletest {
namespace {

// An application with a signed-in session made without the service: an account and the
// services of a login.
class SessionTest : public LifecycleTest {
protected:
    void startSession(std::vector<std::string> options = { "--skip-update" })
    {
        makeApp(std::move(options));
        app->account = std::make_shared<Account>();
        app->account->userId = 7;
        app->account->hardwareId = "A";
        app->startAfterLogin(QStringLiteral("session-1"));
    }
};

TEST_F(SessionTest, TheCloseRequestConfirmsTheTurnOffThenAsksForTheSurveyThenQuits)
{
    makeApp();
    QSignalSpy dialogs(ErrorInterface::instance(), &ErrorInterface::displayDialog);
    QSignalSpy survey(app.get(), &BrevanoApp::npsCloseModalRequested);
    QSignalSpy loggedOut(app.get(), &BrevanoApp::loggedOut);
    const auto open = testsupport::stubConnection(5); // one proxied connection is open
    app->connections.push_back(open);

    app->requestClose(false, false);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs[0][0].toString(), "Turn off Brevano optimization");
    EXPECT_EQ(dialogs[0][4].toString(), "Yes, turn off?");
    EXPECT_EQ(dialogs[0][6].toString(), "Do you want to continue?");
    answerDialog(false); // Cancel ends this close attempt
    EXPECT_EQ(survey.count(), 0);

    app->requestClose(false, false);
    ASSERT_EQ(dialogs.count(), 2) << "the next close asks again";
    answerDialog(true);
    ASSERT_EQ(survey.count(), 1);
    EXPECT_TRUE(survey[0][0].toBool());
    EXPECT_FALSE(app->quitRequested);

    app->clearNpsClosePending();
    EXPECT_TRUE(app->quitRequested);
    EXPECT_EQ(loggedOut.count(), 1);
    EXPECT_EQ(app->getStatus(), AppStatus::Logout);
    EXPECT_FALSE(app->clientBase) << "a quit starts no new runtime";

    app->requestClose(false, false);
    EXPECT_EQ(dialogs.count(), 2);
    EXPECT_EQ(survey.count(), 1);
}

TEST_F(SessionTest, MinimisingToTheTrayAsksForTheSurveyAndStopsNothing)
{
    makeApp();
    QSignalSpy survey(app.get(), &BrevanoApp::npsCloseModalRequested);
    QSignalSpy tray(app.get(), &BrevanoApp::minimizeToTrayRequested);
    QSignalSpy dialogs(ErrorInterface::instance(), &ErrorInterface::displayDialog);
    const auto open = testsupport::stubConnection(6);
    app->connections.push_back(open);

    app->requestClose(false, true);
    EXPECT_EQ(dialogs.count(), 0) << "no turn-off question on the way to the tray";
    ASSERT_EQ(survey.count(), 1);
    EXPECT_EQ(tray.count(), 0);
    app->clearNpsClosePending();
    EXPECT_EQ(tray.count(), 1);
    EXPECT_FALSE(app->quitRequested);
    EXPECT_TRUE(app->isClientStarted());
    EXPECT_EQ(app->getStatus(), AppStatus::Started);
}

TEST_F(SessionTest, ACloseDuringTheStopIsRefused)
{
    factory->configureProxy = [](testsupport::FakeProxy& p) { p.stopMode = testsupport::FakeProxy::StopMode::Never; };
    makeApp();
    ASSERT_TRUE(app->startProxy());
    app->logout(false);
    ASSERT_TRUE(app->isStopInProgress());
    app->requestClose(true, false);
    EXPECT_EQ(LogKeeper::count("Stop already in progress", 4), 1);
    EXPECT_FALSE(app->quitRequested);
}

struct QuitWaitCase {
    const char* name;
    bool analyticsAnswers;
    bool eventsAnswer;
    bool iconsEnd;
};

TEST_F(SessionTest, AQuitWaitsForPendingSendsAtMostTheirBound)
{
    const QuitWaitCase cases[] = {
        { "every service answers", true, true, true },
        { "analytics never answers", false, true, true },
        { "the event service never answers", true, false, true },
        { "nothing answers", false, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        factory = std::make_shared<FakeServiceFactory>();
        startSession();
        auto* analytics = factory->latest.metricEdge.data();
        analytics->pending = true;
        analytics->answers = c.analyticsAnswers;
        auto* events = factory->latest.eventService.data();
        events->pending = 2;
        events->answers = c.eventsAnswer;
        app->setWebServices({ { QStringLiteral("127.0.0.1"), 1 } });
        ASSERT_TRUE(app->startNetworkMap(QSharedPointer<InitialData>::create()));
        auto* icons = factory->latest.iconCache.data();
        icons->downloads = 3;
        icons->endsWhenCancelled = c.iconsEnd;
        QSignalSpy loggedOut(app.get(), &BrevanoApp::loggedOut);

        QElapsedTimer clock;
        clock.start();
        app->requestClose(true, false);
        ASSERT_TRUE(waitUntil([&] { return loggedOut.count() == 1; }));
        const int waitsWithoutAnswer = int(!c.analyticsAnswers) + int(!c.eventsAnswer) + int(!c.iconsEnd);
        EXPECT_LT(clock.elapsed(), 150 * waitsWithoutAnswer + 400);
        EXPECT_GE(clock.elapsed() + 20, 150 * waitsWithoutAnswer);
        const auto& journal = *factory->journal;
        EXPECT_EQ(journal.matching("MetricEdge send"), std::vector<std::string> { "MetricEdge send 150" });
        EXPECT_EQ(journal.matching("EventService wait"), std::vector<std::string> { "EventService wait 150" })
            << "one bounded wait";
        EXPECT_EQ(journal.count("IconCache cancel"), 1);
        EXPECT_EQ(LogKeeper::count("Waiting for pending analytics send...", 4), 1);
        EXPECT_EQ(LogKeeper::count("Waiting for pending event-service send...", 4), 1);
        EXPECT_EQ(LogKeeper::count("Canceling cache active downloads...", 4), 1);
        EXPECT_EQ(
            LogKeeper::count("A pending send did not end in time; going on with the shutdown", 1), waitsWithoutAnswer);
        EXPECT_EQ(app->getStatus(), AppStatus::Logout);
        closeApp();
    }
}

TEST_F(SessionTest, AnExpiredAuthenticationLogsOutOnceWhileTheStopIsSlow)
{
    factory->configureProxy = [](testsupport::FakeProxy& p) { p.stopMode = testsupport::FakeProxy::StopMode::Never; };
    startSession();
    ASSERT_TRUE(app->startProxy());
    QSignalSpy loggedOut(app.get(), &BrevanoApp::loggedOut);
    QSignalSpy reuse(ErrorInterface::instance(), &ErrorInterface::reuseDetected);
    QSignalSpy notices(ErrorInterface::instance(), &ErrorInterface::displayNotification);

    app->onAuthenticationExpired();
    app->onAuthenticationExpired();
    EXPECT_EQ(notices.count(), 1) << "the second report changes nothing";
    // The proxy never reports its stop: the logout waits for its bound (300 ms) while the retry
    // period (30 ms) passes ten times.
    ASSERT_TRUE(waitUntil([&] { return loggedOut.count() == 1; }));
    int logouts = 0;
    for (const auto& [event, properties] : factory->trackEvents->events)
        logouts += event == static_cast<int>(services::TrackEvent::LOGOUT_SUCCESS);
    EXPECT_EQ(logouts, 1);
    EXPECT_EQ(LogKeeper::count("The proxy did not stop within 300 ms; releasing it", 1), 1);
    ASSERT_TRUE(waitUntil([&] { return reuse.count() == 1; }));
    EXPECT_EQ(app->getStatus(), AppStatus::Started);
    waitUntil([] { return false; }, 100ms);
    EXPECT_EQ(loggedOut.count(), 1) << "the timer went with the logout";
}

TEST_F(SessionTest, AnExpiredPasswordReachesQmlOnlyAfterTheRestart)
{
    startSession();
    QSignalSpy expired(app.get(), &BrevanoApp::passwordExpired);
    QSignalSpy restarted(app.get(), &BrevanoApp::restarted);
    app->onPasswordExpired();
    ASSERT_EQ(restarted.count(), 1);
    EXPECT_EQ(expired.count(), 1);
    app->logout(false);
    EXPECT_EQ(restarted.count(), 2);
    EXPECT_EQ(expired.count(), 1) << "once";
}

TEST_F(SessionTest, ALogoutSavesTheConnectionTotalAndReportsIt)
{
    // A total beyond 32 bits is kept and reported whole.
    makeApp({ "--skip-update" }, [](DiskStorage& s) {
        EXPECT_TRUE(s.state.totalConnectionsJson.write(QStringLiteral(R"({"7@A":4294967298,"9@B":11})")));
    });
    app->account = std::make_shared<Account>();
    app->account->userId = 7;
    app->account->hardwareId = "A";
    app->startAfterLogin(QStringLiteral("s"));
    EXPECT_EQ(app->getTotalConnections(), 4294967298u);
    app->addConnectionToTotal();
    app->addConnectionToTotal();
    app->logout(true);
    EXPECT_EQ(storage->state.totalConnectionsJson.read().toString(), QStringLiteral(R"({"7@A":4294967300,"9@B":11})"));
    ASSERT_EQ(factory->trackEvents->events.size(), 1u);
    const auto& [event, properties] = factory->trackEvents->events.front();
    EXPECT_EQ(event, services::TrackEvent::LOGOUT_SUCCESS);
    EXPECT_EQ(properties.value("total_connections_id").toString(), "7@A");
    EXPECT_EQ(properties.value("total_connections").toULongLong(), 4294967300u);
    EXPECT_EQ(properties.value("total_connections").metaType().id(), QMetaType::Double) << "as the schema takes it";
    EXPECT_TRUE(waitUntil([&] { return factory->latest.metricEdge.isNull(); })) << "released by the logout";
    EXPECT_TRUE(storage->user.email.read().toString().isEmpty());
}

TEST_F(SessionTest, QmlAnswersToUserMessagesReachTheLoginsReceiverOnly)
{
    auto* dialogs = ErrorInterface::instance();
    dialogs->notifyUserMessageShown(1); // before any login: nobody to tell
    startSession();
    QPointer<testsupport::FakeUserMessagesReceiver> receiver = factory->latest.userMessagesReceiver;
    ASSERT_TRUE(receiver);
    dialogs->notifyUserMessageShown(41);
    dialogs->dontShowUserMessageAnymore(42);
    EXPECT_EQ(receiver->shown, std::vector<qlonglong> { 41 });
    EXPECT_EQ(receiver->dontShow, std::vector<qlonglong> { 42 });

    app->logout(false);
    ASSERT_TRUE(waitUntil([&] { return receiver.isNull(); }));
    dialogs->notifyUserMessageShown(43); // the receiver is gone: nothing happens
    dialogs->dontShowUserMessageAnymore(43);
}

TEST_F(LifecycleTest, ARuntimeThatGivesUpIsReplacedAfterAnErrorDialogAndTheUserSignsInAgain)
{
    for (const bool signedIn : { true, false }) {
        SCOPED_TRACE(signedIn ? "signed in" : "at the sign-in screen");
        makeApp();
        if (signedIn) {
            ASSERT_TRUE(signIn());
        }
        QSignalSpy dialogs(ErrorInterface::instance(), &ErrorInterface::displayDialog);
        const auto broken = app->clientBase;
        // A handler that throws whenever it runs, as a fault on the I/O thread would. Plain
        // pointer: a handler holding the loop's shared pointer would keep the loop alive.
        auto* context = broken->ioContext.get();
        std::function<void()> again = [context, &again] {
            boost::asio::post(*context, again);
            throw std::runtime_error("fault");
        };
        boost::asio::post(*context, again);

        ASSERT_TRUE(waitUntil([&] { return app->clientBase && app->clientBase != broken && app->isClientStarted(); }));
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs[0][2].toString(), "error");
        EXPECT_EQ(app->getStatus(), AppStatus::Started);
        EXPECT_FALSE(app->clientBase->isStopping());
        dismissAllDialogs();
        EXPECT_TRUE(signIn()) << "the new runtime signs in";
        closeApp();
    }
}

TEST_F(SessionTest, WithoutAnEndpointTheStatisticsAreNotRequested)
{
    startSession();
    EXPECT_EQ(LogKeeper::count("Service statistics not requested: no web-service endpoint is known", 1), 1);
    EXPECT_TRUE(app->getStatsJson().isEmpty());
}

TEST_F(SessionTest, AQuitThatDoesNotComeThroughTheCloseRequestStartsNoNewRuntime)
{
    startSession();
    QSignalSpy restarted(app.get(), &BrevanoApp::restarted);
    QSignalSpy loggedOut(app.get(), &BrevanoApp::loggedOut);
    QTimer::singleShot(0, [] { QCoreApplication::quit(); }); // as a session end or SIGTERM does
    app->exec();
    EXPECT_EQ(loggedOut.count(), 1);
    EXPECT_EQ(restarted.count(), 0);
    EXPECT_FALSE(app->clientBase);
    EXPECT_EQ(factory->journal->count("create FastKeys"), 1);
    EXPECT_EQ(app->getStatus(), AppStatus::Logout);
}

TEST_F(SessionTest, QuitDuringAProxyThatNeverStopsIsBounded)
{
    factory->configureProxy = [](testsupport::FakeProxy& p) { p.stopMode = testsupport::FakeProxy::StopMode::Never; };
    startSession();
    ASSERT_TRUE(app->startProxy());
    QSignalSpy stopped(app.get(), &BrevanoApp::proxy_stopped);
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    app->exec(); // aboutToQuit stops everything and waits for the proxy
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(LogKeeper::count("Waiting for proxy to stop...", 1), 1);
    EXPECT_EQ(LogKeeper::count("The proxy did not stop within 300 ms; releasing it", 1), 1);
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_FALSE(app->hasProxy());
    EXPECT_EQ(app->getStatus(), AppStatus::Logout);
}

TEST_F(LifecycleTest, AClientRuntimeThatCannotStartEndsTheEventLoopInOrder)
{
    giveCommandLine = false;
    makeApp();
    QSignalSpy started(app.get(), &BrevanoApp::started);
    QTimer::singleShot(3000, [] { QCoreApplication::exit(42); });
    EXPECT_EQ(app->exec(), 1) << "the start failed inside the event loop and ended it";
    EXPECT_EQ(LogKeeper::count("Cannot initialize client base", 0), 1);
    EXPECT_EQ(started.count(), 0);
    EXPECT_FALSE(app->clientBase);
    EXPECT_FALSE(app->isClientStarted());
}

// The first client start does not wait for the update check: both begin together, and the check's
// end, with or without an update, starts nothing more.
TEST_F(LifecycleTest, TheUpdateCheckRunsBesideTheFirstClientStart)
{
    {
        SCOPED_TRACE("no new version");
        makeApp({});
        QSignalSpy checks(app.get(), &BrevanoApp::checkUpdates);
        QSignalSpy started(app.get(), &BrevanoApp::started);
        ASSERT_TRUE(waitUntil([&] { return factory->latest.appUpdater && factory->latest.appUpdater->checks == 1; }));
        ASSERT_EQ(checks.count(), 1);
        EXPECT_FALSE(checks[0][0].toBool());
        EXPECT_TRUE(app->isClientStarted()) << "the client started while the check runs";
        EXPECT_TRUE(app->isUpdateCheckRunning());
        EXPECT_EQ(started.count(), 1);
        factory->latest.appUpdater->report(std::nullopt);
        ASSERT_TRUE(waitUntil([&] { return checks.count() == 2; }));
        EXPECT_TRUE(checks[1][0].toBool());
        EXPECT_FALSE(app->isUpdateCheckRunning());
        EXPECT_EQ(started.count(), 1);
        closeApp();
    }
    {
        SCOPED_TRACE("a new version");
        factory = std::make_shared<FakeServiceFactory>();
        makeApp({});
        QSignalSpy checks(app.get(), &BrevanoApp::checkUpdates);
        QSignalSpy started(app.get(), &BrevanoApp::started);
        ASSERT_TRUE(waitUntil([&] { return factory->latest.appUpdater != nullptr; }));
        factory->latest.appUpdater->report(
            services::AppUpdaterResponse { "9.9.9", "https://127.0.0.1/brevano-9.9.9.exe" });
        ASSERT_TRUE(waitUntil([&] { return !app->isUpdateCheckRunning(); }));
        EXPECT_EQ(checks.count(), 1) << "the updater installs; the screens still wait for its end";
        // A failed update (download, package check or start) is no dead end: the check ends.
        Q_EMIT factory->latest.appUpdater->package_download_finished(false);
        ASSERT_TRUE(waitUntil([&] { return checks.count() == 2; }));
        EXPECT_TRUE(checks[1][0].toBool());
        EXPECT_TRUE(app->isClientStarted());
        EXPECT_EQ(started.count(), 1) << "the client runtime that ran beside the check is not started again";
        closeApp();
    }
    {
        SCOPED_TRACE("skipped");
        factory = std::make_shared<FakeServiceFactory>();
        makeApp({ "--debug-banners" });
        QSignalSpy checks(app.get(), &BrevanoApp::checkUpdates);
        ASSERT_TRUE(waitUntil([&] { return app->isClientStarted(); }));
        EXPECT_EQ(checks.count(), 0);
        EXPECT_EQ(factory->latest.appUpdater, nullptr);
    }
}

// Once the installer runs the updater asks to close: the client runtime that started beside the
// check winds down, and the program quits.
TEST_F(LifecycleTest, TheCloseAfterAnUpdateStartedQuits)
{
    makeApp({});
    ASSERT_TRUE(waitUntil([&] { return factory->latest.appUpdater != nullptr; }));
    factory->latest.appUpdater->report(services::AppUpdaterResponse { "9.9.9", "https://127.0.0.1/brevano-9.9.9.exe" });
    QTimer::singleShot(0, [&] {
        Q_EMIT factory->latest.appUpdater->package_download_finished(true);
        app->requestClose(true, false);
    });
    QTimer::singleShot(3000, [&] { QCoreApplication::exit(42); });
    EXPECT_EQ(app->exec(), 0) << "the close quit the event loop";
    EXPECT_FALSE(app->isClientStarted());
}

// The program's own update check against the local service (named by --ws): without an offer the
// client starts; an offered package is never fetched or started (this build cannot check a
// package's signer): the offer is logged, no failure is claimed, and the client starts.
TEST_F(LifecycleTest, TheUpdateCheckOfTheLocalServiceEndsInAClientStart)
{
    service = std::make_unique<LocalService>();
    const std::string address = service->address();
    for (const bool offered : { false, true }) {
        SCOPED_TRACE(offered ? "an update offered" : "no update");
        if (offered) {
            const std::string url = "https://" + address + "/packages/brevano-setup.exe";
            service->router().set("GET", "/check_update", [url](const service::HttpRequestIn&) {
                return service::HttpResponseOut { 200, "application/json",
                    R"({"version":"99.0.0","packageUrl":")" + url + R"("})" };
            });
            service->router().set("GET", "/packages/brevano-setup.exe", [](const service::HttpRequestIn&) {
                return service::HttpResponseOut { 200, "application/octet-stream", "#!/bin/sh\n" };
            });
        }
        useFakes = false;
        makeApp({ "--ws", address });
        ASSERT_TRUE(waitUntil([&] { return app->isClientStarted() && !app->isUpdateCheckRunning(); }));
        EXPECT_EQ(LogKeeper::count("[AppUpdater] No update available", Log::Debug), offered ? 0 : 1);
        EXPECT_EQ(LogKeeper::count("Error: Update failed - ", Log::Error), 0);
        EXPECT_EQ(LogKeeper::count("[AppUpdater] Version 99.0.0 is not installed", Log::Warning), offered ? 1 : 0);
        dismissAllDialogs();
        closeApp();
        service->router().restoreDefaults();
    }
}

TEST_F(LifecycleTest, ACloseDuringTheUpdateCheckQuitsWhenTheCheckEnds)
{
    makeApp({});
    ASSERT_TRUE(waitUntil([&] { return factory->latest.appUpdater != nullptr; }));
    bool quitCalled = false;
    QTimer::singleShot(0, [&] {
        app->requestClose(true, false);
        EXPECT_TRUE(app->quitRequested);
        factory->latest.appUpdater->report(std::nullopt);
    });
    QTimer::singleShot(3000, [&] { QCoreApplication::exit(42); });
    quitCalled = app->exec() == 0;
    EXPECT_TRUE(quitCalled) << "the check's end quit the event loop";
}

} // namespace
} // namespace lifecycletest
