// The remote configuration: how a reply's entries become its switches, the fetch cycle of the
// web-service fetchers against a loopback server (one request at a time, one signal per fetch, a
// failure without endpoints ending like any other), values that outlive the fetcher, and the
// connection its request takes among the calls made with it.
#include "analytics/RemoteConfig.h"
#include "app/log/Log.h"
#include "runtime/http/WebServiceContext.h"
#include "support/AnalyticsClientFixture.h"
#include "support/LogKeeper.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPki.h"
#include "support/TestSupport.h"
#include "support/TrustedTestAuthority.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <mutex>

using testsupport::LogKeeper;
using testsupport::LoopbackHttpServer;
using testsupport::waitUntil;
using namespace std::chrono_literals;

namespace {

QByteArray replyOf(const std::vector<std::pair<QString, QJsonValue>>& entries)
{
    QJsonArray data;
    for (const auto& [key, value] : entries)
        data.append(QJsonObject { { "key", key }, { "value", value } });
    return QJsonDocument(QJsonObject { { "data", data } }).toJson(QJsonDocument::Compact);
}

RemoteConfigValues parse(const std::vector<std::pair<QString, QJsonValue>>& entries)
{
    QJsonObject report;
    return RemoteConfigValues::fromReply(replyOf(entries), report);
}

// A fetcher that may refetch, to show the base's refetch cycle.
class Refetcher : public SimpleWsClient<services::SimpleWsClientBase> {
public:
    using SimpleWsClient::SimpleWsClient;
    int replies = 0;

protected:
    bool handleReply(QNetworkReply* reply) override
    {
        ++replies;
        return reply->error() == QNetworkReply::NoError;
    }
    WsRequest buildRequest() override { return { QNetworkRequest(), QStringLiteral("/banners") }; }
    std::string name() const override { return "Refetcher"; }
    bool canRefetch() const override { return true; }
};

class RemoteConfigFetchTest : public testsupport::AnalyticsClientFixture {
protected:
    RemoteConfigFetchTest()
        : AnalyticsClientFixture(Transport::Plain)
    {
    }

    void SetUp() override
    {
        answer = [](const Exchange& e) {
            e.respond(200, replyOf({ { "win_default_method", "winpkf" }, { "win_recaptcha_site_key", "site-key" } }),
                { { "Content-Type", "application/json" } });
        };
        ASSERT_NO_FATAL_FAILURE(startServer());
    }
};

} // namespace

