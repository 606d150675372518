// The analytics sender against a TLS server on loopback: batches by size and by interval, the
// event's JSON, the answer's rejections, the deadline of a quit, and a batch dropped without a
// login token.
#include "analytics/MetricEdge.h"
#include "app/log/Log.h"
#include "runtime/http/WebServiceContext.h"
#include "support/AnalyticsClientFixture.h"
#include "support/FakeAnalyticsContext.h"
#include "support/LogKeeper.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using testsupport::LogKeeper;
using testsupport::LoopbackHttpServer;
using testsupport::waitUntil;
using namespace std::chrono_literals;

namespace {

constexpr const char* loginToken = "analytics-login-token";

EventDescriptor clickEvent(const QVariantMap& properties = {})
{
    return { QStringLiteral("user_behaviors"), QStringLiteral("click"), QStringLiteral("sidebar.button.home_clicked"),
        properties };
}

class MetricEdgeTest : public testsupport::AnalyticsClientFixture {
protected:
    MetricEdgeTest()
        : AnalyticsClientFixture(Transport::Tls)
    {
    }

    void SetUp() override
    {
        answer = [](const Exchange& e) {
            const int events = int(QJsonDocument::fromJson(e.request().body).object().value("events").toArray().size());
            QJsonArray uuids;
            for (int i = 0; i < events; ++i)
                uuids.append(QStringLiteral("id-%1").arg(i));
            e.respond(200, QJsonDocument(QJsonObject { { "uuids", uuids } }).toJson(QJsonDocument::Compact),
                { { "Content-Type", "application/json" } });
        };
        ASSERT_NO_FATAL_FAILURE(startServer());
        analytics.token = QString::fromLatin1(loginToken);
    }
    void TearDown() override { expectNotLogged(loginToken); }

    std::unique_ptr<MetricEdge> make(std::chrono::milliseconds interval = 60s)
    {
        MetricEdge::Timing timing;
        timing.batchInterval = interval;
        timing.request.pauseUnit = 10ms;
        auto sender = std::make_unique<MetricEdge>(nullptr, timing);
        sender->set_context({ "77", "12", "9.8.7", "Debian GNU/Linux 12", "desktop", "VN" });
        return sender;
    }

    static QJsonArray postedEvents(const testsupport::HttpRequestRecord& request)
    {
        return QJsonDocument::fromJson(request.body).object().value("events").toArray();
    }

    FakeAnalyticsContext analytics;
};

} // namespace

// 49 events wait for the interval; the 50th posts all 50 at once; the 51st starts a new batch.
TEST_F(MetricEdgeTest, FiftyEventsPostAtOnce)
{
    auto sender = make();
    QSignalSpy completed(sender.get(), &services::MetricEdge::events_send_completed);
    for (int i = 0; i < 49; ++i)
        sender->enqueueEvent(clickEvent());
    EXPECT_TRUE(sender->has_pending());
    EXPECT_EQ(server.requestCount(), 0);
    // The 50th is the fence: had any of the 49 left alone, the server's first post would not hold
    // all 50.
    sender->enqueueEvent(clickEvent());
    sender->enqueueEvent(clickEvent({ { "n", 51 } }));
    ASSERT_TRUE(waitUntil([&] { return LogKeeper::count("[MetricEdge] send ok") == 1; }));
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(postedEvents(server.requests()[0]).size(), 50);
    EXPECT_TRUE(sender->has_pending());
    EXPECT_EQ(completed.count(), 0) << "the 51st event is still queued";
    sender->flush();
    ASSERT_TRUE(waitUntil([&] { return completed.count() == 1; }));
    ASSERT_EQ(server.requestCount(), 2);
    const auto second = postedEvents(server.requests()[1]);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].toObject().value("props").toObject().value("n").toInt(), 51);
    EXPECT_FALSE(sender->has_pending());
}

