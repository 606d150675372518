// The login's event-service client against a TLS server on loopback: the posts' addresses, headers
// and bodies, re-sending only what got no HTTP answer, the pending count and the bounded wait, and
// the loopback-only address override.
#include "analytics/EventService.h"
#include "account/Account.h"
#include "app/log/Log.h"
#include "runtime/http/WebServiceContext.h"
#include "support/AnalyticsClientFixture.h"
#include "support/LogKeeper.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTimer>

#include <memory>
#include <optional>

using testsupport::LogKeeper;
using testsupport::LoopbackHttpServer;
using testsupport::waitUntil;
using namespace std::chrono_literals;

namespace {

constexpr const char* token = "secret-login-token";

class EventServiceTest : public testsupport::AnalyticsClientFixture {
protected:
    EventServiceTest()
        : AnalyticsClientFixture(Transport::Tls)
    {
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startServer());
        account->userId = 77;
        account->token = QString::fromLatin1(token);
    }
    void TearDown() override
    {
        // The session's token never reaches the log.
        expectNotLogged(token);
    }

    std::unique_ptr<EventService> make(const QString& override = {})
    {
        return std::make_unique<EventService>(account, QStringLiteral("session-9"), override, nullptr);
    }

    std::shared_ptr<Account> account = std::make_shared<Account>();
};

} // namespace

// Posts go to "https://" + the address + the path as compact JSON; the Error body carries the
// session; only a caller that asks for it sends the bearer token. all_requests_finished comes
// once, when the last pending post has ended.
TEST_F(EventServiceTest, PostsCarryTheBodyAndAuthorizationOnlyWhenAsked)
{
    auto events = make();
    EXPECT_EQ(events->address(), server.baseAddress().mid(int(qstrlen("https://"))));
    QSignalSpy finished(events.get(), &services::EventService::all_requests_finished);
    events->sendError(QStringLiteral("Bad driver version"));
    events->sendJson(QStringLiteral("/survey"), QJsonObject { { "answer", 5 } }, true);
    EXPECT_EQ(events->pendingRequests(), 2);
    EXPECT_TRUE(events->hasPendingRequests());
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_EQ(events->pendingRequests(), 0);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    const auto& error = requests[0].path() == "/event.v1.EventService/Error" ? requests[0] : requests[1];
    const auto& survey = &error == &requests[0] ? requests[1] : requests[0];
    EXPECT_EQ(error.method, "POST");
    EXPECT_EQ(error.header("content-type"), "application/json");
    EXPECT_EQ(error.header("accept"), "application/json");
    EXPECT_FALSE(error.hasHeader("authorization"));
    const auto body = QJsonDocument::fromJson(error.body).object();
    EXPECT_EQ(body.value("message").toString(), QStringLiteral("Bad driver version"));
    const auto session = body.value("session").toObject();
    EXPECT_EQ(session.value("user_id").toInt(), 77);
    EXPECT_EQ(session.value("authentication_token").toString(), QString::fromLatin1(token));
    EXPECT_EQ(session.value("authentication_session_id").toString(), QStringLiteral("session-9"));
    EXPECT_EQ(survey.path(), "/survey");
    EXPECT_EQ(survey.body, R"({"answer":5})");
    EXPECT_EQ(survey.header("authorization"), QByteArray("Bearer ") + token);
    EXPECT_EQ(LogKeeper::count("[EventService] Received HTTP 200: Content-Type=application/json", Log::Debug), 2);
}

