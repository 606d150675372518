#pragma once

// An application object of the test's own, made afresh for every test with the fakes of
// tests/support/services/FakeServiceFactory.h (or the built-in services), a settings store in a
// folder of the test, short lifecycle bounds, and, for tests that sign in, the local service
// in-process, whose certificate its client runtime trusts. For programs with the app-session main (the application
// object is the QApplication, so such a program has none of its own).
#include "account/Account.h"
#include "account/AccountContext.h"
#include "account/LoginController.h"
#include "app/BrevanoApp.h"
#include "app/cli/CommandLineInterface.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/storage/DiskStorage.h"
#include "runtime/ClientBase.h"
#include "runtime/machine/MachineInformation.h"
#include "service/DrawnPictures.h"
#include "support/LocalService.h"
#include "support/LogKeeper.h"
#include "support/QtWarnings.h"
#include "support/SettingsStoreFixture.h"
#include "support/TestSupport.h"
#include "support/services/FakeServiceFactory.h"

#include <win/dpapi.h>

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QSignalSpy>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lifecycletest {

using namespace std::chrono_literals;
using testsupport::FakeServiceFactory;
using testsupport::LocalService;
using testsupport::LogKeeper;
using testsupport::waitUntil;
using testsupport::walkStepBound;

class LifecycleTest : public testing::Test {
protected:
    void TearDown() override { closeApp(); }

    // Makes and initialises the application with these command-line options (after the program
    // name) and the settings `prepare` writes before init; runs `afterInit` where the program's
    // start-up loads its window (after init, before the event loop turns); waits for the first
    // client start.
    void makeApp(std::vector<std::string> options = { "--skip-update" },
        const std::function<void(DiskStorage&)>& prepare = {}, const std::function<void()>& afterInit = {})
    {
        LogKeeper::clear();
        warnings.emplace();
        LocalService::trustThroughEnvironment();
        arguments = { "brevano" };
        for (auto& option : options)
            arguments.push_back(option);
        argv.clear();
        for (auto& a : arguments)
            argv.push_back(a.data());
        argc = static_cast<int>(argv.size());
        cli = std::make_unique<CommandLineInterface>(argc, argv.data());
        app = std::make_unique<BrevanoApp>(argc, argv.data(), giveCommandLine ? cli.get() : nullptr);
        appInstance = app.get();
        app->timing.analyticsWait = 150ms;
        app->timing.eventServiceWait = 150ms;
        app->timing.iconCancelWait = 150ms;
        app->timing.proxyStopWait = 300ms;
        app->timing.networkMapWait = 3s;
        app->timing.authExpiredRetry = 30ms;
        app->timing.reuseDetectedDelay = 10ms;
        app->timing.runtime.firstPause = 1ms;
        app->timing.runtime.longestPause = 4ms;
        if (useFakes)
            app->setServiceFactory(factory);
        storage = new DiskStorage(app.get());
        ASSERT_NO_FATAL_FAILURE(testsupport::openSettings(*storage, dir.path()));
        if (prepare)
            prepare(*storage);
        statuses = std::make_unique<QSignalSpy>(app.get(), &BrevanoApp::statusChanged);
        app->init(storage);
        if (afterInit)
            afterInit();
        if (!hasCommandLineOption("skip-update") || !giveCommandLine)
            return;
        ASSERT_TRUE(waitUntil([&] { return app->isClientStarted(); }));
    }

    // Signs in to the local service as the login screen does; the client runtime is pointed at
    // the service first (the in-process one, or where `connectToService` points it).
    QSharedPointer<InitialData> signIn()
    {
        if (connectToService) {
            connectToService(*app->clientBase->api);
        } else {
            if (!service)
                service = std::make_unique<LocalService>();
            service->connect(*app->clientBase->api);
        }
        if (!controller)
            controller
                = std::make_unique<LoginController>(AccountContext::current(), storage, protection, thisMachine());
        controller->progressPollInterval = 5ms;
        QSharedPointer<InitialData> data;
        bool failed = false;
        auto ok = QObject::connect(
            controller.get(), &LoginController::loginSuccessful, [&](QSharedPointer<InitialData> d) { data = d; });
        auto ko = QObject::connect(controller.get(), &LoginController::loginFailed, [&] { failed = true; });
        EXPECT_TRUE(controller->startLogin(LocalService::demoEmail, LocalService::demoPassword, false));
        EXPECT_TRUE(waitUntil([&] { return data || failed; }));
        QObject::disconnect(ok);
        QObject::disconnect(ko);
        // The measured web services of a signed-in client arrive on their own way.
        if (data)
            EXPECT_TRUE(waitUntil([&] { return !app->webServiceEndpoints().isEmpty(); }));
        return data;
    }

    // The status names seen since the last call.
    std::vector<std::string> takeStatuses()
    {
        std::vector<std::string> names;
        for (const auto& args : *statuses)
            names.push_back(appStatusName(args.at(0).toInt()));
        statuses->clear();
        return names;
    }

    bool waitForStatus(AppStatus status, std::chrono::milliseconds timeout = walkStepBound)
    {
        return waitUntil([&] { return app->getStatus() == status; }, timeout);
    }

    // Answers the dialog on screen as QML does: a button (right or left), then closed.
    static void answerDialog(bool right)
    {
        auto* dialogs = ErrorInterface::instance();
        if (right)
            dialogs->rightButtonClicked();
        else
            dialogs->leftButtonClicked();
        dialogs->dismissed();
    }

    static void dismissAllDialogs()
    {
        while (ErrorInterface::instance()->isShowing())
            ErrorInterface::instance()->dismissed();
    }

    // Winds the application down without the event loop's quit, then lets posted work run.
    void closeApp()
    {
        if (!app)
            return;
        app->quitRequested = true;
        for (int attempt = 0; attempt < 3 && app->isClientStarted(); ++attempt) {
            if (!app->isStopInProgress())
                app->stopAll(false);
            waitUntil([&] { return !app->isClientStarted(); });
        }
        releaseApp();
    }

    // The application object's end, as the program's after its event loop. Qt wrote no warning
    // from its making to its end: each would be a line on the user's terminal.
    void releaseApp()
    {
        dismissAllDialogs();
        controller.reset();
        statuses.reset();
        appInstance = nullptr;
        // Qt's TLS back-end ends as the application says it is destroyed: a network manager of
        // the application's still there then closes its TLS connections as it ends, and so brings
        // the back-end up again, which nothing ends (leaks at exit).
        qsizetype managersLeft = 0;
        QObject::connect(app.get(), &QObject::destroyed,
            [&managersLeft](QObject* ending) { managersLeft = ending->findChildren<QNetworkAccessManager*>().size(); });
        {
            // The local service of this process draws no picture while the application ends.
            const auto drawing = service::DrawnPictures::holdDrawing();
            app.reset();
        }
        EXPECT_EQ(managersLeft, 0) << "network managers left as the application said it ended";
        if (!warnings)
            return;
        const QStringList unexpected = testsupport::QtWarnings::seenBut(expectedQtWarnings);
        EXPECT_TRUE(unexpected.isEmpty()) << "Qt warned:\n" << unexpected.join('\n').toStdString();
        warnings.reset();
    }

    testsupport::TempDir dir;
    std::shared_ptr<FakeServiceFactory> factory = std::make_shared<FakeServiceFactory>();
    bool useFakes = true;
    // Without it the application has no command line to start its client runtime with.
    bool giveCommandLine = true;
    std::vector<std::string> arguments;
    std::vector<char*> argv;
    int argc = 0;
    std::unique_ptr<CommandLineInterface> cli;
    std::unique_ptr<BrevanoApp> app;
    DiskStorage* storage = nullptr;
    std::unique_ptr<QSignalSpy> statuses;
    win::DataProtection protection { dir.file("dpapi.key").toStdString() };
    std::unique_ptr<LoginController> controller;
    std::unique_ptr<LocalService> service;
    // Points the client runtime at a service of the test's other than `service` (a process).
    std::function<void(libbrevano::API&)> connectToService;
    std::optional<testsupport::QtWarnings> warnings;
    // The ends of the messages a test makes Qt write on purpose. Every walk may meet Qt's word for
    // a game's icon that could not be had after its item asked for it (its download ended without
    // it, as on a busy machine or a store that cannot record it): the item shows the default icon.
    QStringList expectedQtWarnings { QStringLiteral("QML AppIcon: No icon") };
};

} // namespace lifecycletest
