// The start of a sign-in attempt: entry points, the hand-over to the I/O thread, the start
// coroutine and the progress poll.
#include "account/Account.h"
#include "account/AccountContext.h"
#include "account/LoginController.h"
#include "account/PingForGamesData.h"
#include "account/SsoFlow.h"
#include "account/StartCallbacks.h"
#include "app/core/AppStatus.h"
#include "app/core/PostToMainThread.h"
#include "app/language/Languages.h"
#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "runtime/ClientBase.h"
#include "runtime/StartupOptions.h"
#include "runtime/machine/Fingerprint.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>

#include <fmt/format.h>

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

// The start coroutine: the library's start, then the ping-for-games data. The latter is an
// extra: when it cannot be had the sign-in goes on without its regions.
boost::asio::awaitable<libbrevano::Error> runStart(std::shared_ptr<libbrevano::API> api,
    std::shared_ptr<libbrevano::StartupOptions> options, std::shared_ptr<LoginController::InitialDataWithThis> context)
{
    auto error = co_await api->start(options);
    if (error)
        co_return error;
    libbrevano::Error extra;
    try {
        extra = co_await requestPingForGamesFeatureData(api, context->data);
    } catch (const std::exception& e) {
        extra = libbrevano::Error(fmt::format("{} (exception)", e.what()));
    }
    if (!extra)
        co_return extra;
    if (api->get_stop_flag()->load())
        co_return extra;
    LOG(error, "[PingForGames] Continuing without ping-for-games regions: " + extra.message());
    for (auto& app : context->data->apps)
        app.pingForGamesRegions.clear();
    co_return libbrevano::Error();
}

} // namespace

libbrevano::LoginMethod LoginController::loginMethodFor(const UserPassword& c)
{
    if (!c.password.empty())
        return libbrevano::LoginByPassword { c.password };
    if (!c.storedPassword.empty())
        return libbrevano::LoginByStoredPassword { c.storedPassword };
    if (!c.accessToken.empty()) {
        if (c.provider == 1)
            return libbrevano::LoginByGoogleToken { c.accessToken };
        if (c.provider == 0)
            return libbrevano::LoginByDiscordToken { c.accessToken };
        return std::monostate {};
    }
    if (!c.sessionToken.empty())
        return libbrevano::LoginBySessionToken { c.sessionToken };
    return std::monostate {};
}

bool LoginController::startLogin(QString email, QString password, bool save_credentials)
{
    if (!application.clientBase())
        return false;
    saveToken = false;
    saveCredentials = save_credentials;
    eraseCredentials = !save_credentials;
    UserPassword record;
    record.password = password.toUtf8().toStdString();
    return beginLogin(email, record);
}

bool LoginController::startAutoLogin()
{
    saveToken = false;
    saveCredentials = false;
    eraseCredentials = false;
    credentials.retryWithdrawal();
    UserPassword record;
    QString email;
    if (auto token = credentials.readSessionToken()) {
        record.sessionToken = std::move(*token);
        saveToken = true;
        return beginLogin(email, record);
    }
    email = credentials.email();
    if (email.isEmpty()) {
        LOG(debug, "cannot autologin: email not set");
        return false;
    }
    record.storedPassword = credentials.readEncryptedPassword();
    if (record.storedPassword.empty()) {
        LOG(debug, "cannot autologin: password not set");
        return false;
    }
    return beginLogin(email, record);
}

bool LoginController::beginLogin(const QString& email, const UserPassword& userCredentials)
{
    auto client = application.clientBase();
    if (progressTimer || !client)
        return false;
    loginEmail = email;
    loginCredentials = userCredentials;
    // A running browser flow ends; the Google token of the last sign-in stays for the link.
    if (ssoFlow)
        ssoFlow->stop();

    std::string fingerprint;
    try {
        fingerprint = machineFingerprint(machine);
    } catch (const std::exception& e) {
        LOG(error, std::string("[Login] Cannot read the machine: ") + e.what());
    }
    if (fingerprint.empty()) {
        LOG(error, "Unable to get hardware information");
        application.showError(tr("Error"), tr("Unable to get hardware information."));
        return false;
    }
    LOG(debug, "Start login");
    setLoginStatus(tr("Logging in"));
    application.setStatus(AppStatus::Login);
    Q_EMIT loginStarted();
    setLoginProgress(0);
    restart_progress_updater();

    auto account = std::make_shared<Account>();
    account->email = email;
    account->hardwareId = fingerprint;
    application.setAccount(account);
    LOG(info, "User: " + email.toStdString());

    bool metered = false;
    if (auto* info = application.networkInformation())
        metered = info->isMetered();
    else
        LOG(error, "Cannot set mobile ISP flag, because network information is not available");

    if (client->isStopping()) {
        // Nothing would ever end an attempt whose start is not run.
        failAttempt(InternalError, tr("The client runtime is stopping"));
        return true;
    }
    StartRequest request;
    request.credentials = userCredentials;
    request.metered = metered;
    request.account = std::make_shared<Account>(*account);
    request.languageCode = storage ? storage->language().clientLanguage.toStdString() : std::string("en");
    request.commandLine = application.commandLine();
    request.machine = &machine;
    request.api = client->api;
    request.initiator = this;
    request.end = std::make_shared<AttemptEnd>(this);
    // Should the runtime drop the work unrun, the request's AttemptEnd fails the attempt.
    boost::asio::post(
        *client->ioContext, [request = std::move(request)]() mutable { startClientBase(std::move(request)); });
    return true;
}

