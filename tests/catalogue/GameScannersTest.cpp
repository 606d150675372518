// The scanners over a machine laid out by the test (stand-in registry, Steam libraries, Epic
// manifests, program files) and the discovery run that ties what they find to catalogue apps.
#include "catalogue/scanner/AppScanner.h"
#include "catalogue/scanner/EpicGamesScanner.h"
#include "catalogue/scanner/GenericScanner.h"
#include "catalogue/scanner/SteamScanner.h"

#include "support/InstalledGames.h"
#include "support/LogKeeper.h"

#include <gtest/gtest.h>

#include <QUrl>

#include <stdexcept>

namespace {

using namespace scanner_helper;
using testsupport::InstalledGames;
using testsupport::LogKeeper;

// Gives the form in which the Epic scanner stores a path, so an expected value can be written with
// the forward slashes of the test's own folder and still compare equal.
std::wstring normalised(const QString& path)
{
    return normalizePath(path.toStdWString()).text();
}

class GameScannersTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The tests below check exact numbers of log lines, so what an earlier test logged must be
        // gone before a scanner runs.
        LogKeeper::install();
        LogKeeper::clear();
    }
    // Googletest builds a new fixture for each test, so every test starts from its own machine.
    // The scanners are given its registry and are locals of the test body, so they are gone before
    // it is.
    InstalledGames machine;
};

TEST_F(GameScannersTest, SteamReadsEveryLibraryAndSkipsWhatIsNoGameOrBroken)
{
    machine.steam({ QStringLiteral("Library A"), QStringLiteral("Library B") });
    machine.steamGame(QStringLiteral("Library A"), QStringLiteral("730"), QStringLiteral("Counter-Strike 2"));
    // A valid manifest of a package that is no game: it must be left out of the result although
    // nothing in it is broken.
    machine.steamGame(QStringLiteral("Library A"), QStringLiteral("228980"), QStringLiteral("Steamworks Redist"));
    // The text ends inside the quoted name with the block still open, so it cannot be parsed. The
    // other manifests of this library must still be read after it.
    machine.steamManifest(QStringLiteral("Library A"), QStringLiteral("appmanifest_1.acf"),
        "\"AppState\"\n{\n\t\"appid\" \"1\"\n\t\"name\" \"broken\n");
    // This one parses but has no name, which is not enough to make a game of it.
    machine.steamManifest(
        QStringLiteral("Library A"), QStringLiteral("appmanifest_2.acf"), "\"AppState\" { \"appid\" \"2\" }");
    // The content is complete; only the ending after .acf keeps this file from being read as a
    // manifest.
    machine.steamManifest(QStringLiteral("Library A"), QStringLiteral("appmanifest_10.acf.bak"),
        "\"AppState\" { \"appid\" \"10\" \"name\" \"backup\" }");
    // A prefix before appmanifest_ does not exclude a file: id 570 is expected below and comes
    // from nowhere else. Its name also checks that text beyond ASCII survives the parser.
    machine.steamManifest(QStringLiteral("Library B"), QStringLiteral("x_appmanifest_570.acf"),
        "\"AppState\" { \"appid\" \"570\" \"name\" \"Dota 2 – Ünïcode\" }");
    // The id 730 is already taken by Library A, so this copy neither replaces the first one nor
    // adds a third entry to the two expected.
    machine.steamGame(QStringLiteral("Library B"), QStringLiteral("730"), QStringLiteral("second copy"));

    SteamScanner steam(machine.registry);
    steam.scan();
    ASSERT_EQ(steam.discovered().size(), 2u);
    const auto cs = steam.findDiscovered("730");
    ASSERT_TRUE(cs);
    EXPECT_EQ(cs->name, "Counter-Strike 2") << "the first library's copy stays";
    EXPECT_EQ(cs->type, SteamProvider);
    EXPECT_EQ(cs->uri, "steam://rungameid/730");
    EXPECT_EQ(cs->steam_id, "730");
    // A Steam game is known by its id and started through its address, so no executable path is
    // filled in.
    EXPECT_FALSE(cs->path);
    EXPECT_EQ(steam.findDiscovered("570")->name, "Dota 2 – Ünïcode");
    EXPECT_FALSE(steam.findDiscovered("228980"));
    EXPECT_FALSE(steam.findDiscovered("7"));
    EXPECT_EQ(LogKeeper::count("[SteamScanner] Skipping app manifest", 1), 1) << "the broken one, logged, and no more";
    // The id is still 0 because a scanner knows nothing of the catalogue; the discovery run puts
    // the mapping's app id in.
    EXPECT_EQ(
        LogKeeper::count("[SteamScanner] Found steam games - DiscoveredApp { id: 0, name: Counter-Strike 2", 3), 1);
}

