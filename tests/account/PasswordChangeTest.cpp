// Changing the password through the local service's portal API: the outcome signals, the saved
// credentials that follow a change, and the analytics event of a failure.
#include "support/LoginFixture.h"

#include "runtime/http/WebServiceContext.h"
#include "service/PortalApi.h"
#include "support/RecordingAccountContext.h"
#include "support/RouteRecorder.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace logintest;
using testsupport::RouteRecorder;

namespace {

class PasswordChangeTest : public LoginFixture {
protected:
    void SetUp() override
    {
        LocalService::trustThroughEnvironment();
        WebServiceContext::trustCertificateFileFromEnvironment();
        LoginFixture::SetUp();
        recording = std::make_unique<testsupport::RecordingAccountContext>(*appInstance);
        makeController(testMachine(), recording.get());
    }
    void TearDown() override
    {
        LoginFixture::TearDown();
        recording.reset();
    }

    // Changes the password and waits for the one outcome: true for success.
    std::optional<bool> change(const QString& oldPassword, const QString& newPassword, const QString& email,
        bool remember, std::chrono::milliseconds wait = testsupport::walkStepBound)
    {
        QSignalSpy succeeded(controller.get(), &LC::passwordChangeSucceeded);
        QSignalSpy failed(controller.get(), &LC::passwordChangeFailed);
        controller->changePassword(oldPassword, newPassword, email, remember);
        testsupport::waitUntil([&] { return succeeded.count() + failed.count() > 0; }, wait);
        testsupport::waitUntil([] { return false; }, 50ms);
        if (succeeded.count() + failed.count() != 1)
            return std::nullopt;
        return succeeded.count() == 1;
    }

    std::unique_ptr<testsupport::RecordingAccountContext> recording;
};

} // namespace

TEST_F(PasswordChangeTest, A201ChangesThePasswordAndTheSavedCredentialsFollow)
{
    RouteRecorder portal(service.router(), "POST", service::portal::changePasswordPath);
    ASSERT_EQ(signIn("change@brevano.local", password, true).successes, 1);
    EXPECT_TRUE(appInstance->account->requirePasswordChange);
    const QByteArray savedBefore = storage->user.authTokenEnc2.read().toByteArray();

    // The screen's e-mail is the one stored, whatever the account's.
    EXPECT_EQ(change(password, "a-new-password", "Change@Brevano.local", true), std::optional<bool>(true));
    ASSERT_EQ(portal.count(), 1u) << "sent once";
    const auto request = portal.requests()[0];
    EXPECT_EQ(request.header("authorization"), "Bearer " + appInstance->account->token.toStdString());
    EXPECT_EQ(request.header("content-type"), "application/json");
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object(),
        (QJsonObject { { "oldPassword", password }, { "newPassword", "a-new-password" } }));
    EXPECT_EQ(setting(storage->user.email), "Change@Brevano.local");
    const QByteArray savedAfter = storage->user.authTokenEnc2.read().toByteArray();
    EXPECT_FALSE(savedAfter.isEmpty());
    EXPECT_NE(savedAfter, savedBefore);
    EXPECT_TRUE(recording->events.empty());

    // The saved password is the new one: the automatic sign-in goes through with it.
    ASSERT_TRUE(storage->user.jwtToken.erase());
    logoutAndRestart();
    EXPECT_EQ(attempt([&] { return controller->startAutoLogin(); }).successes, 1);
    logoutAndRestart();
    EXPECT_EQ(signIn("change@brevano.local", password).reason, LC::TokenNotFound) << "the old one is refused";

    // Not remembered: the saved e-mail, password and token go.
    ASSERT_EQ(signIn("change@brevano.local", "a-new-password", true).successes, 1);
    EXPECT_EQ(change("a-new-password", "another-password", "change@brevano.local", false), std::optional<bool>(true));
    EXPECT_TRUE(setting(storage->user.email).isEmpty());
    EXPECT_TRUE(storage->user.authTokenEnc2.read().toByteArray().isEmpty());
    EXPECT_TRUE(setting(storage->user.jwtToken).isEmpty());
}

