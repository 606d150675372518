#include "RulesTestSupport.h"

#include <gtest/gtest.h>

using namespace rulestest;

TEST(ProxyRuleExport, KindsAndTypeNames)
{
    struct Case {
        std::string text;
        std::uint8_t kind;
        const char* name;
    };
    const std::vector<Case> cases = {
        { "default { tcp_bridges: 1; }", ProxyRule::Default, "default" },
        { "define { x: a; }", ProxyRule::Define, "define" },
        { "proxify { }", ProxyRule::Proxify, "proxify" },
        { "drop { }", ProxyRule::Drop, "drop" },
        { "pass { }", ProxyRule::Pass, "pass" },
        { "redirect a to b;", ProxyRule::Redirect, "redirect" },
        { "logconnection { duration: 1s; }", ProxyRule::LogConnection, "log_conn" },
        { "logerror { }", ProxyRule::LogError, "log_err" },
        { "forceregion { }", ProxyRule::ForceRegion, "unknown" },
        { "foo { }", ProxyRule::Undefined, "unknown" },
    };
    for (const auto& c : cases) {
        const auto rule = parseOne(c.text);
        EXPECT_EQ(rule->kind, c.kind) << c.text;
        EXPECT_STREQ(rule->type_name(), c.name) << c.text;
    }
    EXPECT_STREQ(ProxyRule::type_name(200), "unknown");

    // One record per top-level statement, in text order.
    const auto rules = parse("define { x: a.exe; }\ndefault { }\nproxify { file: $x; }\n[off] pass { }\nfoo { }");
    std::vector<std::uint8_t> kinds;
    for (const auto& rule : *rules)
        kinds.push_back(rule->kind);
    EXPECT_EQ(kinds, (std::vector<std::uint8_t> { 1, 0, 2, 4, 9 }));
}

TEST(ProxyRuleExport, HeaderBits)
{
    struct Case {
        std::string text;
        bool hasProtocol;
        std::uint8_t protocol;
        bool ipv4;
        bool ipv6;
    };
    const std::vector<Case> cases = {
        { "pass { }", false, 0, true, true },
        { "pass udp { }", true, 17, true, true },
        { "drop tcp ipv4 { }", true, 6, true, false },
        { "logerror ipv6 { }", false, 0, false, true },
        { "forceregion ipv6 udp { }", true, 17, false, true },
        { "proxify ipv4 via 1 icmp { }", false, 0, true, false },
        { "logconnection tcp { duration: 1s; }", true, 6, true, true },
        { "default { }", false, 0, true, true },
        { "redirect a to b;", false, 0, true, true },
    };
    for (const auto& c : cases) {
        const auto rule = parseOne(c.text);
        EXPECT_EQ(rule->has_protocol, c.hasProtocol) << c.text;
        EXPECT_EQ(rule->protocol, c.protocol) << c.text;
        EXPECT_EQ(rule->allows_ipv4, c.ipv4) << c.text;
        EXPECT_EQ(rule->allows_ipv6, c.ipv6) << c.text;
    }
}

TEST(ProxyRuleExport, AttributeBits)
{
    struct Case {
        std::string text;
        bool off, cdn, dns, launcher, launcherEnabled;
    };
    const std::vector<Case> cases = {
        { "pass { }", false, false, false, false, false },
        { "[off] pass { }", true, false, false, false, false },
        { "[cdn] redirect a to b;", false, true, false, false, false },
        { "[dns] redirect a to 1.2.3.4;", false, false, true, false, false },
        { "[launcher] proxify { }", false, false, false, true, false },
        { "[launcher enabled][off] [dns] drop { }", true, false, true, true, true },
        { "[off] define { x: y; }", true, false, false, false, false },
        { "[cdn] foo { }", false, false, false, false, false },
    };
    for (const auto& c : cases) {
        const auto rule = parseOne(c.text);
        EXPECT_EQ(rule->off, c.off) << c.text;
        EXPECT_EQ(rule->cdn, c.cdn) << c.text;
        EXPECT_EQ(rule->dns, c.dns) << c.text;
        EXPECT_EQ(rule->launcher, c.launcher) << c.text;
        EXPECT_EQ(rule->launcher_enabled, c.launcherEnabled) << c.text;
    }
}

