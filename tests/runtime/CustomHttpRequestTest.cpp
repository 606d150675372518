#include "runtime/http/CustomHttpRequest.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPki.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QThread>

#include <atomic>

#include <stdexcept>

using testsupport::HttpHeaderList;
using testsupport::LoopbackHttpServer;
using testsupport::TestPki;
using testsupport::waitUntil;
using Exchange = LoopbackHttpServer::Exchange;

namespace {

// What a request reported through its signals.
struct Outcome {
    bool finished = false;
    int finishedCount = 0;
    bool success = false;
    QList<int> headersParsed;
    qint64 dataTotal = 0;
    QList<qint64> uploads;
};

void watch(CustomHttpRequest& request, Outcome& outcome)
{
    QObject::connect(&request, &CustomHttpRequest::headersParsed, [&outcome](int s) { outcome.headersParsed << s; });
    QObject::connect(&request, &CustomHttpRequest::dataReceived, [&outcome](qint64 n) { outcome.dataTotal += n; });
    QObject::connect(&request, &CustomHttpRequest::uploadProgress, [&outcome](qint64 n) { outcome.uploads << n; });
    QObject::connect(&request, &CustomHttpRequest::finished, [&outcome](bool ok) {
        outcome.finished = true;
        ++outcome.finishedCount;
        outcome.success = ok;
    });
}

Outcome run(CustomHttpRequest& request)
{
    Outcome outcome;
    watch(request, outcome);
    EXPECT_TRUE(request.start());
    EXPECT_TRUE(waitUntil([&] { return outcome.finished; }));
    return outcome;
}

enum class Then { Close, KeepOpen };

struct ResponseCase {
    const char* name;
    QByteArray raw;
    Then then;
    bool success;
    int status;
    QByteArray body;
    qint64 maxBodySize = CustomHttpRequest::defaultMaxBodySize;
    const char* logLine = nullptr;
};

QByteArray bigHead(int size)
{
    return "HTTP/1.1 200 OK\r\nX-Filler: " + QByteArray(size, 'f') + "\r\n";
}

} // namespace

