// Sessions across sign-ins: what is remembered and in which form, the automatic sign-in with what
// was remembered, logout, and the controller as QML sees it.
#include "support/LoginFixture.h"

#include "app/dialogs/ErrorInterface.h"
#include "support/RecordingAccountContext.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <sys/stat.h>

using namespace logintest;

namespace {

using LoginSessionTest = LoginFixture;

} // namespace

TEST_F(LoginSessionTest, SavedCredentialsSignInAutomaticallyTokenFirst)
{
    EXPECT_FALSE(controller->hasSavedCredentials());
    EXPECT_FALSE(controller->startAutoLogin());
    EXPECT_EQ(LogKeeper::count("cannot autologin: email not set", 4), 1);

    // A password sign-in that remembers the user.
    ASSERT_EQ(signIn(LocalService::demoEmail, password, true).successes, 1);
    EXPECT_TRUE(controller->hasSavedCredentials());
    const QByteArray savedPassword = storage->user.authTokenEnc2.read().toByteArray();
    logoutAndRestart();

    // E-mail and password: the password is not typed again and nothing changes in the store.
    auto outcome = attempt([&] { return controller->startAutoLogin(); });
    ASSERT_EQ(outcome.successes, 1) << outcome.message.toStdString();
    EXPECT_EQ(appInstance->account->email, LocalService::demoEmail);
    EXPECT_EQ(setting(storage->user.email), LocalService::demoEmail);
    EXPECT_EQ(storage->user.authTokenEnc2.read().toByteArray(), savedPassword);
    EXPECT_TRUE(setting(storage->user.jwtToken).isEmpty());
    ASSERT_TRUE(appInstance->account->ispContract);
    EXPECT_FALSE(appInstance->account->ispContract->updated) << "the same contract as the last sign-in";

    // With a session token saved as well (as a single sign-on leaves it), the token wins: the
    // attempt has no e-mail of its own and takes the service's.
    const QString firstToken = appInstance->account->token;
    ASSERT_TRUE(controller->savedCredentials().storeSessionToken(firstToken));
    logoutAndRestart();
    LogKeeper::clear();
    outcome = attempt([&] { return controller->startAutoLogin(); });
    ASSERT_EQ(outcome.successes, 1) << outcome.message.toStdString();
    EXPECT_EQ(LogKeeper::count("User: ", 3), 1);
    EXPECT_EQ(LogKeeper::count("User: demo@brevano.local", 3), 0);
    EXPECT_EQ(LogKeeper::count("User email after auth: demo@brevano.local", 3), 1);
    EXPECT_EQ(appInstance->account->email, LocalService::demoEmail);
    const QString secondToken = appInstance->account->token;
    EXPECT_NE(secondToken, firstToken);
    EXPECT_EQ(controller->savedCredentials().readSessionToken(), std::optional<std::string>(secondToken.toStdString()))
        << "the new token is saved again";
    EXPECT_EQ(storage->user.authTokenEnc2.read().toByteArray(), savedPassword) << "untouched by a token sign-in";

    // Nothing secret is in the file in clear, at any point of the way.
    const QByteArray raw = rawDatabase();
    EXPECT_TRUE(raw.contains(LocalService::demoEmail)) << "the e-mail is no secret, and proves the file was read";
    EXPECT_FALSE(raw.contains(password));
    EXPECT_FALSE(raw.contains(firstToken.toUtf8()));
    EXPECT_FALSE(raw.contains(secondToken.toUtf8()));
    EXPECT_TRUE(protectionFailures.empty());

    // A password sign-in without remembering erases all three.
    logoutAndRestart();
    ASSERT_EQ(signIn(LocalService::demoEmail, password, false).successes, 1);
    EXPECT_TRUE(setting(storage->user.email).isEmpty());
    EXPECT_TRUE(storage->user.authTokenEnc2.read().toByteArray().isEmpty());
    EXPECT_TRUE(setting(storage->user.jwtToken).isEmpty());
    EXPECT_FALSE(controller->hasSavedCredentials());
}

TEST_F(LoginSessionTest, AutomaticSignInWithATokenKeptInClearProtectsIt)
{
    ASSERT_EQ(signIn(LocalService::demoEmail).successes, 1);
    const QString token = appInstance->account->token;
    logoutAndRestart();
    EXPECT_TRUE(storage->user.jwtToken.write(token));

    const auto outcome = attempt([&] { return controller->startAutoLogin(); });
    ASSERT_EQ(outcome.successes, 1) << outcome.message.toStdString();
    const QByteArray raw = rawDatabase();
    EXPECT_FALSE(raw.contains(token.toUtf8())) << "overwritten, also in the file's free pages";
    EXPECT_FALSE(raw.contains(appInstance->account->token.toUtf8()));
    EXPECT_TRUE(controller->hasSavedCredentials());
}

