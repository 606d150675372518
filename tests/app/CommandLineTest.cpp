#include "support/CommandLine.h"
#include "app/cli/CommandLineInterface.h"
#include "app/core/Version.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::commandLine;

namespace {

struct Case {
    std::vector<std::string> args;
    std::vector<const char*> present;
    std::vector<const char*> absent;
};

// "Brevano v<version> <configuration>", then the build date: the version's dots taken literally.
std::string versionPattern()
{
    std::string version;
    for (const char c : std::string(build::version))
        version += c == '.' ? std::string("\\.") : std::string(1, c);
    return "Brevano v" + version + " " + build::configuration + "\nBuild date: [^\n]+\n";
}

} // namespace

TEST(CommandLine, OptionsTable)
{
    const std::vector<Case> cases = {
        { {}, {}, { "logging", "diagnostics", "help" } },
        { { "--logging", "--log-to-console" }, { "logging", "log-to-console" }, { "minimized" } },
        { { "--logg" }, { "logging" }, { "log-to-console" } },
        { { "--dev" }, { "dev" }, { "logging" } },
        { { "--diagnostics" }, { "diagnostics" }, {} },
        { { "--unknown-option", "--logging" }, { "logging" }, { "unknown-option" } },
        { { "--debug-report", "--no-nlm", "--enable-shortcuts" }, { "debug-report", "no-nlm", "enable-shortcuts" },
            {} },
    };
    for (const auto& c : cases) {
        auto cli = commandLine(c.args);
        for (const char* name : c.present)
            EXPECT_TRUE(hasCommandLineOption(name)) << name;
        for (const char* name : c.absent)
            EXPECT_FALSE(hasCommandLineOption(name)) << name;
    }
}

TEST(CommandLine, ValuedOptionsFillTheirFields)
{
    auto cli = commandLine({ "--ws", "ws.local:8443", "--bs-to-use=1,2,3", "--eventservice", "127.0.0.1:9000",
        "--portalapi=portal", "--verify-proxy-rule", "rules.txt", "--proxify-tools=fs-1", "--diagnostics=host:4000",
        "--use-server-git-branch", "a,b", "--add-server-git-branch=c" });
    EXPECT_EQ(cli.ws, "ws.local:8443");
    EXPECT_EQ(cli.bsToUse, "1,2,3");
    EXPECT_EQ(cli.eventService, "127.0.0.1:9000");
    EXPECT_EQ(cli.portalApi, "portal");
    EXPECT_EQ(cli.verifyProxyRule, "rules.txt");
    EXPECT_EQ(cli.proxifyTools, "fs-1");
    EXPECT_EQ(cli.diagnostics, "host:4000");
    EXPECT_EQ(cli.useServerGitBranch, "a,b");
    EXPECT_EQ(cli.addServerGitBranch, "c");
    EXPECT_FALSE(cli.isLoggingEnabled());

    auto bare = commandLine({ "--diagnostics", "--logging" });
    EXPECT_EQ(bare.diagnostics, "");
    EXPECT_TRUE(hasCommandLineOption("diagnostics"));
    EXPECT_TRUE(bare.isLoggingEnabled());
}

TEST(CommandLine, ParseErrors)
{
    const std::vector<std::vector<std::string>> cases = {
        { "--ws" }, // valued option without its value
        { "--log" }, // ambiguous prefix: logging, log-to-console
        { "--logging=1" }, // a switch given a value
    };
    for (const auto& args : cases) {
        try {
            commandLine(args);
            ADD_FAILURE() << args[0] << " parsed";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with("Failed to parse command-line arguments: ")) << e.what();
            EXPECT_GT(std::string(e.what()).size(), std::string("Failed to parse command-line arguments: ").size());
        }
    }
}

TEST(CommandLine, HelpTextsAreDeclaredInOrder)
{
    auto cli = commandLine({});
    const auto& opts = cli.options.options();
    // The client's 25, and this build's own beside its IPv4 counterpart.
    ASSERT_EQ(opts.size(), 26u);
    EXPECT_EQ(opts[9]->long_name(), "dont-ignore-19216800");
    EXPECT_EQ(opts[10]->long_name(), "dont-ignore-fc00");
    EXPECT_EQ(opts.front()->long_name(), "help");
    EXPECT_EQ(opts[1]->long_name(), "version");
    EXPECT_EQ(opts.back()->long_name(), "debug-overlay");
    EXPECT_EQ(opts[7]->description(), "Use only proxy server(s) of the specified branch(es), e.g. \"feature-a,fix-b\"");
}

TEST(CommandLineDeathTest, HelpPrintsTheOptionsAndExitsZero)
{
    EXPECT_EXIT(commandLine({ "--help" }), testing::ExitedWithCode(0), "");
}

TEST(CommandLineDeathTest, VersionPrintsTwoLinesAndExitsZero)
{
    // The death test reads what the ending process wrote to its standard error.
    EXPECT_EXIT(
        {
            std::cout.rdbuf(std::cerr.rdbuf());
            commandLine({ "--version", "--logging" });
        },
        testing::ExitedWithCode(0), testing::MatchesRegex(versionPattern()));
}
