// The speed test: the service's documents, the choice of a server, the statistics of the
// transfer phases and the bufferbloat grade; and whole runs against the local service's
// speed-test server on loopback, with every period shortened.
#include "diagnostics/speedtest/Speedtest.h"

#include "SpeedtestServerTls.h"
#include "diagnostics/pingers/Pinger.h"
#include "service/SpeedtestServer.h"
#include "support/LogKeeper.h"
#include "support/OwnNetworkNamespace.h"
#include "support/TestSupport.h"
#include "support/TrustedTestAuthority.h"
#include "support/TunnelDevice.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTimer>

#include <algorithm>
#include <map>

using testsupport::LogKeeper;
using testsupport::waitUntil;

namespace {

// `extra` goes behind the client element, inside the same root. A `<client>` passed as `extra`
// therefore makes two clients, while a second argument replaces the default one, which is how a
// case leaves out an attribute.
QByteArray configXml(
    const QByteArray& extra, const QByteArray& client = R"(<client ip="1.2.3.4" isp="Net" lat="0" lon="0"/>)")
{
    return "<settings>" + client + extra + "</settings>";
}

TEST(SpeedtestDocumentsTest, TheConfigurationIsReadFromASingleClient)
{
    // The thread figures are compared only for a usable document, so the zeros in the unusable
    // cases stand for nothing and are not read.
    struct Case {
        const char* what;
        QByteArray body;
        bool usable;
        int uploadThreads, maxUploadThreads;
    };
    // A figure that is zero, negative or not a number falls back to its default, 2 threads and at
    // most 32. So does an element that appears twice: with 4 and then 5 given, neither the first
    // nor the last wins. A second client or a missing isp costs the whole document instead.
    const Case cases[] = {
        { "defaults", configXml(""), true, 2, 32 },
        { "threads set", configXml(R"(<upload threads="4"/><socket-upload maxthreads="8"/>)"), true, 4, 8 },
        { "threads 0 and maxthreads -5", configXml(R"(<upload threads="0"/><socket-upload maxthreads="-5"/>)"), true, 2,
            32 },
        { "threads abc", configXml(R"(<upload threads="abc"/>)"), true, 2, 32 },
        { "two upload elements", configXml(R"(<upload threads="4"/><upload threads="5"/>)"), true, 2, 32 },
        { "two clients", configXml(R"(<client ip="5.6.7.8" isp="Other"/>)"), false, 0, 0 },
        { "no isp", configXml("", R"(<client ip="1.2.3.4"/>)"), false, 0, 0 },
        { "not XML", "<settings><client", false, 0, 0 },
    };
    for (const Case& c : cases) {
        const auto config = Speedtest::parseConfig(c.body, QStringLiteral("server-config"));
        // An assertion, because the checks below dereference the optional: past this line it holds
        // a value exactly when the case is usable, and the others are skipped.
        ASSERT_EQ(config.has_value(), c.usable) << c.what;
        if (!config)
            continue;
        EXPECT_EQ(config->uploadThreads, c.uploadThreads) << c.what;
        EXPECT_EQ(config->maxUploadThreads, c.maxUploadThreads) << c.what;
        EXPECT_EQ(config->clientIp, QStringLiteral("1.2.3.4"));
    }

    // The size limit: one byte more and it is not even parsed.
    QByteArray padded = configXml("");
    // The spaces go in front of the closing tag, so the document stays well-formed and only its
    // size changes. `sizeof` counts the terminating null too, hence the - 1: the tag has 11
    // characters.
    padded.insert(
        padded.size() - int(sizeof("</settings>") - 1), QByteArray(Speedtest::maxDocumentBytes - padded.size(), ' '));
    ASSERT_EQ(padded.size(), Speedtest::maxDocumentBytes);
    EXPECT_TRUE(Speedtest::parseConfig(padded, QStringLiteral("server-config")));
    // 11 is again the length of the closing tag. The extra space lands among the others, so the
    // refusal can only come from the size.
    padded.insert(padded.size() - 11, ' ');
    EXPECT_FALSE(Speedtest::parseConfig(padded, QStringLiteral("server-config")));

    // The empty entry between the two commas is kept, so the set has three members, one of them
    // the empty string.
    const auto ignoring
        = Speedtest::parseConfig(configXml(R"(<server-config ignoreids="7,,9"/>)"), QStringLiteral("server-config"));
    ASSERT_TRUE(ignoring);
    EXPECT_EQ(ignoring->ignoredServerIds, (QSet<QString> { "7", "", "9" }));
}

TEST(SpeedtestDocumentsTest, ServersNeedAnIdANameAndAnUploadAddress)
{
    // The client's position is left as constructed, and the distance expected of server 1 is the
    // one from latitude 0, longitude 0.
    Speedtest::Config config;
    config.ignoredServerIds = { QStringLiteral("4") };
    // Each dropped server fails for one reason: 2 has no url, 3 has a host that matches the filter
    // passed below, 4 is in the ignored set and 5 has an empty name. Server 6 stays although its
    // latitude is no number and its longitude is missing, so a bad position does not cost a server
    // its place.
    const QByteArray list = R"(<settings><servers>
        <server url="http://a/upload" lat="0" lon="1" name="A" country="X" id="1" host="a:8080"/>
        <server lat="0" lon="1" name="B" country="X" id="2" host="b"/>
        <server url="http://c/upload" name="C" id="3" host="skip.c"/>
        <server url="http://d/upload" name="D" id="4" host="d"/>
        <server url="http://e/upload" name="" id="5" host="e"/>
        <server url="http://f/upload" name="F" id="6" host="f" lat="x"/>
    </servers></settings>)";
    const auto servers = Speedtest::parseServers(list, config, QStringLiteral("skip."));
    ASSERT_EQ(servers.size(), 2u);
    EXPECT_EQ(servers[0].id, QStringLiteral("1"));
    EXPECT_EQ(servers[0].host, QStringLiteral("a:8080"));
    // One degree of longitude on the equator. The comparison allows only a few units in the last
    // place of a double, so the distance has to come out as exactly these four decimals.
    EXPECT_DOUBLE_EQ(servers[0].distance, 111.3195);
    EXPECT_EQ(servers[1].id, QStringLiteral("6"));
    EXPECT_DOUBLE_EQ(servers[1].latitude, 0.0);

