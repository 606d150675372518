// The DNS test: how the system's resolver is described and matched against the public ones, the
// ranking and score of its result, and whole runs against stand-in resolvers on loopback.
#include "diagnostics/tools/DnsTest.h"

#include "diagnostics/dns/DnsMessage.h"
#include "diagnostics/dns/SystemDnsServers.h"
#include "support/LogKeeper.h"
#include "support/TestSupport.h"
#include "support/UdpResponder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using testsupport::LogKeeper;
using testsupport::UdpResponder;
using testsupport::waitUntil;

namespace {

QHostAddress ip(const char* text)
{
    return QHostAddress(QString::fromLatin1(text));
}

class DnsTestTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
    }
};

TEST_F(DnsTestTest, TheSystemResolverIsNamedAfterWhereItStands)
{
    const auto publicServers = DnsTest::Targets::system().publicServers;
    struct Case {
        const char* primary;
        const char* secondary;
        int found;
        const char* description;
        const char* location;
    };
    const Case cases[] = {
        { "192.168.1.1", "", -1, "Local DNS server", "Local Network" },
        { "10.1.2.3", "", -1, "Local DNS server", "Local Network" },
        { "fd12::1", "", -1, "Local DNS server", "Local Network" },
        { "127.0.0.53", "", -1, "Local DNS server", "Local Network" },
        { "8.8.4.4", "1.1.1.1", 1, "Google Public DNS", "California (Google LLC)" },
        { "192.168.1.1", "8.8.8.8", 1, "Local DNS server", "Local Network" },
        { "203.0.113.5", "", -1, "", "Unknown" },
        { "172.32.0.1", "149.112.112.112", 3, "Quad9", "Berkeley" },
    };
    for (const Case& c : cases) {
        const auto [system, found] = DnsTest::describeSystemServer(ip(c.primary), ip(c.secondary), publicServers);
        EXPECT_EQ(found, c.found) << c.primary;
        EXPECT_EQ(system.description, QLatin1String(c.description)) << c.primary;
        EXPECT_EQ(system.location, QLatin1String(c.location)) << c.primary;
        EXPECT_TRUE(system.isSystemDns);
        EXPECT_EQ(system.address, ip(c.primary));
    }
}

DnsTest::Result ranked(int entries, int systemIndex, std::uint32_t systemSuccess)
{
    DnsTest::Result r;
    for (int i = 0; i < entries; ++i) {
        DnsTest::Server s;
        s.address = QHostAddress(quint32(0x7f000002 + i));
        s.queriesSent = 4;
        s.queriesSuccess = i == systemIndex ? systemSuccess : 2;
        s.totalRtt = 10 * std::uint32_t(i + 1) * (s.queriesSuccess ? s.queriesSuccess : 1);
        s.queriesError = s.queriesSuccess ? 0 : 1;
        s.isSystemDns = i == systemIndex;
        r.servers.push_back(s);
    }
    r.systemDnsIndex = systemIndex;
    return r;
}

TEST_F(DnsTestTest, TheScoreFallsWithTheSystemResolversPlace)
{
    struct Case {
        int entries, index;
        std::uint32_t success;
        int score;
    };
    const Case cases[] = {
        { 5, 0, 3, 100 },
        { 5, 1, 3, 88 },
        { 5, 2, 3, 75 },
        { 5, 3, 3, 63 },
        { 5, 4, 3, 50 },
        { 4, 0, 3, 100 },
        { 4, 1, 3, 84 },
        { 4, 2, 3, 67 },
        { 4, 3, 3, 50 },
        { 1, 0, 0, 100 },
        { 5, -1, 3, 0 },
        { 5, 2, 0, 0 },
    };
    for (const Case& c : cases) {
        const QJsonObject json = ranked(c.entries, c.index, c.success).toJson();
        EXPECT_EQ(json["systemDnsSpeedPerc"].toInt(), c.score) << c.entries << " entries, place " << c.index;
        EXPECT_EQ(json["systemDnsIndex"].toInt(), c.index);
        const QJsonArray servers = json["servers"].toArray();
        ASSERT_EQ(servers.size(), c.entries);
        int flagged = 0;
        for (int i = 0; i < servers.size(); ++i)
            if (servers[i]["isSystemDns"].toBool()) {
                ++flagged;
                EXPECT_EQ(i, c.index);
            }
        EXPECT_EQ(flagged, c.index >= 0 ? 1 : 0);
    }
}