// Only a post that got no HTTP answer at all is re-sent, at once, three attempts in all; an HTTP
// error ends the post after one. Either way the post is counted down once.
TEST_F(EventServiceTest, OnlyPostsWithoutAnHttpAnswerAreResent)
{
    struct Case {
        const char* name;
        std::function<void(const Exchange&)> answer;
        int attempts;
        int retryLines;
    };
    const Case cases[] = {
        { "connection reset", [](const Exchange& e) { e.abort(); }, 3, 2 },
        { "HTTP 500", [](const Exchange& e) { e.respond(500, "broken"); }, 1, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogKeeper::clear();
        const int before = server.requestCount();
        answer = c.answer;
        auto events = make();
        QSignalSpy finished(events.get(), &services::EventService::all_requests_finished);
        events->sendData(QStringLiteral("/event.v1.EventService/AppConnReport"), "{}", false);
        ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
        // The access manager itself may repeat a request whose connection was reset, so the
        // server can see more requests than there were attempts.
        EXPECT_GE(server.requestCount() - before, c.attempts);
        EXPECT_EQ(events->pendingRequests(), 0);
        EXPECT_EQ(LogKeeper::count("[EventService] Cannot send request: ", Log::Error), c.attempts);
        EXPECT_EQ(LogKeeper::count("[EventService] Retrying (attempt ", Log::Debug), c.retryLines);
        if (c.retryLines) {
            EXPECT_EQ(LogKeeper::count("[EventService] Retrying (attempt 2/3)", Log::Debug), 1);
            EXPECT_EQ(LogKeeper::count("[EventService] Retrying (attempt 3/3)", Log::Debug), 1);
        }
    }
}

// Nothing pending: the signal comes inside the call. A post held by the server: the deadline gives
// the signal once, and the post's end gives it again. A service deleted while its post is out
// neither re-sends nor signals.
TEST_F(EventServiceTest, WaitingIsBoundedByTheDeadline)
{
    auto events = make();
    int finishedCount = 0;
    QObject::connect(events.get(), &services::EventService::all_requests_finished, [&] { ++finishedCount; });
    QSignalSpy finished(events.get(), &services::EventService::all_requests_finished);
    events->waitForPendingRequests(5s);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(events->findChildren<QTimer*>().isEmpty()) << "no timer without a pending post";

    std::optional<Exchange> held;
    answer = [&](const Exchange& e) { held = e; };
    events->sendData(QStringLiteral("/event.v1.EventService/UserPingsReport"), "{}", false);
    ASSERT_TRUE(waitUntil([&] { return held.has_value(); }));
    events->waitForPendingRequests(20ms);
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 2; }));
    EXPECT_EQ(LogKeeper::count("[EventService] pending-send deadline reached", Log::Debug), 1);
    EXPECT_EQ(events->pendingRequests(), 1);
    held->respond(200, "{}");
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 3; }));
    EXPECT_EQ(events->pendingRequests(), 0);

    held.reset();
    LogKeeper::clear();
    events->sendData(QStringLiteral("/event.v1.EventService/UserPingsReport"), "{}", false);
    ASSERT_TRUE(waitUntil([&] { return held.has_value(); }));
    events.reset();
    held->respond(500, "late");
    ASSERT_TRUE(waitUntil([&] { return LogKeeper::count("[EventService] Cannot send request: ", Log::Error) == 1; }));
    // A retry is decided with that line; what the reply's end queued is delivered here.
    ASSERT_TRUE(testsupport::passTimers(0ms));
    EXPECT_EQ(LogKeeper::count("[EventService] Retrying", Log::Debug), 0) << "no attempt after the service went";
    EXPECT_EQ(finishedCount, 3) << "no signal from a service that went";
}

// The override would receive the session with its token: only a loopback host is taken; any other
// value leaves the built-in address with a warning.
TEST_F(EventServiceTest, AddressOverrideIsTakenOnlyForLoopback)
{
    struct Case {
        const char* value;
        bool accepted;
    };
    const Case cases[] = {
        { "127.0.0.1:8443", true },
        { "127.8.0.1", true },
        { "localhost:443", true },
        { "[::1]:443", true },
        { "10.0.0.1:443", false },
        { "events.example.org", false },
        { "127.0.0.1:0", false },
        { "127.0.0.1:", false },
        { "127.0.0.1/path", false },
        { "user@127.0.0.1", false },
        { "127.0.0.1.example.org", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(EventService::isAcceptedOverride(QString::fromLatin1(c.value)), c.accepted);
    }

    const QString builtIn = make()->address();
    LogKeeper::clear();
    EXPECT_EQ(make(QStringLiteral("10.0.0.1:443"))->address(), builtIn);
    EXPECT_EQ(LogKeeper::count("[EventService] Address from CLI refused", Log::Warning), 1);
    EXPECT_EQ(make(QStringLiteral("127.0.0.1:9"))->address(), QStringLiteral("127.0.0.1:9"));
    EXPECT_EQ(LogKeeper::count("[EventService] Use address from CLI: 127.0.0.1:9", Log::Debug), 1);

    // Without an account the session is empty and a post still goes out.
    account.reset();
    auto anonymous = make();
    EXPECT_TRUE(anonymous->session().isEmpty());
    EXPECT_EQ(LogKeeper::count("[EventService] Account is not defined", Log::Error), 1);
}