TEST(ProxyRuleExport, BodyFieldsAndTheirCreationValues)
{
    const auto empty = parseOne("pass { }");
    EXPECT_TRUE(empty->files.empty());
    EXPECT_FALSE(empty->domain_names);
    EXPECT_FALSE(empty->remote_ips);
    EXPECT_TRUE(empty->remote_datacenters.empty());
    EXPECT_TRUE(empty->ip_groups.empty());
    EXPECT_TRUE(empty->remote_ports.empty());
    EXPECT_FALSE(empty->local_ports);
    EXPECT_FALSE(empty->duration);
    EXPECT_FALSE(empty->name);
    EXPECT_FALSE(empty->alias);
    EXPECT_FALSE(empty->settings);
    EXPECT_FALSE(empty->redirect);
    EXPECT_FALSE(empty->problems);
    EXPECT_FALSE(empty->all_datacenters || empty->all_ip_groups);
    EXPECT_EQ(empty->bridges.presence, 0);

    const auto settings = parseOne("default { tcp_bridges: 2; udp_bridges: 3; icmp_bridges: 1;\n"
                                   "tcp_connection_routes: 2 tcp, 1 udp; udp_connection_routes: 4 udp;\n"
                                   "semi_auto_fs: true; colour: red; shade: x y z; }");
    ASSERT_TRUE(settings->settings);
    const RuleSettings& s = *settings->settings;
    EXPECT_EQ(s.presence, 15);
    EXPECT_EQ(s.tcp_bridges, 2);
    EXPECT_EQ(s.udp_bridges, 3);
    EXPECT_EQ(s.icmp_bridges, 1);
    EXPECT_EQ(s.tcp_routes_over_tcp, 2);
    EXPECT_EQ(s.tcp_routes_over_udp, 1);
    EXPECT_EQ(s.udp_routes_over_tcp, 0);
    EXPECT_EQ(s.udp_routes_over_udp, 4);
    EXPECT_EQ(s.semi_auto_fs, true);
    EXPECT_EQ(settings->problems, (std::vector<std::string> { "Unknown key: colour", "Unknown key: shade" }));

    // A "tcp_bridges" item in a proxify body and "via" in its header are independent.
    const auto proxify = parseOne("proxify via 2 tcp { tcp_bridges: 5; }");
    EXPECT_EQ(proxify->bridges.tcp, 2);
    EXPECT_EQ(proxify->settings->tcp_bridges, 5);

    const auto region
        = parseOne("forceregion { remote_ip: 198.51.100.0/24; name: west; alias: w; remote_port: 9000; }");
    EXPECT_EQ(region->kind, ProxyRule::ForceRegion);
    ASSERT_TRUE(region->remote_ips);
    EXPECT_TRUE(region->remote_ips->find("198.51.100.20"));
    EXPECT_EQ(region->name, "west");
    EXPECT_EQ(region->alias, "w");
    EXPECT_TRUE(region->remote_ports[0].contains(9000));
}

TEST(ProxyRuleExport, BridgeTotalsAndPortRanges)
{
    struct TotalCase {
        BridgeCounts counts;
        std::uint8_t total;
    };
    const TotalCase totals[] = {
        { { 0, 5, 5, 5 }, 0 }, { { BridgeCounts::Tcp, 2, 7, 9 }, 2 },
        { { BridgeCounts::Udp | BridgeCounts::Icmp, 2, 7, 9 }, 16 }, { { 7, 200, 100, 0 }, 44 }, // the 8-bit sum wraps
    };
    for (const auto& [counts, total] : totals)
        EXPECT_EQ(counts.total(), total);

    const PortRangeValue range { 1000, 2000, { 1500, 1600 } };
    for (const auto& [port, inside] : std::vector<std::pair<std::uint16_t, bool>> { { 999, false }, { 1000, true },
             { 1499, true }, { 1500, false }, { 1600, false }, { 2000, true }, { 2001, false } })
        EXPECT_EQ(range.contains(port), inside) << port;
    EXPECT_FALSE((PortRangeValue { 2000, 1000, {} }.contains(1500))) << "a reversed range holds nothing";
}
