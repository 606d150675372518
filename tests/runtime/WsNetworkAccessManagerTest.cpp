#include "runtime/http/WsNetworkAccessManager.h"
#include "runtime/http/ReplyEnding.h"
#include "support/FakeWebServiceContext.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPki.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <memory>
#include <vector>

using testsupport::LoopbackHttpServer;
using testsupport::waitUntil;
using Exchange = LoopbackHttpServer::Exchange;
using namespace std::chrono_literals;

namespace {

QNetworkRequest jsonRequest()
{
    QNetworkRequest request;
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    return request;
}

class WsClientTest : public ::testing::Test {
protected:
    void TearDown() override { clearDelivered(); }

    void clearDelivered()
    {
        for (auto& reply : delivered)
            delete reply.data();
        delivered.clear();
    }

    // Servers E0..E(n-1), all in the application's endpoint list. Each answers through `answer`
    // with the overall attempt number (from 1).
    void makeEndpoints(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto server = std::make_unique<LoopbackHttpServer>();
            ASSERT_TRUE(server->listen());
            server->setDefaultHandler([this, i](const Exchange& e) {
                ++attempts;
                order.push_back(i);
                arrivals.push_back(clock.elapsed());
                answer(e, attempts);
            });
            context.endpoints << server->baseAddress();
            servers.push_back(std::move(server));
        }
    }

    void answerWith(int status)
    {
        answer = [status](const Exchange& e, int) { e.respond(status, "answer"); };
    }

    std::unique_ptr<WsNetworkAccessManager> makeClient()
    {
        auto client = std::make_unique<WsNetworkAccessManager>("ws");
        client->timing.pauseUnit = 20ms;
        // Past whatever a loaded machine makes of the retries' attempts: only the deadline's own
        // tests meet theirs.
        client->timing.deadline = 60s;
        QObject::connect(client.get(), &WsNetworkAccessManager::finished,
            [this](QNetworkReply* reply) { delivered.emplace_back(reply); });
        QObject::connect(client.get(), &WsNetworkAccessManager::replyCreated,
            [this](QNetworkReply* reply) { created.emplace_back(reply); });
        return client;
    }

    bool waitDelivered(size_t count = 1)
    {
        return waitUntil([&] { return delivered.size() >= count; });
    }

    // The attempt and pause lines of the log, endpoints written as E<index>.
    std::vector<std::string> schedule(const testsupport::LogCapture& log) const
    {
        std::vector<std::string> out;
        for (auto line : log.lines()) {
            for (size_t i = 0; i < servers.size(); ++i) {
                const auto base = servers[i]->baseAddress().toStdString();
                const auto at = line.find(base);
                if (at != std::string::npos)
                    line.replace(at, base.size(), "E" + std::to_string(i));
            }
            if (line.find(" to E") != std::string::npos || line.find("Retry in") != std::string::npos
                || line.find("Success") != std::string::npos)
                out.push_back(line);
        }
        return out;
    }

    FakeWebServiceContext context;
    std::vector<std::unique_ptr<LoopbackHttpServer>> servers;
    std::function<void(const Exchange&, int)> answer = [](const Exchange& e, int) { e.respond(200, "ok"); };
    int attempts = 0;
    std::vector<int> order;
    std::vector<qint64> arrivals;
    QElapsedTimer clock;
    // Handed-over replies; error replies are children of their client and may go with it.
    std::vector<QPointer<QNetworkReply>> delivered;
    std::vector<QPointer<QNetworkReply>> created;
};

} // namespace

