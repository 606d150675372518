// Single sign-on against the local service's OAuth2 endpoints: the test plays the browser, the
// grant signs in with the provider's token, errors are shown and start nothing, and the account
// link opens the portal without the token.
#include "support/LoginFixture.h"

#include "account/SsoFlow.h"
#include "runtime/http/WebServiceContext.h"
#include "service/AccountEndpoints.h"
#include "support/RecordingAccountContext.h"
#include "support/RouteRecorder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QUrlQuery>

using namespace logintest;
using testsupport::RouteRecorder;

namespace {

class SsoTest : public LoginFixture {
protected:
    void SetUp() override
    {
        LocalService::trustThroughEnvironment();
        WebServiceContext::trustCertificateFileFromEnvironment();
        // The flow's token request is made by Qt's own access manager: in this process it trusts
        // the local service as a provider's server would be trusted.
        defaultTls = QSslConfiguration::defaultConfiguration();
        auto tls = defaultTls;
        tls.addCaCertificates(
            QSslCertificate::fromData(QByteArray::fromStdString(LocalService::credentials().certificatePem)));
        QSslConfiguration::setDefaultConfiguration(tls);
        LoginFixture::SetUp();
        recording = std::make_unique<testsupport::RecordingAccountContext>(*appInstance);
        makeController(testMachine(), recording.get());
        controller->sso().listenPort = 0;
        controller->openUrl = [this](const QUrl& url) { opened.push_back(url); };
        registerProviders(service);
    }
    void TearDown() override
    {
        LoginFixture::TearDown();
        recording.reset();
        QSslConfiguration::setDefaultConfiguration(defaultTls);
    }

    void registerProviders(LocalService& provider)
    {
        const QString base = QStringLiteral("https://127.0.0.1:%1/oauth2/").arg(provider.port());
        auto& s = storage->signIn;
        EXPECT_TRUE(s.googleAuthorizationUrl.write(base + "google/authorize"));
        EXPECT_TRUE(s.googleAccessTokenUrl.write(base + "google/token"));
        EXPECT_TRUE(s.googleClientId.write("test-google-client"));
        EXPECT_TRUE(s.googleClientSharedKey.write("test-google-shared-key"));
        EXPECT_TRUE(s.discordAuthorizationUrl.write(base + "discord/authorize"));
        EXPECT_TRUE(s.discordAccessTokenUrl.write(base + "discord/token"));
        EXPECT_TRUE(s.discordClientId.write("test-discord-client"));
        EXPECT_TRUE(s.webSiteUrl.write("https://www.brevano.test"));
    }

    // What a browser does with the address: the page's answer (status, body).
    std::pair<int, QByteArray> browse(const QUrl& url)
    {
        QNetworkAccessManager browser;
        std::unique_ptr<QNetworkReply> reply(browser.get(WebServiceContext::withServiceTrust(QNetworkRequest(url))));
        EXPECT_TRUE(testsupport::waitUntil([&] { return reply->isFinished(); }));
        return { reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll() };
    }

    // Consents on the provider's page and follows its redirect back to the program.
    std::pair<int, QByteArray> consent(const QUrl& authorization)
    {
        const auto page = browse(authorization);
        const auto match = QRegularExpression(R"re(href="([^"]+)")re").match(QString::fromUtf8(page.second));
        EXPECT_TRUE(match.hasMatch()) << page.second.toStdString();
        return browse(QUrl(match.captured(1).replace("&amp;", "&")));
    }

    QSslConfiguration defaultTls;
    std::unique_ptr<testsupport::RecordingAccountContext> recording;
    std::vector<QUrl> opened;
};

} // namespace

TEST_F(SsoTest, AGrantSignsInWithTheProvidersTokenAndANewStartReplacesARunningFlow)
{
    ASSERT_TRUE(controller->startGoogleAuth());
    ASSERT_EQ(opened.size(), 1u);
    const QUrlQuery google(opened[0]);
    EXPECT_EQ(opened[0].path(), "/oauth2/google/authorize");
    EXPECT_EQ(google.queryItemValue("client_id"), "test-google-client");
    EXPECT_EQ(google.queryItemValue("scope", QUrl::FullyDecoded), "openid email profile");
    EXPECT_TRUE(controller->sso().redirectUri().startsWith("http://127.0.0.1:"));
    EXPECT_TRUE(controller->sso().redirectUri().endsWith("/callback"));

    const int stops = LogKeeper::count("[OAuth2] Stop flow");
    ASSERT_TRUE(controller->startDiscordAuth());
    EXPECT_EQ(LogKeeper::count("[OAuth2] Stop flow") - stops, 1);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].path(), "/oauth2/discord/authorize");