// One event waits for the interval and goes out as compact JSON with sorted keys, the context,
// the emitter and the category's identifier key, to the analytics path with the bearer token.
TEST_F(MetricEdgeTest, OneEventAfterTheIntervalAsSortedCompactJson)
{
    auto sender = make(200ms);
    QSignalSpy completed(sender.get(), &services::MetricEdge::events_send_completed);
    QElapsedTimer clock;
    clock.start();
    sender->enqueueEvent(clickEvent());
    ASSERT_TRUE(waitUntil([&] { return completed.count() == 1; }));
    EXPECT_GE(clock.elapsed(), 190);
    ASSERT_EQ(server.requestCount(), 1);
    const auto request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path(), MetricEdge::analyticsPath);
    EXPECT_EQ(request.header("authorization"), QByteArray("Bearer ") + loginToken);
    EXPECT_EQ(request.header("content-type"), "application/json");
    const QJsonObject event = postedEvents(request)[0].toObject();
    const QByteArray expectedProps = R"({"button_id":"sidebar.button.home_clicked","client_id":12,)"
                                     R"("client_version":"9.8.7","device_type":"desktop","emitter":"desktop_client",)"
                                     R"("os_name":"Debian GNU/Linux 12","user_country":"VN","user_id":77})";
    const QByteArray expected = R"({"events":[{"group_name":"user_behaviors","name":"click","props":)" + expectedProps
        + R"(,"props_ver":"v1","timestamp":)" + QByteArray::number(event.value("timestamp").toInteger()) + "}]}";
    EXPECT_EQ(request.body, expected);
    EXPECT_NEAR(double(event.value("timestamp").toInteger()), double(QDateTime::currentMSecsSinceEpoch()), 10000.0);
    EXPECT_EQ(LogKeeper::count("[MetricEdge] sending 1 events", Log::Debug), 1);
    EXPECT_EQ(LogKeeper::count("[MetricEdge] send ok", Log::Debug), 1);
}

// Properties come after the context and replace its entries; a context number that is no number
// is 0; a category without an identifier key is sent without one, with a warning.
TEST_F(MetricEdgeTest, EventJsonReplacementsAndUnknownCategories)
{
    auto sender = make();
    sender->set_context({ "", "x", "9.8.7", "os", "desktop", "VN" });
    const QJsonObject own
        = sender->build_event(clickEvent({ { "user_id", 7 }, { "ratio", 7.5 } }), 1).value("props").toObject();
    EXPECT_EQ(own.value("user_id").toInt(), 7);
    EXPECT_EQ(own.value("client_id").toInt(), 0);
    EXPECT_EQ(own.value("ratio").toDouble(), 7.5);
    sender->set_context({ "", "3" });
    const QJsonObject empty = sender->build_event(clickEvent(), 1).value("props").toObject();
    EXPECT_EQ(empty.value("user_id"), QJsonValue(0));
    EXPECT_EQ(empty.value("client_id"), QJsonValue(3));

    const QJsonObject odd = sender->build_event({ "user_behaviors", "odd", "odd.event", {} }, 1);
    EXPECT_EQ(odd.value("props").toObject().keys(),
        (QStringList {
            "client_id", "client_version", "device_type", "emitter", "os_name", "user_country", "user_id" }));
    EXPECT_EQ(LogKeeper::count(
                  "[MetricEdge] no identifier key configured for category 'odd' (event: odd.event)", Log::Warning),
        1);
}

// The answer's empty uuids name the refused events; a 200 that is no JSON refuses nothing; any
// other status is a failed send. Each ends the post.
TEST_F(MetricEdgeTest, AnswersNameRefusedEvents)
{
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        int rejections;
        const char* line;
    };
    const Case cases[] = {
        { "one refused", 200, R"({"uuids":["a","","b"]})", 1, "[MetricEdge] send ok" },
        { "no JSON", 200, "not json", 0, "[MetricEdge] send ok" },
        { "server error", 500, "{}", 0, "[MetricEdge] send failed: 500" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogKeeper::clear();
        answer = [&c](const Exchange& e) { e.respond(c.status, c.body); };
        auto sender = make();
        QSignalSpy completed(sender.get(), &services::MetricEdge::events_send_completed);
        sender->enqueueEvent(clickEvent());
        sender->enqueueEvent({ "user_behaviors", "form", "topbar.input.search.submit", {} });
        sender->enqueueEvent(clickEvent());
        sender->flush();
        ASSERT_TRUE(waitUntil([&] { return completed.count() == 1; }));
        EXPECT_FALSE(sender->has_pending());
        EXPECT_EQ(LogKeeper::count("[MetricEdge] event rejected by server", Log::Warning), c.rejections);
        if (c.rejections) {
            EXPECT_EQ(LogKeeper::count("[MetricEdge] event rejected by server: topbar.input.search.submit"), 1);
        }
        EXPECT_EQ(LogKeeper::count(c.line), 1);
    }
}

