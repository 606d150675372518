// The flows around a sign-in attempt: two-factor verification, the reCAPTCHA challenge, single
// sign-on and the password change.
#include "account/Account.h"
#include "account/AccountContext.h"
#include "account/LoginController.h"
#include "account/Remote2FAService.h"
#include "app/log/Log.h"

void LoginController::makeAccountFlows()
{
    twoFactorService = new Remote2FAService(this);
    connect(twoFactorService, &Remote2FAService::trustResult, this,
        [this](bool success, Remote2FAService::TwoFAError error) { onTrustResult(success, error); });
    connect(twoFactorService, &Remote2FAService::resendResult, this,
        [this](bool success, Remote2FAService::TwoFAError error) { onResendResult(success, error); });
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
