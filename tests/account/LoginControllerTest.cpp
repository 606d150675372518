// One sign-in attempt end to end: the controller starts the routing library's start on the client
// runtime, shows its progress, and ends with exactly one success or failure.
#include "support/LoginFixture.h"

#include "account/StartCallbacks.h"
#include "app/dialogs/ErrorInterface.h"
#include "support/FakeMachine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <future>
#include <thread>

using namespace logintest;

namespace {

// Holds the service's answer to the sign-in data until the test opens it.
struct Gate {
    std::promise<void> opened;
    std::shared_future<void> wait = opened.get_future().share();
    bool open = false;
    void release()
    {
        if (!open)
            opened.set_value();
        open = true;
    }
    ~Gate() { release(); }
};

using LoginControllerTest = LoginFixture;

} // namespace

TEST_F(LoginControllerTest, PasswordSignInShowsProgressAndDeliversTheWorld)
{
    Gate gate;
    const auto& world = service.world();
    service.router().set("GET", "/v1/initial_data", [&world, wait = gate.wait](const service::HttpRequestIn&) {
        wait.wait();
        return service::HttpResponseOut {
            200, "application/json",
            QJsonDocument(world.initialData(service::ServerSelection {})).toJson(QJsonDocument::Compact).toStdString()
        };
    });
    std::vector<int> percentages;
    QStringList texts;
    std::vector<bool> inProgressAt; // at loginStarted, at loginSuccessful
    QObject::connect(controller.get(), &LC::loginProgressChanged, [&](int p) { percentages.push_back(p); });
    QObject::connect(controller.get(), &LC::loginStatusChanged, [&](QString t) { texts.append(t); });
    QObject::connect(
        controller.get(), &LC::loginStarted, [&] { inProgressAt.push_back(controller->isLoginInProgress()); });
    QObject::connect(
        controller.get(), &LC::loginSuccessful, [&] { inProgressAt.push_back(controller->isLoginInProgress()); });

    const auto outcome = attempt([&] {
        if (!controller->startLogin(LocalService::demoEmail, password, true))
            return false;
        EXPECT_TRUE(controller->isLoginInProgress());
        EXPECT_EQ(appInstance->getStatus(), AppStatus::Login);
        // The library is now waiting for the sign-in data: the poll shows where it is.
        EXPECT_TRUE(testsupport::waitUntil([&] { return controller->loginProgress() == 40; }));
        EXPECT_EQ(controller->loginStatus(), "Loading the network");
        gate.release();
        return true;
    });
    ASSERT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(inProgressAt, (std::vector<bool> { false, false }));
    EXPECT_FALSE(controller->isLoginInProgress());

    ASSERT_FALSE(percentages.empty());
    EXPECT_TRUE(std::is_sorted(percentages.begin(), percentages.end()));
    EXPECT_LE(percentages.back(), 79) << "the poll never shows more than 79";
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.front(), "Logging in");
    EXPECT_EQ(texts.removeDuplicates(), 0) << "a text is signalled once";
    EXPECT_EQ(LogKeeper::count("Login status: Loading the network", 4), 1);

    // The InitialData holds the world's records.
    const auto& servers = world.servers();
    const auto& data = *outcome.data;
    EXPECT_TRUE(data.authError.isEmpty());
    EXPECT_EQ(data.bridgeServers.size(), 9) << "the staging bridge is not a production server";
    EXPECT_EQ(data.finalServers.size(), static_cast<qsizetype>(servers.finalServers.size()));
    EXPECT_EQ(data.datacenters->size(), servers.datacenters.size());
    EXPECT_EQ(data.cities.size(), servers.cities.size());
    EXPECT_EQ(data.ipGroups->size(), servers.ipGroups.size());
    EXPECT_EQ(data.apps.size(), static_cast<qsizetype>(servers.apps.size()));
    EXPECT_EQ(data.communityServers.size(), static_cast<qsizetype>(servers.communityServers.size()));
    EXPECT_TRUE(data.pingRule);
    EXPECT_FALSE(data.sessionId.isEmpty());
    const auto app33
        = std::find_if(data.apps.begin(), data.apps.end(), [](const AppDescriptor& a) { return a.id == 33; });
    ASSERT_NE(app33, data.apps.end());
    const auto regions = world.pingForGames()["regionsByAppId"].toObject()["33"].toObject()["regions"].toArray();
    EXPECT_EQ(app33->pingForGamesRegions.size(), static_cast<std::size_t>(regions.size()));
    EXPECT_FALSE(app33->datacenters.empty());

    // The application's session.
    const auto account = appInstance->account;
    ASSERT_TRUE(account);
    EXPECT_EQ(account->email, LocalService::demoEmail);
    EXPECT_EQ(account->userId, 1001);
    EXPECT_EQ(account->countryCode, "DE");
    EXPECT_FALSE(account->token.isEmpty());
    ASSERT_TRUE(account->ispContract);
    EXPECT_EQ(account->ispContract->name, "Loopback Networks Gamer");
    EXPECT_TRUE(account->ispContract->updated) << "a first-time contract";
    EXPECT_EQ(setting(storage->ispContract.name), "Loopback Networks Gamer");
    EXPECT_TRUE(testsupport::waitUntil([&] { return account->continent == BREVANO_CONTINENT_EUROPE; }));
    EXPECT_EQ(appInstance->currentSessionId(), data.sessionId);
    ASSERT_TRUE(appInstance->pingRuleMonitor());
    EXPECT_EQ(appInstance->pingRuleMonitor()->currentRule(), data.pingRule);
    EXPECT_EQ(appInstance->webServiceEndpoints(),
        QStringList { QString::fromStdString("https://127.0.0.1:" + std::to_string(service.port())) });
    EXPECT_EQ(appInstance->currentDatacenters(), data.datacenters);
    EXPECT_EQ(appInstance->currentIpGroups(), data.ipGroups);
    for (const auto& dc : servers.datacenters) {
        const auto mine = appInstance->findCurrentDatacenter(dc.id);
        ASSERT_TRUE(mine);
        std::vector<std::int32_t> production;
        for (const auto id : dc.bridges)
            for (const auto& bridge : servers.bridges)
                if (bridge.id == id && bridge.branch.empty())
                    production.push_back(id);
        EXPECT_EQ(mine->bridgeServerIds(), production);
        EXPECT_EQ(mine->remotePings().size(), dc.remotePings.size());
    }

    // Saved as asked: e-mail and protected password, no token.
    EXPECT_EQ(setting(storage->user.email), LocalService::demoEmail);
    EXPECT_FALSE(storage->user.authTokenEnc2.read().toByteArray().isEmpty());
    EXPECT_TRUE(setting(storage->user.jwtToken).isEmpty());
    EXPECT_TRUE(protectionFailures.empty());

    // The loading screen follows the application once the sign-in is over.
    QSignalSpy progressSpy(controller.get(), &LC::loginProgressChanged);
    QSignalSpy textSpy(controller.get(), &LC::loginStatusChanged);
    appInstance->setStatus(AppStatus::LoadingApps);
    appInstance->setStatus(AppStatus::Running);
    appInstance->setStatus(AppStatus::LoadingApps);
    EXPECT_EQ(controller->loginProgress(), 80);
    EXPECT_EQ(controller->loginStatus(), "Loading apps");
    EXPECT_EQ(progressSpy.count(), 1);
    EXPECT_EQ(textSpy.count(), 1);
    appInstance->setStatus(AppStatus::WaitingRemoteConfig);
    EXPECT_EQ(controller->loginProgress(), 90);
    EXPECT_EQ(controller->loginStatus(), "Loading configuration");
}

