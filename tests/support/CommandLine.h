#pragma once

// The client's command line as the tests give it: the program name, then `options`.
#include "app/cli/CommandLineInterface.h"

#include <string>
#include <vector>

namespace testsupport {

inline CommandLineInterface commandLine(std::vector<std::string> options = {})
{
    options.insert(options.begin(), "brevano");
    std::vector<const char*> argv;
    for (const auto& option : options)
        argv.push_back(option.c_str());
    return CommandLineInterface(static_cast<int>(argv.size()), argv.data());
}

} // namespace testsupport
