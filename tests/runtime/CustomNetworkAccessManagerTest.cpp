#include "runtime/http/CustomNetworkAccessManager.h"
#include "support/Http2Frames.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

using testsupport::LoopbackHttpServer;
using testsupport::waitUntil;
using namespace std::chrono_literals;

namespace {

// An HTTP/2 server whose first `failures` connections end in a protocol failure.
class Http2RetryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        manager.setRetryPause(40ms);
    }

    void failFirst(int failures, QByteArray body = "h2 body")
    {
        server.setRawHandler(
            testsupport::http2::responder([failures](int n) { return n <= failures; }, std::move(body), connections));
    }

    QNetworkRequest request(bool retry = true) const
    {
        QNetworkRequest r(server.url("/retry"));
        r.setAttribute(QNetworkRequest::Http2DirectAttribute, true);
        if (retry)
            r.setAttribute(Http2RetryAttribute, true);
        return r;
    }

    static bool waitFinished(QNetworkReply* reply)
    {
        return waitUntil([reply] { return reply->isFinished(); });
    }

    LoopbackHttpServer server;
    CustomNetworkAccessManager manager;
    std::shared_ptr<int> connections = std::make_shared<int>(0);
};

} // namespace

TEST_F(Http2RetryTest, RequestWithoutTheAttributeGetsAnOrdinaryReplyAndNoRetry)
{
    failFirst(1);
    for (const QVariant& value : { QVariant(), QVariant(false) }) {
        QNetworkRequest r = request(false);
        r.setAttribute(Http2RetryAttribute, value);
        std::unique_ptr<QNetworkReply> reply(manager.get(r));
        EXPECT_EQ(dynamic_cast<CustomNetworkAccessManager::RetryReply*>(reply.get()), nullptr);
        ASSERT_TRUE(waitFinished(reply.get()));
        if (*connections == 1) {
            EXPECT_EQ(reply->error(), QNetworkReply::ProtocolFailure);
        }
    }
    EXPECT_EQ(*connections, 2);
}

TEST_F(Http2RetryTest, ProtocolFailureIsRepeatedAfterThePauseAndTheSuccessIsDelivered)
{
    testsupport::LogCapture log;
    failFirst(1, "second attempt");
    std::unique_ptr<QNetworkReply> reply(manager.get(request()));
    ASSERT_NE(dynamic_cast<CustomNetworkAccessManager::RetryReply*>(reply.get()), nullptr);
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QSignalSpy errors(reply.get(), &QNetworkReply::errorOccurred);
    QSignalSpy readyRead(reply.get(), &QIODevice::readyRead);

    EXPECT_TRUE(reply->readAll().isEmpty());
    ASSERT_TRUE(waitFinished(reply.get()));
    EXPECT_EQ(*connections, 2);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(readyRead.count(), 0);
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(reply->readAll(), "second attempt");
    char c;
    EXPECT_EQ(reply->read(&c, 1), -1);
    EXPECT_TRUE(log.contains("[Http2Retry] Attempt 1/3 failed retryably (DATA on stream 0x0), retrying in 40ms"));
    EXPECT_TRUE(log.contains("[Http2Retry] Retry succeeded on attempt 2/3"));
}

TEST_F(Http2RetryTest, ThirdProtocolFailureIsDeliveredWithItsError)
{
    failFirst(5);
    std::unique_ptr<QNetworkReply> reply(manager.get(request()));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QSignalSpy errors(reply.get(), &QNetworkReply::errorOccurred);
    ASSERT_TRUE(waitFinished(reply.get()));
    QCoreApplication::processEvents();
    EXPECT_EQ(*connections, CustomNetworkAccessManager::maxAttempts);
    EXPECT_EQ(reply->error(), QNetworkReply::ProtocolFailure);
    EXPECT_EQ(finished.count(), 1);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).value<QNetworkReply::NetworkError>(), QNetworkReply::ProtocolFailure);
}

