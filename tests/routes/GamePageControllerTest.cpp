// The game page's controller: loading an app with its signal sequence, the pre-load decision, the
// lists it gives QML, the IPv6 test, and the route diagram rows for one- and two-bridge routes (the
// routing library's routes carry at most two bridges), for one interface and for "All" of them.
#include "routes/gamepage/GamePageController.h"
#include "account/InitialData.h"
#include "app/services/NetworkInterfacesModel.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/CatalogueContext.h"
#include "catalogue/CommunityServer.h"
#include "catalogue/Overwatch.h"
#include "proxy/rules/RuleTables.h"
#include "routes/gamepage/GamePageNetworkInterfacesModel.h"
#include "support/FakeCatalogueContext.h"
#include "support/GamePageFixture.h"
#include "support/LogKeeper.h"
#include "support/ScriptedNetworkMap.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QHostAddress>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTranslator>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

using namespace routestest;
using testsupport::LogKeeper;

namespace {

// No interfaces of its own: the game-page list is only "All".
class NoInterfaces : public services::NetworkInterfacesModel {
public:
    void startMonitoring() override { }
    void stopMonitoring() override { }
    void refresh() override { }
    bool interfacesApplied() const override { return true; }
    void setRoutePingAllowed(bool) override { }
};

class GamePageTest : public GamePageFixture { };

// The load's signals, in the order the page relies on.
class PageSignals {
public:
    explicit PageSignals(GamePageController& page)
    {
        auto add = [this](std::string entry) { entries.push_back(std::move(entry)); };
        using P = GamePageController;
        QObject::connect(&page, &P::appIdChanged, [add](int v) { add("appId " + std::to_string(v)); });
        QObject::connect(&page, &P::preferIPv6RoutesChanged, [add](bool v) { add("preferIPv6 " + std::to_string(v)); });
        QObject::connect(
            &page, &P::preferLocalRoutesChanged, [add](bool v) { add("preferLocal " + std::to_string(v)); });
        QObject::connect(&page, &P::proxifyLauncherChanged, [add](bool v) { add("launcher " + std::to_string(v)); });
        QObject::connect(&page, &P::gameServersChanged,
            [add](const QStringList& v) { add("gameServers " + std::to_string(v.size())); });
        QObject::connect(&page, &P::appEnabledChanged, [add](bool v) { add("enabled " + std::to_string(v)); });
        QObject::connect(&page, &P::numTcpRoutesForTcpChanged, [add](int v) { add("tcpForTcp " + std::to_string(v)); });
        QObject::connect(&page, &P::numUdpRoutesForTcpChanged, [add](int v) { add("udpForTcp " + std::to_string(v)); });
        QObject::connect(&page, &P::numTcpRoutesForUdpChanged, [add](int v) { add("tcpForUdp " + std::to_string(v)); });
        QObject::connect(&page, &P::numUdpRoutesForUdpChanged, [add](int v) { add("udpForUdp " + std::to_string(v)); });
        QObject::connect(&page, &P::automaticFsChanged, [add](bool v) { add("automatic " + std::to_string(v)); });
        QObject::connect(&page, &P::fsInfoLoaded, [add] { add("fsInfoLoaded"); });
    }
    std::vector<std::string> take() { return std::exchange(entries, {}); }

private:
    std::vector<std::string> entries;
};

} // namespace

// An enabled app loads at once (no pre-load), with the connection preferences always announced,
// the counts of an unsupported connection type read as 0, and the route choice last.
TEST_F(GamePageTest, SetAppIdSignalSequence)
{
    addPageApp(5, 1);
    GamePageController page(context, nullptr);
    PageSignals log(page);
    page.setAppId(5);
    EXPECT_EQ(log.take(),
        (std::vector<std::string> { "appId 5", "preferIPv6 0", "preferLocal 0", "launcher 0", "gameServers 0",
            "enabled 1", "tcpForTcp 2", "udpForTcp 0", "tcpForUdp 0", "udpForUdp 0", "automatic 0", "fsInfoLoaded" }));
    EXPECT_EQ(page.appId(), 5);
    EXPECT_EQ(page.fsName(), "Frankfurt");
    EXPECT_EQ(page.fsContinent(), "EU");
    EXPECT_TRUE(mapController.appPings.empty());
    EXPECT_EQ(page.getAppInfoById(5).value("gameIcon").toString(), "image://appicon/5");
}

// The edges of choosing an app: nothing to leave, no registry, an unknown id, the same id, and
// leaving an app (the properties keep their values).
TEST_F(GamePageTest, SetAppIdEdges)
{
    addPageApp(5, 1);
    GamePageController page(context, nullptr);
    PageSignals log(page);
    LogKeeper::clear(); // the page's own start (its IPv6 test) is not what this checks

    page.setAppId(-1);
    EXPECT_TRUE(log.take().empty());
    EXPECT_TRUE(LogKeeper::lines().empty());

    context.registry = nullptr;
    page.setAppId(5);
    EXPECT_EQ(LogKeeper::count("Apps not initialized", 0), 1);
    context.registry = registry;

    page.setAppId(5);
    log.take();
    page.setAppId(5);
    EXPECT_EQ(LogKeeper::count("[GamePage] App not changed", 4), 1);
    page.setAppId(77);
    EXPECT_EQ(LogKeeper::count("App with id 77 not found", 0), 1);
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(page.appId(), 5);

    page.setAppId(-1);
    EXPECT_EQ(log.take(), std::vector<std::string> { "appId -1" });
    EXPECT_EQ(page.appId(), -1);
    EXPECT_TRUE(page.supportsTcp());
    EXPECT_EQ(page.numTcpRoutesForTcp(), 2);
}

