// The session's ping rule: how a rule maps to the routing library's protocol codes, how a reply
// is read, and which replies are applied.
// Not under ThreadSanitizer: the monitor runs on one thread, and the only other is Qt's own HTTP
// thread, whose hand-overs to the event loop Qt orders with locks the sanitizer cannot see (every
// report lies inside Qt's stripped libraries, where no suppression can name it without hiding
// races of ours on any thread Qt starts), so the suite is left out of the tsan label.
#include "monitoring/PingRuleMonitor.h"
#include "support/FakeWebServiceContext.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <libbrevano/network_map.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::LoopbackHttpServer;
using Exchange = LoopbackHttpServer::Exchange;

std::optional<bool> flag(const char* text)
{
    if (!std::strcmp(text, "-"))
        return std::nullopt;
    return !std::strcmp(text, "true");
}

void setRemoteCodes(int upper, int lower)
{
    libbrevano::UpperPingProtocols::m_remote_protocols.store(upper);
    libbrevano::LowerPingProtocols::m_remote_protocols.store(lower);
}

std::pair<int, int> remoteCodes()
{
    return { libbrevano::UpperPingProtocols::m_remote_protocols.load(),
        libbrevano::LowerPingProtocols::m_remote_protocols.load() };
}

PingRuleMonitor::Session signedIn(bool* metered = nullptr)
{
    return { [] { return QStringLiteral("token-1"); }, [metered] { return metered && *metered; } };
}

TEST(PingRuleMonitor, mapsEachProtocolCombinationToItsCodeAndRefusesABadOneWhole)
{
    struct Case {
        const char* icmp;
        const char* tcp;
        const char* udp;
        const char* ipv4;
        const char* ipv6;
        int upper; // -1: refused
        int lower; // -1: refused
    };
    const Case cases[] = {
        { "-", "-", "-", "-", "-", 0, 0 },
        { "true", "false", "-", "true", "-", 1, 1 },
        { "true", "true", "-", "-", "-", -1, 0 },
        { "true", "-", "true", "-", "-", -1, 0 },
        { "-", "true", "-", "true", "true", 2, 2 },
        { "false", "-", "true", "false", "-", 3, 0 },
        { "-", "true", "true", "-", "false", 4, 0 },
        { "false", "false", "-", "-", "-", 0, 0 },
        { "-", "false", "-", "-", "-", 0, 0 },
        { "-", "-", "false", "-", "-", 0, 0 },
        // A refused lower layer keeps the upper code of the rule in force too.
        { "-", "true", "true", "-", "true", 4, -1 },
        { "-", "-", "-", "false", "true", 0, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.icmp << ' ' << c.tcp << ' ' << c.udp << ' ' << c.ipv4 << ' ' << c.ipv6);
        testsupport::LogCapture log;
        PingRule before;
        before.rateLimit = 40;
        before.useIcmp = true;
        before.useIpv4 = true;
        setRemoteCodes(0, 0);
        PingRuleMonitor monitor(before, nullptr, nullptr, signedIn());
        ASSERT_EQ(monitor.rateLimit(), 40);
        ASSERT_EQ(remoteCodes(), std::make_pair(1, 1));

        PingRule rule;
        rule.useIcmp = flag(c.icmp);
        rule.useTcp = flag(c.tcp);
        rule.useUdp = flag(c.udp);
        rule.useIpv4 = flag(c.ipv4);
        rule.useIpv6 = flag(c.ipv6);
        const bool refused = c.upper < 0 || c.lower < 0;
        EXPECT_EQ(monitor.applyRule(rule), !refused);
        if (refused) {
            EXPECT_EQ(remoteCodes(), std::make_pair(1, 1));
            EXPECT_EQ(monitor.rateLimit(), 40);
            EXPECT_TRUE(log.contains(c.upper < 0 ? "Bad combination of upper layer ping protocols"
                                                 : "Bad combination of lower layer ping protocols."));
        } else {
            EXPECT_EQ(remoteCodes(), std::make_pair(c.upper, c.lower));
            // A rule without a rate limit removes the earlier one.
            EXPECT_EQ(monitor.rateLimit(), std::nullopt);
        }
    }
}

TEST(PingRuleMonitor, readsAReplysRuleKeyByKey)
{
    const auto read
        = [](const char* json) { return PingRuleMonitor::readRule(QJsonDocument::fromJson(json).object()); };
    const PingRule odd = read(R"({"useIcmp":"yes","useTcp":1,"rateLimit":12.5,"threadsMin":"4",
        "threadsMax":3000000000,"pingOnlyBridgesInFsContinent":true,"other":1})");
    EXPECT_EQ(odd.useIcmp, false);
    EXPECT_EQ(odd.useTcp, false);
    EXPECT_EQ(odd.useUdp, std::nullopt);
    EXPECT_EQ(odd.rateLimit, 0);
    EXPECT_EQ(odd.threadsMin, 0);
    EXPECT_EQ(odd.threadsMax, 0);
    EXPECT_EQ(odd.pingOnlyBridgesInFsContinent, true);

    const PingRule plain = read(R"({"useUdp":true,"useIpv4":true,"rateLimit":-20,"threadsMin":2,"threadsMax":8})");
    EXPECT_EQ(plain.useUdp, true);
    EXPECT_EQ(plain.useIpv4, true);
    EXPECT_EQ(plain.rateLimit, -20);
    EXPECT_EQ(plain.threadsMin, 2);
    EXPECT_EQ(plain.threadsMax, 8);
    EXPECT_EQ(read("{}"), PingRule {});
}

