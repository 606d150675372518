#include "app/cli/CommandLineInterface.h"

#include "app/core/Version.h"

#include <boost/program_options/parsers.hpp>
#include <boost/program_options/variables_map.hpp>

#include <cstdlib>
#include <iostream>
#include <stdexcept>

namespace po = boost::program_options;

namespace {
po::variables_map& parsedOptions()
{
    static po::variables_map map;
    return map;
}
} // namespace

CommandLineInterface::CommandLineInterface(int argc, const char* const* argv)
{
    const std::string branchExample = " e.g. \"feature-a,fix-b\"";
    // clang-format off
    options.add_options()
        ("help", "Produce help message and exit")
        ("version", "Print version and exit")
        ("logging", "Enable logging")
        ("print-memory-usage", "Print process memory usage into log (when log is enabled)")
        ("minimized", "Minimize to system tray on startup")
        ("skip-update", "Skip checking for update")
        ("bs-to-use", po::value(&bsToUse), "Use only bridge servers with specified IDs: ID_1[,ID_2[,ID_3[...]]]]")
        ("use-server-git-branch", po::value(&useServerGitBranch),
            ("Use only proxy server(s) of the specified branch(es)," + branchExample).c_str())
        ("add-server-git-branch", po::value(&addServerGitBranch),
            ("Use all untagged servers (i.e. production) and the proxy server(s) of the specified branch(es),"
             + branchExample).c_str())
        ("dont-ignore-19216800", "By default Windows Packet Filter ignores address range '192.168.0.0/16'. "
            "This option instructs the filter to pass data with this address to userspace. "
            "Useful for profiling in local network.")
        ("dont-ignore-fc00", "By default the packet filter ignores the unique-local IPv6 range 'fc00::/7'. "
            "This option instructs the filter to pass data with these addresses to userspace. "
            "Useful for profiling in local network.")
        ("dev", "Enable developer mode")
        ("ws", po::value(&ws), "Override default addresses of WebService to specified IP or hostname with port 443")
        ("eventservice", po::value(&eventService), "Override default address of EventService: IPv4[:port]")
        ("portalapi", po::value(&portalApi), "Override default address of the portal API with the specified IP/host[:port]")
        ("verify-proxy-rule", po::value(&verifyProxyRule), "Verify proxy rule file.")
        ("verify-proxy-rules-from-ws", "Verify proxy rules received from WS.")
        ("log-to-console", "Log all messages to console.")
        ("proxify-tools", po::value(&proxifyTools),
            "Enable additional applications to proxify. Specify the final server name to use")
        ("diagnostics", po::value(&diagnostics)->implicit_value(""),
            "Enable diagnostics sending, with optional server address")
        ("enable-ping-monitoring", "Enable ping monitoring.")
        ("debug-banners", "Enable banners debug.")
        ("debug-report", "Enable connections report debug.")
        ("enable-shortcuts", "Enable keyboard shortcuts for resize and language switching.")
        ("no-nlm", "Disable NLM connectivity detection, relying only on the fallback probes.")
        ("debug-overlay", "Always show the game overlay and enable debugging.");
    // clang-format on

    try {
        auto& map = parsedOptions();
        map.clear();
        po::store(po::command_line_parser(argc, argv).options(options).allow_unregistered().run(), map);
        po::notify(map);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Failed to parse command-line arguments: ") + e.what());
    }

    if (hasCommandLineOption("help")) {
        std::cout << options << std::flush;
        std::exit(0);
    }
    if (hasCommandLineOption("version")) {
        std::cout << versionText() << std::flush;
        std::exit(0);
    }
}

bool CommandLineInterface::isLoggingEnabled() const
{
    return hasCommandLineOption("logging");
}

bool hasCommandLineOption(const char* name)
{
    return parsedOptions().count(name) != 0;
}

std::string versionText()
{
    return std::string("Brevano v") + build::version + " " + build::configuration + "\n" + "Build date: " + build::date
        + "\n";
}
