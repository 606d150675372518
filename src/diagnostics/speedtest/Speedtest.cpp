/*
 * Drives a run from its start to the choice of a server: configuration, two server lists, repeated
 * latency passes, then either the download pre-test or, with bufferbloat wanted, a host lookup and
 * the unloaded baseline. Each step starts an asynchronous request or lookup, and its callback
 * starts the next one. The state is set before the step that belongs to it, because the steps and
 * their callbacks return when the state is not theirs; this is how a retry or reply arriving after
 * the end of a run comes to nothing. What the steps learn collects in testResult, while
 * latencySearch exists only during the passes.
 */
#include "diagnostics/speedtest/SpeedtestParts.h"

#include "app/constants/PublicTargets.h"
#include "app/log/Log.h"
#include "runtime/http/CustomHttpRequest.h"
#include "runtime/http/WebServiceContext.h"
#include "runtime/net/HostLookup.h"

#include <QDateTime>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <cstdlib>
#include <sstream>

// The document names are appended directly to the base, so a base has to end with its slash. An
// environment variable set to an empty text counts as unset. The placeholders stay in the
// templates here: onStart fills those of the user agent, askServer the host of the latency URL.
Speedtest::Endpoints Speedtest::Endpoints::defaults()
{
    Endpoints e;
    e.userAgentTemplate = QStringLiteral("Mozilla/5.0 (X11; Linux x86_64) Speedtest/%1.%2");
    // A deployment (scripts/run, with the local service's speed-test server) names its own.
    QString base = qEnvironmentVariable("BREVANO_SPEEDTEST_URL");
    if (base.isEmpty())
        base = PublicTargets::current().speedtestBaseUrl;
    e.configUrl = base + QStringLiteral("config.xml");
    e.serverListUrls = { base + QStringLiteral("servers.xml"), base + QStringLiteral("servers-more.xml") };
    e.latencyUrl = QStringLiteral("https://%1/speedtest/latency.txt");
    e.downloadUrl = QStringLiteral("https://%1/speedtest/random%2x%3.jpg");
    e.ignoreIdsElement = QStringLiteral("server-config");
    e.skipHostPrefix = QStringLiteral("unused.");
    return e;
}

// A direction that is not wanted gets a duration of 0 seconds. Bufferbloat needs both directions,
// since its grade compares the latency under download and under upload with the unloaded one;
// asking for it with only one direction leaves it off.
Speedtest::Speedtest(bool testDl, bool testUl, bool bufferbloat, QObject* parent, Endpoints endpoints, Timing timing)
    : DiagnosticTest(parent)
    , endpoints(std::move(endpoints))
    , timing(timing)
    , uploadSeconds(testUl ? timing.testSeconds : 0)
    , downloadSeconds(testDl ? timing.testSeconds : 0)
    , bufferbloatEnabled(bufferbloat && testDl && testUl)
{
    // Config and Server are signal arguments, and a queued connection can only copy argument types
    // that are registered.
    qRegisterMetaType<Speedtest::Config>();
    qRegisterMetaType<Speedtest::Server>();
    // Every state change zeroes the live speed; every end of the run leaves the state Done.
    connect(
        this, &Speedtest::stateChanged, this, [this] { setCurrentMbps(0); }, Qt::DirectConnection);
    connect(
        this, &DiagnosticTest::finished, this,
        [this] {
            setState(Done);
            // An id of 0 or more means a host lookup is still pending. onServerResolved sets it
            // back to -1 when the answer arrives, so only an unanswered lookup is dropped here.
            if (lookupId >= 0) {
                hostlookup::drop(lookupId);
                lookupId = -1;
            }
        },
        Qt::DirectConnection);
}

// Aborting and waiting are separate loops so that all streams wind down at the same time; one loop
// doing both would add up their waiting times. The entries are QPointers, so a worker deleted
// earlier reads as null and is skipped.
Speedtest::~Speedtest()
{
    // Streams whose start the test has not heard of yet are in no list: end every thread still
    // running before the test goes, so none outlives what it reports to.
    for (const auto& worker : streamThreads)
        if (worker)
            worker->abortStream();
    for (const auto& worker : streamThreads)
        if (worker) {
            worker->wait();
            delete worker.data();
        }
}

// The value is stored before the signal, so a slot that reads state() sees the new one. The
// constructor's own slot was connected first and therefore runs first: other directly connected
// listeners already find the live speed at 0. A speed set just before a state change is lost for
// the same reason.
void Speedtest::setState(State value)
{
    if (state_ == value)
        return;
    state_ = value;
    Q_EMIT stateChanged(value);
}