TEST_F(GameScannersTest, SteamWithoutItsKeyOrWithABrokenLibraryListFindsNothing)
{
    SteamScanner none(machine.registry);
    none.scan();
    EXPECT_TRUE(none.discovered().empty());
    EXPECT_EQ(LogKeeper::count("[SteamScanner] No steam games installations found."), 0)
        << "an early stop says no more";

    machine.steam({ QStringLiteral("Library") });
    machine.file(QStringLiteral("Steam/config/libraryfolders.vdf"), "\"libraryfolders\" { \"0\" { \"path\" ");
    SteamScanner broken(machine.registry);
    broken.scan();
    EXPECT_TRUE(broken.discovered().empty());
    EXPECT_EQ(LogKeeper::count("[SteamScanner] Failed to parse Steam library VDF: KeyValues line 1", 0), 1);
}

TEST_F(GameScannersTest, EpicReadsTheLaunchersManifests)
{
    const QString games = machine.dir.path() + QStringLiteral("/Epic Games");
    machine.epic();
    machine.epicManifest(QStringLiteral("a.item"),
        QStringLiteral(R"({"DisplayName": "Fortnite ✓", "InstallLocation": "%1/Fortnite", "AppName": "Fortnite",
            "LaunchExecutable": "FortniteGame/Binaries/Win64/FortniteClient-Win64-Shipping.exe"})")
            .arg(games)
            .toUtf8());
    // Differs from a.item only in letter case and slashes once folder and executable are joined,
    // so both normalise to one path and must give one app.
    machine.epicManifest(QStringLiteral("b.item"),
        QStringLiteral(R"({"DisplayName": "Same game again", "InstallLocation": "%1/FORTNITE", "AppName": "Other",
            "LaunchExecutable": "fortnitegame\\binaries\\win64\\fortniteclient-win64-shipping.exe"})")
            .arg(games)
            .toUtf8());
    // A complete manifest that would be a third app if it were read: the suffix is compared with
    // its case, and ".ITEM" is passed over without a log line.
    machine.epicManifest(QStringLiteral("c.ITEM"),
        R"({"DisplayName": "Upper", "InstallLocation": "/x", "AppName": "U", "LaunchExecutable": "u.exe"})");
    machine.epicManifest(QStringLiteral("d.item"),
        R"({"DisplayName": "No app name", "InstallLocation": "/x", "LaunchExecutable": "u.exe"})");
    machine.epicManifest(QStringLiteral("e.item"), "not json");
    // The display name is present but a number, which is accepted, whereas the absent AppName of
    // d.item rejects the whole manifest.
    machine.epicManifest(QStringLiteral("f.item"),
        QStringLiteral(
            R"({"DisplayName": 5, "InstallLocation": "/ignored", "AppName": "Abs", "LaunchExecutable": "%1/Abs/abs.exe"})")
            .arg(games)
            .toUtf8());

    EpicGamesScanner epic(machine.registry);
    epic.scan();
    ASSERT_EQ(epic.discovered().size(), 2u);
    // A lookup gives only the tail of the path, in lower case and with backslashes; the folder the
    // game is installed under does not matter.
    const auto fortnite = epic.findDiscovered(L"fortnitegame\\binaries\\win64\\fortniteclient-win64-shipping.exe");
    ASSERT_TRUE(fortnite);
    EXPECT_EQ(fortnite->path,
        normalised(games + QStringLiteral("/Fortnite/FortniteGame/Binaries/Win64/FortniteClient-Win64-Shipping.exe")));
    EXPECT_EQ(fortnite->path->find(L'/'), std::wstring::npos);
    // Either manifest may be read first and the first one names the app, so both names are right.
    const bool firstRead = fortnite->name == "Fortnite ✓" || fortnite->name == "Same game again";
    EXPECT_TRUE(firstRead) << "one app for the two manifests";
    const auto absolute = epic.findDiscovered(L"abs\\abs.exe");
    ASSERT_TRUE(absolute) << "an absolute launch executable replaces the folder";
    EXPECT_EQ(absolute->name, "") << "a value that is not a string reads as empty";
    EXPECT_EQ(absolute->uri, "com.epicgames.launcher://apps/Abs?action=launch");
    EXPECT_EQ(absolute->type, EpicProvider);
    EXPECT_EQ(LogKeeper::count("Invalid Epic Games manifest, missing required fields", 4), 1);
    EXPECT_EQ(LogKeeper::count("Failed to parse Epic Games manifest file", 4), 1);
    // Counts both rejected manifests, d.item and e.item, which the two checks above tell apart by
    // cause.
    EXPECT_EQ(LogKeeper::count("Failed to parse manifest file: ", 4), 2);

    // The file is created after the scan and no second scan follows, so the lookup itself has to
    // look on the disk, in the folder of an executable already discovered.
    machine.file(QStringLiteral("Epic Games/Abs/AbsLauncher.exe"));
    EXPECT_TRUE(epic.findDiscovered(L"abs\\abslauncher.exe")) << "a file beside the launch executable";
    EXPECT_FALSE(epic.findDiscovered(L"abs\\missing.exe"));
}