TEST(CustomHttpRequest, ResponsesGiveTheirOutcome)
{
    const QByteArray text = "The quick brown fox jumps over the lazy dog";
    const QByteArray zeros(100000, '0');
    const QByteArray gz = LoopbackHttpServer::gzip(text);
    const auto gzipResponse = [](const QByteArray& compressed, const QByteArray& coding = "gzip") {
        return LoopbackHttpServer::response(200, compressed, { { "Content-Encoding", coding } });
    };
    const QList<ResponseCase> cases = {
        { "content-length", LoopbackHttpServer::response(200, "hello"), Then::KeepOpen, true, 200, "hello" },
        { "bytes past content-length are dropped", LoopbackHttpServer::response(200, "hello") + "world", Then::KeepOpen,
            true, 200, "hello" },
        { "content-length cut short", LoopbackHttpServer::head(200, { { "Content-Length", "10" } }) + "hello",
            Then::Close, false, 200, "hello", CustomHttpRequest::defaultMaxBodySize,
            "Connection closed before the end of the body" },
        { "empty body ends at the head", LoopbackHttpServer::response(200), Then::KeepOpen, true, 200, "" },
        { "no reason phrase", "HTTP/1.1 204\r\n\r\n", Then::KeepOpen, true, 204, "" },
        { "close-delimited", LoopbackHttpServer::head(200) + "until the end", Then::Close, true, 200, "until the end" },
        { "error status keeps its body", LoopbackHttpServer::response(404, "missing"), Then::KeepOpen, false, 404,
            "missing" },
        { "unreadable status", "HTTP/1.1 abc OK\r\nContent-Length: 0\r\n\r\n", Then::KeepOpen, false, 0, "" },
        { "chunked",
            LoopbackHttpServer::head(200, { { "Transfer-Encoding", "chunked" } })
                + LoopbackHttpServer::chunked({ "hello ", "chunked ", "world" }),
            Then::KeepOpen, true, 200, "hello chunked world" },
        { "chunked with trailer",
            LoopbackHttpServer::head(200, { { "Transfer-Encoding", "Chunked" } })
                + "3\r\nabc\r\n0\r\nX-Trailer: 1\r\n\r\n",
            Then::KeepOpen, true, 200, "abc" },
        { "chunk extension",
            LoopbackHttpServer::head(200, { { "Transfer-Encoding", "chunked" } })
                + "5;name=value\r\nhello\r\n0\r\n\r\n",
            Then::KeepOpen, false, 200, "" },
        { "oversize chunk", LoopbackHttpServer::head(200, { { "Transfer-Encoding", "chunked" } }) + "4000001\r\n",
            Then::KeepOpen, false, 200, "" },
        { "unreadable chunk size", LoopbackHttpServer::head(200, { { "Transfer-Encoding", "chunked" } }) + "zz\r\n",
            Then::KeepOpen, false, 200, "" },
        { "chunked without its last chunk",
            LoopbackHttpServer::head(200, { { "Transfer-Encoding", "chunked" } })
                + LoopbackHttpServer::chunked({ "partial" }, false),
            Then::Close, false, 200, "partial" },
        { "chunked body over the limit",
            LoopbackHttpServer::head(200, { { "Transfer-Encoding", "chunked" } })
                + LoopbackHttpServer::chunked({ "12345", "67890" }),
            Then::KeepOpen, false, 200, "1234567890", 8, "[HttpRequest] Max chunked response buffer size reached" },
        { "body over the limit", LoopbackHttpServer::response(200, "1234567890"), Then::KeepOpen, false, 200,
            "1234567890", 8, "[HttpRequest] Max response buffer size reached" },
        { "gzip", gzipResponse(gz), Then::KeepOpen, true, 200, text },
        { "x-gzip", gzipResponse(gz, "x-gzip"), Then::KeepOpen, true, 200, text },
        { "deflate with zlib wrapper", gzipResponse(LoopbackHttpServer::zlibDeflate(text), "deflate"), Then::KeepOpen,
            true, 200, text },
        { "gzip cut short", gzipResponse(gz.left(gz.size() - 12)), Then::KeepOpen, false, 200, gz.left(gz.size() - 12),
            CustomHttpRequest::defaultMaxBodySize, "[HttpRequest] Gzip decoding error: -5" },
        { "gzip corrupt", gzipResponse("definitely not gzip"), Then::KeepOpen, false, 200, "definitely not gzip",
            CustomHttpRequest::defaultMaxBodySize, "[HttpRequest] Gzip decoding error: -3" },
        { "gzip decoding past the limit", gzipResponse(LoopbackHttpServer::gzip(zeros)), Then::KeepOpen, false, 200,
            LoopbackHttpServer::gzip(zeros), 50000, "[HttpRequest] Decompressed response exceeds max size" },
        { "head without end past the limit", bigHead(70000), Then::KeepOpen, false, 0, "" },
        { "complete head past the limit", bigHead(70000) + "Content-Length: 0\r\n\r\n", Then::KeepOpen, false, 0, "" },
        { "head near the limit", bigHead(65000) + "Content-Length: 2\r\n\r\nok", Then::KeepOpen, true, 200, "ok" },
    };

    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        server.setDefaultHandler([&c](const Exchange& e) {
            e.send(c.raw);
            if (c.then == Then::Close)
                e.close();
        });
        CustomHttpRequest request;
        request.setUrl(server.url("/case"));
        request.setMaxBodySize(c.maxBodySize);
        request.setTimeout(5000);
        const Outcome outcome = run(request);
        EXPECT_EQ(outcome.success, c.success);
        EXPECT_EQ(request.statusCode(), c.status);
        EXPECT_EQ(request.body().toStdString(), c.body.toStdString());
        if (c.logLine) {
            EXPECT_TRUE(log.contains(c.logLine));
        }
        server.dropConnections();
    }
}