// The client runtime's first start begins the saved sign-in by itself, before any screen exists;
// the screens hear of the start afterwards, on the event loop, and read whether a sign-in runs.
TEST_F(LoginSessionTest, TheFirstStartBeginsTheSavedSignInBeforeTheScreensHearOfIt)
{
    ASSERT_EQ(signIn(LocalService::demoEmail, password, true).successes, 1);
    for (const bool saved : { true, false }) {
        SCOPED_TRACE(saved ? "credentials saved" : "nothing saved");
        logoutAndRestart(!saved);
        ASSERT_EQ(controller->hasSavedCredentials(), saved);
        QSignalSpy heard(controller.get(), &LC::appStarted);
        bool runningWhenHeard = false;
        auto reading = QObject::connect(
            controller.get(), &LC::appStarted, [&] { runningWhenHeard = controller->isLoginInProgress(); });
        const auto outcome = attempt([&] {
            controller->onAppStarted();
            EXPECT_EQ(heard.count(), 0) << "queued for screens made after the start";
            return controller->isLoginInProgress();
        });
        QObject::disconnect(reading);
        EXPECT_EQ(outcome.started, saved);
        EXPECT_EQ(outcome.successes, saved ? 1 : 0);
        ASSERT_EQ(heard.count(), 1);
        EXPECT_EQ(runningWhenHeard, saved);
    }
}

TEST_F(LoginSessionTest, APasswordThatCannotBeProtectedLeavesNoOldPasswordBesideTheNewEmail)
{
    // Someone else's e-mail and password were remembered.
    EXPECT_TRUE(controller->savedCredentials().writeEmail("earlier@brevano.local"));
    ASSERT_TRUE(controller->savedCredentials().storeEncryptedPassword("earlier-encrypted"));
    // From now on the protection refuses: its key file became readable by others.
    const std::string keyFile = protection.keyFile();
    ASSERT_EQ(::chmod(keyFile.c_str(), 0644), 0);
    win::DataProtection refusing(keyFile);
    auto* failures = &protectionFailures;
    controller = std::make_unique<LC>(AccountContext::current(), storage, refusing, thisMachine());
    controller->savedCredentials().showProtectionFailure
        = [failures](std::uint32_t code) { failures->push_back(code); };

    ASSERT_EQ(signIn(LocalService::demoEmail, password, true).successes, 1) << "the sign-in itself goes on";
    EXPECT_EQ(setting(storage->user.email), LocalService::demoEmail);
    EXPECT_TRUE(storage->user.authTokenEnc2.read().toByteArray().isEmpty());
    EXPECT_EQ(protectionFailures, (std::vector<std::uint32_t> { win::errorAccessDenied }));
    EXPECT_FALSE(controller->hasSavedCredentials());
    controller.reset();
}

TEST_F(LoginSessionTest, LogoutRelaysLoggedOutWithItsFlags)
{
    QSignalSpy loggedOut(controller.get(), &LC::loggedOut);
    ASSERT_EQ(signIn(LocalService::demoEmail, password, true).successes, 1);
    controller->logout(false);
    ASSERT_EQ(loggedOut.count(), 1);
    EXPECT_EQ(loggedOut[0][0].toBool(), false);
    EXPECT_EQ(loggedOut[0][1].toBool(), false);
    EXPECT_FALSE(appInstance->account);
    EXPECT_TRUE(appInstance->clientBase) << "the logout started a fresh runtime";
    EXPECT_EQ(appInstance->getStatus(), AppStatus::Started);
    EXPECT_TRUE(controller->hasSavedCredentials()) << "kept";
    // The sign-in card shows it again (as after a session that expired).
    EXPECT_EQ(controller->rememberedEmail(), LocalService::demoEmail);

    startRuntime();
    ASSERT_EQ(signIn(LocalService::demoEmail, password, true).successes, 1);
    controller->logout(true);
    ASSERT_EQ(loggedOut.count(), 2);
    EXPECT_EQ(loggedOut[1][0].toBool(), true);
    EXPECT_EQ(loggedOut[1][1].toBool(), false);
    EXPECT_FALSE(controller->hasSavedCredentials());
    EXPECT_TRUE(setting(storage->user.email).isEmpty());
    EXPECT_TRUE(controller->rememberedEmail().isEmpty()) << "a sign-out forgets the address";

    // The application logging out by itself reports what the last attempt left: a password
    // sign-in that did not remember the user flushes.
    startRuntime();
    ASSERT_EQ(signIn(LocalService::demoEmail, password, false).successes, 1);
    appInstance->logout(false);
    ASSERT_EQ(loggedOut.count(), 3);
    EXPECT_EQ(loggedOut[2][0].toBool(), true);
    EXPECT_TRUE(controller->rememberedEmail().isEmpty()) << "nothing was to be remembered";

    // A logout on the way out says so, once the analytics sent at logout are answered (a bounded
    // wait).
    startRuntime();
    ASSERT_EQ(signIn(LocalService::demoEmail).successes, 1);
    appInstance->quitRequested = true;
    controller->logout(false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return loggedOut.count() == 4; }));
    EXPECT_EQ(loggedOut[3][1].toBool(), true);
}