    // White space in front of the root element is legal XML here, so the list comes back empty
    // because of its size and not because of its form.
    EXPECT_TRUE(Speedtest::parseServers(QByteArray(Speedtest::maxDocumentBytes + 1, ' ') + list, config, {}).empty());
    EXPECT_DOUBLE_EQ(Speedtest::distanceKm(0, 0, 0, 1), 111.3195);
}

TEST(SpeedtestDocumentsTest, ADeploymentNamesItsService)
{
    // The environment belongs to the whole process, so the value found is put back for the tests
    // that follow. `defaults()` has to be called once with the variable set and once without it,
    // before the restoring.
    const QByteArray before = qgetenv("BREVANO_SPEEDTEST_URL");
    qputenv("BREVANO_SPEEDTEST_URL", "http://127.0.0.1:8099/speedtest/");
    const auto named = Speedtest::Endpoints::defaults();
    qunsetenv("BREVANO_SPEEDTEST_URL");
    const auto unnamed = Speedtest::Endpoints::defaults();
    if (!before.isEmpty())
        qputenv("BREVANO_SPEEDTEST_URL", before);
    EXPECT_EQ(named.configUrl, QStringLiteral("http://127.0.0.1:8099/speedtest/config.xml"));
    EXPECT_EQ(named.serverListUrls,
        (QStringList {
            "http://127.0.0.1:8099/speedtest/servers.xml", "http://127.0.0.1:8099/speedtest/servers-more.xml" }));
    EXPECT_TRUE(unnamed.configUrl.contains(QStringLiteral(".example/")));
}