// Each key's value, malformed ones included: numbers that are not whole 32-bit numbers read 0,
// texts that are not JSON give no entries, the same country twice keeps the last, and only an
// IPv4 address is taken as a DNS server.
TEST(RemoteConfigValues, EntriesBecomeSwitches)
{
    const auto values = parse({
        { "win_portal_api_requests_via_wscdn", R"({"flag": "OFF"})" },
        { "win_reuse_udp_bridges",
            R"([{"appid": 34, "remote_ports": [0, 27015, 65536, "27016", 27017], "timeout": 0},
                {"appid": 35, "remote_ports": [1000], "timeout": -4},
                {"appid": 36, "remote_ports": [2000], "timeout": 7},
                {"appid": 0, "remote_ports": [3000]}, {"appid": 37, "remote_ports": []}])" },
        { "win_dns_override",
            R"([{"country": "BR", "dns_server": "127.0.0.53"}, {"country": "BR", "dns_server": "127.0.0.54"},
                {"country": "DE", "dns_server": "dns.example.org"}, {"country": "FR", "dns_server": "::1"},
                {"country": "IT", "dns_server": "0.0.0.0"}, {"country": "", "dns_server": "127.0.0.9"}])" },
        { "win_redirect_login",
            R"({"country_config": [{"country": "BR", "apps": [0, -3]}, {"country": "US", "apps": [1, 2]},
                {"country": "US", "apps": [9, 1.5]}]})" },
        { "win_overlay", R"({"overlay_config": [{"apps": [5, 5, 0]}, {"apps": [6]}]})" },
    });
    EXPECT_TRUE(values.received);
    EXPECT_TRUE(values.portalApiViaWsCdn) << "only \"off\" turns the flag off";

    int timeout = -1;
    EXPECT_TRUE(values.udpBridgeReuseTimeout(34, 27015, timeout));
    EXPECT_EQ(timeout, 10);
    EXPECT_EQ(values.udpBridgeReuse.at(34).remotePorts, (std::vector<std::int32_t> { 27015, 27017 }));
    EXPECT_EQ(values.udpBridgeReuse.at(35).timeoutSeconds, 10);
    EXPECT_EQ(values.udpBridgeReuse.at(36).timeoutSeconds, 7);
    EXPECT_EQ(values.udpBridgeReuse.count(0), 0u);
    EXPECT_EQ(values.udpBridgeReuse.count(37), 0u);
    timeout = -1;
    EXPECT_FALSE(values.udpBridgeReuseTimeout(34, 27016, timeout));
    EXPECT_EQ(timeout, -1) << "an unlisted port leaves the output alone";

    EXPECT_EQ(values.dnsOverrideForCountry("BR"), QStringLiteral("127.0.0.54"));
    EXPECT_EQ(values.dnsOverrideForCountry("br"), std::nullopt) << "countries compare case-sensitively";
    for (const char* refused : { "DE", "FR", "IT", "" })
        EXPECT_EQ(values.dnsOverrideForCountry(refused), std::nullopt) << refused;

    EXPECT_FALSE(values.redirectLoginApps.contains("BR"));
    EXPECT_TRUE(values.isRedirectLoginApp("US", 9));
    EXPECT_FALSE(values.isRedirectLoginApp("US", 1)) << "the later list of a country replaces the earlier";
    EXPECT_EQ(values.overlayApps, (std::vector<int> { 5, 5, 6 }));
    EXPECT_TRUE(values.isOverlayApp(6));

    // A value that is not JSON text empties a rebuilt list; "off" turns the portal flag off.
    const auto second
        = parse({ { "win_overlay", "{not json" }, { "win_portal_api_requests_via_wscdn", R"({"flag":"off"})" },
            { "win_redirect_login", QJsonObject { { "country_config", QJsonArray() } } } });
    EXPECT_TRUE(second.overlayApps.empty());
    EXPECT_FALSE(second.portalApiViaWsCdn);
}

// The report lists every key received with its value, the news as "..."; a body that is not the
// expected JSON is a received configuration without entries.
TEST(RemoteConfigValues, ReportAndForeignBodies)
{
    QJsonObject report;
    const auto values = RemoteConfigValues::fromReply(
        replyOf({ { "win_homepage_newsblog", "[{\"title\": \"news\"}]" }, { "win_unknown", "kept" } }), report);
    EXPECT_EQ(values.homepageNewsblog, QStringLiteral("[{\"title\": \"news\"}]"));
    EXPECT_EQ(report, (QJsonObject { { "win_homepage_newsblog", "..." }, { "win_unknown", "kept" } }));

    for (const char* body : { "<html>maintenance</html>", "[]", R"({"data": {}})", "" }) {
        SCOPED_TRACE(body);
        QJsonObject empty;
        const auto foreign = RemoteConfigValues::fromReply(body, empty);
        EXPECT_TRUE(foreign.received);
        EXPECT_TRUE(foreign.portalApiViaWsCdn);
        EXPECT_TRUE(foreign.defaultMethod.isEmpty());
        EXPECT_TRUE(empty.isEmpty());
    }
}

