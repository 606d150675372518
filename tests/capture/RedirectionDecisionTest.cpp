// The redirection decision of the capture engine as a table of cases over one registry of
// apps: special-purpose destinations, exact and pattern names, the rules' conditions, IPv6 and
// the final server, community servers, and the order of apps.

#include "support/CatalogueFixture.h"
#include "support/FakeCaptureContext.h"

#include "capture/WinpkFilterThread.h"
#include "catalogue/CommunityServer.h"
#include "catalogue/Overwatch.h"

#include <nfapi/inprocess.h>

#include <unistd.h>

#include <set>

namespace {

using boost::asio::ip::make_address;
using capturetest::FakeCaptureContext;
using cataloguetest::CatalogueTest;
using testsupport::LogKeeper;

std::shared_ptr<const FinalServer> server(int id, bool ipv6)
{
    auto s = std::make_shared<FinalServer>();
    s->id = id;
    s->supports_ipv6 = ipv6;
    return s;
}

std::shared_ptr<libbrevano::IpGroup> group(std::uint32_t id, const char* address, std::uint8_t prefix)
{
    auto g = std::make_shared<libbrevano::IpGroup>();
    g->id = id;
    g->ipv4.push_back({ make_address(address).to_v4().to_uint(), prefix });
    return g;
}

std::shared_ptr<Datacenter> datacenter(
    std::uint32_t id, const char* lowest, const char* highest, std::vector<Datacenter::Subnet> subnets)
{
    auto d = std::make_shared<Datacenter>();
    d->id = id;
    d->lowestAddress = make_address(lowest).to_v4().to_uint();
    d->highestAddress = make_address(highest).to_v4().to_uint();
    d->subnets = std::move(subnets);
    return d;
}

std::uint32_t v4(const char* text)
{
    return make_address(text).to_v4().to_uint();
}

class DecisionTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        context.map = capture.map
            = std::make_shared<NetworkMap>(std::vector { server(101, false), server(301, true), server(401, false) });
        registry = new AppsRegistry(nullptr);
        AppsRegistry::setCurrent(registry);
        capture.registry = registry;
        CaptureContext::install(capture);
        (*datacenters)[7] = datacenter(7, "50.0.0.0", "50.0.255.255", { { 0xffffffffu, 0 } });
        (*datacenters)[8] = datacenter(8, "0.0.0.0", "255.255.255.255", { { v4("255.255.255.0"), v4("60.0.0.0") } });
        (*ipGroups)[5] = group(5, "45.10.0.0", 16);
        (*capture.groups)[6] = group(6, "46.0.0.0", 8);
    }
    void TearDown() override
    {
        engine.reset();
        CaptureContext::uninstall(capture);
        CatalogueTest::TearDown();
    }

    // An app of the registry, enabled, pinned to `finalServer` (0: automatic selection).
    App* add(int id, const char* rules, int finalServer = 101, std::vector<std::shared_ptr<Datacenter>> own = {})
    {
        AppDescriptor descriptor;
        descriptor.record = std::make_shared<libbrevano::AppRecord>();
        descriptor.id = id;
        descriptor.name = QStringLiteral("App %1").arg(id);
        descriptor.finalServerIds = { 101, 301, 401 };
        descriptor.datacenters = std::move(own);
        auto* app = new App(
            descriptor, datacenters, parseAppRules(id, QString::fromUtf8(rules), datacenters, ipGroups), registry);
        if (finalServer)
            EXPECT_TRUE(app->switch_to_static_fs(finalServer));
        else
            EXPECT_TRUE(app->switch_to_dynamic_fs_continent(0));
        EXPECT_TRUE(app->enable());
        EXPECT_TRUE(app->is_enabled());
        registry->apps.insert(id, app);
        return app;
    }

    void build() { engine = std::make_shared<WinpkFilterThread>(DivertDriver::NetFilter, nullptr); }

    // "proxify app 10 rule 2", "pass special", "pass"...
    std::string decide(const char* process, std::uint8_t protocol, const char* remote, std::uint16_t remotePort,
        std::uint16_t localPort = 50000)
    {
        const auto remoteAddress = make_address(remote);
        const auto local = remoteAddress.is_v4() ? make_address("10.0.0.2") : make_address("2a00:1::2");
        const auto connection = ConnectionTuple::fromAddresses(protocol, localPort, remotePort, local, remoteAddress);
        ProxyConnOwner owner;
        owner.processId = 4242;
        for (const char* c = process; *c; ++c)
            owner.processName.push_back(wchar_t(*c));
        App* app = nullptr;
        std::shared_ptr<ProxyRule> rule;
        bool special = false;
        const auto verdict = engine->decide_verdict(connection, owner, app, rule, special);
        std::string text = ProxyRule::type_name(verdict);
        if (special)
            text += " special";
        if (app) {
            text += " app " + std::to_string(app->m_id);
            const auto& list = *app->m_rule_list;
            const auto index = std::find(list.begin(), list.end(), rule) - list.begin();
            text += index < std::ptrdiff_t(list.size()) ? " rule " + std::to_string(index) : " community rule";
        }
        return text;
    }

    FakeCaptureContext capture;
    AppsRegistry* registry = nullptr;
    std::shared_ptr<DatacenterTable> datacenters = std::make_shared<DatacenterTable>();
    std::shared_ptr<IpGroupTable> ipGroups = std::make_shared<IpGroupTable>();
    std::shared_ptr<WinpkFilterThread> engine;
};

