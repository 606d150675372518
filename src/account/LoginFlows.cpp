// The flows around a sign-in attempt: two-factor verification, the reCAPTCHA challenge, single
// sign-on and the password change.
#include "account/Account.h"
#include "account/AccountContext.h"
#include "account/LoginController.h"
#include "account/RecaptchaFlow.h"
#include "account/Remote2FAService.h"
#include "account/SsoFlow.h"
#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "runtime/http/WebServiceContext.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

const QString changePasswordPath = QStringLiteral("/auth/change-password");
const QByteArray portalAuthorizationPrefix = QByteArrayLiteral("Bearer ");

// The registration of the local service's sign-in pages, which a demo run against that service
// names in BREVANO_OAUTH_URL (its "/oauth2" address): they play both providers.
const QString localServiceClient = QStringLiteral("brevano-local-demo");

// A provider's registration from the sign-in settings, the staging one for the staging service;
// a demo run's local sign-in pages only for a provider without one (a real registration wins).
SsoFlow::ProviderSettings ssoSettingsFrom(const DiskStorage* storage, SsoFlow::Provider provider, bool staging)
{
    if (!storage)
        return {};
    const auto& s = storage->signIn;
    const auto text = [](const StorageSetting& setting) { return setting.read().toString(); };
    const SsoFlow::ProviderSettings stored = provider == SsoFlow::Google
        ? SsoFlow::ProviderSettings { QUrl(text(s.googleAuthorizationUrl)), QUrl(text(s.googleAccessTokenUrl)),
              text(staging ? s.googleClientIdStaging : s.googleClientId),
              text(staging ? s.googleClientSharedKeyStaging : s.googleClientSharedKey), text(s.googleScope) }
        : SsoFlow::ProviderSettings { QUrl(text(s.discordAuthorizationUrl)), QUrl(text(s.discordAccessTokenUrl)),
              text(staging ? s.discordClientIdStaging : s.discordClientId), QString(), text(s.discordScope) };
    if (!stored.clientIdentifier.isEmpty())
        return stored;
    const QUrl local(qEnvironmentVariable("BREVANO_OAUTH_URL"));
    if (!local.isValid() || local.scheme() != QLatin1String("https") || local.host().isEmpty())
        return stored;
    const QString base
        = local.toString(QUrl::StripTrailingSlash) + (provider == SsoFlow::Google ? "/google" : "/discord");
    return { QUrl(base + "/authorize"), QUrl(base + "/token"), localServiceClient, QString(), stored.scope };
}

} // namespace

void LoginController::makeAccountFlows()
{
    twoFactorService = new Remote2FAService(this);
    connect(twoFactorService, &Remote2FAService::trustResult, this,
        [this](bool success, Remote2FAService::TwoFAError error) { onTrustResult(success, error); });
    connect(twoFactorService, &Remote2FAService::resendResult, this,
        [this](bool success, Remote2FAService::TwoFAError error) { onResendResult(success, error); });

    openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    ssoFlow = new SsoFlow(
        [this](SsoFlow::Provider provider) { return ssoSettingsFrom(storage, provider, application.isStaging()); },
        this);
    ssoFlow->openBrowser = [this](const QUrl& url) {
        if (openUrl)
            openUrl(url);
    };
    connect(ssoFlow, &SsoFlow::finished, this,
        [this](SsoFlow::Provider provider, const QString& token) { onSsoFinished(provider, token); });
    connect(ssoFlow, &SsoFlow::errorOccurred, this,
        [this](const QString& error) { application.showSnackbar(tr("Error"), error, QStringLiteral("error")); });

    recaptchaFlow = new RecaptchaFlow([this] { return application.recaptchaSiteKey(); }, this);
    connect(recaptchaFlow, &RecaptchaFlow::urlReady, this, [this](const QString& url) { recaptchaUrl = url; });
    connect(recaptchaFlow, &RecaptchaFlow::finished, this, &LoginController::onRecaptchaToken);
    connect(recaptchaFlow, &RecaptchaFlow::errorOccurred, this, [this](const QString& error) {
        resetPendingAttempt();
        Q_EMIT loginFailed(Other, error);
    });
}

