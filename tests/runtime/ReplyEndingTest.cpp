// Every reply of the client ends once. Qt's network thread hands a transfer's failure to its reply
// on this thread by queued calls; a reply that this thread ends early (a download cancelled, a
// web-service client going with its request, a retried request aborted) after that failure was
// handed over, or while it is still queued, was failed a second time, and Qt wrote "Internal
// problem, this method must only be called once." on the terminal (seen right after a sign-in on
// a loaded machine, whose calls' transfer time-outs had ended them).

#include "runtime/http/ReplyEnding.h"
#include "runtime/http/CustomNetworkAccessManager.h"
#include "runtime/http/FileDownloader.h"
#include "runtime/http/WsNetworkAccessManager.h"
#include "support/FakeWebServiceContext.h"
#include "support/LoopbackHttpServer.h"
#include "support/QtWarnings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

using testsupport::LoopbackHttpServer;
using testsupport::waitUntil;
using namespace std::chrono_literals;

namespace {

class ReplyEndingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        // Answers nothing: the transfer goes on until the client ends it.
        server.route("/stall", [this](const LoopbackHttpServer::Exchange&) { ++stalled; });
        context.endpoints = { server.url("").toString(QUrl::StripTrailingSlash) };
    }

    // The transfer reply Qt made for the request, once it is made.
    QNetworkReply* transfer()
    {
        const auto replies = context.manager.findChildren<QNetworkReply*>();
        return replies.size() == 1 ? replies.front() : nullptr;
    }

    // What Qt's network thread queues for a reply whose transfer failed: the failure, then the end.
    static void queueFailure(QNetworkReply* reply)
    {
        QMetaObject::invokeMethod(reply, "httpError", Qt::QueuedConnection,
            Q_ARG(QNetworkReply::NetworkError, QNetworkReply::RemoteHostClosedError),
            Q_ARG(QString, QStringLiteral("Connection closed")));
        QMetaObject::invokeMethod(reply, "replyFinished", Qt::QueuedConnection);
    }

    LoopbackHttpServer server;
    FakeWebServiceContext context;
    testsupport::TempDir dir;
    int stalled = 0;
};

// One way of the client's to end a request early: it starts the request, `end` cuts it short, and
// `outcomes` counts what its caller heard of it, once or never.
struct Ender {
    const char* name;
    std::function<void(const QUrl&)> start;
    std::function<void()> end;
    std::function<int()> outcomes;
    int heard;
};

} // namespace

TEST_F(ReplyEndingTest, ARequestEndedEarlyEndsOnceWhateverTheNetworkThreadStillReports)
{
    // Each of the client's early ends, made afresh for each order.
    const auto enders = [this]() -> std::vector<Ender> {
        auto downloader = std::make_shared<FileDownloader>(nullptr, &context.manager);
        auto downloads = std::make_shared<int>(0);
        QObject::connect(downloader.get(), &FileDownloader::completed, [downloads] { ++*downloads; });
        auto client = std::make_shared<std::unique_ptr<WsNetworkAccessManager>>(
            std::make_unique<WsNetworkAccessManager>("ReplyEndingTest", nullptr, &context));
        auto retried = std::make_shared<QPointer<QNetworkReply>>();
        auto retriedEnds = std::make_shared<int>(0);
        return {
            { "a download cancelled",
                [this, downloader](const QUrl& url) { downloader->start(url.toString(), dir.file("icon.png"), 0); },
                [downloader] { downloader->cancel(); }, [downloads] { return *downloads; }, 1 },
            // Its pending requests end without an outcome (a remote-content refetch drops one so).
            { "a web-service client destroyed with its request",
                [client](const QUrl& url) { (*client)->get(QNetworkRequest(), url.path()); },
                [client] { client->reset(); }, [] { return 0; }, 0 },
            { "a retried request aborted",
                [this, retried, retriedEnds](const QUrl& url) {
                    QNetworkRequest request(url);
                    request.setAttribute(Http2RetryAttribute, true);
                    *retried = context.manager.get(request);
                    QObject::connect(
                        retried->data(), &QNetworkReply::finished, retried->data(), [retried, retriedEnds] {
                            ++*retriedEnds;
                            (*retried)->deleteLater();
                        });
                },
                [retried] { (*retried)->abort(); }, [retriedEnds] { return *retriedEnds; }, 1 },
        };
    };
    // When the end comes, against what Qt's network thread reports of the transfer.
    struct Order {
        const char* name;
        std::function<void(QNetworkReply* transfer, const std::function<void()>& end)> arrange;
    };
    const Order orders[] = {
        { "after its failure was handed over, before its end",
            [](QNetworkReply* reply, const std::function<void()>& end) {
                QObject::connect(reply, &QNetworkReply::errorOccurred, reply, [end] { end(); });
                queueFailure(reply);
            } },
        { "while its failure is still queued",
            [](QNetworkReply* reply, const std::function<void()>& end) {
                queueFailure(reply);
                end();
            } },
    };
    for (const auto& order : orders) {
        for (const auto& ender : enders()) {
            SCOPED_TRACE(std::string(ender.name) + ", " + order.name);
            const testsupport::QtWarnings warnings;
            stalled = 0;
            ender.start(server.url("/stall"));
            ASSERT_TRUE(waitUntil([&] { return stalled == 1 && transfer(); }));
            const int before = ender.outcomes();
            order.arrange(transfer(), ender.end);
            // Once the transfer reply is released, whatever was queued for it has been handled.
            ASSERT_TRUE(waitUntil([&] { return !transfer(); })) << "the transfer reply was never released";
            EXPECT_EQ(testsupport::QtWarnings::seen().join(QLatin1Char('\n')).toStdString(), "");
            EXPECT_EQ(ender.outcomes() - before, ender.heard);
        }
    }
}

// Qt's own transfer time-out aborts its reply whatever the network thread has queued for it: the
// manager keeps a request's time-out instead, and ends the reply once.
TEST_F(ReplyEndingTest, ARequestsTransferTimeOutIsTheManagersAndEndsItsReplyOnce)
{
    const testsupport::QtWarnings warnings;
    QNetworkRequest request(server.url("/stall"));
    request.setTransferTimeout(100);
    const std::unique_ptr<QNetworkReply> reply(context.manager.get(request));
    int ends = 0;
    QObject::connect(reply.get(), &QNetworkReply::finished, [&] { ++ends; });
    EXPECT_EQ(reply->request().transferTimeout(), 0) << "Qt's own time-out is armed";
    EXPECT_EQ(replyending::idleLimit(reply.get()), 100ms);
    ASSERT_TRUE(waitUntil([&] { return ends > 0; }));
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
    // A failure the network thread reports just then, and a mark queued after it.
    queueFailure(reply.get());
    bool marked = false;
    QMetaObject::invokeMethod(
        reply->manager(), [&] { marked = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(waitUntil([&] { return marked; }));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(testsupport::QtWarnings::seen().join(QLatin1Char('\n')).toStdString(), "");
}