void Speedtest::setCurrentMbps(float value)
{
    if (currentMbps_ == value)
        return;
    currentMbps_ = value;
    Q_EMIT currentMbpsChanged(value);
}

// The search goes before the signal does, so a latency reply handled later finds no search and
// returns. Callers return right after this call.
void Speedtest::fail(const QString& text)
{
    latencySearch.reset();
    Q_EMIT errorOccurred(text);
}

// The request is a child of the test, and the finished handlers in this file release it earlier
// with deleteLater. A timeout of 0 or less selects the general request timeout. The user agent is
// filled in by onStart, so requests are made only after that.
CustomHttpRequest* Speedtest::createRequest(const QString& url, int timeoutMs)
{
    auto* request = new CustomHttpRequest(this);
    // Twice the wall clock in microseconds: unique per request, so no cache answers.
    const qint64 stamp = QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000 * 2;
    QUrl parsed(url);
    // The query is taken and set back in encoded form, so escapes already in the URL survive
    // unchanged. An address ending in "?a=1" becomes "?a=1&x=" and the stamp; one without a query
    // gets just "?x=" and the stamp.
    QString query = parsed.query(QUrl::FullyEncoded);
    if (parsed.hasQuery())
        query += QLatin1Char('&');
    query += QStringLiteral("x=") + QString::number(stamp);
    parsed.setQuery(query, QUrl::StrictMode);
    request->setUrl(parsed);
    request->setTimeout(timeoutMs > 0 ? timeoutMs : timing.requestTimeoutMs);
    request->setUserAgent(userAgent.toUtf8());
    // Documents beyond their size are refused while they arrive, not once stored; the streams
    // only count their bytes, which no cap concerns.
    request->setMaxBodySize(maxDocumentBytes);
    if (!bindAddress().isNull())
        request->setBindAddress(bindAddress());
    // A deployment whose speed-test servers carry the service's own certificate names its
    // authority as the service's (scripts/run); the system's authorities stay trusted beside it.
    request->setSslConfiguration(WebServiceContext::withServiceTrust(QNetworkRequest()).sslConfiguration());
    return request;
}

// A request that cannot start counts as one that finished without success.
static void startOrFail(CustomHttpRequest* request)
{
    // The failure is emitted from the event loop and not within this call. askServer is called
    // inside the loop of pingServers, and a handler running at once would re-enter pingServers
    // while that loop is still using the search. With the request as context, the emission lapses
    // if the request is deleted first.
    if (!request->start())
        QTimer::singleShot(0, request, [request] { Q_EMIT request->finished(false); });
}

void Speedtest::onStart()
{
    Log::debug("Starting speedtest");
    // The remainders give 13 to 24 for the first number and 1 to 28 for the second, so the
    // template yields endings from 13.1 to 24.28. The pair is drawn once per run, and all requests
    // of the run share it.
    const int first = 13 + std::rand() % 12;
    const int second = 1 + std::rand() % 28;
    userAgent = endpoints.userAgentTemplate.arg(first).arg(second);
    // The result has to exist before the first request, because the handlers write the
    // configuration and servers straight into it.
    testResult = std::make_unique<Result>();
    setState(FetchConfig);
    fetchConfig();
}

void Speedtest::onStop()
{
    abortStreams();
}

void Speedtest::fetchConfig()
{
    // The retry timer also lands here, and the run may have ended during the pause.
    if (state_ != FetchConfig)
        return;
    Log::info("Fetching configuration...");
    CustomHttpRequest* request = createRequest(endpoints.configUrl, timing.fetchTimeoutMs);
    connect(request, &CustomHttpRequest::finished, this, [this, request](bool success) {
        request->deleteLater();
        if (state_ != FetchConfig)
            return;
        if (success && request->statusCode() == 200) {
            // The counter is shared with fetchServers, so it is cleared for the first list to have
            // its full number of attempts.
            retryCount = 0;
            const auto config = parseConfig(request->body(), endpoints.ignoreIdsElement);
            // A document that arrived but cannot be used ends the run at once; only failed
            // requests are repeated.
            if (!config) {
                fail(tr("Invalid speedtest configuration"));
                return;
            }
            Q_EMIT configRetrieved(*config);
            testResult->config = *config;
            Log::info("Fetching servers list...");
            setState(FetchServers);
            fetchServers();
            return;
        }
        Log::error(QStringLiteral("Config fetch request failed[%1]").arg(request->statusCode()).toStdString());
        // The third failure in a row makes the count 3 and ends the run, so there are three
        // attempts with two pauses between them.
        if (++retryCount > 2) {
            fail(tr("Could not retrieve the speedtest configuration"));
            return;
        }
        Log::info("Retrying...");
        QTimer::singleShot(timing.retryPauseMs, this, &Speedtest::fetchConfig);
    });
    startOrFail(request);
}