QString LoginController::pendingHardwareId() const
{
    const auto account = application.account();
    return account ? QString::fromStdString(account->hardwareId) : QString();
}

// An attempt through a provider has no e-mail: the request then carries an empty "email" and
// the service finds the challenge by the machine, which the refused attempt named to it.
void LoginController::verifyTwoFactor(QString code)
{
    twoFactorService->trust(loginEmail, pendingHardwareId(), code);
}

void LoginController::resendTwoFactorCode()
{
    twoFactorService->resend(loginEmail, pendingHardwareId());
}

void LoginController::onTrustResult(bool success, int error)
{
    if (!success) {
        const auto reason = error == Remote2FAService::CodeInvalid ? TwoFactorCodeInvalid
            : error == Remote2FAService::ChallengeExpired          ? TwoFactorChallengeExpired
                                                                   : InternalError;
        Q_EMIT loginFailed(reason, QString());
        return;
    }
    // The attempt that asked for the code, of whatever kind; never another saved account.
    const bool pending = loginMethodFor(loginCredentials).index() != 0;
    const bool started = pending && beginLogin(loginEmail, loginCredentials);
    resetPendingAttempt();
    if (!started)
        Q_EMIT loginFailed(InternalError, tr("Could not restart login flow"));
}

void LoginController::onResendResult(bool success, int error)
{
    auto sent = TwoFactorResendError::Unknown;
    QString text = tr("Failed to resend the code. Please try again.");
    if (success) {
        sent = TwoFactorResendError::None;
        text = tr("A new code has been sent to your email.");
    } else {
        switch (error) {
        case Remote2FAService::CodeInvalid: sent = TwoFactorResendError::CodeInvalid; break;
        case Remote2FAService::ChallengeExpired: sent = TwoFactorResendError::ChallengeExpired; break;
        case Remote2FAService::OnCooldown:
            sent = TwoFactorResendError::OnCooldown;
            text = tr("Please wait before requesting another code.");
            break;
        case Remote2FAService::SendFailed: sent = TwoFactorResendError::SendFailed; break;
        case Remote2FAService::InternalError: sent = TwoFactorResendError::InternalError; break;
        default: break;
        }
    }
    setLoginStatus(text);
    Q_EMIT twoFactorResendResult(success, sent);
}

// Sent once: a repeated change could find the old password already replaced and report a
// failure for a change that was made, so the request does not opt in to the HTTP/2 retries.
void LoginController::changePassword(QString oldPassword, QString newPassword, QString email, bool rememberCredentials)
{
    auto* network = application.networkAccessManager();
    if (!network) {
        LOG(error, "[Login] The password cannot be changed without a network access manager");
        Q_EMIT passwordChangeFailed();
        return;
    }
    const bool viaWebService = application.isPortalApiViaWebService();
    QNetworkRequest request(QUrl(application.portalApiBaseUrl() + changePasswordPath));
    // Through the web service's address the portal is the service's own endpoint.
    if (viaWebService)
        request = WebServiceContext::withServiceTrust(request);
    const auto account = application.account();
    request.setRawHeader("Authorization", portalAuthorizationPrefix + (account ? account->token : QString()).toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setTransferTimeout(static_cast<int>(passwordChangeTimeout.count()));
    const QJsonObject body { { "oldPassword", oldPassword }, { "newPassword", newPassword } };
    auto* reply = network->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    connect(reply, &QNetworkReply::finished, this,
        [=, this] { onPasswordChangeReply(reply, email, newPassword, rememberCredentials, viaWebService); });
}

void LoginController::onPasswordChangeReply(QNetworkReply* reply, const QString& email, const QString& newPassword,
    bool rememberCredentials, bool viaWebService)
{
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status == 201) {
        // The password is changed at the service whatever the store keeps of it.
        if (!updateCredentials(email, newPassword, rememberCredentials))
            LOG(warning, "[Login] The changed password is not remembered as asked");
        Q_EMIT passwordChangeSucceeded();
        return;
    }
    if (status == 0 || (status >= 400 && status <= 599)) {
        application.sendTrackEvent(services::TrackEvent::APP_SYSTEM_PORTAL_API_REQUEST_ERROR,
            QVariantMap {
                { "api_endpoint", changePasswordPath },
                { "http_status", QString::number(status) },
                { "is_via_wscdn", viaWebService ? QStringLiteral("true") : QStringLiteral("false") },
                { "error_type", status == 0 ? QStringLiteral("network") : QStringLiteral("http") },
                { "error_message", reply->errorString() },
            });
    }
    Q_EMIT passwordChangeFailed();
}

