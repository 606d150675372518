// What the scanners share: normalised path keys, the suffix and sibling-file rules by which a
// mapping pattern finds an executable, the text form of a found game and the games mapping.
#include "catalogue/scanner/ScannerHelper.h"

#include "support/InstalledGames.h"
#include "support/LogKeeper.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace scanner_helper;
using testsupport::LogKeeper;

TEST(ScannerHelperTest, NormalisedKeysIgnoreCaseAndSeparatorRuns)
{
    EXPECT_EQ(normalizePath(std::wstring(L"C:/Games/Über/Game.EXE")).text(), L"c:\\games\\über\\game.exe");
    EXPECT_EQ(normalizePath(std::string("/home/Ü/x.exe")).text(), L"\\home\\ü\\x.exe") << "read as UTF-8";
    EXPECT_EQ(normalizePath(std::wstring(L"c:\\a\\..\\\"b\"\\")).text(), L"c:\\a\\..\\\"b\"\\") << "nothing resolved";

    const NormalizedPath a = normalizePath(std::wstring(L"C:\\Games\\\\x.exe"));
    const NormalizedPath b = normalizePath(std::wstring(L"c:/games/x.exe"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_FALSE(a == normalizePath(std::wstring(L"c:\\games\\x.exe\\")));
}

TEST(ScannerHelperTest, SuffixPatternsMatchTheEndOfAPathElementByElement)
{
    struct Case {
        const wchar_t* path;
        const wchar_t* pattern;
        bool matches;
    };
    const Case cases[] = {
        { L"c:\\games\\fortnite\\binaries\\game.exe", L"binaries\\game.exe", true },
        { L"c:\\games\\fortnite\\binaries\\game.exe", L"aries\\game.exe", false },
        { L"c:\\games\\x.exe", L"", false },
        { L"x.exe", L"games\\x.exe", false },
        { L"c:\\games\\x.exe", L"c:\\games\\x.exe", true },
        { L"\\home\\u\\games\\x.exe", L"c:\\games\\x.exe", false },
        { L"c:\\games\\demo\\anything.exe", L"demo\\*", true },
        { L"c:\\games\\demo\\anything.exe", L"games\\demo\\*.exe", true },
        { L"c:\\games\\demo\\.exe", L"demo\\*.exe", true },
        { L"c:\\games\\demo\\game.dll", L"demo\\*.exe", false },
        { L"c:\\games\\demo\\sub\\game.exe", L"demo\\*.exe", false },
        { L"c:\\games\\demo\\game.exe", L"d*o\\g*e.exe", true },
        { L"c:\\games\\demo\\game.exe", L"demo\\g**.exe", false },
        { L"c:\\games\\x.exe", L"Games\\x.exe", false },
        { L"c:\\games\\\\x.exe", L"games\\x.exe", true },
        { L"c:\\games\\x\\", L"x\\", true },
        { L"c:\\games\\x", L"x\\", false },
    };
    LogKeeper::install();
    for (const auto& c : cases)
        EXPECT_EQ(matchSuffixPattern(c.path, c.pattern), c.matches) << toUtf8(c.path) << " / " << toUtf8(c.pattern);
    EXPECT_GE(LogKeeper::count("Multiple '*' characters are not supported in suffix: g**.exe", 0), 1);
}

TEST(ScannerHelperTest, SiblingFileRuleNeedsTheNamedFileBesideTheExecutable)
{
    testsupport::InstalledGames machine;
    machine.file(QStringLiteral("Epic/Fortnite/Binaries/Win64/FortniteLauncher.exe"));
    const std::wstring launched = normalizePath(
        (machine.dir.path() + QStringLiteral("/Epic/Fortnite/Binaries/Win64/Launcher.exe")).toStdWString())
                                      .text();
    EXPECT_TRUE(matchSiblingFile(launched, L"binaries\\win64\\fortnitelauncher.exe"))
        << "found beside it, letter case ignored as the system's file system does";
    EXPECT_FALSE(matchSiblingFile(launched, L"binaries\\win64\\missing.exe"));
    EXPECT_FALSE(matchSiblingFile(launched, L"other\\fortnitelauncher.exe"));
    EXPECT_FALSE(matchSiblingFile(launched, L"fortnitelauncher.exe")) << "a pattern without a folder";
}

TEST(ScannerHelperTest, TextFormShowsAbsentFieldsAsNotAvailable)
{
    DiscoveredApp steam { 101, "Counter-Strike 2", SteamProvider, "steam://rungameid/730", std::nullopt, "730" };
    EXPECT_EQ(steam.toString(),
        "DiscoveredApp { id: 101, name: Counter-Strike 2, type: 1, uri: steam://rungameid/730, path: N/A, steam_id: "
        "730}");
    const NormalizedPath exe = normalizePath(std::wstring(L"C:\\Spiele\\Größe.exe"));
    DiscoveredApp generic { 0, "Größe", GenericProvider, "file:///" + toUtf8(exe.text()), exe.text(), std::nullopt };
    EXPECT_EQ(generic.toString(),
        "DiscoveredApp { id: 0, name: Größe, type: 0, uri: file:///c:\\spiele\\größe.exe, path: c:\\spiele\\größe.exe, "
        "steam_id: N/A}");
}

TEST(ScannerHelperTest, MappingKeepsTheFirstOfAnIdAndNormalisesItsPatterns)
{
    LogKeeper::install();
    LogKeeper::clear();
    const auto mapping = loadGamesMapping(R"([
        { "app_id": 1, "steam_id": 730 },
        { "app_id": 2, "steam_id": "730", "epic_path": "Game/Bin/X.exe", "other_paths": [5, "A/B.EXE", null, "c\\*.exe"] },
        { "app_id": 1, "steam_id": "999" },
        { "steam_id": "1" }, { "app_id": "3" }, 7,
        { "app_id": 4, "steam_id": null, "epic_path": 12, "other_paths": "x" }
    ])");
    ASSERT_EQ(mapping.size(), 3u);
    EXPECT_EQ(mapping[0].app_id, 1);
    EXPECT_EQ(mapping[0].steam_id, "730");
    EXPECT_EQ(mapping[1].steam_id, "730");
    EXPECT_EQ(mapping[1].epic_path, L"game\\bin\\x.exe");
    EXPECT_EQ(mapping[1].other_paths, (std::vector<std::wstring> { L"a\\b.exe", L"c\\*.exe" }));
    EXPECT_EQ(mapping[2].app_id, 4);
    EXPECT_FALSE(mapping[2].steam_id);
    EXPECT_EQ(mapping[2].epic_path, L"") << "a value that is not a string reads as empty";
    EXPECT_TRUE(mapping[2].other_paths.empty());
    EXPECT_EQ(LogKeeper::count("Duplicate app_id 1 found in games_mapping, skipping duplicate entry", 1), 1);

    struct Bad {
        const char* text;
        const char* line;
    };
    for (const Bad& bad : { Bad { "[{", "Failed to parse internal games_mapping: " },
             Bad { "{}", "games_mapping has invalid format: expected an array" },
             Bad { "[]", "games_mapping has invalid format: expected an array" } }) {
        LogKeeper::clear();
        EXPECT_TRUE(loadGamesMapping(bad.text).empty()) << bad.text;
        EXPECT_EQ(LogKeeper::count(bad.line, 0), 1) << bad.text;
    }

    const auto builtIn = loadInternalGamesMapping();
    ASSERT_FALSE(builtIn.empty());
    std::set<int> ids;
    for (const auto& entry : builtIn)
        EXPECT_TRUE(ids.insert(entry.app_id).second) << entry.app_id;
}

} // namespace
