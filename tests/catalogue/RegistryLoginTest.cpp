// The catalogue of a real sign-in to the local service: apps with their rules, regions, final
// servers and community servers; stored choices restored at the next login; tool apps; logout;
// the boosted-ping estimate over the library's map, from the engine to the discovered games' list.
#include "support/CatalogueFixture.h"

#include "catalogue/DiscoveredAppsModel.h"
#include "catalogue/Overwatch.h"
#include "catalogue/qml/AppController.h"
#include "catalogue/scanner/ScannerHelper.h"
#include "routes/network/OptimizedPing.h"
#include "runtime/RoutingQuestions.h"
#include "support/LoginFixture.h"

#include <libbrevano/api.h>
#include <libbrevano/network_map.h>

#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <future>
#include <sstream>

#include <QPointer>
#include <QSignalSpy>

namespace cataloguetest {
namespace {

using testsupport::LocalService;
using testsupport::LogKeeper;

// Runs each test on a real sign-in while the catalogue works over a fake context. The order
// matters: the context gets its store and is installed before signing in, its map comes from the
// sign-in's data, and the registry is released before the context goes. Tests write rows with
// storeRows first and then call load(), which stands for one start of the application; calling it
// again stands for the next start.
class RegistryLoginTest : public logintest::LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        context.store = storage;
        CatalogueContext::install(context);
        auto outcome = signIn(LocalService::demoEmail);
        // A fatal failure here makes the test framework skip the test body, so tests may use data
        // without checking it. TearDown still runs and must cope with data being null.
        ASSERT_TRUE(outcome.data);
        data = outcome.data;
        context.map = networkMapOf(*data);
    }

    void TearDown() override
    {
        // The teardown undoes the setup backwards: the registry and its apps go while the context
        // they work with is still installed, and the base's sign-in ends last.
        AppsRegistry::releaseCurrent();
        CatalogueContext::uninstall(context);
        LoginFixture::TearDown();
    }

    // One login's loading, as the application runs it: the task's share, then the registry.
    AppsRegistry* load()
    {
        // Releasing deletes the previous registry with its apps, so a second load() leaves earlier
        // App pointers dangling. Copy what is needed from an app before loading again.
        AppsRegistry::releaseCurrent();
        auto appsData = prepareAppsData(*data);
        auto* registry = new AppsRegistry(appInstance);
        AppsRegistry::setCurrent(registry);
        // Emptied at each load, so both lists hold the reports of this login alone.
        regionNotFound.clear();
        communityNotFound.clear();
        // The signals are connected before loadApps because restoring the stored choices emits
        // them during loading; connected later, the lists would stay empty.
        QObject::connect(registry, &AppsRegistry::app_region_not_found,
            [this](App* app, const std::string& name, const std::string& country) {
                // A report without a country keeps its slash: the vanished region "Moon" is
                // recorded as "Moon/", the vanished server "Old" of country XX as "Old/XX".
                regionNotFound.push_back(name + "/" + country);
            });
        QObject::connect(registry, &AppsRegistry::app_community_server_not_found,
            [this](App*, const std::string& name) { communityNotFound.push_back(name); });
        registry->loadApps(appsData.factory, *data, appsData.stored);
        for (auto* app : registry->apps)
            app->collect_cdn_rules(context.dns);
        return registry;
    }

    // Makes the given rows the whole content of the table. An empty list therefore leaves no
    // stored choice at all, which is how the switching tests start each case.
    void storeRows(int appId, const std::vector<std::pair<const char*, QVariant>>& rows)
    {
        storage->withDatabase([&](QSqlDatabase& db) {
            QSqlQuery query(db);
            // The table may not exist yet when a test stores rows before its first load.
            query.exec(QStringLiteral(
                "CREATE TABLE IF NOT EXISTS apps (id INTEGER, property_name TEXT, property_value TEXT)"));
            // There is no condition on the id, so rows that an earlier case left for a different
            // app go too.
            query.exec(QStringLiteral("DELETE FROM apps"));
            for (const auto& [name, value] : rows) {
                query.prepare(QStringLiteral("INSERT INTO apps (id, property_name, property_value) VALUES (?, ?, ?)"));
                query.addBindValue(appId);
                query.addBindValue(QString::fromLatin1(name));
                query.addBindValue(value);
                query.exec();
            }
        });
    }

    FakeCatalogueContext context;
    // Holds the sign-in's data for as long as the test loads registries from it. A test that signs
    // in again must assign it anew before the next load().
    QSharedPointer<InitialData> data;
    std::vector<std::string> regionNotFound;
    std::vector<std::string> communityNotFound;
};