    // The Discord consent: the browser is thanked and the sign-in runs with Discord's token.
    RouteRecorder token(service.router(), "POST", "/oauth2/discord/token");
    const auto outcome = attempt([&] {
        QSignalSpy started(controller.get(), &LC::loginStarted);
        const auto back = consent(opened[1]);
        EXPECT_TRUE(back.second.contains("Authentication successful")) << back.second.toStdString();
        return started.count() == 1 || started.wait(testsupport::walkStepBoundMs);
    });
    ASSERT_EQ(outcome.successes, 1) << outcome.message.toStdString();
    EXPECT_EQ(appInstance->account->email, LocalService::demoEmail) << "the e-mail comes with the reply";
    EXPECT_FALSE(controller->sso().isRunning());
    ASSERT_EQ(token.count(), 1u);
    EXPECT_FALSE(QUrlQuery(QString::fromStdString(token.requests()[0].body)).hasQueryItem("client_secret"));
    EXPECT_TRUE(controller->hasSavedCredentials()) << "the session token is kept";

    // Google's grant carries the shared key.
    logoutAndRestart();
    RouteRecorder googleToken(service.router(), "POST", "/oauth2/google/token");
    ASSERT_TRUE(controller->startGoogleAuth());
    const auto second = attempt([&] {
        QSignalSpy started(controller.get(), &LC::loginStarted);
        consent(opened.back());
        return started.count() == 1 || started.wait(testsupport::walkStepBoundMs);
    });
    EXPECT_EQ(second.successes, 1) << second.message.toStdString();
    ASSERT_EQ(googleToken.count(), 1u);
    EXPECT_EQ(QUrlQuery(QString::fromStdString(googleToken.requests()[0].body)).queryItemValue("client_secret"),
        "test-google-shared-key");
}

// A demo run names the local service's sign-in pages: both providers sign in there without a
// registration of their own, and the token request trusts the service through the client's
// certificate setting alone, not the process's defaults. A provider with a registration keeps it.
TEST_F(SsoTest, ADemoRunSignsInThroughTheLocalServicesPages)
{
    qputenv("BREVANO_OAUTH_URL", QStringLiteral("https://demo.invalid/oauth2/").toUtf8());
    struct Unset {
        ~Unset() { qunsetenv("BREVANO_OAUTH_URL"); }
    } unset;
    ASSERT_TRUE(controller->startGoogleAuth());
    EXPECT_EQ(opened.back().host(), QStringLiteral("127.0.0.1")) << "the stored registration's page";
    EXPECT_EQ(QUrlQuery(opened.back()).queryItemValue("client_id"), "test-google-client");
    controller->stopOAuth2Flow();

    for (auto* setting : { &storage->signIn.googleClientId, &storage->signIn.discordClientId })
        ASSERT_TRUE(setting->erase());
    QSslConfiguration::setDefaultConfiguration(defaultTls);
    qputenv("BREVANO_OAUTH_URL", QStringLiteral("https://127.0.0.1:%1/oauth2/").arg(service.port()).toUtf8());
    for (const char* provider : { "google", "discord" }) {
        SCOPED_TRACE(provider);
        RouteRecorder token(service.router(), "POST", "/oauth2/" + std::string(provider) + "/token");
        const bool google = std::string(provider) == "google";
        ASSERT_TRUE(google ? controller->startGoogleAuth() : controller->startDiscordAuth());
        EXPECT_EQ(opened.back().path(), "/oauth2/" + QString::fromLatin1(provider) + "/authorize");
        EXPECT_EQ(opened.back().port(), service.port());
        const auto outcome = attempt([&] {
            QSignalSpy started(controller.get(), &LC::loginStarted);
            consent(opened.back());
            return started.count() == 1 || started.wait(testsupport::walkStepBoundMs);
        });
        EXPECT_EQ(outcome.successes, 1) << outcome.message.toStdString();
        EXPECT_EQ(token.count(), 1u);
        logoutAndRestart();
    }
}