struct DecisionCase {
    const char* name;
    const char* process;
    std::uint8_t protocol;
    const char* remote;
    std::uint16_t remotePort;
    const char* expected;
};

TEST_F(DecisionTest, EachCaseGivesTheSpecifiedVerdictAppAndRule)
{
    // 10: the game with an exact name; its rules in order.
    add(10,
        "proxify udp { file: shooter.exe; remote_port: 1000-2000 except 1500; }\n" // 0
        "proxify ipv4 tcp { remote_ip: 8.8.8.0/24; }\n" // 1
        "proxify tcp { remote_ip: 9.9.9.9; }\n" // 2
        "proxify tcp { ip_group: 5; }\n" // 3
        "drop tcp { ip_groups: all; }\n" // 4
        "proxify tcp { remote_dc: 7; }\n" // 5
        "proxify tcp { remote_dc: 8; remote_port: 443; }\n" // 6
        "pass tcp { remote_port: 80; }\n", // 7
        301);
    // 20: a pattern that covers the same name, and names of its own.
    add(20, "proxify { file: shoot*.exe; }\n");
    // 30 and 31 share an executable; 30's first matching rule only logs.
    add(30, "logconnection { duration: 10s; file: shared.exe; }\n");
    add(31, "drop { file: shared.exe; }\n");
    // 40: pinned to a server without IPv6; 41 to one with it; 42 automatic over servers of which
    // one carries IPv6; 43 without any route choice.
    add(40, "proxify { file: v6pinned.exe; }\n", 101);
    add(41, "proxify { file: v6capable.exe; }\n", 301);
    add(42, "proxify { file: v6auto.exe; }\n", 0);
    add(43, "proxify { file: v6none.exe; }\n", 101)->reset_route_selection();
    build();

    const DecisionCase cases[] = {
        // Special-purpose destinations pass before any app is asked.
        { "private network", "shooter.exe", 6, "10.1.2.3", 80, "pass special" },
        { "192.168/16 without the option", "shooter.exe", 6, "192.168.1.10", 80, "pass special" },
        { "loopback", "shooter.exe", 17, "127.0.0.1", 1200, "pass special" },
        // Ports with exceptions.
        { "port range start", "shooter.exe", 17, "8.8.4.4", 1000, "proxify app 10 rule 0" },
        { "port below an exception", "shooter.exe", 17, "8.8.4.4", 1499, "proxify app 10 rule 0" },
        { "excepted port", "shooter.exe", 17, "8.8.4.4", 1500, "pass" },
        { "port range end", "shooter.exe", 17, "8.8.4.4", 2000, "proxify app 10 rule 0" },
        // Exact name first; a pattern only for names no exact entry has.
        { "exact name hides the pattern app", "shooter.exe", 6, "8.8.8.8", 25, "proxify app 10 rule 1" },
        { "pattern name", "shootout.exe", 6, "1.2.3.4", 25, "proxify app 20 rule 0" },
        // IPv4-mapped destinations are IPv4 for addresses, groups and datacenters, IPv6 for "ipv4".
        { "mapped destination skips an ipv4-only rule", "shooter.exe", 6, "::ffff:9.9.9.9", 25,
            "proxify app 10 rule 2" },
        { "mapped destination and an ipv4 rule", "shooter.exe", 6, "::ffff:8.8.8.8", 25, "pass" },
        { "mapped destination in an IP group", "shooter.exe", 6, "::ffff:45.10.3.4", 25, "proxify app 10 rule 3" },
        { "mapped destination in a datacenter", "shooter.exe", 6, "::ffff:50.0.1.2", 25, "proxify app 10 rule 5" },
        // IP groups: the rule's own, then every group of the service.
        { "rule's IP group", "shooter.exe", 6, "45.10.200.1", 25, "proxify app 10 rule 3" },
        { "any group of the service", "shooter.exe", 6, "46.1.2.3", 25, "drop app 10 rule 4" },
        // Datacenters: an all-ones mask with address 0 covers the datacenter's range.
        { "all-ones mask, address 0, inside the range", "shooter.exe", 6, "50.0.200.9", 25, "proxify app 10 rule 5" },
        { "outside the datacenter's range", "shooter.exe", 6, "50.1.0.1", 25, "pass" },
        { "masked datacenter entry", "shooter.exe", 6, "60.0.0.77", 443, "proxify app 10 rule 6" },
        { "masked entry, other port", "shooter.exe", 6, "60.0.0.77", 80, "pass app 10 rule 7" },
        // An IPv6 destination skips the group and datacenter conditions: the group rule matches.
        { "IPv6 destination", "shooter.exe", 6, "2606:4700::1111", 25, "proxify app 10 rule 3" },
        // A rule that only logs gives way to the next app with the name.
        { "logconnection gives way", "shared.exe", 6, "1.2.3.4", 80, "drop app 31 rule 0" },
        // The final server and IPv6.
        { "pinned server without IPv6", "v6pinned.exe", 6, "2606:4700::1111", 443, "pass app 40 rule 0" },
        { "pinned server with IPv6", "v6capable.exe", 6, "2606:4700::1111", 443, "proxify app 41 rule 0" },
        { "automatic over an IPv6 server", "v6auto.exe", 6, "2606:4700::1111", 443, "proxify app 42 rule 0" },
        { "no server choice", "v6none.exe", 6, "2606:4700::1111", 443, "proxify app 43 rule 0" },
        { "IPv4 to a pinned server without IPv6", "v6pinned.exe", 6, "1.2.3.4", 443, "proxify app 40 rule 0" },
        // Names no app lists.
        { "unknown process", "browser.exe", 6, "1.2.3.4", 443, "pass" },
        { "empty process name", "", 6, "1.2.3.4", 443, "pass" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(decide(c.process, c.protocol, c.remote, c.remotePort), c.expected) << c.name;
    EXPECT_EQ(LogKeeper::count("won't be proxified because FS cannot proxify IPv6", 1), 1);
}

TEST_F(DecisionTest, DisablingTheExactNameAppLetsThePatternAppDecide)
{
    App* exact = add(10, "proxify { file: shooter.exe; }\n");
    add(20, "drop { file: shoot*.exe; }\n");
    build();
    EXPECT_EQ(decide("shooter.exe", 6, "1.2.3.4", 80), "proxify app 10 rule 0");
    EXPECT_TRUE(exact->disable());
    EXPECT_EQ(decide("shooter.exe", 6, "1.2.3.4", 80), "drop app 20 rule 0");
    std::vector<App*> apps { exact };
    EXPECT_TRUE(engine->find_candidate_apps(L"shooter.exe", apps));
    EXPECT_EQ(apps.size(), 1u);
}

TEST_F(DecisionTest, LongerPatternsAreTriedFirstAndEveryMatchingPatternContributes)
{
    add(10, "pass { file: *.exe; }\n");
    add(20, "proxify { file: shoot*.exe; }\n");
    build();
    std::vector<App*> apps;
    ASSERT_TRUE(engine->find_candidate_apps(L"shootout.exe", apps));
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0]->m_id, 20u);
    EXPECT_EQ(apps[1]->m_id, 10u);
    EXPECT_FALSE(engine->find_candidate_apps(L"readme.txt", apps));
    EXPECT_TRUE(apps.empty());
}