TEST(SpeedtestDocumentsTest, TheChosenServersHostGivesThePortOfTheLatencyProbe)
{
    using P = std::pair<QString, int>;
    // Without a colon the port is 80. With one colon, whatever follows has to be a number: a word
    // or nothing gives port 0, not the default. With more than one colon the text is not split at
    // all and stays the host, with port 80.
    EXPECT_EQ(Speedtest::splitHostPort("speed.example:8080"), P("speed.example", 8080));
    EXPECT_EQ(Speedtest::splitHostPort("speed.example"), P("speed.example", 80));
    EXPECT_EQ(Speedtest::splitHostPort("speed.example:http"), P("speed.example", 0));
    EXPECT_EQ(Speedtest::splitHostPort("speed.example:"), P("speed.example", 0));
    EXPECT_EQ(Speedtest::splitHostPort("a:b:c"), P("a:b:c", 80));
}

TEST(SpeedtestDocumentsTest, TheFastestAnsweringServerIsChosenThenTheNearest)
{
    // A latency of 0 stands for a server that did not answer, not for a very fast one.
    auto server = [](const char* id, int latency, double distance) {
        Speedtest::Server s;
        s.id = QString::fromLatin1(id);
        s.bestLatency = latency;
        s.distance = distance;
        return s;
    };
    std::vector<Speedtest::Server> servers { server("silent", 0, 1), server("near", 40, 5), server("far", 39, 900),
        server("tie-far", 39, 950), server("silent-near", 0, 0.5) };
    Speedtest::sortForChoice(servers);
    QStringList order;
    for (const auto& s : servers)
        order << s.id;
    // Latency decides first: "far" at 39 ms comes before "near" at 40 ms despite 900 against 5 in
    // distance. Distance only settles ties, as between the two servers at 39. The silent ones come
    // last, again by distance, though their 0 would be the smallest number.
    EXPECT_EQ(order, (QStringList { "far", "tie-far", "near", "silent-near", "silent" }));
}

TEST(SpeedtestStatisticsTest, TrimmedMeansAndDownloadSizes)
{
    std::vector<float> oneToTwenty;
    for (int i = 1; i <= 20; ++i)
        oneToTwenty.push_back(float(i));
    // 9 is the mean of 3 to 15: the lowest tenth of the twenty values, which is two, and the five
    // highest are gone.
    EXPECT_FLOAT_EQ(Speedtest::trimmedMean(oneToTwenty, 0.1f, 5, 0), 9.0f);
    // Skipping applies before the trim; skipping everything skips nothing.
    EXPECT_FLOAT_EQ(Speedtest::trimmedMean({ 100, 1, 2, 3 }, 0.1f, 5, 1), 2.0f);
    EXPECT_FLOAT_EQ(Speedtest::trimmedMean({ 4, 8 }, 0.1f, 5, 2), 6.0f);
    // Seven values are too few for a trim: all of them count, even the outlier, and 21 + 100 makes
    // the 121.
    EXPECT_FLOAT_EQ(Speedtest::trimmedMean({ 1, 2, 3, 4, 5, 6, 100 }, 0.1f, 5, 0), 121.0f / 7);
    EXPECT_FLOAT_EQ(Speedtest::trimmedMean({}, 0.1f, 5, 0), 0.0f);
    // Trimming away every value gives 0, as an empty series does, and not a division by zero.
    EXPECT_FLOAT_EQ(Speedtest::trimmedMean({ 1, 2 }, 1.0f, 0, 0), 0.0f);
    std::vector<float> tenToNineteen;
    for (int i = 10; i <= 19; ++i)
        tenToNineteen.push_back(float(i));
    // The share of 0.8 takes the eight lowest values, 10 to 17, and leaves the mean of 18 and 19.
    // With these arguments the function gives the mean of the highest fifth, which is the latency
    // figure the runs below are checked against.
    EXPECT_FLOAT_EQ(Speedtest::trimmedMean(tenToNineteen, 0.8f, 0, 0), 18.5f);

    // The bytes grow with the square of the class: 245388 * (1000 / 350)^2 is about 2003167, and
    // class 4000 has 16 times that. The tolerance grows too, since neighbouring floats near 32
    // million are 2 apart.
    EXPECT_FLOAT_EQ(Speedtest::sizeClassBytes(350), 245388.0f);
    EXPECT_NEAR(Speedtest::sizeClassBytes(1000), 2003167.0f, 1.0f);
    EXPECT_NEAR(Speedtest::sizeClassBytes(4000), 32050678.0f, 4.0f);
    struct Case {
        float mbps;
        int streams, seconds, size;
    };
    // Speeds beyond either end get the smallest or the largest class. In between, the class fits
    // what one stream moves in the given time: 20 Mbps for 12 s over 4 streams is about 7.5 MB
    // each, and class 2000 is about 8 MB; 5 Mbps gives about 1.9 MB, near the 2 MB of class 1000.
    for (const Case& c : { Case { 0, 4, 12, 350 }, Case { 1000, 4, 12, 4000 }, Case { 0.01f, 1, 12, 350 },
             Case { 20, 4, 12, 2000 }, Case { 5, 4, 12, 1000 } })
        EXPECT_EQ(Speedtest::chooseDownloadSize(c.mbps, c.streams, c.seconds), c.size) << c.mbps;
}