bool LoginController::startRecaptcha()
{
    if (!recaptchaFlow->start())
        return false;
    Q_EMIT recaptchaStarted(recaptchaUrl);
    return true;
}

void LoginController::stopRecaptcha()
{
    recaptchaFlow->stop();
}

// The started attempt stays pending, so that a refusal it meets next (a two-factor request) can
// resume it; its answer is dropped from it, since a token is good for one sign-in.
void LoginController::onRecaptchaToken(const QString& token)
{
    if (token.isEmpty()) {
        resetPendingAttempt();
        Q_EMIT loginFailed(Other, tr("Recaptcha verification failed."));
        return;
    }
    application.bringToFront();
    loginCredentials.recaptchaToken = token.toUtf8().toStdString();
    if (!beginLogin(loginEmail, loginCredentials)) {
        resetPendingAttempt();
        Q_EMIT loginFailed(Other, tr("Login failed after Recaptcha."));
        return;
    }
    loginCredentials.recaptchaToken.clear();
}

bool LoginController::startDiscordAuth()
{
    if (isLoginInProgress())
        return false;
    return ssoFlow->start(SsoFlow::Discord);
}

bool LoginController::startGoogleAuth()
{
    if (isLoginInProgress())
        return false;
    return ssoFlow->start(SsoFlow::Google);
}

void LoginController::stopOAuth2Flow()
{
    ssoFlow->stop();
    googleToken.clear();
}

void LoginController::onSsoFinished(int provider, const QString& token)
{
    application.bringToFront();
    if (token.isEmpty())
        return;
    if (provider == SsoFlow::Google)
        googleToken = token;
    if (!loginWithOAuth2Token(provider, token))
        googleToken.clear();
}

bool LoginController::loginWithOAuth2Token(int provider, const QString& token)
{
    LOG(debug, "[OAuth2] Access token received, performing login");
    if (!application.clientBase()) {
        LOG(error, "Client base undefined, cannot proceed");
        return false;
    }
    saveToken = true;
    saveCredentials = false;
    eraseCredentials = true;
    UserPassword record;
    record.provider = provider;
    record.accessToken = token.toUtf8().toStdString();
    return beginLogin(QString(), record);
}

// The provider's token stays out of the address: a browser keeps addresses in its history and
// may pass them on. After a Google sign-in the service could not match, the portal's link page
// asks the user to confirm the Google account in the browser itself.
void LoginController::startLinkSSOAccount()
{
    QString base;
    if (storage)
        base = (application.isStaging() ? storage->signIn.stagingPortalUrl : storage->signIn.webSiteUrl)
                   .read()
                   .toString();
    const bool googleLink = ssoFlow->lastProvider() == SsoFlow::Google && !googleToken.isEmpty();
    const QUrl address(base + (googleLink ? QStringLiteral("/google/link/init") : QStringLiteral("/login")));
    if (openUrl)
        openUrl(address);
}