TEST_F(WsClientTest, RetryOrderAndPausesForOneTwoAndThreeEndpoints)
{
    struct ScheduleCase {
        int endpoints;
        int successfulAttempt;
        std::vector<std::string> lines;
        std::vector<int> pausesBefore; // pause (in units) before each attempt
    };
    const std::vector<ScheduleCase> cases = {
        { 1, 6,
            { "[ws] GET to E0", "[ws] Retry in 1 sec", "[ws] GET to E0", "[ws] Retry in 2 sec", "[ws] GET to E0",
                "[ws] Retry in 4 sec", "[ws] GET to E0", "[ws] Retry in 8 sec", "[ws] GET to E0", "[ws] Retry in 8 sec",
                "[ws] GET to E0", "[ws] Success" },
            { 0, 1, 2, 4, 8, 8 } },
        { 2, 4,
            { "[ws] GET to E0", "[ws] Retry in 1 sec", "[ws] GET to E1", "[ws] GET to E0", "[ws] Retry in 2 sec",
                "[ws] GET to E1", "[ws] Success" },
            { 0, 1, 0, 2 } },
        { 3, 6,
            { "[ws] GET to E0", "[ws] GET to E1", "[ws] Retry in 1 sec", "[ws] GET to E2", "[ws] GET to E0",
                "[ws] GET to E1", "[ws] Retry in 2 sec", "[ws] GET to E2", "[ws] Success" },
            { 0, 0, 1, 0, 0, 2 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoints);
        servers.clear();
        context.endpoints.clear();
        attempts = 0;
        arrivals.clear();
        clearDelivered();
        makeEndpoints(c.endpoints);
        const int success = c.successfulAttempt;
        answer
            = [success](const Exchange& e, int n) { e.respond(n == success ? 200 : 503, "n" + QByteArray::number(n)); };

        testsupport::LogCapture log;
        auto client = makeClient();
        clock.start();
        client->get(QNetworkRequest(), "/status?x=1");
        ASSERT_TRUE(waitDelivered());
        EXPECT_EQ(schedule(log), c.lines);
        EXPECT_EQ(delivered[0]->error(), QNetworkReply::NoError);
        EXPECT_EQ(delivered[0]->readAll(), "n" + QByteArray::number(success));
        ASSERT_EQ(arrivals.size(), c.pausesBefore.size());
        for (size_t i = 1; i < arrivals.size(); ++i) {
            const qint64 pause = c.pausesBefore[i] * client->timing.pauseUnit.count();
            EXPECT_GE(arrivals[i] - arrivals[i - 1], pause) << "before attempt " << i + 1;
        }
    }
}

TEST_F(WsClientTest, FailedAttemptRepliesAreReleasedAndOnlyTheLastIsHandedOver)
{
    makeEndpoints(2);
    answer = [](const Exchange& e, int n) {
        if (n == 1) { // body cut short: a transport failure, retried
            e.send(LoopbackHttpServer::head(200, { { "Content-Length", "10" } }) + "abc");
            e.close();
        } else {
            e.respond(200, "fine");
        }
    };
    auto client = makeClient();
    client->get(QNetworkRequest(), "/x");
    ASSERT_TRUE(waitDelivered());
    EXPECT_EQ(order, (std::vector<int> { 0, 1 }));
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[1].data(), delivered[0].data());
    EXPECT_EQ(delivered[0]->readAll(), "fine");
    EXPECT_TRUE(waitUntil([&] { return created[0].isNull(); }));
    ASSERT_TRUE(testsupport::passTimers(WsNetworkAccessManager::maxRetryDelay * 20ms));
    EXPECT_EQ(delivered.size(), 1u);
    EXPECT_EQ(created.size(), 2u) << "no attempt after the one handed over";
}

TEST_F(WsClientTest, ClientErrorsAndUnconfirmedPostsAreHandedOverWithoutRetry)
{
    makeEndpoints(2);
    struct Case {
        const char* name;
        int status;
        bool post;
        bool optIn;
        bool noRetry;
        int expectedAttempts;
        QNetworkReply::NetworkError error;
    };
    const std::vector<Case> cases = {
        { "404 is final", 404, false, false, false, 1, QNetworkReply::ContentNotFoundError },
        { "400 is final", 400, false, false, false, 1, QNetworkReply::ProtocolInvalidOperationError },
        { "503 is retried", 503, false, false, false, 3, QNetworkReply::NoError },
        { "POST 503 without opt-in", 503, true, false, false, 1, QNetworkReply::ServiceUnavailableError },
        { "POST 503 with opt-in", 503, true, true, false, 3, QNetworkReply::NoError },
        { "noRetry", 503, false, false, true, 1, QNetworkReply::ServiceUnavailableError },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        attempts = 0;
        clearDelivered();
        created.clear();
        const int status = c.status;
        answer = [status](const Exchange& e, int n) { e.respond(n >= 3 ? 200 : status, "body"); };
        testsupport::LogCapture log;
        auto client = makeClient();
        client->retryNonIdempotent = c.optIn;
        client->noRetry = c.noRetry;
        if (c.post)
            client->post(jsonRequest(), "/p", "data");
        else
            client->get(QNetworkRequest(), "/g");
        ASSERT_TRUE(waitDelivered());
        // A retry after the hand-over would start its attempt past a pause at most this long.
        ASSERT_TRUE(testsupport::passTimers(WsNetworkAccessManager::maxRetryDelay * client->timing.pauseUnit));
        EXPECT_EQ(created.size(), std::size_t(c.expectedAttempts));
        EXPECT_EQ(attempts, c.expectedAttempts);
        EXPECT_EQ(delivered.size(), 1u);
        EXPECT_EQ(delivered[0]->error(), c.error);
        EXPECT_EQ(log.contains("[ws] Success"), c.error == QNetworkReply::NoError);
    }
}