TEST(SpeedtestStatisticsTest, BufferbloatGrades)
{
    LogKeeper::install();
    struct Case {
        int noload, download, upload;
        const char* grade;
    };
    // The larger rise over the unloaded figure decides. From 20, a rise of 59 to 79 is still a B
    // and 60 a C; 399 is a D and 400 an F. A loaded figure somewhat below the baseline counts as
    // no rise, so 11 and 30 are graded by the upload's 10. There is no grade without a baseline,
    // or when either loaded figure is under half of it, as 9 is for 20.
    const Case cases[] = {
        { 20, 24, 22, "A+" },
        { 20, 80, 30, "C" },
        { 20, 419, 30, "D" },
        { 20, 420, 30, "F" },
        { 20, 9, 30, "" },
        { 20, 11, 30, "A" },
        { 20, 15, 18, "A+" },
        { 20, 79, 21, "B" },
        { 0, 20, 20, "" },
        { 20, 30, 9, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Speedtest::bufferbloatGrade(c.noload, c.download, c.upload), QLatin1String(c.grade))
            << c.noload << " " << c.download << " " << c.upload;
}

TEST(SpeedtestStatisticsTest, TheResultJson)
{
    Speedtest::Result r;
    // A result that nothing has filled in still has to give a complete object with zeros and empty
    // lists. Only the bufferbloat part is left out, until `hasBufferbloat` is set.
    QJsonObject empty = r.toJson();
    EXPECT_EQ(empty["serverName"].toString(), QString());
    EXPECT_EQ(empty["downloadSpeed"].toDouble(), 0.0);
    EXPECT_TRUE(empty["uploadSamples"].toArray().isEmpty());
    EXPECT_FALSE(empty.contains("bufferbloat"));

    r.downloadBytes = 12'582'912;
    r.downloadSamples = { 1.5f, 2.5f };
    r.server.name = QStringLiteral("Loopback");
    r.hasBufferbloat = true;
    r.grade = QStringLiteral("B");
    r.noloadRtt = 20;
    r.downloadRtt = 70;
    const QJsonObject full = r.toJson();
    // Volumes are in units of 1024 * 1024 bytes: 12582912 / 1048576 = 12.
    EXPECT_DOUBLE_EQ(full["downloadVolume"].toDouble(), 12.0);
    EXPECT_EQ(full["downloadSamples"].toArray().size(), 2);
    EXPECT_EQ(full["serverName"].toString(), QStringLiteral("Loopback"));
    const QJsonObject bloat = full["bufferbloat"].toObject();
    EXPECT_EQ(bloat["grade"].toString(), QStringLiteral("B"));
    EXPECT_EQ(bloat["downloadRtt"].toInt(), 70);
}

// Runs against the local service's speed-test server with every period shortened.
class SpeedtestRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
        // The runs need bytes moving, not the machine's speed: unpaced, loopback copies took seconds
        // of CPU.
        server.setPace(16 * 1024 * 1024);
        server.start();
        const QString base = QString::fromStdString(server.baseUrl());
        // The addresses not replaced below keep their defaults. The configuration and both lists
        // must be replaced, or a run would ask the service that the environment or the built-in
        // default names.
        endpoints = Speedtest::Endpoints::defaults();
        endpoints.configUrl = base + "config.xml";
        endpoints.serverListUrls = { base + "servers.xml", base + "servers-more.xml" };
        timing.retryPauseMs = 10;
        timing.testSeconds = 1;
        timing.downloadPreTestSeconds = 1;
        timing.uploadPreTestSeconds = 1;
        timing.baselineMs = 300;
        timing.uploadBodyBytes = 2'000'000;
    }

    // What a run signalled, in the order of arrival. `heard` takes both the end and the errors, so
    // one comparison shows how often each came and which came first.
    struct Run {
        std::vector<Speedtest::State> states;
        std::vector<std::string> heard;
        QJsonObject json;
    };

    // Runs the test to its end and returns what it signalled. The connections are made before the
    // start, so the first state is recorded too. The result is turned into JSON while its signal
    // is being handled, and the pointer is not kept.
    Run run(Speedtest& test)
    {
        Run r;
        QObject::connect(&test, &Speedtest::stateChanged, [&r](Speedtest::State s) { r.states.push_back(s); });
        QObject::connect(&test, &DiagnosticTest::finished, [&r](DiagnosticTest::Result* result) {
            r.heard.push_back(result ? "finished:result" : "finished:null");
            if (result)
                r.json = result->toJson();
        });
        QObject::connect(&test, &DiagnosticTest::errorOccurred,
            [&r](const QString& e) { r.heard.push_back("error:" + e.toStdString()); });
        test.setBindAddress(QHostAddress::LocalHost);
        test.start();
        // The fatal assertions of GoogleTest need a function that returns void, so this one only
        // records the failure and the callers' checks go on from there.
        EXPECT_TRUE(waitUntil([&] { return test.isStopped(); }));
        // The condition never holds, so this spends the full 50 ms. A second end or a late error
        // would arrive in that time and break the exact comparison of `heard`.
        waitUntil([] { return false; }, std::chrono::milliseconds(50));
        return r;
    }

    // Declared before the server and alive for the whole fixture: each `Speedtest` is made inside
    // a test body, and so while the authority is trusted.
    testsupport::TrustedTestAuthority authority;
    service::SpeedtestServer server { speedtesttest::serverCredentials() };
    Speedtest::Endpoints endpoints;
    Speedtest::Timing timing;
};