TEST_F(DecisionTest, TheOptionKeeps192168ForTheRules)
{
    add(10, "proxify { file: lan.exe; }\n");
    capture.options.insert("dont-ignore-19216800");
    build();
    EXPECT_EQ(decide("lan.exe", 6, "192.168.1.10", 80), "proxify app 10 rule 0");
    EXPECT_EQ(decide("lan.exe", 6, "10.1.2.3", 80), "pass special");
    EXPECT_EQ(LogKeeper::count("[Proxy] Do not ignore 192.168.0.0/16", 4), 1);
}

TEST_F(DecisionTest, TheOptionKeepsUniqueLocalAddressesForTheRules)
{
    add(10, "proxify { file: lan.exe; }\n", 301);
    build();
    EXPECT_EQ(decide("lan.exe", 6, "fd00:192:168:77::17", 80), "pass special");
    capture.options.insert("dont-ignore-fc00");
    build();
    EXPECT_EQ(decide("lan.exe", 6, "fd00:192:168:77::17", 80), "proxify app 10 rule 0");
    EXPECT_EQ(decide("lan.exe", 17, "fc00::1", 80), "proxify app 10 rule 0");
    EXPECT_EQ(decide("lan.exe", 6, "fe80::1", 80), "pass special");
    EXPECT_EQ(decide("lan.exe", 6, "192.168.1.10", 80), "pass special") << "the IPv4 range has an option of its own";
    EXPECT_EQ(LogKeeper::count("[Proxy] Do not ignore fc00::/7", 4), 1);
}