TEST_F(WsClientTest, DeadlineDuringAPauseHandsOverATimeoutError)
{
    makeEndpoints(1);
    answerWith(503);
    for (const bool post : { false, true }) {
        SCOPED_TRACE(post);
        attempts = 0;
        clearDelivered();
        testsupport::LogCapture log;
        auto client = makeClient();
        client->retryNonIdempotent = true;
        // The deadline comes during the minute's pause, after the first attempt's answer, which a
        // loaded machine may take a second or two to give.
        client->timing.pauseUnit = 60s;
        client->timing.deadline = 3s;
        if (post)
            client->post(jsonRequest(), "/late", QByteArray());
        else
            client->get(QNetworkRequest(), "/late");
        ASSERT_TRUE(waitDelivered());
        QNetworkReply* reply = delivered[0].data();
        EXPECT_NE(dynamic_cast<WsNetworkAccessManager::ErrorNetworkReply*>(reply), nullptr);
        EXPECT_TRUE(reply->isFinished());
        EXPECT_EQ(reply->error(), QNetworkReply::TimeoutError);
        EXPECT_EQ(reply->errorString(), "Max retry time exceeded, request aborted");
        EXPECT_EQ(
            reply->operation(), post ? QNetworkAccessManager::PostOperation : QNetworkAccessManager::GetOperation);
        EXPECT_EQ(reply->url(), servers[0]->url("/late"));
        EXPECT_TRUE(reply->readAll().isEmpty());
        EXPECT_EQ(attempts, 1);
        EXPECT_TRUE(log.contains("[ws] Timed out"));
        EXPECT_TRUE(log.contains("[ws] Max retry time exceeded, request aborted"));
        clearDelivered();
    }
}

TEST_F(WsClientTest, DeadlineDuringAnAttemptAbortsItAndHandsItOver)
{
    makeEndpoints(1);
    answer = [](const Exchange&, int) {}; // never answers
    testsupport::LogCapture log;
    auto client = makeClient();
    client->timing.deadline = 200ms;
    client->timing.transferTimeout = 10s;
    client->get(QNetworkRequest(), "/slow");
    ASSERT_TRUE(waitDelivered());
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(delivered[0].data(), created[0].data());
    EXPECT_EQ(delivered[0]->error(), QNetworkReply::OperationCanceledError);
    EXPECT_TRUE(log.contains("[ws] Timed out"));
    EXPECT_TRUE(log.contains("[ws] Request failed: "));
    EXPECT_TRUE(log.contains("[ws] Max retry time exceeded, abort"));
    EXPECT_FALSE(log.contains("request aborted"));
}