// The two apps complement each other: 140 has no regions but has community server 5006, so it
// serves the continent, fixed server and community cases; 33 has five regions and serves the
// region cases.
constexpr int chromeId = 140;
constexpr int overwatchId = 33;

TEST_F(RegistryLoginTest, AppsAreBuiltFromTheSignInDataAndBadRulesAreKeptOut)
{
    auto* registry = load();
    // One app fewer than the data lists: the rules of 141 cannot be parsed, so it is logged,
    // reported to the context and left out while the rest load.
    EXPECT_EQ(registry->apps.size(), data->apps.size() - 1);
    EXPECT_FALSE(registry->findApp(141));
    EXPECT_EQ(LogKeeper::count("Error parsing app #141 rules: ", 0), 1);
    EXPECT_EQ(LogKeeper::count("Cannot construct application #141 (Broken Rules Game)", 0), 1);
    ASSERT_FALSE(context.errors.empty());
    EXPECT_EQ(context.errors.back().first, "Apps registry error");

    auto* overwatch = registry->findApp(overwatchId);
    // The class built depends on the id: 33 gives an Overwatch that is not an Overwatch2, 790 and
    // 1217 give an Overwatch2, and 101 gives neither kind.
    EXPECT_TRUE(dynamic_cast<Overwatch*>(overwatch) && !dynamic_cast<Overwatch2*>(overwatch));
    EXPECT_TRUE(dynamic_cast<Overwatch2*>(registry->findApp(790)));
    EXPECT_TRUE(dynamic_cast<Overwatch2*>(registry->findApp(1217)));
    EXPECT_FALSE(dynamic_cast<Overwatch*>(registry->findApp(101)));
    ASSERT_EQ(overwatch->m_regions.size(), 5u);
    EXPECT_EQ(overwatch->m_regions[0]->name, "Europe");
    EXPECT_EQ(overwatch->m_regions[0]->final_servers.size(), 6u);
    EXPECT_EQ(overwatch->m_file_patterns, (std::set<std::u16string> { u"overwatch.exe" }));
    EXPECT_TRUE(overwatch->is_game_ping_supported());

    auto* chrome = registry->findApp(chromeId);
    ASSERT_TRUE(chrome);
    EXPECT_EQ(registry->chrome_app, chrome);
    EXPECT_FALSE(chrome->has_regions());
    EXPECT_EQ(chrome->tcp_routes_for_tcp_connection(), 2);
    EXPECT_EQ(chrome->tcp_routes_for_udp_connection(), 1);
    EXPECT_EQ(chrome->udp_routes_for_udp_connection(), 1);
    EXPECT_TRUE(chrome->proxify_launcher());
    EXPECT_TRUE(chrome->m_logs_connections);
    EXPECT_TRUE(chrome->has_cdn_rules());
    // One malformed DNS rule costs only itself: "127.0.8" is logged and dropped, and the readable
    // redirection beside it remains.
    EXPECT_EQ(chrome->m_dns_redirections.size(), 1u);
    EXPECT_EQ(LogKeeper::count("[App #140] Cannot parse DNS redirection rule: 127.0.8", 0), 1);
    EXPECT_TRUE(chrome->find_ip_group("*.video.brevano.local"));
    EXPECT_TRUE(chrome->find_ip_group("*.community.brevano.local")) << "from its community server";

    // Community servers: the good one joins its app with its final server, the bad one is left out.
    const auto community = registry->findCommunityServer(5006);
    ASSERT_TRUE(community);
    EXPECT_EQ(community->app, chrome);
    // Counted rather than searched, so that a server added twice fails as well as one that is
    // missing.
    EXPECT_EQ(std::count(chrome->m_final_server_ids.begin(), chrome->m_final_server_ids.end(), 102), 1);
    EXPECT_FALSE(registry->findCommunityServer(5007));
    EXPECT_EQ(LogKeeper::count("[AppsRegistry] Invalid community server 5007 rules: ", 0), 1);
    EXPECT_EQ(registry->findApp(116)->m_community_servers.size(), 2u);
}

