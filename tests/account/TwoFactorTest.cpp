// Two-factor verification against the local service: the code completes the refused sign-in,
// the answers of the trust and resend requests, and requests that cannot be sent.
#include "support/LoginFixture.h"

#include "account/Remote2FAService.h"
#include "runtime/http/WebServiceContext.h"
#include "service/AccountEndpoints.h"
#include "support/FakeWebServiceContext.h"
#include "support/RouteRecorder.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace logintest;
using testsupport::RouteRecorder;

namespace {

class TwoFactorTest : public LoginFixture {
protected:
    void SetUp() override
    {
        LocalService::trustThroughEnvironment();
        WebServiceContext::trustCertificateFileFromEnvironment();
        LoginFixture::SetUp();
    }

    service::AccountState& serviceAccounts() { return service.service().webService().accounts(); }

    // Sends a resend and waits for its one answer.
    std::pair<bool, LC::TwoFactorResendError> resend()
    {
        QSignalSpy answered(controller.get(), &LC::twoFactorResendResult);
        controller->resendTwoFactorCode();
        EXPECT_TRUE(answered.wait(testsupport::walkStepBoundMs));
        return { answered.at(0).at(0).toBool(), answered.at(0).at(1).value<LC::TwoFactorResendError>() };
    }

    QJsonObject bodyOf(const service::HttpRequestIn& request)
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
    }
};

} // namespace