TEST(CustomHttpRequest, RequestHeadMatchesTheGoldenText)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    server.setDefaultHandler([](const Exchange& e) { e.respond(200); });
    const QByteArray port = QByteArray::number(server.port());

    struct HeadCase {
        const char* name;
        QString url;
        QByteArray method;
        HttpHeaderList headers;
        bool bufferBody;
        QByteArray body; // sent through a body device when not empty
        QByteArray golden;
    };
    const QList<HeadCase> cases = {
        { "path, query, fragment and non-default port", server.baseAddress() + "/a%20b/c?q=1&x=%2F#frag", "GET",
            { { "X-First", "1" }, { "X-Second", "two" } }, true, {},
            "GET /a%20b/c?q=1&x=%2F HTTP/1.1\r\nHost: 127.0.0.1:" + port
                + "\r\nX-First: 1\r\nX-Second: two\r\nUser-Agent: Mozilla/5.0\r\nAccept-Encoding: gzip, deflate\r\n"
                  "Connection: close" },
        { "no path, own user agent and encoding in any case", server.baseAddress(), "GET",
            { { "user-AGENT", "probe/1" }, { "ACCEPT-ENCODING", "identity" } }, true, {},
            "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + port
                + "\r\nuser-AGENT: probe/1\r\nACCEPT-ENCODING: identity\r\nConnection: close" },
        { "counted body: no Accept-Encoding; upload has a length", server.baseAddress() + "/up", "PUT", {}, false,
            "0123456789",
            "PUT /up HTTP/1.1\r\nHost: 127.0.0.1:" + port
                + "\r\nUser-Agent: Mozilla/5.0\r\nContent-Length: 10\r\nConnection: close" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = server.requestCount();
        CustomHttpRequest request;
        request.setUrl(QUrl(c.url));
        request.setMethod(c.method);
        for (const auto& [name, value] : c.headers)
            request.setRawHeader(name, value);
        request.setBufferBody(c.bufferBody);
        QBuffer device;
        device.setData(c.body);
        device.open(QIODevice::ReadOnly);
        if (!c.body.isEmpty())
            request.setBodyDevice(&device);
        EXPECT_TRUE(run(request).success);
        ASSERT_EQ(server.requestCount(), before + 1);
        EXPECT_EQ(server.requests().last().head.toStdString(), c.golden.toStdString());
        EXPECT_EQ(server.requests().last().body, c.body);
    }
}

TEST(CustomHttpRequest, CountedBodyIsNotKeptButEveryReadIsReported)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    const QByteArray payload(300000, 'x');
    server.setDefaultHandler([&](const Exchange& e) {
        e.send(LoopbackHttpServer::head(200, { { "Content-Length", QByteArray::number(payload.size()) } }));
        e.sendLater(10, payload.left(100000));
        e.sendLater(30, payload.mid(100000));
    });
    CustomHttpRequest request;
    request.setUrl(server.url("/download"));
    request.setBufferBody(false);
    request.setMaxBodySize(1000); // applies to kept bodies only
    const Outcome outcome = run(request);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.dataTotal, payload.size());
    EXPECT_TRUE(request.body().isEmpty());
}

TEST(CustomHttpRequest, UploadStopsAtTheContentLengthAndReportsEveryPiece)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    server.setDefaultHandler([](const Exchange& e) { e.respond(200, "stored"); });
    QByteArray data(100000, Qt::Uninitialized);
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i % 251);
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);

    CustomHttpRequest request;
    request.setUrl(server.url("/upload"));
    request.setMethod("POST");
    request.setBodyDevice(&device);
    request.setContentLength(50000);
    const Outcome outcome = run(request);
    EXPECT_TRUE(outcome.success);
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests()[0].header("Content-Length"), "50000");
    EXPECT_EQ(server.requests()[0].body, data.left(50000));
    ASSERT_FALSE(outcome.uploads.isEmpty());
    EXPECT_EQ(outcome.uploads.last(), 50000);
    qint64 previous = 0;
    for (qint64 total : outcome.uploads) {
        EXPECT_GT(total, previous);
        EXPECT_LE(total - previous, CustomHttpRequest::uploadPieceSize);
        previous = total;
    }
    EXPECT_EQ(request.body(), "stored");
}

namespace {
// A stream: no size known in advance.
class SequentialDevice : public QIODevice {
public:
    SequentialDevice() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};
} // namespace

TEST(CustomHttpRequest, StartRefusesSecondStartAndStreamWithoutLength)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    server.setDefaultHandler([](const Exchange& e) { e.respond(200); });

    CustomHttpRequest request;
    request.setUrl(server.url("/"));
    const Outcome outcome = run(request);
    EXPECT_TRUE(outcome.success);
    EXPECT_FALSE(request.start());

    SequentialDevice stream;
    CustomHttpRequest upload;
    upload.setUrl(server.url("/"));
    upload.setBodyDevice(&stream);
    EXPECT_THROW(upload.start(), std::logic_error);
    upload.setContentLength(0);
    Outcome second;
    watch(upload, second);
    EXPECT_TRUE(upload.start());
    EXPECT_TRUE(waitUntil([&] { return second.finished; }));
    EXPECT_TRUE(second.success);
}