// In a namespace of its own, where what the client sends the server takes 10 ms longer: the
// latency probes measure a round trip that no loopback has, which the grade needs.
TEST_F(SpeedtestRunTest, AFullRunMeasuresBothDirectionsAndTheBufferbloat)
{
    RUN_IN_OWN_NETWORK_NAMESPACE();
    // Has to outlive the run, as the delay is meant to hold for all its probes. The check of
    // `error` keeps a delay that could not be set up from showing later as a puzzling round trip.
    const testsupport::DelayedTcpPort delayed(server.port(), std::chrono::milliseconds(10));
    ASSERT_EQ(delayed.error, "");
    Speedtest test(true, true, true, nullptr, endpoints, timing);
    const Run r = run(test);
    ASSERT_EQ(r.heard, std::vector<std::string> { "finished:result" });
    using S = Speedtest::State;
    // The whole sequence is compared, so a phase that is missing, repeated or out of place fails.
    // The baseline has to come before the first transfer, which would otherwise load the path it
    // measures.
    EXPECT_EQ(r.states,
        (std::vector<S> { S::FetchConfig, S::FetchServers, S::FindBestServer, S::BufferbloatPreTest, S::DownloadPreTest,
            S::DownloadTest, S::UploadPreTest, S::UploadTest, S::Done }));
    EXPECT_EQ(r.json["serverName"].toString(), QStringLiteral("Loopback"));
    // Bytes moved both ways; the speeds are trimmed means of one-second tests, which a loaded
    // machine may bring down to 0, so they are only checked to be numbers.
    EXPECT_GE(r.json["downloadSpeed"].toDouble(), 0.0);
    EXPECT_GE(r.json["uploadSpeed"].toDouble(), 0.0);
    EXPECT_GT(r.json["downloadVolume"].toDouble(), 0.0);
    EXPECT_GT(r.json["uploadVolume"].toDouble(), 0.0);
    EXPECT_FALSE(r.json["downloadSamples"].toArray().isEmpty());
    EXPECT_FALSE(r.json["uploadSamples"].toArray().isEmpty());
    ASSERT_TRUE(r.json.contains("bufferbloat"));
    const QJsonObject bloat = r.json["bufferbloat"].toObject();
    // The added delay is a floor under every round trip, loaded or not, and no upper bound is
    // checked.
    EXPECT_GE(bloat["noloadRtt"].toInt(), 10);
    EXPECT_GE(bloat["downloadRtt"].toInt(), 10);
    EXPECT_GE(bloat["uploadRtt"].toInt(), 10);
    // The grade is that of the run's own figures. A loaded machine may slow the unloaded baseline
    // to twice a loaded figure, which no grade stands for: the run then has none.
    EXPECT_EQ(bloat["grade"].toString(),
        Speedtest::bufferbloatGrade(
            bloat["noloadRtt"].toInt(), bloat["downloadRtt"].toInt(), bloat["uploadRtt"].toInt()));
    EXPECT_EQ(test.state(), Speedtest::Done);
    EXPECT_EQ(test.currentMbps(), 0.0f);
    EXPECT_EQ(LogKeeper::count("Selected server: #1 Loopback (Local) - "), 1);
}