TEST_F(LoginControllerTest, EveryRefusalOfTheServiceMapsToItsReason)
{
    struct Case {
        const char* email;
        LC::LoginFailureReason reason;
        const char* message; // null: the account's refusal code
        bool recaptchaFirst;
    };
    const Case cases[] = {
        { "token-gone@brevano.local", LC::TokenNotFound, nullptr, false },
        { "external-token-gone@brevano.local", LC::TokenNotFound, nullptr, false },
        { "recaptcha@brevano.local", LC::RecaptchaRequired, "{fd40e9ec-4626-43cd-a173-d1340f59f29b};R61", true },
        { "recaptcha-click@brevano.local", LC::RecaptchaRequiredClick, nullptr, false },
        { "recaptcha-blocked@brevano.local", LC::TokenNotFound, nullptr, false },
        { "recaptcha-invalid@brevano.local", LC::RecaptchaInvalid, nullptr, false },
        { "recaptcha-expired@brevano.local", LC::RecaptchaExpired, nullptr, true },
        { "twofactor@brevano.local", LC::TwoFactorAuthRequired, "{8c573b11-3a63-4acd-b961-e766f1dbc6e1}", false },
        { "twofactor-trust@brevano.local", LC::TwoFactorAuthRequired, nullptr, false },
        { "not-approved@brevano.local", LC::EmailNotApproved, nullptr, false },
        { "unconfirmed@brevano.local", LC::EmailConfirmationRequired, nullptr, false },
        { "social-email@brevano.local", LC::SocialAccountEmailRequired, nullptr, false },
        { "server-changed@brevano.local", LC::AuthServerChanged, nullptr, false },
        { "linked@brevano.local", LC::SocialAccountEmailAlreadyLinked, "google", false },
        { "expired@brevano.local", LC::PasswordExpired, nullptr, false },
        { "nobody@brevano.local", LC::TokenNotFound, "{0421372F-9B40-4D30-B169-C62D30E34E46}", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        const service::Account* account = service.world().findAccount(c.email);
        QSignalSpy recaptchaStarted(controller.get(), &LC::recaptchaStarted);
        const auto outcome = signIn(c.email);
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_EQ(outcome.reason, c.reason);
        ASSERT_TRUE(c.message || account);
        EXPECT_EQ(outcome.message.toStdString(), c.message ? std::string(c.message) : account->authError);
        EXPECT_EQ(recaptchaStarted.count(), c.recaptchaFirst ? 1 : 0);
        EXPECT_FALSE(controller->isLoginInProgress());
    }

    // A start that fails without a code: the library's text.
    service.router().set("GET", "/v1/initial_data",
        [](const service::HttpRequestIn&) { return service::jsonError(500, "internal", "broken"); });
    const auto outcome = signIn(LocalService::demoEmail);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.reason, LC::InternalError);
    EXPECT_TRUE(outcome.message.startsWith("Web service answered HTTP 500 to /v1/initial_data"))
        << outcome.message.toStdString();
    EXPECT_EQ(LogKeeper::count("Not started due to error: Web service answered HTTP 500", 0), 1);
}

