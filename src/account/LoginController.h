#pragma once

#include "account/InitialData.h"
#include "account/SavedCredentials.h"

#include <libbrevano/error.h>
#include <libbrevano/startup.h>

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Account;
class AccountContext;
class ClientBase;
class CommandLineInterface;
class DiskStorage;
class MachineInformation;
class QJSEngine;
class QNetworkReply;
class QQmlEngine;
class QTimer;
class QUrl;
class RecaptchaFlow;
class SsoFlow;
class Remote2FAService;

namespace libbrevano {
class API;
class RsaPublicKey;
} // namespace libbrevano
namespace win {
class DataProtection;
}

// One reading of the routing library's start progress, as the login screens show it.
struct LoginProgressReading {
    int progress = 0;
    QString status;
};

// Signs the user in and out for the QML login screens. A QML singleton of the module `brevano`;
// the one instance lives on the GUI thread and is owned by C++ (a child of the application
// object in the program). It reaches the application through the AccountContext it was made
// with. Every member is GUI-thread state.
//
// A sign-in attempt: an entry point (`startLogin`, `startAutoLogin`, a restart after two-factor
// verification) ends in `beginLogin`, which emits `loginStarted` and posts the start to the
// client runtime's I/O thread; the routing library's start callbacks fill an `InitialData` there,
// and the result comes back as exactly one `loginSuccessful` or `loginFailed`. While an attempt
// runs (`isLoginInProgress`), a progress poll shows the library's status in `loginStatus` and
// `loginProgress` (at most 79 %).
class LoginController : public QObject {
    Q_OBJECT
    // A singleton named after the class, made by `create`: what the module "brevano" declares
    // (qml/brevano/NativeSingletons.h), which registers it.
    QML_ELEMENT
    QML_SINGLETON
    // Scoped enumerations are reached by their enumeration's name in QML: both enumerations
    // have a value InternalError.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(QString loginStatus READ loginStatus NOTIFY loginStatusChanged)
    Q_PROPERTY(int loginProgress READ loginProgress NOTIFY loginProgressChanged)

public:
    enum LoginFailureReason {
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

    // The credentials of one attempt; which one decides the login method: see loginMethodFor.
    struct UserPassword {
        std::string password; // typed by the user, UTF-8
        std::string storedPassword; // the saved, library-encrypted password
        int provider = 0; // of accessToken: 0 Discord, 1 Google
        std::string accessToken;
        std::string sessionToken;
        std::string recaptchaToken;
    };

    // How an attempt ends when the service refused it: the table of the service's codes.
    struct Failure {
        LoginFailureReason reason = InternalError;
        QString message;
        bool keepPending = false; // the attempt can be started again as it was
        bool startRecaptchaFirst = false;
    };
    // `authError` is the service's code (trimmed here); `errorMessage` the start's error text,
    // used only when there is no code.
    static Failure failureFor(const QString& authError, const QString& errorMessage);

    // The login method of the credentials, first match wins: password, saved password, Google
    // token, Discord token, session token; none otherwise (also for an unknown provider).
    static libbrevano::LoginMethod loginMethodFor(const UserPassword& credentials);

    // One attempt's context on the I/O thread: its `InitialData` and the controller that began
    // it. The start-up options carry its address as their user data.
    // Fails the attempt on the GUI thread when it goes without having been disarmed, that is,
    // when the start was dropped by a stopping runtime before it could hand over its result.
    struct AttemptEnd {
        QPointer<LoginController> controller;
        std::atomic<bool> disarmed { false };
        explicit AttemptEnd(LoginController* c)
            : controller(c)
        {
        }
        ~AttemptEnd();
        void disarm() { disarmed.store(true); }
    };
    struct InitialDataWithThis {
        QSharedPointer<InitialData> data;
        QPointer<LoginController> initiator;
        std::shared_ptr<AttemptEnd> end; // fails the attempt if the start ends without a result
        bool datacentersPublished = false;
    };