TEST_F(DnsTestTest, TheAverageCountsEveryReplyAndNoSilence)
{
    DnsTest::Server s;
    s.queriesSent = 4;
    s.queriesSuccess = 2;
    s.queriesError = 1;
    s.totalRtt = 10 + 30 + 20;
    EXPECT_FLOAT_EQ(DnsTest::averageRtt(s), 20.0f);
    s.queriesSuccess = s.queriesError = 0;
    s.totalRtt = 0;
    EXPECT_FLOAT_EQ(DnsTest::averageRtt(s), 0.0f);

    DnsTest::Result r;
    s.address = ip("127.0.0.9");
    s.queriesSent = 3;
    s.queriesSuccess = 2;
    s.totalRtt = 40;
    s.isSystemDns = true;
    r.servers = { s };
    r.systemDnsIndex = 0;
    const QJsonObject entry = r.toJson()["servers"].toArray()[0].toObject();
    EXPECT_EQ(entry["queriesSent"].toInt(), 3);
    EXPECT_EQ(entry["queriesSuccess"].toInt(), 2);
    EXPECT_DOUBLE_EQ(entry["rtt"].toDouble(), 20.0);
    EXPECT_EQ(entry["address2"].toString(), QString());
}

// Stand-in resolvers on loopback addresses, all on one port: each answers with an address
// record, a name error, or not at all.
enum class Answers { Address, NameError, Silent };

std::vector<QByteArray> answer(const QByteArray& query, Answers how)
{
    if (how == Answers::Silent || query.size() < 12)
        return {};
    const auto id = std::uint16_t(std::uint8_t(query[0]) << 8 | std::uint8_t(query[1]));
    dns::MessageWriter w;
    if (how == Answers::Address) {
        w.header(dns::Header { id, 0x8180, 1, 1, 0, 0 });
        w.question("example.com", dns::typeA);
        const std::uint8_t loopback[] = { 127, 0, 0, 1 };
        w.record(12, dns::typeA, dns::classIn, 60, loopback);
    } else {
        w.header(dns::Header { id, std::uint16_t(0x8180 | dns::rcodeNameError), 1, 0, 0, 0 });
        w.question("example.com", dns::typeA);
    }
    const auto bytes = w.take();
    return { QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())) };
}

// Answers leave a few milliseconds late, so every answered resolver has an average above 0.
struct StandIns {
    static constexpr int replyDelayMs = 5;
    std::vector<std::unique_ptr<UdpResponder>> resolvers;
    std::uint16_t port = 0;

    UdpResponder& add(const char* address, Answers how)
    {
        resolvers.push_back(std::make_unique<UdpResponder>(UdpResponder::Answer {}, ip(address), port));
        UdpResponder* r = resolvers.back().get();
        r->answer = [r, how](const QByteArray& q) {
            for (const QByteArray& reply : answer(q, how))
                QTimer::singleShot(replyDelayMs, [r, reply] { r->send(reply); });
            return std::vector<QByteArray> {};
        };
        port = r->port();
        return *r;
    }
};

DnsTest::Server server(const char* description, const char* a, const char* b)
{
    DnsTest::Server s;
    s.description = QString::fromLatin1(description);
    s.address = ip(a);
    s.address2 = b ? ip(b) : QHostAddress();
    return s;
}

struct DnsOutcome {
    QJsonObject json;
    std::vector<std::string> heard;
};

DnsOutcome run(DnsTest& test)
{
    DnsOutcome o;
    QObject::connect(&test, &DiagnosticTest::finished, [&o](DiagnosticTest::Result* r) {
        o.heard.push_back(r ? "finished:result" : "finished:null");
        if (r)
            o.json = r->toJson();
    });
    QObject::connect(&test, &DiagnosticTest::errorOccurred,
        [&o](const QString& e) { o.heard.push_back("error:" + e.toStdString()); });
    test.setBindAddress(QHostAddress::LocalHost);
    test.start();
    EXPECT_TRUE(waitUntil([&] { return test.isStopped(); }));
    QCoreApplication::processEvents();
    return o;
}