// Loads the lists one after the other, with serverListIndex going from 0 to 2. Unlike the
// configuration, a list that fails three times is not fatal: the run goes on with what the other
// one gives and fails only when both together leave no server.
void Speedtest::fetchServers()
{
    if (state_ != FetchServers)
        return;
    const QString url = endpoints.serverListUrls.value(serverListIndex == 0 ? 0 : 1);
    CustomHttpRequest* request = createRequest(url, timing.fetchTimeoutMs);
    connect(request, &CustomHttpRequest::finished, this, [this, request](bool success) {
        request->deleteLater();
        if (state_ != FetchServers)
            return;
        const bool ok = success && request->statusCode() == 200;
        if (!ok) {
            Log::error(QStringLiteral("Servers request #%1 failed[%2]")
                           .arg(serverListIndex)
                           .arg(request->statusCode())
                           .toStdString());
            if (++retryCount < 3) {
                Log::info("Retrying...");
                QTimer::singleShot(timing.retryPauseMs, this, &Speedtest::fetchServers);
                return;
            }
        }
        // Reached on success or after the last attempt, so the second list starts with three
        // attempts of its own.
        retryCount = 0;
        if (ok) {
            const auto servers = parseServers(request->body(), testResult->config, endpoints.skipHostPrefix);
            if (servers.empty())
                Log::warning("Reply contains no servers");
            for (const Server& s : servers) {
                auto& list = testResult->servers;
                // A server offered by both lists is kept once, as the first list described it.
                if (std::none_of(list.begin(), list.end(), [&](const Server& x) { return x.id == s.id; }))
                    list.push_back(s);
            }
        }
        if (++serverListIndex < 2) {
            fetchServers();
            return;
        }
        auto& list = testResult->servers;
        if (list.empty()) {
            fail(tr("No test servers could be retrieved"));
            return;
        }
        // The latency passes ask servers in this order, so the nearest come first; equal distances
        // keep the order of the lists. From here on the list must not be reordered while requests
        // are out, since each of them remembers its server by index.
        std::stable_sort(
            list.begin(), list.end(), [](const Server& a, const Server& b) { return a.distance < b.distance; });
        Log::info("Selecting best server based on ping...");
        latencySearch = std::make_unique<LatencySearch>();
        setState(FindBestServer);
        pingServers();
    });
    startOrFail(request);
}

// Called to begin the search and again after each reply or failure; each call either tops up the
// requests in flight or closes the pass. A pass ends at 30 successful replies or when all servers
// were asked and nothing is in flight. With 10 servers, each pass asks all ten, giving at most 40
// replies over four passes. With 100 servers that all answer, a pass ends at the 30th reply and
// the farther ones are never asked. Failures do not count, so they let the pass reach farther down
// the list.
void Speedtest::pingServers()
{
    if (state_ != FindBestServer || !latencySearch)
        return;
    LatencySearch& search = *latencySearch;
    const auto& servers = testResult->servers;
    const bool passOver
        = search.passReplies >= repliesPerPass || (search.nextServer >= servers.size() && search.inFlight.empty());
    if (!passOver) {
        while (search.nextServer < servers.size() && search.inFlight.size() < latencyRequestsInFlight
            && search.passReplies < repliesPerPass)
            askServer(search.nextServer++);
        return;
    }
    // The pass is over: late replies of this pass no longer count.
    for (const auto& asked : std::exchange(search.inFlight, {})) {
        // Disconnecting comes first, so that nothing abort() causes the request to emit can reach
        // the handler in askServer.
        asked.request->disconnect(this);
        asked.request->abort();
        asked.request->deleteLater();
    }
    if (++search.passes < latencyPasses) {
        search.nextServer = 0;
        search.passReplies = 0;
        // The next pass starts directly: with the requests dropped, no reply is left that would
        // call this method again.
        pingServers();
        return;
    }
    const bool anyReply = search.totalReplies > 0;
    latencySearch.reset();
    if (!anyReply) {
        fail(tr("Test servers did not respond"));
        return;
    }
    selectServer();
}

