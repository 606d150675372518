#include "support/FakeMachine.h"

#include "account/Account.h"
#include "app/core/Version.h"
#include "runtime/StartupOptions.h"
#include "support/CommandLine.h"
#include "support/LogKeeper.h"

#include <gtest/gtest.h>

#include <QSysInfo>

#include <set>
#include <vector>

using testsupport::commandLine;
using testsupport::LogKeeper;

namespace {

class StartupOptionsTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
        account.email = QString::fromUtf8("jörg@example.test");
        account.hardwareId = "ABCDEF";
    }
    Account account;
    FakeMachine machine;
};

} // namespace

TEST_F(StartupOptionsTest, DescribesClientAndMachine)
{
    const auto cli = commandLine({});
    const auto o = makeStartupOptions(account.email, account.hardwareId, cli, "pt", machine, true, "captcha-answer");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->email, "jörg@example.test");
    EXPECT_EQ(o->hardwareId, "ABCDEF");
    EXPECT_EQ(o->processorId, "BFEBFBFF000906EA");
    EXPECT_EQ(o->language, "pt");
    EXPECT_EQ(o->clientVersion, std::string(build::version));
    EXPECT_EQ(o->userAgent, std::string("desktop-client/") + build::version);
    EXPECT_EQ(o->osName, QSysInfo::prettyProductName().toStdString() + " 64-bit");
    EXPECT_EQ(o->antivirusName, "Shield");
    EXPECT_EQ(o->firewallName, "Wall");
    EXPECT_EQ(o->virtualMachine, 0u);
    EXPECT_TRUE(o->meteredNetwork);
    EXPECT_EQ(o->recaptchaToken, "captcha-answer");
    EXPECT_EQ(o->loginMethod.index(), 0u);
    EXPECT_EQ(o->userData, nullptr);
    EXPECT_FALSE(o->serverBranchMode);
    EXPECT_TRUE(o->restrictedBridges.empty());
}

TEST_F(StartupOptionsTest, FailingQueriesLeaveOnlyTheirOwnValueEmpty)
{
    machine.hypervisor = "VMwareVMware";
    machine.antivirus = [] { return throwRuntime("security centre unavailable"); };
    const auto cli = commandLine({});
    const auto o = makeStartupOptions(account.email, account.hardwareId, cli, "en", machine, false, "");
    EXPECT_EQ(o->virtualMachine, 2u);
    EXPECT_EQ(o->antivirusName, "");
    EXPECT_EQ(o->firewallName, "Wall");
    EXPECT_EQ(machine.firewallCalls, 1);

    // This machine has no register of security products to read: both names stay unknown.
    EXPECT_THROW(thisMachine().antivirusProduct(), std::runtime_error);
    EXPECT_THROW(thisMachine().firewallProduct(), std::runtime_error);

    FakeMachine unreadable;
    unreadable.model = [] { return throwRuntime("no DMI"); };
    EXPECT_EQ(
        makeStartupOptions(account.email, account.hardwareId, cli, "en", unreadable, false, "")->virtualMachine, 0u);
}

TEST_F(StartupOptionsTest, CommandLineRestrictions)
{
    struct Case {
        std::vector<std::string> args;
        std::set<int> bridges;
        std::optional<std::uint32_t> mode;
        std::set<std::string> branches;
        int errors;
    };
    const Case cases[] = {
        { { "--bs-to-use", "12,,7,12" }, { 7, 12 }, std::nullopt, {}, 0 },
        { { "--bs-to-use", "12,x" }, { 12 }, std::nullopt, {}, 1 },
        { { "--use-server-git-branch", "a,b," }, {}, 0u, { "", "a", "b" }, 0 },
        { { "--add-server-git-branch", "b,,a" }, {}, 1u, { "", "a", "b" }, 0 },
        { { "--add-server-git-branch", " spaced " }, {}, 1u, { " spaced " }, 0 },
        { { "--bs-to-use", "3", "--use-server-git-branch", "a", "--add-server-git-branch", "b" }, { 3 }, std::nullopt,
            {}, 1 },
    };
    for (const auto& c : cases) {
        LogKeeper::clear();
        const auto cli = commandLine(c.args);
        const auto o = makeStartupOptions(account.email, account.hardwareId, cli, "en", machine, false, "");
        std::string label;
        for (const auto& a : c.args)
            label += a + " ";
        EXPECT_EQ(o->restrictedBridges, c.bridges) << label;
        EXPECT_EQ(o->serverBranchMode, c.mode) << label;
        EXPECT_EQ(o->serverBranches, c.branches) << label;
        EXPECT_EQ(static_cast<int>(LogKeeper::lines().size()), c.errors) << label;
    }
    LogKeeper::clear();
    makeStartupOptions(
        account.email, account.hardwareId, commandLine({ "--bs-to-use", "12,x" }), "en", machine, false, "");
    EXPECT_EQ(LogKeeper::count("Bad restricted bridge ID: x", 0), 1);
    makeStartupOptions(account.email, account.hardwareId,
        commandLine({ "--use-server-git-branch", "a", "--add-server-git-branch", "b" }), "en", machine, false, "");
    EXPECT_EQ(LogKeeper::count("Not allowed to specify both servers to use and servers to add at the same time (use "
                               "only one option).",
                  0),
        1);
}