TEST_F(WsClientTest, EmptyEndpointListIsReportedAsAnErrorReplyFromTheEventLoop)
{
    makeEndpoints(1);
    const QStringList later = context.endpoints;
    context.endpoints.clear();
    auto client = makeClient();
    context.endpoints = later; // the client keeps the copy it made
    EXPECT_NO_THROW(client->get(QNetworkRequest(), "/a"));
    EXPECT_NO_THROW(client->post(jsonRequest(), "/b", "x"));
    EXPECT_TRUE(delivered.empty());
    ASSERT_TRUE(waitDelivered(2));
    for (int i = 0; i < 2; ++i) {
        QNetworkReply* reply = delivered[i].data();
        EXPECT_TRUE(reply->isFinished());
        EXPECT_EQ(reply->error(), QNetworkReply::HostNotFoundError);
        EXPECT_EQ(reply->errorString(), "WS Endpoints not defined");
        EXPECT_EQ(
            reply->operation(), i == 0 ? QNetworkAccessManager::GetOperation : QNetworkAccessManager::PostOperation);
    }
    EXPECT_EQ(attempts, 0);
}

TEST_F(WsClientTest, AnEmptiedListIsRefilledFromTheApplicationAtTheNextAttempt)
{
    makeEndpoints(2);
    answer = [](const Exchange& e, int n) { e.respond(n == 1 ? 503 : 200, "x"); };
    context.endpoints = { servers[1]->baseAddress() };
    auto client = makeClient();
    client->endpoints = { servers[0]->baseAddress() };
    client->get(QNetworkRequest(), "/r");
    ASSERT_TRUE(waitUntil([&] { return attempts == 1; }));
    client->endpoints.clear(); // during the pause
    ASSERT_TRUE(waitDelivered());
    EXPECT_EQ(order, (std::vector<int> { 0, 1 }));
    EXPECT_EQ(delivered[0]->error(), QNetworkReply::NoError);
}

TEST_F(WsClientTest, EachAttemptCarriesTheCallersRequestWithTheClientsTransferTimeout)
{
    makeEndpoints(1);
    auto client = makeClient();
    client->timing.transferTimeout = 1234ms;
    QNetworkRequest request = jsonRequest();
    request.setRawHeader("X-Caller", "kept");
    request.setTransferTimeout(99999);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    client->post(request, "/v1/items?page=2", "{}");
    ASSERT_TRUE(waitDelivered());
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(replyending::idleLimit(delivered[0]), 1234ms);
    EXPECT_EQ(delivered[0]->request().attribute(QNetworkRequest::CacheSaveControlAttribute), QVariant(false));
    const auto record = servers[0]->requests().at(0);
    EXPECT_EQ(record.method, "POST");
    EXPECT_EQ(record.target, "/v1/items?page=2");
    EXPECT_EQ(record.header("X-Caller"), "kept");
    EXPECT_EQ(record.body, "{}");
}

TEST_F(WsClientTest, RequestsKeepTheirOwnPlaceAndDieSilentlyWithTheManager)
{
    makeEndpoints(2);
    answerWith(503);
    auto client = makeClient();
    client->timing.pauseUnit = 60s;
    client->get(QNetworkRequest(), "/first");
    ASSERT_TRUE(waitUntil([&] { return attempts == 1; }));
    client->get(QNetworkRequest(), "/second");
    ASSERT_TRUE(waitUntil([&] { return attempts == 2; }));
    EXPECT_EQ(order, (std::vector<int> { 0, 0 }));
    // Both first attempts have failed: the requests wait in their pauses.
    ASSERT_TRUE(waitUntil([&] { return created.size() == 2 && created[0].isNull() && created[1].isNull(); }));
    client.reset();
    ASSERT_TRUE(testsupport::passTimers(20ms)); // what the manager queued as it went
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(attempts, 2);
}

TEST(WsClient, HttpsEndpointsWithTheRequestsTrustedAuthority)
{
    const auto& pki = testsupport::TestPki::instance();
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listenTls(pki.serverConfiguration()));
    server.setDefaultHandler([](const Exchange& e) { e.respond(200, "secure"); });
    FakeWebServiceContext context(false);
    context.endpoints = { server.baseAddress() };
    WsNetworkAccessManager client("ws", nullptr, &context);
    std::unique_ptr<QNetworkReply> reply;
    QObject::connect(&client, &WsNetworkAccessManager::finished, [&](QNetworkReply* r) { reply.reset(r); });
    QNetworkRequest request;
    request.setSslConfiguration(pki.clientConfiguration());
    client.get(request, "/s");
    ASSERT_TRUE(waitUntil([&] { return reply != nullptr; }));
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    EXPECT_EQ(reply->readAll(), "secure");
}