    // `application`, `storage` and `protection` must outlive the controller. `machine` answers the
    // fingerprint and the start-up options' machine queries (on the I/O thread).
    LoginController(AccountContext& application, DiskStorage* storage, win::DataProtection& protection,
        const MachineInformation& machine, QObject* parent = nullptr);
    ~LoginController() override;

    // The QML engine's factory: the instance the program made, or one made now with the
    // installed AccountContext (none without an application). C++ keeps ownership.
    static LoginController* create(QQmlEngine* engine, QJSEngine* scriptEngine);
    static LoginController* instance();

    QString loginStatus() const { return status; }
    int loginProgress() const { return progress; }

    // The progress poll's period; tests may shorten it.
    std::chrono::milliseconds progressPollInterval { 100 };
    // How long a password change may stall before it counts as a network failure.
    std::chrono::milliseconds passwordChangeTimeout { 10000 };

    Q_INVOKABLE void onCloseRequested(bool minimizeToTray);
    Q_INVOKABLE void onCloseRequested();
    Q_INVOKABLE void proceedWithClose();
    Q_INVOKABLE bool startLogin(QString email, QString password, bool save_credentials);
    Q_INVOKABLE bool startAutoLogin();
    Q_INVOKABLE bool startDiscordAuth();
    Q_INVOKABLE bool startGoogleAuth();
    Q_INVOKABLE void stopOAuth2Flow();
    Q_INVOKABLE bool startRecaptcha();
    Q_INVOKABLE void stopRecaptcha();
    Q_INVOKABLE void verifyTwoFactor(QString code);
    Q_INVOKABLE void resendTwoFactorCode();
    Q_INVOKABLE void startLinkSSOAccount();
    Q_INVOKABLE bool hasSavedCredentials();
    // The e-mail of the sign-in "Keep me logged in" remembers, for the card to show again (after a
    // session expired); empty when none is remembered, or it was withdrawn.
    Q_INVOKABLE QString rememberedEmail() const;
    Q_INVOKABLE void logout(bool flush_credentials);
    Q_INVOKABLE void changePassword(QString oldPassword, QString newPassword, QString email, bool rememberCredentials);
    Q_INVOKABLE bool shouldStartMinimized();
    Q_INVOKABLE bool isDevMode();
    Q_INVOKABLE void mainScreenShown();
    Q_INVOKABLE bool isLoginInProgress();

    // Re-stores the credentials after a password change: see SavedCredentials::updateCredentials.
    [[nodiscard]] bool updateCredentials(const QString& email, const QString& password, bool remember);

    // The answer of the two-factor verification: `error` is the two-factor service's code
    // (1 code invalid, 2 challenge expired, anything else internal). A success starts the pending
    // attempt again with its own credentials, whatever their kind.
    void onTrustResult(bool success, int error);
    // The answer of a resend: `error` is the two-factor service's code.
    void onResendResult(bool success, int error);

    // The start callbacks that reach the controller; I/O thread.
    static void on_webservices_pinged(const libbrevano::PingedWebServices& services);
    static void on_libbrevano_public_key_received(std::shared_ptr<libbrevano::RsaPublicKey> key, BREVANO_USER_DATA);
    static void on_libbrevano_encrypted_password_generated(
        const libbrevano::EncryptedPassword& password, BREVANO_USER_DATA);

    // The result of one start, on the GUI thread: ends the attempt with `loginSuccessful` or
    // `loginFailed`.
    void onClientBaseStartedUi(libbrevano::Error error, QSharedPointer<InitialData> initialData);

    // The application's events, as AccountContext::connectController connects them.
    // The client runtime's first start: the saved sign-in begins at once (not in development
    // mode, and only with credentials saved), then `appStarted` follows on the event loop, so
    // that screens made after the start hear of it too and read `isLoginInProgress`.
    void onAppStarted();
    void onAppStatusChanged(int status);
    // A logout begins: the progress poll and the public key of the session go.
    void onLogoutStarted();
    void onLoggedOut(bool aboutToQuit);
    void onPasswordExpired();

