// The end of a sign-in attempt: the service's refusal codes, and the success path.
#include "account/Account.h"
#include "account/AccountContext.h"
#include "account/LoginController.h"
#include "app/core/PostToMainThread.h"
#include "app/log/Log.h"
#include "app/log/StartStages.h"
#include "app/storage/DiskStorage.h"
#include "runtime/ClientBase.h"

#include <QCoreApplication>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>

namespace {

constexpr QLatin1String socialAccountLinkedCode("{2f2bc2cb-a80e-48a0-b56a-35dab33e968d}");

// The provider word of "<code>;<provider>_signin;...", else empty.
QString linkedProvider(const QString& text)
{
    const qsizetype codeLength = socialAccountLinkedCode.size(); // 38
    if (text.size() <= codeLength || text.at(codeLength) != QLatin1Char(';'))
        return {};
    const qsizetype end = text.indexOf(QLatin1String("_signin;"), codeLength + 1);
    if (end < 0)
        return {};
    return text.mid(codeLength + 1, end - codeLength - 1);
}

} // namespace

LoginController::Failure LoginController::failureFor(const QString& authError, const QString& errorMessage)
{
    struct Exact {
        const char* code;
        LoginFailureReason reason;
        bool keep;
        bool recaptcha;
    };
    static const Exact exact[] = {
        { "{0421372F-9B40-4D30-B169-C62D30E34E46}", TokenNotFound, false, false },
        { "{34C75CAC-9264-465F-AE51-531B95177E64}", TokenNotFound, false, false },
        { "{fd40e9ec-4626-43cd-a173-d1340f59f29b};R61", RecaptchaRequired, true, true },
        { "{fd40e9ec-4626-43cd-a173-d1340f59f29b};R62", RecaptchaRequiredClick, true, false },
        { "{fd40e9ec-4626-43cd-a173-d1340f59f29b};R63", TokenNotFound, false, false },
        { "{e2383ac2-7e4e-486e-9ad8-a099dc2665be}", RecaptchaInvalid, true, false },
        { "{829961b2-e497-44c7-8c2f-870a48d44cb3}", RecaptchaExpired, true, true },
    };
    static const Exact afterTwoFactor[] = {
        { "{4C7E3A1A-25EB-40AA-9694-F03D2DA19795}", EmailNotApproved, false, false },
        { "{3F0724D0-5062-4E98-A036-1F2008FDAA87}", EmailConfirmationRequired, false, false },
        { "{7C4117B2-BFB6-4FE7-8F73-EE97816FEE72}", SocialAccountEmailRequired, false, false },
        { "{EB602EE5-68F8-4EB2-A6AD-E1DBC3A6D307}", AuthServerChanged, false, false },
    };
    const QString text = authError.trimmed();
    for (const auto& row : exact)
        if (text == QLatin1String(row.code))
            return Failure { row.reason, text, row.keep, row.recaptcha };
    if (text.startsWith(QLatin1String("{8c573b11-3a63-4acd-b961-e766f1dbc6e1}"))
        || text.startsWith(QLatin1String("{07721a4f-69fb-4d24-b2ce-9e192d6f6dec}")))
        return Failure { TwoFactorAuthRequired, text, true, false };
    for (const auto& row : afterTwoFactor)
        if (text == QLatin1String(row.code))
            return Failure { row.reason, text, row.keep, row.recaptcha };
    if (text.startsWith(socialAccountLinkedCode))
        return Failure { SocialAccountEmailAlreadyLinked, linkedProvider(text), false, false };
    if (text.contains(QLatin1String("{1423f340-b495-4aa2-98af-30d8251a1335}")))
        return Failure { PasswordExpired, text, false, false };
    if (text.isEmpty())
        return Failure { InternalError, errorMessage, false, false };
    return Failure { Other, text, false, false };
}

