// The capture library's call table (platform/nfapi/preload/src/library/calls.md) against what the
// library exports: the version script's list and the built library's dynamic symbols. A call
// hooked and not described, or described and not hooked, fails here.
#include "support/TestPaths.h"
#include "support/capture/CaptureTestSupport.h"

#include <gtest/gtest.h>

#include <elf.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names between "global:" and "local:".
std::set<std::string> versionScriptNames(const std::string& script)
{
    std::set<std::string> names;
    const auto begin = script.find("global:");
    const auto end = script.find("local:");
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        return names;
    std::istringstream list(script.substr(begin + 7, end - begin - 7));
    for (std::string word; std::getline(list, word, ';');) {
        const auto first = word.find_first_not_of(" \t\n");
        if (first != std::string::npos)
            names.insert(word.substr(first, word.find_last_not_of(" \t\n") - first + 1));
    }
    return names;
}

// The calls the table's rows name in their first column, each in backquotes.
std::set<std::string> tableNames(const std::string& table)
{
    std::set<std::string> names;
    std::istringstream lines(table);
    const std::regex quoted("`([A-Za-z_0-9]+)`");
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| `", 0) != 0)
            continue;
        const std::string first = line.substr(1, line.find('|', 1) - 1);
        for (std::sregex_iterator it(first.begin(), first.end(), quoted), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    return names;
}

// The functions and objects a 64-bit ELF shared library defines for others to bind to.
std::set<std::string> definedDynamicSymbols(const std::string& image)
{
    std::set<std::string> names;
    if (image.size() < sizeof(Elf64_Ehdr))
        return names;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.data());
    const auto section = [&](std::size_t i) {
        return reinterpret_cast<const Elf64_Shdr*>(image.data() + header->e_shoff + i * header->e_shentsize);
    };
    for (std::size_t i = 0; i < header->e_shnum; ++i) {
        const Elf64_Shdr* symbols = section(i);
        if (symbols->sh_type != SHT_DYNSYM)
            continue;
        const char* strings = image.data() + section(symbols->sh_link)->sh_offset;
        const auto* first = reinterpret_cast<const Elf64_Sym*>(image.data() + symbols->sh_offset);
        for (std::size_t s = 0; s < symbols->sh_size / sizeof(Elf64_Sym); ++s) {
            const Elf64_Sym& symbol = first[s];
            const auto binding = ELF64_ST_BIND(symbol.st_info);
            if (symbol.st_shndx != SHN_UNDEF && (binding == STB_GLOBAL || binding == STB_WEAK)
                && ELF64_ST_VISIBILITY(symbol.st_other) == STV_DEFAULT)
                names.insert(strings + symbol.st_name);
        }
    }
    return names;
}

std::string listed(const std::set<std::string>& names)
{
    std::string text;
    for (const auto& name : names)
        text += name + " ";
    return text;
}

std::set<std::string> without(const std::set<std::string>& from, const std::set<std::string>& taken)
{
    std::set<std::string> rest;
    for (const auto& name : from)
        if (!taken.count(name))
            rest.insert(name);
    return rest;
}

TEST(PreloadCallTable, EveryExportedCallIsInTheTableAndEveryCallInTheTableIsExported)
{
    const auto exported
        = versionScriptNames(contents(testsupport::checkoutPath("platform/nfapi/preload/src/library/exports.map")));
    const auto described
        = tableNames(contents(testsupport::checkoutPath("platform/nfapi/preload/src/library/calls.md")));
    const auto built = definedDynamicSymbols(contents(capturetest::preloadLibrary()));
    ASSERT_FALSE(exported.empty());
    ASSERT_FALSE(built.empty()) << capturetest::preloadLibrary();
    EXPECT_EQ(listed(without(exported, described)), "") << "exported, not in the call table";
    EXPECT_EQ(listed(without(described, exported)), "") << "in the call table, not exported";
    EXPECT_EQ(listed(built), listed(exported)) << "the library's dynamic symbols";
}

} // namespace
