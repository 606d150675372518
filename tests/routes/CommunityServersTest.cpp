// The community servers: their measurement from the game page, the application-wide list with
// its favourites and the page's filtering and sorting view of it.
#include "app/storage/DiskStorage.h"
#include "catalogue/CommunityServer.h"
#include "diagnostics/pingers/IcmpPinger.h"
#include "routes/community/CommunityServersFilterModel.h"
#include "routes/community/CommunityServersModel.h"
#include "routes/community/CommunityServersPing.h"
#include "routes/gamepage/GamePageController.h"
#include "support/GamePageFixture.h"
#include "support/ScriptedPinger.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTimer>
#include <QtEndian>

#include <deque>
#include <map>

using routestest::GamePageFixture;
using testsupport::LogKeeper;

namespace {

std::uint32_t networkOrder(const char* text)
{
    return qToBigEndian(QHostAddress(QString::fromLatin1(text)).toIPv4Address());
}

libbrevano::CommunityServerEntry serverEntry(libbrevano::CommunityServerID id, std::string name, const char* address)
{
    libbrevano::CommunityServerEntry entry;
    entry.id = id;
    entry.name = std::move(name);
    entry.address = networkOrder(address);
    return entry;
}

std::shared_ptr<CommunityServer> server(libbrevano::CommunityServerID id, const char* address)
{
    return std::make_shared<CommunityServer>(serverEntry(id, "Server " + std::to_string(id), address));
}

class CommunityServersTest : public GamePageFixture {
protected:
    // A server of `app`, known to the registry as well.
    std::shared_ptr<CommunityServer> addServer(App* app, libbrevano::CommunityServerEntry entry)
    {
        auto added = std::make_shared<CommunityServer>(entry);
        added->app = app;
        if (app)
            app->m_community_servers.push_back(added);
        registry->community_servers.emplace(added->id, added);
        return added;
    }
};

} // namespace

// Three attempts per server, the servers in parallel: the average of the answers (truncated),
// nothing for a server that never answered, 0 ms reported like any other answer; a loopback or
// link-local address is not pinged at all; the end is told once, after every server.
TEST_F(CommunityServersTest, PingAveragesThreeAttemptsPerServer)
{
    struct Case {
        const char* address;
        std::vector<std::optional<int>> answers;
        std::optional<int> reported;
    };
    const std::vector<Case> cases = {
        { "10.20.0.1", { 10, std::nullopt, 14 }, 12 },
        { "10.20.0.2", { 10, 11, 11 }, 10 },
        { "10.20.0.3", { std::nullopt, std::nullopt, std::nullopt }, std::nullopt },
        { "192.168.7.4", { 0, 0, 0 }, 0 },
        { "172.16.3.5", { 0, std::nullopt, std::nullopt }, 0 },
    };
    auto script = std::make_shared<testsupport::PingerScript>();
    CommunityServersPing run(testsupport::scriptedPingers(script));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        script->answersByAddress[QString::fromLatin1(cases[i].address)]
            = std::deque<std::optional<int>>(cases[i].answers.begin(), cases[i].answers.end());
        EXPECT_TRUE(run.addServer(server(static_cast<std::uint32_t>(i + 1), cases[i].address))) << cases[i].address;
    }
    EXPECT_FALSE(run.addServer(server(90, "127.0.0.1")));
    EXPECT_FALSE(run.addServer(server(91, "169.254.1.1")));
    EXPECT_FALSE(run.addServer(server(92, "0.0.0.0")));
    EXPECT_EQ(LogKeeper::count("Community server has bad address to ping: 127.0.0.1"), 1);

    std::map<std::uint32_t, int> reported;
    QObject::connect(&run, &CommunityServersPing::serverPinged, &run,
        [&](const std::shared_ptr<CommunityServer>& s, int rtt) { reported[s->id] = rtt; });
    QSignalSpy done(&run, &CommunityServersPing::allServersPinged);
    run.start();
    run.start();
    ASSERT_TRUE(done.wait(testsupport::walkStepBoundMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(done.size(), 1);
    EXPECT_EQ(script->targets.size(), cases.size() * 3);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto it = reported.find(static_cast<std::uint32_t>(i + 1));
        if (cases[i].reported) {
            ASSERT_NE(it, reported.end()) << cases[i].address;
            EXPECT_EQ(it->second, *cases[i].reported) << cases[i].address;
        } else {
            EXPECT_EQ(it, reported.end()) << cases[i].address;
        }
    }
    EXPECT_FALSE(run.addServer(server(93, "10.20.0.9")));
    EXPECT_EQ(LogKeeper::count("Cannot add community servers to ping after ping start"), 1);
}