TEST(CustomHttpRequest, RedirectChainRewritesMethodAndBodyAsEachStatusAsks)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    const auto redirect = [](int status, const QByteArray& location) {
        return [status, location](const Exchange& e) { e.respond(status, {}, { { "Location", location } }); };
    };
    server.route("/start", redirect(307, "/r301"));
    server.route("/r301", redirect(301, server.url("/r302").toEncoded())); // absolute
    server.route("/r302", redirect(302, "r303?step=4")); // relative to the current path
    server.route("/r303", redirect(303, "/final"));
    server.route("/final", [](const Exchange& e) { e.respond(200, "arrived"); });

    const QByteArray payload = "form=data";
    QBuffer device;
    device.setData(payload);
    device.open(QIODevice::ReadOnly);
    CustomHttpRequest request;
    request.setUrl(server.url("/start"));
    request.setMethod("POST");
    request.setBodyDevice(&device);
    const Outcome outcome = run(request);

    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.headersParsed, QList<int> { 200 }); // followed responses are not reported
    EXPECT_EQ(request.body(), "arrived");
    const auto records = server.requests();
    ASSERT_EQ(records.size(), 5);
    const QList<QByteArray> methods = { "POST", "POST", "GET", "GET", "GET" };
    const QList<QByteArray> targets = { "/start", "/r301", "/r302", "/r303?step=4", "/final" };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].method, methods[i]);
        EXPECT_EQ(records[i].target, targets[i]);
        EXPECT_EQ(records[i].body, i < 2 ? payload : QByteArray());
        EXPECT_EQ(records[i].hasHeader("Content-Length"), i < 2);
    }
}

TEST(CustomHttpRequest, RedirectLimitReportsTheLastRedirectAsFinal)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    server.setDefaultHandler([](const Exchange& e) { e.respond(302, "moved", { { "Location", "/again" } }); });
    CustomHttpRequest request;
    request.setUrl(server.url("/first"));
    const Outcome outcome = run(request);
    EXPECT_EQ(server.requestCount(), 1 + CustomHttpRequest::defaultMaxRedirects);
    EXPECT_EQ(outcome.headersParsed, QList<int> { 302 });
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(request.body(), "moved");
}

TEST(CustomHttpRequest, HttpsWithTrustedAuthorityAndRedirectToPlainHttpRefused)
{
    const auto& pki = TestPki::instance();
    LoopbackHttpServer plain;
    ASSERT_TRUE(plain.listen());
    LoopbackHttpServer secure;
    ASSERT_TRUE(secure.listenTls(pki.serverConfiguration()));
    secure.route("/ok", [](const Exchange& e) { e.respond(200, "secret"); });
    secure.route("/hop", [](const Exchange& e) { e.respond(301, {}, { { "Location", "/ok" } }); });
    secure.route("/down", [&](const Exchange& e) {
        e.respond(302, {}, { { "Location", plain.url("/x").toEncoded() } });
    });

    {
        CustomHttpRequest request;
        request.setUrl(secure.url("/hop"));
        request.setSslConfiguration(pki.clientConfiguration());
        EXPECT_TRUE(run(request).success);
        EXPECT_EQ(request.body(), "secret");
        EXPECT_EQ(secure.requests().last().header("Host").toStdString(), "127.0.0.1:" + std::to_string(secure.port()));
    }
    {
        testsupport::LogCapture log;
        CustomHttpRequest request;
        request.setUrl(secure.url("/down"));
        request.setSslConfiguration(pki.clientConfiguration());
        const Outcome outcome = run(request);
        EXPECT_FALSE(outcome.success);
        EXPECT_TRUE(outcome.headersParsed.isEmpty());
        EXPECT_EQ(plain.requestCount(), 0);
        EXPECT_EQ(
            log.matching("[HttpRequest] prevent redirection from HTTPS to HTTP: "
                   + secure.url("/down").toString().toStdString() + " -> " + plain.url("/x").toString().toStdString())
                .size(),
            1u);
    }
}

TEST(CustomHttpRequest, CertificateErrorsFailUnlessIgnoredAndAreLoggedEitherWay)
{
    const auto& pki = TestPki::instance();
    LoopbackHttpServer stranger;
    ASSERT_TRUE(stranger.listenTls(pki.strangerServerConfiguration()));
    stranger.setDefaultHandler([](const Exchange& e) { e.respond(200, "hi"); });

    for (const bool ignore : { false, true }) {
        SCOPED_TRACE(ignore);
        testsupport::LogCapture log;
        CustomHttpRequest request;
        request.setUrl(stranger.url("/"));
        request.setSslConfiguration(pki.clientConfiguration()); // trusts the test authority, not this one
        request.setIgnoreSslErrors(ignore);
        const Outcome outcome = run(request);
        EXPECT_EQ(outcome.success, ignore);
        EXPECT_EQ(stranger.requestCount(), ignore ? 1 : 0);
        EXPECT_TRUE(log.contains(ignore ? "[HttpRequest] Ignoring certificate error of 127.0.0.1"
                                        : "[HttpRequest] Certificate of 127.0.0.1 refused"));
    }
}