void Speedtest::askServer(std::size_t index)
{
    const Server& server = testResult->servers[index];
    CustomHttpRequest* request = createRequest(endpoints.latencyUrl.arg(server.host), timing.requestTimeoutMs);
    connect(request, &CustomHttpRequest::finished, this, [this, request, index](bool success) {
        if (!latencySearch)
            return;
        auto& inFlight = latencySearch->inFlight;
        // Only a request still listed as in flight may count, which also gives its sending time.
        // It is taken off the list before pingServers runs, or its place would stay occupied and
        // the pass could never run dry.
        const auto it = std::find_if(inFlight.begin(), inFlight.end(),
            [request](const LatencySearch::Asked& a) { return a.request == request; });
        if (it == inFlight.end())
            return;
        const auto sentAt = it->sentAt;
        inFlight.erase(it);
        request->deleteLater();
        if (state_ != FindBestServer)
            return;
        Server& server = testResult->servers[index];
        if (success && request->statusCode() == 200) {
            const int latency = int(msSince(sentAt));
            // Replies of 40, 46 and 43 ms give the deltas 6 and 3 and a best latency of 40. The
            // first reply has no predecessor and adds no delta.
            if (server.lastLatency != 0)
                server.latencyDeltas.push_back(std::abs(latency - server.lastLatency));
            if (server.bestLatency == 0 || latency < server.bestLatency)
                server.bestLatency = latency;
            server.lastLatency = latency;
            ++latencySearch->passReplies;
            ++latencySearch->totalReplies;
        } else {
            Log::warning(QStringLiteral("Requesting server \"%1\" latency failed[%2]")
                             .arg(server.id)
                             .arg(request->statusCode())
                             .toStdString());
        }
        pingServers();
    });
    // The request is listed before it starts, because its handler ignores requests it does not
    // find there.
    latencySearch->inFlight.push_back({ request, index, std::chrono::steady_clock::now() });
    startOrFail(request);
}

void Speedtest::selectServer()
{
    // A copy is sorted, so the list in the result keeps its order by distance.
    auto servers = testResult->servers;
    sortForChoice(servers);
    const Server& server = servers.front();
    testResult->server = server;
    // Servers with a latency sort before those without, so a first one without means that none has
    // any.
    if (server.bestLatency == 0) {
        fail(tr("Test servers did not respond"));
        return;
    }
    float jitter = 0;
    if (!server.latencyDeltas.empty()) {
        long long sum = 0;
        for (const int d : server.latencyDeltas)
            sum += d;
        // Jitter is the mean change between successive replies: deltas of 6 and 3 give 4.5 ms. The
        // log line below cuts this to 4, the result keeps the fraction.
        jitter = float(sum) / float(server.latencyDeltas.size());
    }
    testResult->serverJitter = jitter;
    std::ostringstream distance;
    distance << server.distance;
    Log::info(QStringLiteral("Selected server: #%1 %2 (%3) - %4 ms (%5 km) - jitter: %6 ms")
                  .arg(server.id, server.name, server.country)
                  .arg(server.bestLatency)
                  .arg(QString::fromStdString(distance.str()))
                  .arg(int(jitter))
                  .toStdString());
    Q_EMIT bestServerFound(server);
    if (!bufferbloatEnabled) {
        startDownloadPreTest();
        return;
    }
    const auto [name, port] = splitHostPort(server.host);
    serverPort = port;
    lookupId = hostlookup::start(name, this, [this](const QHostInfo& info) { onServerResolved(info); });
    Log::info("Initializing bufferbloat test...");
    setState(BufferbloatPreTest);
}

void Speedtest::onServerResolved(const QHostInfo& info)
{
    lookupId = -1;
    if (isStopped())
        return;
    const auto addresses = info.addresses();
    if (info.error() != QHostInfo::NoError || addresses.isEmpty()) {
        fail(tr("Could not resolve the test server address"));
        return;
    }
    serverAddress = addresses.first();
    // A socket bound to an address of one family cannot connect to the other. Bound to IPv4, with
    // an IPv6 address listed before an IPv4 one, the test takes the IPv4 one; if no family
    // matches, the first address stays.
    if (!bindAddress().isNull())
        for (const QHostAddress& a : addresses)
            if (a.protocol() == bindAddress().protocol()) {
                serverAddress = a;
                break;
            }
    if (Log::exists())
        Log::info(QStringLiteral("Resolved test server address: %1 - %2")
                      .arg(serverAddress.toString())
                      .arg(serverPort)
                      .toStdString());
    startBufferbloatBaseline();
}