TEST_F(LoginControllerTest, TwoFactorKeepsThePendingAttemptOtherRefusalsReset)
{
    // After the two-factor code the attempt starts again with the same credentials ...
    ASSERT_EQ(signIn("twofactor@brevano.local").reason, LC::TwoFactorAuthRequired);
    QSignalSpy started(controller.get(), &LC::loginStarted);
    auto restarted = attempt([&] {
        controller->onTrustResult(true, 0);
        return started.count() == 1;
    });
    EXPECT_EQ(restarted.reason, LC::TwoFactorAuthRequired) << "the local service asks again";
    EXPECT_EQ(LogKeeper::count("User: twofactor@brevano.local", 3), 2);

    // ... but after a refusal that resets it, there is nothing to restart with.
    ASSERT_EQ(signIn("not-approved@brevano.local").reason, LC::EmailNotApproved);
    QSignalSpy failed(controller.get(), &LC::loginFailed);
    controller->onTrustResult(true, 0);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].value<LC::LoginFailureReason>(), LC::InternalError);
    EXPECT_EQ(failed[0][1].toString(), "Could not restart login flow");

    controller->onTrustResult(false, 1);
    controller->onTrustResult(false, 2);
    controller->onTrustResult(false, 9);
    ASSERT_EQ(failed.count(), 4);
    EXPECT_EQ(failed[1][0].value<LC::LoginFailureReason>(), LC::TwoFactorCodeInvalid);
    EXPECT_EQ(failed[2][0].value<LC::LoginFailureReason>(), LC::TwoFactorChallengeExpired);
    EXPECT_EQ(failed[3][0].value<LC::LoginFailureReason>(), LC::InternalError);
}