TEST_F(TwoFactorTest, TheCodeCompletesTheRefusedSignInAndResendSaysWhatHappened)
{
    RouteRecorder trust(service.router(), "POST", service::twofactor::trustPath);
    RouteRecorder resends(service.router(), "POST", service::twofactor::resendPath);
    ASSERT_EQ(signIn("twofactor@brevano.local").reason, LC::TwoFactorAuthRequired);
    const QString hwid = QString::fromStdString(appInstance->account->hardwareId);

    // The code was sent with the refusal: asking again at once is too soon.
    EXPECT_EQ(resend(), std::make_pair(false, LC::TwoFactorResendError::OnCooldown));
    EXPECT_EQ(controller->loginStatus(), "Please wait before requesting another code.");
    serviceAccounts().resendCooldown = std::chrono::seconds(0);
    EXPECT_EQ(resend(), std::make_pair(true, LC::TwoFactorResendError::None));
    EXPECT_EQ(controller->loginStatus(), "A new code has been sent to your email.");
    ASSERT_EQ(resends.count(), 2u);
    EXPECT_EQ(
        bodyOf(resends.requests()[1]), (QJsonObject { { "email", "twofactor@brevano.local" }, { "hwid", hwid } }));

    // A wrong code fails without losing the attempt; the right one signs in with it.
    QSignalSpy failed(controller.get(), &LC::loginFailed);
    controller->verifyTwoFactor("000000");
    ASSERT_TRUE(failed.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(failed[0][0].value<LC::LoginFailureReason>(), LC::TwoFactorCodeInvalid);
    EXPECT_EQ(failed[0][1].toString(), QString());

    const auto outcome = attempt([&] {
        QSignalSpy started(controller.get(), &LC::loginStarted);
        controller->verifyTwoFactor(service::AccountState::twoFactorCode);
        return started.wait(testsupport::walkStepBoundMs);
    });
    EXPECT_EQ(outcome.successes, 1) << outcome.message.toStdString();
    EXPECT_EQ(appInstance->account->email, "twofactor@brevano.local");
    ASSERT_EQ(trust.count(), 2u);
    EXPECT_EQ(bodyOf(trust.requests()[1]),
        (QJsonObject { { "email", "twofactor@brevano.local" }, { "hwid", hwid },
            { "code", service::AccountState::twoFactorCode } }));

    // The machine is trusted from now on.
    logoutAndRestart();
    EXPECT_EQ(signIn("twofactor@brevano.local").successes, 1);
}

TEST_F(TwoFactorTest, EveryAnswerOfTheServiceHasItsMeaning)
{
    ASSERT_EQ(signIn("twofactor@brevano.local").reason, LC::TwoFactorAuthRequired);
    RouteRecorder trust(service.router(), "POST", service::twofactor::trustPath);
    RouteRecorder resends(service.router(), "POST", service::twofactor::resendPath);
    struct Case {
        const char* name;
        service::HttpResponseOut answer;
        LC::LoginFailureReason trustReason;
        LC::TwoFactorResendError resendError;
        const char* status;
    };
    const char* retry = "Failed to resend the code. Please try again.";
    const auto ok = [](const char* body) { return service::HttpResponseOut { 200, "application/json", body }; };
    const Case cases[] = {
        { "code invalid", ok(R"({"success":false,"error_code":"invalid_code"})"), LC::TwoFactorCodeInvalid,
            LC::TwoFactorResendError::CodeInvalid, retry },
        { "challenge expired", ok(R"({"success":false,"error_code":"challenge_expired"})"),
            LC::TwoFactorChallengeExpired, LC::TwoFactorResendError::ChallengeExpired, retry },
        { "cooldown", ok(R"({"success":false,"error_code":"resend_cooldown"})"), LC::InternalError,
            LC::TwoFactorResendError::OnCooldown, "Please wait before requesting another code." },
        { "send failed", ok(R"({"success":false,"error_code":"send_failed"})"), LC::InternalError,
            LC::TwoFactorResendError::SendFailed, retry },
        { "codes compare whole and case-sensitively", ok(R"({"success":false,"error_code":"Invalid_code"})"),
            LC::InternalError, LC::TwoFactorResendError::Unknown, retry },
        { "no code", ok(R"({"success":false})"), LC::InternalError, LC::TwoFactorResendError::Unknown, retry },
        { "success as text", ok(R"({"success":"true"})"), LC::InternalError, LC::TwoFactorResendError::InternalError,
            retry },
        { "not an object", ok(R"([{"success":true}])"), LC::InternalError, LC::TwoFactorResendError::InternalError,
            retry },
        { "not JSON", ok("success"), LC::InternalError, LC::TwoFactorResendError::InternalError, retry },
        { "HTTP error with a code", { 400, "application/json", R"({"success":false,"error_code":"invalid_code"})" },
            LC::InternalError, LC::TwoFactorResendError::InternalError, retry },
    };
    QSignalSpy failed(controller.get(), &LC::loginFailed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trust.answerWith(c.answer);
        resends.answerWith(c.answer);
        failed.clear();
        controller->verifyTwoFactor("123456");
        ASSERT_TRUE(failed.wait(testsupport::walkStepBoundMs));
        EXPECT_EQ(failed[0][0].value<LC::LoginFailureReason>(), c.trustReason);
        EXPECT_EQ(resend(), std::make_pair(false, c.resendError));
        EXPECT_EQ(controller->loginStatus(), c.status);
    }
    // A success is one whatever else the answer holds; the resend says so.
    resends.answerWith(ok(R"({"success":true,"error_code":"send_failed","extra":[1]})"));
    EXPECT_EQ(resend(), std::make_pair(true, LC::TwoFactorResendError::None));
}

TEST_F(TwoFactorTest, OneRequestAtATimeAndEveryPressIsAnswered)
{
    ASSERT_EQ(signIn("twofactor@brevano.local").reason, LC::TwoFactorAuthRequired);
    serviceAccounts().resendCooldown = std::chrono::seconds(0);
    RouteRecorder resends(service.router(), "POST", service::twofactor::resendPath);
    RouteRecorder trust(service.router(), "POST", service::twofactor::trustPath);
    resends.hold(true);
    QSignalSpy resent(controller.get(), &LC::twoFactorResendResult);
    QSignalSpy failed(controller.get(), &LC::loginFailed);

    // Resend twice quickly: one request, one answer for both presses.
    controller->resendTwoFactorCode();
    ASSERT_TRUE(testsupport::waitUntil([&] { return resends.count() == 1; }));
    const int warnings
        = LogKeeper::count("[Remote2FAService] Cannot start a new request, another operation is pending");
    controller->resendTwoFactorCode();
    // A code typed meanwhile is answered at once rather than left waiting, and is not sent.
    controller->verifyTwoFactor(service::AccountState::twoFactorCode);
    ASSERT_TRUE(failed.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(failed[0][0].value<LC::LoginFailureReason>(), LC::InternalError);
    EXPECT_EQ(trust.count(), 0u);
    EXPECT_EQ(
        LogKeeper::count("[Remote2FAService] Cannot start a new request, another operation is pending") - warnings, 2);

    resends.hold(false);
    ASSERT_TRUE(resent.wait(testsupport::walkStepBoundMs));
    testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(resent.count(), 1);
    EXPECT_EQ(resends.count(), 1u);
    EXPECT_TRUE(resent[0][0].toBool());

    // Free again: the code goes through and the sign-in completes.
    const auto outcome = attempt([&] {
        QSignalSpy started(controller.get(), &LC::loginStarted);
        controller->verifyTwoFactor(service::AccountState::twoFactorCode);
        return started.wait(testsupport::walkStepBoundMs);
    });
    EXPECT_EQ(outcome.successes, 1);
}

TEST_F(TwoFactorTest, WithoutEndpointsEachRequestEndsInAnInternalErrorAndFreesTheService)
{
    FakeWebServiceContext noEndpoints(false);
    Remote2FAService twoFactor(nullptr, &noEndpoints);
    QSignalSpy trusted(&twoFactor, &Remote2FAService::trustResult);
    QSignalSpy resent(&twoFactor, &Remote2FAService::resendResult);
    twoFactor.trust("someone@brevano.local", "HWID", "1");
    ASSERT_TRUE(trusted.wait(testsupport::walkStepBoundMs));
    EXPECT_FALSE(trusted[0][0].toBool());
    EXPECT_EQ(trusted[0][1].value<Remote2FAService::TwoFAError>(), Remote2FAService::InternalError);
    EXPECT_FALSE(twoFactor.isBusy());
    twoFactor.resend("someone@brevano.local", "HWID");
    ASSERT_TRUE(resent.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(resent[0][1].value<Remote2FAService::TwoFAError>(), Remote2FAService::InternalError);
}

TEST_F(TwoFactorTest, TrustResumesThePendingTokenSignInNotTheSavedAccount)
{
    // An automatic sign-in with a session token of an account that asks for a code.
    LocalService custom(LocalService::defaultWorldWith(
        QJsonArray { QJsonObject { { "email", "token-2fa@brevano.local" }, { "password", "brevano-demo" },
            { "userId", 1901 }, { "twoFactor", true }, { "sessionTokens", QJsonArray { "token-2fa-session" } } } }));
    custom.connect(*appInstance->clientBase->api);
    ASSERT_TRUE(controller->savedCredentials().storeSessionToken("token-2fa-session"));
    ASSERT_EQ(attempt([&] { return controller->startAutoLogin(); }).reason, LC::TwoFactorAuthRequired);

    // Meanwhile the saved credentials became another user's.
    EXPECT_TRUE(controller->savedCredentials().writeEmail(LocalService::demoEmail));
    ASSERT_TRUE(controller->savedCredentials().storeSessionToken("someone-elses-token"));

    const auto outcome = attempt([&] {
        QSignalSpy started(controller.get(), &LC::loginStarted);
        controller->verifyTwoFactor(service::AccountState::twoFactorCode);
        return started.wait(testsupport::walkStepBoundMs);
    });
    ASSERT_EQ(outcome.successes, 1) << outcome.message.toStdString();
    EXPECT_EQ(appInstance->account->email, "token-2fa@brevano.local");
}