void LoginController::onClientBaseStartedUi(libbrevano::Error error, QSharedPointer<InitialData> initialData)
{
    startstages::note("sign-in answered");
    stopProgress();
    const QString authError = initialData ? initialData->authError : QString();
    if (error || !authError.isEmpty() || !initialData) {
        if (error)
            LOG(error, makeFormat("Not started due to error: %1%") % error.message());
        if (!authError.isEmpty())
            LOG(error, makeFormat("Not started due to authentication error: %1%") % authError.toStdString());
        const auto failure = failureFor(authError, QString::fromStdString(error.message()));
        if (!failure.keepPending)
            resetPendingAttempt();
        if (failure.startRecaptchaFirst)
            startRecaptcha();
        Q_EMIT loginFailed(failure.reason, failure.message);
        return;
    }
    succeed(initialData);
}

void LoginController::succeed(const QSharedPointer<InitialData>& initialData)
{
    const auto account = application.account();
    if (!account) {
        // The session went (a logout) while the result was on its way.
        LOG(error, "[Login] The sign-in succeeded without an account");
        resetPendingAttempt();
        Q_EMIT loginFailed(InternalError, QString());
        return;
    }
    const InitialData& data = *initialData;
    if (data.userId)
        account->userId = static_cast<std::int32_t>(*data.userId);
    else
        LOG(error, "UserID is undefined");
    account->region = data.region;
    account->countryCode = data.countryCode;
    account->country = data.country;
    account->city = data.city;
    account->asn = data.asn;
    account->isp = data.isp;
    account->ip = data.ip;
    LOG(debug,
        makeFormat("[WebService] User location: %1% (%2%)") % account->countryCode.toStdString()
            % account->country.toStdString());
    if (account->email.isEmpty() && !data.email.isEmpty()) {
        LOG(info, makeFormat("User email after auth: %1%") % data.email.toStdString());
        account->email = data.email;
    }
    account->updateFromReply(data.replyJson);
    startContinentLookup();
    if (storage)
        applyIspContract(initialData.data(), *account, *storage);

    application.startPingRuleMonitor(data.pingRule);

    storeCredentialsAfterSignIn(*account);
    googleToken.clear();
    application.setAppsData(data);
    application.startAfterLogin(data.sessionId);
    resetPendingAttempt();
    LOG(debug, "Logged in");
    Q_EMIT loginSuccessful(initialData);
}

void LoginController::startContinentLookup()
{
    auto client = application.clientBase();
    // The answer comes back through the dispatcher, not a continuation on this object: Qt 6.4
    // may run a continuation of a future finishing on another thread twice.
    QPointer<LoginController> self(this);
    (void)QtConcurrent::run([client, self] {
        std::optional<BREVANO_CONTINENT> continent;
        try {
            if (!client)
                continent = 0;
            else {
                auto api = client->api;
                continent = client->runAndWait([api] { return api->get_user_continent(); }).value_or(0);
            }
        } catch (...) {
        }
        // The controller is looked at only on its own thread.
        postToMainThread(QCoreApplication::instance(), [self, continent] {
            if (!self)
                return;
            if (!continent) {
                LOG(error, "Failed to get user continent, defaulting to unknown");
                return;
            }
            if (const auto account = self->application.account())
                account->continent = *continent;
        });
    });
}

void LoginController::storeCredentialsAfterSignIn(const Account& account)
{
    if (saveCredentials) {
        LOG(debug, "Saving login credentials");
        // The new e-mail must not stand beside the previous user's password, nor the new password
        // beside the previous user's e-mail.
        const bool emailKept = credentials.writeEmail(account.email);
        if ((!emailKept || !credentials.storeEncryptedPassword(encryptedPassword))
            && eraseSavedSecrets(storage, SavedCredentials::Password) == SecretsErasure::Kept)
            LOG(warning, "The previous password could not be erased: it stays in the store");
    } else if (eraseCredentials && !credentials.eraseEmailAndPassword()) {
        LOG(warning, "The saved e-mail and password the sign-in asked to forget stay in the store");
    }
    if (saveToken && !account.token.isEmpty()) {
        LOG(debug, "Saving token");
        // Signed in all the same: the next start asks for the sign-in again.
        if (!credentials.storeSessionToken(account.token))
            LOG(warning, "The session token was not stored: the next start asks for a sign-in");
    } else if (!credentials.eraseSessionToken()) {
        LOG(warning, "The saved session token the sign-in asked to forget stays in the store");
    }
}