// Each case writes the rows, loads as the next login would, and compares the choice in force, the
// enabled state and what was reported as lost.
TEST_F(RegistryLoginTest, StoredChoicesAreRestoredAtTheNextLogin)
{
    struct Case {
        const char* name;
        int appId;
        std::vector<std::pair<const char*, QVariant>> rows;
        // As the cases show, 0 means no route choice, 1 an automatic one (by continent, region or
        // neither), 2 a fixed server and 3 a community server.
        int method;
        // Not simply the stored value: an app whose choice could not be restored comes back
        // disabled even if its row says enabled.
        bool enabled;
        std::vector<std::string> regionNotFound;
        std::vector<std::string> communityNotFound;
        std::function<void(App*)> check;
    };
    // Several kinds of choice can be stored at once, and a community server beats an automatic
    // one. An id of 4294967295 is ignored without a report, so the continent stored beside it
    // takes effect and the method is 1. Server gru-1 (401) is outside the app's own servers: an
    // enabled app loses it and reports it, a disabled app keeps it. An unreadable continent such
    // as "XX" leaves the automatic choice with continent 0.
    const std::vector<Case> cases {
        { "community server before automatic", chromeId,
            { { "community_server_id", 5006 }, { "automatic_fs", true }, { "enabled", true } }, 3, true, {}, {} },
        { "community server gone", chromeId, { { "community_server_id", 9999 }, { "community_server_name", "Gone" } },
            0, false, {}, { "Gone" } },
        { "community server id above 2^31", chromeId,
            { { "community_server_id", 4294967295u }, { "automatic_fs", true }, { "automatic_fs_continent", "EU" } }, 1,
            false, {}, {} },
        { "continent", chromeId, { { "automatic_fs", true }, { "automatic_fs_continent", "EU" }, { "enabled", true } },
            1, true, {}, {}, [](App* a) { EXPECT_EQ(a->automatic_fs_continent(), BREVANO_CONTINENT_EUROPE); } },
        { "unreadable continent", chromeId, { { "use_dynamic_fs", true }, { "automatic_fs_continent", "XX" } }, 1,
            false, {}, {}, [](App* a) { EXPECT_EQ(a->automatic_fs_continent(), 0); } },
        { "server group", chromeId, { { "fs_group", "lon" }, { "enabled", true } }, 2, true, {}, {},
            [](App* a) { EXPECT_EQ(a->static_fs_id(), 201); } },
        { "foreign server of an enabled app", chromeId, { { "fs_alias", "gru-1" }, { "enabled", true } }, 0, false,
            { "Sao Paulo game server 1/BR" }, {} },
        { "foreign server of a disabled app", chromeId, { { "fs_alias", "gru-1" } }, 2, false, {}, {},
            [](App* a) { EXPECT_EQ(a->static_fs_id(), 401); } },
        { "server gone", chromeId,
            { { "fs_alias", "nowhere" }, { "fs_name", "Old" }, { "fs_country", "XX" }, { "enabled", true } }, 0, false,
            { "Old/XX" }, {} },
        { "region", overwatchId, { { "automatic_fs", true }, { "automatic_fs_region_id", 2 }, { "enabled", true } }, 1,
            true, {}, {}, [](App* a) { EXPECT_EQ(a->automatic_fs_region(), 2); } },
        { "region gone", overwatchId,
            { { "automatic_fs", true }, { "automatic_fs_region_id", 42 }, { "automatic_fs_region_name", "Moon" } }, 0,
            false, { "Moon/" }, {} },
        { "route counts given way", overwatchId,
            { { "tcp_connection__tcp_routes", 0 }, { "tcp_connection__udp_routes", 3 },
                { "udp_connection__tcp_routes", 3 }, { "udp_connection__udp_routes", 4 } },
            0, false, {}, {},
            [](App* a) {
                // TCP connections need at least one TCP route, so the stored 0 becomes 1 beside 3
                // UDP routes. For UDP connections the stored 3 and 4 are not kept together: the
                // TCP count gives way to 0 and the 4 UDP routes stay.
                EXPECT_EQ(a->tcp_routes_for_tcp_connection(), 1);
                EXPECT_EQ(a->udp_routes_for_tcp_connection(), 3);
                EXPECT_EQ(a->tcp_routes_for_udp_connection(), 0);
                EXPECT_EQ(a->udp_routes_for_udp_connection(), 4);
            } },
        { "launcher switched off", chromeId, { { "proxify_launcher", false } }, 0, false, {}, {},
            [](App* a) { EXPECT_FALSE(a->proxify_launcher()); } },
        { "further property", overwatchId, { { "icmp_bridges", 2 }, { "overlay", true } }, 0, false, {}, {},
            [](App* a) {
                // This stored name is read back as a Qt property of the app under the same name,
                // whereas the overlay has a getter of its own.
                EXPECT_EQ(a->property("icmp_bridges").toInt(), 2);
                EXPECT_TRUE(a->enable_overlay());
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeRows(c.appId, c.rows);
        auto* app = load()->findApp(c.appId);
        ASSERT_TRUE(app);
        EXPECT_EQ(app->route_selection_method(), c.method);
        EXPECT_EQ(app->is_enabled(), c.enabled);
        // The whole lists are compared, so the cases that expect nothing also prove that no loss
        // was reported.
        EXPECT_EQ(regionNotFound, c.regionNotFound);
        EXPECT_EQ(communityNotFound, c.communityNotFound);
        if (c.check)
            c.check(app);
    }
}

// Here the app itself writes the rows: the steps run on one registry, then a fresh load must give
// back the last choice and not a leftover of an earlier one.
TEST_F(RegistryLoginTest, SwitchingTheRouteChoiceSurvivesARestart)
{
    using Step = std::function<void(App*)>;
    struct Case {
        const char* name;
        int appId;
        std::vector<Step> steps;
        int method;
        std::function<void(App*)> check;
    };
    // A community server would win over an automatic choice at loading, so switching to continent
    // 4 must also clear the stored 5006, or the restored method would be 3 instead of 1. Clearing
    // the community server with 0 does not bring back fixed server 301 but gives the automatic
    // choice without a continent. Server 777 is accepted when switching, yet nothing can be
    // restored from it, so the method is 0.
    const std::vector<Case> cases {
        { "community server, then continent", chromeId,
            { [](App* a) { EXPECT_TRUE(a->change_community_server(5006)); },
                [](App* a) { EXPECT_TRUE(a->switch_to_dynamic_fs_continent(4)); } },
            1, [](App* a) { EXPECT_EQ(a->automatic_fs_continent(), 4); } },
        { "community server, then fixed server", chromeId,
            { [](App* a) { EXPECT_TRUE(a->change_community_server(5006)); },
                [](App* a) { EXPECT_TRUE(a->switch_to_static_fs(301)); } },
            2, [](App* a) { EXPECT_EQ(a->static_fs_id(), 301); } },
        { "fixed server, then community server cleared", chromeId,
            { [](App* a) { EXPECT_TRUE(a->switch_to_static_fs(301)); },
                [](App* a) { EXPECT_TRUE(a->change_community_server(5006)); },
                [](App* a) { EXPECT_TRUE(a->change_community_server(0)); } },
            1, [](App* a) { EXPECT_EQ(a->automatic_fs_continent(), 0); } },
        { "fixed server, then one the map lacks", chromeId,
            { [](App* a) { EXPECT_TRUE(a->switch_to_static_fs(301)); },
                [](App* a) { EXPECT_TRUE(a->switch_to_static_fs(777)); } },
            0, {} },
        { "fixed server, then region", overwatchId,
            { [](App* a) { EXPECT_TRUE(a->switch_to_static_fs(101)); },
                [](App* a) { EXPECT_TRUE(a->select_region(4)); } },
            1, [](App* a) { EXPECT_EQ(a->automatic_fs_region(), 4); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeRows(c.appId, {});
        auto* app = load()->findApp(c.appId);
        for (const auto& step : c.steps)
            step(app);
        EXPECT_TRUE(app->enable());
        // Taken before the next load, which deletes this app.
        const bool enabled = app->is_enabled();
        auto* restored = load()->findApp(c.appId);
        EXPECT_EQ(restored->route_selection_method(), c.method);
        // The enabled state survives together with a usable choice: for server 777 the method is 0
        // and the app must be disabled, whatever it was before the restart.
        EXPECT_EQ(restored->is_enabled(), enabled && c.method != 0);
        if (c.check)
            c.check(restored);
    }
}

namespace {

// What the table "apps" holds of a game, as the game itself holds it.
std::string storedState(const App* a)
{
    // One line of text lets a single comparison cover every setting listed here, and a failure
    // prints both states in full. A missing server, region or community server is written as 0.
    // The text also outlives the app, so it can be compared with the app of a later registry. A
    // new stored setting has to be added here to be covered by the test below.
    std::ostringstream out;
    out << "enabled " << a->is_enabled() << " method " << int(a->route_selection_method()) << " fs "
        << a->static_fs_id().value_or(0) << " continent " << a->automatic_fs_continent() << " region "
        << a->automatic_fs_region().value_or(0) << " community "
        << (a->community_server() ? a->community_server()->id : 0) << " overlay " << a->enable_overlay() << " launcher "
        << a->proxify_launcher() << " local " << a->prefer_local_bridges() << " ipv6 " << a->prefer_ipv6_routes()
        << " routes " << int(a->tcp_routes_for_tcp_connection()) << int(a->udp_routes_for_tcp_connection())
        << int(a->tcp_routes_for_udp_connection()) << int(a->udp_routes_for_udp_connection());
    return out.str();
}

} // namespace

// A change of a game the store refuses leaves the game as it was, for this run and at the next
// start: the call says so, and the game signals nothing that listeners would take for done.
TEST_F(RegistryLoginTest, AChangeTheStoreRefusesLeavesTheGameAsStored)
{
    using Step = std::function<bool(App*)>;
    // These helpers bind the target into a step, so the same kind of change can serve as
    // preparation in one case and as the refused change in another.
    const auto staticFs = [](FS_ID id) { return Step([id](App* a) { return a->switch_to_static_fs(id); }); };
    const auto continent
        = [](BREVANO_CONTINENT c) { return Step([c](App* a) { return a->switch_to_dynamic_fs_continent(c); }); };
    const Step enable = [](App* a) { return a->enable(); };
    struct Case {
        const char* name;
        int appId;
        // Changes made while the store still accepts them; they form the state that has to
        // survive.
        std::vector<Step> kept;
        // The change tried once the store refuses the app's rows. It must return false.
        Step refused;
    };
    // Each refused step asks for something different from the kept state, as a change to the
    // present value would prove nothing. The launcher is therefore negated, and the route case
    // asks for 2 TCP routes if the count is 1 and for 1 otherwise. The reset starts from four kept
    // changes, so that a half-done reset shows up in the compared text.
    const std::vector<Case> cases {
        { "switching on", chromeId, { staticFs(301) }, enable },
        { "switching off", chromeId, { staticFs(301), enable }, [](App* a) { return a->disable(); } },
        { "a fixed server", chromeId, { continent(BREVANO_CONTINENT_EUROPE), enable }, staticFs(201) },
        { "a fixed server the map lacks", chromeId, { staticFs(301), enable }, staticFs(777) },
        { "a continent", chromeId, { staticFs(301), enable }, continent(BREVANO_CONTINENT_NORTH_AMERICA) },
        { "a region", overwatchId, { [](App* a) { return a->select_region(2); }, enable },
            [](App* a) { return a->select_region(4); } },
        { "a community server", chromeId, { continent(BREVANO_CONTINENT_EUROPE), enable },
            [](App* a) { return a->change_community_server(5006); } },
        { "leaving the community server", chromeId, { [](App* a) { return a->change_community_server(5006); } },
            [](App* a) { return a->change_community_server(0); } },
        { "the reset", chromeId,
            { staticFs(301), enable, [](App* a) { return a->set_enable_overlay(true); },
                [](App* a) { return a->set_prefer_local_bridges(true); } },
            [](App* a) { return a->reset(); } },
        { "the overlay", chromeId, {}, [](App* a) { return a->set_enable_overlay(true); } },
        { "the launcher", chromeId, {}, [](App* a) { return a->set_proxify_launcher(!a->proxify_launcher()); } },
        { "local bridges first", chromeId, {}, [](App* a) { return a->set_prefer_local_bridges(true); } },
        { "route counts", overwatchId, {},
            [](App* a) { return a->set_udp_connection_routes(a->tcp_routes_for_udp_connection() == 1 ? 2 : 1, 1); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeRows(c.appId, {});
        auto* app = load()->findApp(c.appId);
        ASSERT_TRUE(app);
        // A preparation that fails ends the test, since the refused change would otherwise be
        // judged against the wrong starting state.
        for (const auto& step : c.kept)
            ASSERT_TRUE(step(app));
        const std::string before = storedState(app);
        // The refusal starts after the kept steps and before the change under test. The macro is
        // needed because a fatal failure inside the helper returns from the helper alone.
        ASSERT_NO_FATAL_FAILURE(testsupport::refuseAppRows(dir.path(), c.appId));
        // The spies are created after the preparation, so the signals of the kept steps are not
        // counted and the sum below must be exactly zero.
        QSignalSpy method(app, &App::route_selection_method_changed);
        QSignalSpy enabled(app, &App::enabled);
        QSignalSpy disabled(app, &App::disabled);
        QSignalSpy overlay(app, &App::enable_overlay_changed);
        QSignalSpy reset(app, &App::reset_done);

        EXPECT_FALSE(c.refused(app));
        EXPECT_EQ(storedState(app), before);
        EXPECT_EQ(method.count() + enabled.count() + disabled.count() + overlay.count() + reset.count(), 0);
        // First the living app was compared, now one built afresh from the stored rows. This load
        // deletes the old app, so it must not be used past this point.
        EXPECT_EQ(storedState(load()->findApp(c.appId)), before) << "at the next start";
        // The refusal has to be lifted before the next case, whose storeRows and kept steps write
        // to the same table.
        ASSERT_NO_FATAL_FAILURE(testsupport::allowAppRows(dir.path(), c.appId));
    }
}

// Follows one enabled app through logout and a second sign-in, checking that nothing of the first
// registry remains and that the stored choice is applied once.
TEST_F(RegistryLoginTest, TheRegistryGoesAtLogoutAndTheNextSignInStartsClean)
{
    auto* registry = load();
    // These pointers become null when their objects are deleted, so they show that the release
    // deletes the registry and the app at once.
    QPointer<AppsRegistry> first = registry;
    QPointer<App> chrome = registry->findApp(chromeId);
    EXPECT_TRUE(chrome->switch_to_dynamic_fs_continent(BREVANO_CONTINENT_EUROPE));
    EXPECT_TRUE(chrome->enable());
    // Enabling the app with Europe as its continent takes one use of that continent in the filter.
    // The release must give it back, and the restored app takes it again: 1, then 0, then 1. A use
    // left over from the first registry would make the last count 2.
    EXPECT_EQ(context.filter->use_count(continentIndex(BREVANO_CONTINENT_EUROPE)), 1);

    AppsRegistry::releaseCurrent();
    EXPECT_FALSE(first);
    EXPECT_FALSE(chrome);
    EXPECT_EQ(AppsRegistry::current(), nullptr);
    EXPECT_EQ(context.filter->use_count(continentIndex(BREVANO_CONTINENT_EUROPE)), 0);

    logoutAndRestart();
    auto outcome = signIn(LocalService::demoEmail);
    ASSERT_TRUE(outcome.data);
    data = outcome.data;
    auto* second = load();
    // Registries are children of the application object, so counting the children finds one that
    // was replaced but never deleted.
    EXPECT_EQ(appInstance->findChildren<AppsRegistry*>().size(), 1);
    EXPECT_EQ(second->apps.size(), data->apps.size() - 1);
    auto* restored = second->findApp(chromeId);
    EXPECT_TRUE(restored->is_enabled());
    EXPECT_EQ(restored->automatic_fs_continent(), BREVANO_CONTINENT_EUROPE);
    EXPECT_EQ(context.filter->use_count(continentIndex(BREVANO_CONTINENT_EUROPE)), 1);
}

// A server name in the context's tools adds six tool apps, all fixed to that server. Their keys
// follow on from toolAppFirstKey, and their settings stay apart from those of the catalogue's
// apps.
TEST_F(RegistryLoginTest, ToolAppsHaveIdsRulesAndPreferencesOfTheirOwn)
{
    storeRows(chromeId, { { "automatic_fs", true }, { "automatic_fs_continent", "NA" }, { "enabled", true } });
    // Must be set before load(), which builds the tool apps. The name resolves to server 101.
    context.tools = "Frankfurt game server 1";
    auto* registry = load();
    const std::vector<std::pair<QString, std::u16string>> tools { { "iperf", u"iperf.exe" },
        { "iperf3", u"iperf3.exe" }, { "curl", u"curl.exe" }, { "dig", u"dig.exe" }, { "UDPping", u"udpping.exe" },
        { "Brevano rpm", u"brevano-rpm.exe" } };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        auto* tool = registry->findApp(AppsRegistry::toolAppFirstKey + i);
        ASSERT_TRUE(tool);
        EXPECT_EQ(tool->m_id, AppsRegistry::toolAppFirstKey + i);
        EXPECT_EQ(tool->m_name, tools[i].first);
        EXPECT_EQ(tool->m_final_server_ids, std::vector<std::int32_t> { 101 });
        EXPECT_EQ(tool->m_file_patterns, std::set<std::u16string> { tools[i].second });
        EXPECT_EQ(tool->static_fs_id(), 101);
        EXPECT_TRUE(tool->is_enabled());
    }
    // The key after the sixth tool is unused, so an additional tool would fail here until the
    // table and the loop are extended.
    EXPECT_FALSE(registry->findApp(AppsRegistry::toolAppFirstKey + 6));
    auto* chrome = registry->findApp(chromeId);
    EXPECT_EQ(chrome->automatic_fs_continent(), BREVANO_CONTINENT_NORTH_AMERICA);
    EXPECT_TRUE(chrome->is_enabled());
    auto* iperf = registry->findApp(AppsRegistry::toolAppFirstKey);
    // Changes to a tool app succeed but leave no rows in the table, and disabling it does not
    // touch the other app.
    EXPECT_TRUE(iperf->set_prefer_local_bridges(true));
    EXPECT_TRUE(iperf->disable());
    EXPECT_TRUE(chrome->is_enabled());
    EXPECT_EQ(appRows(*storage, AppsRegistry::toolAppFirstKey).size(), 0u);

    // With a server name that cannot be found, no tool app is made and the name is logged.
    context.tools = "Nowhere";
    LogKeeper::clear();
    EXPECT_FALSE(load()->findApp(AppsRegistry::toolAppFirstKey));
    EXPECT_EQ(LogKeeper::count("Could not find FS: Nowhere", 1), 1);
}

// The offer is made while loading and recorded as done there, before any app is moved. Moving the
// apps is a separate call that empties the list and asks for one explicit ping.
TEST_F(RegistryLoginTest, AsiaAppsAreOfferedOneMigrationToOceania)
{
    storeRows(chromeId, { { "automatic_fs", true }, { "automatic_fs_continent", "AS" }, { "enabled", true } });
    EXPECT_TRUE(storage->state.oceaniaMigrationDone.write(false));
    // The loading is spelled out instead of calling load() because the spy has to be attached
    // between creating the registry and loading the apps, when the signal is emitted.
    auto* registry = new AppsRegistry(appInstance);
    AppsRegistry::setCurrent(registry);
    QSignalSpy asia(registry, &AppsRegistry::app_asia_automatic_fs_continent);
    auto appsData = prepareAppsData(*data);
    registry->loadApps(appsData.factory, *data, appsData.stored);
    EXPECT_EQ(asia.count(), 1);
    EXPECT_EQ(registry->asia_continent_apps, std::vector<std::int32_t> { chromeId });
    EXPECT_TRUE(storage->state.oceaniaMigrationDone.read().toBool());
    registry->migrateAppsFromAsiaToOceania();
    EXPECT_EQ(registry->findApp(chromeId)->automatic_fs_continent(), BREVANO_CONTINENT_OCEANIA);
    EXPECT_EQ(context.explicitPings, 1);
    EXPECT_TRUE(registry->asia_continent_apps.empty());

    // The move was stored, so the next start finds Oceania and has nothing left to offer.
    auto* next = load();
    EXPECT_EQ(next->findApp(chromeId)->automatic_fs_continent(), BREVANO_CONTINENT_OCEANIA);
    EXPECT_TRUE(next->asia_continent_apps.empty());
}

// A ping run over the routing library of a real sign-in; each analysed continent is added to
// `analysed`. Waits for the run's end.
void runPingRun(const std::shared_ptr<ClientBase>& client, std::atomic<int>& analysed)
{
    // The library's callbacks below capture nothing and reach this state through user_data
    // instead.
    struct Run {
        std::atomic<int>* analysed;
        std::promise<int> done;
    };
    auto run = std::make_shared<Run>();
    run->analysed = &analysed;
    auto finished = run->done.get_future();
    const auto api = client->api;
    const auto started = client->runAndWait([api, run] {
        libbrevano::PingRoutesOptions options;
        options.continents.europe = true;
        options.pings_per_bridge = 2;
        options.user_data = run.get();
        // Continents are bits, so each result is combined with the earlier ones rather than
        // replacing them. The value is atomic because the callbacks and the test may run on
        // different threads.
        options.on_route_analyzed
            = [](BREVANO_CONTINENT continent, void* user) { static_cast<Run*>(user)->analysed->fetch_or(continent); };
        options.on_done = [](int error, const BREVANO_PING_RATE_LIMIT_DETECTOR_STATISTIC*, void* user) {
            static_cast<Run*>(user)->done.set_value(error);
        };
        const auto map = api->get_nullable_network_map();
        // ping_routes returns zero when the run has started, hence the negation; a sign-in without
        // a map counts as not started.
        return map && !map->ping_routes(options);
    });
    // Two things are checked: that the client ran the question at all, and that the run started.
    ASSERT_TRUE(started && *started);
    ASSERT_EQ(finished.wait_for(testsupport::walkStepBound), std::future_status::ready);
    EXPECT_EQ(finished.get(), 0);
}

// The boosted-ping estimate over the library of a real sign-in: nothing while no continent has
// been analysed; after a ping run of Europe, the best European server through the world's
// bridges, the North American one skipped for the continent.
TEST_F(RegistryLoginTest, OptimizedPingOnTheLibrarysMapAfterAPingRun)
{
    const auto client = appInstance->clientBase;
    ASSERT_TRUE(client);
    std::atomic<int> analysed { 0 };
    // The lambda reads the value each time it is asked, so this one map answers for "nothing
    // analysed" first and for Europe after the run, without being rebuilt.
    const auto map = networkMapOf(*data, routesQueryOf(client), pingQuestionsOf(client, [&analysed] {
        return std::optional<BREVANO_CONTINENT>(static_cast<BREVANO_CONTINENT>(analysed.load()));
    }));
    OptimizedPingParams params;
    params.final_server_ids = { 101, 201, 301 };
    // Server 301 has the smallest latency on purpose: if the continent were not respected, it
    // would be the likely winner.
    params.datacenter_latencies[1] = { { 101, 5 }, { 201, 3 }, { 301, 1 } };
    params.continent = BREVANO_CONTINENT_EUROPE;
    params.udp_routes = 2;
    params.target = overwatchId;

    // Nothing measured, nothing analysed: no estimate (from a worker thread, as the caller runs it).
    EXPECT_FALSE(QtConcurrent::run([&] { return params.calculate(map); }).result().fs);

    runPingRun(client, analysed);
    EXPECT_EQ(analysed.load(), BREVANO_CONTINENT_EUROPE);
    const auto result = QtConcurrent::run([&] { return params.calculate(map); }).result();
    ASSERT_TRUE(result.fs);
    // Either European server may win, since the measured pings differ from run to run.
    EXPECT_TRUE(*result.fs == 101 || *result.fs == 201) << *result.fs;
    const auto through = [&](libbrevano::FinalServerID fs) {
        return QtConcurrent::run([&] {
            return map->bestInitialRoutePing(params, fs, OptimizedPingParams::probePort);
        }).result();
    };
    const auto to101 = through(101);
    const auto to201 = through(201);
    ASSERT_TRUE(to101 && to201);
    // The estimate is the smallest sum of route ping and server latency. With route pings of 20 to
    // 101 and 23 to 201, the sums are 25 and 26, so 25 is expected even though 201 has the lower
    // latency.
    EXPECT_EQ(result.ping, std::min(*to101 + 5, *to201 + 3));
    // North America's server is known but not analysed: no ping of its own either.
    EXPECT_FALSE(through(301));
}

// The discovered games' boosted ping asked from the application controller, over the library's
// map of a real sign-in after a ping run of Europe: the Ping role shows the estimate through a
// European server, the same the app keeps.
TEST_F(RegistryLoginTest, BoostedPingsOfDiscoveredGamesComeFromTheLibrarysMap)
{
    const auto client = appInstance->clientBase;
    ASSERT_TRUE(client);
    std::atomic<int> analysed { 0 };
    // Replaces the map made in SetUp, which knows no ping questions. This has to happen before
    // load(), and the registry is then given the same map.
    context.map = networkMapOf(*data, routesQueryOf(client), pingQuestionsOf(client, [&analysed] {
        return std::optional<BREVANO_CONTINENT>(static_cast<BREVANO_CONTINENT>(analysed.load()));
    }));
    storeRows(overwatchId, { { "automatic_fs", true }, { "automatic_fs_region_id", 1 } }); // Europe
    auto* registry = load();
    registry->network_map = context.map;
    runPingRun(client, analysed);
    App* game = registry->findApp(overwatchId);
    ASSERT_TRUE(game);
    ASSERT_EQ(game->automatic_fs_region(), 1);

    AppController controller;
    // Stands in for a scan of the machine: it reports one found game straight away, so the result
    // does not depend on what is installed.
    controller.setDiscoveryRun([](const auto& callback) {
        scanner_helper::DiscoveredApp found;
        found.id = overwatchId;
        found.type = scanner_helper::GenericProvider;
        callback({ found });
    });
    QSignalSpy finished(&controller, &AppController::gameDiscoveringFinished);
    controller.discoverInstalledApps();
    // The wait counts emissions made after it begins, so the finish has to arrive through the
    // event loop and not inside the call above.
    ASSERT_TRUE(finished.wait(testsupport::walkStepBoundMs));
    QSignalSpy ready(&controller, &AppController::boostedPingResultReady);
    controller.measureBoostedPingOnDiscoveredApps();
    // Two signals are expected for the single game, and the values are read after the second.
    ASSERT_TRUE(testsupport::waitUntil([&] { return ready.count() == 2; }));

    ASSERT_TRUE(game->m_boosted_ping.fs);
    EXPECT_TRUE(*game->m_boosted_ping.fs == 101 || *game->m_boosted_ping.fs == 201) << *game->m_boosted_ping.fs;
    auto* model = controller.installedApps();
    ASSERT_EQ(model->rowCount(), 1);
    // The list's value and the app's own must be the same number, which also has to be above zero
    // so that two unset values cannot pass as equal.
    const int shown = model->data(model->index(0, 0), DiscoveredAppsModel::Ping).toInt();
    EXPECT_GT(shown, 0);
    EXPECT_EQ(shown, game->m_boosted_ping.ping);
}

// An interrupted loading leaves a registry with no apps and no community servers, and it does not
// use up the one migration offer: the flag stays false for the next start.
TEST_F(RegistryLoginTest, LoadingStopsWhenTheSessionEnds)
{
    EXPECT_TRUE(storage->state.oceaniaMigrationDone.write(false));
    context.interrupted = true;
    auto* registry = load();
    EXPECT_TRUE(registry->apps.isEmpty());
    EXPECT_TRUE(registry->community_servers.empty());
    EXPECT_EQ(LogKeeper::count("[AppsRegistry] Loading apps interrupted", 4), 1);
    EXPECT_FALSE(storage->state.oceaniaMigrationDone.read().toBool());
}

} // namespace
} // namespace cataloguetest