// For an app without TCP connections the TCP counts read 0 and their signals carry 0.
TEST_F(GamePageTest, UnsupportedConnectionTypeReadsZero)
{
    addPageApp(6, std::nullopt, true);
    GamePageController page(context, nullptr);
    PageSignals log(page);
    page.setAppId(6);
    const auto entries = log.take();
    EXPECT_NE(std::find(entries.begin(), entries.end(), "tcpForTcp 0"), entries.end());
    EXPECT_NE(std::find(entries.begin(), entries.end(), "udpForUdp 1"), entries.end());
    EXPECT_EQ(page.numTcpRoutesForTcp(), 0);
    EXPECT_EQ(page.largestRouteTotal(), 1);
}

// Whether loading waits for a route ping of the app first. Smart optimization may skip it only
// when all six continents are analysed: a mask without Oceania is not complete.
TEST_F(GamePageTest, PreloadDecision)
{
    struct Case {
        const char* name;
        bool enabled;
        BREVANO_CONTINENT analysed;
        bool smart;
        bool preload;
    };
    const Case cases[] = {
        { "enabled app", true, 0, true, false },
        { "nothing analysed", false, 0, false, true },
        { "all but Oceania, smart off", false, 31, false, true },
        { "all six, smart off", false, 63, false, false },
        { "all six, smart on", false, 63, true, true },
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App* app = addPageApp(++id, 1);
        if (!c.enabled)
            EXPECT_TRUE(app->disable());
        mapController.analyzed = c.analysed;
        mapController.appPings.clear();
        EXPECT_TRUE(storage.routes.smartOptimization2.write(c.smart));
        GamePageController page(context, nullptr);
        QSignalSpy loaded(&page, &GamePageController::fsInfoLoaded);
        page.setAppId(id);
        if (!c.preload) {
            EXPECT_EQ(loaded.size(), 1);
            EXPECT_TRUE(mapController.appPings.empty());
            continue;
        }
        ASSERT_EQ(mapController.appPings.size(), 1u);
        EXPECT_EQ(mapController.appPings[0], (std::pair<int, App*> { 2, app }));
        EXPECT_EQ(loaded.size(), 0);
        Q_EMIT mapController.networkMapCompleted(true);
        Q_EMIT mapController.networkMapCompleted(true);
        EXPECT_EQ(loaded.size(), 1);
    }
}

