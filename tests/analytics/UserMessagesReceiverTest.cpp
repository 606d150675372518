// The in-app messages against a TLS server on loopback that plays both the web service and the
// event service: the fetch and its headers, the added / updated / removed comparison of successive
// lists, expiry under an injected clock, bad replies that change nothing, the received and shown
// notices, and the ids the user never wants to see again.
#include "analytics/UserMessagesReceiver.h"
#include "account/Account.h"
#include "app/log/Log.h"
#include "runtime/http/WsNetworkAccessManager.h"
#include "support/AnalyticsClientFixture.h"
#include "support/LogKeeper.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

using testsupport::LogKeeper;
using testsupport::LoopbackHttpServer;
using testsupport::waitUntil;
using namespace std::chrono_literals;

namespace {

constexpr const char* messagesToken = "secret-login-token";
// 2026-12-19 08:00:00 UTC, in seconds.
constexpr qint64 nowSeconds = 1797667200;
constexpr qint64 tick = UserMessagesReceiver::ticksPerSecond;

QJsonObject message(qint64 id, qint64 timestamp, const QJsonObject& extra = {})
{
    QJsonObject made { { "id", id }, { "timestamp", timestamp }, { "type", "dialog" }, { "content_type", "image_url" },
        { "content", QStringLiteral("https://pictures.example/%1.png").arg(id) } };
    for (auto it = extra.begin(); it != extra.end(); ++it)
        made.insert(it.key(), it.value());
    return made;
}

QJsonObject expiring(qint64 id, qint64 timestamp, const QJsonValue& expiration)
{
    return message(id, timestamp, { { "expiration_timestamp", expiration } });
}

QByteArray messageList(const QJsonArray& messages)
{
    return QJsonDocument(QJsonObject { { "data", messages } }).toJson(QJsonDocument::Compact);
}

std::vector<qint64> idsOf(const QSignalSpy& spy)
{
    std::vector<qint64> ids;
    for (const auto& call : spy)
        ids.push_back(call.at(0).toLongLong());
    return ids;
}

std::set<qint64> keysOf(const QSet<qint64>& set)
{
    return { set.begin(), set.end() };
}

class UserMessagesReceiverTest : public testsupport::AnalyticsClientFixture {
protected:
    UserMessagesReceiverTest()
        : AnalyticsClientFixture(Transport::Tls)
    {
    }

    void SetUp() override
    {
        answer = [this](const Exchange& e) {
            if (e.request().path() == "/v1/user_messages")
                e.respond(status, body, { { "Content-Type", "application/json" } });
            else
                e.respond(200, "{}", { { "Content-Type", "application/json" } });
        };
        ASSERT_NO_FATAL_FAILURE(startServer());
        account->token = QString::fromLatin1(messagesToken);
        hooks.account = [this] { return signedIn ? account : nullptr; };
        hooks.languageCode = [this] { return language; };
        hooks.eventServiceAddress = [this] { return QStringLiteral("127.0.0.1:%1").arg(server.port()); };
        hooks.readSeenIds = [this] { return stored; };
        hooks.writeSeenIds = [this](const QString& ids) {
            stored = ids;
            ++writes;
        };
        hooks.now = [this] { return now; };
    }
    void TearDown() override
    {
        // The login token travels in requests only, never into the log.
        for (const auto& line : LogKeeper::lines())
            EXPECT_EQ(line.find(messagesToken), std::string::npos) << line;
    }

    std::unique_ptr<UserMessagesReceiver> make()
    {
        auto made = std::make_unique<UserMessagesReceiver>(nullptr, hooks, timing);
        made->webServiceClient()->timing = { 3s, 2s, 10ms };
        return made;
    }

    QList<testsupport::HttpRequestRecord> requestsTo(const QString& path) const
    {
        QList<testsupport::HttpRequestRecord> found;
        for (const auto& request : server.requests())
            if (request.path() == path.toLatin1())
                found.append(request);
        return found;
    }

