#include "runtime/http/RequestTracker.h"
#include "app/log/Log.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QSignalSpy>

#include <memory>

using testsupport::LoopbackHttpServer;
using testsupport::waitUntil;
using State = RequestTracker::State;

namespace {

// A reply whose signals and outcome the test drives.
class ScriptedReply : public QNetworkReply {
public:
    ScriptedReply() { open(QIODevice::ReadOnly); }
    void abort() override { }
    void progress(qint64 received, qint64 total) { Q_EMIT downloadProgress(received, total); }
    void connecting() { Q_EMIT socketStartedConnecting(); }
    void tls() { Q_EMIT encrypted(); }
    void sent() { Q_EMIT requestSent(); }
    void headers() { Q_EMIT metaDataChanged(); }
    void fail(NetworkError code, const QString& text, int status)
    {
        setError(code, text);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

QList<State> states(const QSignalSpy& spy)
{
    QList<State> out;
    for (const auto& args : spy)
        out << args.at(0).value<State>();
    return out;
}

} // namespace

TEST(RequestTracker, StagesFollowTheReplysSignals)
{
    ScriptedReply reply;
    auto* tracker = new RequestTracker(&reply, "tracked");
    QSignalSpy changes(tracker, &RequestTracker::stateChanged);
    EXPECT_EQ(tracker->state(), RequestTracker::None);

    reply.connecting();
    reply.tls();
    reply.sent();
    reply.sent(); // same state: nothing
    reply.headers();
    reply.progress(0, 300); // the first progress starts the response, even with 0 bytes
    reply.progress(100, 300);
    reply.headers(); // no ordering rule: back to headers
    reply.progress(300, 300);
    EXPECT_EQ(states(changes),
        (QList<State> { RequestTracker::Connecting, RequestTracker::TlsEstablished, RequestTracker::RequestSent,
            RequestTracker::HeadersReceived, RequestTracker::ResponseStarted, RequestTracker::HeadersReceived,
            RequestTracker::ResponseReceived }));
    EXPECT_EQ(tracker->property("state").value<State>(), RequestTracker::ResponseReceived);
}

TEST(RequestTracker, ProgressWithoutAKnownTotalNeverCompletes)
{
    struct Case {
        const char* name;
        QList<QPair<qint64, qint64>> progress;
        State final;
    };
    const QList<Case> cases = {
        { "complete at once", { { 50, 50 } }, RequestTracker::ResponseReceived },
        { "unknown total", { { 10, -1 }, { 20, -1 }, { 30, -1 } }, RequestTracker::ResponseStarted },
        { "zero of zero", { { 0, 0 } }, RequestTracker::ResponseStarted },
        { "total of zero", { { 10, 0 }, { 10, 0 } }, RequestTracker::ResponseStarted },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedReply reply;
        auto* tracker = new RequestTracker(&reply, "p");
        for (const auto& [received, total] : c.progress)
            reply.progress(received, total);
        EXPECT_EQ(tracker->state(), c.final);
    }
}

TEST(RequestTracker, SummaryForFailureReports)
{
    ScriptedReply reply;
    auto* tracker = new RequestTracker(&reply, "img");
    const QVariantMap clean = tracker->toVariantMap("img-1");
    EXPECT_EQ(clean,
        (QVariantMap { { "image_id", "img-1" }, { "request_state", "none" }, { "bytes_received", "0" },
            { "bytes_total", "0" }, { "http_status", "0" }, { "network_error_code", "0" }, { "error_message", "" } }));

    reply.progress(120, -1);
    reply.fail(QNetworkReply::ContentNotFoundError, "gone", 404);
    const QVariantMap failed = tracker->toVariantMap("img-2");
    EXPECT_EQ(failed.value("request_state"), "response_started");
    EXPECT_EQ(failed.value("bytes_received"), "120");
    EXPECT_EQ(failed.value("bytes_total"), "-1");
    EXPECT_EQ(failed.value("http_status"), "404");
    EXPECT_EQ(failed.value("network_error_code"), "203");
    EXPECT_EQ(failed.value("error_message"), "gone");
    for (const auto& value : failed)
        EXPECT_EQ(value.typeId(), QMetaType::QString);
}

TEST(RequestTracker, FollowsARealReplyAndLogsEachStage)
{
    testsupport::LogCapture log;
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    server.route("/known", [](const LoopbackHttpServer::Exchange& e) { e.respond(200, "hello"); });
    QNetworkAccessManager manager;

    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(server.url("/known"))));
    auto* tracker = new RequestTracker(reply.get(), "known");
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(tracker->state(), RequestTracker::ResponseReceived);
    EXPECT_TRUE(log.contains("[known] state: connecting (0 / 0 B)"));
    EXPECT_TRUE(log.contains("[known] state: request_sent (0 / 0 B)"));
    EXPECT_TRUE(log.contains("[known] state: response_received (5 / 5 B)"));

    std::unique_ptr<QNetworkReply> missing(manager.get(QNetworkRequest(server.url("/missing"))));
    auto* failed = new RequestTracker(missing.get(), "missing");
    ASSERT_TRUE(waitUntil([&] { return missing->isFinished(); }));
    const QVariantMap summary = failed->toVariantMap("banner-7");
    EXPECT_EQ(summary.value("http_status"), "404");
    EXPECT_EQ(summary.value("network_error_code"), QString::number(QNetworkReply::ContentNotFoundError));
    EXPECT_FALSE(summary.value("error_message").toString().isEmpty());
}

TEST(RequestTracker, TrackerMadeWithoutALogNeverLogsItsStages)
{
    if (Log::exists())
        GTEST_SKIP() << "the process log already exists";
    ScriptedReply reply;
    new RequestTracker(&reply, "quiet");
    testsupport::LogCapture log; // the log exists from here on
    reply.connecting();
    reply.progress(10, 100); // a state change: not logged
    reply.progress(20, 100); // a progress line: logged, the log exists now
    EXPECT_EQ(log.lines(), (std::vector<std::string> { "[quiet] state: response_started (20 / 100 B)" }));
}