// A connection the routing library would not relay goes direct instead of to the local server,
// where it could only fail (an IPv6 one reaching [::1], an IPv4 one to a server whose routes have
// gone); those it relays are proxified as the rules say.
TEST_F(DecisionTest, ConnectionsTheLibraryWillNotRelayGoDirect)
{
    add(41, "proxify { file: v6capable.exe; }\n", 301);
    build();
    std::vector<std::string> asked;
    engine->set_relay_check([&](App* app, const std::shared_ptr<ProxyRule>& rule, const ConnectionTuple& connection) {
        EXPECT_TRUE(app && rule);
        asked.push_back(connection.destination().to_string());
        return connection.remotePort == 443 ? std::string() : std::string("No route to any final server of the choice");
    });
    EXPECT_EQ(decide("v6capable.exe", 6, "2606:4700::1111", 443), "proxify app 41 rule 0");
    EXPECT_EQ(decide("v6capable.exe", 17, "2606:4700::1111", 27015), "pass app 41 rule 0");
    EXPECT_EQ(decide("v6capable.exe", 6, "1.2.3.4", 27015), "pass app 41 rule 0");
    EXPECT_EQ(decide("v6capable.exe", 17, "1.2.3.4", 443), "proxify app 41 rule 0");
    EXPECT_EQ(asked, (std::vector<std::string> { "2606:4700::1111", "2606:4700::1111", "1.2.3.4", "1.2.3.4" }));
    EXPECT_EQ(LogKeeper::count("won't be proxified: No route to any final server of the choice", 1), 2);
}

TEST_F(DecisionTest, ASelectedCommunityServerDecidesWithItsOwnRules)
{
    App* app = add(10, "proxify { file: shooter.exe; }\n");
    auto community = std::make_shared<CommunityServer>(libbrevano::CommunityServerEntry {});
    community->id = 77;
    const auto rules = parseAppRules(10, QStringLiteral("drop { remote_port: 27015; }\n"), datacenters, ipGroups);
    community->rule_list = rules.rule_list;
    app->add_community_server(community, rules, datacenters);
    ASSERT_TRUE(app->change_community_server(77));
    build();
    EXPECT_EQ(decide("shooter.exe", 17, "1.2.3.4", 27015), "drop app 10 community rule");
    // The app's own proxify rule no longer applies.
    EXPECT_EQ(decide("shooter.exe", 17, "1.2.3.4", 27016), "pass");
}

TEST_F(DecisionTest, APatternWithTwoAsterisksIsReportedAndTheOtherNamesStay)
{
    App* app = add(10, "proxify { file: good.exe; }\n");
    // The rules language refuses such a name itself; the catalogue may still hold one.
    app->m_file_patterns.insert(u"a*b*.exe");
    build();
    ASSERT_EQ(capture.errors.size(), 1u);
    EXPECT_EQ(capture.errors[0].first, QStringLiteral("Error"));
    EXPECT_TRUE(capture.errors[0].second.startsWith(QStringLiteral("[WinpkFilterThread] error: ")));
    EXPECT_EQ(LogKeeper::count("[WinpkFilterThread] error: ", 0), 1);
    EXPECT_EQ(decide("good.exe", 6, "1.2.3.4", 80), "proxify app 10 rule 0");
}