TEST(CustomHttpRequest, IdleTimeoutEndsAStalledResponse)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    server.setDefaultHandler([](const Exchange& e) {
        e.send(LoopbackHttpServer::head(200, { { "Content-Length", "100" } }) + "partial");
    });
    CustomHttpRequest request;
    request.setUrl(server.url("/stall"));
    request.setTimeout(150);
    const Outcome outcome = run(request);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.headersParsed, QList<int> { 200 });
}

TEST(CustomHttpRequest, BindsToTheChosenAddressOrRefusesToStart)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    server.setDefaultHandler([](const Exchange& e) { e.respond(200); });
    CustomHttpRequest request;
    request.setUrl(server.url("/"));
    request.setBindAddress(QHostAddress("127.0.0.2"));
    EXPECT_TRUE(run(request).success);
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests()[0].peer, QHostAddress("127.0.0.2"));

    testsupport::LogCapture log;
    CustomHttpRequest unbound;
    unbound.setUrl(server.url("/"));
    unbound.setBindAddress(QHostAddress("192.0.2.1")); // documentation range, on no interface here
    EXPECT_FALSE(unbound.start());
    EXPECT_TRUE(log.contains("[HttpRequest] bind to 192.0.2.1 failed: "));
}

namespace {
// Runs requests on a thread of their own, as the speed test does.
class Worker : public QObject {
public:
    CustomHttpRequest* request = nullptr;
};
} // namespace

TEST(CustomHttpRequest, AbortFromAnotherThreadEndsTheRequestOnItsOwnThread)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    server.setDefaultHandler([](const Exchange& e) {
        e.send(LoopbackHttpServer::head(200, { { "Content-Length", "1000000" } }) + QByteArray(1000, 'a'));
    });

    QThread thread;
    thread.start();
    Worker worker;
    worker.moveToThread(&thread);
    std::atomic<bool> started { false };
    std::atomic<int> finishedCount { 0 };
    std::atomic<bool> success { true };
    std::atomic<qint64> received { 0 };
    std::atomic<bool> finishedOnOwnThread { false };
    QMetaObject::invokeMethod(&worker, [&] {
        auto* request = new CustomHttpRequest(&worker);
        request->setUrl(server.url("/big"));
        QObject::connect(request, &CustomHttpRequest::dataReceived, [&](qint64 n) { received += n; });
        QObject::connect(request, &CustomHttpRequest::finished, [&, request](bool ok) {
            finishedOnOwnThread = QThread::currentThread() == request->thread();
            success = ok;
            ++finishedCount;
        });
        worker.request = request;
        started = request->start();
    });
    ASSERT_TRUE(waitUntil([&] { return received.load() >= 1000; }));
    EXPECT_TRUE(started);
    worker.request->abort(); // from the test's thread
    ASSERT_TRUE(waitUntil([&] { return finishedCount.load() == 1; }));
    EXPECT_FALSE(success);
    EXPECT_TRUE(finishedOnOwnThread);
    worker.request->abort();
    QMetaObject::invokeMethod(
        &worker, [&] { worker.request->abort(); }, Qt::BlockingQueuedConnection);
    // The request's thread has run whatever those aborts queued there before this.
    QMetaObject::invokeMethod(
        &worker, [] {}, Qt::BlockingQueuedConnection);
    EXPECT_EQ(finishedCount.load(), 1);
    QMetaObject::invokeMethod(
        &worker, [&] { delete worker.request; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}

TEST(CustomHttpRequest, HeadAnswerEndsAtItsHeadDespiteItsContentLength)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    // The connection stays open: the request must not wait for the announced bytes.
    server.setDefaultHandler([](const Exchange& e) {
        e.send(LoopbackHttpServer::head(200, { { "Content-Length", "1234" } }));
    });
    CustomHttpRequest request;
    request.setUrl(server.url("/resource"));
    request.setMethod("HEAD");
    request.setTimeout(5000);
    const Outcome outcome = run(request);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.headersParsed, QList<int> { 200 });
    EXPECT_TRUE(request.body().isEmpty());
}