// The game page measures the current app's servers: the pinged server's "ping" in the page's
// list follows, each result and the end are signalled, and a request is refused until the
// finished run is really gone (also one made from the handler of the end).
TEST_F(CommunityServersTest, GamePageMeasuresTheAppsServers)
{
    App* app = addPageApp(8, 1);
    addServer(app, serverEntry(31, "Friends", "10.44.0.31"));
    addServer(app, serverEntry(32, "Loopback", "127.0.0.1"));
    auto script = std::make_shared<testsupport::PingerScript>();
    script->answersByAddress[QStringLiteral("10.44.0.31")] = { 20, 22, 24 };
    context.pingerFactory = testsupport::scriptedPingers(script);

    GamePageController page(context, nullptr);
    page.updateCommunityServersPing(); // no current app: nothing, no log
    page.setAppId(8);
    QSignalSpy updated(&page, &GamePageController::communityServerPingUpdated);
    QSignalSpy listChanged(&page, &GamePageController::communityServersChanged);
    QSignalSpy done(&page, &GamePageController::communityServersPingDone);
    bool refusedInHandler = false;
    QObject::connect(&page, &GamePageController::communityServersPingDone, &page, [&] {
        page.updateCommunityServersPing();
        refusedInHandler = LogKeeper::count("[GamePage] Community servers ping already in progress") == 2;
    });
    page.updateCommunityServersPing();
    page.updateCommunityServersPing();
    EXPECT_EQ(LogKeeper::count("[GamePage] Community servers ping already in progress"), 1);
    ASSERT_TRUE(done.wait(testsupport::walkStepBoundMs));
    EXPECT_TRUE(refusedInHandler);
    ASSERT_EQ(updated.size(), 1);
    EXPECT_EQ(updated[0], (QList<QVariant> { 31, 22 }));
    ASSERT_EQ(listChanged.size(), 1);
    EXPECT_EQ(page.communityServers()[0].toObject().value("ping").toInt(), 22);
    EXPECT_TRUE(page.communityServers()[0].toObject().value("pinged").toBool());
    EXPECT_EQ(page.communityServers()[1].toObject().value("ping").toInt(), 0);
    EXPECT_FALSE(page.communityServers()[1].toObject().contains("pinged"));
    EXPECT_EQ(LogKeeper::count("[GamePage] Community servers ping done"), 1);

    // Once the finished run is deleted, a new one may start; with nothing pingable it still
    // ends, from the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app->m_community_servers.erase(app->m_community_servers.begin());
    page.updateCommunityServersPing();
    EXPECT_EQ(done.size(), 1);
    ASSERT_TRUE(done.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(updated.size(), 1);
}

// With the web service on this machine its community servers stand on loopback, and the page has
// them measured for real: each answer, 0 ms too, reads as measured in the page's list, where a
// server that was not pinged keeps its bare 0.
TEST_F(CommunityServersTest, AServiceOnThisMachineHasItsLoopbackServersMeasured)
{
    if (!IcmpPinger::available(false))
        GTEST_SKIP() << "ICMP sockets are refused here";
    App* app = addPageApp(8, 1);
    addServer(app, serverEntry(41, "Loopback Vanilla", "127.0.7.1"));
    addServer(app, serverEntry(42, "Link-local", "169.254.7.2"));
    context.pingerFactory = PingerFactory::system();
    context.localService = true;

    GamePageController page(context, nullptr);
    page.setAppId(8);
    QSignalSpy updated(&page, &GamePageController::communityServerPingUpdated);
    QSignalSpy done(&page, &GamePageController::communityServersPingDone);
    page.updateCommunityServersPing();
    ASSERT_TRUE(done.wait(testsupport::walkStepBoundMs));
    ASSERT_EQ(updated.size(), 1);
    EXPECT_EQ(updated[0][0].toInt(), 41);
    const QJsonObject measured = page.communityServers()[0].toObject();
    EXPECT_TRUE(measured.value("pinged").toBool());
    EXPECT_EQ(measured.value("ping").toInt(), updated[0][1].toInt());
    EXPECT_GE(measured.value("ping").toInt(), 0);
    EXPECT_FALSE(page.communityServers()[1].toObject().contains("pinged"));
    EXPECT_EQ(LogKeeper::count("Community server has bad address to ping: 169.254.7.2"), 1);
}

// Every role of a server with an app and of one without; the region comes from the app's region
// that holds the server's final server.
TEST_F(CommunityServersTest, ListRolesOfAServer)
{
    App* app = addPageApp(8);
    auto region = std::make_shared<Region>();
    region->id = 3;
    region->name = QStringLiteral("Europe West");
    auto frankfurt = std::make_shared<FinalServer>();
    frankfurt->id = 1;
    region->final_servers.push_back(frankfurt);
    app->m_regions.push_back(region);

    libbrevano::CommunityServerEntry full;
    full.id = 40;
    full.name = "Modded";
    full.created_at = 5'000'000'000;
    full.game_name = "Rust";
    full.game_description = "Survive";
    full.category = "Survival";
    full.genres = { "Survival", "Sandbox" };
    full.image = libbrevano::ImageReference { "https://img.test/a b?x=1", "" };
    full.provider = "Host";
    full.website = "https://host.test/";
    full.online = 1;
    full.final_servers = { std::make_shared<libbrevano::CommunityFinalServer>(libbrevano::CommunityFinalServer { 1 }) };
    addServer(app, full);
    libbrevano::CommunityServerEntry bare;
    bare.id = 41;
    bare.online = 2;
    addServer(nullptr, bare);

    CommunityServersModel model(&storage);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.loadServers(registry);
    ASSERT_EQ(model.rowCount(), 2);
    const auto rowOf = [&](int id) {
        for (int r = 0; r < model.rowCount(); ++r)
            if (model.data(model.index(r, 0), CommunityServersModel::Id).toInt() == id)
                return model.index(r, 0);
        return QModelIndex();
    };
    const QModelIndex a = rowOf(40);
    const QModelIndex b = rowOf(41);
    const std::vector<std::pair<int, QVariant>> fullRoles = {
        { CommunityServersModel::Name, "Modded" },
        { CommunityServersModel::CreatedAt, qint64(5'000'000'000) },
        { CommunityServersModel::GameName, "Rust" },
        { CommunityServersModel::GameDescription, "Survive" },
        { CommunityServersModel::Category, "Survival" },
        { CommunityServersModel::Genres, QStringList { "Survival", "Sandbox" } },
        { CommunityServersModel::Region, "Europe West" },
        { CommunityServersModel::Image, "image://cache/https%3A%2F%2Fimg.test%2Fa%20b%3Fx%3D1" },
        { CommunityServersModel::AppId, 8 },
        { CommunityServersModel::AppName, "Game 8" },
        { CommunityServersModel::AppIcon, "image://appicon/8" },
        { CommunityServersModel::AppCategory, "game" },
        { CommunityServersModel::Provider, "Host" },
        { CommunityServersModel::ProviderImage, "" },
        { CommunityServersModel::Website, "https://host.test/" },
        { CommunityServersModel::Online, true },
        { CommunityServersModel::Optimized, false },
        { CommunityServersModel::Favorite, false },
    };
    for (const auto& [role, value] : fullRoles)
        EXPECT_EQ(model.data(a, role), value) << model.roleNames().value(role).toStdString() << role;
    const std::vector<std::pair<int, QVariant>> bareRoles = {
        { CommunityServersModel::CreatedAt, qint64(0) },
        { CommunityServersModel::Region, "" },
        { CommunityServersModel::Image, "" },
        { CommunityServersModel::AppId, -1 },
        { CommunityServersModel::AppName, "" },
        { CommunityServersModel::AppIcon, "" },
        { CommunityServersModel::AppCategory, "" },
        { CommunityServersModel::Online, false },
        { CommunityServersModel::Optimized, false },
    };
    for (const auto& [role, value] : bareRoles)
        EXPECT_EQ(model.data(b, role), value) << role;
    EXPECT_FALSE(model.data(a, CommunityServersModel::Favorite + 1).isValid());

    // The registry deletes its apps at logout, before the list is loaded again: the rows then
    // read as servers without an app.
    registry->apps.remove(8);
    delete app;
    EXPECT_EQ(model.data(a, CommunityServersModel::AppId), -1);
    EXPECT_EQ(model.data(a, CommunityServersModel::Region), "");
    EXPECT_EQ(model.data(a, CommunityServersModel::Optimized), false);
    EXPECT_FALSE(model.roleNames().contains(CommunityServersModel::Genres));
    EXPECT_EQ(model.roleNames().value(CommunityServersModel::Favorite), "favorite");
}

// The server its app is optimized through reads Optimized, and every change of that is signalled
// for the row: enabling, disabling, choosing another server.
TEST_F(CommunityServersTest, OptimizedFollowsTheApp)
{
    App* app = addPageApp(8);
    libbrevano::CommunityServerEntry one;
    one.id = 50;
    libbrevano::CommunityServerEntry two;
    two.id = 51;
    addServer(app, one);
    addServer(app, two);
    CommunityServersModel model(&storage);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.loadServers(registry);
    const auto optimizedIds = [&] {
        std::vector<int> ids;
        for (int r = 0; r < model.rowCount(); ++r)
            if (model.data(model.index(r, 0), CommunityServersModel::Optimized).toBool())
                ids.push_back(model.data(model.index(r, 0), CommunityServersModel::Id).toInt());
        return ids;
    };
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    ASSERT_TRUE(app->change_community_server(50));
    EXPECT_TRUE(optimizedIds().empty());
    EXPECT_TRUE(app->enable());
    ASSERT_TRUE(app->is_enabled());
    EXPECT_EQ(optimizedIds(), std::vector<int> { 50 });
    ASSERT_TRUE(app->change_community_server(51));
    EXPECT_EQ(optimizedIds(), std::vector<int> { 51 });
    EXPECT_TRUE(app->disable());
    EXPECT_TRUE(optimizedIds().empty());
    ASSERT_FALSE(changed.isEmpty());
    for (const auto& signal : changed)
        EXPECT_EQ(signal.at(2).value<QList<int>>(), QList<int> { CommunityServersModel::Optimized });
    // Each of the four changes reached both rows of the app.
    EXPECT_GE(changed.size(), 8);
}

// Favourites: only positive numbers load from the stored array; a change is stored compactly and
// signalled once, a write of the current state changes and signals nothing, other roles are
// refused, and a new model reads what the last one stored.
TEST_F(CommunityServersTest, FavouritesAreStored)
{
    EXPECT_TRUE(storage.communityServers.favorite.write(QStringLiteral("[5, 0, -2, \"text\", 7]")));
    libbrevano::CommunityServerEntry five;
    five.id = 5;
    libbrevano::CommunityServerEntry six;
    six.id = 6;
    addServer(nullptr, five);
    addServer(nullptr, six);
    {
        CommunityServersModel model(&storage);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.loadServers(registry);
        const QModelIndex rowFive = model.data(model.index(0, 0), CommunityServersModel::Id).toInt() == 5
            ? model.index(0, 0)
            : model.index(1, 0);
        const QModelIndex rowSix = rowFive.row() == 0 ? model.index(1, 0) : model.index(0, 0);
        EXPECT_TRUE(model.data(rowFive, CommunityServersModel::Favorite).toBool());
        EXPECT_FALSE(model.data(rowSix, CommunityServersModel::Favorite).toBool());

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        EXPECT_TRUE(model.setData(rowFive, true, CommunityServersModel::Favorite));
        EXPECT_EQ(changed.size(), 0);
        EXPECT_EQ(storage.communityServers.favorite.read().toString(), "[5, 0, -2, \"text\", 7]");
        EXPECT_FALSE(model.setData(rowSix, "x", CommunityServersModel::Name));
        EXPECT_FALSE(model.setData(model.index(5, 0), true, CommunityServersModel::Favorite));
        EXPECT_TRUE(model.setData(rowFive, false, CommunityServersModel::Favorite));
        EXPECT_TRUE(model.setData(rowSix, true, CommunityServersModel::Favorite));
        EXPECT_EQ(changed.size(), 2);
        const QString stored = storage.communityServers.favorite.read().toString();
        EXPECT_TRUE(stored == "[6,7]" || stored == "[7,6]") << stored.toStdString();
    }
    CommunityServersModel again(&storage);
    again.loadServers(registry);
    for (int r = 0; r < again.rowCount(); ++r) {
        const QModelIndex at = again.index(r, 0);
        EXPECT_EQ(again.data(at, CommunityServersModel::Favorite).toBool(),
            again.data(at, CommunityServersModel::Id).toInt() == 6);
    }
    // A stored text that is no array leaves no favourites.
    EXPECT_TRUE(storage.communityServers.favorite.write(QStringLiteral("{\"6\": true}")));
    CommunityServersModel broken(&storage);
    broken.loadServers(registry);
    for (int r = 0; r < broken.rowCount(); ++r)
        EXPECT_FALSE(broken.data(broken.index(r, 0), CommunityServersModel::Favorite).toBool());
}

// The page's view: search in server and game names, genre as a whole word in any case, region,
// and the sort by creation time over the whole 64-bit range, newest or oldest first.
TEST_F(CommunityServersTest, FilterAndSortView)
{
    App* app = addPageApp(8);
    auto region = std::make_shared<Region>();
    region->name = QStringLiteral("Asia");
    auto tokyo = std::make_shared<FinalServer>();
    tokyo->id = 2;
    region->final_servers.push_back(tokyo);
    app->m_regions.push_back(region);
    struct Entry {
        std::uint32_t id;
        const char* name;
        const char* game;
        std::vector<std::string> genres;
        std::optional<std::int64_t> createdAt;
        bool inAsia;
    };
    const std::vector<Entry> entries = {
        { 1, "xabcx", "Rust", { "RPG" }, 100, false },
        { 2, "Plain", "ABCraft", { "RPG-lite" }, 5'000'000'000, true },
        { 3, "Other", "Quake", { "FPS" }, std::nullopt, false },
        { 4, "Late", "Doom", { "fps", "Horror" }, 4'294'967'296, true },
    };
    for (const auto& e : entries) {
        libbrevano::CommunityServerEntry entry;
        entry.id = e.id;
        entry.name = e.name;
        entry.game_name = e.game;
        entry.genres = e.genres;
        entry.created_at = e.createdAt;
        if (e.inAsia)
            entry.final_servers
                = { std::make_shared<libbrevano::CommunityFinalServer>(libbrevano::CommunityFinalServer { 2 }) };
        addServer(app, entry);
    }
    CommunityServersModel source(&storage);
    source.loadServers(registry);
    CommunityServersFilterModel view(&source, nullptr);
    QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto ids = [&] {
        std::vector<int> list;
        for (int r = 0; r < view.rowCount(); ++r)
            list.push_back(view.data(view.index(r, 0), CommunityServersModel::Id).toInt());
        return list;
    };
    EXPECT_EQ(ids(), (std::vector<int> { 3, 1, 4, 2 }));
    QSignalSpy sortSignals(&view, &CommunityServersFilterModel::sortAscendingChanged);
    view.setSortAscending(false);
    EXPECT_FALSE(view.sortAscending());
    EXPECT_EQ(ids(), (std::vector<int> { 2, 4, 1, 3 }));
    // As the page's sort menu does: straight through the view's sort.
    view.sort(0, Qt::AscendingOrder);
    EXPECT_TRUE(view.sortAscending());
    ASSERT_EQ(sortSignals.size(), 2);
    EXPECT_EQ(sortSignals.at(0).at(0).toBool(), false);
    EXPECT_EQ(sortSignals.at(1).at(0).toBool(), true);
    view.setSortAscending(false);

    struct Case {
        const char* search;
        const char* genre;
        QStringList regions;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        { "ABC", "", {}, { 2, 1 } },
        { "abc", "rpg", {}, { 1 } },
        { "", "FPS", {}, { 4, 3 } },
        { "", "", { "Asia" }, { 2, 4 } },
        { "", "", { "" }, { 1, 3 } },
        { "o", "fps", { "Asia", "Europe" }, { 4 } },
        { "nothing", "", {}, {} },
        { "", "", {}, { 2, 4, 1, 3 } },
    };
    QSignalSpy searchSignals(&view, &CommunityServersFilterModel::searchChanged);
    for (const auto& c : cases) {
        view.setSearch(QString::fromLatin1(c.search));
        view.setGenre(QString::fromLatin1(c.genre));
        view.setRegions(c.regions);
        EXPECT_EQ(ids(), c.expected) << c.search << " / " << c.genre;
    }
    EXPECT_EQ(searchSignals.size(), static_cast<qsizetype>(cases.size()));

    // Any other sort role compares text: the page's "A-Z".
    view.setSortRole(CommunityServersFilterModel::Name);
    view.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(ids(), (std::vector<int> { 4, 3, 2, 1 }));
}
