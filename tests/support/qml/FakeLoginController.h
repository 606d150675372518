#pragma once

// The QML singleton `LoginController`: sign-in, two-factor, reCAPTCHA, password change and logout.
#include "account/InitialData.h"
#include "support/qml/RecordingFake.h"
#include <QSharedPointer>

namespace qmlfakes {

class FakeLoginController : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(QString loginStatus READ loginStatus NOTIFY loginStatusChanged)
    Q_PROPERTY(int loginProgress READ loginProgress NOTIFY loginProgressChanged)
public:
    // Of a fixed type, so that a reason the screens do not know (the form's tests pass 99) is a value of it.
    enum LoginFailureReason : int {
        TokenNotFound = 0,
        EmailNotApproved = 2,
        EmailConfirmationRequired = 3,
        SocialAccountEmailRequired = 4,
        SocialAccountEmailAlreadyLinked = 5,
        CbtNotAllowed = 6,
        InternalError = 7,
        AuthServerChanged = 8,
        PasswordExpired = 9,
        TwoFactorAuthRequired = 10,
        TwoFactorCodeInvalid = 11,
        TwoFactorChallengeExpired = 12,
        RecaptchaRequired = 13,
        RecaptchaRequiredClick = 14,
        RecaptchaInvalid = 15,
        RecaptchaExpired = 16,
        Other = 17,
    };
    Q_ENUM(LoginFailureReason)
    enum class TwoFactorResendError {
        None = 0,
        OnCooldown = 1,
        SendFailed = 2,
        ChallengeExpired = 3,
        CodeInvalid = 4,
        InternalError = 5,
        Unknown = 6,
    };
    Q_ENUM(TwoFactorResendError)
    using RecordingFake::RecordingFake;

    QString loginStatus() const { return value<QString>("loginStatus"); }
    int loginProgress() const { return value<int>("loginProgress"); }

    Q_INVOKABLE void onCloseRequested(bool minimizeToTray)
    {
        record(QStringLiteral("onCloseRequested"), { QVariant::fromValue(minimizeToTray) });
    }
    Q_INVOKABLE void onCloseRequested() { record(QStringLiteral("onCloseRequested"), {}); }
    Q_INVOKABLE void proceedWithClose() { record(QStringLiteral("proceedWithClose"), {}); }
    // An attempt starts (loginStarted) unless a test answers false.
    Q_INVOKABLE bool startLogin(QString email, QString password, bool save_credentials)
    {
        const bool started = answer<bool>(QStringLiteral("startLogin"), { email, password, save_credentials }, true);
        if (started)
            Q_EMIT loginStarted();
        return started;
    }
    Q_INVOKABLE bool startAutoLogin() { return answer<bool>(QStringLiteral("startAutoLogin"), {}, true); }
    Q_INVOKABLE bool startDiscordAuth() { return answer<bool>(QStringLiteral("startDiscordAuth"), {}, bool()); }
    Q_INVOKABLE bool startGoogleAuth() { return answer<bool>(QStringLiteral("startGoogleAuth"), {}, bool()); }
    Q_INVOKABLE void stopOAuth2Flow() { record(QStringLiteral("stopOAuth2Flow"), {}); }
    Q_INVOKABLE bool startRecaptcha() { return answer<bool>(QStringLiteral("startRecaptcha"), {}, bool()); }
    Q_INVOKABLE void stopRecaptcha() { record(QStringLiteral("stopRecaptcha"), {}); }
    Q_INVOKABLE void verifyTwoFactor(QString code)
    {
        record(QStringLiteral("verifyTwoFactor"), { QVariant::fromValue(code) });
    }
    Q_INVOKABLE void resendTwoFactorCode() { record(QStringLiteral("resendTwoFactorCode"), {}); }
    Q_INVOKABLE void startLinkSSOAccount() { record(QStringLiteral("startLinkSSOAccount"), {}); }
    Q_INVOKABLE bool hasSavedCredentials() { return answer<bool>(QStringLiteral("hasSavedCredentials"), {}, bool()); }
    Q_INVOKABLE QString rememberedEmail() { return answer<QString>(QStringLiteral("rememberedEmail"), {}, QString()); }
    // Ends at once: loggedOut follows.
    Q_INVOKABLE void logout(bool flush_credentials)
    {
        record(QStringLiteral("logout"), { flush_credentials });
        Q_EMIT loggedOut(flush_credentials, false);
    }
    Q_INVOKABLE void changePassword(QString oldPassword, QString newPassword, QString email, bool rememberCredentials)
    {
        record(QStringLiteral("changePassword"),
            { QVariant::fromValue(oldPassword), QVariant::fromValue(newPassword), QVariant::fromValue(email),
                QVariant::fromValue(rememberCredentials) });
    }
    Q_INVOKABLE bool shouldStartMinimized() { return answer<bool>(QStringLiteral("shouldStartMinimized"), {}, bool()); }
    Q_INVOKABLE bool isDevMode() { return answer<bool>(QStringLiteral("isDevMode"), {}, bool()); }
    Q_INVOKABLE void mainScreenShown() { record(QStringLiteral("mainScreenShown"), {}); }
    Q_INVOKABLE bool isLoginInProgress() { return answer<bool>(QStringLiteral("isLoginInProgress"), {}, bool()); }

Q_SIGNALS:
    void loginStatusChanged(QString value);
    void loginProgressChanged(int value);
    void appStarted();
    void checkUpdates(bool done);
    void recaptchaStarted(QString url);
    void loginStarted();
    void loginSuccessful(QSharedPointer<InitialData> initial_data);
    void loginFailed(LoginFailureReason reason, QString message);
    void twoFactorResendResult(bool success, TwoFactorResendError error);
    void loggedOut(bool creds_flushed, bool about_to_quit);
    void startNetworkMapAfterLogin();
    void passwordChangeSucceeded();
    void passwordChangeFailed();
};

} // namespace qmlfakes
