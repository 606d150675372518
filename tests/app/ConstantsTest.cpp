#include "app/constants/Constants.h"
#include "app/constants/PublicTargets.h"
#include "diagnostics/pingers/DnsPinger.h"
#include "diagnostics/speedtest/Speedtest.h"
#include "diagnostics/tools/DnsTest.h"
#include "routes/gamepage/GamePageContext.h"
#include "runtime/net/ConnectivityProbe.h"

#include <gtest/gtest.h>

TEST(Constants, NetworkResetRunsInOrder)
{
    ASSERT_EQ(resetNetworkCommands.size(), 13u);
    QStringList flat;
    for (const auto& c : resetNetworkCommands)
        flat << (c.program + " " + c.arguments.join(' '));
    EXPECT_EQ(flat.mid(0, 4),
        (QStringList { "ipconfig /release", "ipconfig /renew", "ipconfig /flushdns", "netsh winsock reset" }));
    EXPECT_EQ(flat[4], "netsh int 6to4 reset");
    EXPECT_EQ(flat[12], "netsh int teredo reset");
}

TEST(Constants, InstalledProgramLocationsOrder)
{
    EXPECT_EQ(uninstallKeys[0].hive, 0);
    EXPECT_EQ(uninstallKeys[1].hive, 0);
    EXPECT_EQ(uninstallKeys[2].hive, 1);
    EXPECT_EQ(uninstallKeys[3].hive, 1);
    EXPECT_EQ(uninstallKeys[1].subkey, L"SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
    EXPECT_EQ(uninstallKeys[2].subkey, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
}

TEST(Constants, TextsAreExact)
{
    EXPECT_EQ(embeddedQtConf.size(), 46);
    EXPECT_TRUE(embeddedQtConf.endsWith("Plugins = platforms"));
    EXPECT_EQ(embeddedQtConf.count("\r\n"), 2);
    EXPECT_EQ(WsHttp::ACCEPT, "accept");
    EXPECT_EQ(WsHttp::AUTHORIZATION, "Authorization");
    EXPECT_EQ(WsHttp::CONTENT_TYPE, "Content-Type");
    EXPECT_EQ(WsJson::RCM_SURVEY_DISMISS_SUBMIT, "rcm_survey.dismiss.submit");
    EXPECT_EQ(WsJson::USER_BEHAVIORS, "user_behaviors");
    EXPECT_EQ(WsJson::WINDOWS, "Windows");
    EXPECT_EQ(WsJson::DESKTOP_CLIENT, "desktop_client");
    EXPECT_EQ(GamesMappingKeys::OTHER_PATHS, "other_paths");
    EXPECT_EQ(windowsProcessName, "@winapp");
    EXPECT_EQ(crashHandlerPath, L".\\handler.exe");
    EXPECT_EQ(ultimatePlanName, L"Ultimate Performance (Brevano)");
}

// The public probe targets come from one place: what a test sets there reaches the connectivity
// probe, the DNS pinger, the game page's IPv6 test, the DNS test and the speed test made
// afterwards.
TEST(Constants, PublicProbeTargetsComeFromOnePlace)
{
    PublicTargets targets;
    targets.ipv4Resolver = QStringLiteral("127.0.0.2");
    targets.ipv6Resolver = QStringLiteral("::1");
    targets.resolverPort = 9;
    targets.ipv6TestHost = QStringLiteral("::1");
    targets.ipv6TestPort = 10;
    targets.dnsQueryName = QStringLiteral("probe.invalid");
    targets.dnsTestResolvers = { { "Loopback DNS", "127.0.0.3", "127.0.0.4", "Here" } };
    targets.speedtestBaseUrl = QStringLiteral("https://127.0.0.1:9/");
    PublicTargets::set(targets);
    const ConnectivityProbe v4(0), v6(1);
    const DnsPinger dns;
    struct Page : GamePageContext {
    } page;
    EXPECT_EQ(v4.resolverHost, QStringLiteral("127.0.0.2"));
    EXPECT_EQ(v6.resolverHost, QStringLiteral("::1"));
    EXPECT_EQ(v4.resolverPort, 9);
    EXPECT_EQ(dns.queryName, QStringLiteral("probe.invalid"));
    EXPECT_EQ(page.ipv6TestHost(), QStringLiteral("::1"));
    EXPECT_EQ(page.ipv6TestPort(), 10);
    const DnsTest::Targets resolvers = DnsTest::Targets::system();
    ASSERT_EQ(resolvers.publicServers.size(), 1u);
    EXPECT_EQ(resolvers.publicServers[0].address, QHostAddress(QStringLiteral("127.0.0.3")));
    EXPECT_EQ(resolvers.publicServers[0].address2, QHostAddress(QStringLiteral("127.0.0.4")));
    EXPECT_EQ(resolvers.publicServers[0].description, QStringLiteral("Loopback DNS"));
    if (qEnvironmentVariableIsEmpty("BREVANO_SPEEDTEST_URL")) {
        const Speedtest::Endpoints endpoints = Speedtest::Endpoints::defaults();
        EXPECT_EQ(endpoints.configUrl, QStringLiteral("https://127.0.0.1:9/config.xml"));
        EXPECT_EQ(endpoints.serverListUrls.value(0), QStringLiteral("https://127.0.0.1:9/servers.xml"));
    }
    PublicTargets::set({});
    EXPECT_EQ(DnsTest::Targets::system().publicServers.size(), 4u);
    EXPECT_EQ(ConnectivityProbe(0).resolverHost, QStringLiteral("8.8.8.8"));
    EXPECT_EQ(page.ipv6TestHost(), QStringLiteral("ipv6.google.com"));
}