TEST_F(SsoTest, AProviderErrorIsShownAndStartsNothing)
{
    ASSERT_TRUE(controller->startGoogleAuth());
    const QString state = QUrlQuery(opened[0]).queryItemValue("state", QUrl::FullyDecoded);
    QSignalSpy started(controller.get(), &LC::loginStarted);
    QUrl back(controller->sso().redirectUri());
    back.setQuery(
        QUrlQuery { { "error", "access_denied" }, { "error_description", "The user said no" }, { "state", state } });
    browse(back);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !recording->snackbars.empty(); }));
    EXPECT_EQ(recording->snackbars[0], "Error | access_denied | error");
    EXPECT_FALSE(controller->sso().isRunning());
    // The flow ended with the error's line: a start it made, or queued, is there once the queued
    // calls ran.
    ASSERT_TRUE(testsupport::passTimers(std::chrono::milliseconds(0)));
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(LogKeeper::count("[OAuth2] Error: access_denied"), 1);
}

TEST_F(SsoTest, AFlowThatCannotListenOrHasNoRegistrationSaysSo)
{
    // The redirect port is taken by someone else.
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, 0));
    controller->sso().listenPort = squatter.serverPort();
    EXPECT_FALSE(controller->startGoogleAuth());
    EXPECT_TRUE(opened.empty()) << "no browser for a flow that cannot hear back";
    EXPECT_FALSE(controller->sso().isRunning());
    ASSERT_EQ(recording->snackbars.size(), 1u);
    EXPECT_EQ(recording->snackbars[0], "Error | Unable to start local server | error");

    controller->sso().listenPort = 0;
    ASSERT_TRUE(storage->signIn.discordClientId.erase());
    EXPECT_FALSE(controller->startDiscordAuth());
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(recording->snackbars.size(), 2u);
    EXPECT_EQ(recording->snackbars[1], "Error | Sign-in with Discord is not available | error");

    // Stopping an idle flow only forgets the token.
    const int stops = LogKeeper::count("[OAuth2] Stop flow");
    controller->stopOAuth2Flow();
    EXPECT_EQ(LogKeeper::count("[OAuth2] Stop flow"), stops);
}

TEST_F(SsoTest, TheAccountLinkOpensThePortalWithoutTheToken)
{
    controller->startLinkSSOAccount();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl("https://www.brevano.test/login"));

    // Google's token that the service does not know.
    RouteRecorder token(service.router(), "POST", "/oauth2/google/token");
    token.answerWith(service::HttpResponseOut {
        200, "application/json", R"({"access_token":"unlinked-google-token","token_type":"Bearer","expires_in":60})" });
    ASSERT_TRUE(controller->startGoogleAuth());
    const auto outcome = attempt([&] {
        QSignalSpy started(controller.get(), &LC::loginStarted);
        consent(opened.back());
        return started.count() == 1 || started.wait(testsupport::walkStepBoundMs);
    });
    EXPECT_EQ(outcome.reason, LC::TokenNotFound);
    controller->startLinkSSOAccount();
    EXPECT_EQ(opened.back(), QUrl("https://www.brevano.test/google/link/init"));
    EXPECT_FALSE(opened.back().toString().contains("unlinked-google-token"));

    // The flow was stopped by the user: the link no longer refers to Google.
    controller->stopOAuth2Flow();
    controller->startLinkSSOAccount();
    EXPECT_EQ(opened.back(), QUrl("https://www.brevano.test/login"));
}

TEST_F(SsoTest, ATwoFactorRequestAfterAProviderSignInResumesIt)
{
    LocalService custom(LocalService::defaultWorldWith(
        QJsonArray { QJsonObject { { "email", "google-2fa@brevano.local" }, { "password", "brevano-demo" },
            { "userId", 1902 }, { "twoFactor", true }, { "googleToken", "google-2fa-token" } } }));
    custom.connect(*appInstance->clientBase->api);
    RouteRecorder trust(custom.router(), "POST", service::twofactor::trustPath);
    ASSERT_EQ(attempt([&] { return controller->loginWithOAuth2Token(SsoFlow::Google, "google-2fa-token"); }).reason,
        LC::TwoFactorAuthRequired);

    const auto outcome = attempt([&] {
        QSignalSpy started(controller.get(), &LC::loginStarted);
        controller->verifyTwoFactor(service::AccountState::twoFactorCode);
        return started.wait(testsupport::walkStepBoundMs);
    });
    ASSERT_EQ(outcome.successes, 1) << outcome.message.toStdString();
    EXPECT_EQ(appInstance->account->email, "google-2fa@brevano.local");
    ASSERT_EQ(trust.count(), 1u);
    EXPECT_EQ(
        QJsonDocument::fromJson(QByteArray::fromStdString(trust.requests()[0].body)).object().value("email"), QString())
        << "a provider's attempt has no e-mail to send";
}