// A sign-out whose erase the store refuses: the sign-in left behind never signs anyone in again,
// the user reads what stays, and the erase is tried again at the next start.
TEST_F(LoginSessionTest, ASignOutTheStoreWillNotEraseSignsNobodyInAgain)
{
    struct Case {
        const char* name;
        std::vector<const char*> refused;
        bool markRefused;
        const char* dialog;
    };
    const std::vector<Case> cases {
        { "erases refused: blanked over", { "DELETE" }, false, nullptr },
        { "erases and writes refused: withdrawn", { "DELETE", "INSERT", "UPDATE" }, false,
            "Your saved sign-in could not be removed from this computer. Brevano will not use it, and removes it the "
            "next time it starts." },
        { "the withdrawal refused too: said to stay", { "DELETE", "INSERT", "UPDATE" }, true,
            "Your saved sign-in could not be removed from this computer, so Brevano may sign you in with it the next "
            "time it starts. Sign out again to retry." },
    };
    const std::vector<std::pair<QString, QString>> secrets { { "user_text", "email" }, { "user_text", "jwt_token" },
        { "user_blob", "auth_token_enc2" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(signIn(LocalService::demoEmail, password, true).successes, 1);
        ASSERT_TRUE(controller->hasSavedCredentials());
        for (const auto& [table, name] : secrets)
            for (const char* event : c.refused)
                ASSERT_NO_FATAL_FAILURE(testsupport::refuseSettingStatements(dir.path(), table, name, { event }));
        if (c.markRefused)
            ASSERT_NO_FATAL_FAILURE(testsupport::refuseSettingStatements(
                dir.path(), "user_text", "sign_in_withdrawn", { "INSERT", "UPDATE", "DELETE" }));
        QSignalSpy dialogs(ErrorInterface::instance(), &ErrorInterface::displayDialog);

        logoutAndRestart(true);
        if (c.dialog) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return !dialogs.isEmpty(); }));
            EXPECT_EQ(dialogs.at(0).at(0).toString(), "Signed out");
            EXPECT_EQ(dialogs.at(0).at(1).toString(), QString::fromUtf8(c.dialog));
            ErrorInterface::instance()->dismissed();
        } else {
            EXPECT_TRUE(dialogs.isEmpty());
        }
        // The next start (the store as it is): a sign-in that stayed is used only when said so.
        EXPECT_EQ(controller->hasSavedCredentials(), c.markRefused);
        EXPECT_EQ(attempt([&] { return controller->startAutoLogin(); }).successes, c.markRefused ? 1 : 0);

        // Once the store takes the erases again, a start erases what was withdrawn.
        for (const char* name : { "email", "jwt_token", "auth_token_enc2", "sign_in_withdrawn" })
            ASSERT_NO_FATAL_FAILURE(testsupport::allowSettingStatements(dir.path(), QString::fromLatin1(name)));
        logoutAndRestart(true);
        EXPECT_FALSE(controller->hasSavedCredentials());
        EXPECT_TRUE(storage->user.jwtToken.read().toString().isEmpty());
        EXPECT_TRUE(storage->user.authTokenEnc2.read().toByteArray().isEmpty());
        EXPECT_TRUE(setting(storage->user.signInWithdrawn).isEmpty());
    }
}

