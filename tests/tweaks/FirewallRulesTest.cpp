// The program's firewall rules in the stand-in store: each start replaces them, so they never pile
// up, and a broken store is reported to the caller.
#include "tweaks/processes/FirewallRules.h"
#include "support/LogKeeper.h"
#include "support/TestSupport.h"

#include <win/StandInStore.h>
#include <win/firewall.h>

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <system_error>

namespace {

using testsupport::LogKeeper;

class FirewallRulesTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
    }
    testsupport::TempDir dir;
    std::shared_ptr<win::StandInStore> store = std::make_shared<win::StandInStore>(dir.path().toStdString());
};

TEST_F(FirewallRulesTest, EachStartReplacesTheRulesOfItsNameAndKeepsOthers)
{
    win::addFirewallRuleRecord(*store, { "other", "/opt/other/bin/other", "in" });
    const QString program = QStringLiteral("/opt/Brevano/Bin/brevano");
    for (int start = 0; start < 3; ++start)
        addFirewallRule(QStringLiteral("brevano"), program, store);

    // One rule per direction, the path's letter case kept, the other program's rule untouched.
    const std::vector<win::FirewallRule> expected = {
        { "brevano", "/opt/Brevano/Bin/brevano", "in" },
        { "brevano", "/opt/Brevano/Bin/brevano", "out" },
        { "other", "/opt/other/bin/other", "in" },
    };
    EXPECT_EQ(win::firewallRuleRecords(*store), expected);
    const auto lines = LogKeeper::lines();
    const auto inbound = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("Adding firewall rule: name=\"brevano\" program=\"/opt/Brevano/Bin/brevano\" dir=in")
            != std::string::npos;
    });
    const auto outbound = std::find_if(lines.begin(), lines.end(),
        [](const std::string& l) { return l.find("dir=out action=allow enable=yes") != std::string::npos; });
    ASSERT_NE(inbound, lines.end());
    EXPECT_LT(inbound, outbound);
    EXPECT_EQ(LogKeeper::count("Removing firewall rule: name=\"brevano\"", 3), 3);

    removeFirewallRule(QStringLiteral("brevano"), store);
    EXPECT_EQ(win::firewallRuleRecords(*store), (std::vector<win::FirewallRule> { expected[2] }));
}

TEST_F(FirewallRulesTest, ABrokenStoreIsReportedAndLeftAsItWas)
{
    QFile file(dir.path() + "/firewall-rules.records");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a field without\ta value\n");
    file.close();
    EXPECT_THROW(addFirewallRule(QStringLiteral("brevano"), QStringLiteral("/opt/brevano"), store), std::system_error);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("a field without\ta value\n"));
}

} // namespace
