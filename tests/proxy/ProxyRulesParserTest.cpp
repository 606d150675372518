#include "RulesTestSupport.h"

#include <gtest/gtest.h>

using namespace rulestest;

namespace {

std::vector<std::string> fileTexts(const ProxyRule& rule)
{
    std::vector<std::string> out;
    for (const auto& pattern : rule.files)
        out.push_back(QString::fromStdU16String(pattern.text()).toStdString());
    return out;
}

std::vector<std::string> strings(std::initializer_list<const char*> items)
{
    return std::vector<std::string>(items.begin(), items.end());
}

} // namespace

// Every failure of the language, with the error class it is raised as.
TEST(ProxyRulesParser, EveryFailureMessage)
{
    struct Case {
        std::string text;
        std::string failure;
    };
    const std::vector<Case> cases = {
        // lexer and statement level
        { "{", "invalid_argument: Cannot parse token: {" },
        { "5", "invalid_argument: Cannot parse token: 5" },
        { "pass ; { }", "invalid_argument: Cannot parse token: ;" },
        { "[off, cdn] pass { }", "invalid_argument: Cannot parse token: ," },
        { "[off cdn] pass { }", "invalid_argument: Cannot parse token: cdn" },
        { "[colour] pass { }", "invalid_argument: Cannot parse token: colour" },
        { "pass { } }", "invalid_argument: Cannot parse token: }" },
        { "PASS FOO { }", "invalid_argument: Cannot parse token: foo" },
        { "default tcp { }", "invalid_argument: Cannot parse token: tcp" },
        { "pass { file; }", "invalid_argument: Cannot parse token: ;" },
        // an empty executable name would match every program; a brace in the list is a missing ";"
        { "pass { file: ; }", "invalid_argument: Empty file name at line 1" },
        { "pass {\n  file: a.exe, ;\n}", "invalid_argument: Empty file name at line 2" },
        { "pass { file: a.exe,, b.exe; }", "invalid_argument: Empty file name at line 1" },
        { "pass {\n  file: a.exe\n}", "invalid_argument: Missing `;` after the file names at line 3" },
        { "// rules\nproxify { file: a.exe }", "invalid_argument: Missing `;` after the file names at line 2" },
        { "pass { file: a.exe, {b} }", "invalid_argument: Missing `;` after the file names at line 1" },
        // headers
        { "pass tcp udp { }", "invalid_argument: Protocol has been already defined" },
        { "proxify udp tcp { }", "invalid_argument: Protocol has been already defined" },
        { "drop ipv4 ipv6 { }", "invalid_argument: IP version has been already defined" },
        { "proxify via 2 udp via 3 tcp { }", "invalid_argument: Number of bridges has been already defined" },
        { "proxify via 2 gre { }", "invalid_argument: Unknown bridge protocol: gre" },
        { "proxify via tcp { }", "invalid_argument: Cannot parse token: tcp" },
        { "proxify 2 { }", "invalid_argument: Cannot parse token: 2" },
        { "proxify via 256 tcp { }", "invalid_argument: Cannot convert to 8-bit unsigned" },
        // redirect
        { "redirect to.example to 10.1.2.3;", "invalid_argument: Source domain name is not defined" },
        { "redirect ;", "invalid_argument: Source domain name is not defined" },
        { "redirect a.example\nto 10.1.2.3;", "invalid_argument: Destination domain name is not defined" },
        // numbers
        { "default { tcp_bridges: 1 2; }", "invalid_argument: Number of bridge has been already defined" },
        { "default { udp_bridges: 256; }", "invalid_argument: Cannot convert to 8-bit unsigned" },
        { "default { tcp_connection_routes: 1 2 tcp; }",
            "invalid_argument: Number of bridges has been already defined" },
        { "default { tcp_connection_routes: tcp 2; }", "invalid_argument: Number of bridges has not been defined" },
        { "default { tcp_connection_routes: udp; }", "invalid_argument: Number of bridges has not been defined" },
        { "default { udp_connection_routes: 2 icmp; }", "invalid_argument: Unknown protocol" },
        { "default { udp_connection_routes: 999 tcp; }", "invalid_argument: Cannot convert to 8-bit unsigned" },
        { "default { semi_auto_fs: yes; }", "invalid_argument: Invalid boolean value: yes" },
        { "default { semi_auto_fs: 1; }", "invalid_argument: Cannot parse token: 1" },
        { "pass { remote_port: 70000; }", "invalid_argument: Cannot convert port to 16-bit unsigned" },
        { "pass { local_port: 1-99999999999999999999; }", "invalid_argument: Cannot convert port to 16-bit unsigned" },
        { "pass { remote_port: 80 except 81; }", "invalid_argument: Cannot parse token: except" },
        { "pass { remote_port: 80,; }", "invalid_argument: Cannot parse token: ;" },
        { "pass { remote_port: 1-2 except (3; }", "invalid_argument: Cannot parse token: ;" },
        { "logconnection { duration: 4294967296s; }", "invalid_argument: Cannot convert to 32-bit unsigned" },
        { "logconnection { duration: 10; }", "invalid_argument: Cannot parse token: 10" },
        // variables
        { "pass { file: $games; }", "runtime_error: Variable `$games` is undefined" },
        { "pass { file: $games; }\ndefine { games: a.exe; }", "runtime_error: Variable `$games` is undefined" },
        { "define { x: ; }\npass { file: $x; }", "runtime_error: Variable `$x` is undefined" },
        { "pass { remote_dc: $; }", "runtime_error: Variable `$` is undefined" },
        { "define { x: a:b; }", "invalid_argument: Cannot parse token: :" },
        // ids and ranges
        { "pass { remote_dc: eu; }", "invalid_argument: Bad datacenter ID: eu" },
        { "pass { remote_dc: 4294967296; }", "invalid_argument: Bad datacenter ID: 4294967296" },
        { "pass { ip_group: x; }", "invalid_argument: Bad ip_group ID: x" },
        { "pass { remote_ip: 300.1.1.1; }", "invalid_argument: Bad IP-range: 300.1.1.1" },
        { "pass { remote_ip: 10.0.0.1 10.0.0.2; }", "invalid_argument: Bad IP-range: 10.0.0.110.0.0.2" },
        { "pass { remote_ip: 10.0.0.0/33; }", "invalid_argument: Bad IP-range: 10.0.0.0/33" },
        { "pass { remote_ip: 10.0.0.1-5; }", "invalid_argument: Cannot parse token: -" },
        // export
        { "logconnection { file: a.exe; }", "invalid_argument: Rule logconnection must have duration" },
        { "logconnection { duration: ; }", "logic_error: No duration to export" },
        { "[cdn][cdn] pass { }", "logic_error: The rule already has attribute `cdn`" },
        { "[dns] [dns] redirect a to b;", "logic_error: The rule already has attribute `dns`" },
        { "[launcher][launcher enabled] pass { }", "logic_error: The rule already has attribute `launcher`" },
        { "pass { file: a*b*c.exe; }", "logic_error: Multiple asterisk (*) is not supported: a*b*c.exe" },
        { "default { tcp_bridges: 2; tcp_bridges: 3; }",
            "logic_error: Allow only one default value for number of TCP bridges" },
        { "default { udp_bridges: 2; udp_bridges: 3; }",
            "logic_error: Allow only one default value for number of UDP bridges" },
        { "default { tcp_connection_routes: ; }", "logic_error: No connection routes defined" },
        { "default { tcp_connection_routes: 1 tcp; tcp_connection_routes: 1 udp; }",
            "logic_error: TCP connection routes has been already defined" },
        { "default { udp_connection_routes: 1 tcp; udp_connection_routes: 1 udp; }",
            "logic_error: UDP connection routes has been already defined" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOf(c.text), c.failure) << c.text;

    EXPECT_EQ(failureOf("pass { remote_dc: 1; }", nullptr), "logic_error: Datacenterts is undefined");
    EXPECT_EQ(failureOf("pass { remote_dc: all; }", nullptr), "no error") << "all needs no table";
}

TEST(ProxyRulesParser, CaseCommentsAndLineEnds)
{
    EXPECT_EQ(parseOne("PROXIFY { }")->kind, ProxyRule::Proxify);
    EXPECT_EQ(fileTexts(*parseOne("Pass { File: Game.EXE; }")), strings({ "game.exe" }));

    EXPECT_TRUE(parse("// proxify { }\n")->empty());
    EXPECT_TRUE(parse("// proxify { }\r pass { }")->empty()) << "a carriage return does not end a comment";
    EXPECT_EQ(parse("// note\npass { }")->size(), 1u);
    EXPECT_TRUE(parse("")->empty());
    EXPECT_TRUE(parse(" \r\n\t\n")->empty());

    // A comment start counts inside an open statement; the statement goes on next line.
    const auto rule = parseOne("pass { file: a//b.exe;\n; }");
    EXPECT_EQ(fileTexts(*rule), strings({ "a" }));

    // A text that ends in a statement word opens that statement.
    const auto two = parse("pass { }\nlogerror");
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ(two->at(1)->kind, ProxyRule::LogError);
}

TEST(ProxyRulesParser, StatementsHeadersAndAttributes)
{
    const auto proxify = parseOne("proxify { }");
    EXPECT_EQ(proxify->kind, ProxyRule::Proxify);
    EXPECT_TRUE(proxify->allows_ipv4 && proxify->allows_ipv6);
    EXPECT_FALSE(proxify->has_protocol);
    EXPECT_EQ(proxify->bridges.total(), 0);

    const auto via = parseOne("proxify udp ipv4 via 2 udp and 1 tcp { }");
    EXPECT_TRUE(via->has_protocol);
    EXPECT_EQ(via->protocol, 17);
    EXPECT_TRUE(via->allows_ipv4);
    EXPECT_FALSE(via->allows_ipv6);
    EXPECT_EQ(via->bridges.presence, BridgeCounts::Udp | BridgeCounts::Tcp);
    EXPECT_EQ(via->bridges.udp, 2);
    EXPECT_EQ(via->bridges.tcp, 1);
    EXPECT_EQ(via->bridges.total(), 3);

    const auto attributes = parseOne("[cdn] [dns] drop { file: x.exe; }");
    EXPECT_EQ(attributes->kind, ProxyRule::Drop);
    EXPECT_TRUE(attributes->cdn && attributes->dns);
    EXPECT_FALSE(attributes->off);

    EXPECT_TRUE(parseOne("[off][off] pass { }")->off);
    EXPECT_TRUE(parseOne("[off][cdn] pass { }")->cdn);
    EXPECT_EQ(parseOne("[] pass { }")->kind, ProxyRule::Pass);
    const auto launcher = parseOne("[launcher enabled] pass { }");
    EXPECT_TRUE(launcher->launcher && launcher->launcher_enabled);
    const auto plainLauncher = parseOne("[ launcher ]\npass { }");
    EXPECT_TRUE(plainLauncher->launcher);
    EXPECT_FALSE(plainLauncher->launcher_enabled);

    const auto unknown = parseOne("[off] foo { anything ; here }");
    EXPECT_EQ(unknown->kind, ProxyRule::Undefined);
    EXPECT_FALSE(unknown->off) << "attributes of an undefined statement are not exported";
    EXPECT_EQ(unknown->problems, strings({ "Unknown rule: foo" }));

    // A trailing attribute clause becomes a record of its own that never acts.
    const auto trailing = parse("pass { }\n[off]");
    ASSERT_EQ(trailing->size(), 2u);
    EXPECT_EQ(trailing->at(1)->kind, ProxyRule::Undefined);
    EXPECT_TRUE(trailing->at(1)->off);

    // A statement may end with the text: exported as far as it was read.
    const auto open = parseOne("pass tcp { file: a.exe; remote_port: 80");
    EXPECT_EQ(open->protocol, 6);
    EXPECT_EQ(fileTexts(*open), strings({ "a.exe" }));
    ASSERT_EQ(open->remote_ports.size(), 1u);
    EXPECT_EQ(open->remote_ports[0].from, 80);
}

TEST(ProxyRulesParser, RedirectStatements)
{
    const auto redirect = parseOne("redirect a.example to 10.1.2.3;");
    EXPECT_EQ(redirect->kind, ProxyRule::Redirect);
    ASSERT_TRUE(redirect->redirect);
    EXPECT_EQ(redirect->redirect->first, "a.example");
    EXPECT_EQ(redirect->redirect->second, "10.1.2.3");

    const auto cdn = parseOne("[cdn] redirect *.cdn.example   to  mirror.example ;");
    EXPECT_TRUE(cdn->cdn);
    EXPECT_EQ(cdn->redirect->first, "*.cdn.example");
    EXPECT_EQ(cdn->redirect->second, "mirror.example");

    // "to" switches only right after a blank; glued to a label it is text.
    EXPECT_EQ(parseOne("redirect into.example to b;")->redirect->first, "into.example");
    EXPECT_EQ(parseOne("redirect a.to to b;")->redirect->first, "a.to");
}

TEST(ProxyRulesParser, TextListsAndVariables)
{
    struct Case {
        std::string text;
        std::vector<std::string> files;
    };
    const std::vector<Case> cases = {
        { "define { games: a.exe, b.exe; }\npass { file: $games, c.exe; }", { "a.exe", "b.exe", "c.exe" } },
        { "define { x a.exe; }\npass { file: $x; }", { "a.exe" } },
        { "define { x a:b; }\npass { file: $x; }", { "ab" } },
        { "define { x a, b; }\npass { file: $x; }", { "a", "b" } },
        { "define { x: a; x: b; }\npass { file: $x; }", { "a", "b" } }, // defining again appends
        { "define { g: a.exe, b.exe; }\npass { file: z.exe $g; }", { "a.exe", "b.exe" } }, // replaces the text before
        { "define { g: a.exe, b.exe; }\npass { file: z.exe, $g; }", { "z.exe", "a.exe", "b.exe" } },
        { "define { g: a.exe; h: $g, b.exe; }\npass { file: $h; }", { "a.exe", "b.exe" } },
        { "define { s: my\\ game.exe; }\npass { file: $s; }", { "my game.exe" } },
        { "pass { file: my game.exe; }", { "mygame.exe" } },
        { "pass { file: my\\ game.exe; }", { "my game.exe" } },
        { "pass { file: a\\b.exe; }", { "a b.exe" } },
        { "pass { file: 7zip.exe; }", { "7zip.exe" } },
        { "pass { file: Caf\xc3\x89.exe; }", { "caf\xc3\xa9.exe" } },
        { "pass { file: *launcher.exe, game*; }", { "*launcher.exe", "game*" } },
        { "pass { file: a.exe; file: b.exe; }", { "b.exe" } }, // a later file list replaces
        { "pass { file: [x](y){z}; }", { "[x](y){z}" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fileTexts(*parse(c.text)->back()), c.files);
    }
    // The empty pattern matches every name: the parser never makes one (see EveryFailureMessage).
    EXPECT_TRUE(FilePattern(u"").matches(u"anything.exe"));

    const auto names = parseOne("pass { domain_name: a.example; domain_name: b.example, c.example; }");
    EXPECT_EQ(names->domain_names, strings({ "a.example", "b.example", "c.example" }));
    const auto region = parseOne("forceregion { name: Europe West; alias: eu, x; }");
    EXPECT_EQ(region->name, "europewest");
    EXPECT_EQ(region->alias, "eu");
}

TEST(ProxyRulesParser, VariablesCannotBlowUp)
{
    // Each line doubles the variable; the parse must stop with an error, not run out of memory.
    std::string text = "define { a: x; }\n";
    for (int i = 0; i < 40; ++i)
        text += "define { a: $a; }\n";
    EXPECT_EQ(failureOf(text), "runtime_error: Variable `$a` has too many values");

    std::string wide = "define { w: " + std::string(100000, 'w') + "; }\npass { file: ";
    for (int i = 0; i < 400; ++i)
        wide += "$w, ";
    wide += "; }";
    EXPECT_EQ(failureOf(wide), "runtime_error: Variables expand to too much text at `$w`");
}

TEST(ProxyRulesParser, PortRanges)
{
    struct Case {
        std::string value;
        std::vector<PortRangeValue> ranges;
    };
    const std::vector<Case> cases = {
        { "80", { { 80, 80, {} } } },
        { "from 1000", { { 1000, 65535, {} } } },
        { "to 99", { { 0, 99, {} } } },
        { "1000-2000 except 1500", { { 1000, 2000, { 1500 } } } },
        { "1000-2000 except (1500, 1600)", { { 1000, 2000, { 1500, 1600 } } } },
        { "from 5 except (6)", { { 5, 65535, { 6 } } } },
        { "2000-1000", { { 2000, 1000, {} } } }, // no order required
        { "80, 443, 5000-6000 except 5500, 7777",
            { { 80, 80, {} }, { 443, 443, {} }, { 5000, 6000, { 5500 } }, { 7777, 7777, {} } } },
        { "0, 65535", { { 0, 0, {} }, { 65535, 65535, {} } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const auto rule = parseOne("pass { remote_port: " + c.value + "; }");
        EXPECT_EQ(rule->remote_ports, c.ranges);
        EXPECT_FALSE(rule->local_ports);
        const auto local = parseOne("pass { local_port: " + c.value + "; }");
        EXPECT_TRUE(local->remote_ports.empty());
        ASSERT_TRUE(local->local_ports);
        EXPECT_EQ(*local->local_ports, c.ranges);
    }
}

TEST(ProxyRulesParser, NumbersDurationsAndBooleans)
{
    const auto routes = parseOne("default { tcp_connection_routes: 2 tcp, 1 udp; udp_connection_routes: 3 udp; }");
    ASSERT_TRUE(routes->settings);
    EXPECT_EQ(routes->settings->tcp_routes_over_tcp, 2);
    EXPECT_EQ(routes->settings->tcp_routes_over_udp, 1);
    EXPECT_EQ(routes->settings->udp_routes_over_tcp, 0);
    EXPECT_EQ(routes->settings->udp_routes_over_udp, 3);
    EXPECT_EQ(routes->settings->presence, RuleSettings::TcpConnectionRoutes | RuleSettings::UdpConnectionRoutes);
    // A second count for the same protocol swaps with the pending one.
    const auto swapped = parseOne("default { tcp_connection_routes: 2 tcp 3 tcp; }");
    EXPECT_EQ(swapped->settings->tcp_routes_over_tcp, 3);

    const std::vector<std::pair<std::string, std::uint64_t>> durations
        = { { "10m", 600 }, { "2h", 7200 }, { "45s", 45 }, { "5M", 300 }, { "4294967295h", 4294967295ull * 3600 } };
    for (const auto& [value, seconds] : durations) {
        const auto rule = parseOne("logconnection { duration: " + value + "; }");
        EXPECT_EQ(rule->kind, ProxyRule::LogConnection);
        EXPECT_EQ(rule->duration, seconds) << value;
    }
    EXPECT_EQ(parseOne("logconnection { duration: 1m 2m; }")->duration, 120u) << "a later one replaces";

    const auto bridges = parseOne("default { icmp_bridges: 1; icmp_bridges: 2; tcp_bridges: ; }");
    EXPECT_EQ(bridges->settings->icmp_bridges, 2);
    EXPECT_EQ(bridges->settings->presence, RuleSettings::TcpBridges);
    EXPECT_EQ(bridges->settings->tcp_bridges, 0) << "a value without a number counts as 0";

    EXPECT_EQ(parseOne("default { semi_auto_fs: ; }")->settings->semi_auto_fs, false);
    EXPECT_EQ(parseOne("default { semi_auto_fs: true; }")->settings->semi_auto_fs, true);
    EXPECT_EQ(parseOne("default { semi_auto_fs: true false; }")->settings->semi_auto_fs, false);
    EXPECT_FALSE(parseOne("default { }")->settings);
}

TEST(ProxyRulesParser, DatacentersIpGroupsAndRanges)
{
    auto& log = LogRecorder::instance();
    log.take();
    const auto dcs = parseOne("pass { remote_dc: 1; remote_dc: 2 7; }");
    ASSERT_EQ(dcs->remote_datacenters.size(), 1u) << "a later list replaces; unknown ids are skipped";
    EXPECT_EQ(dcs->remote_datacenters[0], tables().datacenters->at(2));
    EXPECT_EQ(log.take(), strings({ "Error Datacenter #7 not found" }));

    const auto both = parse("define { d: 1, 2; }\npass { remote_dc: $d; }")->back();
    EXPECT_EQ(both->remote_datacenters.size(), 2u);
    const auto all = parseOne("pass { remote_dc: all; }");
    EXPECT_TRUE(all->all_datacenters);
    EXPECT_TRUE(all->remote_datacenters.empty());

    const auto groups = parseOne("pass { ip_groups: 10, 11, 12; }");
    EXPECT_EQ(groups->ip_groups.size(), 2u);
    EXPECT_FALSE(groups->all_ip_groups);
    EXPECT_EQ(log.take(), strings({ "Error IpGroup #12 not found" }));
    const auto allGroups = parseOne("pass { ip_group: 10 ALL; }");
    EXPECT_TRUE(allGroups->all_ip_groups);
    EXPECT_TRUE(allGroups->ip_groups.empty()) << "with all, the list is not exported";

    const auto ranges
        = parse("define { r: 192.0.2.0/24; }\npass { remote_ip: 10.0.0.0/8, 2001:db8::/32, $r, ::1; }")->back();
    ASSERT_TRUE(ranges->remote_ips);
    for (const char* address : { "10.1.2.3", "2001:db8::5", "192.0.2.9", "::1" })
        EXPECT_TRUE(ranges->remote_ips->find(address)) << address;
    EXPECT_FALSE(ranges->remote_ips->find("11.0.0.1"));
    EXPECT_FALSE(parseOne("pass { }")->remote_ips);
}