// One request at a time with the client's headers; success gives requestFinished with the values
// in place, and a reader keeps them after the fetcher is gone. refetch never fetches again.
TEST_F(RemoteConfigFetchTest, FetchOnceAndKeepTheValues)
{
    auto config = std::make_unique<RemoteConfig>(nullptr);
    QSignalSpy finished(config.get(), &services::SimpleWsClientBase::requestFinished);
    QSignalSpy failed(config.get(), &services::SimpleWsClientBase::errorOccurred);
    config->fetch();
    config->fetch();
    config->refetch();
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_EQ(failed.count(), 0);
    EXPECT_TRUE(config->completedOnce());
    EXPECT_FALSE(config->isFetching());
    EXPECT_EQ(LogKeeper::count("[RemoteConfig] Fetching...", Log::Debug), 1);
    ASSERT_EQ(server.requestCount(), 1);
    const auto request = server.requests().front();
    EXPECT_EQ(request.path(), RemoteConfig::path);
    EXPECT_EQ(request.header(RemoteConfig::clientHeader), RemoteConfig::clientHeaderValue);
    EXPECT_EQ(request.header(RemoteConfig::systemHeader), RemoteConfig::systemHeaderValue);
    EXPECT_TRUE(config->hasValidAnswer());
    EXPECT_EQ(config->defaultMethod(), QStringLiteral("winpkf"));
    EXPECT_EQ(config->recaptchaSiteKey(), QStringLiteral("site-key"));

    const auto kept = config->values();
    config.reset();
    EXPECT_EQ(kept->defaultMethod, QStringLiteral("winpkf"));
    EXPECT_EQ(server.requestCount(), 1);
}

// A failed fetch (an HTTP error, or no endpoint at all) ends in errorOccurred with the failure hook
// run once and the defaults kept; the fetcher may fetch again afterwards.
TEST_F(RemoteConfigFetchTest, FailuresEndInErrorOccurred)
{
    struct Case {
        const char* name;
        bool endpoints;
    };
    for (const Case c : { Case { "HTTP 500", true }, Case { "no endpoints", false } }) {
        SCOPED_TRACE(c.name);
        LogKeeper::clear();
        answer = [](const Exchange& e) { e.respond(500, "down"); };
        webService.endpoints = c.endpoints ? QStringList { server.baseAddress() } : QStringList {};
        int failures = 0;
        RemoteConfig config(nullptr, RemoteConfig::Hooks { {}, [&] { ++failures; } });
        config.requestTiming = { 400ms, 200ms, 10ms };
        QSignalSpy failed(&config, &services::SimpleWsClientBase::errorOccurred);
        config.fetch();
        ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
        EXPECT_EQ(failures, 1);
        EXPECT_FALSE(config.hasValidAnswer());
        EXPECT_TRUE(config.portalApiRequestsViaWsCdn());
        EXPECT_TRUE(config.completedOnce());
        EXPECT_EQ(LogKeeper::count("[RemoteConfig] Fetch failed: ", Log::Error), 1);
    }
}

// refetch while a request is out drops it without a signal and starts exactly one new request from
// the event loop.
TEST_F(RemoteConfigFetchTest, RefetchDropsTheRequestInFlight)
{
    std::vector<Exchange> held;
    answer = [&](const Exchange& e) { held.push_back(e); };
    Refetcher fetcher(nullptr);
    QSignalSpy finished(&fetcher, &services::SimpleWsClientBase::requestFinished);
    QSignalSpy failed(&fetcher, &services::SimpleWsClientBase::errorOccurred);
    fetcher.fetch();
    ASSERT_TRUE(waitUntil([&] { return held.size() == 1; }));
    fetcher.refetch();
    EXPECT_FALSE(fetcher.isFetching());
    ASSERT_TRUE(waitUntil([&] { return held.size() == 2; }));
    held[0].respond(200, "old");
    held[1].respond(200, "new");
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    // The dropped request's manager went at the refetch; what its end queued is delivered here.
    ASSERT_TRUE(testsupport::passTimers(0ms));
    EXPECT_EQ(fetcher.replies, 1);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(failed.count(), 0);
}

namespace {

// A TLS service on a thread of its own, so that it answers while the test's GUI thread is held;
// each request is noted with its connection and whether the GUI thread's hold was over as it came.
class ServiceOnItsThread {
public:
    struct Arrival {
        QByteArray path;
        int connection;
        bool afterHold;
    };

