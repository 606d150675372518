// The controller's object, its QML surface and the small operations around the sign-in. The
// sign-in itself is in LoginStart.cpp (start and progress) and LoginResult.cpp (its end).
#include "account/LoginController.h"

#include "account/Account.h"
#include "account/AccountContext.h"
#include "app/core/AppStatus.h"
#include "app/core/PostToMainThread.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/log/Log.h"
#include "runtime/machine/MachineInformation.h"

#include <libbrevano/rsa.h>

#include <win/dpapi.h>

#include <fmt/format.h>

#include <QCoreApplication>
#include <QQmlEngine>
#include <QThread>

namespace {

LoginController* theInstance = nullptr;

} // namespace

LoginController::LoginController(AccountContext& application, DiskStorage* storage, win::DataProtection& protection,
    const MachineInformation& machine, QObject* parent)
    : QObject(parent)
    , application(application)
    , storage(storage)
    , machine(machine)
    , credentials(storage, protection)
{
    if (!theInstance)
        theInstance = this;
    // The signals' argument types travel through queued connections and QML.
    qRegisterMetaType<QSharedPointer<InitialData>>();
    qRegisterMetaType<LoginFailureReason>();
    qRegisterMetaType<TwoFactorResendError>();
    makeAccountFlows();
    application.connectController(*this);
}

LoginController::~LoginController()
{
    if (theInstance == this)
        theInstance = nullptr;
}

LoginController* LoginController::instance()
{
    return theInstance;
}

LoginController* LoginController::create(QQmlEngine* engine, QJSEngine*)
{
    if (!theInstance && AccountContext::isInstalled()) {
        auto& application = AccountContext::current();
        new LoginController(application, application.storage(), win::DataProtection::currentUser(), thisMachine(),
            QCoreApplication::instance());
    }
    auto* controller = theInstance;
    if (!controller)
        return nullptr;
    if (engine && engine->thread() != controller->thread()) {
        LOG(error, "[Login] The QML engine does not run on the controller's thread");
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

void LoginController::setLoginStatus(const QString& text)
{
    if (status == text)
        return;
    status = text;
    Q_EMIT loginStatusChanged(status);
}

void LoginController::setLoginProgress(int value)
{
    if (progress == value)
        return;
    progress = value;
    Q_EMIT loginProgressChanged(progress);
}

void LoginController::onAppStarted()
{
    // Begun here rather than by the screens: the sign-in need not wait for them to be made.
    if (!isDevMode() && hasSavedCredentials())
        startAutoLogin();
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT appStarted(); }, Qt::QueuedConnection);
}

void LoginController::onAppStatusChanged(int status)
{
    const auto appStatus = static_cast<AppStatus>(status);
    if (appStatus == AppStatus::LoadingApps) {
        setLoginProgress(80);
        setLoginStatus(tr("Loading apps"));
    } else if (appStatus == AppStatus::WaitingRemoteConfig) {
        setLoginProgress(90);
        setLoginStatus(tr("Loading configuration"));
    }
}

void LoginController::onLogoutStarted()
{
    cancelProgress();
    publicKey.reset();
    stopOAuth2Flow();
    // The next session's screens come up anew; what was not said belonged to this one.
    mainScreenUp = false;
    notRememberedPending = false;
}

void LoginController::onLoggedOut(bool aboutToQuit)
{
    Q_EMIT loggedOut(eraseCredentials, aboutToQuit);
}

void LoginController::onPasswordExpired()
{
    Q_EMIT loginFailed(PasswordExpired, QString());
}

void LoginController::resetPendingAttempt()
{
    loginEmail.clear();
    loginCredentials = UserPassword {};
}

void LoginController::onCloseRequested(bool minimizeToTray)
{
    application.requestClose(false, minimizeToTray);
}

void LoginController::onCloseRequested()
{
    onCloseRequested(false);
}

void LoginController::proceedWithClose()
{
    application.requestClose(true, false);
}

bool LoginController::hasSavedCredentials()
{
    // What a sign-out withdrew is erased first, and never counts.
    credentials.retryWithdrawal();
    return credentials.hasSavedCredentials();
}

QString LoginController::rememberedEmail() const
{
    return credentials.email();
}

void LoginController::logout(bool flush_credentials)
{
    eraseCredentials = flush_credentials;
    application.logout(flush_credentials);
}

bool LoginController::shouldStartMinimized()
{
    return application.startMinimized();
}

bool LoginController::isDevMode()
{
    return application.isDevMode();
}

void LoginController::mainScreenShown()
{
    mainScreenUp = true;
    application.mainScreenShown();
    sayPendingNotice();
}

bool LoginController::isLoginInProgress()
{
    return progressTimer != nullptr;
}

bool LoginController::updateCredentials(const QString& email, const QString& password, bool remember)
{
    return credentials.updateCredentials(email, password, remember, publicKey.get());
}

void LoginController::on_webservices_pinged(const libbrevano::PingedWebServices& services)
{
    try {
        std::vector<std::pair<QString, quint16>> list;
        for (const auto& service : services)
            list.emplace_back(QString::fromStdString(service.host), service.port);
        if (!AccountContext::current().takeWebServices(list))
            return;
        LOG(debug, "Updated pings to webservices: ");
        int position = 0;
        for (const auto& service : services)
            LOG(debug, fmt::format("{}) Ping {}:{} is {} ms.", ++position, service.host, service.port, service.ping));
    } catch (const std::exception& e) {
        LOG(error, std::string("Cannot handle pinged webservices: ") + e.what());
    }
}

void LoginController::on_libbrevano_public_key_received(
    std::shared_ptr<libbrevano::RsaPublicKey> key, BREVANO_USER_DATA user)
{
    auto* context = static_cast<InitialDataWithThis*>(user);
    if (!context || !context->initiator)
        return;
    postToMainThread(QCoreApplication::instance(), [initiator = context->initiator, key = std::move(key)] {
        if (initiator)
            initiator->publicKey = key;
    });
}

void LoginController::on_libbrevano_encrypted_password_generated(
    const libbrevano::EncryptedPassword& password, BREVANO_USER_DATA user)
{
    auto* context = static_cast<InitialDataWithThis*>(user);
    if (!context || !context->data) {
        LOG(error, "Context (initial data) is not defined");
        return;
    }
    if (!context->initiator) {
        LOG(error, "Initiator of the start does not exist");
        return;
    }
    try {
        postToMainThread(QCoreApplication::instance(), [initiator = context->initiator, bytes = password.bytes] {
            if (initiator)
                initiator->encryptedPassword = bytes;
        });
    } catch (const std::exception& e) {
        LOG(error, makeFormat("Cannot handle generate authentication data: %1%") % e.what());
    }
}