TEST_F(DnsTestTest, ARunRanksTheResolversAndFlagsTheSystemOne)
{
    StandIns standIns;
    UdpResponder& fast1 = standIns.add("127.0.0.2", Answers::Address);
    UdpResponder& fast2 = standIns.add("127.0.0.3", Answers::Address);
    UdpResponder& blocked = standIns.add("127.0.0.4", Answers::Silent);
    standIns.add("127.0.0.5", Answers::NameError);
    UdpResponder& system1 = standIns.add("127.0.0.6", Answers::Address);
    UdpResponder& system2 = standIns.add("127.0.0.7", Answers::Address);
    DnsTest::Targets targets;
    targets.publicServers = { server("One", "127.0.0.2", "127.0.0.3"), server("Blocked", "127.0.0.4", nullptr),
        server("Errors", "127.0.0.5", nullptr) };
    targets.systemServers = [] { return std::make_pair(QStringLiteral("127.0.0.6"), QStringLiteral("127.0.0.7")); };
    targets.port = standIns.port;

    DnsTest test(QStringLiteral("example.com"), 1500, nullptr, targets);
    const DnsOutcome o = run(test);
    ASSERT_EQ(o.heard, std::vector<std::string> { "finished:result" });
    EXPECT_EQ(LogKeeper::count("Start DNS test (domain: example.com)", 3), 1);
    EXPECT_EQ(LogKeeper::count("System DNS servers: 127.0.0.6 - 127.0.0.7", 3), 1);

    // Each resolver got one query a sweep, alternating between its two addresses.
    for (UdpResponder* r : { &fast1, &fast2, &blocked, &system1, &system2 })
        EXPECT_GE(r->received.size(), 1u);
    const QJsonArray servers = o.json["servers"].toArray();
    ASSERT_EQ(servers.size(), 4);
    // Ranked by average reply time; the silent resolver has no replies, so no average: it comes last.
    for (int i = 1; i + 1 < servers.size(); ++i)
        EXPECT_LE(servers[i - 1]["rtt"].toDouble(), servers[i]["rtt"].toDouble());
    const QJsonObject last = servers[servers.size() - 1].toObject();
    EXPECT_EQ(last["description"].toString(), QStringLiteral("Blocked"));
    EXPECT_EQ(last["queriesSuccess"].toInt(), 0);
    EXPECT_EQ(last["rtt"].toDouble(), 0.0);
    EXPECT_GT(last["queriesSent"].toInt(), 1);
    const int index = o.json["systemDnsIndex"].toInt();
    ASSERT_GE(index, 0);
    ASSERT_LE(index, 2);
    const QJsonObject system = servers[index].toObject();
    EXPECT_TRUE(system["isSystemDns"].toBool());
    EXPECT_EQ(system["address"].toString(), QStringLiteral("127.0.0.6"));
    EXPECT_EQ(system["address2"].toString(), QStringLiteral("127.0.0.7"));
    EXPECT_EQ(system["location"].toString(), QStringLiteral("Local Network"));
    EXPECT_GT(system["queriesSuccess"].toInt(), 0);
    EXPECT_EQ(system["queriesError"].toInt(), 0);
    EXPECT_GE(system["rtt"].toDouble(), double(StandIns::replyDelayMs));
    for (const auto& entry : servers)
        if (const QJsonObject s = entry.toObject(); s["description"].toString() == QLatin1String("Errors")) {
            EXPECT_EQ(s["queriesSuccess"].toInt(), 0);
            EXPECT_GT(s["queriesError"].toInt(), 0);
        }
    EXPECT_EQ(o.json["systemDnsSpeedPerc"].toInt(), 100 - index * 50 / 3);
}

TEST_F(DnsTestTest, ASystemResolverMatchingAPublicOneIsMeasuredAsThatOne)
{
    StandIns standIns;
    standIns.add("127.0.0.2", Answers::Address);
    UdpResponder& other = standIns.add("127.0.0.3", Answers::Address);
    DnsTest::Targets targets;
    targets.publicServers = { server("First", "127.0.0.2", nullptr), server("Second", "127.0.0.3", nullptr) };
    targets.systemServers = [] { return std::make_pair(QStringLiteral("127.0.0.9"), QStringLiteral("127.0.0.3")); };
    targets.port = standIns.port;

    DnsTest test(QStringLiteral("example.com"), 1200, nullptr, targets);
    const DnsOutcome o = run(test);
    ASSERT_EQ(o.heard, std::vector<std::string> { "finished:result" });
    const QJsonArray servers = o.json["servers"].toArray();
    ASSERT_EQ(servers.size(), 2);
    const QJsonObject system = servers[o.json["systemDnsIndex"].toInt()].toObject();
    EXPECT_EQ(system["description"].toString(), QStringLiteral("Second"));
    EXPECT_GE(other.received.size(), 1u);
}