// Each phase's latency comes from its own probes: a slow path during the unloaded baseline and a
// fast one afterwards. The baseline's figure carries the slow replies; the download's and the
// upload's are each the figure of the replies heard while that test ran (a series kept across
// phases would carry the baseline's slow replies into the download's highest fifth), whatever
// speed a loaded machine gives them.
TEST_F(SpeedtestRunTest, EachPhasesLatencyComesFromItsOwnProbes)
{
    RUN_IN_OWN_NETWORK_NAMESPACE();
    const testsupport::DelayedTcpPort delayed(server.port(), std::chrono::milliseconds(80));
    ASSERT_EQ(delayed.error, "");
    // Room for several slow baseline replies.
    timing.baselineMs = 1000;
    Speedtest test(true, true, true, nullptr, endpoints, timing);
    // The replies of the probes, by the phase that heard them; the probes' pinger is there once
    // the baseline has begun.
    std::map<Speedtest::State, std::vector<int>> replies;
    // The download's pre-test is the first state after the baseline, so this is the moment to make
    // the path fast. Replies are filed under the state in which they are heard; those that come
    // during the pre-test get a key of their own, which no check reads.
    QObject::connect(&test, &Speedtest::stateChanged, [&](Speedtest::State s) {
        if (s != Speedtest::DownloadPreTest)
            return;
        delayed.setDelay(std::chrono::milliseconds(1));
        auto* pinger = test.findChild<Pinger*>();
        // This leaves only the handler. Without a pinger no reply is collected, and the checks for
        // empty series below then end the test.
        ASSERT_TRUE(pinger);
        QObject::connect(pinger, &Pinger::success, &test, [&](int rtt, int) { replies[test.state()].push_back(rtt); });
    });
    const Run r = run(test);
    ASSERT_EQ(r.heard, std::vector<std::string> { "finished:result" });
    // The same reckoning as the run's own: the mean of the slowest fifth, cut to a whole number.
    // Ten replies of 10 to 19 ms give 18.5 and so 18.
    const auto figureOf = [](const std::vector<int>& rtts) {
        return int(Speedtest::trimmedMean(std::vector<float>(rtts.begin(), rtts.end()), 0.8f, 0, 0));
    };
    const QJsonObject bloat = r.json["bufferbloat"].toObject();
    // An empty series has the figure 0, so without these two checks a phase that heard no reply
    // could pass by comparing 0 with 0.
    ASSERT_FALSE(replies[Speedtest::DownloadTest].empty());
    ASSERT_FALSE(replies[Speedtest::UploadTest].empty());
    EXPECT_GE(bloat["noloadRtt"].toInt(), 80);
    EXPECT_EQ(bloat["downloadRtt"].toInt(), figureOf(replies[Speedtest::DownloadTest]))
        << QJsonDocument(bloat).toJson().toStdString();
    EXPECT_EQ(bloat["uploadRtt"].toInt(), figureOf(replies[Speedtest::UploadTest]))
        << QJsonDocument(bloat).toJson().toStdString();
}