TEST_F(PasswordChangeTest, EveryOtherOutcomeFailsAndHttpAndNetworkFailuresAreReported)
{
    ASSERT_EQ(signIn("change@brevano.local", password, true).successes, 1);
    const QString email = setting(storage->user.email);
    const QByteArray saved = storage->user.authTokenEnc2.read().toByteArray();
    RouteRecorder portal(service.router(), "POST", service::portal::changePasswordPath);
    struct Case {
        const char* name;
        std::optional<service::HttpResponseOut> answer; // none: the service's own
        const char* oldPassword;
        const char* status; // of the event; null: no event
    };
    const Case cases[] = {
        { "200 is not the success the portal gives", service::HttpResponseOut { 200, "application/json", "{}" },
            password, nullptr },
        { "204 neither", service::HttpResponseOut { 204, "application/json", "" }, password, nullptr },
        { "wrong old password", std::nullopt, "not-the-password", "403" },
        { "session unknown", service::HttpResponseOut { 401, "application/json", "{}" }, password, "401" },
        { "server error", service::HttpResponseOut { 500, "application/json", "{}" }, password, "500" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recording->events.clear();
        portal.answerWith(c.answer);
        EXPECT_EQ(change(c.oldPassword, "a-new-password", "change@brevano.local", true), std::optional<bool>(false));
        if (!c.status) {
            EXPECT_TRUE(recording->events.empty());
            continue;
        }
        ASSERT_EQ(recording->events.size(), 1u);
        EXPECT_EQ(recording->events[0].first, services::TrackEvent::APP_SYSTEM_PORTAL_API_REQUEST_ERROR);
        const auto& properties = recording->events[0].second;
        EXPECT_EQ(properties.value("api_endpoint").toString(), "/auth/change-password");
        EXPECT_EQ(properties.value("http_status").toString(), c.status);
        EXPECT_EQ(properties.value("is_via_wscdn").toString(), "true");
        EXPECT_EQ(properties.value("error_type").toString(), "http");
        EXPECT_FALSE(properties.value("error_message").toString().isEmpty());
    }
    // A stall ends as a network failure, once, and the request is not repeated.
    controller->passwordChangeTimeout = 300ms;
    recording->events.clear();
    const auto before = portal.count();
    portal.answerWith(std::nullopt);
    portal.hold(true);
    EXPECT_EQ(change(password, "a-new-password", "change@brevano.local", true), std::optional<bool>(false));
    // The held request, answered late, changes nothing here.
    portal.answerWith(service::HttpResponseOut { 500, "application/json", "{}" });
    portal.hold(false);
    EXPECT_EQ(portal.count(), before + 1);
    ASSERT_EQ(recording->events.size(), 1u);
    EXPECT_EQ(recording->events[0].second.value("error_type").toString(), "network");
    EXPECT_EQ(recording->events[0].second.value("http_status").toString(), "0");

    // Nothing of the saved credentials changed, and the password is still the old one.
    EXPECT_EQ(setting(storage->user.email), email);
    EXPECT_EQ(storage->user.authTokenEnc2.read().toByteArray(), saved);
    logoutAndRestart();
    EXPECT_EQ(signIn("change@brevano.local", password).successes, 1);
}

// A change the store will not remember as asked still succeeds; the user reads, once the main
// screens are up, that the next start may ask for the sign-in again. Without remembering, or with
// the store taking it, nothing is said.
TEST_F(PasswordChangeTest, AChangeTheStoreWillNotRememberIsSaidOnceTheScreensAreUp)
{
    const QString notice = "Sign-in not saved | Your sign-in could not be saved on this computer, so you may need to "
                           "sign in again next time. | warning";
    struct Case {
        const char* name;
        bool refused;
        bool remember;
        bool said;
    };
    const Case cases[] {
        { "remembered, the store refuses", true, true, true },
        { "not remembered, the store refuses", true, false, false },
        { "remembered, the store takes it", false, true, false },
    };
    QString current = password;
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeController(testMachine(), recording.get());
        ASSERT_EQ(signIn("change@brevano.local", current, true).successes, 1);
        if (c.refused)
            ASSERT_NO_FATAL_FAILURE(testsupport::refuseSettingStatements(
                dir.path(), "user_blob", "auth_token_enc2", { "INSERT", "UPDATE" }));
        recording->snackbars.clear();
        const QString next = QStringLiteral("changed-%1").arg(++round);
        EXPECT_EQ(change(current, next, "change@brevano.local", c.remember), std::optional<bool>(true));
        current = next;
        EXPECT_TRUE(recording->snackbars.empty()) << "nothing said before the screens are up";
        controller->mainScreenShown();
        controller->mainScreenShown();
        EXPECT_EQ(QStringList(recording->snackbars.begin(), recording->snackbars.end()).join('\n').toStdString(),
            c.said ? notice.toStdString() : "");
        ASSERT_NO_FATAL_FAILURE(testsupport::allowSettingStatements(dir.path(), "auth_token_enc2"));
        logoutAndRestart(true);
    }
}