TEST_F(GameScannersTest, GenericFindsUninstallRecordsAndRanExecutables)
{
    const QString root = machine.dir.path();
    const QString game = machine.file(QStringLiteral("Program Files/Riot Games/League of Legends/LeagueClient.exe"));
    // The icon value ends in ",0", an icon index that has to be cut off before the rest is a
    // usable path.
    machine.uninstallRecord(QStringLiteral("League"),
        { { QStringLiteral("DisplayName"), QStringLiteral("League of Legends") },
            { QStringLiteral("DisplayIcon"), game + QStringLiteral(",0") } });
    machine.file(QStringLiteral("Games/Größe Spiel/Größe Spiel.exe"));
    // The icon is no executable, so the program has to come from the install folder, where a file
    // bears the display name. The record is in the current user's part of the registry, which must
    // be searched too.
    machine.uninstallRecord(QStringLiteral("Groesse"),
        { { QStringLiteral("DisplayName"), QStringLiteral("Größe Spiel") },
            { QStringLiteral("DisplayIcon"), root + QStringLiteral("/Games/Größe Spiel/icon.ico") },
            { QStringLiteral("InstallLocation"), root + QStringLiteral("/Games/Größe Spiel") } },
        win::RegistryKey::CurrentUser);
    // Points at the same folder under a name that no file there has. The folder must still count
    // as one app, and keep the name from its own record.
    machine.uninstallRecord(QStringLiteral("Named differently"),
        { { QStringLiteral("DisplayName"), QStringLiteral("Other Name") },
            { QStringLiteral("InstallLocation"), root + QStringLiteral("/Games/Größe Spiel") } });
    machine.uninstallRecord(QStringLiteral("Upper"),
        { { QStringLiteral("DisplayName"), QStringLiteral("Upper") },
            { QStringLiteral("DisplayIcon"), QStringLiteral("C:\\GAME.EXE") } });
    machine.uninstallRecord(
        QStringLiteral("No name"), { { QStringLiteral("DisplayIcon"), QStringLiteral("C:\\x.exe") } });

    // This executable now has two sources, the uninstall record and the store of programs that
    // were run, and must still be one app.
    machine.compatibilityEntry(game);
    // All four files exist, so a missing file is not why they are left out: the folder, the file
    // name or the upper-case suffix is.
    for (const char* ran : { "Tools/mytemp/game.exe", "Tools/reinstall.exe", "Tools/Setup.exe", "Tools/game.EXE" })
        machine.compatibilityEntry(machine.file(QString::fromUtf8(ran)));
    const QString tarkov = machine.file(QStringLiteral("Battlestate/EscapeFromTarkov.exe"));
    machine.compatibilityEntry(tarkov);
    // Recorded as run, but never created on the disk, so it gives no app.
    machine.compatibilityEntry(root + QStringLiteral("/Gone/gone.exe"));

    GenericScanner generic(machine.registry);
    generic.scan();
    // The three are the two games with uninstall records and the one known only from having been
    // run.
    EXPECT_EQ(generic.discovered().size(), 3u);
    const auto league = generic.findDiscovered(L"riot games\\league of legends\\leagueclient.exe");
    ASSERT_TRUE(league);
    EXPECT_EQ(league->name, "League of Legends") << "the uninstall record wins over the store";
    // Matched by the normalised form; named as this machine names the file, so that it opens.
    EXPECT_EQ(league->path, game.toStdWString());
    // The folders have spaces in their names, so the address must be percent-encoded; the next
    // check decodes it back to the very same file.
    EXPECT_EQ(league->uri, QUrl::fromLocalFile(game).toString(QUrl::FullyEncoded).toStdString());
    EXPECT_EQ(QUrl(QString::fromStdString(*league->uri)).toLocalFile(), game);
    EXPECT_EQ(generic.findDiscovered(L"größe spiel\\größe spiel.exe")->name, "Größe Spiel") << "UTF-8, not low bytes";
    // The file name in a lookup may be a wildcard. With no uninstall record, the app is named
    // after its file, without the suffix.
    EXPECT_EQ(generic.findDiscovered(L"battlestate\\*.exe")->name, "EscapeFromTarkov");
    EXPECT_FALSE(generic.findDiscovered(L"game.exe"));
    // A folder whose name ends in "temp" is excluded whatever its letter case; one that merely
    // starts with it, as Tempest does, is not.
    EXPECT_TRUE(GenericScanner::isExcludedPath(L"D:\\Games\\MyTemp\\x.exe"));
    EXPECT_FALSE(GenericScanner::isExcludedPath(L"D:\\Games\\Tempest\\x.exe"));
}