// An upload pre-test whose streams all fail ends early; the upload test after it still runs
// its whole length: no clock of the pre-test is left to cut it.
TEST_F(SpeedtestRunTest, APhaseThatEndsEarlyLeavesTheNextItsWholeLength)
{
    // A pre-test that only its failures end, however slowly a loaded machine makes them.
    timing.uploadPreTestSeconds = 600;
    timing.testSeconds = 2;
    // Two streams fail, are retried, and fail again: the retries are used up.
    server.failUploads(4);
    Speedtest test(false, true, false, nullptr, endpoints, timing);
    QElapsedTimer clock;
    qint64 uploadStarted = -1;
    qint64 uploadEnded = -1;
    // Filled when the upload test begins and later only checked for being empty; the pointers are
    // not followed again.
    QList<QTimer*> leftFromThePreTest;
    QObject::connect(&test, &Speedtest::stateChanged, [&](Speedtest::State s) {
        if (s == Speedtest::UploadTest) {
            uploadStarted = clock.elapsed();
            // The pre-test's timer is known by its interval: 600 * 1000 ms, far from the 2000 ms
            // of the test itself.
            for (QTimer* timer : test.findChildren<QTimer*>())
                if (timer->isActive() && timer->interval() == timing.uploadPreTestSeconds * 1000)
                    leftFromThePreTest.append(timer);
        } else if (s == Speedtest::Done && uploadEnded < 0) {
            // Only the first `Done` is timed, so a repeated one could not make the test look
            // longer than it was.
            uploadEnded = clock.elapsed();
        }
    });
    // Started before the run, since the handler above reads it at every change it times.
    clock.start();
    const Run r = run(test);
    ASSERT_EQ(r.heard, std::vector<std::string> { "finished:result" });
    EXPECT_EQ(LogKeeper::count("Upload finished with error, results may be partial", 1), 1);
    // Still -1 if the upload test never began, and the length below would then mean nothing. With
    // 2 seconds set, that length has to reach 2000 * 19 / 20 = 1900 ms.
    ASSERT_GE(uploadStarted, 0);
    EXPECT_TRUE(leftFromThePreTest.isEmpty()) << "the pre-test's timer still runs into the test";
    // Timers may fire a twentieth early, never more.
    EXPECT_GE(uploadEnded - uploadStarted, timing.testSeconds * 1000 * 19 / 20);
    EXPECT_GT(r.json["uploadVolume"].toDouble(), 0.0);
}