TEST_F(LoginControllerTest, PingForGamesDataThatCannotBeHadDoesNotFailTheSignIn)
{
    struct Case {
        const char* name;
        service::HttpResponseOut answer;
        const char* logged;
    };
    const Case cases[] = {
        { "malformed body", { 200, "application/json", "{\"regionsByAppId\": {" }, "(on parsing response)" },
        { "not found", { 404, "text/plain", "gone" }, "Received HTTP 404: gone" },
        { "bad app key", { 200, "application/json", R"({"regionsByAppId": {"42a": {}}})" }, "(exception)" },
        { "unknown continent",
            { 200, "application/json",
                R"({"regionsByAppId": {"33": {"regions": [{"id": 1, "continent": "CONTINENT_EUROPE"}, {"continent": "MOON"}]}}})" },
            "Cannot parse ping-for-game data: Unknow Continent" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.router().set("GET", "/v2/ping_for_games_feature_data",
            [answer = c.answer](const service::HttpRequestIn&) { return answer; });
        const auto outcome = signIn(LocalService::demoEmail);
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_EQ(outcome.failures, 0);
        ASSERT_TRUE(outcome.data);
        for (const auto& app : outcome.data->apps)
            EXPECT_TRUE(app.pingForGamesRegions.empty()) << app.id;
        EXPECT_EQ(LogKeeper::count(std::string("[PingForGames] Continuing without ping-for-games regions: "), 0), 1);
        EXPECT_EQ(LogKeeper::count(c.logged, 0), 1);
        LogKeeper::clear();
        logoutAndRestart();
    }
}

TEST_F(LoginControllerTest, AnEarlierPingRuleMonitorIsReplacedNotReportedAsFailure)
{
    QPointer<PingRuleMonitor> earlier = new PingRuleMonitor(std::nullopt, nullptr, appInstance);
    appInstance->setPingRuleMonitor(earlier);
    const auto outcome = signIn(LocalService::demoEmail);
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    ASSERT_TRUE(appInstance->pingRuleMonitor());
    EXPECT_NE(appInstance->pingRuleMonitor(), earlier.data());
    EXPECT_TRUE(appInstance->pingRuleMonitor()->currentRule());
    EXPECT_TRUE(testsupport::waitUntil([&] { return earlier.isNull(); }));
}

TEST_F(LoginControllerTest, AttemptsThatCannotRunEndAtOnce)
{
    // Nothing to sign in with.
    QSignalSpy started(controller.get(), &LC::loginStarted);
    auto outcome = signIn(LocalService::demoEmail, "");
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(outcome.reason, LC::InternalError);
    EXPECT_EQ(outcome.message, "No login method available");
    EXPECT_EQ(LogKeeper::count("[Login] No login method available", 0), 1);

    // A runtime that is stopping.
    appInstance->clientBase->stop();
    QSignalSpy failed(controller.get(), &LC::loginFailed);
    EXPECT_TRUE(controller->startLogin(LocalService::demoEmail, password, false));
    EXPECT_EQ(started.count(), 2);
    ASSERT_EQ(failed.count(), 1) << "failed before startLogin returned";
    EXPECT_EQ(failed[0][0].value<LC::LoginFailureReason>(), LC::InternalError);
    EXPECT_FALSE(controller->isLoginInProgress());

    // No runtime at all.
    appInstance->clientBase.reset();
    EXPECT_FALSE(controller->startLogin(LocalService::demoEmail, password, false));
    EXPECT_EQ(started.count(), 2);
}

TEST_F(LoginControllerTest, AStartTheRuntimeDroppedUnrunFailsTheAttempt)
{
    auto client = appInstance->clientBase;
    // Hold the I/O thread, queue the start behind it, and let the loop end without running it,
    // as when the runtime gives up its thread.
    std::promise<void> release;
    auto held = release.get_future().share();
    boost::asio::post(*client->ioContext, [held, io = client->ioContext.get()] {
        held.wait();
        io->stop();
    });
    QSignalSpy failed(controller.get(), &LC::loginFailed);
    ASSERT_TRUE(controller->startLogin(LocalService::demoEmail, password, false));
    release.set_value();
    client->stop();
    EXPECT_TRUE(controller->isLoginInProgress());
    appInstance->clientBase.reset();
    client.reset();
    ASSERT_TRUE(testsupport::waitUntil([&] { return failed.count() > 0; }));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].value<LC::LoginFailureReason>(), LC::InternalError);
    EXPECT_EQ(failed[0][1].toString(), "The client runtime stopped during the sign-in");
    EXPECT_FALSE(controller->isLoginInProgress());
}

TEST_F(LoginControllerTest, AMachineWithoutFingerprintCannotSignIn)
{
    struct NoCpu : FakeMachine {
        Registers cpuid(std::uint32_t, std::uint32_t) const override { throw std::runtime_error("no CPUID"); }
    } machine;
    makeController(machine);
    QSignalSpy dialogs(ErrorInterface::instance(), &ErrorInterface::displayDialog);
    QSignalSpy started(controller.get(), &LC::loginStarted);
    EXPECT_FALSE(controller->startLogin(LocalService::demoEmail, password, false));
    EXPECT_EQ(started.count(), 0);
    EXPECT_FALSE(controller->isLoginInProgress());
    EXPECT_EQ(LogKeeper::count("Unable to get hardware information", 0), 2) << "the line and the dialog's";
    EXPECT_EQ(LogKeeper::count("Error: Error - Unable to get hardware information.", 0), 1);
    ASSERT_GE(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last()[0].toString(), "Error");
    EXPECT_EQ(dialogs.last()[1].toString(), "Unable to get hardware information.");
    ErrorInterface::instance()->dismissed();
}