// The game whose destination server is pinned: its UDP flows to the other servers' ranges are
// dropped before its rules are asked; TCP, and the pinned server's range, go by the rules.
TEST_F(DecisionTest, APinnedDestinationServerDropsTheOthersUdp)
{
    AppDescriptor descriptor;
    descriptor.record = std::make_shared<libbrevano::AppRecord>();
    descriptor.id = 33;
    descriptor.name = QStringLiteral("Overwatch");
    descriptor.finalServerIds = { 101 };
    auto* game = new Overwatch(descriptor, datacenters,
        parseAppRules(33,
            QStringLiteral("proxify { file: overwatch.exe; remote_ip: 70.0.0.0/8; }\n"
                           "forceregion udp { name: Europe; alias: eu; remote_ip: 70.1.0.0/16; }\n"
                           "forceregion udp { name: Americas; alias: na; remote_ip: 70.2.0.0/16; }\n"),
            datacenters, ipGroups),
        registry);
    EXPECT_TRUE(game->switch_to_static_fs(101));
    EXPECT_TRUE(game->enable());
    registry->apps.insert(33, game);
    build();
    EXPECT_EQ(decide("overwatch.exe", 17, "70.2.0.5", 3478), "proxify app 33 rule 0");

    ASSERT_TRUE(game->select_specific_ds(0));
    const DecisionCase cases[] = {
        { "UDP to the other server", "overwatch.exe", 17, "70.2.0.5", 3478, "drop" },
        { "mapped UDP to the other server", "overwatch.exe", 17, "::ffff:70.2.0.5", 3478, "drop" },
        { "TCP to the other server", "overwatch.exe", 6, "70.2.0.5", 443, "proxify app 33 rule 0" },
        { "UDP to the pinned server", "overwatch.exe", 17, "70.1.0.5", 3478, "proxify app 33 rule 0" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(decide(c.process, c.protocol, c.remote, c.remotePort), c.expected) << c.name;

    EXPECT_TRUE(game->clear_specific_ds());
    EXPECT_EQ(decide("overwatch.exe", 17, "70.2.0.5", 3478), "proxify app 33 rule 0");
}

TEST_F(DecisionTest, WithoutARegistryEveryDecisionPasses)
{
    capture.registry = nullptr;
    build();
    EXPECT_EQ(decide("shooter.exe", 6, "1.2.3.4", 80), "pass");
    EXPECT_EQ(LogKeeper::count("[Proxy] Apps registry is unavailable", 1), 1);
}

TEST_F(DecisionTest, ProcessNamesComeFromTheDriverElseFromTheSystem)
{
    build();
    nfapi::inprocess::SimulatedProcess game(4242, "C:\\Games\\Shooter\\Shooter.EXE");
    bool fromKernel = false;
    EXPECT_EQ(engine->process_name(4242, &fromKernel), L"shooter.exe");
    EXPECT_TRUE(fromKernel);
    char self[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string own = std::string(self).substr(std::string(self).rfind('/') + 1);
    EXPECT_EQ(engine->process_name(std::uint32_t(::getpid())), std::wstring(own.begin(), own.end()));
    EXPECT_EQ(engine->process_name(0, &fromKernel), L"");
    EXPECT_FALSE(fromKernel);
    // No such process: neither the driver nor the system knows a name.
    EXPECT_EQ(engine->process_name(0x7ffffff0, &fromKernel), L"");
    EXPECT_FALSE(fromKernel);

    ProxyConnOwner owner;
    owner.processId = 4242;
    owner.processName = L"shooter.exe";
    EXPECT_EQ(WinpkFilterThread::owner_text(owner), "shooter.exe (pid 4242)");
}

TEST(ConnectionTupleRecordsTest, DriverRecordsGiveTheirEnds)
{
    nfapi::NF_TCP_CONN_INFO tcp {};
    tcp.ip_family = nfapi::NF_AF_INET6;
    const std::uint8_t local[] = { 23, 0, 0xc3, 0x50 };
    std::memcpy(tcp.localAddress, local, sizeof local);
    tcp.localAddress[8 + 15] = 1; // ::1
    std::memcpy(tcp.remoteAddress, local, 2);
    tcp.remoteAddress[3] = 80;
    tcp.remoteAddress[8 + 10] = tcp.remoteAddress[8 + 11] = 0xff;
    tcp.remoteAddress[8 + 12] = 8;
    tcp.remoteAddress[8 + 15] = 8;
    const auto connection = ConnectionTuple::fromTcpConnInfo(&tcp);
    EXPECT_EQ(connection.toString(), "[TCP] ::1:50000 -> ::ffff:8.0.0.8:80");
    EXPECT_EQ(connection.destination(), make_address("8.0.0.8"));

    nfapi::NF_UDP_CONN_INFO udp {};
    udp.ip_family = nfapi::NF_AF_INET;
    udp.localAddress[0] = 2;
    udp.localAddress[2] = 0x0c;
    udp.localAddress[3] = 0x02;
    udp.localAddress[4] = 127;
    udp.localAddress[7] = 1;
    const auto socket = ConnectionTuple::fromUdpConnInfo(&udp);
    EXPECT_EQ(socket.toString(), "[UDP] 127.0.0.1:3074 -> 0.0.0.0:0");
    udp.ip_family = nfapi::NF_AF_INET6;
    std::memset(udp.localAddress, 0, sizeof udp.localAddress);
    udp.localAddress[0] = 23;
    EXPECT_EQ(ConnectionTuple::fromUdpConnInfo(&udp).toString(), "[UDP] :::0 -> :::0");
}

} // namespace