// At quit: a deadline ends the wait when the answer is late, and the late answer brings no second
// signal. The deadline is armed for a post already under way too, and with nothing pending the
// waiter is told at once. The server holds every answer until the test gives it, so the deadline
// comes first however late the post reaches the server on a loaded machine.
TEST_F(MetricEdgeTest, TheDeadlineBoundsTheWait)
{
    std::vector<Exchange> held;
    answer = [&held](const Exchange& e) { held.push_back(e); };
    struct Case {
        const char* name;
        bool queueBeforeDeadline;
    };
    for (const Case c : { Case { "events queued", true }, Case { "only a post under way", false } }) {
        SCOPED_TRACE(c.name);
        LogKeeper::clear();
        held.clear();
        auto sender = make();
        QSignalSpy completed(sender.get(), &services::MetricEdge::events_send_completed);
        sender->enqueueEvent(clickEvent());
        if (!c.queueBeforeDeadline) {
            sender->flush();
            ASSERT_TRUE(waitUntil([&] { return held.size() == 1; }));
        }
        QElapsedTimer clock;
        clock.start();
        sender->send_events(300ms);
        ASSERT_TRUE(waitUntil([&] { return completed.count() == 1; }));
        EXPECT_GE(clock.elapsed(), 290) << "not before the deadline";
        EXPECT_TRUE(sender->deadlineReached());
        EXPECT_EQ(LogKeeper::count("[MetricEdge] send deadline reached", Log::Debug), 1);
        EXPECT_EQ(LogKeeper::count("[MetricEdge] send ok"), 0);
        ASSERT_TRUE(waitUntil([&] { return held.size() == 1; }));
        held[0].respond(200, R"({"uuids":["a"]})");
        ASSERT_TRUE(
            waitUntil([&] { return LogKeeper::count("[MetricEdge] events send completed after deadline") == 1; }));
        EXPECT_EQ(completed.count(), 1);
        EXPECT_FALSE(sender->has_pending());
    }
    auto idle = make();
    QSignalSpy completed(idle.get(), &services::MetricEdge::events_send_completed);
    idle->send_events(5s);
    EXPECT_EQ(completed.count(), 0) << "told from the event loop, not from inside the call";
    ASSERT_TRUE(waitUntil([&] { return completed.count() == 1; }));
    EXPECT_FALSE(idle->deadlineReached());
}

// Without a login token the batch is dropped with an error, and its timer with it: the next
// event's batch waits its own full interval.
TEST_F(MetricEdgeTest, ABatchDroppedWithoutTokenTakesItsTimerAlong)
{
    auto sender = make(400ms);
    QSignalSpy completed(sender.get(), &services::MetricEdge::events_send_completed);
    analytics.token.clear();
    sender->enqueueEvent(clickEvent());
    QTest::qWait(200);
    sender->flush();
    EXPECT_EQ(LogKeeper::count("[MetricEdge] missing login data", Log::Error), 1);
    EXPECT_FALSE(sender->has_pending());

    analytics.token = QString::fromLatin1(loginToken);
    QElapsedTimer clock;
    clock.start();
    sender->enqueueEvent(clickEvent());
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1; }));
    EXPECT_GE(clock.elapsed(), 390) << "posted by the dropped batch's timer";
    ASSERT_TRUE(waitUntil([&] { return completed.count() == 1; }));
    EXPECT_EQ(postedEvents(server.requests()[0]).size(), 1);
}

// The start-up option "eventservice" takes the posts when it names a loopback host; any other
// host is refused and the web-service endpoints stay.
TEST_F(MetricEdgeTest, TheAddressOptionIsHonouredOnlyForLoopback)
{
    webService.endpoints = { QStringLiteral("https://127.0.0.1:1") };
    analytics.eventService = QStringLiteral("127.0.0.1:%1").arg(server.port());
    auto sender = make();
    QSignalSpy completed(sender.get(), &services::MetricEdge::events_send_completed);
    sender->enqueueEvent(clickEvent());
    sender->flush();
    ASSERT_TRUE(waitUntil([&] { return completed.count() == 1; }));
    EXPECT_EQ(server.requestCount(), 1);

    webService.endpoints = { server.baseAddress() };
    analytics.eventService = QStringLiteral("analytics.example.com");
    auto refused = make();
    EXPECT_EQ(LogKeeper::count("[MetricEdge] Address from CLI refused", Log::Warning), 1);
    QSignalSpy refusedCompleted(refused.get(), &services::MetricEdge::events_send_completed);
    refused->enqueueEvent(clickEvent());
    refused->flush();
    ASSERT_TRUE(waitUntil([&] { return refusedCompleted.count() == 1; }));
    EXPECT_EQ(server.requestCount(), 2);
}

// A logout flushes and releases the sender at once: the flushed batch still reaches the service.
TEST_F(MetricEdgeTest, AFlushedBatchOutlivesItsSender)
{
    auto sender = make();
    sender->enqueueEvent(clickEvent());
    sender->flush();
    sender.reset();
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1; }));
    EXPECT_EQ(postedEvents(server.requests()[0]).size(), 1);
    testsupport::waitUntil([] { return false; }, 100ms);
    EXPECT_EQ(LogKeeper::count("[MetricEdge] send ok"), 0) << "the answer is not read without a sender";
}