TEST_F(LoginControllerTest, WebServicePingsAreIgnoredWhileLoggingOut)
{
    libbrevano::PingedWebServices pinged;
    pinged.push_back(libbrevano::PingedWebService { "127.0.0.1", 4443, 3 });
    appInstance->setWebServices({});
    appInstance->setStatus(AppStatus::DoLogout);
    LC::on_webservices_pinged(pinged);
    testsupport::waitUntil([] { return false; }, 50ms);
    EXPECT_TRUE(appInstance->webServiceEndpoints().isEmpty());
    appInstance->setStatus(AppStatus::Running);
    LC::on_webservices_pinged(pinged);
    EXPECT_TRUE(testsupport::waitUntil([] { return !appInstance->webServiceEndpoints().isEmpty(); }));
    EXPECT_EQ(appInstance->webServiceEndpoints(), QStringList { "https://127.0.0.1:4443" });
    EXPECT_EQ(LogKeeper::count("1) Ping 127.0.0.1:4443 is 3 ms.", 4), 1);
}

// A latency delivery replaces the tables of the published datacenters it names, ascending by final
// server with the first of a repeated one; datacenters it does not name keep theirs, unknown ids
// are skipped.
TEST_F(LoginControllerTest, LatencyDeliveryReplacesTheNamedTables)
{
    auto datacenters = std::make_shared<Datacenters>();
    for (libbrevano::DatacenterID id = 1; id <= 2; ++id) {
        (*datacenters)[id] = std::make_shared<Datacenter>();
        (*datacenters)[id]->setLatencies({ { 7, 70 } });
    }
    appInstance->setCurrentDatacenters(datacenters);
    auto delivery = std::make_shared<libbrevano::DatacenterLatencies>();
    {
        auto entries = delivery->entries.borrow_mut();
        entries->push_back({ 1, { { 5, 50 }, { 2, 20 }, { 5, 55 } } });
        entries->push_back({ 9, { { 1, 1 } } });
    }
    on_libbrevano_datacenter_latencies_received(delivery);
    EXPECT_EQ((*datacenters)[1]->latencies(), (Datacenter::Latencies { { 2, 20 }, { 5, 50 } }));
    EXPECT_EQ((*datacenters)[2]->latencies(), (Datacenter::Latencies { { 7, 70 } }));
}

TEST_F(LoginControllerTest, SessionValuesTheIoThreadReplacesCanBeReadMeanwhile)
{
    // The I/O thread publishes datacenters and replaces their lists (remote pings come again
    // while the session runs) while other threads read them; under ThreadSanitizer this shows
    // any unguarded access.
    auto datacenters = std::make_shared<Datacenters>();
    for (libbrevano::DatacenterID id = 1; id <= 4; ++id) {
        (*datacenters)[id] = std::make_shared<Datacenter>();
        (*datacenters)[id]->id = id;
    }
    appInstance->setCurrentDatacenters(datacenters);
    std::atomic<bool> started { false };
    std::atomic<bool> done { false };
    std::thread io([&] {
        started = true;
        for (int round = 0; round < 500; ++round) {
            auto pings = std::make_shared<libbrevano::RemotePings>();
            {
                auto entries = pings->entries.borrow_mut();
                for (libbrevano::DatacenterID id = 1; id <= 4; ++id)
                    entries->push_back(libbrevano::RemotePingsEntry { id, { round, round + 1 }, { 1, 2 } });
            }
            on_libbrevano_remote_pings_received(pings);
            (*datacenters)[1]->setBridgeServerIds({ round });
            appInstance->setCurrentIpGroups(std::make_shared<libbrevano::IpGroups>());
            appInstance->getStatus();
        }
        done = true;
    });
    while (!started)
        std::this_thread::yield();
    std::size_t seen = 0;
    bool last = false;
    while (!last) {
        last = done;
        for (libbrevano::DatacenterID id = 1; id <= 4; ++id)
            if (const auto dc = appInstance->findCurrentDatacenter(id))
                seen += dc->remotePings().size() + dc->bridgeServerIds().size();
        seen += appInstance->currentIpGroups() ? 1 : 0;
        appInstance->setStatus(
            appInstance->getStatus() == AppStatus::Running ? AppStatus::NetworkMap : AppStatus::Running);
    }
    io.join();
    EXPECT_GT(seen, 0u);
    EXPECT_EQ(appInstance->findCurrentDatacenter(2)->remotePings(), (std::vector<libbrevano::Ping> { 499, 500 }));
}