TEST_F(SpeedtestRunTest, ADownloadOnlyRunSkipsTheUploadAndTheBufferbloat)
{
    // The third flag is set as in the full run, which did measure bufferbloat. Without an upload
    // the run leaves that out all the same, the baseline included.
    Speedtest test(true, false, true, nullptr, endpoints, timing);
    const Run r = run(test);
    ASSERT_EQ(r.heard, std::vector<std::string> { "finished:result" });
    EXPECT_EQ(r.states.back(), Speedtest::Done);
    EXPECT_EQ(std::count(r.states.begin(), r.states.end(), Speedtest::UploadTest), 0);
    EXPECT_EQ(std::count(r.states.begin(), r.states.end(), Speedtest::BufferbloatPreTest), 0);
    EXPECT_GT(r.json["downloadVolume"].toDouble(), 0.0);
    EXPECT_EQ(r.json["uploadSpeed"].toDouble(), 0.0);
    EXPECT_EQ(r.json["uploadVolume"].toDouble(), 0.0);
    EXPECT_FALSE(r.json.contains("bufferbloat"));
    EXPECT_EQ(LogKeeper::count("Skipping upload test", 3), 1);
}

TEST_F(SpeedtestRunTest, RunsThatCannotMeasureEndWithTheirReason)
{
    const QString base = QString::fromStdString(server.baseUrl());
    // A log line to look for, the level it must have and how often it must appear in one run.
    struct Line {
        const char* text;
        int level;
        int count;
    };
    // `change` spoils one part of the endpoints, so each run gets as far as that part and ends
    // there with `error`.
    struct Case {
        const char* what;
        std::function<void(Speedtest::Endpoints&)> change;
        const char* error;
        std::vector<Line> lines;
    };
    // Each document is asked for three times, with a retry line between tries: 3 failures and 2
    // retries for the configuration, and twice that for the two lists, which are retried
    // separately. The latency request goes out 4 times to the only server. The oversized document
    // fails despite its status of 200.
    const Case cases[] = {
        { "no configuration", [&](auto& e) { e.configUrl = base + "missing.xml"; },
            "Could not retrieve the speedtest configuration",
            { { "Config fetch request failed[404]", 0, 3 }, { "Retrying...", 3, 2 } } },
        { "no server lists",
            [&](auto& e) {
                e.serverListUrls = { base + "a.xml", base + "b.xml" };
            },
            "No test servers could be retrieved",
            { { "Servers request #0 failed[404]", 0, 3 }, { "Servers request #1 failed[404]", 0, 3 },
                { "Retrying...", 3, 4 } } },
        { "no latency answers", [](auto& e) { e.latencyUrl = QStringLiteral("https://%1/speedtest/missing"); },
            "Test servers did not respond", { { "Requesting server \"1\" latency failed[404]", 1, 4 } } },
        // A document past its size is cut off as it arrives, and counts as no answer.
        { "a configuration too large", [&](auto& e) { e.configUrl = base + "random1000x1000.jpg"; },
            "Could not retrieve the speedtest configuration",
            { { "Config fetch request failed[200]", 0, 3 }, { "Max response buffer size reached", 1, 3 } } },
    };
    for (const Case& c : cases) {
        // The counts are exact, so the lines of the case before must be gone. The endpoints are
        // copied for the same reason: a change must not reach the next case.
        LogKeeper::clear();
        Speedtest::Endpoints changed = endpoints;
        c.change(changed);
        Speedtest test(true, true, false, nullptr, changed, timing);
        const Run r = run(test);
        // The order is part of the check: the end without a result comes first, then the one error
        // that says why.
        EXPECT_EQ(r.heard, (std::vector<std::string> { "finished:null", std::string("error:") + c.error })) << c.what;
        EXPECT_EQ(test.state(), Speedtest::Done) << c.what;
        for (const Line& line : c.lines)
            EXPECT_EQ(LogKeeper::count(line.text, line.level), line.count) << c.what << ": " << line.text;
    }
}

} // namespace