    // One fetch to its handled reply; true when the handling posted a received notice, which has
    // then reached the server.
    bool fetchOnce(UserMessagesReceiver& receiver)
    {
        const auto noticesAtServer
            = [this] { return int(requestsTo(UserMessagesReceiver::receivedNoticePath()).size()); };
        const int notices = noticesAtServer();
        const auto earlier = noticeRequests();
        const int before = LogKeeper::count("[UserMessage] Fetching messages...");
        receiver.fetch();
        EXPECT_EQ(LogKeeper::count("[UserMessage] Fetching messages..."), before + 1);
        EXPECT_TRUE(waitUntil([&] { return receiver.pollTimerForTests()->isActive(); }));
        // The notice is posted as the reply is handled, before the poll is armed again: past what
        // the handling queued, its request is under way (or done) or none was posted.
        EXPECT_TRUE(testsupport::passTimers(0ms));
        const auto now = noticeRequests();
        const bool posted = std::any_of(now.begin(), now.end(), [&](const QPointer<QObject>& request) {
            return std::find(earlier.begin(), earlier.end(), request) == earlier.end();
        });
        if (!posted && noticesAtServer() == notices)
            return false;
        EXPECT_TRUE(waitUntil([&] { return noticesAtServer() > notices; })) << "the notice reaches the server";
        return true;
    }

    // The requests of received notices the shared access manager holds (until they are deleted).
    std::vector<QPointer<QObject>> noticeRequests() const
    {
        std::vector<QPointer<QObject>> found;
        for (QNetworkReply* reply : webService.manager.findChildren<QNetworkReply*>())
            if (reply->url().path() == UserMessagesReceiver::receivedNoticePath())
                found.emplace_back(reply);
        return found;
    }

    QJsonArray lastNoticeItems(const QString& path) const
    {
        const auto notices = requestsTo(path);
        if (notices.isEmpty())
            return {};
        return QJsonDocument::fromJson(notices.back().body).object().value("items").toArray();
    }

    std::shared_ptr<Account> account = std::make_shared<Account>();
    bool signedIn = true;
    QString language = QStringLiteral("pt_BR");
    QString stored;
    int writes = 0;
    qint64 now = nowSeconds * tick;
    UserMessagesReceiver::Hooks hooks;
    UserMessagesReceiver::Timing timing { 300000ms, 20ms };
    int status = 200;
    QByteArray body = messageList({ message(1, 100), message(2, 200) });
};

} // namespace

// The list is asked for with the bearer token, the language code with a hyphen and the JSON accept
// header; the reply arms the five-minute poll, and the received notice goes to the event service
// with the session's token and one item per valid message in reply order.
TEST_F(UserMessagesReceiverTest, FetchAsksForTheListAndAcknowledgesIt)
{
    auto receiver = make();
    QSignalSpy added(receiver.get(), &services::UserMessagesReceiver::messageAdded);
    EXPECT_FALSE(receiver->pollTimerForTests()->isActive()) << "made idle";
    ASSERT_TRUE(fetchOnce(*receiver));

    const auto lists = requestsTo("/v1/user_messages");
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists[0].method, "GET");
    EXPECT_EQ(lists[0].target, "/v1/user_messages?lang=pt-BR");
    EXPECT_EQ(lists[0].header("authorization"), QByteArray("Bearer ") + messagesToken);
    EXPECT_EQ(lists[0].header("accept"), "application/json");
    EXPECT_TRUE(receiver->pollTimerForTests()->isSingleShot());
    EXPECT_EQ(receiver->pollTimerForTests()->interval(), 300000);

    const auto notices = requestsTo(UserMessagesReceiver::receivedNoticePath());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].method, "POST");
    EXPECT_EQ(notices[0].header("content-type"), "application/json");
    EXPECT_EQ(notices[0].header("accept"), "application/json");
    EXPECT_EQ(notices[0].body,
        QByteArray(R"({"items":[{"message_id":1,"timestamp":100},{"message_id":2,"timestamp":200}],)"
                   R"("session":{"authentication_token":")")
            + messagesToken + "\"}}");

    ASSERT_EQ(added.count(), 2);
    EXPECT_EQ(added[0].at(0).toLongLong(), 1);
    EXPECT_EQ(added[0].at(1).toJsonObject(), message(1, 100)) << "the object goes on untouched";
    EXPECT_EQ(added[1].at(0).toLongLong(), 2);
    EXPECT_EQ(LogKeeper::count("[UserMessage] Received 2 messages", Log::Debug), 1);
}