TEST_F(Http2RetryTest, PostSendsTheSameBodyOnEveryAttempt)
{
    failFirst(2);
    std::unique_ptr<QNetworkReply> reply(manager.post(request(), QByteArray("payload-1234")));
    ASSERT_TRUE(waitFinished(reply.get()));
    EXPECT_EQ(*connections, 3);
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    EXPECT_EQ(reply->readAll(), "payload-1234"); // the server echoes the body it received
}

TEST(Http2Retry, OtherErrorsAreDeliveredAtOnceWithStatusAndHeaders)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    server.setDefaultHandler([](const LoopbackHttpServer::Exchange& e) {
        e.respond(500, "broken", { { "X-Trace", "abc" } });
    });
    CustomNetworkAccessManager manager;
    QNetworkRequest r(server.url("/x"));
    r.setAttribute(Http2RetryAttribute, true);
    std::unique_ptr<QNetworkReply> reply(manager.get(r));
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(reply->error(), QNetworkReply::InternalServerError);
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 500);
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(), "Internal Server Error");
    EXPECT_EQ(reply->rawHeader("X-Trace"), "abc");
    EXPECT_EQ(reply->readAll(), "broken");
}

TEST_F(Http2RetryTest, AbortDuringThePauseCancelsAtOnce)
{
    manager.setRetryPause(10s);
    failFirst(5);
    testsupport::LogCapture log;
    std::unique_ptr<QNetworkReply> reply(manager.get(request()));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QSignalSpy errors(reply.get(), &QNetworkReply::errorOccurred);
    // The failed attempt has ended; the pause runs.
    ASSERT_TRUE(waitUntil([&] { return log.contains("[Http2Retry] Attempt 1/"); }));
    ASSERT_FALSE(reply->isFinished());
    reply->abort();
    EXPECT_TRUE(reply->isFinished());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
    EXPECT_EQ(reply->errorString(), "Operation canceled");
    reply->abort();
    EXPECT_EQ(finished.count(), 1);
}

TEST(Http2Retry, ManagerDestroyedDuringAnAttemptEndsTheReply)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    server.setDefaultHandler([](const LoopbackHttpServer::Exchange&) {});
    auto manager = std::make_unique<CustomNetworkAccessManager>();
    QNetworkRequest r(server.url("/hold"));
    r.setAttribute(Http2RetryAttribute, true);
    std::unique_ptr<QNetworkReply> reply(manager->get(r));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1; }));
    manager.reset();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(reply->errorString(), "Network manager destroyed while retrying");
    reply->abort();
    ASSERT_TRUE(testsupport::passTimers(0ms)); // what the abort queued
    EXPECT_EQ(finished.count(), 1);
}

TEST(Http2Retry, AbortDuringAnAttemptCancelsOnceTheAttemptHasEnded)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    server.setDefaultHandler([](const LoopbackHttpServer::Exchange&) {}); // never answers
    CustomNetworkAccessManager manager;
    QNetworkRequest r(server.url("/hold"));
    r.setAttribute(Http2RetryAttribute, true);
    std::unique_ptr<QNetworkReply> reply(manager.get(r));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1; }));
    reply->abort();
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
    EXPECT_EQ(reply->errorString(), "Operation canceled");
}

TEST_F(Http2RetryTest, ManagerDestroyedDuringThePauseEndsTheReplyWithFinishedOnly)
{
    auto owned = std::make_unique<CustomNetworkAccessManager>();
    owned->setRetryPause(100ms);
    failFirst(5);
    testsupport::LogCapture log;
    std::unique_ptr<QNetworkReply> reply(owned->get(request()));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QSignalSpy errors(reply.get(), &QNetworkReply::errorOccurred);
    ASSERT_TRUE(waitUntil([&] { return log.contains("[Http2Retry] Attempt 1/"); })) << "in the pause";
    owned.reset();
    EXPECT_TRUE(reply->isFinished());
    ASSERT_TRUE(testsupport::passTimers(100ms)); // past the pause: nothing more happens
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
    EXPECT_EQ(reply->errorString(), "Network manager destroyed while retrying");
    EXPECT_EQ(*connections, 1);
}