// Steam, Epic and generic each hold a game of the mapping: three growing lists, Steam first for
// an entry that two launchers installed, and a callback that throws on one pass loses that pass.
TEST_F(GameScannersTest, DiscoveryRunReconcilesAfterEachScanner)
{
    machine.steam({ QStringLiteral("Library") });
    machine.steamGame(QStringLiteral("Library"), QStringLiteral("252950"), QStringLiteral("Rocket League"));
    machine.epic();
    // The same catalogue entry as the Steam game above, 108, this time reached through its
    // epic_path. The second pass must still report it once, as Steam's.
    machine.epicManifest(QStringLiteral("rl.item"),
        QStringLiteral(R"({"DisplayName": "Rocket League", "InstallLocation": "%1/Epic/RL", "AppName": "Sugar",
            "LaunchExecutable": "Binaries/Win64/RocketLeague.exe"})")
            .arg(machine.dir.path())
            .toUtf8());
    machine.epicManifest(QStringLiteral("fn.item"),
        QStringLiteral(R"({"DisplayName": "Fortnite", "InstallLocation": "%1/Epic/FN", "AppName": "Fortnite",
            "LaunchExecutable": "FortniteGame/Binaries/Win64/FortniteClient-Win64-Shipping.exe"})")
            .arg(machine.dir.path())
            .toUtf8());
    // Matches entry 150 through the wildcard and entry 151 by its exact name, so one file yields
    // two apps. The first path of 150 matches nothing, which must not end the search through the
    // rest.
    machine.compatibilityEntry(machine.file(QStringLiteral("Brevano Demo Game/demo.exe")));

    // The run takes a function that supplies the mapping, not the list itself, so the same one
    // serves both runs below. Here steam_id is a number, while the scanner holds ids as text; the
    // two must still meet.
    const auto mapping = [] {
        return loadGamesMapping(R"([
            { "app_id": 108, "steam_id": 252950, "epic_path": "binaries\\win64\\rocketleague.exe" },
            { "app_id": 106, "epic_path": "fortnitegame\\binaries\\win64\\fortniteclient-win64-shipping.exe" },
            { "app_id": 150, "other_paths": ["nothing\\here.exe", "brevano demo game\\*.exe"] },
            { "app_id": 151, "other_paths": ["brevano demo game\\demo.exe"] }
        ])");
    };
    std::vector<std::vector<std::pair<int, int>>> passes;
    // The run calls back before it returns, so the local list can be captured by reference and
    // read straight afterwards.
    AppScanner(mapping, machine.registry).run([&](std::vector<DiscoveredApp>&& found) {
        std::vector<std::pair<int, int>> pass;
        for (const auto& app : found)
            pass.emplace_back(app.id, app.type);
        passes.push_back(pass);
    });
    using Pass = std::vector<std::pair<int, int>>;
    // One pass for each scanner. The checks below index the list, so a wrong count has to stop the
    // test here.
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0], (Pass { { 108, SteamProvider } }));
    EXPECT_EQ(passes[1], (Pass { { 108, SteamProvider }, { 106, EpicProvider } }));
    EXPECT_EQ(passes[2],
        (Pass { { 108, SteamProvider }, { 106, EpicProvider }, { 150, GenericProvider }, { 151, GenericProvider } }))
        << "one executable may stand for several catalogue apps";

    int calls = 0;
    // The second of the three calls throws; the exception must not leave run, and its text must
    // reach the log.
    AppScanner(mapping, machine.registry).run([&](std::vector<DiscoveredApp>&&) {
        if (++calls == 2)
            throw std::runtime_error("the receiver failed");
    });
    EXPECT_EQ(calls, 3) << "the run goes on after a failed pass";
    EXPECT_EQ(LogKeeper::count("[AppScanner] Error during scanning with ID #2: the receiver failed", 0), 1);

    calls = 0;
    // With nothing to match against, the receiver is not called even once, not even with an empty
    // list.
    AppScanner([] { return std::vector<GameMappingEntry>(); }, machine.registry).run([&](auto&&) { ++calls; });
    EXPECT_EQ(calls, 0) << "no mapping, no scan";
}

} // namespace