// Successive lists compared with the one before: what each second list announces, and what its
// received notice lists.
TEST_F(UserMessagesReceiverTest, SuccessiveListsAnnounceWhatChanged)
{
    struct Case {
        const char* name;
        QJsonArray first;
        QJsonArray second;
        QString seen; // the stored setting at the start
        std::vector<qint64> added; // by the second list
        std::vector<qint64> updated;
        std::vector<qint64> removed;
        std::vector<qint64> acknowledged; // the second notice's ids
    };
    const Case cases[] = {
        { "identical list", { message(1, 100), message(2, 200) }, { message(1, 100), message(2, 200) }, "", {}, {}, {},
            { 1, 2 } },
        { "new and withdrawn", { message(1, 100), message(2, 200) }, { message(2, 200), message(3, 300) }, "", { 3 },
            {}, { 1 }, { 2, 3 } },
        { "changed timestamp", { message(1, 100) }, { message(1, 101, { { "content", "new" } }) }, "", {}, { 1 }, {},
            { 1 } },
        { "changed timestamp of a seen message", { message(4, 100) }, { message(4, 101) }, "[4]", {}, { 4 }, {},
            { 4 } },
        { "other keys alone change nothing", { message(1, 100) }, { message(1, 100, { { "content", "other" } }) }, "",
            {}, {}, {}, { 1 } },
        { "empty list", { message(1, 100), message(2, 200) }, {}, "", {}, {}, { 1, 2 }, {} },
        { "seen message is stored silently and still removed", { message(5, 100) }, {}, "[5]", {}, {}, { 5 }, {} },
        { "new seen message", {}, { message(5, 100), message(6, 100) }, "[5]", { 6 }, {}, {}, { 5, 6 } },
        { "id 0 and timestamp 0 are valid", {}, { message(0, 0) }, "", { 0 }, {}, {}, { 0 } },
        { "invalid messages are left out", {},
            { message(-1, 1), QJsonObject { { "id", 1.5 }, { "timestamp", 1 } },
                QJsonObject { { "id", "7" }, { "timestamp", 1 } }, QJsonObject { { "timestamp", 1 } },
                QJsonObject { { "id", 8 } }, QJsonObject { { "id", 9 }, { "timestamp", -3 } }, message(10, 1) },
            "", { 10 }, {}, {}, { 10 } },
        { "a message that turns invalid is removed", { message(1, 100) }, { QJsonObject { { "id", 1 } } }, "", {}, {},
            { 1 }, {} },
        { "a repeated id counts once", {}, { message(3, 100), message(3, 200) }, "", { 3 }, {}, {}, { 3, 3 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogKeeper::clear();
        stored = c.seen;
        auto receiver = make();
        body = messageList(c.first);
        ASSERT_TRUE(fetchOnce(*receiver));
        QSignalSpy added(receiver.get(), &services::UserMessagesReceiver::messageAdded);
        QSignalSpy updated(receiver.get(), &services::UserMessagesReceiver::messageUpdated);
        QSignalSpy removed(receiver.get(), &services::UserMessagesReceiver::messageRemoved);
        body = messageList(c.second);
        ASSERT_TRUE(fetchOnce(*receiver)) << "every accepted list is acknowledged";
        EXPECT_EQ(idsOf(added), c.added);
        EXPECT_EQ(idsOf(updated), c.updated);
        auto removedIds = idsOf(removed);
        std::sort(removedIds.begin(), removedIds.end());
        EXPECT_EQ(removedIds, c.removed);
        std::vector<qint64> acknowledged;
        for (const auto& item : lastNoticeItems(UserMessagesReceiver::receivedNoticePath()))
            acknowledged.push_back(item.toObject().value("message_id").toInteger());
        EXPECT_EQ(acknowledged, c.acknowledged);
        for (const auto& call : updated) {
            const qint64 id = call.at(0).toLongLong();
            for (const auto& value : c.second)
                if (value.toObject().value("id").toInteger() == id) {
                    EXPECT_EQ(call.at(1).toJsonObject(), value.toObject()) << "the new object";
                    break;
                }
        }
        // The table holds the valid messages of the second list, the first copy of each id.
        std::set<qint64> table;
        for (auto it = receiver->messageTable().begin(); it != receiver->messageTable().end(); ++it)
            table.insert(it.key());
        std::set<qint64> expected(c.acknowledged.begin(), c.acknowledged.end());
        EXPECT_EQ(table, expected);
        if (QString(c.name) == "a repeated id counts once")
            EXPECT_EQ(receiver->messageTable().value(3).timestamp, 100);
    }
}

// Each invalid element is named by a warning with its compact JSON; an element that is no object
// is skipped without one.
TEST_F(UserMessagesReceiverTest, InvalidMessagesAreLogged)
{
    auto receiver = make();
    body
        = R"({"data": [{"id": -1, "timestamp": 1}, 5, "text", {"id": 1.5, "timestamp": 2}, {"id": 3, "timestamp": 3}]})";
    ASSERT_TRUE(fetchOnce(*receiver));
    EXPECT_EQ(LogKeeper::count("[UserMessage] Invalid message: {\"id\":-1,\"timestamp\":1}", Log::Warning), 1);
    EXPECT_EQ(LogKeeper::count("[UserMessage] Invalid message: {\"id\":1.5,\"timestamp\":2}", Log::Warning), 1);
    EXPECT_EQ(LogKeeper::count("[UserMessage] Invalid message: ", Log::Warning), 2);
    EXPECT_EQ(LogKeeper::count("[UserMessage] Received 5 messages", Log::Debug), 1);
    EXPECT_EQ(receiver->messageTable().keys(), QList<qint64> { 3 });
}

// Replies that are no list change nothing: no signal, no notice, the table as it was, the poll
// armed again. A service without any web-service endpoint is one more failed fetch.
TEST_F(UserMessagesReceiverTest, BadRepliesChangeNothing)
{
    auto receiver = make();
    // A server error is tried again until the deadline: a short one for it. The other replies get
    // the usual time, which a loaded machine's handshake and reply may take a good part of.
    using Timing = std::remove_reference_t<decltype(receiver->webServiceClient()->timing)>;
    const Timing usual = receiver->webServiceClient()->timing;
    const Timing shortDeadline { 300ms, 200ms, 10ms };
    ASSERT_TRUE(fetchOnce(*receiver));
    const auto tableBefore = receiver->messageTable().keys();
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        const char* warning; // nullptr: a failed fetch
    };
    const Case cases[] = {
        { "not JSON", 200, "{\"data\": [", "[UserMessage] Invalid reply" },
        { "array root", 200, "[1, 2]", "[UserMessage] Invalid reply" },
        { "empty body", 200, "", "[UserMessage] Invalid reply" },
        { "no data", 200, "{\"messages\": []}", "[UserMessage] Invalid reply format" },
        { "data is an object", 200, "{\"data\": {}}", "[UserMessage] Invalid reply format" },
        { "data is null", 200, "{\"data\": null}", "[UserMessage] Invalid reply format" },
        { "HTTP 401", 401, "{\"error\": \"authentication_expired\"}", nullptr },
        { "HTTP 500", 500, "broken", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogKeeper::clear();
        status = c.status;
        body = c.body;
        receiver->webServiceClient()->timing = c.status == 500 ? shortDeadline : usual;
        QSignalSpy added(receiver.get(), &services::UserMessagesReceiver::messageAdded);
        QSignalSpy updated(receiver.get(), &services::UserMessagesReceiver::messageUpdated);
        QSignalSpy removed(receiver.get(), &services::UserMessagesReceiver::messageRemoved);
        EXPECT_FALSE(fetchOnce(*receiver)) << "no received notice";
        EXPECT_EQ(added.count() + updated.count() + removed.count(), 0);
        auto table = receiver->messageTable().keys();
        std::sort(table.begin(), table.end());
        auto expected = tableBefore;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(table, expected);
        if (c.warning) {
            EXPECT_EQ(LogKeeper::count(std::string(c.warning) + "", Log::Warning), 1);
        } else {
            EXPECT_EQ(LogKeeper::count("[UserMessage] Fetch failed: ", Log::Debug), 1);
        }
    }

    LogKeeper::clear();
    auto receiverWithoutEndpoints = [&] {
        auto made = make();
        made->webServiceClient()->endpoints.clear();
        return made;
    }();
    receiverWithoutEndpoints->fetch();
    ASSERT_TRUE(waitUntil([&] { return receiverWithoutEndpoints->pollTimerForTests()->isActive(); }));
    EXPECT_EQ(LogKeeper::count("[UserMessage] Fetch failed: WS Endpoints not defined", Log::Debug), 1);
}

// Signed out: the fetch sends nothing and leaves the poll stopped; the notices send nothing either.
TEST_F(UserMessagesReceiverTest, NothingIsSentWithoutAnAccount)
{
    auto receiver = make();
    ASSERT_TRUE(fetchOnce(*receiver));
    signedIn = false;
    const int before = server.requestCount();
    receiver->fetch();
    EXPECT_FALSE(receiver->pollTimerForTests()->isActive());
    receiver->notifyShown(1);
    // Past the batch's timer, which finds no account.
    ASSERT_TRUE(testsupport::passTimers(timing.shownBatchDelay));
    EXPECT_EQ(LogKeeper::count("[UserMessage] Notify "), 0);
    EXPECT_EQ(server.requestCount(), before);
    EXPECT_EQ(receiver->pendingShownCount(), 1) << "the batch waits for an account";
}

// Shown messages go out in one batch after the delay: unknown ids are ignored, a repeated id counts
// once with its stored timestamp.
TEST_F(UserMessagesReceiverTest, ShownMessagesAreBatched)
{
    auto receiver = make();
    ASSERT_TRUE(fetchOnce(*receiver));
    receiver->notifyShown(99);
    EXPECT_EQ(receiver->pendingShownCount(), 0) << "not in the table";
    receiver->notifyShown(2);
    receiver->notifyShown(1);
    receiver->notifyShown(2);
    EXPECT_EQ(receiver->pendingShownCount(), 2);
    ASSERT_TRUE(waitUntil([&] { return !requestsTo(UserMessagesReceiver::shownNoticePath()).isEmpty(); }));
    // A second timer of the batch would have fired by then, and said so as it sent.
    ASSERT_TRUE(testsupport::passTimers(timing.shownBatchDelay));
    EXPECT_EQ(LogKeeper::count("[UserMessage] Notify "), 1);
    const auto notices = requestsTo(UserMessagesReceiver::shownNoticePath());
    ASSERT_EQ(notices.size(), 1) << "one timer per batch";
    EXPECT_EQ(notices[0].header("content-type"), "application/json");
    const auto document = QJsonDocument::fromJson(notices[0].body).object();
    EXPECT_EQ(document.value("session").toObject(), (QJsonObject { { "authentication_token", messagesToken } }));
    std::map<qint64, qint64> items;
    for (const auto& item : document.value("items").toArray())
        items[item.toObject().value("message_id").toInteger()] = item.toObject().value("timestamp").toInteger();
    EXPECT_EQ(items, (std::map<qint64, qint64> { { 1, 100 }, { 2, 200 } }));
    EXPECT_EQ(receiver->pendingShownCount(), 0);
    EXPECT_EQ(LogKeeper::count("[UserMessage] Notify 2 messages shown", Log::Debug), 1);

    // A logout deletes the receiver: a batch still waiting goes unsent.
    receiver->notifyShown(1);
    receiver.reset();
    ASSERT_TRUE(testsupport::passTimers(timing.shownBatchDelay));
    EXPECT_EQ(LogKeeper::count("[UserMessage] Notify "), 1);
    EXPECT_EQ(requestsTo(UserMessagesReceiver::shownNoticePath()).size(), 1);
}

// Without an event service a notice has nowhere to go and nothing else is sent.
TEST_F(UserMessagesReceiverTest, NoticesNeedAnEventService)
{
    hooks.eventServiceAddress = [] { return QString(); };
    auto receiver = make();
    QSignalSpy added(receiver.get(), &services::UserMessagesReceiver::messageAdded);
    EXPECT_FALSE(fetchOnce(*receiver));
    EXPECT_EQ(added.count(), 2) << "the messages are still announced";
    EXPECT_EQ(server.requestCount(), 1);
}

// Expiry under the injected clock: a message whose time has come is ignored (and removed when it
// was known) but acknowledged; one that expires later gets a timer of the remaining time, which
// removes it; one too far ahead gets none.
TEST_F(UserMessagesReceiverTest, MessagesExpireAtTheirTime)
{
    struct Case {
        const char* name;
        QJsonValue expiration;
        qint64 nowOffsetMs; // added to the clock
        bool known; // announced by an earlier list without expiration
        bool kept;
        qint64 timerMs; // -1: no timer
        bool tooFar;
    };
    // 2^31 ms = 2147483.648 s: the clock 352 ms past a second puts an expiration 2147484 s later
    // exactly 2^31 ms ahead.
    const Case cases[] = {
        { "this very second", nowSeconds, 0, false, false, -1, false },
        { "within this second", nowSeconds, 999, false, false, -1, false },
        { "in the past", nowSeconds - 60, 0, false, false, -1, false },
        { "known, now expired", nowSeconds, 0, true, false, -1, false },
        { "in a minute", nowSeconds + 60, 0, false, true, 60000, false },
        { "the next second", nowSeconds + 1, 0, false, true, 1000, false },
        { "just under 2^31 ms", nowSeconds + 2147484, 353, false, true, 2147483647, false },
        { "2^31 ms ahead", nowSeconds + 2147484, 352, false, true, -1, true },
        { "beyond what ticks can count", 1e15, 0, false, true, -1, true },
        { "negative", -5, 0, false, true, -1, false },
        { "fractional", nowSeconds + 60.5, 0, false, true, -1, false },
        { "not a number", "tomorrow", 0, false, true, -1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogKeeper::clear();
        now = nowSeconds * tick + c.nowOffsetMs * UserMessagesReceiver::ticksPerMs;
        auto receiver = make();
        if (c.known) {
            body = messageList({ message(7, 1) });
            ASSERT_TRUE(fetchOnce(*receiver));
        }
        QSignalSpy added(receiver.get(), &services::UserMessagesReceiver::messageAdded);
        QSignalSpy removed(receiver.get(), &services::UserMessagesReceiver::messageRemoved);
        body = messageList({ expiring(7, 1, c.expiration) });
        ASSERT_TRUE(fetchOnce(*receiver));
        EXPECT_EQ(lastNoticeItems(UserMessagesReceiver::receivedNoticePath()).size(), 1) << "acknowledged";
        EXPECT_EQ(receiver->messageTable().contains(7), c.kept);
        EXPECT_EQ(added.count(), c.kept && !c.known ? 1 : 0);
        EXPECT_EQ(removed.count(), c.known && !c.kept ? 1 : 0);
        EXPECT_EQ(LogKeeper::count("[UserMessage] Ignore expired message: {", Log::Warning), c.kept ? 0 : 1);
        EXPECT_EQ(LogKeeper::count(
                      "[UserMessage] Not setting an expiration timer for message #7, interval too large", Log::Info),
            c.tooFar ? 1 : 0);
        if (c.kept) {
            const QTimer* timer = receiver->messageTable().value(7).expiryTimer;
            EXPECT_EQ(timer ? timer->interval() : -1, c.timerMs);
            EXPECT_TRUE(!timer || timer->isActive());
        }
    }
}

// The timer removes the message once its time comes, with the debug line; a later list that no
// longer has the message leaves no timer behind.
TEST_F(UserMessagesReceiverTest, ExpiryTimerRemovesTheMessage)
{
    auto receiver = make();
    // 30 ms before the expiration second begins.
    now = (nowSeconds + 1) * tick - 30 * UserMessagesReceiver::ticksPerMs;
    body = messageList({ expiring(7, 1, nowSeconds + 1), message(8, 1) });
    // The timer is read as the message arrives: on a loaded machine its 30 ms can pass before the
    // fetch's own wait ends.
    int interval = -1;
    bool singleShot = false;
    QObject::connect(receiver.get(), &services::UserMessagesReceiver::messageAdded, receiver.get(), [&](qint64 id) {
        if (const QTimer* timer = receiver->messageTable().value(id).expiryTimer; id == 7 && timer) {
            interval = timer->interval();
            singleShot = timer->isSingleShot();
        }
    });
    QSignalSpy removed(receiver.get(), &services::UserMessagesReceiver::messageRemoved);
    ASSERT_TRUE(fetchOnce(*receiver));
    EXPECT_EQ(interval, 30);
    EXPECT_TRUE(singleShot);
    ASSERT_TRUE(removed.count() == 1 || removed.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(idsOf(removed), std::vector<qint64> { 7 });
    EXPECT_FALSE(receiver->messageTable().contains(7));
    EXPECT_EQ(LogKeeper::count("[UserMessage] Message expired: #7", Log::Debug), 1);

    // The next list still carries it with the same expiration: its time has passed by now.
    now = (nowSeconds + 1) * tick;
    ASSERT_TRUE(fetchOnce(*receiver));
    EXPECT_FALSE(receiver->messageTable().contains(7));
    EXPECT_EQ(removed.count(), 1) << "not known any more, so not removed again";

    // A timer of a message that leaves with a later list goes with it.
    now = nowSeconds * tick;
    body = messageList({ expiring(9, 1, nowSeconds + 60) });
    ASSERT_TRUE(fetchOnce(*receiver));
    QPointer<QTimer> left = receiver->messageTable().value(9).expiryTimer;
    ASSERT_FALSE(left.isNull());
    body = messageList({});
    ASSERT_TRUE(fetchOnce(*receiver));
    EXPECT_EQ(idsOf(removed), (std::vector<qint64> { 7, 8, 9 }));
    EXPECT_TRUE(waitUntil([&] { return left.isNull(); })) << "the timer of a withdrawn message is deleted";
}

// A known message whose expiration alone changes is updated and timed anew; an unchanged
// expiration keeps the running timer; an expiration taken away stops it.
TEST_F(UserMessagesReceiverTest, ChangedExpirationRestartsTheTimer)
{
    auto receiver = make();
    body = messageList({ expiring(7, 1, nowSeconds + 60) });
    ASSERT_TRUE(fetchOnce(*receiver));
    QPointer<QTimer> first = receiver->messageTable().value(7).expiryTimer;
    ASSERT_FALSE(first.isNull());
    QSignalSpy updated(receiver.get(), &services::UserMessagesReceiver::messageUpdated);

    now += 10 * tick;
    ASSERT_TRUE(fetchOnce(*receiver));
    EXPECT_EQ(updated.count(), 0);
    EXPECT_EQ(receiver->messageTable().value(7).expiryTimer, first.data()) << "same expiration, same timer";
    EXPECT_TRUE(first->isActive());
    EXPECT_EQ(first->interval(), 60000);

    body = messageList({ expiring(7, 1, nowSeconds + 120) });
    ASSERT_TRUE(fetchOnce(*receiver));
    EXPECT_EQ(idsOf(updated), std::vector<qint64> { 7 });
    const QTimer* second = receiver->messageTable().value(7).expiryTimer;
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
    EXPECT_EQ(second->interval(), 110000);
    EXPECT_TRUE(waitUntil([&] { return first.isNull(); })) << "the old timer is deleted";

    QPointer<QTimer> secondTimer = receiver->messageTable().value(7).expiryTimer;
    body = messageList({ message(7, 1) });
    ASSERT_TRUE(fetchOnce(*receiver));
    EXPECT_EQ(idsOf(updated), (std::vector<qint64> { 7, 7 }));
    EXPECT_EQ(receiver->messageTable().value(7).expiryTimer, nullptr);
    EXPECT_EQ(receiver->messageTable().value(7).expirationTimestamp, -1);
    EXPECT_TRUE(waitUntil([&] { return secondTimer.isNull(); }));
}

// The stored ids: a JSON array of whole numbers, anything else an empty set. Never again for an
// id already known writes nothing; for an id without a table entry it is kept in memory only.
TEST_F(UserMessagesReceiverTest, SeenIdsAreLoadedAndStored)
{
    struct Load {
        const char* stored;
        std::set<qint64> ids;
    };
    const Load loads[] = {
        { "[5,\"x\",7]", { 5, 7 } },
        { "[1042,1077]", { 1042, 1077 } },
        { "[1.5,-1,3,null]", { 3 } },
        { "{\"ids\":[1]}", {} },
        { "plain text", {} },
        { "", {} },
        { "[0]", { 0 } },
    };
    for (const Load& load : loads) {
        SCOPED_TRACE(load.stored);
        stored = QString::fromLatin1(load.stored);
        EXPECT_EQ(keysOf(make()->seenMessageIds()), load.ids);
    }

    stored = QStringLiteral("[5]");
    auto receiver = make();
    body = messageList({ message(1, 100), message(5, 100) });
    ASSERT_TRUE(fetchOnce(*receiver));
    writes = 0;
    receiver->dontShowAnymore(5);
    EXPECT_EQ(writes, 0) << "already seen";
    receiver->dontShowAnymore(1);
    EXPECT_EQ(writes, 1);
    auto written = QJsonDocument::fromJson(stored.toUtf8()).array().toVariantList();
    std::set<qint64> writtenIds;
    for (const auto& id : written)
        writtenIds.insert(id.toLongLong());
    EXPECT_EQ(writtenIds, (std::set<qint64> { 1, 5 }));
    receiver->dontShowAnymore(42);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(keysOf(receiver->seenMessageIds()), (std::set<qint64> { 1, 5, 42 }));
    written = QJsonDocument::fromJson(stored.toUtf8()).array().toVariantList();
    EXPECT_EQ(written.size(), 2) << "an id without a message is not stored";
    EXPECT_FALSE(stored.contains(' ')) << "compact";

    // A message never to be seen again is not announced by the next login.
    auto nextLogin = make();
    QSignalSpy added(nextLogin.get(), &services::UserMessagesReceiver::messageAdded);
    ASSERT_TRUE(fetchOnce(*nextLogin));
    EXPECT_EQ(added.count(), 0);
}