// The service side of the requests: answers queued by the test, each request kept.
struct RuleService {
    LoopbackHttpServer server;
    FakeWebServiceContext context;
    QList<Exchange> waiting;

    RuleService()
    {
        EXPECT_TRUE(server.listen());
        context.endpoints << server.baseAddress();
        server.route(PingRuleMonitor::requestPath, [this](const Exchange& e) { waiting << e; });
    }
    bool waitForRequests(int count)
    {
        return QTest::qWaitFor([&] { return waiting.size() >= count; }, testsupport::walkStepBoundMs);
    }
};

TEST(PingRuleMonitor, asksWhenTheNetworkComesOnlineAndAppliesOnlyTheNewestRequestsReply)
{
    testsupport::LogCapture log;
    RuleService service;
    bool metered = true;
    PingRuleMonitor monitor(std::nullopt, nullptr, nullptr, signedIn(&metered));

    monitor.onReachabilityChanged(QNetworkInformation::Reachability::Disconnected);
    monitor.onReachabilityChanged(QNetworkInformation::Reachability::Online);
    ASSERT_TRUE(service.waitForRequests(1));
    const auto body = QJsonDocument::fromJson(service.waiting[0].request().body).object();
    EXPECT_EQ(body, (QJsonObject { { "authentication_token", "token-1" }, { "os", 1 }, { "is_mobile_isp", true } }));
    EXPECT_EQ(service.waiting[0].request().header("Content-Type"), "application/json");

    metered = false;
    monitor.onReachabilityChanged(QNetworkInformation::Reachability::Online);
    ASSERT_TRUE(service.waitForRequests(2));
    EXPECT_EQ(service.server.requestCount(), 2);
    EXPECT_FALSE(QJsonDocument::fromJson(service.waiting[1].request().body)["is_mobile_isp"].toBool());

    // The newer request is answered first; the older answer arrives late and is dropped.
    service.waiting[1].respond(200, R"({"pingRule":{"useTcp":true,"threadsMin":2,"threadsMax":6}})",
        { { "Content-Type", "application/json" } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitor.threadsMax() == 6; }, testsupport::walkStepBoundMs));
    service.waiting[0].respond(200, R"({"pingRule":{"useIcmp":true,"rateLimit":50}})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains("Ping rule reply dropped"); }, testsupport::walkStepBoundMs));
    EXPECT_EQ(libbrevano::UpperPingProtocols::m_remote_protocols.load(), 2);
    EXPECT_EQ(monitor.rateLimit(), std::nullopt);
    EXPECT_TRUE(log.contains("Applied new ping rule: TCP/Automatic, threads is 2..6"));
}

TEST(PingRuleMonitor, aReplyThatCannotBeUsedKeepsTheRuleInForce)
{
    struct Case {
        const char* name;
        int status;
        const char* body;
        const char* logged;
    };
    const Case cases[] = {
        { "service error", 404, "{}", "Cannot get ping rule: " },
        { "array", 200, "[1,2]", "Cannot parse received ping rule from JSON" },
        { "no rule", 200, R"({"other":1})", "Response does not contain a ping rule" },
        { "bad combination", 200, R"({"pingRule":{"useIcmp":true,"useUdp":true}})", "Cannot apply ping rule" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        RuleService service;
        PingRule initial;
        initial.useUdp = true;
        initial.rateLimit = 30;
        PingRuleMonitor monitor(initial, nullptr, nullptr, signedIn());
        monitor.onReachabilityChanged(QNetworkInformation::Reachability::Online);
        ASSERT_TRUE(service.waitForRequests(1));
        service.waiting[0].respond(c.status, c.body);
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(c.logged); }, testsupport::walkStepBoundMs));
        EXPECT_EQ(monitor.currentRule(), initial);
        EXPECT_EQ(libbrevano::UpperPingProtocols::m_remote_protocols.load(), 3);
    }
}

TEST(PingRuleMonitor, withoutEndpointsOrAccountTheRequestFailsQuietly)
{
    testsupport::LogCapture log;
    FakeWebServiceContext noEndpoints;
    PingRuleMonitor monitor(std::nullopt, nullptr, nullptr, signedIn());
    EXPECT_TRUE(monitor.requestRule());
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains("Cannot get ping rule: "); }, testsupport::walkStepBoundMs));

    PingRuleMonitor signedOut(std::nullopt, nullptr, nullptr, { [] { return QString(); }, [] { return false; } });
    signedOut.onReachabilityChanged(QNetworkInformation::Reachability::Online);
    EXPECT_TRUE(log.contains("Account is not defined"));
    EXPECT_TRUE(log.contains("Cannot request new ping rule"));

    // No way to know the network: nothing is ever asked, the sign-in's rule holds all the same.
    PingRule initial;
    initial.rateLimit = 5;
    PingRuleMonitor blind(initial, nullptr, nullptr);
    EXPECT_EQ(blind.rateLimit(), 5);
    EXPECT_FALSE(blind.requestRule());
    EXPECT_TRUE(log.contains("Ping rules will not be updated because network information is not available"));
}

} // namespace