void LoginController::startClientBase(StartRequest request)
{
    LOG(debug, "Starting client base");
    auto fail = [&request](const QString& text) {
        request.end->disarm();
        postToMainThread(QCoreApplication::instance(), [initiator = request.initiator, text] {
            if (initiator)
                initiator->failAttempt(InternalError, text);
        });
    };
    std::shared_ptr<libbrevano::StartupOptions> options;
    try {
        if (request.commandLine && request.machine)
            options = makeStartupOptions(request.account->email, request.account->hardwareId, *request.commandLine,
                request.languageCode, *request.machine, request.metered, request.credentials.recaptchaToken);
    } catch (const std::exception& e) {
        LOG(error, std::string("[Login] Cannot build the start-up options: ") + e.what());
    }
    if (!options) {
        fail(QStringLiteral("Startup failed"));
        return;
    }
    options->loginMethod = loginMethodFor(request.credentials);
    if (options->loginMethod.index() == 0) {
        LOG(error, "[Login] No login method available");
        fail(QStringLiteral("No login method available"));
        return;
    }
    const auto ioContext = request.api ? request.api->get_io_context() : nullptr;
    if (!ioContext) {
        fail(QStringLiteral("Startup failed"));
        return;
    }
    LOG(debug, request.metered ? "Mobile ISP" : "Not a mobile ISP");

    auto context = std::make_shared<InitialDataWithThis>();
    context->data = QSharedPointer<InitialData>::create();
    context->initiator = request.initiator;
    context->end = std::move(request.end);
    installStartCallbacks(*options, context.get());

    boost::asio::co_spawn(*ioContext, runStart(request.api, options, context),
        [context](std::exception_ptr exception, libbrevano::Error result) mutable {
            if (exception) {
                // Until replaced, the error that goes with an exception says that it has no value.
                result = libbrevano::Error("No value assigned to the error variable.");
                try {
                    std::rethrow_exception(exception);
                } catch (const std::exception& e) {
                    result = libbrevano::Error(fmt::format("{} (exception)", e.what()));
                } catch (...) {
                }
            }
            postStartCompletion(std::move(result), std::move(context));
        });
}

void LoginController::failAttempt(LoginFailureReason reason, const QString& message)
{
    // Only an attempt under way can fail this way; anything later is stale.
    if (!progressTimer)
        return;
    stopProgress();
    resetPendingAttempt();
    Q_EMIT loginFailed(reason, message);
}

void LoginController::stopProgress()
{
    if (!progressTimer)
        return;
    progressTimer->stop();
    progressTimer->deleteLater();
    progressTimer = nullptr;
}

void LoginController::cancelProgress()
{
    if (progressCancelled)
        progressCancelled->store(true);
    try {
        progressFuture.waitForFinished();
    } catch (...) {
        // A failed reading has nothing to wait for.
    }
}

void LoginController::restart_progress_updater()
{
    stopProgress();
    progressTimer = new QTimer(this);
    lastProgressText.clear();
    progressCancelled = std::make_shared<std::atomic<bool>>(false);
    // Weak, so that a runtime the application let go is not kept alive by the poll.
    std::weak_ptr<ClientBase> client = application.clientBase();
    connect(progressTimer, &QTimer::timeout, this,
        [this, client, cancelled = progressCancelled] { progressTick(client.lock(), cancelled); });
    progressTimer->start(progressPollInterval);
}

void LoginController::progressTick(std::shared_ptr<ClientBase> client, std::shared_ptr<std::atomic<bool>> cancelled)
{
    // The reading is handed on from the task itself: Qt 6.4 may run a continuation attached to a
    // future that is finishing on another thread twice, which crashed the program.
    progressFuture = QtConcurrent::run([client, cancelled, initiator = QPointer<LoginController>(this)] {
        std::optional<LoginProgressReading> reading;
        if (!cancelled->load()) {
            libbrevano::StartProgress::Snapshot snapshot;
            if (client) {
                auto api = client->api;
                if (auto read = client->runAndWait([api] { return api->get_start_progress().get(); }))
                    snapshot = std::move(*read);
            }
            if (snapshot.percent != 100)
                reading
                    = LoginProgressReading { std::min(snapshot.percent, 79), QString::fromStdString(snapshot.status) };
        }
        if (!QCoreApplication::instance())
            return;
        postToMainThread(QCoreApplication::instance(), [initiator, reading = std::move(reading)] {
            if (initiator)
                initiator->applyProgress(reading);
        });
    });
    progressTimer->stop();
}

void LoginController::applyProgress(const std::optional<LoginProgressReading>& reading)
{
    // A reading that arrives after its attempt ended would only move the screen backwards.
    if (!progressTimer)
        return;
    progressTimer->start(progressPollInterval);
    if (!reading)
        return;
    if (reading->status != lastProgressText) {
        LOG(debug, "Login status: " + reading->status.toStdString());
        lastProgressText = reading->status;
        setLoginStatus(reading->status);
    }
    setLoginProgress(reading->progress);
}