    SavedCredentials& savedCredentials() { return credentials; }
    // The challenge's page server (its port and state), for tests.
    const RecaptchaFlow& recaptcha() const { return *recaptchaFlow; }
    // The single sign-on flow; tests choose its listener's port.
    SsoFlow& sso() { return *ssoFlow; }
    // Opens an address in the user's browser (the provider's page, the account link); tests
    // replace it.
    std::function<void(const QUrl&)> openUrl;

    // Signs in to the service with a provider's access token (0 Discord, 1 Google).
    bool loginWithOAuth2Token(int provider, const QString& token);

Q_SIGNALS:
    void loginStatusChanged(QString value);
    void loginProgressChanged(int value);
    void appStarted();
    void checkUpdates(bool done);
    void recaptchaStarted(QString url);
    void loginStarted();
    void loginSuccessful(QSharedPointer<InitialData> initial_data);
    void loginFailed(LoginController::LoginFailureReason reason, QString message);
    void twoFactorResendResult(bool success, LoginController::TwoFactorResendError error);
    void loggedOut(bool creds_flushed, bool about_to_quit);
    void startNetworkMapAfterLogin();
    void passwordChangeSucceeded();
    void passwordChangeFailed();

private:
    // What the I/O thread needs of one attempt, copied on the GUI thread.
    struct StartRequest {
        UserPassword credentials;
        bool metered = false;
        std::shared_ptr<Account> account; // a copy of the attempt's account, never the shared one
        std::string languageCode;
        const CommandLineInterface* commandLine = nullptr;
        const MachineInformation* machine = nullptr;
        // The library, not the runtime: work queued on the runtime's loop must not keep it alive.
        std::shared_ptr<libbrevano::API> api;
        QPointer<LoginController> initiator;
        std::shared_ptr<AttemptEnd> end;
    };

    bool beginLogin(const QString& email, const UserPassword& credentials);
    static void startClientBase(StartRequest request);
    void restart_progress_updater();
    void progressTick(std::shared_ptr<ClientBase> client, std::shared_ptr<std::atomic<bool>> cancelled);
    void applyProgress(const std::optional<LoginProgressReading>& reading);
    void stopProgress();
    void cancelProgress();
    // Ends an attempt that failed before it produced a result.
    void failAttempt(LoginFailureReason reason, const QString& message);
    void resetPendingAttempt();
    void setLoginStatus(const QString& text);
    void setLoginProgress(int value);
    void succeed(const QSharedPointer<InitialData>& initialData);
    void startContinentLookup();
    // False when the store refused to remember what the sign-in was to remember.
    [[nodiscard]] bool storeCredentialsAfterSignIn(const Account& account);
    // The store refused to remember the sign-in the user asked to keep: the session goes on, and
    // the user reads it once the main screens are up.
    void sayNotRemembered();
    void sayPendingNotice();
    // The helpers of the account flows (LoginFlows.cpp), children of the controller.
    void makeAccountFlows();
    QString pendingHardwareId() const;
    void onRecaptchaToken(const QString& token);
    void onSsoFinished(int provider, const QString& token);
    void onPasswordChangeReply(QNetworkReply* reply, const QString& email, const QString& newPassword,
        bool rememberCredentials, bool viaWebService);

    AccountContext& application;
    DiskStorage* storage;
    const MachineInformation& machine;
    SavedCredentials credentials;

    QString status;
    int progress = 0;
    QTimer* progressTimer = nullptr;
    QString lastProgressText;
    QString googleToken;
    bool saveCredentials = false;
    bool eraseCredentials = false;
    QFuture<void> progressFuture;
    std::shared_ptr<std::atomic<bool>> progressCancelled;
    std::string encryptedPassword;
    std::shared_ptr<libbrevano::RsaPublicKey> publicKey;
    bool saveToken = false;
    // The main screens of this session are shown; a notice waits for them until then.
    bool mainScreenUp = false;
    bool notRememberedPending = false;
    QString loginEmail;
    UserPassword loginCredentials;
    QString recaptchaUrl;
    Remote2FAService* twoFactorService = nullptr;
    RecaptchaFlow* recaptchaFlow = nullptr;
    SsoFlow* ssoFlow = nullptr;
};
