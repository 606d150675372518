// From a rules text to an app's rule set, and how the app takes it in.
#include "support/CatalogueFixture.h"

#include "proxy/dns/GameRedirector.h"
#include "routes/network/Datacenter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <arpa/inet.h>

namespace cataloguetest {
namespace {

using testsupport::LogKeeper;

// Every text is parsed as app 7, which is why the parser's log lines looked for below start with
// "[App #7]". No datacenter table is passed, so texts used here must not depend on one.
ProxyRuleSet parse(const char* text)
{
    return parseAppRules(7, QString::fromUtf8(text), nullptr, nullptr);
}

// Turns a thrown error into text, so that a test can compare the exact message. A text that parses
// gives "no failure" instead, and an exception not derived from std::exception passes through and
// fails the test.
std::string failure(const char* text)
{
    try {
        parse(text);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}

using ParseAppRulesTest = CatalogueTest;

TEST_F(ParseAppRulesTest, DefaultRulesMayAppearOnce)
{
    // The two blocks set different keys and still clash: it is the second filled block that is
    // refused, not a repeated key.
    EXPECT_EQ(failure("default { tcp_bridges: 1; } default { udp_bridges: 1; }"), "Allow only one default rule");
    // An empty second block is accepted, and it does not wipe what the first one set.
    const auto set = parse("default { tcp_connection_routes: 2 tcp; semi_auto_fs: true; } default { }");
    ASSERT_TRUE(set.default_rule);
    EXPECT_EQ(set.semi_automatic_fs, true);
}

TEST_F(ParseAppRulesTest, SummaryValuesAndTheRulesThatActOnConnections)
{
    // Eight blocks, each for one summary value. The order matters for the launcher attribute,
    // which appears twice, and for the expected list of kinds.
    const auto set = parse("define { x: 1; }\n"
                           "[launcher enabled] proxify tcp { file: a.exe, b*.exe; }\n"
                           "[dns] redirect up.example to 10.1.2.3;\n"
                           "[dns] redirect bad.example to 10.1.2;\n"
                           "[off] drop { file: c.exe; }\n"
                           "logconnection { file: a.exe; duration: 60s; }\n"
                           "[launcher] pass { domain_name: *.d.example, e.example; file: a.exe; }\n"
                           "default { udp_bridges: 2; }\n");
    std::vector<int> kinds;
    for (const auto& rule : *set.rule_list)
        kinds.push_back(rule->kind);
    // Five of the eight blocks reach the list, in text order: define, default and the drop rule
    // marked off do not. The redirect with the bad address does, although it yields no
    // redirection.
    EXPECT_EQ(kinds,
        (std::vector<int> {
            ProxyRule::Proxify, ProxyRule::Redirect, ProxyRule::Redirect, ProxyRule::LogConnection, ProxyRule::Pass }));
    // c.exe comes from the rule that is switched off, so file patterns are gathered from such
    // rules too. a.exe stands in three rules and is kept once.
    EXPECT_EQ(set.file_patterns, (std::set<std::u16string> { u"a.exe", u"b*.exe", u"c.exe" }));
    // Only the names from domain_name are collected; up.example and bad.example, the names being
    // redirected, are not.
    EXPECT_EQ(set.domain_templates, (std::unordered_set<std::string> { "*.d.example", "e.example" }));
    EXPECT_TRUE(set.logs_connections);
    EXPECT_TRUE(set.launcher_defined);
    EXPECT_FALSE(set.launcher_value) << "the later launcher attribute wins";
    // "10.1.2" must be refused by the parser itself: inet_addr would take this short form and read
    // it as 10.1.0.2.
    ASSERT_EQ(set.dns_redirections.size(), 1u);
    EXPECT_EQ(set.dns_redirections[0], DnsRedirection("up.example", inet_addr("10.1.2.3")));
    EXPECT_EQ(LogKeeper::count("[App #7] DNS redirection rule: up.example -> 10.1.2.3", 4), 1);
    EXPECT_EQ(LogKeeper::count("[App #7] Cannot parse DNS redirection rule: 10.1.2", 0), 1);
}

TEST_F(ParseAppRulesTest, UnparsedPiecesAreReportedOnlyWhenAskedFor)
{
    // The file name is understood, while colour and flavour are two keys the parser does not know.
    const char* text = "proxify { file: a.exe; colour: red; flavour: sweet; }";
    auto quiet = parse(text);
    // Without verification the unparsed pieces stay with the rule and nothing is reported.
    EXPECT_TRUE(quiet.rule_list->front()->problems);
    EXPECT_TRUE(context.errors.empty());

    // The flag is set on the fixture's context, not passed to parse(), so the same call with the
    // same text now behaves differently.
    context.verify = true;
    auto verbose = parse(text);
    // Once reported, the pieces are no longer kept on the rule.
    EXPECT_FALSE(verbose.rule_list->front()->problems);
    // Both unknown keys go into a single report for the app, not one report each.
    ASSERT_EQ(context.errors.size(), 1u);
    EXPECT_EQ(context.errors[0].first, "Verify proxy rules from WS");
    EXPECT_TRUE(context.errors[0].second.startsWith("Error\r\nApp #7\r\n"));
    // Two of the four line ends belong to the heading checked above, which leaves two for the rest
    // of the report.
    EXPECT_EQ(context.errors[0].second.count("\r\n"), 4);
    // The log is not cleared between the two calls, so this total covers the quiet parse as well
    // as the verifying one.
    EXPECT_EQ(LogKeeper::count("[App #7] Rule was not parsed or parsed incompletely: ", 0), 2);
}

TEST_F(ParseAppRulesTest, AnAppTakesItsRulesInAndSwitchesCdnRedirectionsWithItsState)
{
    AppDescriptor descriptor;
    // The id differs from the 7 used by parse(), so a log line shows whether the parser or the app
    // wrote it.
    descriptor.id = 8;
    descriptor.name = QStringLiteral("Browser");
    descriptor.finalServerIds = { 1 };
    auto rules = parse("default { tcp_connection_routes: 2 tcp, 1 udp; udp_bridges: 3; }\n"
                       "[launcher enabled] proxify { file: a.exe; domain_name: *.v.example, *bad.example; }\n"
                       "[cdn] redirect *.cdn.example to mirror.example;\n");
    QObject owner;
    auto* app = new App(descriptor, nullptr, std::move(rules), &owner);
    EXPECT_EQ(app->tcp_routes_for_tcp_connection(), 2);
    // The general UDP count comes after the pair for TCP connections and overrides its UDP part.
    EXPECT_EQ(app->udp_routes_for_tcp_connection(), 3);
    EXPECT_EQ(app->udp_routes_for_udp_connection(), 3);
    EXPECT_TRUE(app->proxify_launcher());
    // One bad template does not spoil its neighbour in the same rule: *.v.example gets its group,
    // while *bad.example, with no dot after the star, is logged and dropped.
    EXPECT_TRUE(app->find_ip_group("*.v.example"));
    EXPECT_FALSE(app->find_ip_group("*bad.example"));
    EXPECT_EQ(LogKeeper::count("[App #8] Async sniff error for *bad.example", 0), 1);

    // The redirectors exist only after this call, and the assertion after it keeps front() from
    // being called on an empty container.
    app->collect_cdn_rules(context.dns);
    ASSERT_TRUE(app->has_cdn_rules());
    // Held in a local so that the same redirector can be watched through enable and disable.
    const auto redirector = app->m_cdn_redirectors.front();
    EXPECT_FALSE(redirector->is_active());
    EXPECT_TRUE(app->switch_to_static_fs(1));
    EXPECT_TRUE(app->enable());
    EXPECT_TRUE(redirector->is_active());
    EXPECT_TRUE(app->disable());
    EXPECT_FALSE(redirector->is_active());

    EXPECT_TRUE(app->download_from_cdn());
    EXPECT_TRUE(app->set_download_from_cdn(false));
    EXPECT_FALSE(app->download_from_cdn());
}

// The game page offers as many routes as an app's default route counts give its connections:
// every game of the shipped worlds names them for each kind of connection it makes, so that its
// page can show and apply routes. (A game whose rules the service got wrong, loaded without
// rules, is left out.)
TEST_F(ParseAppRulesTest, TheShippedWorldsGiveEveryGameRoutesForItsConnections)
{
    for (const char* world : { "service/world/default.json", "service/world/demo.json" }) {
        SCOPED_TRACE(world);
        QFile file(testsupport::sourcePath(QString::fromLatin1(world)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Unreadable JSON gives an empty object rather than an error, so it shows up as an empty
        // app list in the assertion below.
        const auto root = QJsonDocument::fromJson(file.readAll()).object();
        const auto apps = root.value("apps").toArray();
        ASSERT_FALSE(apps.isEmpty());
        // The rules name the world's datacenters.
        auto datacenters = std::make_shared<DatacenterTable>();
        for (const auto& value : root.value("datacenters").toArray()) {
            auto datacenter = std::make_shared<Datacenter>();
            datacenter->id = value.toObject().value("id").toInt();
            (*datacenters)[datacenter->id] = datacenter;
        }
        // Declared inside the loop, so the apps of one world are gone before the next world is
        // loaded.
        QObject owner;
        int checked = 0;
        for (const auto& value : apps) {
            const auto entry = value.toObject();
            const auto flags = entry.value("flags").toObject();
            SCOPED_TRACE(entry.value("name").toString().toStdString());
            // Optional because the value is filled inside the try block but used after it.
            std::optional<ProxyRuleSet> rules;
            try {
                rules = parseAppRules(entry.value("id").toInt(), entry.value("rules").toString(), datacenters, nullptr);
            } catch (const std::exception&) {
                continue;
            }
            auto record = std::make_shared<libbrevano::AppRecord>();
            // A missing flag reads as false, so an app with neither flag is held only to the
            // max_routes check.
            record->supports_tcp = flags.value("supportsTcp").toBool();
            record->supports_udp = flags.value("supportsUdp").toBool();
            AppDescriptor descriptor;
            descriptor.record = record;
            descriptor.id = entry.value("id").toInt();
            auto* app = new App(descriptor, nullptr, std::move(rules), &owner);
            // The sum is checked because a TCP connection may be given TCP routes, UDP routes or
            // both; 0 + 1 is enough.
            if (record->supports_tcp)
                EXPECT_GE(app->tcp_routes_for_tcp_connection() + app->udp_routes_for_tcp_connection(), 1);
            if (record->supports_udp)
                EXPECT_GE(app->tcp_routes_for_udp_connection() + app->udp_routes_for_udp_connection(), 1);
            EXPECT_GE(app->max_routes(), 1);
            ++checked;
        }
        // Keeps the skip above from hiding failures: with 10 apps at least 9 must have been
        // checked, so a second rules text that throws fails the test.
        EXPECT_GE(checked, apps.size() - 1) << "only the game with broken rules is left out";
    }
}

} // namespace
} // namespace cataloguetest
