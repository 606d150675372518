#include "support/TestPaths.h"

#include <fstream>
#include <stdexcept>

namespace testsupport {

const std::filesystem::path& buildDir()
{
    static const std::filesystem::path dir
        = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    return dir;
}

const std::filesystem::path& sourceDir()
{
    static const std::filesystem::path dir = [] {
        const auto record = buildDir() / "brevano-source-dir";
        std::ifstream in(record);
        std::string line;
        if (!std::getline(in, line) || line.empty())
            throw std::runtime_error("no checkout recorded in " + record.string() + ": run cmake again");
        return std::filesystem::path(line);
    }();
    return dir;
}

std::string buildPath(const std::string& relative)
{
    return (buildDir() / relative).string();
}

std::string checkoutPath(const std::string& relative)
{
    return (sourceDir() / relative).string();
}

} // namespace testsupport
