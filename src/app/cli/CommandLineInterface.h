#pragma once

#include <boost/program_options/options_description.hpp>

#include <string>

// The per-run configuration from the command line. Built once at the very start of main,
// before any other thread exists; afterwards only read, from any thread, without locking.
class CommandLineInterface {
public:
    // Parses argv. Raises std::runtime_error "Failed to parse command-line arguments: ..." on a
    // parse error. With "version" it prints the build lines, with "help" the option list, and
    // ends the process with code 0.
    CommandLineInterface(int argc, const char* const* argv);

    bool isLoggingEnabled() const;

    boost::program_options::options_description options { "Allowed options" };

    std::string bsToUse;
    std::string ws;
    std::string eventService;
    std::string portalApi;
    std::string verifyProxyRule;
    std::string proxifyTools;
    std::string diagnostics;
    std::string useServerGitBranch;
    std::string addServerGitBranch;
};

// True when the option (long name) was given on the command line.
bool hasCommandLineOption(const char* name);

// The two build lines that "version" prints.
std::string versionText();
