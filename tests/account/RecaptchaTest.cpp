// The reCAPTCHA challenge: the local page server the sign-in screen loads, and the answer that
// starts the refused sign-in again. The test plays the page.
#include "support/LoginFixture.h"

#include "account/RecaptchaFlow.h"
#include "support/LoopbackExchange.h"

using namespace logintest;
using testsupport::LoopbackExchange;

namespace {

class RecaptchaTest : public LoginFixture {
protected:
    quint16 port() const { return controller->recaptcha().port(); }

    LoopbackExchange get(const QByteArray& target, std::chrono::milliseconds wait = testsupport::walkStepBound)
    {
        return LoopbackExchange::run(QHostAddress::LocalHost, port(),
            { "GET " + target + " HTTP/1.1\r\nHost: localhost:" + QByteArray::number(port()) + "\r\n\r\n" }, wait);
    }
};

} // namespace

TEST_F(RecaptchaTest, TheLocalAccountsChallengeIsAnsweredThroughThePage)
{
    QSignalSpy challenge(controller.get(), &LC::recaptchaStarted);
    ASSERT_EQ(signIn("recaptcha@brevano.local").reason, LC::RecaptchaRequired);
    ASSERT_EQ(challenge.count(), 1);
    ASSERT_NE(port(), 0);
    EXPECT_EQ(challenge[0][0].toString(), QStringLiteral("http://localhost:%1/recaptcha.html").arg(port()));

    // The page, with its port and site key filled in everywhere; a query does not matter.
    const auto page = get("/recaptcha.html?theme=dark");
    EXPECT_EQ(page.statusLine(), "HTTP/1.1 200 OK");
    EXPECT_TRUE(page.received.contains("Content-Type: text/html"));
    EXPECT_TRUE(page.closedByServer);
    const QByteArray html = page.body();
    EXPECT_TRUE(html.contains("<title>Brevano - Security Check</title>"));
    EXPECT_FALSE(html.contains("{{"));
    EXPECT_EQ(html.count("http://localhost:" + QByteArray::number(port()) + "/callback"), 2);
    EXPECT_TRUE(html.contains("\"sitekey\": \"local-recaptcha-site-key\""));
    EXPECT_TRUE(page.received.contains("Content-Length: " + QByteArray::number(html.size()) + "\r\n"));
    const auto logo = get("/logo.png");
    EXPECT_TRUE(logo.received.contains("Content-Type: image/png"));
    EXPECT_TRUE(logo.body().startsWith("\x89PNG"));

    // The page reports the answer; the sign-in starts again with it and goes through.
    const auto outcome = attempt([&] {
        QSignalSpy started(controller.get(), &LC::loginStarted);
        const auto answer = get("/callback?token=local%2Drecaptcha%2Danswer");
        EXPECT_EQ(answer.statusLine(), "HTTP/1.1 200 OK");
        return started.count() == 1 || started.wait(testsupport::walkStepBoundMs);
    });
    EXPECT_EQ(outcome.successes, 1) << outcome.message.toStdString();
    EXPECT_EQ(appInstance->account->email, "recaptcha@brevano.local");

    // A second answer of the same run is only acknowledged.
    QSignalSpy started(controller.get(), &LC::loginStarted);
    EXPECT_EQ(get("/callback?token=local-recaptcha-answer").statusLine(), "HTTP/1.1 200 OK");
    // Answered once handled: a start it made, or queued, is there once the queued calls ran.
    ASSERT_TRUE(testsupport::passTimers(std::chrono::milliseconds(0)));
    EXPECT_EQ(started.count(), 0);
}

TEST_F(RecaptchaTest, ThePageServerAnswersOnlyWhatItServesOnLoopback)
{
    ASSERT_TRUE(controller->startRecaptcha());
    const quint16 first = port();
    QSignalSpy failed(controller.get(), &LC::loginFailed);

    EXPECT_EQ(get("/other").statusLine(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(get("/recaptcha").statusLine(), "HTTP/1.1 404 Not Found");
    // A head that arrives in pieces is still one request.
    const auto pieces = LoopbackExchange::run(
        QHostAddress::LocalHost, first, { "GET /logo.p", "ng HTTP/1.1\r\nHost: local", "host\r\n\r\n" });
    EXPECT_TRUE(pieces.body().startsWith("\x89PNG"));
    // A line without a blank gets no answer; the connection stays open.
    const auto garbage = LoopbackExchange::run(QHostAddress::LocalHost, first, { "GARBAGE\r\n\r\n" }, 300ms);
    EXPECT_TRUE(garbage.received.isEmpty());
    EXPECT_FALSE(garbage.closedByServer);
    // Only the loopback address listens.
    EXPECT_FALSE(LoopbackExchange::run(QHostAddress("127.0.0.2"), first, {}).connected);

    // An answer without a token fails the attempt and uses up the run.
    EXPECT_EQ(get("/callback?token=").statusLine(), "HTTP/1.1 200 OK");
    ASSERT_TRUE(failed.count() == 1 || failed.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(failed[0][0].value<LC::LoginFailureReason>(), LC::Other);
    EXPECT_EQ(failed[0][1].toString(), "Token not found");
    get("/callback/more?token=abc");
    EXPECT_EQ(failed.count(), 1);

    // A new start listens elsewhere and accepts an answer again; a stop ends it.
    QSignalSpy challenge(controller.get(), &LC::recaptchaStarted);
    ASSERT_TRUE(controller->startRecaptcha());
    EXPECT_NE(port(), first);
    EXPECT_FALSE(LoopbackExchange::run(QHostAddress::LocalHost, first, {}).connected);
    get("/callback?token=");
    ASSERT_TRUE(failed.count() == 2 || failed.wait(testsupport::walkStepBoundMs));
    const quint16 second = port();
    controller->stopRecaptcha();
    EXPECT_FALSE(LoopbackExchange::run(QHostAddress::LocalHost, second, {}).connected);
    EXPECT_EQ(failed.count(), 2);
}

TEST_F(RecaptchaTest, TheSiteKeyCannotBreakOutOfThePagesScript)
{
    EXPECT_TRUE(storage->state.recaptchaSiteKey.write(QStringLiteral("key\"</script><script>alert('x')</script>\\u")));
    ASSERT_TRUE(controller->startRecaptcha());
    const QByteArray html = get("/recaptcha.html").body();
    EXPECT_FALSE(html.contains("alert('x')"));
    EXPECT_FALSE(html.contains("key\"</script>"));
    EXPECT_TRUE(html.contains(R"("sitekey": "key\u0022\u003c\u002fscript\u003e)")) << html.toStdString();
    EXPECT_EQ(RecaptchaFlow::escapeForScript("6Lc-Ab_9.z"), "6Lc-Ab_9.z") << "ordinary keys stay as they are";
}
