#pragma once

// A login controller on the application object of the test process, signing in to the local
// service through a client runtime of its own, with a settings store and a protection key in a
// folder of the test. A program that uses it shares one application object (SharedApplication.h).
#include "account/Account.h"
#include "account/AccountContext.h"
#include "account/LoginController.h"
#include "app/BrevanoApp.h"
#include "app/cli/CommandLineInterface.h"
#include "app/storage/DiskStorage.h"
#include "monitoring/PingRuleMonitor.h"
#include "runtime/ClientBase.h"
#include "runtime/machine/MachineInformation.h"
#include "support/LocalService.h"
#include "support/LogKeeper.h"
#include "support/SettingsStoreFixture.h"
#include "support/SharedApplication.h"
#include "support/TestSupport.h"

#include <win/dpapi.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>

#include <chrono>
#include <functional>
#include <memory>

namespace logintest {

using LC = LoginController;
using testsupport::LocalService;
using testsupport::LogKeeper;
using namespace std::chrono_literals;

inline const char* password = LocalService::demoPassword;

inline testing::Environment* const application = testing::AddGlobalTestEnvironment(new testsupport::SharedApplication);

// How one attempt ended.
struct Outcome {
    bool started = false;
    int successes = 0;
    int failures = 0;
    QSharedPointer<InitialData> data;
    LC::LoginFailureReason reason = LC::Other;
    QString message;
};

class LoginFixture : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::clear();
        storage = new DiskStorage(appInstance);
        ASSERT_NO_FATAL_FAILURE(testsupport::openSettings(*storage, dir.path()));
        // The application brings up its client runtime as at start-up (no updater in this build).
        appInstance->init(storage);
        startRuntime();
        makeController(testMachine());
    }

    void TearDown() override
    {
        controller.reset();
        // Wound down as a quit does, so that no runtime survives the test.
        if (appInstance->isClientStarted() && !appInstance->isStopInProgress()) {
            appInstance->quitRequested = true;
            appInstance->stopAll(false);
        }
        appInstance->account.reset();
        appInstance->quitRequested = false;
        appInstance->setStatus(AppStatus::Started);
        appInstance->setStorage(nullptr);
        appInstance->setCurrentDatacenters(nullptr);
        appInstance->setCurrentIpGroups(nullptr);
        delete storage;
        // Let posted work of this test run now, while its objects are gone, not in the next test.
        testsupport::waitUntil([] { return false; }, 50ms);
    }

    static const MachineInformation& testMachine() { return thisMachine(); }

    // With the application's context unless told otherwise.
    void makeController(const MachineInformation& machine, AccountContext* context = nullptr)
    {
        controller.reset();
        controller = std::make_unique<LC>(context ? *context : AccountContext::current(), storage, protection, machine);
        controller->progressPollInterval = 5ms;
        controller->savedCredentials().showProtectionFailure
            = [this](std::uint32_t code) { protectionFailures.push_back(code); };
    }

    // The application's client runtime (the first, or the one a logout made afresh) pointed at
    // the local service.
    void startRuntime()
    {
        ASSERT_TRUE(testsupport::waitUntil([] { return appInstance->isClientStarted() && appInstance->clientBase; }));
        service.connect(*appInstance->clientBase->api);
    }

    // Starts an attempt with `start` and waits until it has ended.
    Outcome attempt(const std::function<bool()>& start)
    {
        Outcome outcome;
        auto success = QObject::connect(controller.get(), &LC::loginSuccessful, [&](QSharedPointer<InitialData> data) {
            ++outcome.successes;
            outcome.data = data;
        });
        auto failure = QObject::connect(controller.get(), &LC::loginFailed, [&](LC::LoginFailureReason r, QString m) {
            ++outcome.failures;
            outcome.reason = r;
            outcome.message = m;
        });
        outcome.started = start();
        if (outcome.started) {
            EXPECT_TRUE(testsupport::waitUntil([&] { return outcome.successes + outcome.failures > 0; }));
        }
        // Anything the attempt still had on its way arrives now.
        testsupport::waitUntil([] { return false; }, 50ms);
        QObject::disconnect(success);
        QObject::disconnect(failure);
        return outcome;
    }

    Outcome signIn(const QString& email, const QString& text = password, bool save = false)
    {
        return attempt([&] { return controller->startLogin(email, text, save); });
    }

    // Signs out as the application does; the logout starts the next runtime.
    void logoutAndRestart(bool flush = false)
    {
        controller->logout(flush);
        startRuntime();
    }

    QString setting(StorageSetting& s) { return s.read().toString(); }

    // The raw bytes of storage.db, as anyone who copies the file sees them.
    QByteArray rawDatabase()
    {
        QFile file(dir.file("storage.db"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    LocalService service;
    testsupport::TempDir dir;
    DiskStorage* storage = nullptr;
    win::DataProtection protection { dir.file("dpapi.key").toStdString() };
    std::unique_ptr<LC> controller;
    std::vector<std::uint32_t> protectionFailures;
};

} // namespace logintest