TEST(GamePageLists, SessionTimeFormat)
{
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    for (const Case& c : { Case { 0, "00:00" }, Case { 59, "00:59" }, Case { 61, "01:01" }, Case { 3600, "01:00:00" },
             Case { 86399, "23:59:59" }, Case { 86400, "1 day+" } })
        EXPECT_EQ(GamePageController::formatSessionTime(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

// The continent list, the community servers (a provider image address kept whole, none as an
// empty text), another app's info, and a region's JSON.
TEST_F(GamePageTest, ListsForThePage)
{
    const auto continents = GamePageController::buildContinentList();
    ASSERT_EQ(continents.size(), 7);
    EXPECT_EQ(continents[0].toObject(),
        (QJsonObject { { "source", "world" }, { "regionName", "All regions" }, { "regionCode", "" } }));
    EXPECT_EQ(continents[6].toObject().value("regionCode").toString(), "OC");

    App* app = addPageApp(8, 1);
    libbrevano::CommunityServerEntry pictured;
    pictured.id = 31;
    pictured.name = "Friends";
    pictured.provider_image = libbrevano::ImageReference { "https://img.example/p?id=1", "" };
    libbrevano::CommunityServerEntry plain;
    plain.id = 32;
    plain.name = "Public";
    app->m_community_servers
        = { std::make_shared<CommunityServer>(pictured), std::make_shared<CommunityServer>(plain) };
    addPageApp(9);

    GamePageController page(context, nullptr);
    page.setAppId(8);
    const auto servers = page.communityServers();
    ASSERT_EQ(servers.size(), 2);
    EXPECT_EQ(servers[0].toObject().value("providerImage").toString(),
        "image://cache/https%3A%2F%2Fimg.example%2Fp%3Fid%3D1");
    EXPECT_EQ(servers[1].toObject(),
        (QJsonObject { { "id", 32 }, { "name", "Public" }, { "providerImage", "" }, { "ping", 0 } }));

    EXPECT_EQ(page.getAppInfoById(9),
        (QJsonObject {
            { "appId", 9 }, { "gameName", "Game 9" }, { "gameIcon", "image://appicon/9" }, { "category", "game" } }));
    EXPECT_TRUE(page.getAppInfoById(-1).isEmpty());
    EXPECT_EQ(LogKeeper::count("App not found id: -1", 0), 1);

    Region region;
    region.name = QStringLiteral("Europe West");
    region.continent = 4;
    EXPECT_EQ(region.toJson(), (QJsonObject { { "id", 0 }, { "name", "Europe West" }, { "continent", "EU" } }));
}

// One row per route: which side of the client ping is shown, and the second bridge's keys with
// the final ping measured from the last bridge.
TEST_F(GamePageTest, DiagramRowsByRoute)
{
    struct Case {
        const char* name;
        ScriptRoute route;
        libbrevano::DualStackPing client;
        std::vector<std::pair<const char*, const char*>> expected;
    };
    const Case cases[] = {
        { "IPv4 lower", route({ 10 }), { 20, 25 },
            { { "bsName", "BS Paris" }, { "bsRegion", "EU" }, { "bsRoute", "IPv4 route" }, { "bsPing", "20" },
                { "fsPing", "7" } } },
        { "equal: IPv6", route({ 10 }), { 25, 25 }, { { "bsRoute", "IPv6 route" }, { "bsPing", "25" } } },
        { "IPv6 route without IPv6 ping", route({ 10 }, 0, true), { 20, std::nullopt },
            { { "bsRoute", "IPv6 route" }, { "bsPing", "timeout" } } },
        { "no client ping", route({ 10 }), {}, { { "bsRoute", "" }, { "bsPing", "timeout" }, { "fsPing", "7" } } },
        { "two bridges", route({ 10, 30 }), { 20, std::nullopt },
            { { "bs2Name", "BS Tokyo" }, { "bs2Region", "AS" }, { "bs2Route", "IPv4 route" }, { "bs2Ping", "100" },
                { "fsPing", "9" } } },
    };
    script->bridgeToFinal = { { { 10, 1 }, 7 }, { { 30, 1 }, 9 } };
    script->bridgeToBridge = { { { 10, 30 }, 100 } };
    addPageApp(5, 1);
    GamePageController page(context, nullptr);
    page.setAppId(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogKeeper::clear();
        script->edit([&](MapScript& s) {
            s.routes[1] = { c.route };
            s.client = { { { 0, 10 }, c.client } };
        });
        page.updateRoutesDiagram(true);
        ASSERT_EQ(page.routes().size(), 1);
        const auto row = page.routes()[0].toObject();
        for (const auto& [key, value] : c.expected)
            EXPECT_EQ(row.value(QLatin1String(key)).toString().toStdString(), value) << key;
        EXPECT_EQ(row.contains("bs2Name"), c.route.bridges.size() > 1);
    }
}

// A change of language builds the shown rows again in it, the automatic placeholders as the
// routes: their texts are translated when built, so a page left open kept the former language.
TEST_F(GamePageTest, ShownRoutesFollowTheLanguage)
{
    struct Marked : QTranslator {
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            return QLatin1String(context) == QLatin1String("GamePageController")
                ? QStringLiteral("<%1>").arg(QLatin1String(source))
                : QString();
        }
        bool isEmpty() const override { return false; }
    };
    script->routes[1] = { route({ 10 }) };
    script->client = { { { 0, 10 }, { 20, std::nullopt } } };
    script->bridgeToFinal = { { { 10, 1 }, 7 } };
    addPageApp(5, 1);
    App* automatic = addPageApp(6);
    EXPECT_TRUE(automatic->set_tcp_connection_routes(1, 0));
    EXPECT_TRUE(automatic->switch_to_dynamic_fs_continent(4));
    EXPECT_TRUE(automatic->enable());
    const struct {
        int appId;
        const char* key;
        const char* before;
    } pages[] = { { 5, "bsRoute", "IPv4 route" }, { 6, "bsName", "Fastest server" } };
    for (const auto& [appId, key, before] : pages) {
        SCOPED_TRACE(appId);
        GamePageController page(context, nullptr);
        page.setAppId(appId);
        if (appId == 5)
            page.updateRoutesDiagram(true);
        ASSERT_EQ(column(page.routes(), key), std::vector<std::string> { before });
        Marked marked;
        QCoreApplication::installTranslator(&marked);
        QSignalSpy changed(&page, &GamePageController::routesChanged);
        page.translateRoutes();
        QCoreApplication::removeTranslator(&marked);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(column(page.routes(), key), std::vector<std::string> { std::string("<") + before + ">" });
    }
}

// A rebuild that finds no routes for the shown interface keeps the rows and the estimate shown
// before; the server is then unavailable.
TEST_F(GamePageTest, FailedRebuildKeepsEarlierRows)
{
    script->routes[1] = { route({ 10 }), route({ 20 }) };
    script->client = { { { 0, 10 }, { 20, std::nullopt } }, { { 0, 20 }, { 30, std::nullopt } } };
    script->bridgeToFinal = { { { 10, 1 }, 5 }, { { 20, 1 }, 5 } };
    addPageApp(5, 1);
    GamePageController page(context, nullptr);
    page.setAppId(5);
    ASSERT_EQ(page.routes().size(), 2);
    EXPECT_EQ(page.lastEstimatedPing(), 25);
    EXPECT_TRUE(page.canApplyRoutes());

    script->edit([](MapScript& s) { s.routes.erase(1); }); // the page's estimate may still run
    page.updateRoutesDiagram(true);
    EXPECT_EQ(LogKeeper::count("No routes for default network interface.", 0), 1);
    EXPECT_EQ(page.routes().size(), 2);
    EXPECT_EQ(page.lastEstimatedPing(), 25);
    EXPECT_FALSE(page.canApplyRoutes());
    EXPECT_TRUE(page.serverUnavailable());
    EXPECT_TRUE(page.displayed().empty());
}

// The library's routes change without a measurement (a bridge stops carrying the games, then
// carries again): the page asks them again when the application says so, and a server left
// without a route does not stay unavailable once its routes are back, pinned or chosen
// automatically, nor stay applicable without them.
TEST_F(GamePageTest, TheChoiceFollowsTheLibrarysRoutesBothWays)
{
    cataloguetest::FakeCatalogueContext catalogue;
    catalogue.map = context.map;
    CatalogueContext::install(catalogue);
    script->client = { { { 0, 10 }, { 20, std::nullopt } } };
    script->bridgeToFinal = { { { 10, 1 }, 5 } };
    for (const bool automatic : { false, true }) {
        SCOPED_TRACE(automatic ? "automatic" : "pinned");
        script->edit([](MapScript& s) { s.routes[1] = { route({ 10 }) }; });
        App* app = addPageApp(automatic ? 6 : 5, automatic ? std::nullopt : std::optional<FS_ID>(1), false, automatic);
        GamePageController page(context, nullptr);
        page.setAppId(static_cast<int>(app->m_id));
        Q_EMIT mapController.networkMapCompleted(true);
        ASSERT_EQ(page.automaticFs(), automatic);
        EXPECT_FALSE(page.serverUnavailable());

        script->edit([](MapScript& s) { s.routes.erase(1); });
        page.onRoutesChanged();
        EXPECT_TRUE(page.serverUnavailable());
        EXPECT_FALSE(page.enableApplyRoutes());

        script->edit([](MapScript& s) { s.routes[1] = { route({ 10 }) }; });
        page.onRoutesChanged();
        EXPECT_FALSE(page.serverUnavailable()) << "the routes are back";
        EXPECT_TRUE(page.canApplyRoutes());
        if (!automatic)
            EXPECT_EQ(column(page.routes(), "bsName"), std::vector<std::string> { "BS Paris" });
    }
    CatalogueContext::uninstall(catalogue);
}

// With multi-internet on, "All" shows the routes with the lowest estimates over every interface;
// a stale list index falls back to "All" once, without a second rebuild; an equal estimate never
// displaces a route already chosen.
TEST_F(GamePageTest, AllInterfacesShowTheBestRoutes)
{
    NoInterfaces source;
    GamePageNetworkInterfacesModel interfaces(source, nullptr);
    context.multiInternet = true;
    context.interfaces = &interfaces;
    script->routes[1] = { route({ 10 }, 1), route({ 20 }, 1), route({ 30 }, 2) };
    script->client = { { { 1, 10 }, { 40, std::nullopt } }, { { 1, 20 }, { 30, std::nullopt } },
        { { 2, 30 }, { 35, std::nullopt } } };
    script->bridgeToFinal = { { { 10, 1 }, 0 }, { { 20, 1 }, 0 }, { { 30, 1 }, 0 } };
    addPageApp(5, 1);
    GamePageController page(context, nullptr);
    page.setAppId(5);
    EXPECT_EQ(column(page.routes(), "bsName"), (std::vector<std::string> { "BS London", "BS Tokyo" }));
    EXPECT_EQ(page.lastEstimatedPing(), 30);

    QSignalSpy index(&page, &GamePageController::networkInterfaceListIndexChanged);
    QSignalSpy rebuilt(&page, &GamePageController::routesChanged);
    page.setNetworkInterfaceListIndex(5); // its own rebuild puts it back to 0
    EXPECT_EQ(page.networkInterfaceListIndex(), 0);
    ASSERT_EQ(index.size(), 2);
    EXPECT_EQ(index.at(0).at(0).toInt(), 0);
    EXPECT_EQ(rebuilt.size(), 1);
    EXPECT_EQ(column(page.routes(), "bsName"), (std::vector<std::string> { "BS London", "BS Tokyo" }));

    // Paris (35) is chosen before Tokyo (35) comes: Tokyo does not displace it.
    script->edit([](MapScript& s) { s.client[{ 1, 10 }] = { 35, std::nullopt }; });
    page.updateRoutesDiagram(true);
    EXPECT_EQ(column(page.routes(), "bsName"), (std::vector<std::string> { "BS London", "BS Paris" }));
    page.setNumTcpRoutesForTcp(1);
    EXPECT_EQ(column(page.routes(), "bsName"), (std::vector<std::string> { "BS London" }));
}

// While the final server is chosen automatically and no connection of the game is carried yet,
// the diagram says for each route that its server is picked when the game connects, in the
// chosen continent, with no figure (it read "Auto" in every place, as placeholder text); once the
// choice is applied and the game carried, it shows the routes that carry it, as they are, with
// their estimate.
TEST_F(GamePageTest, AnAutomaticChoiceShowsWhatItKnows)
{
    script->client = { { { 0, 10 }, { 20, std::nullopt } } };
    script->bridgeToFinal = { { { 10, 1 }, 5 } };
    App* app = addPageApp(5);
    EXPECT_TRUE(app->set_tcp_connection_routes(3, 0));
    EXPECT_TRUE(app->switch_to_dynamic_fs_continent(4));
    EXPECT_TRUE(app->enable());
    GamePageController page(context, nullptr);
    page.setAppId(5);
    ASSERT_TRUE(page.automaticFs());
    ASSERT_EQ(page.routes().size(), 3);
    EXPECT_EQ(column(page.routes(), "bsName"), (std::vector<std::string>(3, "Fastest server")));
    EXPECT_EQ(column(page.routes(), "bsRoute"), (std::vector<std::string>(3, "Picked on connect")));
    for (const char* key : { "bsPing", "fsPing" })
        EXPECT_EQ(column(page.routes(), key), (std::vector<std::string>(3, "-"))) << key;
    EXPECT_EQ(column(page.routes(), "bsRegion"), (std::vector<std::string>(3, "EU")));
    EXPECT_FALSE(page.serverUnavailable());

    context.carrying = { { 1, 10, 0, false } };
    page.onCarryingRoutesChanged();
    ASSERT_EQ(page.routes().size(), 1);
    EXPECT_EQ(column(page.routes(), "bsName"), std::vector<std::string> { "BS Paris" });
    EXPECT_EQ(column(page.routes(), "bsPing"), std::vector<std::string> { "20" });
    EXPECT_EQ(column(page.routes(), "fsPing"), std::vector<std::string> { "5" });
    EXPECT_TRUE(page.routes().first().toObject().value("carries").toBool());
    EXPECT_EQ(page.lastEstimatedPing(), 25);

    // Another continent picked and not applied yet: the routes of the one applied are not its.
    page.setAutoFsContinent(QStringLiteral("NA"));
    EXPECT_EQ(column(page.routes(), "bsName"), (std::vector<std::string>(3, "Fastest server")));
}

// The route a connection of the game is carried on is marked among the shown ones, and the
// estimate is that route's: the connection's row named the second route's bridge at its ping
// while the page estimated the first one's.
TEST_F(GamePageTest, TheRouteThatCarriesTheGameIsMarkedAndEstimated)
{
    script->routes[1] = { route({ 10 }), route({ 20 }) };
    script->client = { { { 0, 10 }, { 10, std::nullopt } }, { { 0, 20 }, { 20, std::nullopt } } };
    script->bridgeToFinal = { { { 10, 1 }, 5 }, { { 20, 1 }, 5 } };
    addPageApp(5, 1);
    GamePageController page(context, nullptr);
    page.setAppId(5);
    const auto marks = [&] {
        std::vector<bool> carried;
        for (const auto& row : page.routes())
            carried.push_back(row.toObject().value("carries").toBool());
        return carried;
    };
    EXPECT_EQ(marks(), (std::vector<bool> { false, false }));
    EXPECT_EQ(page.lastEstimatedPing(), 15);

    // First, and estimated.
    context.carrying = { { 1, 20, 0, false } };
    page.onCarryingRoutesChanged();
    EXPECT_EQ(column(page.routes(), "bsName"), (std::vector<std::string> { "BS London", "BS Paris" }));
    EXPECT_EQ(marks(), (std::vector<bool> { true, false }));
    EXPECT_EQ(page.lastEstimatedPing(), 25);

    // A route to another server is not this choice's.
    context.carrying = { { 2, 10, 0, false } };
    page.onCarryingRoutesChanged();
    EXPECT_EQ(marks(), (std::vector<bool> { false, false }));
    EXPECT_EQ(page.lastEstimatedPing(), 15);

    // Carried on a route that is not among the best ones shown (the game came back on another
    // bridge): shown before them, with its figures.
    script->edit([](MapScript& s) {
        s.client[{ 0, 30 }] = { 30, std::nullopt };
        s.bridgeToFinal[{ 30, 1 }] = 5;
    });
    context.carrying = { { 1, 30, 0, false } };
    page.onCarryingRoutesChanged();
    EXPECT_EQ(column(page.routes(), "bsName"), (std::vector<std::string> { "BS Tokyo", "BS Paris", "BS London" }));
    EXPECT_EQ(marks(), (std::vector<bool> { true, false, false }));
    EXPECT_EQ(column(page.routes(), "bsPing"), (std::vector<std::string> { "30", "10", "20" }));
    EXPECT_EQ(page.lastEstimatedPing(), 35);
}

// An automatic choice none of whose servers has a route (their bridges went with the service)
// reads as unavailable and is refused, the game left as it was; the measurement that finds a
// route again makes it applicable.
TEST_F(GamePageTest, AnAutomaticChoiceWithoutARouteIsRefused)
{
    cataloguetest::FakeCatalogueContext catalogue;
    catalogue.map = context.map;
    CatalogueContext::install(catalogue);
    App* app = addPageApp(5, std::nullopt, false, true);
    {
        GamePageController page(context, nullptr);
        page.setAppId(5);
        // The page of a game that is off loads after a measurement.
        Q_EMIT mapController.networkMapCompleted(true);
        ASSERT_TRUE(page.automaticFs());
        ASSERT_TRUE(page.worldwideSelectionAvailable());
        EXPECT_TRUE(page.serverUnavailable());
        EXPECT_FALSE(page.applyRoutes());
        EXPECT_FALSE(page.storeRefused());
        EXPECT_FALSE(app->is_enabled());
        EXPECT_FALSE(app->has_fs());

        script->edit([](MapScript& s) { s.routes[2] = { route({ 30 }) }; });
        Q_EMIT mapController.networkMapCompleted(true);
        EXPECT_FALSE(page.serverUnavailable());
        EXPECT_TRUE(page.applyRoutes());
        EXPECT_TRUE(app->is_enabled());
    }
    CatalogueContext::uninstall(catalogue);
}

// The logout deletes the login's apps while the page lives on: the page is left without an app,
// says so, and nothing of it touches the deleted record afterwards.
TEST_F(GamePageTest, ReleasedAppLeavesThePage)
{
    App* app = addPageApp(5, 1);
    GamePageController page(context, nullptr);
    page.setAppId(5);
    QSignalSpy ids(&page, &GamePageController::appIdChanged);
    registry->apps.remove(5);
    delete app;
    ASSERT_EQ(ids.size(), 1);
    EXPECT_EQ(ids.at(0).at(0).toInt(), -1);
    EXPECT_EQ(page.appId(), -1);
    EXPECT_EQ(page.fsSelectionController()->listModel(), nullptr);
    page.setAppId(-1);
    page.reloadCurrentApp();
    page.toggleApp(true);
    EXPECT_EQ(ids.size(), 1);
}

// An app left while its pre-load run is under way: the run's end does not load the next app a
// second time.
TEST_F(GamePageTest, PreloadOfALeftAppDoesNotReloadTheNext)
{
    EXPECT_TRUE(addPageApp(5, 1)->disable());
    addPageApp(6, 1);
    GamePageController page(context, nullptr);
    QSignalSpy loaded(&page, &GamePageController::fsInfoLoaded);
    page.setAppId(5);
    ASSERT_EQ(mapController.appPings.size(), 1u);
    page.setAppId(6);
    EXPECT_EQ(loaded.size(), 1);
    Q_EMIT mapController.networkMapCompleted(true);
    EXPECT_EQ(loaded.size(), 1);
}

// The Overwatch destination servers: one entry per forceregion rule, named as a place, the stored
// pin preselected, loading leaves the app's pin as it was; another app gets none.
TEST_F(GamePageTest, OverwatchGameServers)
{
    // As the rules' lexer gives them: lower-cased.
    const auto forceRegion = [](const char* alias, const char* name) {
        auto rule = std::make_shared<ProxyRule>();
        rule->kind = ProxyRule::ForceRegion;
        rule->alias = alias;
        rule->name = name;
        rule->remote_ips.emplace();
        rule->remote_ips->add("10.1.0.0/16");
        return rule;
    };
    auto proxify = std::make_shared<ProxyRule>();
    proxify->kind = ProxyRule::Proxify;
    ProxyRuleSet rules;
    rules.rule_list = std::make_shared<ProxyRuleList>(ProxyRuleList {
        forceRegion("eu", "europe"), proxify, forceRegion("na", "north america"), forceRegion("as", "asia-pacific") });
    AppDescriptor descriptor;
    descriptor.record = std::make_shared<libbrevano::AppRecord>();
    descriptor.id = 33;
    descriptor.name = QStringLiteral("Overwatch");
    auto* overwatch = new Overwatch(descriptor, std::make_shared<DatacenterTable>(), std::move(rules), registry);
    registry->apps.insert(33, overwatch);
    ASSERT_TRUE(overwatch->select_specific_ds(1));
    addPageApp(5, 1);

    GamePageController page(context, nullptr);
    page.setAppId(33);
    EXPECT_EQ(page.gameServers(), (QStringList { "EU (Europe)", "NA (North America)", "AS (Asia-pacific)" }));
    EXPECT_EQ(page.selectedGameServerIndex(), 1);
    EXPECT_TRUE(page.useSpecificGameServer());
    EXPECT_EQ(overwatch->specific_ds_alias(), "na");

    page.setSelectedGameServerIndex(2);
    EXPECT_EQ(overwatch->specific_ds_alias(), "as");
    // An index past the list pins nothing rather than keeping the earlier server.
    page.setSelectedGameServerIndex(3);
    EXPECT_FALSE(overwatch->use_specific_ds());

    page.setAppId(5);
    EXPECT_TRUE(page.gameServers().isEmpty());
}

// Every change of the choice asks for pings with reason 2 and "optimize" with reason 1; the
// continents are those of the choice only with smart optimization on. Unknown continent codes
// (any case but the six) read as world-wide; turning automatic off pings nothing.
TEST_F(GamePageTest, ChoiceChangesAskForPings)
{
    ContinentFlags oceania;
    oceania.add(32);
    for (const bool smart : { false, true }) {
        SCOPED_TRACE(smart ? "smart" : "plain");
        EXPECT_TRUE(storage.routes.smartOptimization2.write(smart));
        mapController.selectionPings.clear();
        addPageApp(5 + smart);
        GamePageController page(context, nullptr);
        page.setAppId(5 + smart);
        ASSERT_TRUE(page.automaticFs());

        QSignalSpy continent(&page, &GamePageController::autoFsContinentChanged);
        page.setAutoFsContinent(QStringLiteral("eu"));
        page.setAutoFsContinent(QStringLiteral("EU"));
        ASSERT_EQ(continent.size(), 2);
        EXPECT_EQ(continent.at(0).at(0).toString(), QString());
        EXPECT_EQ(continent.at(1).at(0).toString(), QStringLiteral("EU"));
        page.setAutomaticFs(false);
        ASSERT_EQ(mapController.selectionPings.size(), 2u);
        page.setSelectedStaticFs(2);
        page.optimizeRoutes();
        ASSERT_EQ(mapController.selectionPings.size(), 4u);
        EXPECT_EQ(mapController.selectionPings[2].first, 2);
        EXPECT_EQ(mapController.selectionPings[3].first, 1);
        EXPECT_EQ(mapController.selectionPings[3].second, smart ? oceania : ContinentFlags {});
        page.setAutomaticFs(true);
        EXPECT_EQ(mapController.selectionPings.size(), 5u);
    }
}

// Writes refused or mended: no app, an unknown region, an unknown final server (which also
// forgets the server chosen before, so it cannot be applied under an empty name), and the
// community-server edges.
TEST_F(GamePageTest, ChoiceWritesRefusedOrMended)
{
    GamePageController page(context, nullptr);
    page.setAutoFsRegion(3);
    EXPECT_EQ(LogKeeper::count("[GamePage] Cannot select FS region: app is not defined", 0), 1);
    page.setSelectedStaticFs(1);
    EXPECT_TRUE(page.fsName().isEmpty());

    addPageApp(5);
    page.setAppId(5);
    QSignalSpy region(&page, &GamePageController::autoFsRegionChanged);
    page.setAutoFsRegion(3);
    EXPECT_EQ(LogKeeper::count("[GamePage] Region not found: 3", 0), 1);
    EXPECT_EQ(region.size(), 0);

    page.setAutomaticFs(false);
    page.setSelectedStaticFs(1);
    EXPECT_EQ(page.fsName(), QStringLiteral("Frankfurt"));
    EXPECT_EQ(page.fsContinent(), QStringLiteral("EU"));
    EXPECT_TRUE(storage.routes.smartOptimization2.write(true));
    page.setSelectedStaticFs(99);
    EXPECT_TRUE(page.fsName().isEmpty());
    EXPECT_TRUE(page.fsContinent().isEmpty());
    EXPECT_FALSE(page.enableApplyRoutes());
    page.optimizeRoutes(); // the pings cover no continent: Frankfurt's went with it
    ASSERT_FALSE(mapController.selectionPings.empty());
    EXPECT_EQ(mapController.selectionPings.back().second, ContinentFlags {});

    QSignalSpy community(&page, &GamePageController::communityServerIdChanged);
    page.setCommunityServerId(0);
    page.setCommunityServerId(77);
    EXPECT_EQ(community.size(), 0);
    EXPECT_EQ(LogKeeper::count("[GamePage] Unknown community server #77", 1), 1);
}

// The overlay of one game's two apps is on for one of them at most; switching one off leaves the
// other alone, and a page without overlay support writes nothing.
TEST_F(GamePageTest, OverlayPairIsExclusive)
{
    App* first = addPageApp(1518);
    App* second = addPageApp(1961);
    GamePageController page(context, nullptr);
    page.setAppId(1518);
    page.setOverlayEnabled(true);
    EXPECT_FALSE(first->enable_overlay()) << "no support: nothing written";

    context.overlay = true;
    page.setAppId(1961);
    page.setOverlayEnabled(true);
    page.setAppId(1518);
    QSignalSpy overlay(&page, &GamePageController::overlayEnabledChanged);
    page.setOverlayEnabled(true);
    EXPECT_TRUE(first->enable_overlay());
    EXPECT_FALSE(second->enable_overlay());
    page.setOverlayEnabled(false);
    ASSERT_EQ(overlay.size(), 2);
    EXPECT_TRUE(overlay.at(0).at(0).toBool());
    EXPECT_FALSE(overlay.at(1).at(0).toBool());

    page.setAppId(1961);
    page.setOverlayEnabled(true);
    page.setAppId(1518);
    page.setOverlayEnabled(false);
    EXPECT_TRUE(second->enable_overlay());
}

// Applying: a static server is refused until one is chosen, then becomes the app's own and
// enables it; a world-wide choice the app does not offer is refused and changes nothing. The mode
// the page names as applied is the app's, never the pick's before it is applied.
TEST_F(GamePageTest, ApplyRoutesByChoice)
{
    App* app = addPageApp(5);
    GamePageController page(context, nullptr);
    EXPECT_FALSE(page.applyRoutes()) << "no app";
    page.setAppId(5);
    ASSERT_TRUE(page.automaticFs());
    ASSERT_FALSE(page.worldwideSelectionAvailable());
    const QString appliedBefore = page.appliedRouteSelection();
    EXPECT_EQ(appliedBefore, App::route_selection_key(app->route_selection_method()));
    EXPECT_NE(appliedBefore, QStringLiteral("manual"));
    EXPECT_FALSE(page.applyRoutes());
    EXPECT_EQ(LogKeeper::count("[GamePage] The requested automatic world-wide FS search is not available", 0), 1);
    EXPECT_FALSE(app->is_enabled());

    page.setAutomaticFs(false);
    EXPECT_FALSE(page.applyRoutes());
    EXPECT_EQ(LogKeeper::count("[GamePage] Invalid FS specified", 0), 1);
    EXPECT_FALSE(app->static_fs_id());

    // A server without a route has nothing to apply: refused, and not for the store.
    QSignalSpy applied(&page, &GamePageController::manualRoutesApplied);
    page.setSelectedStaticFs(2);
    EXPECT_FALSE(page.applyRoutes());
    EXPECT_TRUE(page.serverUnavailable());
    EXPECT_FALSE(page.storeRefused());
    EXPECT_FALSE(app->static_fs_id());
    EXPECT_FALSE(app->is_enabled());
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(page.appliedRouteSelection(), appliedBefore) << "the pick is not the app's yet";

    script->edit([](MapScript& s) { s.routes[2] = { route({ 30 }) }; });
    QSignalSpy appliedMode(&page, &GamePageController::appliedRouteSelectionChanged);
    EXPECT_TRUE(page.applyRoutes());
    EXPECT_EQ(page.appliedRouteSelection(), QStringLiteral("manual"));
    EXPECT_EQ(appliedMode.size(), 1);
    EXPECT_EQ(app->static_fs_id(), std::optional<FS_ID>(2));
    EXPECT_TRUE(app->is_enabled());
    EXPECT_TRUE(page.appEnabled());
    EXPECT_TRUE(page.hasRoute());
    ASSERT_EQ(applied.size(), 1);
    EXPECT_EQ(applied.at(0).at(0).value<App*>(), app);
}

// Route counts reach the app only when it accepts them; a refused pair shows one error and is
// put back to what the app kept, signalled, so the page never shows counts the app does not route
// with and the next edit starts from them; an app whose routes are fixed takes nothing and shows
// nothing.
TEST_F(GamePageTest, RouteCountsApplied)
{
    App* app = addPageApp(5, 1);
    app->m_capabilities |= App::SupportsUdp;
    GamePageController page(context, nullptr);
    page.setAppId(5);
    page.setNumTcpRoutesForTcp(3);
    EXPECT_EQ(app->tcp_routes_for_tcp_connection(), 3);
    QSignalSpy tcpForTcp(&page, &GamePageController::numTcpRoutesForTcpChanged);
    page.setNumTcpRoutesForTcp(0);
    EXPECT_EQ(app->tcp_routes_for_tcp_connection(), 3);
    EXPECT_EQ(page.numTcpRoutesForTcp(), 3) << "the refused count comes back as the app kept it";
    ASSERT_EQ(tcpForTcp.size(), 2);
    EXPECT_EQ(tcpForTcp.at(0).at(0).toInt(), 0);
    EXPECT_EQ(tcpForTcp.at(1).at(0).toInt(), 3);
    ASSERT_EQ(context.errors.size(), 1u);
    EXPECT_EQ(context.errors[0],
        std::make_pair(QStringLiteral("Routes configuration"), QStringLiteral("Bad TCP-connection routes number")));
    page.setNumUdpRoutesForUdp(2);
    EXPECT_EQ(app->udp_routes_for_udp_connection(), 2) << "a refused pair does not block the next edit";
    EXPECT_EQ(context.errors.size(), 1u);

    // A refused UDP pair: the accepted TCP pair stays, the UDP counts come back.
    QSignalSpy tcpForUdp(&page, &GamePageController::numTcpRoutesForUdpChanged);
    page.setNumTcpRoutesForUdp(3);
    EXPECT_EQ(app->tcp_routes_for_udp_connection(), 0);
    EXPECT_EQ(page.numTcpRoutesForUdp(), 0);
    EXPECT_EQ(page.numUdpRoutesForUdp(), 2);
    EXPECT_EQ(page.numTcpRoutesForTcp(), 3);
    EXPECT_EQ(tcpForUdp.size(), 2);
    ASSERT_EQ(context.errors.size(), 2u);
    EXPECT_EQ(context.errors[1].second, QStringLiteral("Bad UDP-connection routes number"));

    App* fixed = addPageApp(6);
    fixed->m_capabilities &= ~App::RoutesConfigurable;
    page.setAppId(6);
    page.setNumTcpRoutesForTcp(4);
    EXPECT_EQ(fixed->tcp_routes_for_tcp_connection(), 2);
    EXPECT_EQ(context.errors.size(), 2u);
}

// Opening another game: whoever listens to one count already finds the other three of the new
// game, never a mix with the previous game's (a listener acting on a mix would save it).
TEST_F(GamePageTest, RouteCountsOfANewGameArriveWhole)
{
    App* first = addPageApp(5);
    first->m_capabilities |= App::SupportsUdp;
    ASSERT_TRUE(first->set_tcp_connection_routes(1, 3));
    ASSERT_TRUE(first->set_udp_connection_routes(3, 1));
    App* second = addPageApp(6);
    second->m_capabilities |= App::SupportsUdp;
    ASSERT_TRUE(second->set_tcp_connection_routes(3, 0));
    ASSERT_TRUE(second->set_udp_connection_routes(0, 2));
    GamePageController page(context, nullptr);
    page.setAppId(5);

    std::vector<std::array<int, 4>> seen;
    const auto note = [&] {
        seen.push_back({ page.numTcpRoutesForTcp(), page.numUdpRoutesForTcp(), page.numTcpRoutesForUdp(),
            page.numUdpRoutesForUdp() });
    };
    QObject::connect(&page, &GamePageController::numTcpRoutesForTcpChanged, &page, note);
    QObject::connect(&page, &GamePageController::numUdpRoutesForTcpChanged, &page, note);
    QObject::connect(&page, &GamePageController::numTcpRoutesForUdpChanged, &page, note);
    QObject::connect(&page, &GamePageController::numUdpRoutesForUdpChanged, &page, note);
    page.setAppId(6);

    ASSERT_FALSE(seen.empty());
    for (const auto& counts : seen)
        EXPECT_EQ(counts, (std::array<int, 4> { 3, 0, 0, 2 }));
}
