// The "verify-proxy-rule" start-up path, run in its own process through a driver that accepts the
// message box.
#include "support/ClientProcess.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

using testsupport::TempDir;

namespace {

using CheckRun = testsupport::ClientRun;

CheckRun runDriver(const TempDir& dir, const QStringList& args)
{
    return testsupport::runClient("proxy_rule_check_driver", dir, args);
}

} // namespace

TEST(ProxyRuleFileCheck, ShowsAndLogsTheReportThenEndsWithoutUserInterface)
{
    TempDir dir;
    ASSERT_TRUE(testsupport::writeFile(
        dir.file("rules.txt"), "default { tcp_bridges: 1; }\ndefault { tcp_bridges: 2; }\nfoo { }\n"));

    const CheckRun run = runDriver(dir, { "--logging", "--verify-proxy-rule", dir.file("rules.txt") });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.toStdString(),
        "title: Verify proxy rule file\n"
        "icon: warning\n"
        "buttons: 1\n"
        "default: OK\n"
        "text: Error:\\r\\nAllow only one default rule\\r\\n"
        "Rule was not parsed or parsed incompletely: Unknown rule: foo\\r\\n\n");
    const QString log = testsupport::readLines(dir.file("client.log")).join('\n');
    EXPECT_TRUE(log.contains("[Info ] Error:\r")) << log.toStdString();
    EXPECT_TRUE(log.contains("Allow only one default rule")) << log.toStdString();
    EXPECT_FALSE(log.contains("RHI backend")) << "no user interface is loaded on this path";
}

TEST(ProxyRuleFileCheck, MissingFileIsReported)
{
    TempDir dir;
    const CheckRun run = runDriver(dir, { "--verify-proxy-rule", dir.file("none.txt") });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains("text: Exception opening/reading file\n")) << run.out.toStdString();
    EXPECT_FALSE(QFile::exists(dir.file("client.log")));
}