// A sign-in the store will not remember goes on, and the user reads, once the main screens are
// up and only then, that the next start may ask again; a sign-in kept as asked says nothing.
TEST_F(LoginSessionTest, ASignInTheStoreWillNotRememberIsSaidOnceTheScreensAreUp)
{
    testsupport::RecordingAccountContext recording(*appInstance);
    const QString notice = "Sign-in not saved | Your sign-in could not be saved on this computer, so you may need to "
                           "sign in again next time. | warning";
    struct Case {
        const char* name;
        bool tokenSaved; // by an earlier sign-on, so that the start signs in with it
        std::vector<std::pair<const char*, const char*>> refused; // writes of these settings
        bool remember;
        bool said;
    };
    const Case cases[] {
        { "password remembered, the e-mail refused", false, { { "user_text", "email" } }, true, true },
        { "password remembered, the password refused", false, { { "user_blob", "auth_token_enc2" } }, true, true },
        { "session token written again, refused", true, { { "user_text", "jwt_token" } }, false, true },
        { "remembered as asked", false, {}, true, false },
        { "not asked to remember", false, { { "user_text", "email" }, { "user_blob", "auth_token_enc2" } }, false,
            false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tokenSaved) {
            ASSERT_EQ(signIn(LocalService::demoEmail).successes, 1);
            ASSERT_TRUE(controller->savedCredentials().storeSessionToken(appInstance->account->token));
            logoutAndRestart();
        }
        for (const auto& [table, name] : c.refused)
            ASSERT_NO_FATAL_FAILURE(
                testsupport::refuseSettingStatements(dir.path(), table, name, { "INSERT", "UPDATE" }));
        makeController(testMachine(), &recording);
        recording.snackbars.clear();

        const auto outcome = c.tokenSaved ? attempt([&] { return controller->startAutoLogin(); })
                                          : signIn(LocalService::demoEmail, password, c.remember);
        ASSERT_EQ(outcome.successes, 1) << "the session goes on";
        EXPECT_TRUE(recording.snackbars.empty()) << "nothing said before the screens are up";
        controller->mainScreenShown();
        controller->mainScreenShown();
        EXPECT_EQ(QStringList(recording.snackbars.begin(), recording.snackbars.end()).join('\n').toStdString(),
            c.said ? notice.toStdString() : "");

        for (const char* name : { "email", "auth_token_enc2", "jwt_token" })
            ASSERT_NO_FATAL_FAILURE(testsupport::allowSettingStatements(dir.path(), QString::fromLatin1(name)));
        logoutAndRestart(true);
    }
    makeController(testMachine());
}

TEST_F(LoginSessionTest, QmlSeesTheSingletonItsEnumerationsAndProperties)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import brevano
        QtObject {
            property int internalError: LoginController.InternalError
            property int other: LoginController.Other
            property int resendInternal: LoginController.TwoFactorResendError.InternalError
            property int progress: LoginController.loginProgress
            property string status: LoginController.loginStatus
            property bool inProgress: LoginController.isLoginInProgress()
            property bool saved: LoginController.hasSavedCredentials()
            // The account's other singletons, made by the engine over this application.
            property string affiliate: ProfileController.affiliateId
            property bool carousel: OnBoardingController.firstOnboardingCarouselUsage
            Component.onCompleted: OnBoardingController.step = 2
        })",
        QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("internalError").toInt(), 7);
    EXPECT_EQ(object->property("other").toInt(), 17);
    EXPECT_EQ(object->property("resendInternal").toInt(), 5);
    EXPECT_EQ(object->property("progress").toInt(), 0);
    EXPECT_EQ(object->property("inProgress").toBool(), false);
    EXPECT_EQ(object->property("saved").toBool(), false);
    EXPECT_EQ(object->property("affiliate").toString(), "0");
    EXPECT_EQ(object->property("carousel").toBool(), true);
    EXPECT_EQ(storage->state.onBoarding.read().toString(), R"({"step":2})");
    EXPECT_EQ(LC::create(&engine, nullptr), controller.get());
    EXPECT_EQ(QQmlEngine::objectOwnership(controller.get()), QQmlEngine::CppOwnership);

    const auto* meta = controller->metaObject();
    EXPECT_STREQ(meta->classInfo(meta->indexOfClassInfo("QML.Singleton")).value(), "true");
    EXPECT_STREQ(meta->classInfo(meta->indexOfClassInfo("QML.Element")).value(), "auto");
}