TEST_F(DnsTestTest, TheTestFailsWithoutAWorkingSystemResolver)
{
    struct Case {
        const char* what;
        bool listed;
        Answers how;
        const char* error;
    };
    const Case cases[] = {
        { "none configured", false, Answers::Address, "Cannot determine the system DNS servers" },
        { "only empty answers", true, Answers::NameError,
            "DNS resolution is not working, check your DNS configuration" },
        { "no answers", true, Answers::Silent, "DNS resolution is not working, check your DNS configuration" },
    };
    for (const Case& c : cases) {
        StandIns standIns;
        UdpResponder& publicOne = standIns.add("127.0.0.2", Answers::Address);
        standIns.add("127.0.0.6", c.how);
        DnsTest::Targets targets;
        targets.publicServers = { server("Public", "127.0.0.2", nullptr) };
        targets.systemServers = [listed = c.listed]() -> std::optional<std::pair<QString, QString>> {
            if (!listed)
                return std::nullopt;
            return std::make_pair(QStringLiteral("127.0.0.6"), QString());
        };
        targets.port = standIns.port;
        DnsTest test(QStringLiteral("example.com"), 1200, nullptr, targets);
        const DnsOutcome o = run(test);
        EXPECT_EQ(o.heard, (std::vector<std::string> { "finished:null", std::string("error:") + c.error })) << c.what;
        if (!c.listed)
            EXPECT_TRUE(publicOne.received.empty()) << c.what;
    }
}

TEST_F(DnsTestTest, TheSystemListIsReadFromTheResolverConfiguration)
{
    QTemporaryDir dir;
    struct Case {
        const char* text;
        const char* upstream; // the stub resolver's own list; null: no such file
        std::optional<std::pair<QString, QString>> servers;
    };
    const Case cases[] = {
        { "# comment\nsearch lan\nnameserver 192.168.1.1\n", "nameserver 10.9.9.9\n",
            std::make_pair(QStringLiteral("192.168.1.1"), QString()) },
        { "nameserver 10.0.0.1\n  nameserver\t10.0.0.2 \nnameserver 10.0.0.3\n", nullptr,
            std::make_pair(QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")) },
        { "options edns0\n", "nameserver 10.9.9.9\n", std::nullopt },
        // Only the local stub: where it sends the queries is what counts.
        { "nameserver 127.0.0.53\noptions edns0 trust-ad\n", "nameserver 10.1.1.1\nnameserver 10.1.1.2\n",
            std::make_pair(QStringLiteral("10.1.1.1"), QStringLiteral("10.1.1.2")) },
        { "nameserver 127.0.0.53\n", "# no servers\n", std::nullopt },
        { "nameserver 127.0.0.53\n", nullptr, std::nullopt },
        // The stub beside another server is a list of its own.
        { "nameserver 127.0.0.53\nnameserver 10.0.0.7\n", "nameserver 10.1.1.1\n",
            std::make_pair(QStringLiteral("127.0.0.53"), QStringLiteral("10.0.0.7")) },
    };
    const auto write = [](const QString& path, const char* text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("resolv.conf"));
        const QString upstream = dir.filePath(QStringLiteral("upstream.conf"));
        write(path, c.text);
        QFile::remove(upstream);
        if (c.upstream)
            write(upstream, c.upstream);
        EXPECT_EQ(systemDnsServers(path, upstream), c.servers) << c.text << " / " << (c.upstream ? c.upstream : "-");
    }
    EXPECT_EQ(systemDnsServers(dir.filePath(QStringLiteral("missing"))), std::nullopt);
    EXPECT_EQ(LogKeeper::count("[DNS] Cannot get network info: ", 0), 1);
}

} // namespace