    ServiceOnItsThread()
    {
        thread.start();
        anchor.moveToThread(&thread);
        QMetaObject::invokeMethod(
            &anchor,
            [this] {
                server = std::make_unique<LoopbackHttpServer>();
                listening = server->listenTls(testsupport::TestPki::instance().serverConfiguration());
                server->setDefaultHandler([this](const LoopbackHttpServer::Exchange& e) {
                    {
                        std::lock_guard lock(mutex);
                        arrivals.push_back({ e.request().path(), e.request().connection, holdOver.load() });
                    }
                    if (e.request().path() == RemoteConfig::path)
                        remoteConfigArrived.release();
                    e.respond(200, "{}", { { "Content-Type", "application/json" } });
                });
                address = server->baseAddress();
            },
            Qt::BlockingQueuedConnection);
    }
    ~ServiceOnItsThread()
    {
        QMetaObject::invokeMethod(
            &anchor, [this] { server.reset(); }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }

    std::vector<Arrival> arrived()
    {
        std::lock_guard lock(mutex);
        return arrivals;
    }

    bool listening = false;
    QString address;
    std::atomic<bool> holdOver { false };
    QSemaphore remoteConfigArrived;

private:
    QThread thread;
    QObject anchor;
    std::unique_ptr<LoopbackHttpServer> server;
    std::mutex mutex;
    std::vector<Arrival> arrivals;
};

// Holds the GUI thread at the first call Qt's network thread hands to a reply (a connection's
// "encrypted" among them, for which that thread waits) until the remote configuration's request
// has reached the service, or a long bound has passed.
class GuiThreadHold : public QObject {
public:
    explicit GuiThreadHold(ServiceOnItsThread& service)
        : service(service)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~GuiThreadHold() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!held && event->type() == QEvent::MetaCall && qobject_cast<QNetworkReply*>(watched)) {
            held = true;
            service.remoteConfigArrived.tryAcquire(1, testsupport::walkStepBoundMs);
            service.holdOver = true;
        }
        return false;
    }

private:
    ServiceOnItsThread& service;
    bool held = false;
};

} // namespace

// The calls of a sign-in go out together (here two others first, the remote configuration last). Qt's network thread
// waits for the GUI thread to take each new connection's "encrypted"; the remote configuration, which the network map
// waits for, takes the connection made ahead and reaches the service while the GUI thread is busy. The others make
// connections of their own, and go out only once the GUI thread has had its turn.
TEST(RemoteConfigConnection, TakesTheConnectionMadeAheadWhileTheGuiThreadIsBusy)
{
    testsupport::TrustedTestAuthority authority;
    ASSERT_TRUE(authority.trusted);
    ServiceOnItsThread service;
    ASSERT_TRUE(service.listening);
    FakeWebServiceContext webService;
    webService.endpoints = { service.address };

    QSignalSpy madeAhead(&webService.manager, &QNetworkAccessManager::finished);
    WebServiceContext::connectAhead(webService.manager, webService.endpoints);
    ASSERT_TRUE(waitUntil([&] { return madeAhead.count() == 1; }));
    ASSERT_EQ(service.arrived().size(), 0u) << "connecting ahead sends no request";

    const QStringList others = { QStringLiteral("/stats"), QStringLiteral("/banners") };
    std::vector<std::unique_ptr<WsNetworkAccessManager>> clients;
    for (const QString& path : others) {
        clients.push_back(std::make_unique<WsNetworkAccessManager>(path.toStdString()));
        clients.back()->noRetry = true;
        QObject::connect(clients.back().get(), &WsNetworkAccessManager::finished,
            [](QNetworkReply* reply) { reply->deleteLater(); });
    }
    RemoteConfig config(nullptr);
    QSignalSpy received(&config, &services::SimpleWsClientBase::requestFinished);
    {
        GuiThreadHold hold(service);
        for (size_t i = 0; i < clients.size(); ++i)
            clients[i]->get(QNetworkRequest(), others[qsizetype(i)]);
        config.fetch();
        ASSERT_TRUE(waitUntil([&] { return service.arrived().size() == 3; })) << [&] {
            std::string seen;
            for (const auto& arrival : service.arrived())
                seen += arrival.path.toStdString() + " on " + std::to_string(arrival.connection) + "; ";
            return seen;
        }();
    }
    ASSERT_TRUE(waitUntil([&] { return received.count() == 1; }));
    for (const auto& arrival : service.arrived()) {
        SCOPED_TRACE(arrival.path.toStdString());
        const bool remoteConfig = arrival.path == RemoteConfig::path;
        EXPECT_EQ(arrival.connection == 0, remoteConfig) << "connection " << arrival.connection;
        EXPECT_EQ(arrival.afterHold, !remoteConfig);
    }
}
